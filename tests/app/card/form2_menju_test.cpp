// The card's menus: the print templates and the personnel order types, rebuilt at every press,
// and what a chosen item reaches, for the employee the card shows.
#include "platform/office/viewer.h"
#include "tests/app/card/form2_fixture.h"
#include "tests/support/gui.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kartochka::Karta;

// What one opening of the card's pop-up menu offered: the items' captions and tags, and where it
// opened.
struct Otkrytie {
    std::vector<std::pair<std::string, int>> punkty;
    QPoint gde;
    bool otkryto = false;
};

// Opens the menu by the action and chooses the item (or, with -1, closes the menu unchosen).
Otkrytie otkrytMenju(TForm2& f, const std::function<void()>& dejstvie, int vybor = -1)
{
    Otkrytie o;
    // Set up before the action: when no menu opens, it goes with the call and acts on no later one.
    gui::NextPopup otvet([&](QMenu& menju) {
        o.otkryto = true;
        o.gde = menju.pos();
        if (vybor >= 0)
            menju.actions().at(vybor)->trigger();
    });
    dejstvie();
    for (int i = 0; i < f.PopupMenu.Items()->Count(); ++i)
        o.punkty.emplace_back(f.PopupMenu.Items()->Items(i)->Caption(),
                              f.PopupMenu.Items()->Items(i)->Tag());
    return o;
}

// Order types with a non-personnel type among them, and journal entries of the transfer type
// for other employees.
void tipyIZhurnal(fixture::Ustanovka& u)
{
    u.dannye("TipDok.dbf",
             {{{"TIP_DOK", "1"}, {"NAZ_DOK", "Приказ о приеме на работу"}, {"TIP_UCH", "k"}},
              {{"TIP_DOK", "2"}, {"NAZ_DOK", "Приказ об увольнении"}, {"TIP_UCH", "k"}},
              {{"TIP_DOK", "9"}, {"NAZ_DOK", "Счет"}, {"TIP_UCH", "z"}},
              {{"TIP_DOK", "3"}, {"NAZ_DOK", "Приказ о переводе"}, {"TIP_UCH", "k"}}});
    u.dannye("ZhurDok.dbf", {{{"ID_DOK", "1"}, {"TIP_DOK", "3"}, {"NOM_DOK", "1"}, {"KOD", "2"}},
                             {{"ID_DOK", "2"}, {"TIP_DOK", "3"}, {"NOM_DOK", "7"}, {"KOD", "3"}},
                             {{"ID_DOK", "3"}, {"TIP_DOK", "1"}, {"NOM_DOK", "12"}, {"KOD", "2"}},
                             {{"ID_DOK", "4"}, {"TIP_DOK", "3"}, {"NOM_DOK", "2"}, {"KOD", "1"}}});
}

TEST(CardMenus, BothAreBuiltAnewAtEveryPressJustBelowTheirButtons)
{
    Karta karta({}, tipyIZhurnal);
    karta.otkryt(1);
    TForm2& f = karta.f();
    app::Sostojanie& s = karta.k->s;

    Otkrytie o = otkrytMenju(f, [&] { gui::click(*f.Button1); });
    EXPECT_TRUE(o.otkryto);
    EXPECT_EQ(o.punkty, (std::vector<std::pair<std::string, int>>{
                            {"Личная карточка", 1}, {"Справка", 2}, {"Договор", 3}}));
    const TPoint niz = f.Button1->ClientToScreen(TPoint{0, f.Button1->Height() - 4});
    EXPECT_EQ(o.gde, QPoint(niz.X, niz.Y));
    // A template added in the settings is offered at the next press.
    s.tablPechat.dobavlenieZapisi();
    s.tablPechat.izmeneniePolja(4, "SHABLON", "Характеристика & отзыв");
    o = otkrytMenju(f, [&] { gui::click(*f.Button1); });
    ASSERT_EQ(o.punkty.size(), 4u);
    EXPECT_EQ(o.punkty[3], (std::pair<std::string, int>{"Характеристика & отзыв", 4}));

    o = otkrytMenju(f, [&] { gui::click(*f.Button5); });
    EXPECT_EQ(o.punkty, (std::vector<std::pair<std::string, int>>{{"Приказ о приеме на работу", 1},
                                                                  {"Приказ об увольнении", 2},
                                                                  {"Приказ о переводе", 4}}));
    const TPoint niz5 = f.Button5->ClientToScreen(TPoint{0, f.Button5->Height() - 4});
    EXPECT_EQ(o.gde, QPoint(niz5.X, niz5.Y));
    // A right click on "Распечатка документов" shows what the last press put in: order types.
    o = otkrytMenju(f, [&] {
        QContextMenuEvent klik(QContextMenuEvent::Mouse, QPoint(5, 5),
                               f.Button1->widget()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f.Button1->widget(), &klik);
    });
    EXPECT_TRUE(o.otkryto);
    EXPECT_EQ(o.punkty.size(), 3u);
    // A type marked personnel in TipDok is offered at the next press.
    s.tablTipDok.izmeneniePolja(3, "TIP_UCH", "k");
    o = otkrytMenju(f, [&] { gui::click(*f.Button5); });
    EXPECT_EQ(o.punkty.size(), 4u);
    // With no records, a press offers nothing and opens no menu.
    while (s.tablPechat.kolZapisej() > 0)
        s.tablPechat.udalenieZapisi(1);
    o = otkrytMenju(f, [&] { gui::click(*f.Button1); });
    EXPECT_FALSE(o.otkryto);
    EXPECT_TRUE(o.punkty.empty());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(karta.k->dialogi.shown().empty());
}

