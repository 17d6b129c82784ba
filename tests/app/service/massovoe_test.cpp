// The bulk change's rules over a loaded installation: the values and history records of each
// kind of column checked on disk and in memory, a code without a record, and a change that
// fails part way leaving memory and disk as they were.
#include "app/service/massovoe.h"
#include "platform/os/errors.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/app/service/zapisi.h"
#include "tests/support/gui.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using fixture::Ustanovka;

// The date every change is made on; it appears as "15.03.2024" in the D_IZM of each history record
// the tests expect.
const os::Date kData{2024, 3, 15};

// Three employees: 1 with two history records, 2 with one, 3 without history.
void ustanovka(Ustanovka& u)
{
    u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Иванов"}, {"DOLZH", "1"}, {"OKLAD", "1000"}},
                            {{"KOD", "2"}, {"FIO", "Петров"}, {"DOLZH", "2"}, {"OKLAD", "2000"}},
                            {{"KOD", "3"}, {"FIO", "Сидоров"}, {"DOLZH", "1"}, {"OKLAD", "3000"}}});
    // Employee 1's records are not adjacent and carry N_IZM 1 and 2; employee 2's single record
    // carries N_IZM 4. The expected new records show N_IZM continuing from each employee's highest
    // number: 3 and 4 for employee 1, 5 for employee 2, and 1 for employee 3.
    u.dannye("trud.dbf", {{{"KOD", "1"},
                           {"N_IZM", "1"},
                           {"D_IZM", "01.02.2010"},
                           {"DOLZH", "1"},
                           {"OKLAD", "900"},
                           {"D_POST", "01.02.2010"},
                           {"ID_DOK", "5"}},
                          {{"KOD", "2"},
                           {"N_IZM", "4"},
                           {"D_IZM", "01.02.2011"},
                           {"DOLZH", "2"},
                           {"OKLAD", "2000"},
                           {"ID_DOK", "6"}},
                          {{"KOD", "1"},
                           {"N_IZM", "2"},
                           {"D_IZM", "01.02.2012"},
                           {"DOLZH", "1"},
                           {"OKLAD", "1000"},
                           {"D_POST", "01.02.2010"},
                           {"ID_DOK", "7"}}});
    u.dannye("passport.dbf",
             {{{"KOD", "1"}, {"ADRESS", "Москва"}}, {{"KOD", "2"}, {"ADRESS", "Тверь"}}});
    u.dannye("dopoln.dbf", {{{"KOD", "1"}, {"DOPOLN1", "48"}}, {{"KOD", "3"}, {"DOPOLN1", "50"}}});
}

// A column over field pole of the table numbered baza. In these tests "1" reaches Osnova.dbf, "2"
// passport.dbf, "4" adds history only, "5" dopoln.dbf, and "6" is refused.
app::Stolbec_otobrazhenija stolbec(const char* pole, const char* baza)
{
    return {pole, 20, pole, baza, "1"};
}

using zapisi::naDiske;
using zapisi::vPamjati;
using zapisi::Zapisi;

// The history fields compared, in this order, both on disk and in memory.
const std::vector<std::string> kIstorija = {"KOD",   "N_IZM",  "D_IZM", "DOLZH",
                                            "OKLAD", "D_POST", "ID_DOK"};

class Massovoe : public testing::Test {
protected:
    Massovoe()
    {
        ustanovka(u);
        k = std::make_unique<Korvel>(u);
    }
    Ustanovka u;
    std::unique_ptr<Korvel> k;
};

