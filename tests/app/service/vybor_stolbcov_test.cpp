// The column choice through the real windows: the ticks kept in the column list and in Stolb,
// "О К" writing Stolb and refilling the list, "Отмена" putting them back, and a Stolb changed
// under the panel.
#include "app/service/vybor_stolbcov.h"
#include "platform/os/errors.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/support/gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using fixture::Ustanovka;

// Two employees and three Stolb rows flagged POKAZ 1, 0 and 1, so the grid starts with the FIO and
// OKLAD columns and the INN column hidden.
class VyborStolbcov : public testing::Test {
protected:
    VyborStolbcov()
    {
        u.dannye("Osnova.dbf",
                 {{{"KOD", "1"}, {"FIO", "Иванов Иван"}, {"OKLAD", "1000"}, {"INN", "7701"}},
                  {{"KOD", "2"}, {"FIO", "Петрова Анна"}, {"OKLAD", "2000"}, {"INN", "7702"}}});
        u.stolb({{{"NOM", "1"},
                  {"STOLB_GRID", "Ф.И.О."},
                  {"SHIRINA", "30"},
                  {"POLE_BAZY", "FIO"},
                  {"NOMER_BAZY", "1"},
                  {"POKAZ", "1"}},
                 {{"NOM", "2"},
                  {"STOLB_GRID", "ИНН"},
                  {"SHIRINA", "20"},
                  {"POLE_BAZY", "INN"},
                  {"NOMER_BAZY", "1"},
                  {"POKAZ", "0"}},
                 {{"NOM", "3"},
                  {"STOLB_GRID", "Оклад"},
                  {"SHIRINA", "20"},
                  {"POLE_BAZY", "OKLAD"},
                  {"NOMER_BAZY", "1"},
                  {"POKAZ", "1"}}});
        // Built last, once u already holds both tables.
        k = std::make_unique<Korvel>(u);
    }
    TForm3& f() { return *k->form3; }
    TCheckListBox& spisok() { return *k->form3->CheckListBox1; }
    // Starts at column 1: column 0 is the one that stays when every column is unticked, as the
    // second test shows with ColCount 1.
    std::vector<std::string> zagolovkiSpiska()
    {
        std::vector<std::string> z;
        for (int c = 1; c < k->form1->StringGrid1->ColCount(); ++c)
            z.push_back(k->form1->StringGrid1->Cells(c, 0));
        return z;
    }
    // Reads Stolb back from the file, so it shows what was written and not what tablStolb holds in
    // memory.
    std::vector<std::string> flagiNaDiske()
    {
        const app::Tablica t = app::prochitannajaTablica(u / "Stolb");
        std::vector<std::string> f;
        for (int32_t N = 1; N <= t.kolZapisej(); ++N)
            f.push_back(app::znachenie(t, N, "POKAZ"));
        return f;
    }
    std::vector<bool> otmetki()
    {
        std::vector<bool> o;
        for (int i = 0; i < spisok().Items().Count(); ++i)
            o.push_back(spisok().Checked(i));
        return o;
    }

    Ustanovka u;
    std::unique_ptr<Korvel> k;
};

TEST_F(VyborStolbcov, OpensWithEveryColumnAndItsMark)
{
    k->form1->N2_7->Click();
    EXPECT_EQ(f().Caption(), "Подбор колонок");
    EXPECT_EQ(f().ClientWidth(), 305);
    EXPECT_EQ(f().ClientHeight(), 313);
    EXPECT_TRUE(f().PanelStolb->Visible());
    EXPECT_EQ(spisok().Items().Count(), 3);
    EXPECT_EQ(spisok().Items()[1], "ИНН");
    EXPECT_EQ(otmetki(), (std::vector<bool>{true, false, true}));
}

// Ticking items 0 and 2 turns their marks off. The in-memory POKAZ changes at once, while the file
// keeps 1, 0, 1 until "О К" (Button15) writes 0, 0, 0.
TEST_F(VyborStolbcov, UntickingEveryColumnLeavesTheMarkerColumnAloneAndWritesZeros)
{
    k->form1->N2_7->Click();
    gui::tick(spisok(), 0);
    gui::tick(spisok(), 2);
    EXPECT_EQ(k->s.tablStolb.kolZapisej(), 3);
    EXPECT_EQ(app::znachenie(k->s.tablStolb, 3, "POKAZ"), "0") << "in memory at once";
    EXPECT_EQ(flagiNaDiske(), (std::vector<std::string>{"1", "0", "1"}));
    f().Button15->Click();
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(k->form1->StringGrid1->ColCount(), 1);
    EXPECT_EQ(flagiNaDiske(), (std::vector<std::string>{"0", "0", "0"}));
}

