// The filter panel through the real windows: which user actions store a criterion and which do
// not, the apply and the cancel on the main list, the presets, and a failed apply.
#include "tests/app/main/korvel_fixture.h"
#include "tests/app/service/ustanovka_filtrov.h"
#include "tests/support/gui.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fixture::Ustanovka;

// Fixture for every TEST_F here: it fills the data setup with the filter tables, builds the
// application on it, and keeps the main window's starting caption.
class FilterPanel : public testing::Test {
protected:
    FilterPanel()
    {
        // The setup is filled before Korvel is constructed from it, so the application built on u
        // sees the filter data.
        ustanovkaFiltrov(u);
        k = std::make_unique<Korvel>(u);
        // Kept so later checks can compare against the start caption plus the " (Применен фильтр)"
        // marker that each apply appends.
        zagolovok = k->form1->Caption();
    }
    TForm1& glavnoe() { return *k->form1; }
    TForm3& f() { return *k->form3; }
    // Index okno is the criterion box: 0 is driven by ComboBox2, 1 by ComboBox5 and 2 by
    // ComboBox7. Index pole is the field's item number in that box's list, so kriterij(1, 8) is
    // the date criterion set through ComboBox5.
    const std::string& kriterij(int okno, int pole) { return f().filtrZnach[okno][pole]; }
    // Returns the names shown in column 1 of the main list. Row 0 is the header, so the loop
    // starts at row 1.
    std::vector<std::string> imena()
    {
        std::vector<std::string> v;
        for (int r = 1; r < glavnoe().StringGrid1->RowCount(); ++r)
            v.push_back(glavnoe().StringGrid1->Cells(1, r));
        return v;
    }

    // Members are destroyed in reverse order, so k goes away before the u it was built from.
    Ustanovka u;
    std::unique_ptr<Korvel> k;
    std::string zagolovok;
};

// Each of the three field boxes offers the same 18 items and has none chosen. The per-field value
// controls stay hidden until a field is picked.
TEST_F(FilterPanel, OpeningOffersTheFieldsWithNoneChosen)
{
    glavnoe().N1_3->Click();
    EXPECT_EQ(f().Caption(), "Фильтр");
    for (TComboBox* polja : {f().ComboBox2, f().ComboBox5, f().ComboBox7}) {
        EXPECT_EQ(polja->Items().Count(), 18);
        EXPECT_EQ(polja->Items()[16], "Вид работы");
        EXPECT_EQ(polja->ItemIndex(), -1);
    }
    for (TControl* c : std::initializer_list<TControl*>{
             f().Label4, f().Edit2, f().ComboBox3, f().RadioGroup3, f().RadioGroup4, f().FiltrData1,
             f().CheckListBoxSemja1, f().Button14})
        EXPECT_FALSE(c->Visible());
    EXPECT_TRUE(f().Label3->Visible());
    EXPECT_EQ(f().FiltrBox2->Caption(), "Фильтр № 2");
    EXPECT_EQ(f().RadioGroup6->Items().toVector(), (std::vector<std::string>{">", "=", "<"}));
}

// Each case names the field index and the exact controls that must be visible for it. Every other
// control in vse must be hidden, so a control that shows too much fails here as well.
TEST_F(FilterPanel, ChoosingAFieldShowsItsControlsAndStoresNothing)
{
    glavnoe().N1_3->Click();
    struct Case {
        int pole;
        std::vector<TControl*> vidny;
    } cases[] = {
        {0, {f().Edit2}},
        {1, {f().Edit2, f().Button14}},
        {2, {f().ComboBox3}},
        {6, {f().RadioGroup3}},
        {8, {f().RadioGroup4, f().FiltrData1}},
        {13, {f().CheckListBoxSemja1}},
        {16, {f().ComboBox3}},
        {17, {f().RadioGroup3}},
    };
    const std::vector<TControl*> vse = {
        f().Edit2,       f().Button14,   f().ComboBox3,         f().RadioGroup3,
        f().RadioGroup4, f().FiltrData1, f().CheckListBoxSemja1};
    for (const Case& c : cases) {
        gui::choose(*f().ComboBox2, c.pole);
        EXPECT_TRUE(f().Label4->Visible());
        for (TControl* control : vse) {
            // A control should be visible exactly when it is listed for the current field.
            const bool dolzhen =
                std::find(c.vidny.begin(), c.vidny.end(), control) != c.vidny.end();
            EXPECT_EQ(control->Visible(), dolzhen) << "field " << c.pole;
        }
    }
    gui::choose(*f().ComboBox2, 2);
    EXPECT_EQ(f().ComboBox3->Items().toVector(),
              (std::vector<std::string>{"Бухгалтерия", "Цех № 1", "Отдел кадров", "Цех № 2"}));
    gui::choose(*f().ComboBox2, 16);
    EXPECT_EQ(f().ComboBox3->Items().toVector(),
              (std::vector<std::string>{"Постоянный сотрудник", "Внешний совместитель"}));
    gui::choose(*f().ComboBox2, 8);
    // A date field's picker starts at today. The loop below shows that choosing fields alone,
    // including this date, has written no criterion in any box.
    EXPECT_EQ(f().FiltrData1->Date(), os::today());
    for (const auto& nabor : f().filtrZnach)
        for (const std::string& t : nabor)
            EXPECT_EQ(t, "");
}

