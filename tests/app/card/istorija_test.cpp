// The card's history panel, through the real window.
#include "tests/app/card/form2_fixture.h"

#include <gtest/gtest.h>

namespace {

using kartochka::Karta;

// Employee 1 works, with one record per way a code reads; employee 2 is dismissed by its last
// record; employee 3 has none.
void istorija(fixture::Ustanovka& u)
{
    // Employee 1's four records are interleaved with employee 2's, so the grid must pick out one
    // employee's records in table order. The cases below expect OTDEL and DOLZH 9 to read as
    // deleted, missing codes to read as not given, and VID_RAB 7 to read like a missing one.
    u.dannye("trud.dbf",
             {{{"KOD", "1"}, {"N_IZM", "1"}, {"D_IZM", "01.02.2010"}, {"VID_RAB", "0"}},
              {{"KOD", "1"}, {"N_IZM", "2"}, {"OTDEL", "1"}, {"DOLZH", "2"}, {"VID_RAB", "1"}},
              {{"KOD", "2"}, {"N_IZM", "1"}, {"OTDEL", "2"}, {"PR_UVOL", "Востановлен"}},
              {{"KOD", "1"}, {"N_IZM", "3"}, {"OTDEL", "9"}, {"DOLZH", "9"}},
              {{"KOD", "1"},
               {"N_IZM", "4"},
               {"OTDEL", "2"},
               {"DOLZH", "1"},
               {"VID_RAB", "7"},
               {"PR_UVOL", "Востановлен"}},
              {{"KOD", "2"}, {"N_IZM", "2"}, {"D_UVOL", "01.03.2020"}, {"PR_UVOL", "Сокращение"}}});
}

// The grid column is the field's position in the history table, so grid columns follow the table's
// field order.
std::string jachejka(Karta& c, const char* pole, int stroka)
{
    return c.f().StringGrid2->Cells(app::pole(c.k->s.tablTrud, pole), stroka);
}
// A width of -1 is what these tests expect for a hidden column.
int shirina(Karta& c, const char* pole)
{
    return c.f().StringGrid2->ColWidths(app::pole(c.k->s.tablTrud, pole));
}

TEST(Istorija, CodesReadAsTexts)
{
    struct Sluchaj {
        int32_t kod;
        int stroka;
        const char *otdel, *vidRaboty, *dolzhnost;
    };
    // Each case gives an employee code, a grid row, where row 0 holds the captions, and the three
    // expected texts.
    const Sluchaj sluchai[] = {
        {1, 1, "отдел не указан", "Постоянный сотрудник", "должность не указана"},
        {1, 2, "Бухгалтерия", "Внешний совместитель", "Кладовщик"},
        {1, 3, "отдел удален", "Не указан", "должность удалена"},
        {1, 4, "Склад", "Не указан", "Директор"},
        {2, 1, "Склад", "Не указан", "должность не указана"},
        {3, 1, "отдел не указан", "Не указан", "должность не указана"},
    };
    Karta c({}, istorija);
    for (const Sluchaj& s : sluchai) {
        SCOPED_TRACE(std::to_string(s.kod) + "/" + std::to_string(s.stroka));
        // Reopening the same Karta for each code refills the grid from that employee's records
        // alone.
        c.otkryt(s.kod);
        EXPECT_EQ(jachejka(c, "OTDEL", s.stroka), s.otdel);
        EXPECT_EQ(jachejka(c, "VID_RAB", s.stroka), s.vidRaboty);
        EXPECT_EQ(jachejka(c, "DOLZH", s.stroka), s.dolzhnost);
    }
    c.otkryt(1);
    // Four records plus the caption row give 5 rows. Employee 3 has no records yet still gets one
    // data row, showing every code as not given.
    EXPECT_EQ(c.f().StringGrid2->RowCount(), 5);
    EXPECT_EQ(jachejka(c, "N_IZM", 4), "4");  // table order, oldest first
    c.otkryt(3);
    EXPECT_EQ(c.f().StringGrid2->RowCount(), 2);
}

// The dismissal columns show only while the current record is a dismissal; the code and the
// change's date and number never.
TEST(Istorija, CaptionsWidthsAndHiddenColumns)
{
    struct Stolbec {
        const char* pole;
        int shirina;
        const char* zagolovok;
    };
    const Stolbec stolbcy[] = {
        {"KOD", -1, nullptr},
        {"D_IZM", -1, nullptr},
        {"N_IZM", -1, nullptr},
        {"D_POST", 80, "Дата приема"},
        {"OTDEL", 100, "Отдел"},
        {"OKLAD", 50, "Оклад"},
        {"D_DOG", 80, "Дата договора"},
        {"NOM_DOG", 50, "Номер договора"},
        {"D_PRIL", 80, "Дата приложения"},
        {"NOM_PRIL", 50, "Номер приложения"},
        {"VID_RAB", 100, "Вид работы"},
        {"DOLZH", 100, "Должность"},
    };
    Karta c({}, istorija);
    // Employee 1's last record has no D_UVOL and employee 2's has one, so only employee 2 shows
    // the dismissal columns.
    for (int32_t kod : {1, 2}) {
        SCOPED_TRACE(kod);
        c.otkryt(kod);
        for (const Stolbec& s : stolbcy) {
            EXPECT_EQ(shirina(c, s.pole), s.shirina) << s.pole;
            if (s.zagolovok != nullptr) {
                EXPECT_EQ(jachejka(c, s.pole, 0), s.zagolovok) << s.pole;
            }
        }
        const bool uvolen = kod == 2;
        EXPECT_EQ(shirina(c, "D_UVOL"), uvolen ? 80 : -1);
        EXPECT_EQ(shirina(c, "PR_UVOL"), uvolen ? 200 : -1);
        // The captions are set even while their columns are hidden.
        EXPECT_EQ(jachejka(c, "D_UVOL", 0), "Дата увольнения");
        EXPECT_EQ(jachejka(c, "PR_UVOL", 0), "Причина увольнения");
        // The field the card does not know keeps the filler's width and its name.
        EXPECT_EQ(jachejka(c, "ID_DOK", 0), "ID_DOK");
        EXPECT_GT(shirina(c, "ID_DOK"), 0);
    }
    // The dismissed employee's earlier record: no date, the card's "Востановлен".
    EXPECT_EQ(jachejka(c, "D_UVOL", 1), "");
    EXPECT_EQ(jachejka(c, "PR_UVOL", 1), "Востановлен");
    EXPECT_EQ(jachejka(c, "D_UVOL", 2), "01.03.2020");
}

TEST(Istorija, ButtonShowsAndHidesThePanelAndClosingHidesIt)
{
    Karta c({}, istorija);
    c.otkryt(1);
    TForm2& f = c.f();
    EXPECT_FALSE(f.GroupBox5->Visible());
    gui::click(*f.Button19);
    EXPECT_TRUE(f.GroupBox5->Visible());
    EXPECT_EQ(f.GroupBox5->Left(), 0);
    // When shown, the panel is placed at 0,35.
    EXPECT_EQ(f.GroupBox5->Top(), 35);
    gui::click(*f.Button19);
    EXPECT_FALSE(f.GroupBox5->Visible());
    // The panel is shown again before Close, so the reopen proves that closing is what hides it.
    gui::click(*f.Button19);
    f.Close();
    c.otkryt(1);
    EXPECT_FALSE(f.GroupBox5->Visible());
    // What is typed into the grid is never stored.
    const std::string bylo = c.k->s.tablTrud.dannye();
    // Row 1 of employee 1 is table record 1, whose OKLAD is empty, so the save must leave it
    // empty.
    f.StringGrid2->setCells(app::pole(c.k->s.tablTrud, "OKLAD"), 1, "999");
    f.Button2->Click();
    EXPECT_EQ(app::znachenie(c.k->s.tablTrud, 1, "OKLAD"), "");
}

}  // namespace