TEST_F(Massovoe, EachKindOfColumnWritesItsTableAndTheHistoryOfJobData)
{
    // Taken once from the fixture's installation; each case starts from a fresh copy of the same
    // data, so this is every case's starting history.
    const Zapisi staraja = naDiske(u.bazy("trud.dbf"), kIstorija);
    auto sIstoriej = [&](Zapisi dobavleny) {
        Zapisi z = staraja;
        z.insert(z.end(), dobavleny.begin(), dobavleny.end());
        return z;
    };
    // In the first case employee 1 is listed twice. Each line adds its own history record, N_IZM 3
    // then 4, and the main table keeps the last value, 1600. The new records copy DOLZH and D_POST
    // from the employee's existing history, leave ID_DOK empty, and leave everything empty for
    // employee 3, who has no history, even though his main record holds DOLZH 1.
    struct Case {
        const char* imja;
        app::Stolbec_otobrazhenija stolbec;
        std::vector<app::StrokaObrabotki> stroki;
        const char* fajl;
        std::vector<std::string> polja;
        Zapisi cel;   // the target table on disk afterwards
        Zapisi trud;  // the history table on disk afterwards
    } cases[] = {
        {"salary of three, one listed twice, one without history",
         stolbec("OKLAD", "1"),
         {{"1", "1500"}, {"3", "3500"}, {"1", "1600"}, {"2", ""}},
         "Osnova.dbf",
         {"KOD", "OKLAD"},
         {{"1", "1600"}, {"2", ""}, {"3", "3500"}},
         sIstoriej({{"1", "3", "15.03.2024", "1", "1500", "01.02.2010", ""},
                    {"3", "1", "15.03.2024", "", "3500", "", ""},
                    {"1", "4", "15.03.2024", "1", "1600", "01.02.2010", ""},
                    {"2", "5", "15.03.2024", "2", "", "", ""}})},
        {"a coded position writes the number",
         stolbec("DOLZH", "1"),
         {{"2", "1"}},
         "Osnova.dbf",
         {"KOD", "DOLZH"},
         {{"1", "1"}, {"2", "1"}, {"3", "1"}},
         sIstoriej({{"2", "5", "15.03.2024", "1", "2000", "", ""}})},
        {"a history column adds history only",
         stolbec("OKLAD", "4"),
         {{"1", "1200"}, {"3", "100"}},
         "Osnova.dbf",
         {"KOD", "OKLAD"},
         {{"1", "1000"}, {"2", "2000"}, {"3", "3000"}},
         sIstoriej({{"1", "3", "15.03.2024", "1", "1200", "01.02.2010", ""},
                    {"3", "1", "15.03.2024", "", "100", "", ""}})},
        {"a field that is no job field adds no history",
         stolbec("FIO", "1"),
         {{"3", "Сидоров О."}},
         "Osnova.dbf",
         {"KOD", "FIO"},
         {{"1", "Иванов"}, {"2", "Петров"}, {"3", "Сидоров О."}},
         staraja},
        {"a date column of the passport",
         stolbec("DATA_ROZHD", "2"),
         {{"2", "01.01.1970"}, {"3", "02.02.1980"}},
         "passport.dbf",
         {"KOD", "DATA_ROZHD"},
         {{"1", ""}, {"2", "01.01.1970"}},
         staraja},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imja);
        // A separate installation per case, so one case's writes never reach the next; the
        // fixture's own installation stays untouched here.
        Ustanovka v;
        ustanovka(v);
        Korvel kk(v);
        const std::vector<std::string> propushcheny =
            app::massovoeIzmenenie(kk.s, c.stolbec, c.stroki, kData);
        EXPECT_EQ(naDiske(v.bazy(c.fajl), c.polja), c.cel);
        EXPECT_EQ(naDiske(v.bazy("trud.dbf"), kIstorija), c.trud);
        EXPECT_EQ(vPamjati(kk.s.tablTrud, kIstorija), c.trud) << "memory follows the files";
        // Only employee 3 lacks a passport record. His line is returned as skipped and nothing is
        // created for him, so the expected passport table still holds just employees 1 and 2.
        if (std::string(c.fajl) == "passport.dbf")
            EXPECT_EQ(propushcheny, std::vector<std::string>{"3"}) << "no passport record: skipped";
        else
            EXPECT_TRUE(propushcheny.empty());
    }
}

TEST_F(Massovoe, AnAdditionalFieldStaysInMemoryAsWritten)
{
    // Employee 2 has no dopoln record and is not listed, so the table keeps exactly the two
    // records, with the new values both in memory and on disk.
    app::massovoeIzmenenie(k->s, stolbec("DOPOLN1", "5"), {{"1", "52"}, {"3", "54"}}, kData);
    EXPECT_EQ(vPamjati(k->s.tablDopoln, {"KOD", "DOPOLN1"}), (Zapisi{{"1", "52"}, {"3", "54"}}));
    EXPECT_EQ(naDiske(u.bazy("dopoln.dbf"), {"KOD", "DOPOLN1"}),
              (Zapisi{{"1", "52"}, {"3", "54"}}));
}

