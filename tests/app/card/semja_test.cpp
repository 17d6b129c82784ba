// The card's family grid and member editor, through the real window.
#include "tests/app/card/form2_fixture.h"

#include "tables/record_bytes.h"

#include <gtest/gtest.h>

namespace {

using kartochka::Karta;

// Employee 1 has records 1 and 3 of the table; employee 2 records 2 and 4 (the table's last);
// employee 3 none.
void semja(fixture::Ustanovka& u)
{
    // Records 1 to 4 in this order. Record 2's 31.02.1950 is no valid date, and record 4's S_TIP
    // "x" has no S_TIP_N.
    u.dannye("semja.dbf",
             {{{"KOD", "1"},
               {"S_TIP", "s"},
               {"S_TIP_N", "жена"},
               {"S_FIO", "Иванова Анна"},
               {"S_ADRES", "ул. Садовая, 1"},
               {"S_ROZHD", "14.05.1970"}},
              {{"KOD", "2"}, {"S_TIP", "r"}, {"S_FIO", "Петров Пётр"}, {"S_ROZHD", "31.02.1950"}},
              {{"KOD", "1"},
               {"S_TIP", "d"},
               {"S_TIP_N", "сын"},
               {"S_FIO", "Иванов Илья"},
               {"S_ROZHD", "2001"}},
              {{"KOD", "2"}, {"S_TIP", "x"}, {"S_FIO", "Петрова Ольга"}}});
}

// The stored bytes of the named field of record N, untrimmed.
std::string bajty(const app::Tablica& t, int32_t N, const std::string& pole)
{
    // bajtyPolja cuts the field's bytes out of the raw table data, so padding blanks stay visible
    // in the result.
    return std::string(tables::detail::bajtyPolja(t.baza(), t.dannye(), N, app::pole(t, pole)));
}

int stolbec(Korvel& k, const char* pole)
{
    // Uses the family table's field index as the grid column.
    return app::pole(k.s.tablSemja, pole);
}

TEST(Semja, GridShowsTheEmployeesMembersWithTheCardsCaptionsAndWidths)
{
    Karta c({}, semja);
    Korvel& k = *c.k;
    c.otkryt(1);
    TForm2& f = c.f();
    TStringGrid& g = *f.StringGrid1;
    // The header row plus employee 1's records 1 and 3.
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(stolbec(k, "S_FIO"), 1), "Иванова Анна");
    EXPECT_EQ(g.Cells(stolbec(k, "S_FIO"), 2), "Иванов Илья");
    EXPECT_EQ(g.Cells(stolbec(k, "S_ROZHD"), 2), "2001");
    struct Stolbec {
        const char* pole;
        int shirina;
        const char* zagolovok;
    };
    for (const Stolbec& s :
         {Stolbec{"KOD", -1, "KOD"}, Stolbec{"S_TIP", -1, "S_TIP"}, Stolbec{"S_TIP_N", 50, "Тип"},
          Stolbec{"S_FIO", 200, "Фамилия Имя Отчество"},
          Stolbec{"S_ADRES", 200, "Адрес проживания"}, Stolbec{"S_ROZHD", 90, "Дата рождения"}}) {
        // KOD and S_TIP are hidden with width -1 and keep their field names as captions.
        EXPECT_EQ(g.ColWidths(stolbec(k, s.pole)), s.shirina) << s.pole;
        EXPECT_EQ(g.Cells(stolbec(k, s.pole), 0), s.zagolovok) << s.pole;
    }
    // Element 0 is for the header; records 1 and 3 follow for grid rows 1 and 2.
    EXPECT_EQ(f.indeksSemja.indeks, (tables::TIndex{0, 1, 3}));

    // An employee without members: one empty row.
    c.otkryt(3);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(stolbec(k, "S_FIO"), 1), "");
    // The empty row is shown but is not counted in the index.
    EXPECT_EQ(f.indeksSemja.kolichestvo(), 0);
}

