// The several-employees page through its controls: the layout per kind, the list and date picker
// over the open cell, the buttons, and the save of one order per row, all or none.
#include "platform/os/dates.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/app/orders/orders_fixture.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableView>

namespace {

using prikazy_test::UstanovkaPrikazov;
using prikazy_test::Zapis;
using prikazy_test::zapisi;

// The Korvel is created only in otkryt. A test can therefore change u's data before loading. f and
// g point into that Korvel's form and are valid while k lives.
struct Stranica {
    UstanovkaPrikazov u;
    std::unique_ptr<Korvel> k;
    TForm4* f = nullptr;
    TStringGrid* g = nullptr;

    void otkryt()
    {
        k = std::make_unique<Korvel>(u);
        f = k->form4.get();
        g = f->DokumGrid;
        // Clicking N6_2 opens the several-employees page. The menu item itself stays hidden.
        k->form1->N6_2->Click();
    }
    void tip(int vid)
    {
        f->DokumComboTipOper->setItemIndex(vid);
        f->DokumComboTipOperChange(f->DokumComboTipOper);
    }
    // The user selects a cell.
    void jachejka(int col, int row)
    {
        g->setRow(row);
        g->setCol(col);
    }
    // The user picks item i of the list over the open cell.
    void vybrat(int i)
    {
        ASSERT_TRUE(f->DokumGridComboBox->Visible());
        f->DokumGridComboBox->setItemIndex(i);
        f->DokumGridComboBoxChange(f->DokumGridComboBox);
    }
    // Headers are collected from column 1 on, because column 0 is the narrow marker column.
    std::vector<std::string> zagolovki() const
    {
        std::vector<std::string> z;
        for (int c = 1; c < g->ColCount(); ++c)
            z.push_back(g->Cells(c, 0));
        return z;
    }
    // The row count is raised when needed but never lowered. Texts go into columns 1 onward, and
    // cells past the given texts are left as they are.
    void stroka(int row, const std::vector<std::string>& jachejki)
    {
        if (g->RowCount() <= row)
            g->setRowCount(row + 1);
        for (size_t c = 0; c < jachejki.size(); ++c)
            g->setCells(static_cast<int>(c) + 1, row, jachejki[c]);
    }
};

TEST(StranicaMnogih, OtkrytieIRazmetkaPoVidam)
{
    Stranica s;
    s.otkryt();
    TForm4& f = *s.f;
    EXPECT_FALSE(s.k->form1->N6_2->Visible()) << "the menu item stays hidden";
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.DokumPanelMnogo->Visible());
    EXPECT_FALSE(f.DokumPanelOdin->Visible());
    // The page sits at (2, 125) and is 4 pixels narrower than the editor panel.
    EXPECT_EQ(f.DokumPanelMnogo->Left(), 2);
    EXPECT_EQ(f.DokumPanelMnogo->Top(), 125);
    EXPECT_EQ(f.DokumPanelMnogo->Width(), f.DokumPanel->Width() - 4);
    EXPECT_EQ(f.DokumZagolovok->Caption(), "Выберите тип операции");
    EXPECT_FALSE(f.DokumButPech->Visible()) << "no printing of the rows' orders here";
    EXPECT_EQ(f.DokumComboTipOper->Items().Count(), 6);
    // The grid stays hidden until a kind is chosen.
    EXPECT_FALSE(f.DokumGrid->Visible());

    s.tip(app::vdPriem);
    EXPECT_TRUE(f.DokumGrid->Visible());
    EXPECT_TRUE(f.DokumToolBar->Visible());
    // Hiring has 12 columns, the marker included, and 2 rows: the header and one data row.
    EXPECT_EQ(s.g->ColCount(), 12);
    EXPECT_EQ(s.g->RowCount(), 2);
    EXPECT_EQ(s.g->Cells(1, 0), "Фамилия Имя Отчество");
    const int shiriny[] = {10, 150, 50, 150, 150, 25, 30, 30, 30, 30, 50, 100};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(s.g->ColWidths(c), shiriny[c]) << c;
    // The journal is empty, so the first order of the kind is numbered 1.
    EXPECT_EQ(f.DokumEdit1->Text(), "1");
    // Cell (1, 1) is open with the employees' list over it.
    EXPECT_TRUE(f.DokumGridComboBox->Visible());
    EXPECT_EQ(f.DokumGridComboBox->Items().toVector(),
              (std::vector<std::string>{"Иванов Иван Иванович", "Петров Петр Петрович",
                                        "Сидорова Анна Павловна"}));
    // The list covers cell (1, 1), inset by one pixel, and is one pixel wider than the cell.
    const TRect r = s.g->CellRect(1, 1);
    EXPECT_EQ(f.DokumGridComboBox->Left(), s.g->Left() + r.Left + 1);
    EXPECT_EQ(f.DokumGridComboBox->Top(), s.g->Top() + r.Top + 1);
    EXPECT_EQ(f.DokumGridComboBox->Width(), r.Width() + 1);

