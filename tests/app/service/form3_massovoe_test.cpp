// The bulk change through the real windows: the panel's opening, the column choice, the list and
// date picker laid over a value cell and bound to its row, "Заполнить" keeping stored codes,
// "O K" writing the tables, refilling the list and selecting the current employee again, and the
// employees and columns it cannot write.
#include "platform/os/dates.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/app/service/zapisi.h"
#include "tests/support/gui.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

namespace {

using fixture::Ustanovka;
using zapisi::naDiske;
using zapisi::Zapisi;

fixture::Zapis kolonka(const char* nom, const char* zagolovok, const char* pole, const char* baza,
                       const char* pokaz)
{
    return {{"NOM", nom},        {"STOLB_GRID", zagolovok}, {"SHIRINA", "30"},
            {"POLE_BAZY", pole}, {"NOMER_BAZY", baza},      {"POKAZ", pokaz}};
}

// The columns of the choice, by item.
enum Kolonka { kFio, kDolzhnost, kOklad, kDataRozhd, kAdres, kKod, kOkladIstorii };

// Three employees; 2 has no passport record and no history.
void ustanovka(Ustanovka& u)
{
    u.stolb({kolonka("1", "Ф.И.О.", "FIO", "1", "1"), kolonka("2", "Должность", "DOLZH", "1", "1"),
             kolonka("3", "Оклад", "OKLAD", "1", "0"),
             kolonka("4", "Дата рождения", "DATA_ROZHD", "2", "0"),
             kolonka("5", "Адрес", "ADRESS", "2", "0"), kolonka("6", "Код", "KOD", "1", "0"),
             kolonka("7", "Оклад по истории", "OKLAD", "4", "0")});
    u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Иванов"}, {"DOLZH", "1"}, {"OKLAD", "100"}},
                            {{"KOD", "2"}, {"FIO", "Петров"}, {"DOLZH", "2"}, {"OKLAD", "200"}},
                            {{"KOD", "3"}, {"FIO", "Сидоров"}, {"DOLZH", "7"}, {"OKLAD", "300"}}});
    u.dannye("dolzh.dbf", {{{"NOM", "1"}, {"DOLZH", "Инженер"}},
                           {{"NOM", "2"}, {"DOLZH", "Бухгалтер"}},
                           {{"NOM", "3"}, {"DOLZH", "Кладовщик"}}});
    u.dannye("trud.dbf", {{{"KOD", "1"}, {"N_IZM", "1"}, {"DOLZH", "1"}, {"OKLAD", "100"}},
                          {{"KOD", "3"}, {"N_IZM", "2"}, {"DOLZH", "7"}, {"OKLAD", "300"}}});
    u.dannye("passport.dbf",
             {{{"KOD", "1"}, {"ADRESS", "Москва"}}, {{"KOD", "3"}, {"DATA_ROZHD", "03.03.1973"}}});
}

class Obrabotka : public testing::Test {
protected:
    Obrabotka()
    {
        ustanovka(u);
        k = std::make_unique<Korvel>(u);
        k->form1->N1_8->Click();
        k->form3->DataIzm->setDate(kData);
    }
    TForm3& f() { return *k->form3; }
    TStringGrid& setka() { return *k->form3->ValueList; }
    // The user clicks a cell of the value list.
    void jachejka(int col, int row)
    {
        bool mozhno = true;
        f().ValueListSelectCell(&setka(), col, row, mozhno);
        ASSERT_TRUE(mozhno);
    }
    std::vector<std::string> kolonkaSetki(int col)
    {
        std::vector<std::string> v;
        for (int r = 1; r < setka().RowCount(); ++r)
            v.push_back(setka().Cells(col, r));
        return v;
    }
    const os::Date kData{2024, 3, 15};
    Ustanovka u;
    std::unique_ptr<Korvel> k;
};