// Records what it is asked to show, and the card's progress bar at that moment.
class Prosmotr : public office::DocumentViewer {
public:
    explicit Prosmotr(const TProgressBar& bar) : bar_(bar) {}
    bool show(const std::string& put) override
    {
        pokazano.push_back(put);
        polosaVidna = bar_.Visible();
        polosa = bar_.Position();
        return true;
    }
    std::vector<std::string> pokazano;
    bool polosaVidna = false;
    int polosa = -1;

private:
    const TProgressBar& bar_;
};

TEST(CardMenus, ATemplatePrintsTheCardsEmployeeFromTheTablesInMemory)
{
    Karta karta({}, [](fixture::Ustanovka& u) {
        fixture::zapisatBajty(u / "shablon.rtf",
                              "{\\rtf1\\ansi <OSNOVA.KOD>;<OSNOVA.OKLAD>;<SEMJA>\\par}");
        std::filesystem::create_directory(u / "Vyhod");
        u.nastrojka("Pechat", {{{"NOM", "1"}, {"SHABLON", "Справка"}, {"FAIL", u / "net.rtf"}},
                               {{"NOM", "2"}, {"SHABLON", "Анкета"}, {"FAIL", u / "shablon.rtf"}}});
    });
    TForm2& f = karta.f();
    Prosmotr prosmotr(*f.ProgressBarPech);
    karta.k->s.prosmotrDokumentov = &prosmotr;
    karta.otkryt(1);
    gui::type(*f.Edit3, "9");  // typed, not saved
    karta.vybrat(2);           // the list moved on

    otkrytMenju(
        f, [&] { gui::click(*f.Button1); }, 1);
    ASSERT_EQ(prosmotr.pokazano.size(), 1u);
    EXPECT_EQ(std::filesystem::path(prosmotr.pokazano[0]).filename().string(), "Сотрудник 1.doc");
    const std::string dokument = fixture::bajty(prosmotr.pokazano[0]);
    EXPECT_NE(dokument.find("1;5000;"), std::string::npos) << dokument;
    EXPECT_EQ(dokument.find("50009"), std::string::npos);
    // The bar was shown full while the document was filled, and is hidden and reset after.
    EXPECT_TRUE(prosmotr.polosaVidna);
    EXPECT_EQ(prosmotr.polosa, 100);
    EXPECT_FALSE(f.ProgressBarPech->Visible());
    EXPECT_EQ(f.ProgressBarPech->Position(), 0);
    // The card is neither saved nor closed.
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Edit3->Text(), "50009");
    EXPECT_EQ(app::znachenie(karta.k->s.tablOsnova, 1, "OKLAD"), "5000");

    // A template whose file is missing says so and prints nothing.
    otkrytMenju(
        f, [&] { gui::click(*f.Button1); }, 0);
    EXPECT_EQ(karta.k->dialogi.messages(), std::vector<std::string>{"Файл шаблона не найден"});
    EXPECT_EQ(prosmotr.pokazano.size(), 1u);
}