    // Texts entered for hiring stay in the row when the kind changes.
    s.stroka(1, {"", "01.03.2026", "x"});
    s.tip(app::vdOtpusk);
    EXPECT_EQ(s.g->ColCount(), 12);
    EXPECT_EQ(s.zagolovki(),
              (std::vector<std::string>{"Фамилия Имя Отчество", "Дата начала", "Дата окончания",
                                        "Вид отпуска", "Дней осн.отпуска", "Дней доп.отпуска",
                                        "Расчитывать осн.отпуск по:", "Расчитывать доп.отпуск по:",
                                        "За период с:", "по:", "Коментарий"}));
    EXPECT_EQ(s.g->ColWidths(2), 50) << "other kinds keep the widths";
    s.tip(app::vdUvolnenie);
    // Dismissal has 7 columns, the marker plus six headed ones.
    EXPECT_EQ(s.g->ColCount(), 7);
    EXPECT_EQ(s.zagolovki(), (std::vector<std::string>{"Фамилия Имя Отчество", "Дата увольнения",
                                                       "Компенс/Удерж за отпуск", "Дней отпуска",
                                                       "Дней пособия", "Коментарий"}));
    s.tip(app::vdPeremeshchenie);
    EXPECT_EQ(s.g->ColCount(), 10);
    s.tip(app::vdIzmenenieOklada);
    EXPECT_EQ(s.g->ColCount(), 7);
    s.tip(app::vdKomandirovka);
    EXPECT_EQ(s.g->ColCount(), 8);
    EXPECT_EQ(s.g->Cells(4, 0), "Куда (страна, город)");

    // Resizing keeps the page 4 pixels narrower than the editor panel.
    f.setClientWidth(700);
    EXPECT_EQ(f.DokumPanel->Width(), 700);
    EXPECT_EQ(f.DokumPanelMnogo->Width(), 696);
}

// The editor that opens over a cell depends on its column header: a date picker, a list with fixed
// items, or nothing for typed values.
TEST(StranicaMnogih, RedaktoryJachejkiPoZagolovku)
{
    Stranica s;
    s.otkryt();
    s.tip(app::vdOtpusk);
    TForm4& f = *s.f;
    struct Sluchaj {
        int stolbec;
        bool spisok, data;
        std::vector<std::string> punkty;
    } sluchai[] = {
        {2, false, true, {}},
        {3, false, true, {}},
        {4,
         true,
         false,
         {"Основной отпуск", "Дополнительный отпуск", "Учебный отпуск",
          "Отпуск по беременности и родам"}},
        {5, false, false, {}},
        {7,
         true,
         false,
         {"По календарным дням", "По шестидневной неделе", "По пятилневной неделе"}},
        {9, false, false, {}},  // "За период с:" has no "Дата" and is typed
    };
    for (const Sluchaj& c : sluchai) {
        // Each case opens row 1 of its column. The check box never opens for a vacation.
        s.jachejka(c.stolbec, 1);
        EXPECT_EQ(f.DokumGridComboBox->Visible(), c.spisok) << c.stolbec;
        EXPECT_EQ(f.DokumGridData->Visible(), c.data) << c.stolbec;
        EXPECT_FALSE(f.DokumGridCheckBox->Visible());
        if (c.spisok) {
            EXPECT_EQ(f.DokumGridComboBox->Items().toVector(), c.punkty) << c.stolbec;
        }
    }
    s.tip(app::vdPriem);
    for (int stolbec : {7, 8}) {  // the work schedule and regime are typed
        s.jachejka(stolbec, 1);
        EXPECT_FALSE(f.DokumGridComboBox->Visible()) << stolbec;
    }
    // The department column of hiring lists the department names.
    s.jachejka(3, 1);
    EXPECT_EQ(f.DokumGridComboBox->Items().toVector(),
              (std::vector<std::string>{"Администрация", "Бухгалтерия"}));
}