TEST_F(Obrabotka, OpensWithTheListedEmployeesAndEveryColumnOnOffer)
{
    EXPECT_EQ(f().Caption(), "Общая обработка");
    EXPECT_EQ(f().ClientWidth(), 313);
    EXPECT_EQ(f().ClientHeight(), 350);
    EXPECT_TRUE(f().PanelObrab->Visible());
    EXPECT_EQ(setka().ColCount(), 2);
    EXPECT_EQ(kolonkaSetki(0), (std::vector<std::string>{"Иванов", "Петров", "Сидоров"}));
    EXPECT_EQ(f().ComboBox4->Items().Count(), 7) << "hidden columns too";
    EXPECT_EQ(f().ComboBox4->ItemIndex(), -1);
    EXPECT_TRUE(f().ComboBox4->Visible());
    EXPECT_FALSE(f().ValueComboBox->Visible());
    EXPECT_FALSE(f().ValueData->Visible());

    // Without a column "Заполнить" and "O K" do nothing.
    const std::string osnova = fixture::bajty(u.bazy("Osnova.dbf"));
    f().Button21->Click();
    f().Button17->Click();
    EXPECT_EQ(kolonkaSetki(1), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(f().Visible());
    EXPECT_EQ(fixture::bajty(u.bazy("Osnova.dbf")), osnova);

    // A coded column, then the panel opened again over a filtered list: two empty columns.
    gui::choose(*f().ComboBox4, kDolzhnost);
    f().Button21->Click();
    EXPECT_EQ(setka().ColCount(), 3);
    k->s.spisokKodov = "3,1,";
    k->form1->N1_8->Click();
    EXPECT_EQ(setka().ColCount(), 2);
    EXPECT_EQ(setka().Cells(1, 0), "");
    EXPECT_EQ(kolonkaSetki(0), (std::vector<std::string>{"Сидоров", "Иванов"}));
    EXPECT_EQ(kolonkaSetki(1), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(f().ComboBox4->Visible());
}

TEST_F(Obrabotka, APositionPickedWritesItsNumberAndFilledRowsKeepTheirs)
{
    gui::choose(*f().ComboBox4, kDolzhnost);
    EXPECT_FALSE(f().ComboBox4->Visible());
    EXPECT_EQ(setka().Cells(1, 0), "Должность");
    EXPECT_EQ(setka().ColCount(), 3);
    EXPECT_EQ(setka().ColWidths(2), -1);
    EXPECT_EQ(f().ValueComboBox->Items().Count(), 3);

    f().Button21->Click();
    // Stored numbers show as names; a removed position's number as it stands.
    EXPECT_EQ(kolonkaSetki(1), (std::vector<std::string>{"Инженер", "Бухгалтер", "7"}));
    EXPECT_EQ(kolonkaSetki(2), (std::vector<std::string>{"1", "2", "7"}));

    jachejka(1, 2);
    ASSERT_TRUE(f().ValueComboBox->Visible());
    EXPECT_EQ(f().ValueComboBox->ItemIndex(), 1) << "the list starts at the row's value";
    // Passing on to another row leaves row 2 as it was; the list moves with the selection.
    jachejka(0, 3);
    EXPECT_FALSE(f().ValueComboBox->Visible());
    jachejka(1, 1);
    gui::choose(*f().ValueComboBox, 2);
    EXPECT_FALSE(f().ValueComboBox->Visible());
    EXPECT_EQ(kolonkaSetki(1), (std::vector<std::string>{"Кладовщик", "Бухгалтер", "7"}));
    EXPECT_EQ(kolonkaSetki(2), (std::vector<std::string>{"3", "2", "7"}));

    f().Button17->Click();
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(naDiske(u.bazy("Osnova.dbf"), {"KOD", "DOLZH"}),
              (Zapisi{{"1", "3"}, {"2", "2"}, {"3", "7"}}));
    EXPECT_EQ(naDiske(u.bazy("trud.dbf"), {"KOD", "N_IZM", "D_IZM", "DOLZH", "OKLAD"}),
              (Zapisi{{"1", "1", "", "1", "100"},
                      {"3", "2", "", "7", "300"},
                      {"1", "2", "15.03.2024", "3", "100"},
                      {"2", "1", "15.03.2024", "2", ""},
                      {"3", "3", "15.03.2024", "7", "300"}}));
    // The list shows the new position's name after its refill.
    EXPECT_EQ(k->stroka(1), (std::vector<std::string>{"Иванов", "Кладовщик"}));
}

TEST_F(Obrabotka, TheDatePickerWritesOnlyIntoTheRowItLiesOverAndOnlyWhenChanged)
{
    gui::choose(*f().ComboBox4, kDataRozhd);
    EXPECT_EQ(setka().ColCount(), 2) << "a date column has no code column";
    f().Button21->Click();
    EXPECT_EQ(kolonkaSetki(1), (std::vector<std::string>{"", "", "03.03.1973"}));

    jachejka(1, 3);
    ASSERT_TRUE(f().ValueData->Visible());
    EXPECT_EQ(f().ValueData->Date(), (os::Date{1973, 3, 3}));
    jachejka(1, 1);  // an empty row: the picker shows today and writes nothing yet
    ASSERT_TRUE(f().ValueData->Visible());
    EXPECT_EQ(f().ValueData->Date(), os::today());
    jachejka(1, 2);
    gui::dayUp(*f().ValueData);
    const std::string zavtra = os::formatShortDate(f().ValueData->Date());
    EXPECT_EQ(kolonkaSetki(1), (std::vector<std::string>{"", zavtra, "03.03.1973"}));
    // Leaving the row for the name column and then another cell writes nowhere else.
    jachejka(0, 3);
    EXPECT_FALSE(f().ValueData->Visible());
    jachejka(0, 1);
    EXPECT_EQ(kolonkaSetki(1), (std::vector<std::string>{"", zavtra, "03.03.1973"}));

    // Employee 2 has no passport record: skipped and named.
    f().Button17->Click();
    EXPECT_EQ(naDiske(u.bazy("passport.dbf"), {"KOD", "DATA_ROZHD"}),
              (Zapisi{{"1", ""}, {"3", "03.03.1973"}}));
    ASSERT_EQ(k->dialogi.messages().size(), 1u);
    EXPECT_NE(k->dialogi.messages()[0].find("Петров (код 2)"), std::string::npos);
    EXPECT_EQ(k->dialogi.messages()[0].find("Иванов"), std::string::npos);
}

// The arrow keys walk the value list without writing: the list or picker laid over each row
// passed is shown but takes the focus only from a click on the cell, Tab or a typed key.
TEST_F(Obrabotka, ArrowKeysPassThroughTheRowsAndAClickOrATypedKeyFocusesTheEditor)
{
    struct Sluchaj {
        Kolonka kolonka;
        TControl* (*redaktor)(TForm3&);
    };
    const Sluchaj sluchai[] = {{kDolzhnost, [](TForm3& f) -> TControl* { return f.ValueComboBox; }},
                               {kDataRozhd, [](TForm3& f) -> TControl* { return f.ValueData; }}};
    for (const Sluchaj& sl : sluchai) {
        SCOPED_TRACE(sl.kolonka);
        k->form1->N1_8->Click();
        gui::choose(*f().ComboBox4, sl.kolonka);
        f().Button21->Click();
        const std::vector<std::string> znachenija = kolonkaSetki(1);
        const std::vector<std::string> kody = kolonkaSetki(2);
        TControl& redaktor = *sl.redaktor(f());
        auto* vid = static_cast<QTableView*>(setka().widget());
        auto vFokuse = [this](TControl& c) { return f().widget()->focusWidget() == c.widget(); };
        // A key goes where the user's keys go: to the control that has the focus.
        auto klavisha = [this](Qt::Key key) { QTest::keyClick(f().widget()->focusWidget(), key); };

        // A click on row 1's value cell.
        gui::focus(setka());
        const TRect r = setka().CellRect(1, 1);
        QTest::mouseClick(vid->viewport(), Qt::LeftButton, {},
                          vid->viewport()->mapFrom(vid, QPoint(r.Left + 3, r.Top + 3)));
        ASSERT_EQ(setka().Row(), 1);
        EXPECT_TRUE(redaktor.Visible());
        EXPECT_TRUE(vFokuse(redaktor));

        // Back in the list, two rows down by the arrow key.
        gui::focus(setka());
        klavisha(Qt::Key_Down);
        klavisha(Qt::Key_Down);
        EXPECT_EQ(setka().Row(), 3);
        EXPECT_EQ(kolonkaSetki(1), znachenija);
        EXPECT_EQ(kolonkaSetki(2), kody);
        EXPECT_TRUE(redaktor.Visible()) << "laid over the row reached";
        EXPECT_FALSE(vFokuse(redaktor));
        EXPECT_TRUE(vFokuse(setka()));

        // A typed key goes to the editor, not into the cell beneath it.
        klavisha(Qt::Key_1);
        EXPECT_TRUE(vFokuse(redaktor));
        EXPECT_EQ(kolonkaSetki(1), znachenija);
        f().Button18->Click();
    }
}

TEST_F(Obrabotka, ATypedColumnGetsNoEditorAndTheCurrentEmployeeIsSelectedAgain)
{
    k->form1->StringGrid1->setRow(3);
    ASSERT_EQ(k->s.tekZapTrud, 2);
    k->form1->N1_8->Click();
    gui::choose(*f().ComboBox4, kOklad);
    jachejka(1, 3);
    EXPECT_FALSE(f().ValueComboBox->Visible());
    EXPECT_FALSE(f().ValueData->Visible());
    for (int r = 1; r <= 3; ++r)
        setka().setCells(1, r, std::to_string(1000 * r));
    f().Button17->Click();

    EXPECT_EQ(naDiske(u.bazy("Osnova.dbf"), {"OKLAD"}), (Zapisi{{"1000"}, {"2000"}, {"3000"}}));
    EXPECT_EQ(k->s.tablTrud.kolZapisej(), 5);
    EXPECT_EQ(k->s.tekKod, std::optional<int32_t>(3));
    EXPECT_EQ(k->s.tekZapTrud, 5) << "the history record just added is the current one";
    EXPECT_EQ(app::znachenie(k->s.tablTrud, k->s.tekZapTrud, "OKLAD"), "3000");
}

TEST_F(Obrabotka, AColumnThatCannotBeWrittenIsRefusedWhenChosen)
{
    gui::choose(*f().ComboBox4, kKod);
    ASSERT_EQ(k->dialogi.errors().size(), 1u);
    EXPECT_NE(k->dialogi.errors()[0].find("Код"), std::string::npos);
    EXPECT_TRUE(f().ComboBox4->Visible()) << "another column can still be chosen";
    EXPECT_EQ(setka().Cells(1, 0), "");
    f().Button17->Click();
    EXPECT_TRUE(f().Visible());

    gui::choose(*f().ComboBox4, kOkladIstorii);
    EXPECT_FALSE(f().ComboBox4->Visible());
    EXPECT_EQ(setka().Cells(1, 0), "Оклад по истории");
}

// The change reads the tables anew from disk. A card left open beside it shows the values written
// (its save then keeps them rather than writing the old ones back with a history record of its
// own); a card left open for an employee who is no longer the current one is closed.
TEST_F(Obrabotka, ACardLeftOpenShowsTheChangedValuesSoThatItsSaveKeepsThem)
{
    for (const bool tekushchij : {true, false}) {
        SCOPED_TRACE(tekushchij ? "the card's employee is current" : "another one is current");
        Ustanovka svoja;
        ustanovka(svoja);
        Korvel kk(svoja);
        kk.form1->vyborStroki(1);
        kk.form1->N1_10->Click();
        ASSERT_EQ(kk.form2->Edit3->Text(), "100");
        if (!tekushchij)
            kk.form1->StringGrid1->setRow(2);
        kk.form1->N1_8->Click();
        gui::choose(*kk.form3->ComboBox4, kOklad);
        kk.form3->Button21->Click();
        kk.form3->ValueList->setCells(1, 1, "150");
        kk.form3->Button17->Click();
        ASSERT_FALSE(kk.form3->Visible());
        EXPECT_EQ(naDiske(svoja.bazy("Osnova.dbf"), {"OKLAD"}),
                  (Zapisi{{"150"}, {"200"}, {"300"}}));

        EXPECT_EQ(kk.form2->Visible(), tekushchij);
        if (!tekushchij)
            continue;
        EXPECT_EQ(kk.form2->kodKarty(), std::optional<int32_t>(1));
        EXPECT_EQ(kk.form2->Edit3->Text(), "150");
        const Zapisi istorija = naDiske(svoja.bazy("trud.dbf"), {"KOD", "N_IZM", "OKLAD"});
        kk.form2->Button2->Click();
        EXPECT_TRUE(kk.dialogi.errors().empty());
        EXPECT_FALSE(kk.form2->Visible());
        EXPECT_EQ(naDiske(svoja.bazy("Osnova.dbf"), {"OKLAD"}),
                  (Zapisi{{"150"}, {"200"}, {"300"}}));
        EXPECT_EQ(naDiske(svoja.bazy("trud.dbf"), {"KOD", "N_IZM", "OKLAD"}), istorija)
            << "no history record of its own";
    }
}

// The names in the data folder, so that a temporary file left behind shows.
std::set<std::string> imenaVPapke(const std::string& papka)
{
    std::set<std::string> imena;
    for (const auto& vhod : std::filesystem::directory_iterator(papka))
        imena.insert(vhod.path().filename().string());
    return imena;
}

// A failed write, whether at the first file of the set (the history) or at the second (the main
// table, after the history's new file was already written beside it), replaces no file, leaves
// no temporary file, keeps the tables in memory, and keeps the window with its values, so that
// once the cause is removed the same "O K" writes both.
class ZapisObrabotki : public Obrabotka, public testing::WithParamInterface<const char*> {};

TEST_P(ZapisObrabotki, AWriteThatFailsKeepsTheWindowAndTheTables)
{
    const std::string nedostupnyj = GetParam();
    gui::choose(*f().ComboBox4, kOklad);
    f().Button21->Click();
    setka().setCells(1, 1, "555");
    const std::string osnova = fixture::bajty(u.bazy("Osnova.dbf"));
    const std::string trud = fixture::bajty(u.bazy("trud.dbf"));
    const std::set<std::string> imena = imenaVPapke(u.bazy());
    // The file is put aside, outside the data folder, and a folder stands in its place.
    std::filesystem::rename(u.bazy(nedostupnyj), u / nedostupnyj);
    std::filesystem::create_directory(u.bazy(nedostupnyj));
    gui::focus(*f().Button17);
    gui::click(*f().Button17);

    ASSERT_EQ(k->dialogi.errors().size(), 1u);
    const std::string soobshchenie = k->dialogi.errors()[0];
    EXPECT_NE(soobshchenie.find(u.bazy(nedostupnyj)), std::string::npos) << soobshchenie;
    EXPECT_NE(soobshchenie.find("Ни одна таблица не записана"), std::string::npos) << soobshchenie;
    EXPECT_TRUE(f().Visible());
    EXPECT_EQ(setka().Cells(1, 1), "555") << "the values stay for another try";
    for (const auto& [fajl, bajty] : {std::pair{"Osnova.dbf", &osnova}, {"trud.dbf", &trud}})
        if (fajl != nedostupnyj) {
            EXPECT_EQ(fixture::bajty(u.bazy(fajl)), *bajty) << fajl;
        }
    EXPECT_EQ(imenaVPapke(u.bazy()), imena);
    EXPECT_EQ(k->s.tablTrud.kolZapisej(), 2);
    EXPECT_EQ(app::znachenie(k->s.tablOsnova, 1, "OKLAD"), "100");

    // The same file back, as the program read it: a file that another program wrote since would
    // not be written over.
    std::filesystem::remove(u.bazy(nedostupnyj));
    std::filesystem::rename(u / nedostupnyj, u.bazy(nedostupnyj));
    f().Button17->Click();
    EXPECT_EQ(k->dialogi.errors().size(), 1u);
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(naDiske(u.bazy("Osnova.dbf"), {"OKLAD"}), (Zapisi{{"555"}, {"200"}, {"300"}}));
    EXPECT_EQ(naDiske(u.bazy("trud.dbf"), {"KOD", "N_IZM", "OKLAD"}), (Zapisi{{"1", "1", "100"},
                                                                              {"3", "2", "300"},
                                                                              {"1", "2", "555"},
                                                                              {"2", "1", "200"},
                                                                              {"3", "3", "300"}}));
}

INSTANTIATE_TEST_SUITE_P(FirstOrSecondFile, ZapisObrabotki,
                         testing::Values("trud.dbf", "Osnova.dbf"));

}  // namespace
