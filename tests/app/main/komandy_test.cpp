// The record commands and the main menu with its tool bar.
#include "app/main/komandy.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/support/gui.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <thread>

namespace {

using fixture::Ustanovka;
using fixture::Zapis;

// Employees with the codes, each with two history, one family and one education record, and a
// passport except for the codes listed without one.
void sotrudniki(Ustanovka& u, const std::vector<std::string>& kody,
                const std::vector<std::string>& bezPasporta = {})
{
    std::vector<Zapis> osnova, trud, semja, obraz, passport;
    for (const std::string& kod : kody) {
        osnova.push_back({{"KOD", kod}, {"FIO", "Сотрудник " + kod}});
        trud.push_back({{"KOD", kod}, {"N_IZM", "1"}});
        trud.push_back({{"KOD", kod}, {"N_IZM", "2"}});
        semja.push_back({{"KOD", kod}, {"S_TIP_N", "Сын"}});
        obraz.push_back({{"KOD", kod}, {"UCHEB", "Школа " + kod}});
        if (std::find(bezPasporta.begin(), bezPasporta.end(), kod) == bezPasporta.end())
            passport.push_back({{"KOD", kod}});
    }
    u.dannye("Osnova.dbf", osnova);
    u.dannye("trud.dbf", trud);
    u.dannye("semja.dbf", semja);
    u.dannye("obraz.dbf", obraz);
    u.dannye("passport.dbf", passport);
}

// KOD values of a table in record order.
std::vector<std::string> kodyTablicy(const app::Tablica& t)
{
    std::vector<std::string> kody;
    for (int32_t n = 1; n <= t.kolZapisej(); ++n)
        kody.push_back(app::znachenie(t, n, "KOD"));
    return kody;
}

// Selects the list row holding the code.
void vybrat(Korvel& k, const std::string& kod)
{
    for (int r = 1; r < k.form1->StringGrid1->RowCount(); ++r)
        if (*k.form1->kodStroki(r) == kod) {
            if (k.form1->StringGrid1->Row() == r)
                k.form1->vyborStroki(r);
            else
                k.form1->StringGrid1->setRow(r);
            return;
        }
    FAIL() << "no row for " << kod;
}

// Selects the employee and answers the deletion's question.
void udalit(Korvel& k, const std::string& kod, bool da = true)
{
    vybrat(k, kod);
    k.dialogi.answerYesNo(da);
    k.form1->N1_9->Click();
}

TEST(NewEmployee, TakesTheNextCodeAndBecomesCurrent)
{
    struct Case {
        std::vector<std::string> kody;
        std::string novyj;
    } cases[] = {{{}, "1"}, {{"3", "7", "41"}, "42"}};
    for (const Case& c : cases) {
        Ustanovka u;
        sotrudniki(u, c.kody);
        Korvel k(u);
        k.s.spisokKodov = "3,";
        k.form1->N1_4->Click();
        EXPECT_EQ(kodyTablicy(k.s.tablOsnova).back(), c.novyj);
        EXPECT_EQ(kodyTablicy(k.s.tablPassport).back(), c.novyj);
        EXPECT_EQ(kodyTablicy(k.s.tablTrud).back(), c.novyj);
        EXPECT_EQ(kodyTablicy(k.s.tablDopoln), std::vector<std::string>{c.novyj});
        for (const app::Tablica* t : {&k.s.tablSemja, &k.s.tablObraz})
            EXPECT_EQ(t->kolZapisej(), static_cast<int32_t>(c.kody.size()));
        EXPECT_EQ(k.s.tablVoen.kolZapisej(), 0);
        EXPECT_EQ(k.s.spisokKodov, "-1");
        EXPECT_EQ(k.s.tekKod, std::stoi(c.novyj));
        EXPECT_EQ(k.s.tekZapOsnova, k.s.tablOsnova.kolZapisej());
        EXPECT_EQ(k.s.tekZapTrud, k.s.tablTrud.kolZapisej());
        EXPECT_EQ(k.form1->Caption(), "Перечень сотрудников");
        EXPECT_EQ(k.form2->Caption(), "Карточка нового сотрудника");
        EXPECT_TRUE(k.form2->Visible());
        // The list, hidden at start-up for an empty table, stays hidden.
        EXPECT_EQ(k.form1->StringGrid1->Visible(), !c.kody.empty());
        EXPECT_TRUE(k.dialogi.shown().empty());
    }
}

TEST(NewEmployee, NeverReusesTheCodeOfADeletedEmployee)
{
    Ustanovka u;
    sotrudniki(u, {"3", "7", "41"});
    u.dannye("dopoln.dbf", {{{"KOD", "3"}}, {{"KOD", "7"}}, {{"KOD", "41"}}});
    Korvel k(u);
    udalit(k, "41");
    k.form1->N1_4->Click();
    EXPECT_EQ(kodyTablicy(k.s.tablOsnova).back(), "42");
    EXPECT_EQ(k.s.tekZapDopoln, 4);  // its own new record, not employee 41's
}

TEST(NewEmployee, SelectsTheNewRowEvenWhenItWasCurrentAlready)
{
    Ustanovka u;
    sotrudniki(u, {"1"});
    Korvel k(u);
    k.form1->N1_4->Click();  // row 2 now current, employee 2
    k.form2->Hide();
    k.s.spisokKodov = "2,";
    k.form1->zapolnenieOsnovnojTablitsy(k.s.spisokKodov);  // one row: row 1
    k.form1->N1_4->Click();
    EXPECT_EQ(k.s.tekKod, 3);
    EXPECT_EQ(k.form1->StringGrid1->Row(), 3);
}

TEST(Deletion, RemovesTheRecordsOfThatCodeOnly)
{
    struct Case {
        std::vector<std::string> kody;
        std::vector<std::string> bezPasporta;
        std::string udalit;
    } cases[] = {
        {{"1", "10", "11", "21"}, {}, "1"},
        {{"1", "10", "11", "21"}, {"10"}, "10"},
        {{"5"}, {}, "5"},
    };
    for (const Case& c : cases) {
        Ustanovka u;
        sotrudniki(u, c.kody, c.bezPasporta);
        Korvel k(u);
        vybrat(k, c.udalit);
        k.dialogi.answerYesNo(true);
        k.form1->Button2->Click();
        EXPECT_EQ(k.dialogi.questions(),
                  std::vector<std::string>{
                      "Вы уверены, что хотите удалить эту запись??? Востановить её не удасться"});
        std::vector<std::string> ostalis;
        for (const std::string& kod : c.kody)
            if (kod != c.udalit)
                ostalis.push_back(kod);
        std::vector<std::string> dvazhdy;
        for (const std::string& kod : ostalis)
            dvazhdy.insert(dvazhdy.end(), {kod, kod});
        EXPECT_EQ(kodyTablicy(k.s.tablOsnova), ostalis);
        EXPECT_EQ(kodyTablicy(k.s.tablTrud), dvazhdy);
        EXPECT_EQ(kodyTablicy(k.s.tablSemja), ostalis);
        EXPECT_EQ(kodyTablicy(k.s.tablObraz), ostalis);
        std::vector<std::string> pasporta;
        for (const std::string& kod : ostalis)
            if (std::find(c.bezPasporta.begin(), c.bezPasporta.end(), kod) == c.bezPasporta.end())
                pasporta.push_back(kod);
        EXPECT_EQ(kodyTablicy(k.s.tablPassport), pasporta);
        EXPECT_TRUE(k.s.flagUdalenija);
        EXPECT_EQ(k.form1->StringGrid1->Visible(), !ostalis.empty());
        if (ostalis.empty()) {
            EXPECT_FALSE(k.s.tekKod.has_value());
            EXPECT_EQ(k.form1->StatusBar->PanelText(), "");
        } else {
            EXPECT_EQ(k.form1->StringGrid1->RowCount(), static_cast<int>(ostalis.size()) + 1);
            // The highlighted row's employee is the current one after the deletion.
            const int row = k.form1->StringGrid1->Row();
            EXPECT_EQ(k.s.tekKod, std::stoi(*k.form1->kodStroki(row)));
            EXPECT_EQ(k.form1->StatusBar->PanelText(),
                      "Строка № " + std::to_string(row) + " из " + std::to_string(ostalis.size()));
        }
    }
}

TEST(Deletion, NothingWithoutACurrentEmployee)
{
    Ustanovka u;
    sotrudniki(u, {"1", "2"});
    Korvel k(u);
    k.form1->N1_9->Click();  // no row selected since the start
    EXPECT_TRUE(k.dialogi.questions().empty());
    udalit(k, "1");
    // The highlighted row now holds employee 2, who became the current one: the next deletion
    // asks about him.
    EXPECT_EQ(k.s.tekKod, 2);
    k.dialogi.answerYesNo(false);
    k.form1->SpeedButton9->Click();
    EXPECT_EQ(k.dialogi.questions().size(), 2u);
    EXPECT_EQ(kodyTablicy(k.s.tablOsnova), std::vector<std::string>{"2"});
    // Employee 2 gone from the main table without a new selection: nothing is asked or removed.
    k.s.tablOsnova.udalenieZapisi(1);
    k.form1->SpeedButton9->Click();
    EXPECT_EQ(k.dialogi.questions().size(), 2u);
    EXPECT_EQ(k.s.tablOsnova.kolZapisej(), 0);
}

// A removal that fails part way (here the passport record, removed last, is out of the table)
// puts back what the removals before it took: memory stays as it was, so that the exit writes
// no half-deleted employee.
TEST(Deletion, AFailurePartWayRemovesNothing)
{
    Ustanovka u;
    sotrudniki(u, {"1", "2"});
    Korvel k(u);
    vybrat(k, "1");
    k.s.tekZapPassport = 7;
    std::vector<std::string> prezhde;
    for (const app::Tablica* t :
         {&k.s.tablTrud, &k.s.tablSemja, &k.s.tablObraz, &k.s.tablOsnova, &k.s.tablPassport})
        prezhde.push_back(t->dannye());
    EXPECT_THROW(app::udalenieSotrudnika(k.s), os::RangeError);
    std::vector<std::string> posle;
    for (const app::Tablica* t :
         {&k.s.tablTrud, &k.s.tablSemja, &k.s.tablObraz, &k.s.tablOsnova, &k.s.tablPassport})
        posle.push_back(t->dannye());
    EXPECT_EQ(posle, prezhde);
    EXPECT_EQ(kodyTablicy(k.s.tablOsnova), (std::vector<std::string>{"1", "2"}));
}

TEST(Deletion, AnsweredNoRemovesNothing)
{
    Ustanovka u;
    sotrudniki(u, {"1", "2"});
    Korvel k(u);
    udalit(k, "2", false);
    EXPECT_EQ(kodyTablicy(k.s.tablOsnova), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(k.s.flagUdalenija);
}

// Dismisses the employees of the codes, in memory.
void uvolit(Korvel& k, std::initializer_list<int32_t> kody)
{
    for (int32_t kod : kody)
        k.s.tablOsnova.izmeneniePolja(app::nomerstrokipokodu(k.s.tablOsnova, kod), "UVOLEN", "1");
}

// Every refill of the list leaves the highlighted row, the preview panel, the status bar and the
// current employee in agreement, so that the next command acts on the employee the user sees.
// The employee selected before (code 3, row 3 of four) stays current, on his new row, wherever
// the new list still shows him; where it does not, the highlight keeps its row number, cut to the
// new last row, and that row's employee becomes current.
TEST(Refill, HighlightedRowPanelStatusBarAndCurrentEmployeeAgree)
{
    struct Case {
        const char* name;
        std::function<void(Korvel&)> perezapolnenie;
        size_t strok;
        int stroka;   // the highlighted row afterwards
        int32_t kod;  // the current employee afterwards
    } cases[] = {
        {"Deletion", [](Korvel& k) { udalit(k, "3"); }, 3, 3, 4},
        {"ShowAllAfterADeletion",
         [](Korvel& k) {
             udalit(k, "3");  // employee 4 moves up to row 3 and becomes current
             k.form1->N1_5->Click();
         },
         4, 4, 4},
        {"ShowAllAfterAFilter",
         [](Korvel& k) {
             k.s.spisokKodov = "4,3,";
             k.form1->perezapolnenieSpiska(k.s.spisokKodov);
             k.form1->SpeedButton7->Click();
         },
         4, 3, 3},
        {"DosToWinSaved",
         [](Korvel& k) {
             k.dialogi.answerYesNo(true);
             k.dialogi.answerYesNo(true);
             k.form1->N2_2->Click();
         },
         4, 3, 3},
        {"DosToWinUndone",
         [](Korvel& k) {
             udalit(k, "2");  // rows 1, 3, 4: employee 3 on row 2 becomes current
             k.dialogi.answerYesNo(true);
             k.dialogi.answerYesNo(false);
             k.form1->N2_2->Click();
         },
         4, 3, 3},
        {"SortDescending",
         [](Korvel& k) {
             k.form1->N1_2->Click();
             k.form3->RadioButton2->setChecked(true);
             k.form3->Button2->Click();
         },
         4, 2, 3},
        {"FilterThatKeepsHim",
         [](Korvel& k) {
             uvolit(k, {3, 4});
             k.form1->N1_7->Click();
         },
         2, 1, 3},
        {"FilterThatDropsHim",
         [](Korvel& k) {
             uvolit(k, {1, 4});
             k.form1->N1_7->Click();
         },
         2, 2, 4},
        {"CancelOfAFilter",
         [](Korvel& k) {
             uvolit(k, {3, 4});
             k.form1->N1_7->Click();
             k.form1->N1_3->Click();
             k.form3->Button9->Click();
         },
         4, 3, 3},
        {"ColumnChoice",
         [](Korvel& k) {
             k.form1->N2_7->Click();
             k.form3->Button15->Click();
         },
         4, 3, 3},
        // The settings' OK makes the first row's employee current.
        {"SettingsOk",
         [](Korvel& k) {
             k.form1->N2_1->Click();
             k.form3->Button4->Click();
         },
         4, 1, 1},
    };
    for (const Case& c : cases) {
        Ustanovka u;
        sotrudniki(u, {"1", "2", "3", "4"});
        u.konfigNastroek("0", "10");  // the preview panel shown
        Korvel k(u);
        vybrat(k, "3");
        c.perezapolnenie(k);
        TForm1& f = *k.form1;
        ASSERT_EQ(f.StringGrid1->RowCount(), static_cast<int>(c.strok) + 1) << c.name;
        const int row = f.StringGrid1->Row();
        EXPECT_EQ(row, c.stroka) << c.name;
        const std::string kod = *f.kodStroki(row);
        EXPECT_EQ(k.s.tekKod, std::stoi(kod)) << c.name;
        EXPECT_EQ(k.s.tekKod, c.kod) << c.name;
        EXPECT_EQ(app::znachenie(k.s.tablOsnova, k.s.tekZapOsnova, "KOD"), kod) << c.name;
        EXPECT_EQ(f.StaticText1->Caption(), app::znachenie(k.s.tablOsnova, k.s.tekZapOsnova, "FIO"))
            << c.name;
        EXPECT_EQ(f.StatusBar->PanelText(),
                  "Строка № " + std::to_string(row) + " из " + std::to_string(c.strok))
            << c.name;
        // The next deletion removes the highlighted employee.
        k.dialogi.answerYesNo(true);
        f.N1_9->Click();
        for (const std::string& ostalsja : kodyTablicy(k.s.tablOsnova))
            EXPECT_NE(ostalsja, kod) << c.name;
        EXPECT_TRUE(k.dialogi.errors().empty()) << c.name << ": " << k.dialogi.errors().front();
    }
}

// An employee listed twice (a filter on the family finds him once per record) keeps the row he
// was highlighted on when the refill shows him there again, and takes his first row otherwise.
TEST(Refill, AnEmployeeListedTwiceKeepsHisRowOrTakesHisFirst)
{
    Ustanovka u;
    sotrudniki(u, {"1", "2", "3"});
    Korvel k(u);
    TStringGrid& spisok = *k.form1->StringGrid1;
    k.s.spisokKodov = "1,3,2,3,";
    k.form1->perezapolnenieSpiska(k.s.spisokKodov);
    spisok.setRow(4);
    k.s.spisokKodov = "2,3,1,3,";
    k.form1->perezapolnenieSpiska(k.s.spisokKodov);
    EXPECT_EQ(spisok.Row(), 4);
    EXPECT_EQ(k.s.tekKod, 3);
    k.s.spisokKodov = "3,1,2,2,";
    k.form1->perezapolnenieSpiska(k.s.spisokKodov);
    EXPECT_EQ(spisok.Row(), 1);
    EXPECT_EQ(k.s.tekKod, 3);
    EXPECT_EQ(k.form1->StatusBar->PanelText(), "Строка № 1 из 4");
}

TEST(ShowAll, WithoutAMainTablePathSaysSoAndKeepsTheList)
{
    Ustanovka u;
    u.konfig({});
    Korvel k(u);
    k.form1->N1_5->Click();
    EXPECT_EQ(k.dialogi.messages(),
              std::vector<std::string>(2, "Не найдены базы! Настройте программу."));
    EXPECT_TRUE(k.dialogi.errors().empty());
}

// A code that is not a number: the error names the table and the field.
TEST(RowSelection, ACodeThatIsNotANumberNamesTableAndField)
{
    Ustanovka u;
    sotrudniki(u, {"1", "abc"});
    Korvel k(u);
    EXPECT_THROW(k.form1->vyborStroki(2), os::ConversionError);
    try {
        k.form1->vyborStroki(2);
    } catch (const os::ConversionError& oshibka) {
        const std::string tekst = oshibka.what();
        EXPECT_NE(tekst.find(u.bazy("Osnova.dbf")), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("KOD"), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("abc"), std::string::npos) << tekst;
    }
}

TEST(ShowAll, AfterADeletionRestoresTheEmployeeWithHisEducation)
{
    Ustanovka u;
    sotrudniki(u, {"1", "10"});
    Korvel k(u);
    udalit(k, "1");
    k.s.spisokKodov = "10,";
    k.form1->setCaption("Перечень сотрудников (Применен фильтр)");
    k.form1->SpeedButton7->Click();
    EXPECT_EQ(kodyTablicy(k.s.tablOsnova), (std::vector<std::string>{"1", "10"}));
    EXPECT_EQ(kodyTablicy(k.s.tablObraz), (std::vector<std::string>{"1", "10"}));
    EXPECT_EQ(k.s.spisokKodov, "-1");
    EXPECT_EQ(k.form1->Caption(), "Перечень сотрудников");
    EXPECT_EQ(k.form1->StringGrid1->RowCount(), 3);
    // The exit question is still asked and writes the education records back.
    k.dialogi.answerYesNo(true);
    k.form1->N4->Click();
    app::Tablica obraz;
    app::zagruzkaTablicy(obraz, u.bazy("obraz.dbf"));
    EXPECT_EQ(kodyTablicy(obraz), (std::vector<std::string>{"1", "10"}));
}

TEST(ShowAll, AFailedReloadKeepsTheTablesAsTheyWere)
{
    Ustanovka u;
    sotrudniki(u, {"1", "10"});
    Korvel k(u);
    udalit(k, "1");
    std::filesystem::remove(u.bazy("passport.dbf"));
    EXPECT_THROW(k.form1->N1_5->Click(), os::FileOpenError);
    EXPECT_EQ(kodyTablicy(k.s.tablOsnova), std::vector<std::string>{"10"});
    EXPECT_TRUE(k.s.tablPassport.zagruzhena());
    EXPECT_EQ(kodyTablicy(k.s.tablPassport), std::vector<std::string>{"10"});
}

TEST(Archive, NamesTheDate)
{
    EXPECT_EQ(app::imjaArhiva({2026, 3, 5}), "arhiv_2026_03_5");
    EXPECT_EQ(app::imjaArhiva({2026, 11, 25}), "arhiv_2026_11_25");
    EXPECT_EQ(app::argumentyArhiva("/d/", {2026, 3, 5}, {"a.dbf", "B.DBF"}),
              (std::vector<std::string>{"-1", "-j", "/d/arhiv_2026_03_5", "/d/a.dbf", "/d/B.DBF"}));
    // A relative folder named like an option is never passed as one.
    EXPECT_EQ(app::argumentyArhiva("-d/", {2026, 3, 5}, {"a.dbf"}),
              (std::vector<std::string>{"-1", "-j", "./-d/arhiv_2026_03_5", "./-d/a.dbf"}));
}

// Lines of a command's output.
std::string vyvod(const std::string& komanda)
{
    std::string tekst;
    if (FILE* p = ::popen(komanda.c_str(), "r")) {
        char bufer[512];
        while (size_t n = std::fread(bufer, 1, sizeof bufer, p))
            tekst.append(bufer, n);
        ::pclose(p);
    }
    return tekst;
}

TEST(Archive, ZipsEveryTableOfTheDataFolder)
{
    if (std::system("command -v zip >/dev/null && command -v unzip >/dev/null") != 0)
        GTEST_SKIP() << "zip and unzip are needed";
    Ustanovka u;
    sotrudniki(u, {"1"});
    writeTableByName(u.bazy("EXTRA.DBF"), "A%C(2)", {});
    fixture::zapisatBajty(u.bazy("notes.txt"), "not a table");
    Korvel k(u);
    k.dialogi.answerYesNo(true);
    k.form1->N2_5->Click();
    EXPECT_TRUE(k.dialogi.messages().empty());
    const std::string arhiv = u.bazy(app::imjaArhiva(os::today()) + ".zip");
    // zip runs on its own; wait for it to finish writing.
    std::string spisok;
    for (int i = 0; i < 100 && spisok.find("EXTRA.DBF") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        spisok = vyvod("unzip -l '" + arhiv + "' 2>/dev/null");
    }
    for (const char* imja :
         {"Osnova.dbf", "otdel.dbf", "dolzh.dbf", "semja.dbf", "trud.dbf", "passport.dbf",
          "obraz.dbf", "Voen.dbf", "dopoln.dbf", "TipDok.dbf", "EXTRA.DBF"})
        EXPECT_NE(spisok.find(std::string(" ") + imja + "\n"), std::string::npos) << imja << spisok;
    EXPECT_EQ(spisok.find("notes.txt"), std::string::npos);
    // No folder names: only the archive's own line names a folder.
    EXPECT_EQ(spisok.find("/", spisok.find('\n')), std::string::npos) << spisok;
}

// A data folder given relative to the working folder, as the tables are read from it: the
// archive goes into that folder too.
TEST(Archive, RelativeDataFolder)
{
    if (std::system("command -v zip >/dev/null") != 0)
        GTEST_SKIP() << "zip is needed";
    Ustanovka u;
    sotrudniki(u, {"1"});
    u.konfig({"[PUT]", "Bazy/Osnova.dbf"});
    const std::filesystem::path prezhde = std::filesystem::current_path();
    std::filesystem::current_path(u.papka());
    {
        Korvel k(u);
        EXPECT_TRUE(k.s.tablOsnova.zagruzhena());
        k.dialogi.answerYesNo(true);
        k.form1->N2_5->Click();
        EXPECT_TRUE(k.dialogi.messages().empty());
        EXPECT_TRUE(k.dialogi.errors().empty());
    }
    std::filesystem::current_path(prezhde);
    const std::string arhiv = u.bazy(app::imjaArhiva(os::today()) + ".zip");
    for (int i = 0; i < 100 && !std::filesystem::exists(arhiv); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(std::filesystem::exists(arhiv));
}

// A main table path without a folder part: the tables load from the working folder, and the
// archive is made of that folder.
TEST(Archive, MainTablePathWithoutAFolder)
{
    if (std::system("command -v zip >/dev/null") != 0)
        GTEST_SKIP() << "zip is needed";
    Ustanovka u;
    sotrudniki(u, {"1"});
    u.konfig({"[PUT]", "Osnova.dbf"});
    const std::filesystem::path prezhde = std::filesystem::current_path();
    std::filesystem::current_path(u.bazy());
    {
        Korvel k(u);
        EXPECT_TRUE(k.s.tablOsnova.zagruzhena());
        k.dialogi.answerYesNo(true);
        k.form1->N2_5->Click();
        EXPECT_TRUE(k.dialogi.messages().empty());
    }
    std::filesystem::current_path(prezhde);
    const std::string arhiv = u.bazy(app::imjaArhiva(os::today()) + ".zip");
    for (int i = 0; i < 100 && !std::filesystem::exists(arhiv); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(std::filesystem::exists(arhiv));
}

TEST(Archive, RefusedWithoutADataFolderAndWhenNotConfirmed)
{
    Ustanovka u;
    u.konfig({});
    Korvel k(u);
    k.dialogi.answerYesNo(false);
    k.form1->N2_5->Click();
    EXPECT_EQ(k.dialogi.questions(),
              std::vector<std::string>{"Вы хотите произвести архивирование"});
    EXPECT_EQ(k.dialogi.messages(),
              std::vector<std::string>{"Не найдены базы! Настройте программу."});
    k.dialogi.answerYesNo(true);
    k.form1->N2_5->Click();
    EXPECT_EQ(k.dialogi.messages().back(), "Немогу выполнить архивирование!");
}

TEST(DosToWin, ConvertsTheMainTableAndSavesOnlyWhenAsked)
{
    for (bool sohranit : {true, false}) {
        Ustanovka u;
        // A name typed under DOS: "Иванов" in code page 866.
        const std::string dos = "\x88\xA2\xA0\xAD\xAE\xA2";
        u.dannye("Osnova.dbf", {{{"KOD", "1"}}});
        tables::TBaza baza;
        std::string dannye;
        tables::chtenieBazy(u.bazy("Osnova.dbf"), baza, dannye);
        dannye.replace(static_cast<size_t>(baza.nachaloPolja[tables::nomerPolja(baza, "FIO")]),
                       dos.size(), dos);
        tables::sohranenieBazy(u.bazy("Osnova.dbf"), baza, dannye, 1);
        Korvel k(u);
        k.dialogi.answerYesNo(true);
        k.dialogi.answerYesNo(sohranit);
        k.form1->N2_2->Click();
        EXPECT_EQ(k.dialogi.questions(),
                  (std::vector<std::string>{"Вы уверены, что хотите перевести базу в WIN кодировку",
                                            "Вы уверены, что хотите сохранить новую кодировку"}));
        app::Tablica naDiske;
        app::zagruzkaTablicy(naDiske, u.bazy("Osnova.dbf"));
        EXPECT_EQ(app::znachenie(naDiske, 1, "FIO") == "Иванов", sohranit);
        EXPECT_EQ(app::znachenie(k.s.tablOsnova, 1, "FIO") == "Иванов", sohranit);
        EXPECT_EQ(k.form1->StringGrid1->Cells(1, 1) == "Иванов", sohranit);
    }
}

TEST(Menu, EachInterfaceShowsItsItemsAndButtons)
{
    for (int interfejs : {0, 1}) {
        Ustanovka u;
        u.konfigNastroek(std::to_string(interfejs));
        Korvel k(u);
        TForm1& f = *k.form1;
        const bool kadrovik = interfejs == 0;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(f.N6->Visible(), kadrovik);
            EXPECT_EQ(f.SpeedButton8->Visible(), kadrovik);
            EXPECT_EQ(f.SpeedButton9->Visible(), kadrovik);
            EXPECT_EQ(f.N7->Visible(), !kadrovik);
            for (TControl* vsegda : std::initializer_list<TControl*>{
                     f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.SpeedButton7,
                     f.SpeedButton10, f.SpeedButton6, f.SpeedButton5, f.Button1, f.Button2})
                EXPECT_TRUE(vsegda->Visible());
            for (TMenuItem* vsegda : {f.N1, f.N1_4, f.N1_9, f.N1_10, f.N5, f.N2, f.N3, f.N4})
                EXPECT_TRUE(vsegda->Visible()) << vsegda->Caption();
            for (TMenuItem* skryt : {f.N6_2, f.N6_3, f.N2_6, f.N2_2})
                EXPECT_FALSE(skryt->Visible()) << skryt->Caption();
            // The switch the settings use gives the same result.
            f.ustanovkaInterfejsa(interfejs);
        }
        EXPECT_EQ(f.N7->Count(), 4);  // three items and a separator
    }
}

// The keyboard walks the main window's list and panel buttons, never a tool bar button, shown or
// hidden by the interface, so no key can press a button the user does not see focused; a click on
// one acts and leaves the focus on the list.
TEST(Menu, ToolButtonsNeverTakeTheFocus)
{
    for (int interfejs : {0, 1}) {
        SCOPED_TRACE(interfejs);
        Ustanovka u;
        u.konfigNastroek(std::to_string(interfejs), "10");  // with the preview panel
        sotrudniki(u, {"1", "2"});
        Korvel k(u);
        TForm1& f = *k.form1;
        f.Show();
        f.widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.widget()));
        f.StringGrid1->SetFocus();
        ASSERT_TRUE(f.StringGrid1->Focused());
        std::set<QWidget*> knopki;
        for (TControl* b : f.ToolBar1->Controls())
            knopki.insert(b->widget());
        ASSERT_EQ(knopki.size(), 10u);
        std::set<QWidget*> projdeno;
        for (int i = 0; i < 12; ++i) {
            QWidget* fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr);
            projdeno.insert(fokus);
            EXPECT_TRUE(fokus->isVisible() && fokus->isEnabled());
            QTest::keyClick(fokus, Qt::Key_Tab);
        }
        for (QWidget* w : projdeno)
            EXPECT_EQ(knopki.count(w), 0u) << w->metaObject()->className();
        EXPECT_TRUE(projdeno.count(f.Button1->widget()));

        f.StringGrid1->SetFocus();
        gui::click(*f.SpeedButton7);  // "Показать всех"
        EXPECT_EQ(f.Caption(), "Перечень сотрудников");
        EXPECT_TRUE(f.StringGrid1->Focused());
    }
}

