// The settings through the real windows: the opening of every tab, the OK's files on disk and a
// restarted program reading them back, the additional fields, the three grids' add, edit, delete
// and numbering, the keep-documents choice, and the guards of the OK.
#include "app/service/nastrojki.h"
#include "platform/os/codepage.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/support/gui.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using fixture::Ustanovka;
using fixture::Zapis;

// Builds the constants table: seven fixed constants, then one per additional field. N follows the
// vector's size, so DIREKTOR gets 1, INN 6, OKPO 7 and DOPOLN1..DOPOLN3 get 8..10. The grid shows
// these ten records under a caption row, which makes 11 rows.
std::vector<Zapis> konstanty()
{
    std::vector<Zapis> z;
    // The first three values cover the person-constant cases the opening test checks. "2" is the
    // code of the second employee, the empty one has no code, and "пять" is no code at all. ORG is
    // the plain constant the tests overwrite.
    const std::vector<std::pair<const char*, const char*>> fiksirovannye = {
        {"DIREKTOR", "2"}, {"GL_BUH", ""},  {"KADROVIK", "пять"}, {"ORG", "ООО «Север»"},
        {"ORG_ADRES", ""}, {"INN", "7701"}, {"OKPO", ""}};
    for (auto [imja, znach] : fiksirovannye)
        z.push_back({{"N", std::to_string(z.size() + 1)},
                     {"PEREMEN", imja},
                     {"NAIMEN", std::string("Константа ") + imja},
                     {"ZNACHEN", znach}});
    // Three additional fields match the count of three that SpinEdit1 shows at the opening and
    // that the range test treats as the least.
    for (int n = 1; n <= 3; ++n)
        z.push_back({{"N", std::to_string(z.size() + 1)},
                     {"PEREMEN", "DOPOLN" + std::to_string(n)},
                     {"NAIMEN", "Дополнительный " + std::to_string(n)},
                     {"ZNACHEN", "Поле " + std::to_string(n)}});
    return z;
}

// Every column gets the width 30, which the cancel test expects to find again in row 1 after a
// rejected "abc".
Zapis stolbec(const std::string& nom, const std::string& podpis, const std::string& pole,
              const std::string& baza, const std::string& pokaz)
{
    return {{"NOM", nom},        {"STOLB_GRID", podpis}, {"SHIRINA", "30"},
            {"POLE_BAZY", pole}, {"NOMER_BAZY", baza},   {"POKAZ", pokaz}};
}

// Fills an installation with three employees coded 1..3 and their additional values. It also
// writes the constants, four list columns and three templates. Only the FIO column has POKAZ 1;
// the additional columns come from base 5 with POKAZ 0.
void ustanovka(Ustanovka& u)
{
    u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Иванов Иван Иванович"}},
                            {{"KOD", "2"}, {"FIO", "Петрова Анна Сергеевна"}},
                            {{"KOD", "3"}, {"FIO", "Сидоров Пётр Ильич"}}});
    u.dannye("dopoln.dbf", {{{"KOD", "1"}, {"DOPOLN1", "52"}},
                            {{"KOD", "2"}, {"DOPOLN2", "II"}},
                            {{"KOD", "3"}, {"DOPOLN3", "в"}}});
    u.nastrojka("Konstanty", konstanty());
    u.stolb({stolbec("1", "Ф.И.О.", "FIO", "1", "1"), stolbec("2", "Размер", "DOPOLN1", "5", "0"),
             stolbec("3", "Группа", "DOPOLN2", "5", "0"),
             stolbec("4", "Прим.", "DOPOLN3", "5", "0")});
    // The templates are numbered 1, 2 and 5. The gap lets the add test show that a new row is
    // numbered 6, after the last number, and not 4, after the count.
    u.nastrojka("Pechat", {{{"NOM", "1"}, {"SHABLON", "Карточка"}, {"FAIL", "/t/т-2.rtf"}},
                           {{"NOM", "2"}, {"SHABLON", "Договор"}, {"FAIL", "/t/TD.rtf"}},
                           {{"NOM", "5"}, {"SHABLON", "Соглашение"}, {"FAIL", "/t/DS.rtf"}}});
}

// Collects one field of every record, counting records from 1 to kolZapisej. An empty table gives
// an empty vector. Tests use it to compare a table's state as a list.
std::vector<std::string> znachenija(const app::Tablica& t, const std::string& imja)
{
    std::vector<std::string> v;
    for (int32_t N = 1; N <= t.kolZapisej(); ++N)
        v.push_back(app::znachenie(t, N, imja));
    return v;
}

// The same over a file read back from disk, so a test can check what the OK wrote rather than what
// is held in memory.
std::vector<std::string> znachenija(const std::string& fajl, const std::string& imja)
{
    return znachenija(app::prochitannajaTablica(fajl), imja);
}

// Each test starts from a fresh installation and a running program built over it. Tests that
// change files before the start reset k and call zapusk again, so the new program reads those
// files.
class Nastrojki : public testing::Test {
protected:
    Nastrojki()
    {
        ustanovka(u);
        zapusk();
    }
    // Assigning to k destroys the old Korvel only after the new one is built. Tests that need the
    // old program gone first therefore call k.reset() before this.
    void zapusk() { k = std::make_unique<Korvel>(u); }
    TForm3& f() { return *k->form3; }
    // The settings window is opened as a user opens it, through the main form's menu item.
    void otkryt() { k->form1->N2_1->Click(); }
    // "О К" clicked by the user, so that an error is shown as the user sees it.
    void ok()
    {
        // The button takes the focus first, as it would under a real mouse click, before the click
        // runs the OK.
        gui::focus(*f().Button4);
        gui::click(*f().Button4);
    }
    // Typing into a cell as the in-place editor does: the cell holds the text, then the event.
    static void nabrat(TStringGrid& g, int col, int row, const std::string& tekst)
    {
        g.setCells(col, row, tekst);
        g.OnSetEditText(&g, col, row, tekst);
    }
    void klik(TTabSheet* list, TStringGrid& g, int col, int row)
    {
        // The tab holding the grid is made active first, so the grid is on the page shown when its
        // cell is clicked.
        f().PageControl1->setActivePage(list);
        gui::clickCell(g, col, row);
    }
    // Raw bytes of config.ini, so comparisons see the exact encoding and line ends that were
    // written.
    std::string konfig() { return fixture::bajty(u / "config.ini"); }

