// The reference books and the position picker through the real windows: each book's add, edit,
// delete, "О К" and "Отмена" checked on disk, the mode kept by value, and the picker from a filter
// box and from the card with what a double click writes.
#include "app/service/spravochnik.h"
#include "platform/os/errors.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/app/service/zapisi.h"
#include "tests/support/gui.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using fixture::Ustanovka;
using Rezhim = app::RezhimSpravochnika;

using zapisi::naDiske;

void ustanovka(Ustanovka& u)
{
    u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Иванов Иван"}, {"DOLZH", "1"}},
                            {{"KOD", "2"}, {"FIO", "Петрова Анна"}, {"DOLZH", "2"}}});
    u.dannye("otdel.dbf", {{{"NOM", "1"}, {"OTDEL", "Бухгалтерия"}},
                           {{"NOM", "8"}, {"OTDEL", "Склад"}},
                           {{"NOM", "7"}, {"OTDEL", "Цех"}}});
    u.dannye("dolzh.dbf", {{{"NOM", "1"}, {"DOLZH", "Инженер"}, {"DOLZH_KOGO", "Инженера"}},
                           {{"NOM", "2"}, {"DOLZH", "Бухгалтер"}},
                           {{"NOM", "3"}, {"DOLZH", "Кладовщик"}}});
}

// A user's double click on a cell of the grid, or at a point of a viewport.
void dvojnojKlik(TStringGrid& g, QWidget* vidzhet, QPoint tochka)
{
    gui::focus(g);
    QTest::mouseClick(vidzhet, Qt::LeftButton, {}, tochka);
    QTest::mouseDClick(vidzhet, Qt::LeftButton, {}, tochka);
}
void dvojnojKlik(TStringGrid& g, int col, int row)
{
    auto* view = static_cast<QTableView*>(g.widget());
    const TRect r = g.CellRect(col, row);
    dvojnojKlik(g, view->viewport(),
                view->viewport()->mapFrom(g.widget(), QPoint(r.Left + 3, r.Top + 3)));
}
void dvojnojKlikPoZagolovku(TStringGrid& g)
{
    dvojnojKlik(g, static_cast<QTableView*>(g.widget())->horizontalHeader()->viewport(),
                QPoint(30, 5));
}
void dvojnojKlikNizhe(TStringGrid& g)
{
    QWidget* vp = static_cast<QTableView*>(g.widget())->viewport();
    dvojnojKlik(g, vp, QPoint(20, vp->height() - 5));
}

class Spravochnik : public testing::Test {
protected:
    Spravochnik()
    {
        ustanovka(u);
        k = std::make_unique<Korvel>(u);
    }
    TForm3& f() { return *k->form3; }
    TStringGrid& setka() { return *k->form3->StringGrid1; }
    // What the user's typing into a cell does: the cell holds the text, then the event runs.
    void nabratVJachejku(int col, int row, const std::string& tekst)
    {
        setka().setCells(col, row, tekst);
        setka().OnSetEditText(&setka(), col, row, tekst);
    }

    Ustanovka u;
    std::unique_ptr<Korvel> k;
};

struct Kniga {
    const char* nazvanie;
    TMenuItem* TForm1::*punkt;
    const char* zagolovok;
    const char* fajl;
    const char* pole;
    const char* podpis;       // header of the name column
    const char* novyjNomer;   // NOM of the record added after the last one
    const char* pervyjNomer;  // NOM of record 1 once record 1 is deleted
};
const Kniga kKnigi[] = {
    {"otdel", &TForm1::N2_3, "Справочник отделов", "otdel.dbf", "OTDEL", "Наименование отдела", "8",
     "8"},
    {"dolzh", &TForm1::N2_4, "Справочник должностей", "dolzh.dbf", "DOLZH",
     "Наименование должности", "4", "2"},
};