TEST(StranicaMnogih, ZnachenieSpiskaIDatyDohoditDoJachejkiPriVyhode)
{
    Stranica s;
    s.otkryt();
    s.tip(app::vdUvolnenie);
    TForm4& f = *s.f;
    // Picking the third name changes only the list while cell (1, 1) is still open.
    s.vybrat(2);
    EXPECT_EQ(s.g->Cells(1, 1), "") << "not before the cell is left";
    // Leaving the cell writes the chosen name into it.
    s.jachejka(3, 1);
    EXPECT_EQ(s.g->Cells(1, 1), "Сидорова Анна Павловна");
    // The open list is over the compensation column; item 1 is written there when the user moves
    // to the date column.
    s.vybrat(1);
    s.jachejka(2, 1);
    EXPECT_EQ(s.g->Cells(3, 1), "Удержание за отпуск");
    // The picker starts at the cell's date; passing through it, or through a list, keeps the cell.
    s.jachejka(4, 1);
    s.g->setCells(2, 1, "05.03.2026");
    s.jachejka(2, 1);
    EXPECT_EQ(f.DokumGridData->Date(), (os::Date{2026, 3, 5}));
    // A picker left unchanged writes back the same date. The name list opens on the cell's current
    // item, index 2.
    s.jachejka(1, 1);
    EXPECT_EQ(s.g->Cells(2, 1), "05.03.2026");
    EXPECT_EQ(f.DokumGridComboBox->ItemIndex(), 2) << "the list shows the cell's item";
    s.jachejka(3, 1);
    EXPECT_EQ(s.g->Cells(1, 1), "Сидорова Анна Павловна");
    s.jachejka(2, 1);
    // A new picker date is written on leaving, as dd.mm.yyyy.
    f.DokumGridData->setDate({2026, 3, 9});
    s.jachejka(5, 1);
    EXPECT_EQ(s.g->Cells(2, 1), "09.03.2026");
    // An empty date cell takes the date the picker showed for it.
    f.SpeedButton1->Click();
    s.jachejka(2, 2);
    EXPECT_EQ(f.DokumGridData->Date(), os::today());
    s.jachejka(4, 2);
    // Leaving the empty cell writes today's date, the date the picker showed.
    EXPECT_EQ(s.g->Cells(2, 2), os::formatShortDate(os::today()));
    EXPECT_EQ(s.g->Cells(1, 2), "") << "an unchosen list writes nothing";
}

// The list over the open cell follows the cell when the user scrolls the grid sideways; a cell
// scrolled out of view takes the item chosen, as when another cell is chosen, and the list goes
// (it stayed over other columns of the row).
TEST(StranicaMnogih, SpisokNadJachejkojSleduetZaProkrutkoj)
{
    Stranica s;
    s.otkryt();
    s.tip(app::vdPriem);
    TForm4& f = *s.f;
    // Column 11 at 2000 pixels is wider than the page, which gives the grid a horizontal scroll
    // bar.
    s.g->setColWidths(11, 2000);  // wider than the page: the grid scrolls sideways
    f.SpeedButton1->Click();
    s.jachejka(3, 2);
    ASSERT_TRUE(f.DokumGridComboBox->Visible());
    // The grid's widget is a QTableView, which exposes the scroll bar that the test moves.
    auto* prokrutka = static_cast<QTableView*>(s.g->widget())->horizontalScrollBar();
    ASSERT_GT(prokrutka->maximum(), 3);
    const int bylo = f.DokumGridComboBox->Left();

    // The list moves left with the cell and keeps the cell's inset.
    prokrutka->setValue(1);  // the marker column out of view
    const TRect r = s.g->CellRect(3, 2);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_LT(f.DokumGridComboBox->Left(), bylo);
    EXPECT_EQ(f.DokumGridComboBox->Left(), s.g->Left() + r.Left + 1);
    EXPECT_EQ(f.DokumGridComboBox->Top(), s.g->Top() + r.Top + 1);
    EXPECT_TRUE(f.DokumGridComboBox->Visible());

    s.vybrat(1);
    // After the item is picked, the column is scrolled out of view. The cell then takes the item
    // and the list is hidden.
    prokrutka->setValue(4);  // the open cell's column out of view
    EXPECT_TRUE(s.g->CellRect(3, 2).isEmpty());
    EXPECT_FALSE(f.DokumGridComboBox->Visible());
    EXPECT_EQ(s.g->Cells(3, 2), "Бухгалтерия");
    // Scrolling back does not reopen the list.
    prokrutka->setValue(0);
    EXPECT_FALSE(f.DokumGridComboBox->Visible()) << "a click on the cell opens it again";
    EXPECT_EQ(s.g->Cells(3, 2), "Бухгалтерия");
}