TEST_F(FilterPanel, ValueControlsStoreTheCriterionOfTheirBoxAndField)
{
    glavnoe().N1_3->Click();
    // Sex, then "Работает или нет" in the same box: relabelled with no choice, "f" kept.
    gui::choose(*f().ComboBox2, 7);
    EXPECT_EQ(f().RadioGroup3->Items().toVector(),
              (std::vector<std::string>{"Мужской", "Женский"}));
    EXPECT_EQ(f().RadioGroup3->ItemIndex(), -1);
    // Item 1 of the sex choice is stored as "f" under field 7 of box 0.
    gui::click(*f().RadioGroup3, 1);
    EXPECT_EQ(kriterij(0, 7), "f");
    // Switching the same box to field 6 relabels RadioGroup3 and clears its selection, but leaves
    // field 7's stored "f" untouched.
    gui::choose(*f().ComboBox2, 6);
    EXPECT_EQ(f().RadioGroup3->Items().toVector(),
              (std::vector<std::string>{"Работает", "Не работает"}));
    EXPECT_EQ(f().RadioGroup3->ItemIndex(), -1);
    EXPECT_EQ(kriterij(0, 7), "f");
    EXPECT_EQ(kriterij(0, 6), "");
    gui::click(*f().RadioGroup3, 0);
    // For field 6 the item index itself is stored as text: item 0 gives "0", and for field 17 item
    // 1 gives "1".
    EXPECT_EQ(kriterij(0, 6), "0");
    gui::choose(*f().ComboBox2, 17);
    gui::click(*f().RadioGroup3, 1);
    EXPECT_EQ(kriterij(0, 17), "1");

    // Family ticks: the letters in the order r, s, d.
    gui::choose(*f().ComboBox2, 13);
    gui::tick(*f().CheckListBoxSemja1, 2);
    EXPECT_EQ(kriterij(0, 13), "d");
    gui::tick(*f().CheckListBoxSemja1, 0);
    // Ticking item 0 after item 2 gives "rd", not "dr": the letters follow item order, not the
    // order of the ticks.
    EXPECT_EQ(kriterij(0, 13), "rd");
    gui::tick(*f().CheckListBoxSemja1, 0);
    gui::tick(*f().CheckListBoxSemja1, 2);
    EXPECT_EQ(kriterij(0, 13), "");

    // A date: chosen stores nothing; a change before any operator stores "<"; "=" then "=".
    gui::choose(*f().ComboBox5, 8);
    EXPECT_EQ(kriterij(1, 8), "");
    gui::dayUp(*f().FiltrData2);
    const std::string data = os::formatShortDate(f().FiltrData2->Date());
    // With no operator chosen yet, a date change is stored with "<" in front.
    EXPECT_EQ(kriterij(1, 8), "<" + data);
    // RadioGroup6 lists ">", "=", "<", so item 1 prefixes "=" and item 0 prefixes ">", keeping the
    // same date.
    gui::click(*f().RadioGroup6, 1);
    EXPECT_EQ(kriterij(1, 8), "=" + data);
    gui::click(*f().RadioGroup6, 0);
    EXPECT_EQ(kriterij(1, 8), ">" + data);

    // Typing in the drop-downs: a department's text as typed; a work kind by its item's number.
    gui::choose(*f().ComboBox7, 2);
    gui::type(*f().ComboBox8, "Це");
    EXPECT_EQ(kriterij(2, 2), "Це");
    gui::choose(*f().ComboBox7, 16);
    gui::type(*f().ComboBox8, "Внеш");
    // Text that selects no item of the work-kind list stores the item index -1, not the typed
    // text.
    EXPECT_EQ(kriterij(2, 16), "-1");
    gui::choose(*f().ComboBox8, 1);
    EXPECT_EQ(kriterij(2, 16), "1");
    gui::choose(*f().ComboBox8, 0);
    EXPECT_EQ(kriterij(2, 16), "0");
    EXPECT_EQ(kriterij(0, 16), "") << "each box keeps its own criteria";
    EXPECT_EQ(kriterij(1, 16), "");

    // Text boxes store as the user types.
    gui::choose(*f().ComboBox2, 0);
    gui::type(*f().Edit2, "Ив");
    EXPECT_EQ(kriterij(0, 0), "Ив");
    EXPECT_EQ(kriterij(1, 0), "");

    // After a reopening no field is chosen, and no box shows a value control that would take
    // text no criterion receives; the controls keep what they held.
    f().Close();
    glavnoe().N1_3->Click();
    for (TControl* c : std::initializer_list<TControl*>{
             f().Label4, f().Edit2, f().Button14, f().ComboBox3, f().RadioGroup3, f().RadioGroup4,
             f().FiltrData1, f().CheckListBoxSemja1, f().Label14, f().RadioGroup6, f().FiltrData2,
             f().Label16, f().ComboBox8})
        EXPECT_FALSE(c->Visible());
    EXPECT_EQ(f().Edit2->Text(), "Ив");
    gui::choose(*f().ComboBox2, 0);
    EXPECT_TRUE(f().Edit2->Visible());
    gui::type(*f().Edit2, "ан");
    // Typing "ан" after the kept "Ив" gives "Иван", so the criterion follows the edit box's full
    // text.
    EXPECT_EQ(kriterij(0, 0), "Иван");
    // Switching back to a field finds its criterion unchanged.
    gui::choose(*f().ComboBox2, 7);
    EXPECT_EQ(kriterij(0, 7), "f");
}