// "и" shows a member's kind of relation and birth date; "О К" writes them back.
TEST(Semja, EditorShowsAndWritesBackTheRelationAndTheBirthDate)
{
    struct Sluchaj {
        const char* sTip;
        const char* rozhdenie;
        int punkt;
        bool tochnaja;
        const char* god;
        os::Date data;  // the hidden or shown picker's date
        const char* zapisanTip;
        const char* zapisanaData;  // S_ROZHD's stored bytes
    };
    // When no exact date is stored, the picker shows today's date.
    const os::Date segodnja = os::today();
    // In this order: the empty date opens right after an exact one.
    const Sluchaj sluchai[] = {
        {"r", "1975", 0, false, "1975", segodnja, "r", "      1975"},
        {"s", "14.05.1970", 1, true, "", {1970, 5, 14}, "s", "14.05.1970"},
        {"d", "", 2, false, "", segodnja, "d", "          "},
        {"q", "99", 3, false, "99", segodnja, "x", "      99  "},
        {"", "1.2.03", 3, true, "", {2003, 2, 1}, "x", "01.02.2003"},
    };
    std::vector<fixture::Zapis> zapisi;
    // All five records belong to employee 1, so grid row r is record r.
    for (const Sluchaj& c : sluchai)
        zapisi.push_back({{"KOD", "1"}, {"S_TIP", c.sTip}, {"S_ROZHD", c.rozhdenie}});
    Karta karta({}, [&](fixture::Ustanovka& u) { u.dannye("semja.dbf", zapisi); });
    Korvel& k = *karta.k;
    karta.otkryt(1);
    TForm2& f = karta.f();
    f.Button7->Click();  // leaves the editor's birth-date controls as "+" left them
    // "Отмена" removes the record that "+" appended, leaving the five records; the count is
    // checked again at the end.
    f.Button11->Click();
    // Case by case: "r", "s" and "d" select items 0, 1 and 2, while an unknown or empty kind
    // selects item 3 and is written back as "x". A lone year goes to Edit28 and is stored after
    // six blanks. "1.2.03" is taken as the exact date 1 February 2003 and stored as "01.02.2003".
    for (int r = 1; r <= int(std::size(sluchai)); ++r) {
        const Sluchaj& c = sluchai[r - 1];
        SCOPED_TRACE(r);
        f.StringGrid1->setRow(r);
        f.Button9->Click();
        ASSERT_TRUE(f.GroupBox4->Visible());
        EXPECT_EQ(f.GroupBox4->Caption(), "Редактирование данных члена семьи");
        // The education panel is hidden while the family editor is open and shown again after "О
        // К".
        EXPECT_FALSE(f.PanelObraz->Visible());
        EXPECT_EQ(f.RadioGroup2->ItemIndex(), c.punkt);
        EXPECT_EQ(f.CheckBox4->Checked(), c.tochnaja);
        // The exactness check box decides whether the picker or the year edit is visible; only one
        // of them shows.
        EXPECT_EQ(f.EditData6->Visible(), c.tochnaja);
        EXPECT_EQ(f.Edit28->Visible(), !c.tochnaja);
        EXPECT_EQ(f.Edit28->Text(), c.god);
        // The picker's date is checked even while it is hidden. A case that follows an exact date
        // therefore shows the picker was reset to today.
        EXPECT_EQ(f.EditData6->Date(), c.data);
        f.Button10->Click();
        EXPECT_FALSE(f.GroupBox4->Visible());
        EXPECT_TRUE(f.PanelObraz->Visible());
        EXPECT_EQ(app::znachenie(k.s.tablSemja, r, "S_TIP"), c.zapisanTip);
        // S_ROZHD is ten bytes: a date fills it, a year follows six blanks with padding after it,
        // and an empty date is ten blanks.
        EXPECT_EQ(bajty(k.s.tablSemja, r, "S_ROZHD"), c.zapisanaData);
    }
    EXPECT_EQ(k.s.tablSemja.kolZapisej(), int(std::size(sluchai)));
    // None of the five dates raised an error.
    EXPECT_TRUE(k.dialogi.errors().empty());
}