TEST(Menu, CaptionsInOrder)
{
    Ustanovka u;
    Korvel k(u);
    std::vector<std::string> verh;
    TMenuItem* menu = k.form1->MainMenu1->Items();
    for (int i = 0; i < menu->Count(); ++i)
        verh.push_back(menu->Items(i)->Caption());
    EXPECT_EQ(verh,
              (std::vector<std::string>{"Перечень", "Кадровые приказы", "Документы по зарплате",
                                        "Документы и отчеты", "Настройки", "Помощь", "Выход"}));
    std::vector<std::string> perechen;
    for (int i = 0; i < k.form1->N1->Count(); ++i)
        perechen.push_back(k.form1->N1->Items(i)->IsSeparator() ? "—"
                                                                : k.form1->N1->Items(i)->Caption());
    EXPECT_EQ(perechen, (std::vector<std::string>{"Показать данные сотрудника", "—", "Поиск",
                                                  "Сортировка", "Фильтр", "—",
                                                  "Показать работающих", "Показать НЕ работающих",
                                                  "Показать всех", "—", "Новый сотрудник", "—",
                                                  "Потоковый ввод данных", "—", "Удалить запись"}));
}

TEST(Menu, EveryButtonReachesItsMenuItem)
{
    Ustanovka u;
    Korvel k(u);
    TForm1& f = *k.form1;
    const std::pair<TControl*, TMenuItem*> kuda[] = {
        {f.SpeedButton1, f.N1_10}, {f.SpeedButton2, f.N1_1},  {f.SpeedButton3, f.N1_2},
        {f.SpeedButton4, f.N1_3},  {f.SpeedButton7, f.N1_5},  {f.SpeedButton8, f.N1_4},
        {f.SpeedButton9, f.N1_9},  {f.SpeedButton10, f.N5_1}, {f.SpeedButton6, f.N2_7},
        {f.SpeedButton5, f.N2_1},  {f.Button1, f.N1_4},       {f.Button2, f.N1_9},
        {f.SpeedButton14, f.N2_9},
    };
    const std::pair<TControl*, const char*> podskazki[] = {
        {f.SpeedButton1, "Показать данные сотрудника"},
        {f.SpeedButton2, "Поиск"},
        {f.SpeedButton3, "Сортировка"},
        {f.SpeedButton4, "Фильтр"},
        {f.SpeedButton7, "Показать всех сотрудников"},
        {f.SpeedButton8, "Добавить нового сотрудника"},
        {f.SpeedButton9, "Удалить запись из базы"},
        {f.SpeedButton10, "Печать перечня сотрудников"},
        {f.SpeedButton6, "Выбор колонок"},
        {f.SpeedButton5, "Настройки"}};
    for (auto [knopka, podskazka] : podskazki)
        EXPECT_EQ(knopka->Hint(), podskazka);
    for (TSpeedButton* knopka :
         {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.SpeedButton5,
          f.SpeedButton6, f.SpeedButton7, f.SpeedButton8, f.SpeedButton9, f.SpeedButton10})
        EXPECT_FALSE(knopka->Glyph().Empty()) << knopka->Hint() << " has no picture";
    for (auto [knopka, punkt] : kuda) {
        TMenuItem* dostignut = nullptr;
        punkt->OnClick = [&dostignut, punkt](TObject*) { dostignut = punkt; };
        knopka->Click();
        EXPECT_EQ(dostignut, punkt) << knopka->Hint() << " -> " << punkt->Caption();
    }
}

