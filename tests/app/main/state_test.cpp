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

class StateTest : public testing::Test {
protected:
    TempFolder papka;
    // A table of KOD values (and FIO) read back as the program holds it.
    Tablica kody(const std::vector<std::string>& znachenija, const std::string& imja = "t.dbf")
    {
        std::vector<Zapis> zapisi;
        for (const std::string& z : znachenija)
            zapisi.push_back({{"KOD", z}, {"FIO", "N" + z}});
        writeTableByName(papka / imja, "KOD%C(6)FIO%C(20)", zapisi);
        Tablica t;
        zagruzkaTablicy(t, papka / imja);
        return t;
    }
};

TEST_F(StateTest, CodeListsExpandAsTheListReadsThem)
{
    Tablica osnova = kody({"3", "", "7"});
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
        EXPECT_EQ(kodySpiska(c.spisok, osnova), c.kody) << c.spisok;
    EXPECT_EQ(kodySpiska("-1", kody({}, "empty.dbf")), std::vector<std::string>{"0"});
}

TEST_F(StateTest, CodeIndexAnswersAsTheNumericSelection)
{
    Tablica t = kody({"12", "012", "112", "120", "7", "", "007", "-07", "+7", "12"});
    IndeksKodov indeks(t, "KOD");
    const int k = pole(t, "KOD");
    for (const char* tekst : {"12", "012", "7", "07", "-7", "-07", "0", "5", "", "1a", "abc"}) {
        TIndex ozhidaemo;
        otborChisloIndeks(t.baza, t.dannye, k, tekst, ozhidaemo);
        EXPECT_EQ(indeks.zapisi(tekst), std::vector<int32_t>(ozhidaemo.begin() + 1, ozhidaemo.end()))
            << tekst;
    }
    EXPECT_EQ(nomerstrokipokodu(t, 7), 5);  // "7"; "007" and "+7" come later
    EXPECT_EQ(nomerstrokipokodu(t, 12), 1);
    EXPECT_EQ(nomerstrokipokodu(t, 17), 0);
}

