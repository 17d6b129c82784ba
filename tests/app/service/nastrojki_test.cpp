// The settings' rules over the shared state: additional fields in step across the three tables,
// numbering and guarded deletion, captions and shown values of the constants, the OK's writes.
#include "app/main/startup.h"
#include "app/service/nastrojki.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "tests/app/main/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixture::Zapis;

// Builds Konstanty records: the seven fixed constants with only N and PEREMEN, then one record per
// additional field with PEREMEN "DOPOLNn", NAIMEN "Дополнительный n" and ZNACHEN "Поле n";
// konstanty(3) gives ten records, the last with N "10" and PEREMEN "DOPOLN3".
std::vector<Zapis> konstanty(int dopolnitelnyh)
{
    std::vector<Zapis> zapisi;
    // N is taken from the size before each push, so the fixed records are numbered 1 to 7 and the
    // loop below goes on from 8.
    for (const char* imja : {"DIREKTOR", "GL_BUH", "KADROVIK", "ORG", "ORG_ADRES", "INN", "OKPO"})
        zapisi.push_back({{"N", std::to_string(zapisi.size() + 1)}, {"PEREMEN", imja}});
    for (int n = 1; n <= dopolnitelnyh; ++n)
        zapisi.push_back({{"N", std::to_string(zapisi.size() + 1)},
                          {"PEREMEN", "DOPOLN" + std::to_string(n)},
                          {"NAIMEN", "Дополнительный " + std::to_string(n)},
                          {"ZNACHEN", "Поле " + std::to_string(n)}});
    return zapisi;
}

// Each test gets its own installation folder and a state loaded from it in SetUp; a test that
// needs a second state loads it with zagruzit.
class NastrojkiTest : public ::testing::Test {
protected:
    // An installation with three additional fields in step, two employees with values in them.
    void SetUp() override
    {
        // Ten Konstanty records give three additional fields; Stolb shows FIO from base 1 and
        // lists DOPOLN1 to DOPOLN3 from base 5, hidden; dopoln holds values for both employees by
        // KOD, so a dropped or kept field shows in both records.
        ust.nastrojka("Konstanty", konstanty(3));
        ust.stolb({{{"NOM", "1"},
                    {"STOLB_GRID", "Ф.И.О."},
                    {"SHIRINA", "30"},
                    {"POLE_BAZY", "FIO"},
                    {"NOMER_BAZY", "1"},
                    {"POKAZ", "1"}},
                   {{"NOM", "2"},
                    {"STOLB_GRID", "Размер"},
                    {"SHIRINA", "30"},
                    {"POLE_BAZY", "DOPOLN1"},
                    {"NOMER_BAZY", "5"},
                    {"POKAZ", "0"}},
                   {{"NOM", "3"},
                    {"STOLB_GRID", "Группа"},
                    {"SHIRINA", "30"},
                    {"POLE_BAZY", "DOPOLN2"},
                    {"NOMER_BAZY", "5"},
                    {"POKAZ", "0"}},
                   {{"NOM", "4"},
                    {"STOLB_GRID", "Прим."},
                    {"SHIRINA", "30"},
                    {"POLE_BAZY", "DOPOLN3"},
                    {"NOMER_BAZY", "5"},
                    {"POKAZ", "0"}}});
        ust.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Иванов Иван Иванович"}},
                                  {{"KOD", "2"}, {"FIO", "Петрова Анна Сергеевна"}}});
        ust.dannye("dopoln.dbf", {{{"KOD", "1"}, {"DOPOLN1", "52"}, {"DOPOLN3", "а"}},
                                  {{"KOD", "2"}, {"DOPOLN2", "II"}, {"DOPOLN3", "б"}}});
        zagruzit(s);
    }

    // ASSERT_TRUE inside a helper ends only the helper, so a failed load is recorded as a fatal
    // failure while the calling test goes on.
    void zagruzit(app::Sostojanie& x)
    {
        x.papkaProgrammy = ust.papka();
        x.konfig.konfigPut = ust.bazy("Osnova.dbf");
        app::zagruzkaNastroek(x);
        ASSERT_TRUE(app::zagruzkaBazDannyh(x));
    }

    static std::vector<std::string> stolbec(const app::Tablica& t, const std::string& pole)
    {
        std::vector<std::string> znachenija;
        for (int32_t N = 1; N <= t.kolZapisej(); ++N)
            znachenija.push_back(app::znachenie(t, N, pole));
        return znachenija;
    }

    // Field names are indexed from 1 and padded with NUL bytes; cutting at the first NUL gives the
    // bare name, and a name without NUL is taken whole because find returns npos.
    static std::vector<std::string> imenaPolej(const app::Tablica& t)
    {
        std::vector<std::string> imena;
        for (int k = 1; k <= tables::kolichestvoPolej(t.baza()); ++k)
            imena.push_back(t.baza().imjaPolja[k].substr(0, t.baza().imjaPolja[k].find('\0')));
        return imena;
    }

    fixture::Ustanovka ust;
    app::Sostojanie s;
};

