// The service window through the real windows: hosting one panel at a time, the close, the keys,
// the About panel, and the search and the sort acting on the main list.
#include "tests/app/main/korvel_fixture.h"
#include "tests/support/gui.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fixture::Ustanovka;

// Five employees shown with their name and position.
void spisokSotrudnikov(Ustanovka& u)
{
    u.dannye("Osnova.dbf", {{{"KOD", "3"}, {"FIO", "Иванов Иван"}, {"DOLZH", "1"}},
                            {{"KOD", "12"}, {"FIO", "Петрова Анна"}, {"DOLZH", "2"}},
                            {{"KOD", "5"}, {"FIO", "ёлкин Пётр"}, {"DOLZH", "1"}},
                            {{"KOD", "7"}, {"FIO", "Елисеев Олег"}, {"DOLZH", "3"}},
                            {{"KOD", "9"}, {"FIO", "абрамов Юрий"}, {"DOLZH", "1"}}});
    u.dannye("dolzh.dbf", {{{"NOM", "1"}, {"DOLZH", "Инженер"}},
                           {{"NOM", "2"}, {"DOLZH", "Бухгалтер"}},
                           {{"NOM", "3"}, {"DOLZH", "Старший инженер"}}});
    u.stolb({{{"NOM", "1"},
              {"STOLB_GRID", "Ф.И.О."},
              {"SHIRINA", "30"},
              {"POLE_BAZY", "FIO"},
              {"NOMER_BAZY", "1"},
              {"POKAZ", "1"}},
             {{"NOM", "2"},
              {"STOLB_GRID", "Должность"},
              {"SHIRINA", "20"},
              {"POLE_BAZY", "DOLZH"},
              {"NOMER_BAZY", "1"},
              {"POKAZ", "1"}}});
}

class ServiceWindow : public testing::Test {
protected:
    ServiceWindow()
    {
        spisokSotrudnikov(u);
        k = std::make_unique<Korvel>(u);
    }
    TForm1& glavnoe() { return *k->form1; }
    TForm3& f() { return *k->form3; }
    TStringGrid& spisok() { return *k->form1->StringGrid1; }
    std::vector<TPanel*> vidimye()
    {
        std::vector<TPanel*> p;
        for (TPanel* panel : {f().PanelPoisk, f().PanelSort, f().PanelFiltr, f().PanelAbout})
            if (panel->Visible())
                p.push_back(panel);
        return p;
    }
    std::vector<std::string> imena()
    {
        std::vector<std::string> v;
        for (int r = 1; r < spisok().RowCount(); ++r)
            v.push_back(spisok().Cells(1, r));
        return v;
    }

    Ustanovka u;
    std::unique_ptr<Korvel> k;
};

TEST_F(ServiceWindow, OpensCentredOnceThenKeepsItsPlaceAndTakesEachPanelsSize)
{
    ASSERT_FALSE(f().Visible());
    EXPECT_TRUE(vidimye().empty());
    glavnoe().N3_1->Click();
    EXPECT_TRUE(f().Visible());
    EXPECT_EQ(f().Caption(), "О программе");
    EXPECT_EQ(f().ClientWidth(), 280);
    EXPECT_EQ(f().ClientHeight(), 257);
    EXPECT_EQ(vidimye(), std::vector<TPanel*>{f().PanelAbout});
    EXPECT_NEAR(f().Left(), (Screen->Width() - f().Width()) / 2, 2);
    EXPECT_NEAR(f().Top(), (Screen->Height() - f().Height()) / 2, 40);
    EXPECT_FALSE(f().AboutMemo->Text().empty());
    // The text lies on the window itself: read-only, no frame, the window's colour, bold.
    EXPECT_TRUE(f().AboutMemo->ReadOnly());
    EXPECT_EQ(f().AboutMemo->BorderStyle(), bsNone);
    EXPECT_EQ(f().AboutMemo->Color(), clBtnFace);
    EXPECT_TRUE(f().AboutMemo->Font().Bold());

    f().setLeft(31);
    f().setTop(47);
    struct Case {
        TMenuItem* punkt;
        TPanel* panel;
        const char* zagolovok;
        int shirina, vysota;
    } cases[] = {
        {glavnoe().N1_1, f().PanelPoisk, "Поиск", 380, 105},
        {glavnoe().N1_2, f().PanelSort, "Сортировка", 380, 145},
        {glavnoe().N1_3, f().PanelFiltr, "Фильтр", 460, 300},
        {glavnoe().N3_1, f().PanelAbout, "О программе", 280, 257},
    };
    // Each opening while the window is shown replaces the panel shown.
    for (const Case& c : cases) {
        c.punkt->Click();
        EXPECT_EQ(f().Caption(), c.zagolovok);
        EXPECT_EQ(vidimye(), std::vector<TPanel*>{c.panel}) << c.zagolovok;
        EXPECT_EQ(f().ClientWidth(), c.shirina) << c.zagolovok;
        EXPECT_EQ(f().ClientHeight(), c.vysota) << c.zagolovok;
        EXPECT_EQ(c.panel->Left(), 0);
        EXPECT_EQ(c.panel->Top(), 0);
        EXPECT_EQ(f().Left(), 31) << c.zagolovok;
        EXPECT_EQ(f().Top(), 47) << c.zagolovok;
    }
    f().AboutButton->Click();
    EXPECT_FALSE(f().Visible());
    EXPECT_TRUE(vidimye().empty());
    EXPECT_FALSE(Application->Terminated()) << "closing the service window ends nothing";
}

