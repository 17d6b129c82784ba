// The shared state: code lists, lookups by code, new codes, the current employee bound to its code,
// and the loaded flags that keep a table that failed to load from being written.
#include "app/main/code_index.h"
#include "app/main/startup.h"
#include "app/main/state.h"
#include "platform/os/errors.h"
#include "tables/select.h"
#include "tests/app/main/fixture.h"

#include <gtest/gtest.h>

namespace {

using fixture::Zapis;

// Each test gets a fresh temporary folder, and kody writes a KOD/FIO table there and loads it back
// through the program's own loader, so the tests see tables as the program holds them.
class StateTest : public testing::Test {
protected:
    TempFolder papka;
    // A table of KOD values (and FIO) read back as the program holds it.
    app::Tablica kody(const std::vector<std::string>& znachenija, const std::string& imja = "t.dbf")
    {
        std::vector<Zapis> zapisi;
        // FIO is "N" followed by the code, so a test can tell which record was picked by its FIO;
        // for example, code "5" gets FIO "N5".
        for (const std::string& z : znachenija)
            zapisi.push_back({{"KOD", z}, {"FIO", "N" + z}});
        writeTableByName(papka / imja, "KOD%C(6)FIO%C(20)", zapisi);
        app::Tablica t;
        app::zagruzkaTablicy(t, papka / imja);
        return t;
    }
};

// Both "-1" and "" list the table's non-empty codes in table order. Any other text is read comma
// by comma: each item is kept as written, even if it repeats or is absent from the table, and a
// tail with no closing comma is dropped.
TEST_F(StateTest, CodeListsExpandAsTheListReadsThem)
{
    app::Tablica osnova = kody({"3", "", "7"});
    struct Case {
        std::string spisok;
        std::vector<std::string> kody;
    } cases[] = {
        {"-1", {"3", "7"}},            // an empty KOD is not listed
        {"", {"3", "7"}},
        {"5,2,5,", {"5", "2", "5"}},   // a code may stand twice
        {"5,2", {"5"}},                // text after the last comma is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::kodySpiska(c.spisok, osnova), c.kody) << c.spisok;
    // Under "-1", a table with no records still yields one code, "0", not an empty list.
    EXPECT_EQ(app::kodySpiska("-1", kody({}, "empty.dbf")), std::vector<std::string>{"0"});
}

// IndeksKodov must return, for each probe text, the same records in the same order as the numeric
// selection otborChisloIndeks. The codes mix leading zeros, signs, a blank and a second "12", so
// texts equal in number but not in spelling are compared.
TEST_F(StateTest, CodeIndexAnswersAsTheNumericSelection)
{
    app::Tablica t = kody({"12", "012", "112", "120", "7", "", "007", "-07", "+7", "12"});
    app::IndeksKodov indeks(t, "KOD");
    const int k = app::pole(t, "KOD");
    // The probes include a text with no match ("5"), an empty text and texts that are not numbers.
    for (const char* tekst : {"12", "012", "7", "07", "-7", "-07", "0", "5", "", "1a", "abc"}) {
        tables::TIndex ozhidaemo;
        tables::otborChisloIndeks(t.baza, t.dannye, k, tekst, ozhidaemo);
        // The TIndex filled by the selection is compared from its second element on; its first
        // element is left out of the comparison.
        EXPECT_EQ(indeks.zapisi(tekst), std::vector<int32_t>(ozhidaemo.begin() + 1, ozhidaemo.end()))
            << tekst;
    }
    // nomerstrokipokodu gives the 1-based number of the first record equal in number to the code,
    // or 0 when none is. Code 12 matches record 1 ahead of "012" (record 2) and the second "12"
    // (record 10), and 17 matches nothing.
    EXPECT_EQ(app::nomerstrokipokodu(t, 7), 5);  // "7"; "007" and "+7" come later
    EXPECT_EQ(app::nomerstrokipokodu(t, 12), 1);
    EXPECT_EQ(app::nomerstrokipokodu(t, 17), 0);
}

// A KOD that is not an integer ("7a") makes the selection raise ConversionError for some texts.
// The index must raise for exactly those texts and match the selection for the rest.
TEST_F(StateTest, NonIntegerCodeRaisesWhereTheSelectionDoes)
{
    app::Tablica t = kody({"3", "7a", "10"});
    app::IndeksKodov indeks(t, "KOD");
    for (const char* tekst : {"7", "a", "3", "10", "1"}) {
        tables::TIndex ozhidaemo;
        bool oshibka = false;
        try {
            tables::otborChisloIndeks(t.baza, t.dannye, app::pole(t, "KOD"), tekst, ozhidaemo);
        } catch (const os::ConversionError&) {
            oshibka = true;
        }
        if (oshibka)
            EXPECT_THROW(indeks.zapisi(tekst), os::ConversionError) << tekst;
        else
            EXPECT_EQ(indeks.zapisi(tekst),
                      std::vector<int32_t>(ozhidaemo.begin() + 1, ozhidaemo.end()))
                << tekst;
    }
    // A lookup of 7 raises ConversionError, while a lookup of 3 returns record 1 without raising.
    EXPECT_THROW(app::nomerstrokipokodu(t, 7), os::ConversionError);
    EXPECT_EQ(app::nomerstrokipokodu(t, 3), 1);  // "7a" does not contain "3"
}

// vyborkaPoKodam returns whole records as bytes, one per listed code in list order. A code absent
// from the table (9) gives a record whose FIO reads empty.
TEST_F(StateTest, SelectionByCodesGivesOneRecordPerCode)
{
    app::Tablica t = kody({"2", "5", "5"});
    std::string vyborka = app::vyborkaPoKodam(t, "5,9,2,5,");
    // dlinaZapisi is the byte length of one record, so the size of the result counts records.
    const size_t dlina = static_cast<size_t>(t.baza.dlinaZapisi);
    ASSERT_EQ(vyborka.size(), 4 * dlina);
    std::vector<std::string> fio;
    for (int n = 1; n <= 4; ++n)
        fio.push_back(tables::znacheniePolja(t.baza, vyborka, n, app::pole(t, "FIO")));
    EXPECT_EQ(fio, (std::vector<std::string>{"N5", "", "N2", "N5"}));
    // As in kodySpiska, the "2" after the last comma is ignored, so only one record comes back.
    EXPECT_EQ(app::vyborkaPoKodam(t, "5,2").size(), dlina);
}

TEST_F(StateTest, LargestCodes)
{
    app::Tablica osnova = kody({"3", "41", "7"});
    app::Sostojanie s;
    s.tablOsnova = osnova;
    // The appended record is blank, and it is last.
    tables::dobavlenieZapisi(s.tablOsnova.baza, s.tablOsnova.dannye);
    EXPECT_EQ(app::maxPolja(s, app::pole(s.tablOsnova, "KOD")), 41);  // the blank last record is left out

    app::Sostojanie pustoe;
    pustoe.tablOsnova = kody({}, "empty.dbf");
    tables::dobavlenieZapisi(pustoe.tablOsnova.baza, pustoe.tablOsnova.dannye);
    // When the only record is the blank one, the largest code is 0.
    EXPECT_EQ(app::maxPolja(pustoe, app::pole(pustoe.tablOsnova, "KOD")), 0);

    app::Sostojanie novyj;
    novyj.tablOsnova = kody({"3", "7", "41"});
    // The new code is one more than the largest code across tablOsnova, tablDopoln and tablVoen:
    // 41 gives 42, then 50 in tablDopoln gives 51, then 60 in tablVoen gives 61.
    EXPECT_EQ(app::kodNovogoSotrudnika(novyj), 42);
    novyj.tablDopoln = kody({"3", "50"}, "dopoln.dbf");  // records of a deleted employee 50
    EXPECT_EQ(app::kodNovogoSotrudnika(novyj), 51);
    novyj.tablVoen = kody({"60"}, "voen.dbf");
    EXPECT_EQ(app::kodNovogoSotrudnika(novyj), 61);
    // A non-integer code in tablOsnova raises ConversionError instead of being skipped.
    novyj.tablOsnova = kody({"3", "x"}, "bad.dbf");
    EXPECT_THROW(app::kodNovogoSotrudnika(novyj), os::ConversionError);
}

TEST_F(StateTest, CurrentEmployeeIsBoundToItsCode)
{
    app::Sostojanie s;
    s.tablOsnova = kody({"1", "7", "9"}, "o.dbf");
    s.tablPassport = kody({"9", "7"}, "p.dbf");
    s.tablTrud = kody({"7", "9", "7", "7"}, "tr.dbf");
    s.tablDopoln = kody({"7", "7"}, "d.dbf");

    // ustanovkaTekushchego stores the code and, for each table, a 1-based record of that code, or
    // 0 where the code is absent. In tablTrud, code 7 stands at records 1, 3 and 4, and 4 is the
    // one kept.
    app::ustanovkaTekushchego(s, 7);
    EXPECT_EQ(s.tekKod, 7);
    EXPECT_EQ(std::vector<int32_t>({s.tekZapOsnova, s.tekZapPassport, s.tekZapTrud, s.tekZapDopoln}),
              std::vector<int32_t>({2, 2, 4, 1}));  // last history record, first dopoln record
    app::ustanovkaTekushchego(s, 1);
    EXPECT_EQ(std::vector<int32_t>({s.tekZapOsnova, s.tekZapPassport, s.tekZapTrud, s.tekZapDopoln}),
              std::vector<int32_t>({1, 0, 0, 0}));

    // Records moved under the current employee: it is looked up again by its code.
    app::ustanovkaTekushchego(s, 9);
    // After these deletions, code 9 moves from record 3 to record 2 in tablOsnova and from record
    // 2 to record 1 in tablTrud. proverkaTekushchego must find those new positions.
    tables::udalenieZapisi(s.tablOsnova.baza, s.tablOsnova.dannye, 1);
    tables::udalenieZapisi(s.tablTrud.baza, s.tablTrud.dannye, 1);
    ASSERT_TRUE(app::proverkaTekushchego(s));
    EXPECT_EQ(s.tekZapOsnova, 2);
    EXPECT_EQ(s.tekZapTrud, 1);

    // The employee is gone: no current employee.
    tables::udalenieZapisi(s.tablOsnova.baza, s.tablOsnova.dannye, 2);
    // Once code 9 has no record in tablOsnova, the check returns false and clears both the code
    // and the record numbers.
    EXPECT_FALSE(app::proverkaTekushchego(s));
    EXPECT_FALSE(s.tekKod.has_value());
    EXPECT_EQ(s.tekZapOsnova, 0);

    app::Sostojanie nikogo;
    // A default state has no current employee, so the check fails at once.
    EXPECT_FALSE(app::proverkaTekushchego(nikogo));
}

// zapisTablic writes only tables whose zagruzhena flag is set and returns the paths it left
// unwritten. The unloaded table's file keeps its bytes.
TEST_F(StateTest, UnloadedTablesAreNeverWritten)
{
    app::Tablica zagruzhena = kody({"1"}, "a.dbf");
    app::Tablica nezagruzhena;
    writeTableByName(papka / "b.dbf", "KOD%C(6)", {{{"KOD", "5"}}});
    const std::string prezhnee = fixture::bajty(papka / "b.dbf");
    tables::dobavlenieZapisi(zagruzhena.baza, zagruzhena.dannye);

    std::vector<std::string> ostavleny =
        app::zapisTablic({{&nezagruzhena, papka / "B.DBF"}, {&zagruzhena, papka / "a.dbf"}});
    EXPECT_EQ(ostavleny, std::vector<std::string>{papka / "b.dbf"});
    EXPECT_EQ(fixture::bajty(papka / "b.dbf"), prezhnee);
    app::Tablica prochitana;
    app::zagruzkaTablicy(prochitana, papka / "a.dbf");
    // The appended record reached the file, which now holds two records.
    EXPECT_EQ(prochitana.baza.kolZapisej, 2);
    EXPECT_NE(app::tekstNezapisannyh(ostavleny).find(papka / "b.dbf"), std::string::npos);
}

// zagruzkaBazDannyh loads the tables from the folder of konfigPut. Here trud.dbf holds 40 bytes
// that are not a table, so loading raises FormatError. tablOsnova and tablSemja are loaded by
// then, and the tables checked below are not.
TEST_F(StateTest, DataTablesLoadInOrderAndStopAtTheFirstThatFails)
{
    fixture::Ustanovka ust;
    app::Sostojanie s;
    s.papkaProgrammy = ust.papka();
    s.konfigPut = ust.bazy("Osnova.dbf");
    fixture::zapisatBajty(ust.bazy("trud.dbf"), std::string(40, 'x'));  // not a table
    std::vector<std::string> soobshchenija;
    EXPECT_THROW(app::zagruzkaBazDannyh(s, [&](const std::string& t) { soobshchenija.push_back(t); }),
                 os::FormatError);
    EXPECT_TRUE(s.tablOsnova.zagruzhena);
    EXPECT_TRUE(s.tablSemja.zagruzhena);
    for (const app::Tablica* t : {&s.tablTrud, &s.tablPassport, &s.tablObraz, &s.tablTipDok})
        EXPECT_FALSE(t->zagruzhena);
    // On exit, the paths of passport.dbf, obraz.dbf and trud.dbf are reported unwritten, in that
    // order.
    EXPECT_EQ(app::zapisPriVyhode(s),
              (std::vector<std::string>{ust.bazy("passport.dbf"), ust.bazy("obraz.dbf"),
                                        ust.bazy("trud.dbf")}));

    app::Sostojanie bezPuti;
    // With no konfigPut, loading returns false without raising and reports one message through the
    // callback.
    EXPECT_FALSE(app::zagruzkaBazDannyh(bezPuti, [&](const std::string& t) { soobshchenija.push_back(t); }));
    EXPECT_EQ(soobshchenija, std::vector<std::string>{"Не найдены базы! Настройте программу."});
}

}  // namespace