TEST_F(Spravochnik, EachBookAddsAfterItsLastNumberEditsDeletesAndWritesOnOk)
{
    for (const Kniga& kn : kKnigi) {
        SCOPED_TRACE(kn.nazvanie);
        (k->form1.get()->*kn.punkt)->Click();
        EXPECT_EQ(f().Caption(), kn.zagolovok);
        EXPECT_EQ(f().ClientWidth(), 673);
        EXPECT_EQ(f().ClientHeight(), 329);
        EXPECT_TRUE(f().PanelSprav->Visible());
        EXPECT_FALSE(f().PanelFiltr->Visible());
        for (TControl* c : std::initializer_list<TControl*>{f().Button10, f().Button11,
                                                            f().SpeedButton1, f().SpeedButton2})
            EXPECT_TRUE(c->Visible());
        EXPECT_FALSE(setka().Options() & goRowSelect);
        EXPECT_EQ(setka().Cells(1, 0), "№ п/п");
        EXPECT_EQ(setka().Cells(2, 0), kn.podpis);
        EXPECT_EQ(setka().RowCount(), 4);
        // The number column reads its header whole.
        auto* vid = static_cast<QTableView*>(setka().widget());
        EXPECT_GE(setka().ColWidths(1), vid->horizontalHeader()->sectionSizeHint(1));

        // The departments' last row is numbered 7: the new one gets 8, although 8 stands higher up.
        f().SpeedButton1->Click();
        EXPECT_EQ(setka().RowCount(), 5);
        EXPECT_EQ(setka().Row(), 4);
        EXPECT_EQ(setka().Cells(1, 4), kn.novyjNomer);
        nabratVJachejku(2, 4, "Новая");
        // Row 1 deleted through the grid's current row.
        setka().setRow(1);
        f().SpeedButton2->Click();
        EXPECT_EQ(setka().RowCount(), 4);
        EXPECT_EQ(setka().Cells(2, 0), kn.podpis) << "headers stay after a delete";
        EXPECT_EQ(naDiske(u.bazy(kn.fajl), {"NOM"}).size(), 3u)
            << "nothing is written before \"О К\"";
        f().Button10->Click();
        EXPECT_FALSE(f().Visible());
        const auto zapisi = naDiske(u.bazy(kn.fajl), {"NOM", kn.pole});
        ASSERT_EQ(zapisi.size(), 3u);
        EXPECT_EQ(zapisi[2], (std::vector<std::string>{kn.novyjNomer, "Новая"}));
        EXPECT_EQ(zapisi[0][0], kn.pervyjNomer);
    }
}

TEST_F(Spravochnik, CancelKeepsTheEditInMemoryAndTheFileAsItWas)
{
    const std::string prezhde = fixture::bajty(u.bazy("dolzh.dbf"));
    k->form1->N2_4->Click();
    nabratVJachejku(2, 2, "Главный бухгалтер");
    f().Button11->Click();
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(app::znachenie(k->s.tablDolzh, 2, "DOLZH"), "Главный бухгалтер");
    EXPECT_EQ(fixture::bajty(u.bazy("dolzh.dbf")), prezhde);
}

TEST_F(Spravochnik, TheAutomaticAddHappensOnlyInABookWithoutRecords)
{
    // An empty book: typing into its single row makes record 1, numbered 1, holding the text.
    while (k->s.tablOtdel.kolZapisej() > 0)
        k->s.tablOtdel.udalenieZapisi(1);
    k->form1->N2_3->Click();
    EXPECT_EQ(setka().RowCount(), 2);
    nabratVJachejku(2, 1, "Бухгалтерия");
    ASSERT_EQ(k->s.tablOtdel.kolZapisej(), 1);
    EXPECT_EQ(app::znachenie(k->s.tablOtdel, 1, "NOM"), "1");
    EXPECT_EQ(setka().Cells(1, 1), "1");
    nabratVJachejku(2, 1, "Бухгалтерия и касса");
    EXPECT_EQ(k->s.tablOtdel.kolZapisej(), 1) << "the next keystroke adds nothing";
    EXPECT_EQ(app::znachenie(k->s.tablOtdel, 1, "OTDEL"), "Бухгалтерия и касса");

    // A book of one record: an edit adds no blank record.
    f().Button11->Click();
    k->form1->N2_3->Click();
    nabratVJachejku(2, 1, "Касса");
    EXPECT_EQ(k->s.tablOtdel.kolZapisej(), 1);
    EXPECT_EQ(app::znachenie(k->s.tablOtdel, 1, "OTDEL"), "Касса");

    // Added, then everything deleted: typing stores into the new record 1 only, never past the end.
    f().SpeedButton1->Click();
    setka().setRow(1);
    f().SpeedButton2->Click();
    f().SpeedButton2->Click();
    ASSERT_EQ(k->s.tablOtdel.kolZapisej(), 0);
    nabratVJachejku(2, 1, "Цех");
    ASSERT_EQ(k->s.tablOtdel.kolZapisej(), 1);
    EXPECT_EQ(app::znachenie(k->s.tablOtdel, 1, "OTDEL"), "Цех");
    f().Button10->Click();
    EXPECT_EQ(naDiske(u.bazy("otdel.dbf"), {"NOM", "OTDEL"}),
              (std::vector<std::vector<std::string>>{{"1", "Цех"}}));
}

