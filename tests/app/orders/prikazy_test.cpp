// The order types, the identifier allocation, the number proposal and the loading of the order
// tables, over tables on disk.
#include "app/main/startup.h"
#include "platform/os/errors.h"
#include "tests/app/orders/orders_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app::pole;
using app::prochitannajaTablica;
using app::Tablica;

using prikazy_test::Zapis;

// Builds a fresh installation for each call, writes only the given journal records and reads the
// journal file back. Cases therefore never see one another's records.
Tablica zhurnal(const std::vector<Zapis>& zapisi)
{
    prikazy_test::UstanovkaPrikazov u;
    u.tablicaPrikazov("ZhurDok.dbf", zapisi);
    return prochitannajaTablica(u.bazy("ZhurDok.dbf"));
}

struct SluchajNomera {
    const char* chto;
    std::vector<Zapis> zhurnal;
    std::string kodTipa;
    int32_t ozhidaetsja;
};

TEST(NomerPrikaza, PredlagaetsjaPoTipuPoVsemuZhurnalu)
{
    // Only records of the asked type count, compared as whole codes: in the second case type 1 has
    // numbers 1, 7 and 2, so 7 + 1 = 8, and type 11's 30 is ignored for type 1. Leading digits
    // give a number's value ("12-к" gives 12, "007к" gives 7, then 8 is proposed). A leading sign
    // or letter counts as 0, and a blank type code always proposes 1.
    const std::vector<SluchajNomera> sluchai = {
        {"empty journal", {}, "1", 1},
        {"numbers 1, 2, 7 of the type give 8; other types do not count",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "1"}, {"NOM_DOK", "1"}},
          {{"ID_DOK", "2"}, {"TIP_DOK", "2"}, {"NOM_DOK", "40"}},
          {{"ID_DOK", "3"}, {"TIP_DOK", "1"}, {"NOM_DOK", "7"}},
          {{"ID_DOK", "4"}, {"TIP_DOK", "1"}, {"NOM_DOK", "2"}}},
         "1",
         8},
        {"type 11 is not type 1",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "11"}, {"NOM_DOK", "30"}},
          {{"ID_DOK", "2"}, {"TIP_DOK", "1"}, {"NOM_DOK", "3"}}},
         "1",
         4},
        {"an empty stored number counts 0",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "5"}, {"NOM_DOK", ""}}},
         "5",
         1},
        {"a type without entries starts at 1",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "1"}, {"NOM_DOK", "9"}}},
         "6",
         1},
        {"a non-integer number of another type is never read",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "2"}, {"NOM_DOK", "12а"}},
          {{"ID_DOK", "2"}, {"TIP_DOK", "3"}, {"NOM_DOK", "5"}}},
         "3",
         6},
        {"no type code proposes 1", {{{"ID_DOK", "1"}, {"TIP_DOK", "1"}, {"NOM_DOK", "4"}}}, "", 1},
        // A number typed with letters counts by its leading digits, one without them as 0.
        {"«12-к» counts 12",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "2"}, {"NOM_DOK", "12-к"}},
          {{"ID_DOK", "2"}, {"TIP_DOK", "2"}, {"NOM_DOK", "9"}}},
         "2",
         13},
        {"a whole number above the leading digits of another",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "2"}, {"NOM_DOK", "7/2026"}},
          {{"ID_DOK", "2"}, {"TIP_DOK", "2"}, {"NOM_DOK", "30"}}},
         "2",
         31},
        {"no leading digits count 0",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "2"}, {"NOM_DOK", "к-12"}},
          {{"ID_DOK", "2"}, {"TIP_DOK", "2"}, {"NOM_DOK", "б/н"}}},
         "2",
         1},
        {"a sign first counts 0, a whole negative number too",
         {{{"ID_DOK", "1"}, {"TIP_DOK", "2"}, {"NOM_DOK", "-5к"}},
          {{"ID_DOK", "2"}, {"TIP_DOK", "2"}, {"NOM_DOK", "-8"}}},
         "2",
         1},
        {"leading zeros", {{{"ID_DOK", "1"}, {"TIP_DOK", "2"}, {"NOM_DOK", "007к"}}}, "2", 8},
    };
    // The case's text is streamed into the failure message, so a failing row names itself.
    for (const SluchajNomera& s : sluchai)
        EXPECT_EQ(app::predlozhenieNomera(zhurnal(s.zhurnal), s.kodTipa), s.ozhidaetsja) << s.chto;
}

