// The order engine and "Распечатать": each kind with its template, an order printed with its own
// records, the coded values as texts, the job before the order, and the guards.
#include "app/printing/pechat.h"
#include "app/printing/pechat_prikaza.h"
#include "platform/os/files.h"
#include "tests/app/printing/pechat_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace pechat_test;

// Employee 3 hired by order 5, transferred by order 12, sent on vacation by order 13; employee 30
// has the newest journal and hiring records of all.
struct Prikazy : Pechat {
    // Groups zhurDok, priem, komand, uvol and otpusk, in that order, as the order tables that
    // raspechatatPrikaz reads.
    app::TablicyPrikazov tablicy{zhurDok, priem, komand, uvol, otpusk};

    Prikazy()
    {
        // No current order until pechat sets one.
        s.tekIdDok = 0;
        // Record 1 is employee 30 and record 2 is employee 3, so pechat's default zapis of 2
        // prints for employee 3.
        tablica(s.tablOsnova, fixture::kOsnova,
                {{{"KOD", "30"}, {"FIO", "Другой Сотрудник"}},
                 {{"KOD", "3"},
                  {"FIO", "Кузнецова Мария Ивановна"},
                  {"DOLZH", "2"},
                  {"OTDEL", "2"},
                  {"OKLAD", "45000"}}});
        tablica(s.tablPassport, fixture::kPassport, {{{"KOD", "3"}, {"PASSPORT", "45 01 000001"}}});
        tablica(s.tablOtdel, fixture::kOtdel,
                {{{"NOM", "1"}, {"OTDEL", "Цех № 1"}}, {{"NOM", "2"}, {"OTDEL", "Бухгалтерия"}}});
        tablica(s.tablDolzh, fixture::kDolzh,
                {{{"NOM", "1"}, {"DOLZH", "Кассир"}}, {{"NOM", "2"}, {"DOLZH", "Бухгалтер"}}});
        // Employee 3 has history record N_IZM 1 from order 5 (OTDEL 1, DOLZH 1, VID_RAB 0) and
        // N_IZM 2 from order 12, but none from order 13. Employee 30's only record comes from
        // order 14.
        tablica(
            s.tablTrud, fixture::kTrud,
            {{{"KOD", "3"},
              {"N_IZM", "1"},
              {"OTDEL", "1"},
              {"DOLZH", "1"},
              {"VID_RAB", "0"},
              {"ID_DOK", "5"}},
             {{"KOD", "3"},
              {"N_IZM", "2"},
              {"OTDEL", "2"},
              {"DOLZH", "2"},
              {"VID_RAB", "1"},
              {"ID_DOK", "12"}},
             {{"KOD", "30"}, {"N_IZM", "1"}, {"OTDEL", "1"}, {"DOLZH", "1"}, {"ID_DOK", "14"}}});
        // TIP_DOK is the kind plus one (1 hiring, 3 transfer, 5 vacation). Order 14 has no date.
        tablica(zhurDok, kZhurDok,
                {{{"ID_DOK", "5"},
                  {"TIP_DOK", "1"},
                  {"NOM_DOK", "5-к"},
                  {"DATA_DOK", "01.02.2020"},
                  {"KOD", "3"}},
                 {{"ID_DOK", "12"},
                  {"TIP_DOK", "3"},
                  {"NOM_DOK", "12-к"},
                  {"DATA_DOK", "01.06.2021"},
                  {"KOD", "3"}},
                 {{"ID_DOK", "13"},
                  {"TIP_DOK", "5"},
                  {"NOM_DOK", "13-о"},
                  {"DATA_DOK", "01.07.2021"},
                  {"KOD", "3"}},
                 {{"ID_DOK", "14"}, {"TIP_DOK", "1"}, {"NOM_DOK", "14-к"}, {"KOD", "30"}}});
        // Order 12's DOLZH 7 has no row in tablDolzh and its VID_RAB is empty; the transfer case
        // checks how both print.
        tablica(
            priem, kPriem,
            {{{"ID_DOK", "5"},
              {"KOD", "3"},
              {"OTDEL", "1"},
              {"DOLZH", "1"},
              {"VID_RAB", "0"},
              {"OKLAD", "30000"}},
             {{"ID_DOK", "12"},
              {"KOD", "3"},
              {"OTDEL", "2"},
              {"DOLZH", "7"},
              {"VID_RAB", ""},
              {"OKLAD", "45000"}},
             {{"ID_DOK", "14"}, {"KOD", "30"}, {"OTDEL", "2"}, {"DOLZH", "2"}, {"OKLAD", "1"}}});
        // The only vacation record. The expected texts show that its OTP_OSN of 28 also prints for
        // employee 3's hiring and transfer.
        tablica(otpusk, kOtpusk,
                {{{"ID_DOK", "13"}, {"KOD", "3"}, {"OTP_OSN", "28"}, {"RAB_OT", "01.02.2020"}}});
        // Each template prints its own file name, then kPolja. The first word of the output
        // therefore names the template that was used. The names differ in case, so each kind must
        // reach exactly one of them.
        for (const char* imja : {"т-1.RTF", "т-8.rtf", "Т-5.RTF", "т-6.RTF", "т-9.RTF"})
            shablon(imja, rtf({std::string(imja) + " " + kPolja}));
    }