TEST_F(StateTest, NonIntegerCodeRaisesWhereTheSelectionDoes)
{
    Tablica t = kody({"3", "7a", "10"});
    IndeksKodov indeks(t, "KOD");
    for (const char* tekst : {"7", "a", "3", "10", "1"}) {
        TIndex ozhidaemo;
        bool oshibka = false;
        try {
            otborChisloIndeks(t.baza, t.dannye, pole(t, "KOD"), tekst, ozhidaemo);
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
    EXPECT_THROW(nomerstrokipokodu(t, 7), os::ConversionError);
    EXPECT_EQ(nomerstrokipokodu(t, 3), 1);  // "7a" does not contain "3"
}

TEST_F(StateTest, SelectionByCodesGivesOneRecordPerCode)
{
    Tablica t = kody({"2", "5", "5"});
    std::string vyborka = vyborkaPoKodam(t, "5,9,2,5,");
    const size_t dlina = static_cast<size_t>(t.baza.dlinaZapisi);
    ASSERT_EQ(vyborka.size(), 4 * dlina);
    std::vector<std::string> fio;
    for (int n = 1; n <= 4; ++n)
        fio.push_back(znacheniePolja(t.baza, vyborka, n, pole(t, "FIO")));
    EXPECT_EQ(fio, (std::vector<std::string>{"N5", "", "N2", "N5"}));
    EXPECT_EQ(vyborkaPoKodam(t, "5,2").size(), dlina);
}

TEST_F(StateTest, LargestCodes)
{
    Tablica osnova = kody({"3", "41", "7"});
    Sostojanie s;
    s.tablOsnova = osnova;
    dobavlenieZapisi(s.tablOsnova.baza, s.tablOsnova.dannye);
    EXPECT_EQ(maxPolja(s, pole(s.tablOsnova, "KOD")), 41);  // the blank last record is left out

    Sostojanie pustoe;
    pustoe.tablOsnova = kody({}, "empty.dbf");
    dobavlenieZapisi(pustoe.tablOsnova.baza, pustoe.tablOsnova.dannye);
    EXPECT_EQ(maxPolja(pustoe, pole(pustoe.tablOsnova, "KOD")), 0);

    Sostojanie novyj;
    novyj.tablOsnova = kody({"3", "7", "41"});
    EXPECT_EQ(kodNovogoSotrudnika(novyj), 42);
    novyj.tablDopoln = kody({"3", "50"}, "dopoln.dbf");  // records of a deleted employee 50
    EXPECT_EQ(kodNovogoSotrudnika(novyj), 51);
    novyj.tablVoen = kody({"60"}, "voen.dbf");
    EXPECT_EQ(kodNovogoSotrudnika(novyj), 61);
    novyj.tablOsnova = kody({"3", "x"}, "bad.dbf");
    EXPECT_THROW(kodNovogoSotrudnika(novyj), os::ConversionError);
}

TEST_F(StateTest, CurrentEmployeeIsBoundToItsCode)
{
    Sostojanie s;
    s.tablOsnova = kody({"1", "7", "9"}, "o.dbf");
    s.tablPassport = kody({"9", "7"}, "p.dbf");
    s.tablTrud = kody({"7", "9", "7", "7"}, "tr.dbf");
    s.tablDopoln = kody({"7", "7"}, "d.dbf");

    ustanovkaTekushchego(s, 7);
    EXPECT_EQ(s.tekKod, 7);
    EXPECT_EQ(std::vector<int32_t>({s.tekZapOsnova, s.tekZapPassport, s.tekZapTrud, s.tekZapDopoln}),
              std::vector<int32_t>({2, 2, 4, 1}));  // last history record, first dopoln record
    ustanovkaTekushchego(s, 1);
    EXPECT_EQ(std::vector<int32_t>({s.tekZapOsnova, s.tekZapPassport, s.tekZapTrud, s.tekZapDopoln}),
              std::vector<int32_t>({1, 0, 0, 0}));

    // Records moved under the current employee: it is looked up again by its code.
    ustanovkaTekushchego(s, 9);
    udalenieZapisi(s.tablOsnova.baza, s.tablOsnova.dannye, 1);
    udalenieZapisi(s.tablTrud.baza, s.tablTrud.dannye, 1);
    ASSERT_TRUE(proverkaTekushchego(s));
    EXPECT_EQ(s.tekZapOsnova, 2);
    EXPECT_EQ(s.tekZapTrud, 1);

    // The employee is gone: no current employee.
    udalenieZapisi(s.tablOsnova.baza, s.tablOsnova.dannye, 2);
    EXPECT_FALSE(proverkaTekushchego(s));
    EXPECT_FALSE(s.tekKod.has_value());
    EXPECT_EQ(s.tekZapOsnova, 0);

    Sostojanie nikogo;
    EXPECT_FALSE(proverkaTekushchego(nikogo));
}

TEST_F(StateTest, UnloadedTablesAreNeverWritten)
{
    Tablica zagruzhena = kody({"1"}, "a.dbf");
    Tablica nezagruzhena;
    writeTableByName(papka / "b.dbf", "KOD%C(6)", {{{"KOD", "5"}}});
    const std::string prezhnee = fixture::bajty(papka / "b.dbf");
    dobavlenieZapisi(zagruzhena.baza, zagruzhena.dannye);

    std::vector<std::string> ostavleny =
        zapisTablic({{&nezagruzhena, papka / "B.DBF"}, {&zagruzhena, papka / "a.dbf"}});
    EXPECT_EQ(ostavleny, std::vector<std::string>{papka / "b.dbf"});
    EXPECT_EQ(fixture::bajty(papka / "b.dbf"), prezhnee);
    Tablica prochitana;
    zagruzkaTablicy(prochitana, papka / "a.dbf");
    EXPECT_EQ(prochitana.baza.kolZapisej, 2);
    EXPECT_NE(tekstNezapisannyh(ostavleny).find(papka / "b.dbf"), std::string::npos);
}

TEST_F(StateTest, DataTablesLoadInOrderAndStopAtTheFirstThatFails)
{
    fixture::Ustanovka ust;
    Sostojanie s;
    s.papkaProgrammy = ust.papka();
    s.konfigPut = ust.bazy("Osnova.dbf");
    fixture::zapisatBajty(ust.bazy("trud.dbf"), std::string(40, 'x'));  // not a table
    std::vector<std::string> soobshchenija;
    EXPECT_THROW(zagruzkaBazDannyh(s, [&](const std::string& t) { soobshchenija.push_back(t); }),
                 os::FormatError);
    EXPECT_TRUE(s.tablOsnova.zagruzhena);
    EXPECT_TRUE(s.tablSemja.zagruzhena);
    for (const Tablica* t : {&s.tablTrud, &s.tablPassport, &s.tablObraz, &s.tablTipDok})
        EXPECT_FALSE(t->zagruzhena);
    EXPECT_EQ(zapisPriVyhode(s),
              (std::vector<std::string>{ust.bazy("passport.dbf"), ust.bazy("obraz.dbf"),
                                        ust.bazy("trud.dbf")}));

    Sostojanie bezPuti;
    EXPECT_FALSE(zagruzkaBazDannyh(bezPuti, [&](const std::string& t) { soobshchenija.push_back(t); }));
    EXPECT_EQ(soobshchenija, std::vector<std::string>{"Не найдены базы! Настройте программу."});
}

}  // namespace