TEST(StranicaMnogih, KnopkiStrokIZapolnenija)
{
    Stranica s;
    s.otkryt();
    s.tip(app::vdKomandirovka);
    TForm4& f = *s.f;
    // Two added rows give four rows, counting the header.
    f.SpeedButton1->Click();
    f.SpeedButton1->Click();
    EXPECT_EQ(s.g->RowCount(), 4);
    f.SpeedButton2->Click();
    EXPECT_EQ(s.g->RowCount(), 3);
    // Removal stops at two rows, the header plus one data row.
    f.SpeedButton2->Click();
    f.SpeedButton2->Click();
    EXPECT_EQ(s.g->RowCount(), 2) << "one data row stays";

    // One row per listed employee, in the list's order, a twice-listed one twice.
    s.k->s.spisokKodov = "3,1,3,";
    f.SpeedButton3->Click();
    ASSERT_EQ(s.g->RowCount(), 4);
    EXPECT_EQ(s.g->Cells(1, 1), "Сидорова Анна Павловна");
    EXPECT_EQ(s.g->Cells(1, 2), "Иванов Иван Иванович");
    EXPECT_EQ(s.g->Cells(1, 3), "Сидорова Анна Павловна");
    s.k->s.spisokKodov = "-1";
    f.SpeedButton3->Click();
    // Filling again replaces the rows instead of appending to them, so the count stays 4.
    EXPECT_EQ(s.g->RowCount(), 4);
    EXPECT_EQ(s.g->Cells(1, 2), "Петров Петр Петрович");

    s.stroka(2, {"", "01.04.2026", "05.04.2026", "Тула", "Завод", "наладка"});
    s.jachejka(4, 2);
    // SpeedButton4 copies the selected row's values into the row below. The name and the rows
    // above are left alone.
    f.SpeedButton4->Click();
    EXPECT_EQ(s.g->Cells(4, 3), "Тула");
    EXPECT_EQ(s.g->Cells(2, 3), "01.04.2026");
    EXPECT_EQ(s.g->Cells(1, 3), "Сидорова Анна Павловна") << "the name is not copied";
    EXPECT_EQ(s.g->Cells(4, 1), "") << "rows above stay";
    // On the last row it changes nothing.
    s.g->setCells(4, 3, "Орел");
    // From the last row there is no next row, so the button changes nothing.
    s.jachejka(5, 3);
    f.SpeedButton4->Click();
    EXPECT_EQ(s.g->Cells(4, 2), "Тула");
    EXPECT_EQ(s.g->Cells(4, 3), "Орел");
    EXPECT_TRUE(s.k->dialogi.errors().empty());
}