TEST(Semja, NewMemberWithAYearAloneIsStoredAsSixBlanksAndFourCharacters)
{
    Karta c({}, semja);
    Korvel& k = *c.k;
    c.otkryt(1);
    TForm2& f = c.f();
    f.Button7->Click();
    // "+" has already appended a record before anything is typed, so the table holds 5 records and
    // the grid selects the new row 3.
    EXPECT_EQ(f.GroupBox4->Caption(), "Введение нового члена семьи");
    // Item 1 is preselected and is stored as S_TIP "s".
    EXPECT_EQ(f.RadioGroup2->ItemIndex(), 1);
    EXPECT_EQ(f.StringGrid1->Row(), 3);  // the new record's row
    EXPECT_EQ(k.s.tablSemja.kolZapisej(), 5);
    f.CheckBox4->setChecked(false);
    f.Edit28->setText("1975 г.");
    f.LabeledEdit1->setText("Иванова Мария");
    f.Edit6->setText("ул. Лесная, 5");
    // Button12 copies the address from Edit6 into LabeledEdit2.
    f.Button12->Click();
    EXPECT_EQ(f.LabeledEdit2->Text(), "ул. Лесная, 5");
    f.Button10->Click();

    const app::Tablica& t = k.s.tablSemja;
    EXPECT_EQ(bajty(t, 5, "S_ROZHD"), "      1975");
    // The new record takes the open employee's KOD.
    EXPECT_EQ(app::znachenie(t, 5, "KOD"), "1");
    EXPECT_EQ(app::znachenie(t, 5, "S_TIP"), "s");
    EXPECT_EQ(app::znachenie(t, 5, "S_ADRES"), "ул. Лесная, 5");
    EXPECT_EQ(f.StringGrid1->Cells(stolbec(k, "S_FIO"), 3), "Иванова Мария");
    // The grid shows the year without its leading blanks.
    EXPECT_EQ(f.StringGrid1->Cells(stolbec(k, "S_ROZHD"), 3), "1975");
}

// "Отмена" after "+" removes the record "+" appended and nothing else.
TEST(Semja, CancelAfterNewRemovesOnlyTheAppendedRecord)
{
    Karta c({}, semja);
    Korvel& k = *c.k;
    c.otkryt(1);
    TForm2& f = c.f();
    // Keeps the raw data from before the cancels so it can be compared byte for byte after each
    // round.
    const std::string bylo = k.s.tablSemja.dannye();
    struct Sluchaj {
        const char* imja;
        bool udalitNovuju;  // "-" on the new row while the editor is open
    };
    for (const Sluchaj& c :
         {Sluchaj{"plus, cancel", false}, Sluchaj{"plus, minus, cancel", true}}) {
        SCOPED_TRACE(c.imja);
        f.Button7->Click();
        // Each round starts from four records, so "+" appends record 5.
        ASSERT_EQ(k.s.tablSemja.kolZapisej(), 5);
        if (c.udalitNovuju)
            f.Button8->Click();
        // Whether or not "-" has already removed the new record, "Отмена" leaves exactly the four
        // original records.
        f.Button11->Click();
        EXPECT_EQ(k.s.tablSemja.dannye(), bylo);  // employee 2's last record is still there
        EXPECT_EQ(f.StringGrid1->RowCount(), 3);
        EXPECT_FALSE(f.GroupBox4->Visible());
        EXPECT_TRUE(f.PanelObraz->Visible());
    }
    // "Отмена" of an existing member's editor removes nothing.
    f.StringGrid1->setRow(2);
    f.Button9->Click();
    f.Button11->Click();
    // "Отмена" on an existing member's editor removes nothing.
    EXPECT_EQ(k.s.tablSemja.dannye(), bylo);
}

TEST(Semja, MinusRemovesTheSelectedMemberOfTheEmployeeOnly)
{
    Karta c({}, semja);
    Korvel& k = *c.k;
    c.otkryt(1);
    TForm2& f = c.f();
    f.StringGrid1->setRow(1);
    // Row 1 is record 1; removing it moves record 3 down to number 2.
    f.Button8->Click();
    const app::Tablica& t = k.s.tablSemja;
    ASSERT_EQ(t.kolZapisej(), 3);
    EXPECT_EQ(app::znachenie(t, 2, "S_FIO"), "Иванов Илья");
    // The only member left: the grid keeps one empty row; a further "-" does nothing.
    f.Button8->Click();
    // The second "-" removes employee 1's last member, which is now record 2.
    EXPECT_EQ(t.kolZapisej(), 2);
    EXPECT_EQ(f.StringGrid1->RowCount(), 2);
    EXPECT_EQ(f.StringGrid1->Cells(stolbec(k, "S_FIO"), 1), "");
    f.Button8->Click();
    EXPECT_EQ(t.kolZapisej(), 2);
    // Only employee 2's two records remain, renumbered 1 and 2.
    EXPECT_EQ(app::znachenie(t, 1, "S_FIO"), "Петров Пётр");
    EXPECT_EQ(app::znachenie(t, 2, "S_FIO"), "Петрова Ольга");
}