TEST_F(ServiceWindow, EnterAndEscInTheSearchBoxAndTheSortControls)
{
    const std::string zagolovok = glavnoe().Caption();
    glavnoe().N1_1->Click();
    f().Edit1->setText("Петрова");
    gui::press(*f().Edit1, Qt::Key_Escape);
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(spisok().Row(), 1) << "Esc closes without searching";

    glavnoe().N1_1->Click();
    EXPECT_EQ(f().Edit1->Text(), "Петрова") << "the text is kept";
    gui::press(*f().Edit1, Qt::Key_Return);
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(spisok().Row(), 2);
    EXPECT_EQ(k->s.tekKod, 12);

    // Enter in the column list or a direction button sorts; Esc closes.
    for (TControl* c :
         std::initializer_list<TControl*>{f().ComboBox1, f().RadioButton1, f().RadioButton2}) {
        glavnoe().N1_2->Click();
        gui::press(*c, Qt::Key_Escape);
        EXPECT_FALSE(f().Visible());
        EXPECT_EQ(glavnoe().Caption(), zagolovok);
    }
    glavnoe().N1_2->Click();
    gui::press(*f().RadioButton2, Qt::Key_Return);
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(glavnoe().Caption(), zagolovok + " (Применена сортировка)");
    // Other keys reach the control and close nothing.
    glavnoe().N1_1->Click();
    gui::type(*f().Edit1, "x");
    EXPECT_TRUE(f().Visible());
    EXPECT_EQ(f().Edit1->Text(), "Петроваx");
}

TEST_F(ServiceWindow, SearchMovesTheListsRowAndItsEmployee)
{
    struct Shag {
        const char* tekst;
        int ozhidaemajaStroka;
        int ozhidaemyjKod;
    } shagi[] = {
        {"инженер", 1, 3},                     // a fresh list: row 1 itself, made current
        {"инженер", 3, 5},                     // Enter again: the next match, not row 1 again
        {"инженер", 4, 7},                     // "Старший инженер"
        {"инженер", 5, 9}, {"инженер", 5, 9},  // the last row: nothing further, the row stays
        {"ИВАНОВ", 5, 9},                      // rows above are not searched again
        {"", 5, 9},
    };
    for (const Shag& s : shagi) {
        glavnoe().N1_1->Click();
        f().Edit1->setText(s.tekst);
        f().Button1->Click();
        EXPECT_FALSE(f().Visible()) << s.tekst;
        EXPECT_EQ(spisok().Row(), s.ozhidaemajaStroka) << s.tekst;
        EXPECT_EQ(k->s.tekKod, s.ozhidaemyjKod) << s.tekst;
        EXPECT_EQ(glavnoe().StatusBar->PanelText(),
                  "Строка № " + std::to_string(s.ozhidaemajaStroka) + " из 5")
            << s.tekst;
    }
    // After the user moves to row 1 the search tests row 1 again.
    spisok().setRow(1);
    f().Edit1->setText("ИНЖЕНЕР");
    f().Button1->Click();
    EXPECT_EQ(spisok().Row(), 1);
    // ё is not upper-cased, so it does not find Ё (nor е); a hidden column is not searched.
    f().Edit1->setText("ЁЛКИН");
    f().Button1->Click();
    EXPECT_EQ(spisok().Row(), 1);
    f().Edit1->setText("ёЛКИН");
    f().Button1->Click();
    EXPECT_EQ(spisok().Row(), 3);
}