TEST(NomerPrikaza, CifrySverhNaibolshegoNomeraNePerepolnjajut)
{
    // Leading digits beyond 32 bits count as the largest number, after which none is proposed.
    EXPECT_EQ(app::nomerPoCifram("99999999999-к"), 2147483647);
    EXPECT_EQ(app::nomerPoCifram("2147483646к"), 2147483646);
    // 2147483646 + 1 still fits, so the largest number is proposed.
    EXPECT_EQ(app::predlozhenieNomera(
                  zhurnal({{{"ID_DOK", "1"}, {"TIP_DOK", "2"}, {"NOM_DOK", "2147483646к"}}}), "2"),
              2147483647);
    // When the stored maximum is already the largest number, no number is left to propose, and the
    // call raises instead of overflowing.
    EXPECT_THROW(
        app::predlozhenieNomera(
            zhurnal({{{"ID_DOK", "1"}, {"TIP_DOK", "2"}, {"NOM_DOK", "99999999999-к"}}}), "2"),
        os::RangeError);
}

TEST(IdentifikatorPrikaza, OdinBolsheNaibolshego)
{
    EXPECT_EQ(app::novyjIdDok(zhurnal({})), 1);
    // The largest identifier is 12, so 13 follows; the blank identifier is skipped instead of
    // being refused.
    EXPECT_EQ(app::novyjIdDok(zhurnal(
                  {{{"ID_DOK", "3"}}, {{"ID_DOK", "12"}}, {{"ID_DOK", ""}}, {{"ID_DOK", "5"}}})),
              13);
    // No identifier is left above 2147483647, so the call raises.
    EXPECT_THROW(app::novyjIdDok(zhurnal({{{"ID_DOK", "2147483647"}}})), os::RangeError);
    try {
        app::novyjIdDok(zhurnal({{{"ID_DOK", "1"}}, {{"ID_DOK", "x7"}}}));
        FAIL() << "a non-integer identifier must raise";
    } catch (const os::ConversionError& e) {
        // The conversion error must name the ID_DOK field, so the user can find the bad column.
        EXPECT_NE(std::string(e.what()).find("ID_DOK"), std::string::npos) << e.what();
    }
}

TEST(TipyPrikazov, KadrovyeTipyPoTrimmedK)
{
    prikazy_test::UstanovkaPrikazov u;
    // TIP_UCH is compared after trimming: "k" and " k " are personnel types, while "kk", blank and
    // "z" are not.
    u.dannyeSPoljami("TipDok.dbf", "TIP_DOK%C(5)NAZ_DOK%C(60)TIP_UCH%C(3)",
                     {{{"TIP_DOK", "7"}, {"NAZ_DOK", "Начисление"}, {"TIP_UCH", "z"}},
                      {{"TIP_DOK", "10"}, {"NAZ_DOK", "Прием"}, {"TIP_UCH", "k"}},
                      {{"TIP_DOK", "20"}, {"NAZ_DOK", "Увольнение"}, {"TIP_UCH", " k "}},
                      {{"TIP_DOK", "25"}, {"NAZ_DOK", "Прочее"}, {"TIP_UCH", "kk"}},
                      {{"TIP_DOK", "30"}, {"NAZ_DOK", "Прочее"}, {"TIP_UCH", ""}}});
    const Tablica tip = prochitannajaTablica(u.bazy("TipDok.dbf"));
    // The result holds record numbers (1-based) of the personnel types: records 2 and 3 here.
    EXPECT_EQ(app::kadrovyeTipy(tip), (std::vector<int32_t>{2, 3}));
    // The n-th personnel record gives the code of the n-th kind: hiring gets "10", dismissal gets
    // "20". With only two such records, transfer and the no-kind value get "".
    EXPECT_EQ(app::kodTipa(tip, app::vdPriem), "10");
    EXPECT_EQ(app::kodTipa(tip, app::vdUvolnenie), "20");
    EXPECT_EQ(app::kodTipa(tip, app::vdPeremeshchenie), "");
    EXPECT_EQ(app::kodTipa(tip, app::vdNet), "");
    EXPECT_EQ(app::vidPoKodu(tip, "20"), app::vdUvolnenie);
    EXPECT_EQ(app::vidPoKodu(tip, "7"), app::vdNet);
    EXPECT_EQ(app::vidPoKodu(tip, ""), app::vdNet);
    // A code must match a personnel record exactly: "7" is not personnel, and "1x" and "" match
    // nothing, so all give vdNet.
    EXPECT_EQ(app::vidPoKodu(tip, "1x"), app::vdNet);
}