TEST(Semja, EmployeeWithoutMembersGetsTheFirstByOkAndNoneByCancel)
{
    Karta c({}, semja);
    Korvel& k = *c.k;
    c.otkryt(3);
    TForm2& f = c.f();
    // With no member present, "и" opens an empty editor in edit mode without appending a record.
    f.Button9->Click();
    EXPECT_TRUE(f.GroupBox4->Visible());
    EXPECT_EQ(f.GroupBox4->Caption(), "Редактирование данных члена семьи");
    EXPECT_EQ(f.LabeledEdit1->Text(), "");
    f.Button11->Click();
    // "Отмена" leaves the four records as they were.
    EXPECT_EQ(k.s.tablSemja.kolZapisej(), 4);
    f.Button9->Click();
    f.LabeledEdit1->setText("Сидорова Вера");
    f.Button10->Click();
    ASSERT_EQ(k.s.tablSemja.kolZapisej(), 5);
    // "О К" appends the first member as record 5 with employee 3's KOD.
    EXPECT_EQ(app::znachenie(k.s.tablSemja, 5, "KOD"), "3");
    EXPECT_EQ(f.StringGrid1->Cells(stolbec(k, "S_FIO"), 1), "Сидорова Вера");
}

TEST(Semja, ABirthDateThatIsNoDateKeepsTheEditorClosed)
{
    Karta c({}, semja);
    Korvel& k = *c.k;
    c.otkryt(2);
    TForm2& f = c.f();
    f.StringGrid1->setRow(1);
    // Employee 2's row 1 is record 2, whose 31.02.1950 is no date. Opening the editor reports one
    // error naming the field and the value.
    gui::click(*f.Button9);
    ASSERT_EQ(k.dialogi.errors().size(), 1u);
    EXPECT_NE(k.dialogi.errors()[0].find("S_ROZHD"), std::string::npos);
    EXPECT_NE(k.dialogi.errors()[0].find("31.02.1950"), std::string::npos);
    EXPECT_FALSE(f.GroupBox4->Visible());
}

// The editor writes the record it was opened for, and refuses when the table was changed
// elsewhere since.
TEST(Semja, EditorActsOnTheRecordItWasOpenedFor)
{
    Karta c({}, semja);
    Korvel& k = *c.k;
    c.otkryt(1);
    TForm2& f = c.f();
    const app::Tablica& t = k.s.tablSemja;
    f.StringGrid1->setRow(1);
    f.Button9->Click();
    f.StringGrid1->setRow(2);  // the editors are not modal
    f.LabeledEdit1->setText("Иванова Анна Петровна");
    f.Button10->Click();
    // The editor writes record 1, the row it was opened for, and not record 3 on the row selected
    // afterwards.
    EXPECT_EQ(app::znachenie(t, 1, "S_FIO"), "Иванова Анна Петровна");
    EXPECT_EQ(app::znachenie(t, 3, "S_FIO"), "Иванов Илья");

    // Another window changes the table while the editor is open.
    f.StringGrid1->setRow(1);
    f.Button9->Click();
    // izmeneniePolja changes record 2 directly, as another window would. The data is saved right
    // after so the test can show the refused "О К" writes nothing.
    k.s.tablSemja.izmeneniePolja(2, "S_FIO", "Петров П.");
    const std::string bylo = t.dannye();
    f.LabeledEdit1->setText("Другое имя");
    gui::click(*f.Button10);
    EXPECT_EQ(t.dannye(), bylo);
    ASSERT_EQ(k.dialogi.errors().size(), 1u);
    EXPECT_NE(k.dialogi.errors()[0].find("изменились в другом окне"), std::string::npos);
    // Closes the refused editor.
    f.Button11->Click();

    // "-" on rows filled before the change refuses too, and shows the rows anew.
    k.s.tablSemja.izmeneniePolja(2, "S_FIO", "Петров Пётр");
    // Setting the name back is itself a change, so rows filled before it are stale and "-"
    // refuses.
    gui::click(*f.Button8);
    EXPECT_EQ(t.kolZapisej(), 4);
    EXPECT_EQ(k.dialogi.errors().size(), 2u);
    // The refusal refilled the grid, so the index's counter now matches the table's.
    EXPECT_EQ(f.indeksSemja.schetchik, t.schetchik());
}

TEST(Semja, DoubleClickOpensTheSelectedMember)
{
    Karta c({}, semja);
    c.otkryt(1);
    TForm2& f = c.f();
    f.StringGrid1->setRow(2);
    // Calls the handler directly, with the grid as the sender.
    f.StringGrid1->OnDblClick(f.StringGrid1);
    EXPECT_TRUE(f.GroupBox4->Visible());
    EXPECT_EQ(f.LabeledEdit1->Text(), "Иванов Илья");
    // Edit21 shows record 3's S_TIP_N.
    EXPECT_EQ(f.Edit21->Text(), "сын");
}

}  // namespace