TEST_F(ServiceWindow, SortRewritesTheCodeListAndRefillsTheList)
{
    const std::string zagolovok = glavnoe().Caption();
    glavnoe().N1_2->Click();
    EXPECT_EQ(f().ComboBox1->Items().toVector(), (std::vector<std::string>{"Ф.И.О.", "Должность"}));
    EXPECT_EQ(f().ComboBox1->ItemIndex(), -1);
    EXPECT_TRUE(f().RadioButton1->Checked());
    // No column chosen: the codes as text.
    f().Button2->Click();
    EXPECT_EQ(k->s.spisokKodov, "12,3,5,7,9,");
    EXPECT_EQ(glavnoe().Caption(), zagolovok + " (Применена сортировка)");
    EXPECT_FALSE(f().Visible());

    glavnoe().N1_2->Click();
    gui::choose(*f().ComboBox1, 0);
    f().Button2->Click();
    EXPECT_EQ(imena(), (std::vector<std::string>{"абрамов Юрий", "Елисеев Олег", "ёлкин Пётр",
                                                 "Иванов Иван", "Петрова Анна"}));
    EXPECT_EQ(k->s.spisokKodov, "9,7,5,3,12,");
    EXPECT_EQ(glavnoe().Caption(), zagolovok + " (Применена сортировка) (Применена сортировка)");

    glavnoe().N1_2->Click();
    EXPECT_EQ(f().ComboBox1->ItemIndex(), 0) << "the choice is kept";
    gui::focus(*f().RadioButton2);
    QTest::mouseClick(f().RadioButton2->widget(), Qt::LeftButton, {}, QPoint(5, 8));
    f().Button2->Click();
    EXPECT_EQ(k->s.spisokKodov, "12,3,5,7,9,");
    EXPECT_EQ(imena().front(), "Петрова Анна");

    // By position: the texts shown, ties by code as text, descending the exact reverse.
    glavnoe().N1_2->Click();
    gui::choose(*f().ComboBox1, 1);
    f().Button2->Click();
    EXPECT_EQ(k->s.spisokKodov, "7,9,5,3,12,");
    f().RadioButton1->setChecked(true);
    f().Button2->Click();
    EXPECT_EQ(k->s.spisokKodov, "12,3,5,9,7,");
}

TEST_F(ServiceWindow, SortColumnListFollowsTheColumnsShown)
{
    glavnoe().N1_2->Click();
    gui::choose(*f().ComboBox1, 1);
    f().Close();
    // The columns change (as the column choice does): the list is refilled at the next opening,
    // and the choice follows its caption.
    std::swap(k->s.stolbcy[0], k->s.stolbcy[1]);
    glavnoe().zapolnenieOsnovnojTablitsy(k->s.spisokKodov);
    glavnoe().N1_2->Click();
    EXPECT_EQ(f().ComboBox1->Items().toVector(), (std::vector<std::string>{"Должность", "Ф.И.О."}));
    EXPECT_EQ(f().ComboBox1->Text(), "Должность");
    k->s.stolbcy.pop_back();
    glavnoe().zapolnenieOsnovnojTablitsy(k->s.spisokKodov);
    glavnoe().N1_2->Click();
    EXPECT_EQ(f().ComboBox1->Items().toVector(), std::vector<std::string>{"Должность"});
    EXPECT_EQ(f().ComboBox1->ItemIndex(), 0);
    k->s.stolbcy[0].pokazStolbca = "0";
    glavnoe().zapolnenieOsnovnojTablitsy(k->s.spisokKodov);
    glavnoe().N1_2->Click();
    EXPECT_EQ(f().ComboBox1->Items().Count(), 0);
    EXPECT_EQ(f().ComboBox1->ItemIndex(), -1);
    f().Button2->Click();
    EXPECT_EQ(k->s.spisokKodov, "12,3,5,7,9,");
}