TEST_F(Massovoe, StoredValuesAreTheMainTheFirstOrTheLastHistoryRecords)
{
    using V = std::vector<std::string>;
    // Code 1 is repeated to show that every requested code gets its own value, in request order.
    const V kody = {"1", "2", "3", "1"};
    // For a history column employee 1 gets 1000, the OKLAD of his record with N_IZM 2, not the 900
    // of N_IZM 1; employee 3 has no history and gets an empty value.
    EXPECT_EQ(app::tekushchieZnachenija(k->s, stolbec("OKLAD", "4"), kody),
              (V{"1000", "2000", "", "1000"}));
    EXPECT_EQ(app::tekushchieZnachenija(k->s, stolbec("OKLAD", "1"), kody),
              (V{"1000", "2000", "3000", "1000"}));
    EXPECT_EQ(app::tekushchieZnachenija(k->s, stolbec("ADRESS", "2"), kody),
              (V{"Москва", "Тверь", "", "Москва"}));
    // The table numbered 6 yields empty values here, while the bulk change refuses it with a
    // RangeError.
    EXPECT_EQ(app::tekushchieZnachenija(k->s, stolbec("ZVANIE", "6"), kody), (V{"", "", "", ""}));
}

TEST_F(Massovoe, AChangeThatCannotBeMadeChangesNothing)
{
    // Byte-for-byte snapshots of both files and both in-memory tables, so that every failed
    // attempt can be compared against the untouched state.
    const std::string trud = fixture::bajty(u.bazy("trud.dbf"));
    const std::string osnova = fixture::bajty(u.bazy("Osnova.dbf"));
    const std::string pamjatTruda = k->s.tablTrud.dannye();
    const std::string pamjatOsnovy = k->s.tablOsnova.dannye();
    auto nichegoNeIzmeneno = [&] {
        EXPECT_EQ(fixture::bajty(u.bazy("trud.dbf")), trud);
        EXPECT_EQ(fixture::bajty(u.bazy("Osnova.dbf")), osnova);
        EXPECT_EQ(k->s.tablTrud.dannye(), pamjatTruda);
        EXPECT_EQ(k->s.tablOsnova.dannye(), pamjatOsnovy);
    };
    // The second employee's N_IZM is no integer.
    k->s.tablTrud.izmeneniePolja(2, "N_IZM", "4a");
    const std::string sOshibkoj = k->s.tablTrud.dannye();
    // Employee 1 comes first and is valid, yet neither the history file nor the main table keeps
    // anything of his change; memory keeps only the deliberately corrupted field.
    EXPECT_THROW(
        app::massovoeIzmenenie(k->s, stolbec("OKLAD", "1"), {{"1", "5"}, {"2", "6"}}, kData),
        os::ConversionError);
    EXPECT_EQ(k->s.tablTrud.dannye(), sOshibkoj);
    EXPECT_EQ(fixture::bajty(u.bazy("trud.dbf")), trud);
    EXPECT_EQ(k->s.tablOsnova.dannye(), pamjatOsnovy);
    // Restored so the following cases fail on their column alone.
    k->s.tablTrud.izmeneniePolja(2, "N_IZM", "4");

    struct Case {
        const char* imja;
        app::Stolbec_otobrazhenija stolbec;
    } cases[] = {{"military table", stolbec("ZVANIE", "6")},
                 {"a field the table lacks", stolbec("NET_POLJA", "1")},
                 {"the code", stolbec("KOD", "1")},
                 {"the change number", stolbec("N_IZM", "4")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imja);
        // Each refused column throws a RangeError before anything is written, leaving disk and
        // memory identical to the snapshots.
        EXPECT_THROW(app::massovoeIzmenenie(k->s, c.stolbec, {{"1", "7"}}, kData), os::RangeError);
        nichegoNeIzmeneno();
    }
    // A code that is not a number fails its conversion and also leaves everything as it was.
    EXPECT_THROW(app::massovoeIzmenenie(k->s, stolbec("OKLAD", "1"), {{"x", "7"}}, kData),
                 os::ConversionError);
    nichegoNeIzmeneno();
}

TEST_F(Massovoe, ATargetWriteThatFailsPutsTheHistoryFileBack)
{
    const std::string trud = fixture::bajty(u.bazy("trud.dbf"));
    const std::string pamjatTruda = k->s.tablTrud.dannye();
    // A folder where the main table's file stood: no file can be renamed over it.
    std::filesystem::remove(u.bazy("Osnova.dbf"));
    std::filesystem::create_directory(u.bazy("Osnova.dbf"));
    // The history file is written before the target, so the failure at the target must undo it:
    // the file's bytes, the table in memory and the salary of 1000 all stay.
    EXPECT_THROW(app::massovoeIzmenenie(k->s, stolbec("OKLAD", "1"), {{"1", "5"}}, kData),
                 os::IoError);
    EXPECT_EQ(fixture::bajty(u.bazy("trud.dbf")), trud);
    EXPECT_EQ(k->s.tablTrud.dannye(), pamjatTruda);
    EXPECT_EQ(app::znachenie(k->s.tablOsnova, 1, "OKLAD"), "1000");
}

}  // namespace