    // The placeholders are separated by '|', so each filled value lands between two bars and a
    // value that prints empty leaves two adjacent bars.
    static constexpr const char* kPolja =
        "<ZHURDOK.NOM_DOK>|<PRIEM.OTDEL>|<PRIEM.DOLZH>|<PRIEM.VID_RAB>|<PRIEM.OKLAD>|<TRUD.N_IZM>|"
        "<TRUD.VID_RAB>|<TRUD.PRED.OTDEL>|<TRUD.PRED.DOLZH>|<OTPUSK.OTP_OSN>|<UVOL.DN_KOM>|<OSNOVA."
        "DOLZH>|"
        "<OSNOVA.OTDEL>|<OSNOVA.OKLAD_PROPIS>|<FAM>|<TRUD>|<SEMJA>|<OSNOVA.OBRAZ_N>|<OBRAZ.DOK_N>|<"
        "DALEE>";

    // The text after the template's name of the order printed.
    std::string pechat(int vid, int32_t idDok, int32_t zapis = 2)
    {
        // Every id passed here is already in zhurDok, so the save callback must never run.
        s.tekIdDok = idDok;
        const std::string put =
            app::raspechatatPrikaz(s, tablicy, vid, zapis, [] { FAIL() << "already saved"; });
        if (put.empty())
            return "";
        // The output goes to the output folder, named after the employee's FIO with ".doc".
        EXPECT_EQ(put, vyvod(app::znachenie(s.tablOsnova, zapis, "FIO") + ".doc"));
        return tekst(put);
    }
};

TEST(PechatPrikaza, EachKindPrintsWithItsTemplate)
{
    Prikazy p;
    // Kinds 2 and 3 share Т-5.RTF; every other kind has a template of its own.
    const std::vector<std::pair<int, std::string>> vidy = {{0, "т-1.RTF"}, {1, "т-8.rtf"},
                                                           {2, "Т-5.RTF"}, {3, "Т-5.RTF"},
                                                           {4, "т-6.RTF"}, {5, "т-9.RTF"}};
    for (const auto& [vid, shablon] : vidy) {
        SCOPED_TRACE(vid);
        // Every kind is printed with order 5, whose TIP_DOK is 1. A different template per kind
        // shows that the template follows vid, not the journal.
        const std::string tekst = p.pechat(vid, 5);
        EXPECT_EQ(tekst.substr(0, tekst.find(' ')), shablon);
    }
    // One shown document per print and no dialog at all.
    EXPECT_EQ(p.prosmotr.shown.size(), vidy.size());
    EXPECT_TRUE(p.dialogi.shown().empty());
}

TEST(PechatPrikaza, AnOrderPrintsItsOwnRecordsAlsoAfterLaterOnes)
{
    Prikazy p;
    // field list:        NOM_DOK|P.OTDEL|P.DOLZH|P.VID_RAB|P.OKLAD|T.N_IZM|T.VID_RAB|PRED.OTDEL|PRED.DOLZH|
    //                    OTP_OSN|DN_KOM|O.DOLZH|O.OTDEL|OKLAD_PROPIS|FAM|TRUD|SEMJA|OBRAZ_N|DOK_N|DALEE
    const std::string obshchee =
        "||Бухгалтер|Бухгалтерия|сорок пять тысяч рублей|Кузнецова |<TRUD>|<SEMJA>|"
        "<OSNOVA.OBRAZ_N>|<OBRAZ.DOK_N>|<DALEE>\n";
    // The hiring: its journal, hiring and history records; no job before it.
    EXPECT_EQ(p.pechat(0, 5),
              "т-1.RTF 5-к|Цех № 1|Кассир|Основная работа|30000|1|Основная работа|||28" + obshchee);
    // The transfer: a position number that is gone prints nothing; an empty VID_RAB a temporary job.
    EXPECT_EQ(
        p.pechat(2, 12),
        "Т-5.RTF 12-к|Бухгалтерия||Временная работа|45000|2|Временная работа|Цех № 1|Кассир|28"
            + obshchee);
    // The vacation has no history record of its own: the newest one stands for the job.
    EXPECT_EQ(
        p.pechat(4, 13),
        "т-6.RTF 13-о|Бухгалтерия||Временная работа|45000|2|Временная работа|Цех № 1|Кассир|28"
            + obshchee);
    // The hiring again, after the later orders.
    EXPECT_EQ(p.pechat(0, 5),
              "т-1.RTF 5-к|Цех № 1|Кассир|Основная работа|30000|1|Основная работа|||28" + obshchee);
}