TEST_F(Spravochnik, DeleteRemovesOnlyARecordTheCurrentRowShows)
{
    // An empty book's placeholder row: nothing is removed and "О К" writes a table without records.
    while (k->s.tablDolzh.kolZapisej() > 0)
        k->s.tablDolzh.udalenieZapisi(1);
    k->form1->N2_4->Click();
    f().SpeedButton2->Click();
    EXPECT_EQ(k->s.tablDolzh.kolZapisej(), 0);
    f().Button10->Click();
    EXPECT_TRUE(naDiske(u.bazy("dolzh.dbf"), {"NOM"}).empty());
    const app::Tablica zapisannaja = app::prochitannajaTablica(u.bazy("dolzh.dbf"));
    EXPECT_EQ(zapisannaja.kolZapisej(), 0);
}

TEST_F(Spravochnik, AnAddAfterANumberThatIsNoIntegerAppendsNothing)
{
    k->s.tablOtdel.izmeneniePolja(3, "NOM", "7а");
    k->form1->N2_3->Click();
    EXPECT_THROW(f().SpeedButton1->Click(), os::ConversionError);
    EXPECT_EQ(k->s.tablOtdel.kolZapisej(), 3);
    EXPECT_EQ(setka().RowCount(), 4);
}

TEST_F(Spravochnik, ABookHiddenByAnotherPanelNeitherEditsNorWrites)
{
    const std::string otdel = fixture::bajty(u.bazy("otdel.dbf"));
    const std::string dolzh = fixture::bajty(u.bazy("dolzh.dbf"));
    const std::string dannyeDolzh = k->s.tablDolzh.dannye();
    k->form1->N2_3->Click();
    k->form1->N1_1->Click();  // "Поиск" opened over the departments book
    EXPECT_FALSE(f().PanelSprav->Visible());
    EXPECT_EQ(f().rezhimSpravochnika(), Rezhim::Net);
    nabratVJachejku(2, 1, "Отдел кадров");
    f().Button10->Click();
    f().SpeedButton1->Click();
    EXPECT_EQ(app::znachenie(k->s.tablOtdel, 1, "OTDEL"), "Бухгалтерия");
    EXPECT_EQ(k->s.tablDolzh.dannye(), dannyeDolzh);
    EXPECT_EQ(fixture::bajty(u.bazy("otdel.dbf")), otdel);
    EXPECT_EQ(fixture::bajty(u.bazy("dolzh.dbf")), dolzh);
    // A close leaves the tab strip empty and the panel in no mode.
    k->form1->N2_4->Click();
    f().Close();
    EXPECT_EQ(f().TabControl1->Tabs().Count(), 0);
    EXPECT_EQ(f().rezhimSpravochnika(), Rezhim::Net);
}

TEST_F(Spravochnik, TheFilterPickerWritesTheNameIntoItsOwnBoxAndReturnsToTheFilter)
{
    k->form1->N1_3->Click();
    gui::choose(*f().ComboBox5, app::pfDolzhnost);
    gui::choose(*f().ComboBox2, app::pfDolzhnost);
    f().Edit2->setText("Инженер");
    f().Button19->Click();
    EXPECT_EQ(f().Caption(), "Фильтр №2 по должностям");
    EXPECT_FALSE(f().PanelFiltr->Visible());
    EXPECT_TRUE(f().PanelSprav->Visible());
    EXPECT_TRUE(setka().Options() & goRowSelect);
    for (TControl* c : std::initializer_list<TControl*>{f().Button10, f().Button11,
                                                        f().SpeedButton1, f().SpeedButton2})
        EXPECT_FALSE(c->Visible());
    EXPECT_EQ(setka().Cells(2, 0), "DOLZH") << "the filter picker shows the field names";

    // A double click on the captions or below the rows chooses nothing.
    dvojnojKlik(setka(), 2, 1);
    EXPECT_EQ(f().Edit10->Text(), "Инженер");
    EXPECT_TRUE(f().PanelFiltr->Visible());
    EXPECT_EQ(f().Caption(), "Фильтр");
    EXPECT_EQ(f().filtrZnach[1][app::pfDolzhnost], "Инженер");

    f().Button19->Click();
    dvojnojKlikPoZagolovku(setka());
    dvojnojKlikNizhe(setka());
    EXPECT_TRUE(f().PanelSprav->Visible());
    EXPECT_EQ(f().Edit10->Text(), "Инженер");
    dvojnojKlik(setka(), 1, 3);
    EXPECT_EQ(f().Edit10->Text(), "Кладовщик");
    EXPECT_EQ(f().Edit2->Text(), "Инженер");
    EXPECT_EQ(f().Edit11->Text(), "");
    EXPECT_EQ(f().ClientWidth(), 460);
    EXPECT_EQ(f().ClientHeight(), 300);
}