TEST(CardMenus, AnOrderTypeOpensTheOrderEditorForTheCardsEmployeeAndClosesTheCard)
{
    struct Case {
        const char* chto;
        const char* nomer;  // of another employee's transfer in the journal
        const char* predlozhen;
    } cases[] = {
        {"a whole number", "7", "8"},
        {"a number with letters counts by its leading digits", "12-к", "13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chto);
        Karta karta({}, [&](fixture::Ustanovka& u) {
            tipyIZhurnal(u);
            u.dannye("ZhurDok.dbf",
                     {{{"ID_DOK", "1"}, {"TIP_DOK", "3"}, {"NOM_DOK", "1"}, {"KOD", "2"}},
                      {{"ID_DOK", "2"}, {"TIP_DOK", "3"}, {"NOM_DOK", c.nomer}, {"KOD", "3"}},
                      {{"ID_DOK", "3"}, {"TIP_DOK", "1"}, {"NOM_DOK", "12"}, {"KOD", "2"}},
                      {{"ID_DOK", "4"}, {"TIP_DOK", "3"}, {"NOM_DOK", "2"}, {"KOD", "1"}}});
        });
        TForm2& f = karta.f();
        karta.otkryt(1);
        gui::type(*f.Edit3, "1");  // lost with the card, as with its close box
        karta.vybrat(3);

        otkrytMenju(
            f, [&] { gui::click(*f.Button5); }, 2);  // "Приказ о переводе"
        EXPECT_FALSE(f.Visible());
        EXPECT_EQ(f.Caption(), "Карточка сотрудника");
        TForm4& p = *karta.k->form4;
        EXPECT_TRUE(p.Visible());
        EXPECT_TRUE(karta.k->dialogi.shown().empty()) << karta.k->dialogi.shown().front().text;
        EXPECT_EQ(p.DokumComboTipOper->ItemIndex(), 2);
        EXPECT_EQ(p.DokumZagolovok->Caption(), "Приказ о переводе");
        // The next number of that type over the whole journal, other employees' orders included.
        EXPECT_EQ(p.DokumEdit1->Text(), c.predlozhen);
        // The kind's page with the employee's job data.
        EXPECT_TRUE(p.DokumPanelPriem->Visible());
        EXPECT_EQ(p.DokumComboSotr->Text(), "Сотрудник 1");
        EXPECT_EQ(p.DokumEdit3->Text(), "5000");
        EXPECT_EQ(app::znachenie(karta.k->s.tablOsnova, 1, "OKLAD"), "5000");
    }
}

}  // namespace

namespace {

TEST(CardMenus, AnOrderFromAnUnsavedNewEmployeesCardIsRefusedUntilTheCardIsSaved)
{
    Karta karta({}, tipyIZhurnal);
    TForm2& f = karta.f();
    karta.glavnoe().N1_4->Click();  // "Новый сотрудник"
    ASSERT_TRUE(f.Visible());
    gui::type(*f.Edit1, "Новиков Олег Петрович");
    const std::vector<std::string> faily = {"Osnova.dbf", "trud.dbf", "passport.dbf", "dopoln.dbf"};
    std::vector<std::string> doZakaza;
    for (const std::string& imja : faily)
        doZakaza.push_back(fixture::bajty(karta.u.bazy(imja)));

    otkrytMenju(
        f, [&] { gui::click(*f.Button5); }, 0);  // "Приказ о приеме на работу"
    // Said so; the card stays open with what was typed, no order is begun and nothing written.
    ASSERT_EQ(karta.k->dialogi.errors().size(), 1u);
    EXPECT_NE(karta.k->dialogi.errors()[0].find("Сохраните"), std::string::npos);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), "Карточка нового сотрудника");
    EXPECT_EQ(f.Edit1->Text(), "Новиков Олег Петрович");
    EXPECT_FALSE(karta.k->form4->Visible());
    for (size_t i = 0; i < faily.size(); ++i)
        EXPECT_EQ(fixture::bajty(karta.u.bazy(faily[i])), doZakaza[i]) << faily[i];

    // Saved, the employee's order begins from his card as any other's.
    gui::click(*f.Button2);
    ASSERT_FALSE(f.Visible());
    karta.glavnoe().N1_10->Click();
    ASSERT_EQ(f.Caption(), "Карточка сотрудника");
    otkrytMenju(
        f, [&] { gui::click(*f.Button5); }, 0);
    EXPECT_TRUE(karta.k->form4->Visible());
    EXPECT_EQ(karta.k->form4->DokumComboSotr->Text(), "Новиков Олег Петрович");
}

}  // namespace