TEST(PechatPrikaza, EmployeeWithoutRecordsLosesTheirPlaceholders)
{
    Prikazy p;
    // Record 2 becomes employee 4, who has no history, hiring or vacation record. The journal then
    // holds only order 20.
    p.tablica(p.s.tablOsnova, fixture::kOsnova,
              {{{"KOD", "30"}, {"FIO", "Другой Сотрудник"}}, {{"KOD", "4"}, {"FIO", "Новый"}}});
    p.tablica(p.zhurDok, kZhurDok,
              {{{"ID_DOK", "20"}, {"TIP_DOK", "2"}, {"NOM_DOK", "20-у"}, {"KOD", "4"}}});
    // After NOM_DOK, the twelve fields from PRIEM.OTDEL to OSNOVA.OTDEL print empty, which takes
    // 13 bars. OKLAD_PROPIS stays, FAM gives "Новый", and TRUD prints empty.
    EXPECT_EQ(
        p.pechat(1, 20, 2),
        "т-8.rtf 20-у" + std::string(13, '|')
            + "<OSNOVA.OKLAD_PROPIS>|Новый||<SEMJA>|<OSNOVA.OBRAZ_N>|<OBRAZ.DOK_N>|<DALEE>\n");
}

TEST(PechatPrikaza, NewOrderIsSavedAfterTheQuestionThenPrinted)
{
    Prikazy p;
    int sohranenij = 0;
    // The save callback counts its calls and appends journal record 15 for employee 3, so the
    // print that follows finds order 15.
    auto sohranenie = [&] {
        ++sohranenij;
        app::Tablica& z = p.zhurDok;
        z.dobavlenieZapisi();
        z.izmeneniePolja(z.kolZapisej(), "ID_DOK", "15");
        z.izmeneniePolja(z.kolZapisej(), "NOM_DOK", "15-к");
        z.izmeneniePolja(z.kolZapisej(), "KOD", "3");
    };
    // Order 15 is not in the journal, so printing it asks kVoprosSohranitPrikaz first.
    p.s.tekIdDok = 15;

    // No: nothing saved, nothing printed.
    p.dialogi.answerYesNo(false);
    // Answering no gives an empty path, no save, and an empty output folder.
    EXPECT_EQ(app::raspechatatPrikaz(p.s, p.tablicy, 0, 2, sohranenie), "");
    EXPECT_EQ(p.dialogi.questions(), std::vector<std::string>{app::kVoprosSohranitPrikaz});
    EXPECT_EQ(sohranenij, 0);
    EXPECT_TRUE(os::listFolder(p.papka / "Vyhod").empty());

    // Yes: saved, then printed with the journal record the save wrote.
    p.dialogi.answerYesNo(true);
    const std::string put = app::raspechatatPrikaz(p.s, p.tablicy, 0, 2, sohranenie);
    EXPECT_EQ(sohranenij, 1);
    ASSERT_FALSE(put.empty());
    // rfind with position 0 tests for a prefix. The print used the NOM_DOK "15-к" that the
    // callback wrote.
    EXPECT_EQ(Pechat::tekst(put).rfind("т-1.RTF 15-к|", 0), 0u);

    // Printed again: already in the journal, no question, no second save.
    EXPECT_FALSE(app::raspechatatPrikaz(p.s, p.tablicy, 0, 2, sohranenie).empty());
    // Still two questions, one from each earlier call; the third call found order 15 and asked
    // nothing.
    EXPECT_EQ(p.dialogi.questions().size(), 2u);
    EXPECT_EQ(sohranenij, 1);
}

TEST(PechatPrikaza, NoKindOrNoEmployeeAsksNothingAndDoesNothing)
{
    Prikazy p;
    p.s.tekIdDok = 15;  // not saved yet: a print would ask first
    struct Sluchaj {
        int vid;
        int32_t zapis;
        std::string soobshchenie;
    };
    // Kinds outside 0..5 give kNetTipaPrikaza. Records 0 and 9 fall outside the two-record main
    // table and give kNetSotrudnika. Either message comes before the save question.
    for (const Sluchaj& sluchaj :
         {Sluchaj{-1, 2, app::kNetTipaPrikaza}, Sluchaj{6, 2, app::kNetTipaPrikaza},
          Sluchaj{0, 0, app::kNetSotrudnika}, Sluchaj{0, 9, app::kNetSotrudnika}}) {
        SCOPED_TRACE(std::to_string(sluchaj.vid) + ", record " + std::to_string(sluchaj.zapis));
        // Cleared so that each case's messages are checked alone.
        p.dialogi.clear();
        EXPECT_EQ(app::raspechatatPrikaz(p.s, p.tablicy, sluchaj.vid, sluchaj.zapis,
                                         [] { FAIL() << "saved"; }),
                  "");
        EXPECT_EQ(p.dialogi.messages(), std::vector<std::string>{sluchaj.soobshchenie});
        EXPECT_TRUE(p.dialogi.questions().empty());
    }
    // A missing template: the message, nothing written.
    p.dialogi.clear();
    // Order 5 is in the journal, so no save is asked. Kind 5 uses т-9.RTF, which is removed here.
    p.s.tekIdDok = 5;
    std::filesystem::remove(p.papka / "Shablony/т-9.RTF");
    EXPECT_EQ(app::raspechatatPrikaz(p.s, p.tablicy, 5, 2, [] {}), "");
    EXPECT_EQ(p.dialogi.messages(), std::vector<std::string>{app::kNetShablona});
    EXPECT_TRUE(os::listFolder(p.papka / "Vyhod").empty());
}

}  // namespace