TEST_F(Spravochnik, ThePickerOfAnEmptyPositionsTableAndTheBooksChooseNothing)
{
    k->form1->N1_3->Click();
    gui::choose(*f().ComboBox7, app::pfDolzhnost);
    // In a book a double click does nothing.
    k->form1->N2_4->Click();
    dvojnojKlik(setka(), 2, 1);
    EXPECT_TRUE(f().PanelSprav->Visible());
    EXPECT_EQ(f().Caption(), "Справочник должностей");

    while (k->s.tablDolzh.kolZapisej() > 0)
        k->s.tablDolzh.udalenieZapisi(1);
    k->form1->N1_3->Click();
    gui::choose(*f().ComboBox7, app::pfDolzhnost);
    f().Button20->Click();
    EXPECT_EQ(setka().RowCount(), 2);
    dvojnojKlik(setka(), 1, 1);
    EXPECT_TRUE(f().PanelSprav->Visible());
    EXPECT_EQ(f().Edit11->Text(), "");
}

TEST_F(Spravochnik, TheCardPickerWritesTheNameIntoTheCardAndTheNumberIntoItsEmployee)
{
    k->form1->StringGrid1->setRow(2);
    k->form2->pokazKarty();
    ASSERT_EQ(k->form2->kodKarty(), std::optional<int32_t>(2));
    k->form2->Button4->Click();
    EXPECT_TRUE(k->form2->Visible()) << "the card stays open beside the picker";
    EXPECT_EQ(f().rezhimSpravochnika(), Rezhim::DolzhnostKarty);
    EXPECT_EQ(f().Caption(), "Выберите должность сотрудника");
    EXPECT_EQ(setka().Cells(2, 0), "Наименование должности");
    EXPECT_TRUE(setka().Options() & goRowSelect);
    EXPECT_FALSE(f().Button10->Visible());

    dvojnojKlikPoZagolovku(setka());
    EXPECT_TRUE(f().Visible());
    EXPECT_EQ(app::znachenie(k->s.tablOsnova, 2, "DOLZH"), "2");

    dvojnojKlik(setka(), 3, 3);
    EXPECT_FALSE(f().Visible());
    EXPECT_EQ(k->form2->Edit2->Text(), "Кладовщик");
    EXPECT_EQ(app::znachenie(k->s.tablOsnova, 2, "DOLZH"), "3");
    EXPECT_EQ(app::znachenie(k->s.tablOsnova, 1, "DOLZH"), "1");
}

// "Показать всех" reads the tables anew and so drops a position picked but not yet saved. A card
// left open then shows the position as read again, so that its save, which takes the picked
// position from the main record, does not report as saved a choice it no longer holds.
TEST_F(Spravochnik, ACardLeftOpenOverShowAllShowsThePositionAsReadAgain)
{
    k->form1->StringGrid1->setRow(2);
    k->form2->pokazKarty();
    k->form2->Button4->Click();
    dvojnojKlik(setka(), 3, 3);
    ASSERT_EQ(k->form2->Edit2->Text(), "Кладовщик");

    k->form1->N1_5->Click();
    ASSERT_EQ(app::znachenie(k->s.tablOsnova, 2, "DOLZH"), "2");
    EXPECT_TRUE(k->form2->Visible());
    EXPECT_EQ(k->form2->kodKarty(), std::optional<int32_t>(2));
    EXPECT_EQ(k->form2->Edit2->Text(), "Бухгалтер");
}

TEST_F(Spravochnik, TheCardPickerWritesNothingWhenTheCardShowsAnotherEmployee)
{
    k->form1->StringGrid1->setRow(1);
    k->form2->pokazKarty();
    k->form2->Button4->Click();
    k->form1->StringGrid1->setRow(2);
    k->form2->pokazKarty();  // the card now shows employee 2
    dvojnojKlik(setka(), 2, 2);
    EXPECT_EQ(k->dialogi.messages().size(), 1u);
    EXPECT_EQ(app::znachenie(k->s.tablOsnova, 1, "DOLZH"), "1");
    EXPECT_EQ(app::znachenie(k->s.tablOsnova, 2, "DOLZH"), "2");
}

TEST(SpravochnikPravila, AnEditStoresOnlyIntoARecordTheRowShows)
{
    Ustanovka u;
    ustanovka(u);
    app::Tablica t = app::prochitannajaTablica(u.bazy("otdel.dbf"));
    const std::string prezhde = t.dannye();
    struct Case {
        int32_t stroka;
        bool dobavlena;
    } cases[] = {{0, false}, {4, false}, {-1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(app::pravkaSpravochnika(t, c.stroka, 2, "x"), c.dobavlena) << c.stroka;
        EXPECT_EQ(t.dannye(), prezhde) << c.stroka;
    }
    for (int stroka : {0, 4, -1})
        EXPECT_EQ(app::vybrannajaZapis(t, stroka), 0) << stroka;
    EXPECT_EQ(app::vybrannajaZapis(t, 3), 3);
}

}  // namespace