// The employee the officer selected stays the current one through the sorts and a filter that
// still lists him: his new row is highlighted, and the status bar and the preview panel show him.
TEST(ServiceWindowSelection, TheSelectedEmployeeStaysCurrentOnHisNewRow)
{
    Ustanovka u;
    spisokSotrudnikov(u);
    u.konfigNastroek("0", "10");  // the preview panel shown
    Korvel k(u);
    TForm1& glavnoe = *k.form1;
    TForm3& f = *k.form3;
    TStringGrid& spisok = *glavnoe.StringGrid1;
    spisok.setRow(2);  // Петрова Анна, code 12
    ASSERT_EQ(k.s.tekKod, 12);
    auto sortirovat = [&](bool poVozrastaniju) {
        glavnoe.N1_2->Click();
        gui::choose(*f.ComboBox1, 0);
        (poVozrastaniju ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
        f.Button2->Click();
    };
    auto poDolzhnosti = [&](const std::string& tekst) {
        glavnoe.N1_3->Click();
        gui::choose(*f.ComboBox2, 1);
        f.Edit2->setText(tekst);
        f.Button3->Click();
    };
    struct Shag {
        const char* imja;
        std::function<void()> dejstvie;
        int stroka;
        int strok;
    } shagi[] = {
        {"ascending", [&] { sortirovat(true); }, 5, 5},
        {"descending", [&] { sortirovat(false); }, 1, 5},
        // Every position contains "ер": grouped by position, Инженер (3, 5, 9), Бухгалтер (12).
        {"filter that keeps him", [&] { poDolzhnosti("ер"); }, 4, 5},
        {"ascending after the filter", [&] { sortirovat(true); }, 5, 5},
        {"descending after the filter", [&] { sortirovat(false); }, 1, 5},
        {"cancel of the filter",
         [&] {
             glavnoe.N1_3->Click();
             f.Button9->Click();
         },
         2, 5},
    };
    for (const Shag& s : shagi) {
        s.dejstvie();
        EXPECT_FALSE(f.Visible()) << s.imja;
        EXPECT_EQ(spisok.RowCount() - 1, s.strok) << s.imja;
        EXPECT_EQ(spisok.Row(), s.stroka) << s.imja;
        EXPECT_EQ(spisok.Cells(1, spisok.Row()), "Петрова Анна") << s.imja;
        EXPECT_EQ(k.s.tekKod, 12) << s.imja;
        EXPECT_EQ(app::znachenie(k.s.tablOsnova, k.s.tekZapOsnova, "FIO"), "Петрова Анна")
            << s.imja;
        EXPECT_EQ(glavnoe.StaticText1->Caption(), "Петрова Анна") << s.imja;
        EXPECT_EQ(glavnoe.StatusBar->PanelText(),
                  "Строка № " + std::to_string(s.stroka) + " из " + std::to_string(s.strok))
            << s.imja;
    }
    // A filter that leaves him out: the highlight keeps its row number and that row's employee
    // becomes current.
    poDolzhnosti("Инженер");  // 3, 5, 9 (the text is compared with its case)
    EXPECT_EQ(spisok.RowCount() - 1, 3);
    EXPECT_EQ(spisok.Row(), 2);
    EXPECT_EQ(k.s.tekKod, 5);
    EXPECT_EQ(glavnoe.StaticText1->Caption(), "ёлкин Пётр");
    EXPECT_EQ(glavnoe.StatusBar->PanelText(), "Строка № 2 из 3");
    EXPECT_TRUE(k.dialogi.errors().empty());
}

TEST(ServiceWindowClerk, SortingTheUnfilledListChangesNothing)
{
    Ustanovka u;
    spisokSotrudnikov(u);
    u.konfigNastroek("1");
    Korvel k(u);
    k.form1->N1_2->Click();
    k.form3->Button2->Click();
    EXPECT_FALSE(k.form3->Visible());
    EXPECT_EQ(k.s.spisokKodov, "-1");
    EXPECT_TRUE(k.dialogi.errors().empty());
}

}  // namespace