TEST(StranicaMnogih, SohranenieTrehStrok)
{
    Stranica s;
    // One type-3 entry numbered 6 with identifier 4: the new orders continue from 7 and 5.
    s.u.tablicaPrikazov("ZhurDok.dbf", {{{"ID_DOK", "4"}, {"TIP_DOK", "3"}, {"NOM_DOK", "6"}}});
    s.otkryt();
    s.tip(app::vdPeremeshchenie);
    TForm4& f = *s.f;
    EXPECT_EQ(f.DokumEdit1->Text(), "7");
    f.DokumEdit2->setText("Реорганизация");
    // The basis and the document date come from the header fields and are shared by every row's
    // order.
    f.DokumData->setDate({2026, 3, 2});
    // Иванов twice (his history follows itself), Сидорова once; an empty row between is left out.
    s.stroka(1, {"Иванов Иван Иванович", "10.03.2026", "Администрация", "Директор", "50000", "",
                 "8", "", "первый"});
    // Row 2 stays empty and is skipped. Three orders are saved, from rows 1, 3 and 4.
    s.stroka(3, {"Сидорова Анна Павловна", "11.03.2026", "Бухгалтерия", "Бухгалтер", "40000", "5/2",
                 "9", "12.03.2026"});
    s.stroka(4,
             {"Иванов Иван Иванович", "12.03.2026", "Бухгалтерия", "Главный бухгалтер", "55000"});
    const int zanjatDo = BusyCursor::TimesShown();
    f.DokumButOK->Click();
    // The streamed message is evaluated only when the check fails, that is when the list has an
    // entry, so at(0) stays in range.
    EXPECT_TRUE(s.k->dialogi.messages().empty()) << s.k->dialogi.messages().at(0);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(BusyCursor::TimesShown(), zanjatDo + 1) << "the busy cursor while it writes";
    EXPECT_FALSE(BusyCursor::Shown());

    const auto zhurnal = zapisi(s.u.bazy("ZhurDok.dbf"));
    ASSERT_EQ(zhurnal.size(), 4u);
    const char* kody[] = {"1", "3", "1"};
    for (size_t i = 0; i < 3; ++i) {
        const Zapis& z = zhurnal[i + 1];
        // The identifiers run 5, 6, 7 and the numbers 7, 8, 9, one per saved row in grid order.
        EXPECT_EQ(z.at("ID_DOK"), std::to_string(5 + i));
        EXPECT_EQ(z.at("NOM_DOK"), std::to_string(7 + i));
        EXPECT_EQ(z.at("TIP_DOK"), "3");
        EXPECT_EQ(z.at("KOD"), kody[i]);
        EXPECT_EQ(z.at("DATA_DOK"), "02.03.2026");
        EXPECT_EQ(z.at("OSNOVAN"), "Реорганизация");
    }
    // The second order's start date comes from Сидорова's date column.
    EXPECT_EQ(zhurnal[2].at("D_NACH"), "11.03.2026");
    const auto priem = zapisi(s.u.bazy("Priem.dbf"));
    ASSERT_EQ(priem.size(), 3u);
    EXPECT_EQ(priem[0].at("KOMENT"), "первый");
    EXPECT_EQ(priem[1].at("GRAFIK"), "5/2");
    // An empty schedule cell is stored as 0.
    EXPECT_EQ(priem[0].at("GRAFIK"), "0");
    EXPECT_EQ(priem[2].at("DOLZH"), "2");

    const auto trud = zapisi(s.u.bazy("trud.dbf"));
    ASSERT_EQ(trud.size(), 5u + 3u);
    // Иванов's first new record is number 5. The second one below follows it as 6, not 5 again.
    EXPECT_EQ(trud[5].at("N_IZM"), "5");
    EXPECT_EQ(trud[5].at("NOM_PRIL"), "8");
    EXPECT_EQ(trud[5].at("NOM_DOG"), "7/2010") << "from the current record, as choosing him shows";
    // Сидорова's new record is number 2. Its date comes from her row's last column.
    EXPECT_EQ(trud[6].at("N_IZM"), "2");
    EXPECT_EQ(trud[6].at("D_PRIL"), "12.03.2026");
    EXPECT_EQ(trud[7].at("N_IZM"), "6");
    EXPECT_EQ(trud[7].at("ID_DOK"), "7");
    EXPECT_EQ(trud[7].at("D_POST"), "01.02.2010");
    const auto osnova = zapisi(s.u.bazy("Osnova.dbf"));
    // The later Иванов row wins in his main record: salary 55000 and position 2.
    EXPECT_EQ(osnova[0].at("OKLAD"), "55000");
    EXPECT_EQ(osnova[0].at("DOLZH"), "2");
    EXPECT_EQ(osnova[2].at("OKLAD"), "40000");
    EXPECT_EQ(osnova[2].at("OTDEL"), "2");
}