// Ticking item 1 turns INN on. After "О К" the refilled grid places it between its neighbours by
// Stolb order, and row 2 carries Петрова's INN 7702.
TEST_F(VyborStolbcov, ATickedHiddenColumnAppearsAtItsPlaceAfterOk)
{
    EXPECT_EQ(zagolovkiSpiska(), (std::vector<std::string>{"Ф.И.О.", "Оклад"}));
    k->form1->N2_7->Click();
    gui::tick(spisok(), 1);
    f().Button15->Click();
    EXPECT_EQ(zagolovkiSpiska(), (std::vector<std::string>{"Ф.И.О.", "ИНН", "Оклад"}));
    EXPECT_EQ(k->stroka(2), (std::vector<std::string>{"Петрова Анна", "7702", "2000"}));
    EXPECT_EQ(flagiNaDiske(), (std::vector<std::string>{"1", "1", "1"}));
    // The closing after the write keeps the marks in memory.
    EXPECT_FALSE(f().Visible());
    k->form1->N2_7->Click();
    EXPECT_EQ(otmetki(), (std::vector<bool>{true, true, true}));
}

// "Отмена", the close box and another panel each put the ticks back as they were at the opening.
TEST_F(VyborStolbcov, EveryWayOutButOkPutsTheMarksBackInMemoryAndLeavesTheFile)
{
    // Each exit is paired with its name, which SCOPED_TRACE shows when that exit fails.
    const std::vector<std::pair<const char*, std::function<void()>>> vyhody = {
        {"Отмена", [&] { f().Button16->Click(); }},
        {"the close box", [&] { f().Close(); }},
        {"the search panel", [&] { k->form1->N2_1->Click(); }},
    };
    for (const auto& [vyhod, dejstvie] : vyhody) {
        SCOPED_TRACE(vyhod);
        // A snapshot of the raw in-memory table, taken before each round opens the panel.
        const std::string prezhde = k->s.tablStolb.dannye();
        k->form1->N2_7->Click();
        gui::tick(spisok(), 1);
        // Proves the tick changed memory, so the equality after the exit shows a restore and not
        // an untouched table.
        ASSERT_NE(k->s.tablStolb.dannye(), prezhde);
        dejstvie();
        EXPECT_EQ(k->s.tablStolb.dannye(), prezhde);
        EXPECT_EQ(flagiNaDiske(), (std::vector<std::string>{"1", "0", "1"}));
        f().Close();
        k->form1->N2_7->Click();
        EXPECT_EQ(otmetki(), (std::vector<bool>{true, false, true}));
        f().Close();
        // No later refill shows the column.
        k->form1->perezapolnenieSpiska(k->s.spisokKodov);
        EXPECT_EQ(zagolovkiSpiska(), (std::vector<std::string>{"Ф.И.О.", "Оклад"}));
    }
}

// Row 1 is removed while the panel still lists three columns, so three marks meet a two-row table.
TEST_F(VyborStolbcov, AStolbChangedUnderThePanelGetsNoFlagOfAnotherColumn)
{
    k->form1->N2_7->Click();
    // The settings remove the first row while the choice is listed.
    k->s.tablStolb.udalenieZapisi(1);
    const std::string prezhde = k->s.tablStolb.dannye();
    // The three-flag call throws os::RangeError and leaves both the table bytes and the panel's
    // listed flag for INN unchanged.
    EXPECT_THROW(app::otmetkiStolbcov(k->s, {false, true, true}), os::RangeError);
    EXPECT_EQ(k->s.tablStolb.dannye(), prezhde);
    EXPECT_EQ(k->s.stolbcy[1].pokazStolbca, "0");
    // The user's click shows the message; nothing is written past the table.
    gui::tick(spisok(), 0);
    // The same mismatch through a real click ends in exactly one error dialog and no write.
    EXPECT_EQ(k->dialogi.errors().size(), 1u);
    EXPECT_EQ(k->s.tablStolb.dannye(), prezhde);
    // Opened again, the choice lists Stolb as it is now.
    k->form1->N2_7->Click();
    ASSERT_EQ(spisok().Items().Count(), 2);
    EXPECT_EQ(spisok().Items()[0], "ИНН");
    // After reopening, item 0 is INN, now row 1. Ticking it sets that row's POKAZ to 1, and row 2
    // (Оклад) keeps its 1.
    gui::tick(spisok(), 0);
    EXPECT_EQ(app::znachenie(k->s.tablStolb, 1, "POKAZ"), "1");
    EXPECT_EQ(app::znachenie(k->s.tablStolb, 2, "POKAZ"), "1");
}

}  // namespace