    // u is declared before k, so k is destroyed first and the program goes before the installation
    // it reads.
    Ustanovka u;
    std::unique_ptr<Korvel> k;
};

TEST_F(Nastrojki, OpensWithEveryTabFilledFromTheState)
{
    otkryt();
    EXPECT_TRUE(f().Visible());
    EXPECT_EQ(f().Caption(), "Параметры программы");
    // The client size is fixed at 513 by 370.
    EXPECT_EQ(f().ClientWidth(), 513);
    EXPECT_EQ(f().ClientHeight(), 370);
    EXPECT_TRUE(f().PanelNastr->Visible());
    EXPECT_FALSE(f().PanelPoisk->Visible());
    EXPECT_EQ(f().PageControl1->ActivePage(), f().ObschList);
    // The first tab shows the main table's full path and the installation's templates and output
    // folders, each ending in a slash.
    EXPECT_EQ(f().Edit3->Text(), u.bazy("Osnova.dbf"));
    EXPECT_EQ(f().Edit4->Text(), u / "Shablony/");
    EXPECT_EQ(f().Edit5->Text(), u / "Vyhod/");
    EXPECT_EQ(f().SpinEdit1->Text(), "3");
    EXPECT_EQ(f().RadioGroup10->ItemIndex(), 0);
    // With the default interface 0, the interface choice is hidden and the list options are shown.
    // The payroll test shows the opposite.
    EXPECT_FALSE(f().RadioGroup10->Visible());
    EXPECT_TRUE(f().RadioGroup2->Visible());
    EXPECT_TRUE(f().InterfaceList->TabVisible());
    EXPECT_EQ(f().RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(f().RadioGroup9->ItemIndex(), 0);
    EXPECT_FALSE(f().Button7->Visible());
    EXPECT_FALSE(f().ComboBox9->Visible());

    TStringGrid& kon = *f().StringGrid3;
    // A width of -1 marks a hidden column. Only the caption and value columns of the constants
    // grid are shown.
    for (int c : {0, 1, 2})
        EXPECT_EQ(kon.ColWidths(c), -1) << c;
    EXPECT_EQ(kon.ColWidths(3), 200);
    EXPECT_EQ(kon.ColWidths(4), 260);
    EXPECT_EQ(kon.Cells(3, 0), "Наименование константы");
    EXPECT_EQ(kon.Cells(4, 0), "Значение константы");
    EXPECT_EQ(kon.RowCount(), 11);
    // A person constant shows its employee; a code without one nothing; a value that is no code
    // stays readable (and does not stop the opening).
    EXPECT_EQ(kon.Cells(4, 1), "Петрова Анна Сергеевна");
    EXPECT_EQ(kon.Cells(4, 2), "");
    EXPECT_EQ(kon.Cells(4, 3), "пять");
    EXPECT_EQ(kon.Cells(4, 4), "ООО «Север»");
    // The grid shows the name while the table keeps the code, so the OK writes back the code.
    EXPECT_EQ(app::znachenie(k->s.tablKonstanty, 1, "ZNACHEN"), "2") << "the table keeps the code";

    TStringGrid& pech = *f().StringGrid4;
    // Column 4 is the template grid's fourth field. It stays hidden until a row is added.
    for (int c : {0, 1, 4})
        EXPECT_EQ(pech.ColWidths(c), -1) << c;
    EXPECT_EQ(pech.ColWidths(2), 150);
    EXPECT_EQ(pech.ColWidths(3), 310);
    EXPECT_EQ(pech.Cells(2, 0), "Наименование шаблона");
    EXPECT_EQ(pech.Cells(3, 0), "Расположение шаблона печати");
    EXPECT_EQ(pech.Cells(3, 2), "/t/TD.rtf");

    TStringGrid& st = *f().StringGrid2;
    // The list-columns grid hides columns 1 and 6, the record's NOM and POKAZ.
    EXPECT_EQ(st.ColWidths(1), -1);
    EXPECT_EQ(st.ColWidths(6), -1);
    EXPECT_EQ(st.ColWidths(2), 200);
    EXPECT_EQ(
        (std::vector<std::string>{st.Cells(2, 0), st.Cells(3, 0), st.Cells(4, 0), st.Cells(5, 0)}),
        (std::vector<std::string>{"Наименование колонки", "Ширина", "Поле в базе", "Номер базы"}));
    // Row 3 is the third column record, whose POLE_BAZY is DOPOLN2.
    EXPECT_EQ(st.Cells(4, 3), "DOPOLN2");
    // No typing reaches a hidden field: the current cell stands on a shown column.
    EXPECT_EQ(kon.Col(), 3);
    EXPECT_EQ(pech.Col(), 2);
    EXPECT_EQ(st.Col(), 2);
    // The three chosen-row counters are never negative here, so a sum of 0 means each is 0.
    EXPECT_EQ(f().strokaKonst + f().strokaPechat + f().strokaStolb, 0)
        << "the opening chooses no row";
}

TEST_F(Nastrojki, OkWritesConfigIniAndTheTablesAndARestartReadsThemBack)
{
    otkryt();
    f().Edit4->setText("/шаблоны/");
    f().Edit5->setText("/вывод/");
    // Both radio groups are moved from 0 to 1. The default file writes [VID] as 00, and here it
    // becomes 11.
    gui::click(*f().RadioGroup2, 1);
    gui::click(*f().RadioGroup9, 1);
    nabrat(*f().StringGrid3, 4, 4, "ООО «Юг»");
    ok();

    EXPECT_FALSE(f().Visible());
    // Ten CRLF-ended lines in Windows-1251 are expected: five section headers, each followed by
    // its value. The base path is the unchanged one, converted the same way.
    EXPECT_EQ(konfig(), "[PUT]\r\n" + os::utf8ToCp1251(u.bazy("Osnova.dbf")) + "\r\n[DOK]\r\n"
                            + os::utf8ToCp1251("/шаблоны/") + "\r\n[VYVOD]\r\n"
                            + os::utf8ToCp1251("/вывод/")
                            + "\r\n[INTERFACE]\r\n0\r\n[VID]\r\n11\r\n");
    EXPECT_EQ(k->s.konfig.konfigVyvod, "/вывод/");
    EXPECT_EQ(k->s.rezhimDolzhnostej, 1);
    // The changed choice shows the main form's preview panel, and the menu item's caption follows
    // it.
    EXPECT_TRUE(k->form1->Panel1->Visible());
    EXPECT_EQ(k->form1->N2_9->Caption(), "Убрать панель предпросмотра");
    // Index 3 is the fourth record, ORG, which was typed into grid row 4.
    EXPECT_EQ(znachenija(u / "Konstanty", "ZNACHEN")[3], "ООО «Юг»");
    // The template and column tables are written too, though unchanged. The template numbers keep
    // their gap.
    EXPECT_EQ(znachenija(u / "Pechat", "NOM"), (std::vector<std::string>{"1", "2", "5"}));
    EXPECT_EQ(znachenija(u / "Stolb", "POLE_BAZY").size(), 4u);
    // The first row's employee is the current one.
    EXPECT_EQ(k->s.tekKod, 1);
    EXPECT_TRUE(k->dialogi.errors().empty());

    // The program is destroyed and started again over the same folder, so everything checked below
    // was read back from the files.
    k.reset();
    zapusk();
    otkryt();
    EXPECT_EQ(f().Edit4->Text(), "/шаблоны/");
    EXPECT_EQ(f().Edit5->Text(), "/вывод/");
    EXPECT_EQ(f().RadioGroup2->ItemIndex(), 1);
    EXPECT_EQ(f().RadioGroup9->ItemIndex(), 1);
    EXPECT_EQ(f().StringGrid3->Cells(4, 4), "ООО «Юг»");
    EXPECT_TRUE(k->form1->Panel1->Visible());
}

TEST_F(Nastrojki, TheOkOfTheConfiguratorsFileAndOfAMissingOneWritesTheTenLines)
{
    // This is a configurator's file: eight lines, with a PANEL_PROSM section the OK does not keep
    // and without the interface and view sections.
    u.konfig({"[PUT]", u.bazy("Osnova.dbf"), "[DOK]", u / "Shablony/", "[VYVOD]", u / "Vyhod/",
              "[PANEL_PROSM]", "0"});
    k.reset();
    zapusk();
    otkryt();
    ok();
    // The missing sections are written with their defaults, interface 0 and view 00.
    EXPECT_NE(konfig().find("\r\n[INTERFACE]\r\n0\r\n[VID]\r\n00\r\n"), std::string::npos);
    EXPECT_EQ(konfig().find("PANEL_PROSM"), std::string::npos);

    // The file is removed while the program runs. The next OK reports it with a message, not an
    // error, and then writes it anew from its first section.
    std::remove((u / "config.ini").c_str());
    // The dialogs recorded so far are cleared, so the message check sees only this OK's message.
    k->dialogi.clear();
    otkryt();
    ok();
    EXPECT_EQ(k->dialogi.messages(),
              std::vector<std::string>{"Не найден файл Config.ini, сейчас он будет создан"});
    EXPECT_EQ(konfig().substr(0, 7), "[PUT]\r\n");
}

TEST_F(Nastrojki, ThePayrollInterfaceOffersOnlyThePathAndIsWrittenBackAsOne)
{
    // Writes an installation whose settings select the payroll interface, then restarts so the
    // program starts in it.
    u.konfigNastroek("5", "10");
    k.reset();
    zapusk();
    otkryt();
    // In this interface only the path is offered: the view choices, the additional-field count and
    // the interface tab are hidden.
    EXPECT_EQ(f().RadioGroup10->ItemIndex(), 1);
    for (TControl* c : std::initializer_list<TControl*>{f().RadioGroup2, f().RadioGroup9,
                                                        f().Label8, f().SpinEdit1})
        EXPECT_FALSE(c->Visible());
    EXPECT_FALSE(f().InterfaceList->TabVisible());
    EXPECT_TRUE(f().Edit3->Visible());
    ok();
    // The interface is written as 1. View 10 is written back as it was read, though no control for
    // it was shown.
    EXPECT_NE(konfig().find("[INTERFACE]\r\n1\r\n[VID]\r\n10\r\n"), std::string::npos);
    EXPECT_EQ(k->s.konfig.konfigInterfejs, 1);
    // The OK also switches the main form's menus: N6 is hidden and N7 is shown.
    EXPECT_FALSE(k->form1->N6->Visible());
    EXPECT_TRUE(k->form1->N7->Visible());

    // Back in the personnel officer's interface the hidden controls come back.
    u.konfigNastroek("0", "00");
    k.reset();
    zapusk();
    otkryt();
    EXPECT_TRUE(f().SpinEdit1->Visible());
    EXPECT_TRUE(f().InterfaceList->TabVisible());
}

TEST_F(Nastrojki, AddingTwoAndRemovingOneAdditionalFieldKeepsTheThreeTablesInStepOnDisk)
{
    otkryt();
    // Raising the count from 3 to 5 adds DOPOLN4 and DOPOLN5 in step to the constants, the list
    // columns and the additional table.
    f().SpinEdit1->setText("5");
    ok();
    EXPECT_EQ(k->s.chisloDopPolej, 5);
    EXPECT_EQ(znachenija(u / "Konstanty", "PEREMEN").back(), "DOPOLN5");
    EXPECT_EQ(
        znachenija(u / "Stolb", "POLE_BAZY"),
        (std::vector<std::string>{"FIO", "DOPOLN1", "DOPOLN2", "DOPOLN3", "DOPOLN4", "DOPOLN5"}));
    const app::Tablica dopoln = app::prochitannajaTablica(u.bazy("dopoln.dbf"));
    // Field numbers start at KOD as 1, so DOPOLN5 is the sixth field. A missing field gives -1, as
    // checked later.
    EXPECT_EQ(tables::nomerPolja(dopoln.baza(), "DOPOLN5"), 6);
    // The new fields leave the stored values alone: only the first employee had DOPOLN1.
    EXPECT_EQ(znachenija(dopoln, "DOPOLN1"), (std::vector<std::string>{"52", "", ""}));

    otkryt();
    EXPECT_EQ(f().SpinEdit1->Text(), "5");
    f().SpinEdit1->setText("4");
    // Lowering the count asks first. Answering No keeps all 7 + 5 = 12 constants and the count of
    // 5.
    k->dialogi.answerYesNo(false);
    ok();
    EXPECT_EQ(k->dialogi.questions().back(),
              "Вы уверены, что хотите удалить дополнительные поля??? Возможна потеря данных!!!");
    EXPECT_EQ(k->s.chisloDopPolej, 5) << "No removes nothing";
    EXPECT_EQ(znachenija(u / "Konstanty", "N").size(), 12u);

    otkryt();
    f().SpinEdit1->setText("4");
    k->dialogi.answerYesNo(true);
    ok();
    // After a Yes, DOPOLN5 leaves all three tables, so each now ends with DOPOLN4.
    EXPECT_EQ(k->s.chisloDopPolej, 4);
    EXPECT_EQ(znachenija(u / "Konstanty", "PEREMEN").back(), "DOPOLN4");
    EXPECT_EQ(znachenija(u / "Stolb", "POLE_BAZY").back(), "DOPOLN4");
    EXPECT_EQ(tables::nomerPolja(app::prochitannajaTablica(u.bazy("dopoln.dbf")).baza(), "DOPOLN5"),
              -1);

    k.reset();
    zapusk();
    // After a restart the count is 4 and there are five list columns: FIO and DOPOLN1..DOPOLN4.
    EXPECT_EQ(k->s.chisloDopPolej, 4);
    EXPECT_EQ(k->s.stolbcy.size(), 5u);
}

TEST_F(Nastrojki, ACountBelowTheRangeBecomesTheLeastAndAnEmptyOneChangesNothing)
{
    otkryt();
    // 1 is below the least count of 3 and is taken as 3. That equals the current count, so nothing
    // is removed and no question is asked.
    f().SpinEdit1->setText("1");
    ok();
    EXPECT_EQ(k->s.chisloDopPolej, 3);
    EXPECT_TRUE(k->dialogi.questions().empty());

    const std::string bylo = konfig();
    otkryt();
    // An empty count refuses the whole OK with one error. The output folder typed along with it is
    // neither written nor taken into memory.
    f().SpinEdit1->setText("");
    f().Edit5->setText("/новый/");
    ok();
    ASSERT_EQ(k->dialogi.errors().size(), 1u);
    EXPECT_EQ(konfig(), bylo);
    EXPECT_TRUE(f().Visible()) << "the settings stay open to be mended";
    EXPECT_EQ(k->s.konfig.konfigVyvod, u / "Vyhod/");
}

// The arrow keys walk the constants without changing a person constant: the employee list laid
// over each one passed is shown but takes the focus only from a click or a typed key.
TEST_F(Nastrojki, ArrowKeysPassThePersonConstantsAndAClickOrATypedKeyFocusesTheList)
{
    otkryt();
    TStringGrid& g = *f().StringGrid3;
    // Compares the widget that holds the form window's focus, so the check sees the focus as the
    // keyboard does.
    auto vFokuse = [this](TControl& c) { return f().widget()->focusWidget() == c.widget(); };
    // Each key is sent to whatever widget holds the focus, as a keyboard would send it.
    auto klavisha = [this](Qt::Key key) { QTest::keyClick(f().widget()->focusWidget(), key); };
    // A copy of every constant's value, so the walk can show that passing a person constant writes
    // nothing.
    const std::vector<std::string> bylo = znachenija(k->s.tablKonstanty, "ZNACHEN");

    // Row 1, column 4 is DIREKTOR's value, a person constant, so the click lays the employee list
    // over it.
    klik(f().KonstList, g, 4, 1);
    ASSERT_TRUE(f().ComboBox9->Visible());
    EXPECT_TRUE(vFokuse(*f().ComboBox9)) << "a click gives the list the focus";

    // From the first plain constant up through the three person constants.
    klik(f().KonstList, g, 4, 4);
    ASSERT_TRUE(vFokuse(g));
    // Three steps up go from row 4 through KADROVIK and GL_BUH to DIREKTOR in row 1.
    for (int i = 0; i < 3; ++i)
        klavisha(Qt::Key_Up);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(znachenija(k->s.tablKonstanty, "ZNACHEN"), bylo);
    EXPECT_TRUE(f().ComboBox9->Visible()) << "laid over the row reached";
    EXPECT_TRUE(vFokuse(g));
    klavisha(Qt::Key_Down);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(znachenija(k->s.tablKonstanty, "ZNACHEN"), bylo);

    klavisha(Qt::Key_A);
    EXPECT_TRUE(vFokuse(*f().ComboBox9)) << "a typed key goes to the list";
}

// The arrow keys walk the template grid through its path column: the path button stands in the
// path cell reached but takes the focus only from a click there.
TEST_F(Nastrojki, ArrowKeysPassThroughThePathColumnAndAClickFocusesItsButton)
{
    otkryt();
    TStringGrid& g = *f().StringGrid4;
    auto vFokuse = [this](TControl& c) { return f().widget()->focusWidget() == c.widget(); };
    auto klavisha = [this](Qt::Key key) { QTest::keyClick(f().widget()->focusWidget(), key); };

    // Column 2 is the template name. The right arrow moves into column 3, the path column.
    klik(f().PechatList, g, 2, 1);
    ASSERT_TRUE(vFokuse(g));
    klavisha(Qt::Key_Right);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_TRUE(f().Button7->Visible());
    EXPECT_TRUE(vFokuse(g)) << "the arrow left the grid for the path button";
    klavisha(Qt::Key_Down);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_TRUE(f().Button7->Visible()) << "in the path cell reached";
    EXPECT_TRUE(vFokuse(g));

    // A click on a path cell puts the focus on the button, where the arrow keys in the same column
    // did not.
    klik(f().PechatList, g, 3, 3);
    EXPECT_TRUE(vFokuse(*f().Button7)) << "a click gives the button the focus";
}

TEST_F(Nastrojki, APersonConstantIsChosenFromTheListAndOnlyItsOwnRowTakesTheChoice)
{
    otkryt();
    TStringGrid& g = *f().StringGrid3;
    // Row 2 is GL_BUH with no code yet. Clicking its value chooses the row and shows the list of
    // the three employees.
    klik(f().KonstList, g, 4, 2);
    EXPECT_EQ(f().strokaKonst, 2);
    ASSERT_TRUE(f().ComboBox9->Visible());
    EXPECT_EQ(f().ComboBox9->Items().Count(), 3);
    // Item 2 is the third employee. The cell shows the name while the record stores that
    // employee's code, 3.
    gui::choose(*f().ComboBox9, 2);
    EXPECT_EQ(g.Cells(4, 2), "Сидоров Пётр Ильич");
    EXPECT_EQ(app::znachenie(k->s.tablKonstanty, 2, "ZNACHEN"), "3");

    // Another row's caption: the list goes, and a choice can no longer reach any record.
    klik(f().KonstList, g, 3, 5);
    EXPECT_FALSE(f().ComboBox9->Visible());
    const std::string oblast = k->s.tablKonstanty.dannye();
    gui::choose(*f().ComboBox9, 0);
    EXPECT_EQ(k->s.tablKonstanty.dannye(), oblast);

    // A plain constant's value is typed; a caption cell takes no typing.
    klik(f().KonstList, g, 4, 9);
    EXPECT_FALSE(f().ComboBox9->Visible());
    EXPECT_TRUE(g.Options() & goEditing);
    nabrat(g, 4, 9, "Группа крови");
    EXPECT_EQ(app::podpisDopPolja(k->s.tablKonstanty, 2), "Группа крови");
    // Column 3 of the same row accepts text in the cell, but its record keeps the NAIMEN it was
    // set up with.
    nabrat(g, 3, 9, "Другое");
    EXPECT_EQ(app::znachenie(k->s.tablKonstanty, 9, "NAIMEN"), "Дополнительный 2");

    // Once saved, the next opening shows the chosen employee by name again.
    ok();
    otkryt();
    EXPECT_EQ(f().StringGrid3->Cells(4, 2), "Сидоров Пётр Ильич");
}

// The fourth field shown after an add gives the template grid a scroll bar along its foot: the
// row just added, chosen for typing, stays above it, whole.
TEST_F(Nastrojki, ATemplateRowAddedStaysInViewAboveTheScrollBarOfTheFourthField)
{
    otkryt();
    f().PageControl1->setActivePage(f().PechatList);
    TStringGrid& g = *f().StringGrid4;
    // The grid's widget is used as a QTableView, so Qt's own geometry can be measured.
    auto* vid = static_cast<QTableView*>(g.widget());
    gui::focus(g);
    // The window must be on screen before scroll bar visibility and cell rectangles mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vid->window()));
    // Three rows without field 4 fit, so no horizontal scroll bar is shown before the add.
    ASSERT_FALSE(vid->horizontalScrollBar()->isVisible());

    f().SpeedButton5->Click();
    // Events are processed so the grid is laid out again after the add before its geometry is
    // read.
    QApplication::processEvents();
    ASSERT_TRUE(vid->horizontalScrollBar()->isVisible());
    ASSERT_EQ(g.Row(), 4);
    // Model rows count from 0 below the caption row, so grid row 4 is model row 3. Column 2 is the
    // template name chosen for typing.
    const QRect jachejka = vid->visualRect(vid->model()->index(g.Row() - 1, 2));
    EXPECT_TRUE(vid->viewport()->rect().contains(jachejka))
        << "row " << g.Row() << " at " << jachejka.top() << ".." << jachejka.bottom()
        << " in a viewport " << vid->viewport()->height() << " high";
}

TEST_F(Nastrojki, TemplateRowsAreNumberedOnDeletedByTheirRowAndShowTheFourthFieldAfterwards)
{
    otkryt();
    TStringGrid& g = *f().StringGrid4;
    // Right after the opening strokaPechat is 0, so the delete button has no row to act on.
    f().SpeedButton6->Click();
    EXPECT_EQ(k->s.tablPechat.kolZapisej(), 3) << "no row chosen yet: nothing is deleted";

    // The new row takes the last number plus one, giving 6 after 5. It is chosen, and field 4,
    // captioned PRIM, becomes visible.
    f().SpeedButton5->Click();
    EXPECT_EQ(znachenija(k->s.tablPechat, "NOM"), (std::vector<std::string>{"1", "2", "5", "6"}));
    EXPECT_EQ(g.Cells(1, 4), "6");
    EXPECT_EQ(g.Row(), 4);
    EXPECT_GT(g.ColWidths(4), 0);
    EXPECT_EQ(g.Cells(4, 0), "PRIM");
    // Column 1 holds the number but stays hidden after the add.
    EXPECT_EQ(g.ColWidths(1), -1);
    nabrat(g, 2, 4, "Справка");
    EXPECT_EQ(app::znachenie(k->s.tablPechat, 4, "SHABLON"), "Справка");

    // Row 2 is chosen, and the delete removes that row's record, NOM 2. The remaining rows keep
    // their numbers 1, 5 and 6.
    klik(f().PechatList, g, 2, 2);
    f().SpeedButton6->Click();
    EXPECT_EQ(znachenija(k->s.tablPechat, "NOM"), (std::vector<std::string>{"1", "5", "6"}));
    EXPECT_EQ(znachenija(k->s.tablPechat, "SHABLON"),
              (std::vector<std::string>{"Карточка", "Соглашение", "Справка"}));

    // "Отмена" puts the rows back as they were before the opening, so the next OK writes none
    // of them; a reopening hides field 4.
    f().Button5->Click();
    EXPECT_EQ(znachenija(k->s.tablPechat, "NOM"), (std::vector<std::string>{"1", "2", "5"}));
    otkryt();
    // Reopening hides field 4 again.
    EXPECT_EQ(g.ColWidths(4), -1);
    ok();
    EXPECT_EQ(znachenija(u / "Pechat", "NOM"), (std::vector<std::string>{"1", "2", "5"}));

    // Deleted again and saved, the deletion stands.
    otkryt();
    klik(f().PechatList, g, 2, 2);
    f().SpeedButton6->Click();
    ok();
    EXPECT_EQ(znachenija(u / "Pechat", "NOM"), (std::vector<std::string>{"1", "5"}));
}

TEST_F(Nastrojki, TheFirstTemplateRowOfAnEmptyTableIsNumberedOne)
{
    // An empty template table: the grid still shows one blank row, which stands for no record.
    u.nastrojka("Pechat", {});
    k.reset();
    zapusk();
    otkryt();
    nabrat(*f().StringGrid4, 2, 1, "в никуда");
    EXPECT_EQ(k->s.tablPechat.kolZapisej(), 0) << "the empty row stands for no record";
    // The first add numbers its record 1, and the next adds follow on from it.
    f().SpeedButton5->Click();
    EXPECT_EQ(znachenija(k->s.tablPechat, "NOM"), std::vector<std::string>{"1"});
    f().SpeedButton5->Click();
    EXPECT_EQ(znachenija(k->s.tablPechat, "NOM"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(Nastrojki, ThePathButtonStandsInAPathCellAndChangesOnlyItsRow)
{
    otkryt();
    TStringGrid& g = *f().StringGrid4;
    // A click on a name cell leaves the path button hidden. It is shown only in the path column.
    klik(f().PechatList, g, 2, 1);
    EXPECT_FALSE(f().Button7->Visible());
    klik(f().PechatList, g, 3, 2);
    ASSERT_TRUE(f().Button7->Visible());
    const TRect r = g.CellRect(3, 2);
    // The button's right edge is set to the cell's right edge within the grid, and both of its
    // offsets add 2 pixels.
    EXPECT_EQ(f().Button7->Left(), g.Left() + r.Right - f().Button7->Width() + 2);
    EXPECT_EQ(f().Button7->Top(), g.Top() + r.Top + 2);

    // The scripted file dialog returns this path for the next request.
    k->dialogi.answerFile(u / "Shablony/новый.rtf");
    f().Button7->Click();
    // The dialog starts in the folder of the row's current path, /t/TD.rtf. Only row 2's record
    // takes the chosen path.
    EXPECT_EQ(k->dialogi.fileRequests().back().initialDir, "/t/");
    EXPECT_EQ(znachenija(k->s.tablPechat, "FAIL"),
              (std::vector<std::string>{"/t/т-2.rtf", u / "Shablony/новый.rtf", "/t/DS.rtf"}));
    EXPECT_EQ(g.Cells(3, 2), u / "Shablony/новый.rtf");

    // Another row chosen: the button goes, so it can change no other row's path.
    klik(f().PechatList, g, 2, 3);
    EXPECT_FALSE(f().Button7->Visible());
    k->dialogi.answerFile("/x.rtf");
    f().Button7->Click();
    EXPECT_EQ(app::znachenie(k->s.tablPechat, 3, "FAIL"), "/t/DS.rtf");
}

TEST_F(Nastrojki, TheKeepDocumentsChoiceHoldsForTheRun)
{
    // Each start begins with documents kept.
    EXPECT_TRUE(k->s.sohranjatDokumenty);
    otkryt();
    EXPECT_EQ(f().RadioGroup1->ItemIndex(), 0);
    f().PageControl1->setActivePage(f().PechatList);
    // The choice takes effect as soon as it is clicked, before any OK. "Отмена" does not undo it,
    // and the next opening shows it.
    gui::click(*f().RadioGroup1, 1);
    EXPECT_FALSE(k->s.sohranjatDokumenty);
    f().Button5->Click();
    otkryt();
    EXPECT_EQ(f().RadioGroup1->ItemIndex(), 1);
    ok();
    EXPECT_FALSE(k->s.sohranjatDokumenty);
    k.reset();
    zapusk();
    // The choice is held in memory only, so a restart brings back the default.
    EXPECT_TRUE(k->s.sohranjatDokumenty) << "every start keeps documents";
}

TEST_F(Nastrojki, ListColumnsAreAddedEditedAndDeletedAndTheListFollows)
{
    otkryt();
    TStringGrid& g = *f().StringGrid2;
    // No Yes answer has been set, so this click adds nothing.
    f().SpeedButton3->Click();
    EXPECT_EQ(k->s.tablStolb.kolZapisej(), 4) << "No adds nothing";
    k->dialogi.answerYesNo(true);
    f().SpeedButton3->Click();
    EXPECT_EQ(k->dialogi.questions().back(),
              "Вы действительно хотите добавить новую колонку? Для этого надо знать структуру "
              "базы!");
    // After a Yes, the column is added with the next number, 5, in the chosen row 5. It appears at
    // once among the program's five columns.
    EXPECT_EQ(znachenija(k->s.tablStolb, "NOM").back(), "5");
    EXPECT_EQ(g.Row(), 5);
    ASSERT_EQ(k->s.stolbcy.size(), 5u);
    // Typed cells reach the column list at once. Column 6 is POKAZ, set to 1 so the new column is
    // shown.
    nabrat(g, 2, 5, "Оклад");
    nabrat(g, 4, 5, "OKLAD");
    nabrat(g, 5, 5, "1");
    nabrat(g, 6, 5, "1");
    EXPECT_EQ(k->s.stolbcy[4].stolbGrid, "Оклад");
    EXPECT_EQ(k->s.stolbcy[4].poleBazy, "OKLAD");
    ok();
    // After the OK, the main list carries FIO and the new column. None of the three additional
    // columns with POKAZ 0 appear.
    EXPECT_EQ(k->stroka(0), (std::vector<std::string>{"Ф.И.О.", "Оклад"}));

    otkryt();
    // Row 2 is the DOPOLN1 column. No keeps it; Yes removes it, and the later columns keep their
    // numbers.
    klik(f().InterfaceList, g, 2, 2);
    k->dialogi.answerYesNo(false);
    f().SpeedButton4->Click();
    EXPECT_EQ(k->s.tablStolb.kolZapisej(), 5);
    k->dialogi.answerYesNo(true);
    f().SpeedButton4->Click();
    EXPECT_EQ(k->dialogi.questions().back(),
              "Вы действительно хотите удалить колонку основной таблицы?");
    EXPECT_EQ(znachenija(k->s.tablStolb, "NOM"), (std::vector<std::string>{"1", "3", "4", "5"}));
    EXPECT_EQ(k->s.stolbcy.size(), 4u);
    // With DOPOLN1 gone, the second column in the program's list is DOPOLN2.
    EXPECT_EQ(k->s.stolbcy[1].poleBazy, "DOPOLN2");
}

// A value typed into a settings grid that the OK must not write as it stands: the OK is refused
// with a message that names the row or the constant, before anything is written; the value
// corrected, the OK writes it.
struct Vvod {
    const char* imja;
    int setka;  // 2: the list columns, 3: the constants
    int kolonka, stroka;
    std::string tekst;
    std::vector<std::string> vSoobshchenii;
    std::string ispravleno;
};

class NastrojkiVvod : public Nastrojki, public testing::WithParamInterface<Vvod> {};

TEST_P(NastrojkiVvod, AValueTheFileCannotHoldStopsTheOkBeforeAnythingIsWritten)
{
    const Vvod& c = GetParam();
    otkryt();
    // setka chooses between the two grids. Any value other than 2 means the constants grid.
    TStringGrid& g = c.setka == 2 ? *f().StringGrid2 : *f().StringGrid3;
    // For the constants grid the cell is clicked first, as a user would before typing. The
    // list-columns grid is typed into directly.
    if (c.setka == 3)
        klik(f().KonstList, g, c.kolonka, c.stroka);
    nabrat(g, c.kolonka, c.stroka, c.tekst);
    // Bytes of both tables and of config.ini, taken before the OK, so the checks prove a refused
    // OK writes none of them.
    const std::string stolb = fixture::bajty(u / "Stolb"),
                      konstanty = fixture::bajty(u / "Konstanty"), bylo = konfig();
    ok();
    ASSERT_EQ(k->dialogi.errors().size(), 1u);
    for (const std::string& chast : c.vSoobshchenii)
        EXPECT_NE(k->dialogi.errors()[0].find(chast), std::string::npos)
            << k->dialogi.errors()[0] << "\nlacks: " << chast;
    EXPECT_TRUE(f().Visible());
    EXPECT_EQ(fixture::bajty(u / "Stolb"), stolb);
    EXPECT_EQ(fixture::bajty(u / "Konstanty"), konstanty);
    EXPECT_EQ(konfig(), bylo);

    nabrat(g, c.kolonka, c.stroka, c.ispravleno);
    ok();
    // The corrected OK adds no error to the one already recorded, closes the window and writes the
    // value.
    EXPECT_EQ(k->dialogi.errors().size(), 1u);
    EXPECT_FALSE(f().Visible());
    const std::string pole = c.setka == 2 ? "SHIRINA" : "ZNACHEN";
    // Grid row N holds record N, the N-1st value read back.
    EXPECT_EQ(znachenija(u / (c.setka == 2 ? "Stolb" : "Konstanty"), pole)[size_t(c.stroka - 1)],
              c.ispravleno);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NastrojkiVvod,
    testing::Values(
        Vvod{"WidthNoNumber", 2, 3, 2, "3o", {"Файл Stolb, запись 2, поле SHIRINA: «3o»"}, "35"},
        Vvod{"WidthBeyondTheField",
             2,
             3,
             2,
             "99999",
             {"Файл Stolb, запись 2, поле SHIRINA", "«99999»", "0..1280"},
             "1280"},
        Vvod{"WidthBelowNothing", 2, 3, 1, "-5", {"запись 1", "«-5»", "0..1280"}, "0"},
        Vvod{"ConstantLongerThanItsField",
             3,
             4,
             4,
             std::string(123, 'x'),
             {"Константа «Константа ORG»", "123", "100"},
             std::string(100, 'x')},
        // The rouble sign is not in Windows-1251; the euro sign is (0x88) and is written whole.
        Vvod{"ConstantOutsideWindows1251",
             3,
             4,
             4,
             "Цена 5 ₽",
             {"Константа «Константа ORG»", "«Цена 5 ₽»", "Windows-1251"},
             "Цена 5 €"}),
    [](const testing::TestParamInfo<Vvod>& info) { return std::string(info.param.imja); });

// "Отмена" leaves every table as it was before the settings opened: a width typed as "abc" no
// longer stops the column choice, and nothing typed reaches a later OK.
TEST_F(Nastrojki, CancelPutsBackWhatTheGridsTyped)
{
    // The in-memory tables as they stand before the opening, compared after the cancel.
    const std::string stolb = k->s.tablStolb.dannye(), konstanty = k->s.tablKonstanty.dannye(),
                      pechat = k->s.tablPechat.dannye();
    const size_t stolbcov = k->s.stolbcy.size();
    otkryt();
    nabrat(*f().StringGrid2, 3, 1, "abc");
    klik(f().KonstList, *f().StringGrid3, 4, 4);
    nabrat(*f().StringGrid3, 4, 4, "ООО «Юг»");
    nabrat(*f().StringGrid4, 2, 1, "Анкета");
    k->dialogi.answerYesNo(true);
    f().SpeedButton3->Click();  // a list column added
    // The OK is refused for the bad width, which leaves all the other typed changes pending in
    // memory.
    ok();
    ASSERT_EQ(k->dialogi.errors().size(), 1u);
    EXPECT_NE(k->dialogi.errors()[0].find("Файл Stolb, запись 1, поле SHIRINA: «abc»"),
              std::string::npos)
        << k->dialogi.errors()[0];

    // "Отмена" restores all three tables and the column count, including the column added by the
    // Yes.
    f().Button5->Click();
    EXPECT_EQ(k->s.tablStolb.dannye(), stolb);
    EXPECT_EQ(k->s.tablKonstanty.dannye(), konstanty);
    EXPECT_EQ(k->s.tablPechat.dannye(), pechat);
    EXPECT_EQ(k->s.stolbcy.size(), stolbcov);

    // With "abc" gone, the column choice opens from the main menu without a new error.
    k->form1->N2_7->Click();
    EXPECT_TRUE(f().Visible()) << "the column choice opens";
    EXPECT_TRUE(f().PanelStolb->Visible());
    EXPECT_EQ(k->dialogi.errors().size(), 1u);
    f().Button16->Click();

    // The settings opened again show the tables as they were, and their OK writes them so.
    otkryt();
    // A new opening shows the original values, and its OK writes them to all three files.
    EXPECT_EQ(f().StringGrid2->Cells(3, 1), "30");
    EXPECT_EQ(f().StringGrid3->Cells(4, 4), "ООО «Север»");
    ok();
    EXPECT_EQ(znachenija(u / "Konstanty", "ZNACHEN")[3], "ООО «Север»");
    EXPECT_EQ(znachenija(u / "Stolb", "SHIRINA")[0], "30");
    EXPECT_EQ(znachenija(u / "Pechat", "SHABLON")[0], "Карточка");
}

TEST_F(Nastrojki, AnotherMainTableReloadsTheWholeDataFolderAndABadPathChangesNothing)
{
    Ustanovka drugaja;
    drugaja.dannye("Osnova.dbf", {{{"KOD", "40"}, {"FIO", "Орлова Мария"}}});
    drugaja.dannye("dopoln.dbf", {{{"KOD", "40"}}});

    otkryt();
    const std::string bylo = konfig();
    // A main table that does not exist: the OK gives one error, writes nothing and keeps the
    // loaded data and path.
    f().Edit3->setText(drugaja.bazy("нет.dbf"));
    ok();
    EXPECT_EQ(k->dialogi.errors().size(), 1u);
    EXPECT_EQ(konfig(), bylo);
    EXPECT_EQ(k->s.tablOsnova.kolZapisej(), 3);
    EXPECT_EQ(k->s.konfig.konfigPut, u.bazy("Osnova.dbf"));

    // A real main table in another folder, together with a larger count: the OK reloads from that
    // folder.
    f().Edit3->setText(drugaja.bazy("Osnova.dbf"));
    f().SpinEdit1->setText("4");
    ok();
    EXPECT_EQ(k->s.konfig.konfigPut, drugaja.bazy("Osnova.dbf"));
    EXPECT_EQ(k->stroka(1), std::vector<std::string>{"Орлова Мария"});
    // The new folder's first employee, code 40, becomes the current one.
    EXPECT_EQ(k->s.tekKod, 40);
    // The new field went into the new folder's dopoln; the old folder's is as it was.
    EXPECT_EQ(
        tables::nomerPolja(app::prochitannajaTablica(drugaja.bazy("dopoln.dbf")).baza(), "DOPOLN4"),
        5);
    EXPECT_EQ(tables::nomerPolja(app::prochitannajaTablica(u.bazy("dopoln.dbf")).baza(), "DOPOLN4"),
              -1);
}

// A card left open for an employee of the previous data folder never saves that employee over the
// new folder's one of the same code: it shows the new folder's first employee, or is closed when
// that is another employee.
TEST_F(Nastrojki, ACardLeftOpenOverAnotherDataFolderShowsOnlyThatFoldersEmployee)
{
    // The loop runs once with the old first employee's code and once with a code the old folder
    // did not use.
    for (const char* kod : {"1", "40"}) {
        SCOPED_TRACE(std::string("the new folder's first employee has the code ") + kod);
        Ustanovka svoja;
        ustanovka(svoja);
        // A separate program is used in each pass, independent of the fixture's k.
        Korvel kk(svoja);
        Ustanovka drugaja;
        drugaja.dannye("Osnova.dbf", {{{"KOD", kod}, {"FIO", "Орлова Мария"}}});
        // Opens the card of row 1, the old folder's first employee.
        kk.form1->vyborStroki(1);
        kk.form1->N1_10->Click();
        ASSERT_EQ(kk.form2->Edit1->Text(), "Иванов Иван Иванович");

        kk.form1->N2_1->Click();
        kk.form3->Edit3->setText(drugaja.bazy("Osnova.dbf"));
        // The OK is clicked directly, without the focus step of ok().
        kk.form3->Button4->Click();
        ASSERT_EQ(kk.s.konfig.konfigPut, drugaja.bazy("Osnova.dbf"));
        // The card stays open only when the new folder's first employee has the same code, 1.
        EXPECT_EQ(kk.form2->Visible(), std::string(kod) == "1");
        if (!kk.form2->Visible())
            continue;
        EXPECT_EQ(kk.form2->Edit1->Text(), "Орлова Мария");
        // Saving the card leaves only the new folder's employee in its file.
        kk.form2->Button2->Click();
        EXPECT_EQ(znachenija(drugaja.bazy("Osnova.dbf"), "FIO"),
                  std::vector<std::string>{"Орлова Мария"});
    }
}

TEST_F(Nastrojki, AnUnchangedPathKeepsTheTablesInMemoryWithTheirUnsavedDeletion)
{
    // Row 2's employee is deleted in memory only. Nothing is saved before the settings open.
    k->form1->StringGrid1->setRow(2);
    k->dialogi.answerYesNo(true);
    k->form1->N1_9->Click();
    ASSERT_EQ(k->s.tablOsnova.kolZapisej(), 2);
    otkryt();
    // The path is unchanged, so the OK does not reload the tables, and the deletion stands.
    ok();
    EXPECT_EQ(k->s.tablOsnova.kolZapisej(), 2) << "the deleted employee does not come back";
    // The third employee has moved up to row 2, and the current code stays 1.
    EXPECT_EQ(k->stroka(2), std::vector<std::string>{"Сидоров Пётр Ильич"});
    EXPECT_EQ(k->s.tekKod, 1);
}

TEST_F(Nastrojki, APathWithALineBreakIsRefused)
{
    otkryt();
    const std::string bylo = konfig();
    // A line break in a value would put a line of its own, here [PUT], into config.ini. The OK
    // refuses the value and names the field in its error.
    f().Edit4->setText("/a\r\n[PUT]\r\n/b/");
    ok();
    ASSERT_EQ(k->dialogi.errors().size(), 1u);
    EXPECT_NE(k->dialogi.errors()[0].find("Каталог с шаблонами приказов:"), std::string::npos);
    EXPECT_EQ(konfig(), bylo);
}

TEST_F(Nastrojki, FoldersAreChosenByAFileInThemAndCancelKeepsTheEdit)
{
    otkryt();
    k->dialogi.answerFile(u / "Shablony/т-1.RTF");
    // The templates folder is chosen through a file in it. The edit takes that file's folder with
    // a trailing slash, and the dialog opens in the current folder with no filter.
    f().Button12->Click();
    EXPECT_EQ(f().Edit4->Text(), u / "Shablony/");
    EXPECT_EQ(k->dialogi.fileRequests().back().initialDir, u / "Shablony/");
    EXPECT_EQ(k->dialogi.fileRequests().back().filter, "");
    // A cancelled dialog returns no file, and the output folder's edit keeps its text.
    k->dialogi.answerFile(std::nullopt);
    f().Button8->Click();
    EXPECT_EQ(f().Edit5->Text(), u / "Vyhod/");
    k->dialogi.answerFile(u / "Bazy/Osnova.dbf");
    // The main table's button takes the chosen file's path whole, not its folder.
    f().Button6->Click();
    EXPECT_EQ(f().Edit3->Text(), u / "Bazy/Osnova.dbf");
}

TEST_F(Nastrojki, ATemplateTableWithItsFieldsElsewhereIsRefusedAtTheStartAndNeverWritten)
{
    // The templates file is written with its fields in another order than the setup's: FAIL comes
    // before SHABLON.
    writeTableByName(u / "Pechat", "NOM%C(3)FAIL%C(254)SHABLON%C(60)",
                     {{{"NOM", "1"}, {"FAIL", "/t/a.rtf"}, {"SHABLON", "А"}}});
    const std::string pechat = fixture::bajty(u / "Pechat");
    k.reset();
    zapusk();
    // The start reports an error that names SHABLON and leaves the template table unloaded.
    ASSERT_FALSE(k->dialogi.errors().empty());
    EXPECT_NE(k->dialogi.errors()[0].find("SHABLON"), std::string::npos);
    EXPECT_FALSE(k->s.tablPechat.zagruzhena());
    otkryt();
    // An OK over the unloaded table leaves its file unchanged, byte for byte.
    ok();
    EXPECT_EQ(fixture::bajty(u / "Pechat"), pechat);
}

}  // namespace