TEST(Menu, HelpNamesTheUserGuide)
{
    Ustanovka u;
    Korvel k(u);
    k.form1->N3_2->Click();
    EXPECT_EQ(k.dialogi.messages(),
              std::vector<std::string>{"Руководство пользователя находится в файле \"Help.doc\"."});
}

// Every command that loads or writes tables shows the busy cursor while it works, and gives the
// ordinary one back when it ends, also when its write fails; a command that neither loads nor
// writes leaves it alone.
TEST(BusyCursorOfCommands, ShownForEachLoadAndWriteOnly)
{
    using Komanda = std::function<void(Korvel&, Ustanovka&)>;
    struct Case {
        const char* chto;
        Komanda komanda;  // nullptr: the start-up itself
        bool zanjat;
    } cases[] = {
        {"the start-up's load", nullptr, true},
        {"\"Показать всех\"", [](Korvel& k, Ustanovka&) { k.form1->N1_5->Click(); }, true},
        {"the deletion", [](Korvel& k, Ustanovka&) { udalit(k, "2"); }, true},
        {"the exit's write",
         [](Korvel& k, Ustanovka&) {
             k.s.flagUdalenija = true;
             k.dialogi.answerYesNo(true);
             k.form1->N4->Click();
         },
         true},
        {"the exit's write that fails",
         [](Korvel& k, Ustanovka& u) {
             k.s.flagUdalenija = true;
             std::filesystem::remove(u.bazy("semja.dbf"));
             std::filesystem::create_directory(u.bazy("semja.dbf"));
             k.dialogi.answerYesNo(true);
             k.form1->N4->Click();
             EXPECT_EQ(k.dialogi.errors().size(), 1u);
         },
         true},
        {"DOS->WIN with its save",
         [](Korvel& k, Ustanovka&) {
             k.dialogi.answerYesNo(true);
             k.dialogi.answerYesNo(true);
             k.form1->N2_2->Click();
         },
         true},
        {"a row selection", [](Korvel& k, Ustanovka&) { vybrat(k, "2"); }, false},
        {"the deletion answered No", [](Korvel& k, Ustanovka&) { udalit(k, "2", false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chto);
        Ustanovka u;
        sotrudniki(u, {"1", "2", "3"});
        const int doStarta = BusyCursor::TimesShown();
        Korvel k(u);
        const int posleStarta = BusyCursor::TimesShown();
        if (!c.komanda) {
            EXPECT_EQ(posleStarta, doStarta + 1);
        } else {
            c.komanda(k, u);
            EXPECT_EQ(BusyCursor::TimesShown(), posleStarta + (c.zanjat ? 1 : 0));
        }
        EXPECT_FALSE(BusyCursor::Shown());
    }
}

}  // namespace
