// The list export and the template items of "Документы и отчеты", through the main window.
#include "app/printing/pechat.h"
#include "app/printing/perechen.h"
#include "platform/office/rtf_document.h"
#include "platform/os/files.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/office/office_test_support.h"
#include "tests/support/gui.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>

#include <filesystem>

namespace {

using fixture::Ustanovka;
using fixture::Zapis;

// The cells of a document's table 1, row after row.
std::vector<std::vector<std::string>> tablica(const std::string& put)
{
    const office::RtfDocument d = office::RtfDocument::open(put);
    std::vector<std::vector<std::string>> stroki;
    for (int r = 1; r <= d.rowCount(1); ++r) {
        std::vector<std::string>& stroka = stroki.emplace_back();
        for (int c = 1; c <= d.cellCount(1, r); ++c)
            stroka.push_back(d.cellText(1, r, c));
    }
    return stroki;
}

// Three employees (the second dismissed) in two shown columns and one hidden one, an output
// folder, and the template the first Pechat record names.
struct Perechen {
    Ustanovka u;
    office_test::RecordingViewer prosmotr;
    std::unique_ptr<Korvel> k;

    explicit Perechen(const std::string& pokazFio = "1")
    {
        std::filesystem::create_directory(u / "Vyhod");
        std::filesystem::create_directory(u / "Shablony");
        u.dannye("Osnova.dbf",
                 {{{"KOD", "1"}, {"FIO", "Антонов {А}"}, {"NOM", "101"}},
                  {{"KOD", "2"}, {"FIO", "Борисова\\Б"}, {"NOM", "102"}, {"UVOLEN", "1"}},
                  {{"KOD", "3"}, {"FIO", "Васильев"}, {"NOM", "103"}}});
        u.stolb({{{"NOM", "1"},
                  {"STOLB_GRID", "Ф.И.О."},
                  {"SHIRINA", "30"},
                  {"POLE_BAZY", "FIO"},
                  {"NOMER_BAZY", "1"},
                  {"POKAZ", pokazFio}},
                 {{"NOM", "2"},
                  {"STOLB_GRID", "Код"},
                  {"SHIRINA", "10"},
                  {"POLE_BAZY", "KOD"},
                  {"NOMER_BAZY", "1"},
                  {"POKAZ", "0"}},
                 {{"NOM", "3"},
                  {"STOLB_GRID", "Таб. №"},
                  {"SHIRINA", "10"},
                  {"POLE_BAZY", "NOM"},
                  {"NOMER_BAZY", "1"},
                  {"POKAZ", pokazFio}}});
        fixture::zapisatBajty(u / "Shablony/spravka.rtf",
                              "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                              "<OSNOVA.FIO>\\par}");
        u.nastrojka(
            "Pechat",
            {{{"NOM", "1"}, {"SHABLON", "Справка"}, {"FAIL", u / "Shablony/spravka.rtf"}},
             {{"NOM", "2"}, {"SHABLON", "Договор & соглашение"}, {"FAIL", u / "Shablony/net.rtf"}},
             {{"NOM", "3"}, {"SHABLON", "Личная карточка"}, {"FAIL", u / "Shablony/т-2.rtf"}}});
        k = std::make_unique<Korvel>(u);
        k->s.prosmotrDokumentov = &prosmotr;
    }
};

TEST(Perechen, ExportsTheListAsShownInItsOrderWithoutTheMarkerColumn)
{
    Perechen p;
    // The order of a sort or filter, an employee listed twice.
    p.k->s.spisokKodov = "3,1,3,2,";
    p.k->form1->zapolnenieOsnovnojTablitsy(p.k->s.spisokKodov);
    p.k->form1->SpeedButton10Click(nullptr);

    const std::string put = p.u / "Vyhod/Perechen.doc";
    EXPECT_EQ(tablica(put), (std::vector<std::vector<std::string>>{{"Ф.И.О.", "Таб. №"},
                                                                   {"Васильев", "103"},
                                                                   {"Антонов {А}", "101"},
                                                                   {"Васильев", "103"},
                                                                   {"Борисова\\Б", "102"}}));
    EXPECT_EQ(p.prosmotr.shown, std::vector<std::string>{put});
    EXPECT_TRUE(p.k->dialogi.shown().empty());
    if (office_test::unrtfInstalled()) {
        // The caption row is bold and the others are not (unrtf writes letters as entities, digits as
        // they are).
        const std::string html = office_test::unrtfHtml(put);
        EXPECT_EQ(html.find("<b>103"), std::string::npos) << html;
        EXPECT_NE(html.find("<td>103</td>"), std::string::npos) << html;
        EXPECT_NE(html.find("<td><b>&#1060;.&#1048;.&#1054;.</b></td>"), std::string::npos) << html;
    }

    // A second export replaces the document; documents are not kept under a name then either.
    p.k->s.sohranjatDokumenty = false;
    p.k->s.spisokKodov = "-1";
    p.k->form1->zapolnenieOsnovnojTablitsy(p.k->s.spisokKodov);
    p.k->form1->N5_1->Click();
    EXPECT_EQ(tablica(put).size(), 4u);
    EXPECT_EQ(os::listFolder(p.u / "Vyhod"), std::vector<std::string>{"Perechen.doc"});
}

TEST(Perechen, AListWithoutColumnsWritesNothing)
{
    Perechen p("0");
    ASSERT_EQ(p.k->form1->StringGrid1->ColCount(), 1);
    p.k->form1->N5_1->Click();
    EXPECT_EQ(p.k->dialogi.messages(), std::vector<std::string>{app::kPerechenBezKolonok});
    EXPECT_TRUE(os::listFolder(p.u / "Vyhod").empty());
    EXPECT_TRUE(p.prosmotr.shown.empty());
}

TEST(Perechen, TemplateItemsAreRebuiltAtEveryOpeningAndPrintForTheCurrentEmployee)
{
    Perechen p;
    TMenuItem* N5 = p.k->form1->N5;
    auto punkty = [&] {
        std::vector<std::pair<std::string, int>> out;
        for (int i = 2; i < N5->Count(); ++i)
            out.emplace_back(N5->Items(i)->Caption(), N5->Items(i)->Tag());
        return out;
    };
    ASSERT_EQ(N5->Items(0), p.k->form1->N5_1);
    ASSERT_TRUE(N5->Items(1)->IsSeparator());

    N5->Click();
    N5->Click();  // opening it again adds nothing
    const std::vector<std::pair<std::string, int>> tri = {
        {"Справка", 1}, {"Договор & соглашение", 2}, {"Личная карточка", 3}};
    EXPECT_EQ(punkty(), tri);
    EXPECT_TRUE(p.k->s.menuShablonovGotovo);

    // A template item prints its record's template for the current employee.
    p.k->form1->vyborStroki(3);
    N5->Items(2)->Click();
    EXPECT_EQ(office::RtfDocument::open(p.u / "Vyhod/Васильев.doc").text(), "Васильев\n");
    N5->Items(3)->Click();
    EXPECT_EQ(p.k->dialogi.messages(), std::vector<std::string>{app::kNetShablona});

    // A record removed from Pechat in the settings: the next opening shows the rest.
    app::Tablica& pechat = p.k->s.tablPechat;
    pechat.udalenieZapisi(1);
    N5->Click();
    EXPECT_EQ(punkty(), (std::vector<std::pair<std::string, int>>{{"Договор & соглашение", 1},
                                                                  {"Личная карточка", 2}}));
    pechat.udalenieZapisi(1);
    pechat.udalenieZapisi(1);
    N5->Click();
    EXPECT_TRUE(punkty().empty());
    EXPECT_EQ(N5->Count(), 2);
}

TEST(Perechen, ATemplateItemWithNoEmployeeChosenSaysSo)
{
    Perechen p;
    p.k->form1->N5->Click();
    p.k->form1->N5->Items(2)->Click();  // nothing selected since the first fill
    EXPECT_EQ(p.k->dialogi.messages(), std::vector<std::string>{app::kNetSotrudnika});
    EXPECT_TRUE(os::listFolder(p.u / "Vyhod").empty());
}

// With no viewer given, the list goes to the desktop's opener (xdg-open, here a stand-in first on
// the path that fails once the test lets it end) without waiting for it: the window goes on
// taking keys while the opener runs, "Word не найден" comes once when it has failed, and the
// document stays saved. The interface froze up to 5 seconds, and keys pressed meanwhile landed in
// the error box.
TEST(Perechen, TheDesktopsOpenerIsNotWaitedForAndItsFailureIsToldOnce)
{
    Perechen p;
    p.k->s.prosmotrDokumentov = nullptr;
    const std::string papka = p.u / "bin";
    std::filesystem::create_directory(papka);
    fixture::zapisatBajty(papka + "/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + p.u / "otkryt"
                                                   + "'\n" + "while [ ! -e '" + p.u / "konec"
                                                   + "' ] && [ -d '" + papka
                                                   + "' ]; do sleep 0.02; done\nexit 3\n");
    std::filesystem::permissions(papka + "/xdg-open", std::filesystem::perms::owner_all);
    const std::string bylPut = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (papka + ":" + bylPut).c_str(), 1);
    struct VernutPut {
        std::string put;
        ~VernutPut() { ::setenv("PATH", put.c_str(), 1); }
    } vernut{bylPut};

    gui::show(*p.k->form1);
    p.k->form1->StringGrid1->setRow(1);
    p.k->form1->N5_1->Click();
    const std::string put = p.u / "Vyhod/Perechen.doc";
    ASSERT_TRUE(QTest::qWaitFor([&] { return os::fileExists(p.u / "otkryt"); }, 10000));
    EXPECT_EQ(os::readWholeFile(p.u / "otkryt"), put);
    gui::focus(*p.k->form1->StringGrid1);
    QTest::keyClick(p.k->form1->StringGrid1->widget(), Qt::Key_Down);
    EXPECT_EQ(p.k->form1->StringGrid1->Row(), 2) << "the window takes keys while the opener runs";
    EXPECT_TRUE(p.k->dialogi.shown().empty());

    fixture::zapisatBajty(p.u / "konec", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.k->dialogi.errors().empty(); }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(p.k->dialogi.errors(), std::vector<std::string>{"Word не найден"});
    EXPECT_EQ(tablica(put).size(), 4u) << "the document stays saved";
}

}  // namespace