TEST_F(FilterPanel, ApplyShowsTheFoundEmployeesAndCancelRestoresAll)
{
    glavnoe().N1_3->Click();
    gui::choose(*f().ComboBox2, 7);
    gui::click(*f().RadioGroup3, 1);
    gui::choose(*f().ComboBox5, 13);
    gui::tick(*f().CheckListBoxSemja2, 2);
    // Applies two criteria: field 7 "f" in box 0 and family tick 2 in box 1. The result "2,2,4,"
    // lists code 2 twice, and the main list shows one row per listed code, hence two rows for
    // "Петрова Анна".
    f().Button3->Click();
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(k->s.spisokKodov, "2,2,4,");
    EXPECT_EQ(imena(),
              (std::vector<std::string>{"Петрова Анна", "Петрова Анна", "Кузнецова Мария"}));
    EXPECT_EQ(glavnoe().Caption(), zagolovok + " (Применен фильтр)");
    EXPECT_TRUE(k->dialogi.messages().empty());

    // The criteria survive: applying again from a reopened panel with the same fields.
    glavnoe().N1_3->Click();
    gui::choose(*f().ComboBox2, 7);
    gui::choose(*f().ComboBox5, 13);
    // Return in a field box applies just as Button3 does. The marker is appended again, so it now
    // appears twice.
    gui::press(*f().ComboBox5, Qt::Key_Return);
    EXPECT_EQ(k->s.spisokKodov, "2,2,4,");
    EXPECT_EQ(glavnoe().Caption(), zagolovok + " (Применен фильтр) (Применен фильтр)");

    glavnoe().N1_3->Click();
    // Cancel sets the code list to "-1", meaning all employees, resets the caption and clears
    // every stored criterion. Checkbox ticks stay set.
    f().Button9->Click();
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(k->s.spisokKodov, "-1");
    EXPECT_EQ(imena(), (std::vector<std::string>{"Иванов Иван", "Петрова Анна", "Сидоров Олег",
                                                 "Кузнецова Мария", "Смирнов Пётр"}));
    EXPECT_EQ(glavnoe().Caption(), "Перечень сотрудников");
    EXPECT_EQ(f().ComboBox2->ItemIndex(), -1);
    EXPECT_FALSE(f().CheckListBoxSemja2->Visible());
    EXPECT_FALSE(f().Label14->Visible());
    EXPECT_TRUE(f().CheckListBoxSemja2->Checked(2)) << "ticks stay";
    for (const auto& nabor : f().filtrZnach)
        for (const std::string& t : nabor)
            EXPECT_EQ(t, "");

    // With no field chosen nothing is found: the message, all employees, the marker.
    glavnoe().N1_3->Click();
    // With no field chosen the apply finds nothing. It shows the message and falls back to all
    // employees, yet the caption still gets the marker.
    gui::press(*f().ComboBox7, Qt::Key_Return);
    EXPECT_EQ(k->dialogi.messages(),
              std::vector<std::string>{"Фильтр не дал результатов! Будут показаны все записи"});
    EXPECT_EQ(k->s.spisokKodov, "-1");
    EXPECT_EQ(glavnoe().Caption(), "Перечень сотрудников (Применен фильтр)");
    EXPECT_FALSE(f().Visible());
    // Esc closes without applying.
    glavnoe().N1_3->Click();
    // Escape closes the panel. The message count is still 1, so no second apply ran.
    gui::press(*f().ComboBox2, Qt::Key_Escape);
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(k->dialogi.messages().size(), 1u);
}