TEST(TipyPrikazov, KomplektDaetShestKadrovyhTipovPervymi)
{
    prikazy_test::UstanovkaPrikazov u;
    const Tablica tip = prochitannajaTablica(u.bazy("TipDok.dbf"));
    // The kit's file puts its six personnel types in records 1..6.
    EXPECT_EQ(app::kadrovyeTipy(tip), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(ZagruzkaPrikazov, VsePjatIliNichego)
{
    prikazy_test::UstanovkaPrikazov u;
    u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "4"}}});
    prikazy_test::Sostojanie_s_prikazami p(u);
    // Loaded after a normal start.
    ASSERT_TRUE(app::tablicyZhurnalaZagruzheny(p.t));
    ASSERT_EQ(p.t.tablZhurDok.baza().kolZapisej, 1);

    // The journal file now holds two records, so a reload that kept them would show up in the
    // record count.
    u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "4"}}, {{"ID_DOK", "5"}}});
    // Removing one of the five tables must make the whole reload fail.
    std::filesystem::remove(u.bazy("Otpusk.dbf"));
    EXPECT_THROW(app::perezagruzkaZhurnala(p.s, p.t), os::FileOpenError);
    // After the failure the tables count as not loaded, so nothing is saved from a partial set.
    EXPECT_FALSE(app::tablicyZhurnalaZagruzheny(p.t));
    // The journal read before the failure did not replace the one in memory.
    EXPECT_EQ(p.t.tablZhurDok.baza().kolZapisej, 1);
}

}  // namespace

// Each order table is read through the register with the fields its records are found by: one
// that lacks ID_DOK or KOD is refused when the window reads the tables, naming the file; the
// journal kept from the reading before stays in memory, counted as not loaded, so no save writes
// it. The start-up does not read the order tables: a data folder without one still starts.
TEST(ZagruzkaPrikazov, TablicaBezPoljaPoiskaOtkazana)
{
    // For each case, one file is rewritten with the given fields, and the field named in nePole is
    // missing.
    struct Sluchaj {
        const char* fajl;
        const char* polja;
        const char* nePole;
    };
    for (const Sluchaj& c : std::vector<Sluchaj>{
             {"ZhurDok.dbf", "TIP_DOK%C(5)NOM_DOK%C(20)KOD%C(6)", "ID_DOK"},
             {"ZhurDok.dbf", "ID_DOK%C(10)TIP_DOK%C(5)NOM_DOK%C(20)", "KOD"},
             {"Priem.dbf", "KOD%C(6)OTDEL%C(5)", "ID_DOK"},
             {"Uvol.dbf", "ID_DOK%C(10)KOM_UDR%C(1)", "KOD"},
             {"Otpusk.dbf", "KOD%C(6)VID_OTP%C(1)", "ID_DOK"},
             {"Komand.dbf", "ID_DOK%C(10)KUDA%C(100)", "KOD"},
         }) {
        prikazy_test::UstanovkaPrikazov u;
        // A valid journal with one record is loaded first, so the check at the end can show that a
        // failed reload left it in memory.
        u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "4"}, {"KOD", "1"}}});
        prikazy_test::Sostojanie_s_prikazami p(u);
        ASSERT_TRUE(app::tablicyZhurnalaZagruzheny(p.t)) << c.fajl;

        // Overwrites the file with a field list that lacks the search field and has no records.
        u.dannyeSPoljami(c.fajl, c.polja, {});
        try {
            app::perezagruzkaZhurnala(p.s, p.t);
            ADD_FAILURE() << c.fajl << " without " << c.nePole << " was read";
        } catch (const os::FormatError& e) {
            // The message must name both the missing field and the file.
            EXPECT_NE(std::string(e.what()).find(std::string("нет поля ") + c.nePole),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fajl), std::string::npos) << e.what();
        }
        EXPECT_FALSE(app::tablicyZhurnalaZagruzheny(p.t)) << c.fajl;
        // neProchitan keeps the path of the file that failed.
        EXPECT_EQ(std::filesystem::path(p.t.neProchitan).filename(), c.fajl);
        EXPECT_EQ(p.t.tablZhurDok.kolZapisej(), 1) << c.fajl;

        // With the file gone, start-up must still succeed, and it leaves the journal unread.
        std::filesystem::remove(u.bazy(c.fajl));
        app::Sostojanie zapusk;
        zapusk.papkaProgrammy = u.papka();
        zapusk.konfig.konfigPut = u.bazy("Osnova.dbf");
        EXPECT_TRUE(app::zagruzkaBazDannyh(zapusk)) << c.fajl;
        EXPECT_FALSE(zapusk.tablZhurDok.zagruzhena()) << "read only by the orders window";
    }
}