TEST_F(NastrojkiTest, AddingTwoAndRemovingOneKeepsTheThreeTablesInStepOnDisk)
{
    ASSERT_EQ(s.chisloDopPolej, 3);
    ASSERT_TRUE(app::izmenenieDopPolej(s, 5));
    EXPECT_EQ(s.chisloDopPolej, 5);
    ASSERT_TRUE(app::izmenenieDopPolej(s, 4));
    EXPECT_EQ(s.chisloDopPolej, 4);
    // An empty list means no table was named as left unwritten.
    EXPECT_TRUE(app::zapisNastroek(s, true, {s.konfig}).empty());

    app::Sostojanie zanovo;
    zagruzit(zanovo);
    EXPECT_EQ(zanovo.chisloDopPolej, 4);
    const app::Tablica& k = zanovo.tablKonstanty;
    // Eleven records are the seven fixed constants plus four additional fields.
    ASSERT_EQ(k.kolZapisej(), 11);
    EXPECT_EQ(app::znachenie(k, 11, "N"), "11");
    EXPECT_EQ(app::znachenie(k, 11, "PEREMEN"), "DOPOLN4");
    EXPECT_EQ(app::znachenie(k, 11, "NAIMEN"), "Дополнительный 4");
    // A field added by raising the count takes its caption as its value, while field 3 keeps the
    // "Поле 3" it had.
    EXPECT_EQ(app::znachenie(k, 11, "ZNACHEN"), "Дополнительный 4");
    EXPECT_EQ(app::podpisDopPolja(k, 3), "Поле 3");

    EXPECT_EQ(imenaPolej(zanovo.tablDopoln),
              (std::vector<std::string>{"KOD", "DOPOLN1", "DOPOLN2", "DOPOLN3", "DOPOLN4"}));
    EXPECT_EQ(stolbec(zanovo.tablDopoln, "DOPOLN3"), (std::vector<std::string>{"а", "б"}));
    EXPECT_EQ(stolbec(zanovo.tablDopoln, "DOPOLN4"), (std::vector<std::string>{"", ""}));
    // Field numbers count from 1 with KOD first, so DOPOLN4 is field 5, added 50 characters wide.
    EXPECT_EQ(tables::nomerPolja(zanovo.tablDopoln.baza(), "DOPOLN4"), 5);
    EXPECT_EQ(zanovo.tablDopoln.baza().dlinaPolja[5], 50);

    const app::Tablica& st = zanovo.tablStolb;
    EXPECT_EQ(stolbec(st, "NOM"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(stolbec(st, "POLE_BAZY"),
              (std::vector<std::string>{"FIO", "DOPOLN1", "DOPOLN2", "DOPOLN3", "DOPOLN4"}));
    // The new Stolb row takes its caption from Konstanty and the width, base number and hidden
    // flag of the other additional columns.
    EXPECT_EQ(app::znachenie(st, 5, "STOLB_GRID"), "Дополнительный 4");
    EXPECT_EQ(app::znachenie(st, 5, "SHIRINA"), "30");
    EXPECT_EQ(app::znachenie(st, 5, "NOMER_BAZY"), "5");
    EXPECT_EQ(app::znachenie(st, 5, "POKAZ"), "0");
    // The list's columns follow Stolb at once.
    ASSERT_EQ(s.stolbcy.size(), 5u);
    EXPECT_EQ(s.stolbcy[4].poleBazy, "DOPOLN4");
}

TEST_F(NastrojkiTest, LoweringTheCountRemovesTheAdditionalFieldsRowsNotAUserColumnAfterThem)
{
    // Returns the new record's number, 5 after the four Stolb rows.
    const int32_t S = app::dobavlenieNumerovannojZapisi(s.tablStolb);
    s.tablStolb.izmeneniePolja(S, "POLE_BAZY", "TAB");
    s.tablStolb.izmeneniePolja(S, "NOMER_BAZY", "1");
    s.tablStolb.izmeneniePolja(S, "SHIRINA", "10");
    // Record 10 is DOPOLN3's constant; giving it a value does not keep the field when the count
    // drops.
    s.tablKonstanty.izmeneniePolja(10, "ZNACHEN", "Примечание");

    // From 3 to 1, DOPOLN2 and DOPOLN3 lose their Stolb rows, Konstanty records and dopoln fields,
    // while the TAB column after them stays.
    ASSERT_TRUE(app::izmenenieDopPolej(s, 1));
    EXPECT_EQ(s.chisloDopPolej, 1);
    EXPECT_EQ(stolbec(s.tablStolb, "POLE_BAZY"),
              (std::vector<std::string>{"FIO", "DOPOLN1", "TAB"}));
    EXPECT_EQ(stolbec(s.tablKonstanty, "PEREMEN").back(), "DOPOLN1");
    EXPECT_EQ(imenaPolej(s.tablDopoln), (std::vector<std::string>{"KOD", "DOPOLN1"}));
    // Employee 1 keeps its "52"; employee 2 had only DOPOLN2 and DOPOLN3, so its DOPOLN1 is empty.
    EXPECT_EQ(stolbec(s.tablDopoln, "DOPOLN1"), (std::vector<std::string>{"52", ""}));
    // Asking for the count already set changes nothing and returns false.
    EXPECT_FALSE(app::izmenenieDopPolej(s, 1));
}

TEST_F(NastrojkiTest, AFieldOrRowAlreadyMissingIsSkippedAndNothingElseIsTouched)
{
    // dopoln without DOPOLN3, and Stolb without its row: removing field 3 removes its Konstanty
    // record only.
    app::izmenenieDopPolej(s, 2);
    // Set directly, so the count claims a third field of which only the Konstanty record is put
    // back.
    s.chisloDopPolej = 3;  // as a Konstanty of one record too many gives
    s.tablKonstanty.dobavlenieZapisi();
    s.tablKonstanty.izmeneniePolja(10, "PEREMEN", "DOPOLN3");
    // Lowering to 2 then finds no DOPOLN3 field in dopoln and no Stolb row for it, and must
    // neither fail nor remove anything else.
    ASSERT_TRUE(app::izmenenieDopPolej(s, 2));
    EXPECT_EQ(s.tablKonstanty.kolZapisej(), 9);
    EXPECT_EQ(imenaPolej(s.tablDopoln), (std::vector<std::string>{"KOD", "DOPOLN1", "DOPOLN2"}));
    EXPECT_EQ(s.tablStolb.kolZapisej(), 3);
}

TEST_F(NastrojkiTest, AFailedStepOrAnUnloadedTableChangesNoTable)
{
    // A Stolb without the caption field fails after Konstanty and dopoln were changed.
    writeTableByName(ust / "Stolb", "NOM%C(4)", {{{"NOM", "1"}}});
    // Only Stolb is replaced, so Konstanty and dopoln are changed first and the Stolb step is the
    // one that throws.
    app::zagruzkaTablicy(s.tablStolb, ust / "Stolb");
    // Copies of both data areas are taken before the call; equality after the throw shows that
    // both were put back byte for byte.
    const std::string oblastK = s.tablKonstanty.dannye(), oblastD = s.tablDopoln.dannye();
    EXPECT_THROW(app::izmenenieDopPolej(s, 4), os::RangeError);
    EXPECT_EQ(s.tablKonstanty.dannye(), oblastK);
    EXPECT_EQ(s.tablDopoln.dannye(), oblastD);
    EXPECT_EQ(imenaPolej(s.tablDopoln).size(), 4u);
    EXPECT_EQ(s.chisloDopPolej, 3);

    app::Sostojanie bezDopoln;
    // tablDopoln stays default-constructed and is never loaded, so the call fails on it.
    bezDopoln.tablKonstanty = s.tablKonstanty;
    bezDopoln.tablStolb = s.tablStolb;
    bezDopoln.chisloDopPolej = 3;
    // After the FileOpenError, Konstanty still holds ten records: no record for fields 4 or 5 is
    // kept.
    EXPECT_THROW(app::izmenenieDopPolej(bezDopoln, 5), os::FileOpenError);
    EXPECT_EQ(bezDopoln.tablKonstanty.kolZapisej(), 10);
}

TEST_F(NastrojkiTest, AnUnloadedSettingsTableIsNotWrittenAndIsNamed)
{
    const std::string pechat = fixture::bajty(ust / "Pechat");
    app::Tablica nezagruzhena(ust / "Pechat");
    s.tablPechat = nezagruzhena;
    // The only table named is the unloaded one, given by its path, and its file bytes stay as they
    // were.
    EXPECT_EQ(app::zapisNastroek(s, false, {s.konfig}), std::vector<std::string>{ust / "Pechat"});
    EXPECT_EQ(fixture::bajty(ust / "Pechat"), pechat);
}

TEST(NastrojkiChisla, CountOfKonstantyAndTypedCount)
{
    // The count is the number of Konstanty records beyond the seven fixed ones, never below 0 and
    // capped at 99: 5 and 7 records give 0, 10 give 3, and 120 give 99 instead of 113.
    for (auto [zapisej, chislo] :
         std::vector<std::pair<int, int>>{{0, 0}, {5, 0}, {7, 0}, {8, 1}, {10, 3}, {120, 99}}) {
        fixture::Ustanovka u;
        std::vector<Zapis> zapisi(zapisej);
        u.nastrojka("Konstanty", zapisi);
        app::Tablica t;
        app::zagruzkaTablicy(t, u / "Konstanty");
        EXPECT_EQ(app::chisloDopPolejKonstant(t), chislo) << zapisej;
    }
    struct Sluchaj {
        std::string tekst;
        int staroe, chislo;
    };
    // Typed text from 3 to 99 is taken and 150 becomes 99; a value below 3 becomes 3 unless it
    // equals the count already shown, so "1" over 1 stays 1 while "2" over 0 gives 3.
    for (const Sluchaj& c : std::vector<Sluchaj>{{"5", 3, 5},
                                                 {"3", 3, 3},
                                                 {"1", 3, 3},
                                                 {"-7", 3, 3},
                                                 {"99", 3, 99},
                                                 {"150", 3, 99},
                                                 // The count shown stays, also below the range.
                                                 {"0", 0, 0},
                                                 {"1", 1, 1},
                                                 {"2", 0, 3}})
        EXPECT_EQ(app::chisloDopPolejIzTeksta(c.tekst, c.staroe), c.chislo)
            << c.tekst << " " << c.staroe;
    // Text that is empty, not a number or not an integer raises ConversionError instead of giving
    // a count.
    for (const char* netChisla : {"", "abc", "4.5"})
        EXPECT_THROW(app::chisloDopPolejIzTeksta(netChisla, 3), os::ConversionError) << netChisla;
}

TEST(NastrojkiChisla, InterfaceItemAndPathsThatConfigIniCannotHold)
{
    // Interface 0 gives item 0; every other value tried, 1, 5 and −1, gives item 1.
    for (auto [interfejs, indeks] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {5, 1}, {-1, 1}})
        EXPECT_EQ(app::indeksInterfejsa(interfejs), indeks) << interfejs;
    EXPECT_NO_THROW(app::proverkaPutiNastroek("Путь", "/home/кадры/Bazy/Osnova.dbf"));
    EXPECT_NO_THROW(app::proverkaPutiNastroek("Путь", ""));
    // A CR or LF would split the value into further ini lines, here making a "[DOK]" section; a
    // tab is refused too, and "日本" has no windows-1251 code.
    for (const std::string& put : {std::string("/a\r\n[DOK]"), std::string("/a\nb"),
                                   std::string("/a\tb"), std::string("/данные/日本")})
        EXPECT_THROW(app::proverkaPutiNastroek("Путь", put), os::FormatError) << put;
}

TEST_F(NastrojkiTest, CaptionsAreFoundByExactName)
{
    // Record 8 is DOPOLN1's constant; its value names DOPOLN3, but the lookup matches PEREMEN
    // exactly, so field 3 still gets "Поле 3".
    s.tablKonstanty.izmeneniePolja(8, "ZNACHEN", "см. DOPOLN3");
    EXPECT_EQ(app::podpisDopPolja(s.tablKonstanty, 1), "см. DOPOLN3");
    EXPECT_EQ(app::podpisDopPolja(s.tablKonstanty, 3), "Поле 3");
    // No record has PEREMEN "DOPOLN4", so the caption falls back to "Дополнительный 4".
    EXPECT_EQ(app::podpisDopPolja(s.tablKonstanty, 4), "Дополнительный 4");
}

TEST_F(NastrojkiTest, PersonConstantsShowTheEmployeesNameAndABadValueAsItStands)
{
    struct Sluchaj {
        int32_t N;
        std::string znachenie, pokaz;
    };
    // Records 1 to 3 hold an employee's KOD: "2" shows employee 2's name, a KOD with no employee
    // shows empty, and a non-number or empty value shows as it stands; record 4 shows its "2"
    // unchanged.
    for (const Sluchaj& c : std::vector<Sluchaj>{{1, "2", "Петрова Анна Сергеевна"},
                                                 {2, "7", ""},
                                                 {3, "пять", "пять"},
                                                 {3, "", ""},
                                                 {4, "2", "2"}}) {
        s.tablKonstanty.izmeneniePolja(c.N, "ZNACHEN", c.znachenie);
        EXPECT_EQ(app::pokazZnachenijaKonstanty(s, c.N), c.pokaz) << c.N << " " << c.znachenie;
    }
}

TEST_F(NastrojkiTest, TemplateRowsAreNumberedOnAndDeletedOnlyWhenThereIsSuchARow)
{
    // Field 1 is NOM; record 3 is renumbered 5, so the next number follows it.
    s.tablPechat.izmeneniePolja(3, 1, "5");
    // The table starts with three records; the new record 4 is numbered 6, one past the last
    // record's NOM.
    EXPECT_EQ(app::dobavlenieNumerovannojZapisi(s.tablPechat), 4);
    EXPECT_EQ(stolbec(s.tablPechat, "NOM"), (std::vector<std::string>{"1", "2", "5", "6"}));
    // Row 2 is a record, so it is removed and the records after it move up keeping their numbers.
    EXPECT_TRUE(app::udalenieVybrannojZapisi(s.tablPechat, 2));
    EXPECT_EQ(stolbec(s.tablPechat, "NOM"), (std::vector<std::string>{"1", "5", "6"}));
    // Row 0 and negative rows are not records, and rows 4 and 9 lie past the three that are left,
    // so each delete is refused.
    for (int32_t stroka : {0, -1, 4, 9})
        EXPECT_FALSE(app::udalenieVybrannojZapisi(s.tablPechat, stroka)) << stroka;
    EXPECT_EQ(s.tablPechat.kolZapisej(), 3);
    // The data area holds exactly the records plus one byte, so the refused deletes neither left
    // nor added bytes.
    EXPECT_EQ(s.tablPechat.dannye().size(), 3u * s.tablPechat.baza().dlinaZapisi + 1);

    for (int32_t N = 3; N >= 1; --N)
        app::udalenieVybrannojZapisi(s.tablPechat, N);
    EXPECT_EQ(app::dobavlenieNumerovannojZapisi(s.tablPechat), 1);
    EXPECT_EQ(app::znachenie(s.tablPechat, 1, "NOM"), "1");
    // An empty NOM in the last record gives 1 as the next number.
    s.tablPechat.izmeneniePolja(1, 1, "");
    EXPECT_EQ(app::sledujushchijNomer(s.tablPechat), 1);
}

TEST_F(NastrojkiTest, ConfigurationIsWrittenAsTenLinesInWindows1251WithTheTables)
{
    app::Konfiguracija konf;
    konf.konfigPut = "/данные/Osnova.dbf";
    konf.konfigDok = "/шаблоны/";
    konf.konfigVyvod = "/вывод/";
    konf.konfigInterfejs = 1;
    // The second and third members, true and 0, become the two digits of the VID value, "10".
    EXPECT_TRUE(app::zapisNastroek(s, false, {konf, true, 0}).empty());
    // Every line ends in CRLF; each section name is followed by its value, with paths converted
    // from UTF-8 to windows-1251.
    const std::string ozhidaetsja = "[PUT]\r\n" + os::utf8ToCp1251("/данные/Osnova.dbf")
                                    + "\r\n[DOK]\r\n" + os::utf8ToCp1251("/шаблоны/")
                                    + "\r\n[VYVOD]\r\n" + os::utf8ToCp1251("/вывод/")
                                    + "\r\n[INTERFACE]\r\n1\r\n[VID]\r\n10\r\n";
    EXPECT_EQ(fixture::bajty(ust / "config.ini"), ozhidaetsja);

    // Removing the file makes the second write produce it anew.
    std::remove((ust / "config.ini").c_str());
    EXPECT_TRUE(app::zapisNastroek(s, false, {konf, false, 1}).empty());
    // The file has the same length as before, so its last four bytes are the VID line: false and 1
    // give "01".
    EXPECT_EQ(fixture::bajty(ust / "config.ini").substr(ozhidaetsja.size() - 4), "01\r\n");
}

}  // namespace