TEST(StranicaMnogih, PlohajaStrokaNeSohranjaetNichego)
{
    struct Sluchaj {
        const char* imja;
        int vid;
        std::vector<std::string> plohaja;
        const char* stolbec;
    } sluchai[] = {
        {"employee not found",
         app::vdUvolnenie,
         {"Кузнецов Кузьма", "10.03.2026"},
         "Фамилия Имя Отчество"},
        {"not a date", app::vdUvolnenie, {"Петров Петр Петрович", "31.02.2026"}, "Дата увольнения"},
        {"no start date",
         app::vdKomandirovka,
         {"Петров Петр Петрович", "", "", "Тула"},
         "Дата начала"},
        {"not an item",
         app::vdUvolnenie,
         {"Петров Петр Петрович", "10.03.2026", "Премия"},
         "Компенс/Удерж за отпуск"},
        {"no department",
         app::vdPriem,
         {"Петров Петр Петрович", "10.03.2026", "", "Бухгалтер"},
         "Подразделение"},
        {"no vacation kind", app::vdOtpusk, {"Петров Петр Петрович", "10.03.2026"}, "Вид отпуска"},
        // Each column's value is checked as its kind: a number for a salary or days.
        {"a date as the salary",
         app::vdIzmenenieOklada,
         {"Петров Петр Петрович", "10.03.2026", "14.07.2027"},
         "Оклад"},
        {"words as the salary",
         app::vdPriem,
         {"Петров Петр Петрович", "10.03.2026", "Бухгалтерия", "Бухгалтер", "", "Основной отпуск"},
         "Оклад"},
        {"words as the days of compensation",
         app::vdUvolnenie,
         {"Петров Петр Петрович", "10.03.2026", "", "Основной отпуск"},
         "Дней отпуска"},
        {"a date as the days of severance pay",
         app::vdUvolnenie,
         {"Петров Петр Петрович", "10.03.2026", "", "", "01.04.2026"},
         "Дней пособия"},
        {"negative days of vacation",
         app::vdOtpusk,
         {"Петров Петр Петрович", "10.03.2026", "", "Основной отпуск", "-3"},
         "Дней осн.отпуска"},
        {"words as the additional days",
         app::vdOtpusk,
         {"Петров Петр Петрович", "10.03.2026", "", "Основной отпуск", "14", "три"},
         "Дней доп.отпуска"},
    };
    for (const Sluchaj& c : sluchai) {
        SCOPED_TRACE(c.imja);
        Stranica s;
        s.otkryt();
        s.tip(c.vid);
        // The valid rows fill the columns that each kind requires. Hiring needs a department and a
        // position, and a vacation needs its kind.
        const std::vector<std::string> horoshaja =
            c.vid == app::vdPriem ? std::vector<std::string>{"Иванов Иван Иванович", "01.03.2026",
                                                             "Бухгалтерия", "Бухгалтер"}
            : c.vid == app::vdOtpusk
                ? std::vector<std::string>{"Иванов Иван Иванович", "01.03.2026", "",
                                           "Основной отпуск"}
                : std::vector<std::string>{"Иванов Иван Иванович", "01.03.2026"};
        s.stroka(1, horoshaja);
        // The bad row sits between two valid rows. If the valid ones were written at all, the
        // checks below would catch it.
        s.stroka(2, c.plohaja);
        s.stroka(3, horoshaja);
        std::map<std::string, std::string> do_;
        for (const char* f : {"ZhurDok.dbf", "Priem.dbf", "Uvol.dbf", "Otpusk.dbf", "Komand.dbf",
                              "trud.dbf", "Osnova.dbf"})
            do_[f] = fixture::bajty(s.u.bazy(f));
        // The history record count in memory is taken before the click. A refused save must leave
        // it unchanged.
        const int32_t zapisejIstorii = s.k->s.tablTrud.kolZapisej();
        runGuarded([&] { s.f->DokumButOK->Click(); });
        EXPECT_TRUE(s.f->Visible());
        ASSERT_EQ(s.k->dialogi.errors().size(), 1u);
        const std::string tekst = s.k->dialogi.errors()[0];
        // The error names the row and the column header of the first value that fails.
        EXPECT_NE(tekst.find("Строка 2, столбец «" + std::string(c.stolbec) + "»"),
                  std::string::npos)
            << tekst;
        for (const auto& [f, bajty] : do_)
            EXPECT_EQ(fixture::bajty(s.u.bazy(f)), bajty) << f;
        // Even the valid first row's journal entry is absent from the form's table in memory.
        EXPECT_EQ(s.f->tablicy.tablZhurDok.kolZapisej(), 0);
        EXPECT_EQ(s.k->s.tablTrud.kolZapisej(), zapisejIstorii);
    }
}