TEST_F(FilterPanel, PresetsShowTheWorkingOrTheDismissed)
{
    // The preset chooses field 6 in the first box and applies at once, without showing the panel.
    glavnoe().N1_6->Click();
    EXPECT_EQ(k->s.spisokKodov, "1,2,5,");
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(glavnoe().Caption(), zagolovok + " (Применен фильтр)");
    EXPECT_EQ(f().ComboBox2->ItemIndex(), 6);
    EXPECT_EQ(f().ComboBox5->ItemIndex(), -1);
    glavnoe().N1_7->Click();
    EXPECT_EQ(k->s.spisokKodov, "3,");
    // After N1_7, field 6 of box 0 holds "1" and the list is code 3 alone.
    EXPECT_EQ(kriterij(0, 6), "1");
    EXPECT_TRUE(k->dialogi.messages().empty());
}

// Every employee has UVOLEN "0", so this preset matches no one. The grid keeps its header and both
// rows, three in all.
TEST(FilterPresets, NoDismissedEmployeeShowsTheMessageAndAll)
{
    Ustanovka u;
    u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Иванов"}, {"UVOLEN", "0"}},
                            {{"KOD", "2"}, {"FIO", "Петров"}, {"UVOLEN", "0"}}});
    Korvel k(u);
    k.form1->N1_7->Click();
    EXPECT_EQ(k.dialogi.messages(),
              std::vector<std::string>{"Фильтр не дал результатов! Будут показаны все записи"});
    EXPECT_EQ(k.s.spisokKodov, "-1");
    EXPECT_EQ(k.form1->StringGrid1->RowCount(), 3);
}

TEST(FilterFailure, AFailedApplyLeavesTheListAndItsCodesAsTheyWere)
{
    Ustanovka u;
    ustanovkaFiltrov(u);
    // The second birth date, 31.02.1990, is not a valid calendar date, so a birth-date criterion
    // has a record it cannot read.
    u.dannye("passport.dbf", {{{"KOD", "1"}, {"DATA_ROZHD", "01.01.1950"}},
                              {{"KOD", "4"}, {"DATA_ROZHD", "31.02.1990"}}});
    Korvel k(u);
    TForm1& glavnoe = *k.form1;
    TForm3& f = *k.form3;
    glavnoe.N1_6->Click();
    ASSERT_EQ(k.s.spisokKodov, "1,2,5,");
    const std::string zagolovok = glavnoe.Caption();
    glavnoe.N1_3->Click();
    gui::choose(*f.ComboBox2, 8);
    gui::click(*f.RadioGroup4, 2);
    // Applies a criterion on field 8 with RadioGroup4 item 2. The apply reports one error naming
    // the file and the bad value, and leaves the preset's codes and caption as they were.
    gui::press(*f.ComboBox2, Qt::Key_Return);
    ASSERT_EQ(k.dialogi.errors().size(), 1u);
    EXPECT_NE(k.dialogi.errors()[0].find("passport.dbf"), std::string::npos)
        << k.dialogi.errors()[0];
    EXPECT_NE(k.dialogi.errors()[0].find("31.02.1990"), std::string::npos);
    EXPECT_EQ(k.s.spisokKodov, "1,2,5,");
    EXPECT_EQ(glavnoe.Caption(), zagolovok);
    EXPECT_TRUE(f.Visible()) << "the window stays open for a correction";
    // A row of the list still selects the employee it shows.
    glavnoe.StringGrid1->setRow(3);
    EXPECT_EQ(k.s.tekKod, 5);
}

}  // namespace