namespace {

TEST_F(NastrojkiTest, ACellEditReachesOnlyTheRecordAndFieldTheCellShows)
{
    // Column 2 of row 3 reaches SHABLON of record 3; rows count from 1 under the caption row.
    EXPECT_TRUE(app::pravkaJachejki(s.tablPechat, 2, 3, "Приказ"));
    EXPECT_EQ(app::znachenie(s.tablPechat, 3, "SHABLON"), "Приказ");
    const std::string oblast = s.tablPechat.dannye();
    // Row 0 holds the captions, row 4 lies past the three records, and columns 0, 5 and −1 show no
    // field, so each edit is refused.
    for (auto [kolonka, stroka] :
         std::vector<std::pair<int, int>>{{2, 0}, {2, 4}, {0, 1}, {5, 1}, {-1, 1}})
        EXPECT_FALSE(app::pravkaJachejki(s.tablPechat, kolonka, stroka, "x"))
            << kolonka << " " << stroka;
    EXPECT_EQ(s.tablPechat.dannye(), oblast);

    // The one empty row a table without records shows stands for no record.
    app::Tablica pustaja;
    writeTableByName(ust / "pusto", fixture::kPechat, {});
    app::zagruzkaTablicy(pustaja, ust / "pusto");
    const std::string pustajaOblast = pustaja.dannye();
    // The single empty row shown is refused instead of making a record.
    EXPECT_FALSE(app::pravkaJachejki(pustaja, 2, 1, "x"));
    EXPECT_EQ(pustaja.kolZapisej(), 0);
    EXPECT_EQ(pustaja.dannye(), pustajaOblast);
}

TEST_F(NastrojkiTest, AnotherDataFolderIsReadWholeOrNotAtAll)
{
    fixture::Ustanovka drugaja;
    drugaja.dannye("Osnova.dbf", {{{"KOD", "40"}, {"FIO", "Сидоров Олег"}}});
    drugaja.dannye("dopoln.dbf", {{{"KOD", "40"}, {"DOPOLN1", "из другой папки"}}});

    // A folder that lacks one table gives an error and takes nothing.
    std::remove(drugaja.bazy("obraz.dbf").c_str());
    // obraz.dbf is missing, so the read fails as a whole; the table is put back empty before the
    // next read.
    EXPECT_THROW(app::prochtenieDannyh(s, drugaja.bazy("Osnova.dbf")), os::FileOpenError);
    drugaja.dannye("obraz.dbf", {});

    // The read fills a separate state from the other folder; s changes only through vstavkaDannyh.
    app::Sostojanie prochitano = app::prochtenieDannyh(s, drugaja.bazy("Osnova.dbf"));
    EXPECT_EQ(app::znachenie(s.tablOsnova, 1, "KOD"), "1") << "nothing is put in place yet";
    app::vstavkaDannyh(s, std::move(prochitano));
    EXPECT_EQ(s.konfig.konfigPut, drugaja.bazy("Osnova.dbf"));
    EXPECT_EQ(app::znachenie(s.tablOsnova, 1, "FIO"), "Сидоров Олег");
    EXPECT_EQ(app::znachenie(s.tablDopoln, 1, "DOPOLN1"), "из другой папки");
    // Every data table now writes into the new folder, none into the old one.
    const std::string dopolnStaryj = fixture::bajty(ust.bazy("dopoln.dbf"));
    EXPECT_TRUE(app::zapisNastroek(s, true, {s.konfig}).empty());
    EXPECT_EQ(fixture::bajty(ust.bazy("dopoln.dbf")), dopolnStaryj);
    EXPECT_EQ(s.tablDopoln.fajl(), drugaja.bazy("dopoln.dbf"));
    EXPECT_EQ(s.tablTrud.fajl(), drugaja.bazy("trud.dbf"));
}

}  // namespace
