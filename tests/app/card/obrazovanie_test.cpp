// The card's education grid and editor, through the real window.
#include "tests/app/card/form2_fixture.h"

#include <gtest/gtest.h>

namespace {

using kartochka::Karta;

// Employee 1's entries, one per document kind case; employee 2's one entry stands between them.
void obrazovanie(fixture::Ustanovka& u)
{
    // Records are numbered 1 to 7 in this order. Employee 1 owns records 1, 3, 4, 5, 6 and 7, so
    // its grid rows 1 to 6 map to them, and row 6 is the record whose DOK "ab" is no number.
    u.dannye("obraz.dbf", {{{"KOD", "1"},
                            {"UCHEB", "Институт"},
                            {"SPEC", "Механика"},
                            {"KVALIFIK", "Инженер"},
                            {"GOD_OKON", "1990"},
                            {"DOK", "1"},
                            {"DOK_SER", "ТВ"},
                            {"DOK_NOM", "384112"}},
                           {{"KOD", "2"}, {"UCHEB", "Техникум"}, {"DOK", "0"}},
                           {{"KOD", "1"}, {"UCHEB", "Курсы"}, {"DOK", ""}},
                           {{"KOD", "1"}, {"UCHEB", "Школа"}, {"DOK", "0"}},
                           {{"KOD", "1"}, {"UCHEB", "Аспирантура"}, {"DOK", "-1"}},
                           {{"KOD", "1"}, {"UCHEB", "Семинар"}, {"DOK", "2"}},
                           {{"KOD", "1"}, {"UCHEB", "Кружок"}, {"DOK", "ab"}}});
}

// Uses the education table's field index as the grid column, because the grid's columns follow the
// table's fields.
int stolbec(Korvel& k, const char* pole)
{
    return app::pole(k.s.tablObraz, pole);
}

TEST(Obrazovanie, GridShowsTheSchoolAndTheSpecialityOnly)
{
    Karta c({}, obrazovanie);
    c.otkryt(1);
    TStringGrid& g = *c.f().StringGrid3;
    // The header row plus employee 1's six entries; employee 2's record 2 is not shown.
    ASSERT_EQ(g.RowCount(), 7);
    // Row 2 holds record 3, so the grid keeps record order and skips employee 2's entry.
    EXPECT_EQ(g.Cells(stolbec(*c.k, "UCHEB"), 2), "Курсы");
    // The two shown columns split the grid's width less 5 between them; a width of 405 would give
    // each column 200.
    const int polovina = (g.Width() - 5) / 2;
    for (int col = 0; col < g.ColCount(); ++col) {
        const bool vidim = col == stolbec(*c.k, "UCHEB") || col == stolbec(*c.k, "SPEC");
        // Every other column is hidden with width -1.
        EXPECT_EQ(g.ColWidths(col), vidim ? polovina : -1) << col;
    }
    EXPECT_EQ(g.Cells(stolbec(*c.k, "UCHEB"), 0), "Учебное заведение");
    EXPECT_EQ(g.Cells(stolbec(*c.k, "SPEC"), 0), "Специальность");
    // Element 0 stands for the header row; element r is the record number shown in grid row r.
    EXPECT_EQ(c.f().indeksObraz.indeks, (tables::TIndex{0, 1, 3, 4, 5, 6, 7}));
}

// "и" shows the stored document kind by its index; "О К" stores the list's index, "-1" for none.
TEST(Obrazovanie, DocumentKindRoundTrip)
{
    struct Sluchaj {
        int stroka;
        int punkt;             // -1: no selection
        const char* zapisano;  // DOK after "О К"
    };
    // In this order: the empty and the "-1" kinds open right after a stored kind.
    const Sluchaj sluchai[] = {{1, 1, "1"}, {2, -1, "-1"}, {3, 0, "0"}, {4, -1, "-1"}, {5, 2, "2"}};
    // Rows 1 to 5 are records 1, 3, 4, 5 and 6. For example, row 2 holds an empty DOK, opens with
    // no selection and is written back as "-1".
    Karta c({}, obrazovanie);
    Korvel& k = *c.k;
    c.otkryt(1);
    TForm2& f = c.f();
    for (const Sluchaj& s : sluchai) {
        SCOPED_TRACE(s.stroka);
        f.StringGrid3->setRow(s.stroka);
        // Button16 is "и" and opens the editor on the selected row; Button17 below is "О К".
        f.Button16->Click();
        ASSERT_TRUE(f.GroupBox2->Visible());
        EXPECT_EQ(f.GroupBox2->Left(), 0);
        // The editor box is placed at 0, 104 each time it opens.
        EXPECT_EQ(f.GroupBox2->Top(), 104);
        EXPECT_EQ(f.ComboBox3->ItemIndex(), s.punkt);
        f.Button17->Click();
        EXPECT_FALSE(f.GroupBox2->Visible());
        // indeksObraz.zapis maps the grid row to its record number, so DOK is read from the table
        // itself rather than from the grid.
        EXPECT_EQ(app::znachenie(k.s.tablObraz, f.indeksObraz.zapis(s.stroka), "DOK"), s.zapisano);
    }
    f.StringGrid3->setRow(1);
    f.Button16->Click();
    EXPECT_EQ(f.Edit14->Text(), "Институт");
    EXPECT_EQ(f.Edit15->Text(), "Механика");
    EXPECT_EQ(f.Edit11->Text(), "Инженер");
    EXPECT_EQ(f.Edit24->Text(), "1990");
    EXPECT_EQ(f.Edit20->Text(), "ТВ");
    EXPECT_EQ(f.Edit23->Text(), "384112");
    // There are three kinds, indices 0 to 2. Record 6's "2" is therefore the last valid kind, and
    // record 1's "1" selects "Диплом".
    EXPECT_EQ(f.ComboBox3->Items().Count(), 3);
    EXPECT_EQ(f.ComboBox3->Items()[1], "Диплом");
}

TEST(Obrazovanie, ADocumentKindThatIsNoNumberKeepsTheEditorClosed)
{
    Karta c({}, obrazovanie);
    c.otkryt(1);
    TForm2& f = c.f();
    f.StringGrid3->setRow(6);
    gui::click(*f.Button16);
    // Opening the editor on the non-numeric kind reports exactly one error, which names the field
    // and quotes the value.
    ASSERT_EQ(c.k->dialogi.errors().size(), 1u);
    EXPECT_NE(c.k->dialogi.errors()[0].find("DOK"), std::string::npos);
    EXPECT_NE(c.k->dialogi.errors()[0].find("«ab»"), std::string::npos);
    EXPECT_FALSE(f.GroupBox2->Visible());
}

// "+" appends a blank entry at once; "Отмена" removes it again, "О К" fills it.
TEST(Obrazovanie, NewEntryCancelledOrWritten)
{
    Karta c({}, obrazovanie);
    Korvel& k = *c.k;
    c.otkryt(1);
    TForm2& f = c.f();
    const std::string bylo = k.s.tablObraz.dannye();
    f.Button14->Click();
    f.Button14->Click();  // twice without "О К": two blank entries
    // Seven records plus two blanks. The grid shows the header, six entries and two blanks, and
    // the current row is the last one.
    EXPECT_EQ(k.s.tablObraz.kolZapisej(), 9);
    EXPECT_EQ(f.StringGrid3->RowCount(), 9);
    EXPECT_EQ(f.tekStrokaObraz, 8);
    f.Button18->Click();  // removes the second "+"'s entry only
    EXPECT_EQ(k.s.tablObraz.kolZapisej(), 8);
    // Record 8, the blank from the first "+", remains and belongs to employee 1.
    EXPECT_EQ(app::znachenie(k.s.tablObraz, 8, "KOD"), "1");

    f.Button14->Click();
    // A fresh entry opens with no kind selected and empty fields, so "О К" stores DOK as "-1".
    EXPECT_EQ(f.ComboBox3->ItemIndex(), -1);
    EXPECT_EQ(f.Edit14->Text(), "");
    f.Edit14->setText("Университет");
    f.Button17->Click();
    ASSERT_EQ(k.s.tablObraz.kolZapisej(), 9);
    EXPECT_EQ(app::znachenie(k.s.tablObraz, 9, "UCHEB"), "Университет");
    EXPECT_EQ(app::znachenie(k.s.tablObraz, 9, "DOK"), "-1");
    // After "О К" the grid selects the new entry's row, which is the last one.
    EXPECT_EQ(f.StringGrid3->Row(), f.StringGrid3->RowCount() - 1);
    // All of the old data except its final byte is unchanged, so appending and removing left
    // records 1 to 7 untouched.
    EXPECT_EQ(k.s.tablObraz.dannye().substr(0, bylo.size() - 1), bylo.substr(0, bylo.size() - 1));
}

TEST(Obrazovanie, MinusOnTheOnlyEntryLeavesOneEmptyRow)
{
    Karta c({}, obrazovanie);
    Korvel& k = *c.k;
    // Employee 2 owns only record 2.
    c.otkryt(2);
    TForm2& f = c.f();
    f.Button15->Click();
    EXPECT_EQ(k.s.tablObraz.kolZapisej(), 6);
    // With no entry left, the grid keeps one empty row under the header.
    EXPECT_EQ(f.StringGrid3->RowCount(), 2);
    EXPECT_EQ(f.StringGrid3->Cells(stolbec(k, "UCHEB"), 1), "");
    f.Button15->Click();
    // A second "-" with no entry finds nothing to remove.
    EXPECT_EQ(k.s.tablObraz.kolZapisej(), 6);
    // Removing record 2 moved the later records down, leaving six records numbered 1 to 6, all of
    // them employee 1's.
    for (int32_t n = 1; n <= 6; ++n)
        EXPECT_EQ(app::znachenie(k.s.tablObraz, n, "KOD"), "1");
}

}  // namespace