// The row a layout keeps holds the texts of the kind laid out before: none of them is saved into
// a column whose kind it does not fit, and a sum or a number that fits is.
TEST(StranicaMnogih, JachejkiPrezhnegoVidaProverjajutsjaPoNovymStolbcam)
{
    Stranica s;
    s.otkryt();
    s.tip(app::vdOtpusk);
    // The vacation row keeps its texts when the kind changes. Its end date ends up in the salary
    // column.
    s.stroka(1, {"Иванов Иван Иванович", "01.07.2027", "14.07.2027", "Основной отпуск", "14"});
    s.tip(app::vdIzmenenieOklada);
    ASSERT_EQ(s.zagolovki()[2], "Оклад");
    ASSERT_EQ(s.g->Cells(3, 1), "14.07.2027");
    runGuarded([&] { s.f->DokumButOK->Click(); });
    EXPECT_TRUE(s.f->Visible());
    ASSERT_EQ(s.k->dialogi.errors().size(), 1u);
    // The message quotes the text that does not fit.
    EXPECT_NE(s.k->dialogi.errors()[0].find("Строка 1, столбец «Оклад»: «14.07.2027»"),
              std::string::npos)
        << s.k->dialogi.errors()[0];
    EXPECT_TRUE(zapisi(s.u.bazy("ZhurDok.dbf")).empty());

    // Put right, with a salary as the printed order reads it.
    s.k->dialogi.clear();
    // A salary with spaces and a decimal comma is accepted and stored exactly as typed.
    s.stroka(1, {"Иванов Иван Иванович", "01.07.2027", "35 000,50", "", ""});
    s.f->DokumButOK->Click();
    EXPECT_TRUE(s.k->dialogi.messages().empty()) << s.k->dialogi.messages().at(0);
    EXPECT_FALSE(s.f->Visible());
    EXPECT_EQ(zapisi(s.u.bazy("Osnova.dbf"))[0].at("OKLAD"), "35 000,50");
}

// A refusal of the one-order save on a later row puts back what the earlier rows changed.
TEST(StranicaMnogih, OtkazVStrokeVozvrashchaetTablicy)
{
    Stranica s;
    std::vector<Zapis> trud = zapisi(s.u.bazy("trud.dbf"));
    // Her current record's number is made non-numeric, so the second row fails after the first row
    // has already changed the tables.
    trud.back()["N_IZM"] = "x";  // Сидорова's current record
    s.u.dannye("trud.dbf", trud);
    s.otkryt();
    s.tip(app::vdIzmenenieOklada);
    s.stroka(1, {"Иванов Иван Иванович", "01.03.2026", "31000"});
    s.stroka(2, {"Сидорова Анна Павловна", "01.03.2026", "51000"});
    // The counter is read before the save, so that putting the tables back can be told apart from
    // no change at all.
    const uint64_t schetchik = s.k->s.tablOsnova.schetchik();
    runGuarded([&] { s.f->DokumButOK->Click(); });
    ASSERT_EQ(s.k->dialogi.errors().size(), 1u);
    EXPECT_NE(s.k->dialogi.errors()[0].find("Строка 2"), std::string::npos);
    EXPECT_EQ(s.f->tablicy.tablZhurDok.kolZapisej(), 0);
    EXPECT_EQ(s.k->s.tablTrud.kolZapisej(), static_cast<int32_t>(trud.size()));
    // Иванов's salary is back at 30000 after the first row had set it to 31000.
    EXPECT_EQ(app::znachenie(s.k->s.tablOsnova, 1, "OKLAD"), "30000");
    EXPECT_NE(s.k->s.tablOsnova.schetchik(), schetchik) << "a cache sees the tables changed back";
    EXPECT_EQ(zapisi(s.u.bazy("ZhurDok.dbf")).size(), 0u);
}

}  // namespace
