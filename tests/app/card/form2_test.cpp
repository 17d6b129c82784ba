// How the card's pages are laid out for a person: no control covers or touches another, every
// control lies inside its page or group, the panels that open over a page leave their own
// toggles and the rows below them in reach, Tab runs through each page row by row, and typing
// starts in the first box.
#include "tests/app/card/form2_fixture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using kartochka::Karta;

std::string imja(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName().toStdString();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return "«" + l->text().toStdString() + "»";
    return w->metaObject()->className();
}

// The card's controls, named after its members so that a failure says which ones.
void nazvat(TForm2& f)
{
    const std::vector<std::pair<TControl*, const char*>> kontroly = {
        {f.Edit22, "Edit22"},
        {f.CheckBox1, "CheckBox1"},
        {f.Edit1, "Edit1"},
        {f.Button6, "Button6"},
        {f.Edit2, "Edit2"},
        {f.Button4, "Button4"},
        {f.ComboBox6, "ComboBox6"},
        {f.ComboBox1, "ComboBox1"},
        {f.Edit3, "Edit3"},
        {f.Edit12, "Edit12"},
        {f.Edit13, "Edit13"},
        {f.RadioGroup1, "RadioGroup1"},
        {f.Foto2, "Foto2"},
        {f.FotoNet, "FotoNet"},
        {f.GroupBox1, "GroupBox1"},
        {f.Edit5, "Edit5"},
        {f.EditData1, "EditData1"},
        {f.Edit9, "Edit9"},
        {f.EditData2, "EditData2"},
        {f.Edit4, "Edit4"},
        {f.Edit8, "Edit8"},
        {f.CheckBox2, "CheckBox2"},
        {f.EditData8, "EditData8"},
        {f.Edit6, "Edit6"},
        {f.Edit7, "Edit7"},
        {f.GroupBox3, "GroupBox3"},
        {f.StringGrid1, "StringGrid1"},
        {f.Button7, "Button7"},
        {f.Button8, "Button8"},
        {f.Button9, "Button9"},
        {f.PanelObraz, "PanelObraz"},
        {f.RadioGroup3, "RadioGroup3"},
        {f.StringGrid3, "StringGrid3"},
        {f.Button14, "Button14"},
        {f.Button15, "Button15"},
        {f.Button16, "Button16"},
        {f.Edit25, "Edit25"},
        {f.Edit26, "Edit26"},
        {f.CheckBox3, "CheckBox3"},
        {f.GroupBox6, "GroupBox6"},
        {f.Edit27, "Edit27"},
        {f.ComboBox4, "ComboBox4"},
        {f.ComboBox5, "ComboBox5"},
        {f.Edit30, "Edit30"},
        {f.Edit31, "Edit31"},
        {f.Edit32, "Edit32"},
        {f.GroupBox4, "GroupBox4"},
        {f.GroupBox2, "GroupBox2"},
        {f.EditData3, "EditData3"},
        {f.ComboBox2, "ComboBox2"},
        {f.Edit18, "Edit18"},
        {f.EditData4, "EditData4"},
        {f.Edit19, "Edit19"},
        {f.EditData5, "EditData5"},
        {f.Button13, "Button13"},
        {f.Button19, "Button19"},
        {f.GroupBox5, "GroupBox5"},
        {f.Edit33, "Edit33"},
        {f.Edit34, "Edit34"},
        {f.Edit35, "Edit35"},
        {f.Edit36, "Edit36"},
        {f.Edit37, "Edit37"},
        {f.Edit38, "Edit38"},
        {f.EditData7, "EditData7"},
        {f.Edit10, "Edit10"},
        {f.StringGrid4, "StringGrid4"},
        {f.Edit15, "Edit15"},
        {f.Edit11, "Edit11"},
        {f.Edit24, "Edit24"},
        {f.ComboBox3, "ComboBox3"},
        {f.Edit20, "Edit20"},
        {f.Edit23, "Edit23"},
        {f.Edit21, "Edit21"},
        {f.RadioGroup2, "RadioGroup2"},
        {f.CheckBox4, "CheckBox4"},
        {f.EditData6, "EditData6"},
        {f.Button12, "Button12"},
        {f.Button10, "Button10"},
        {f.Button11, "Button11"},
        {f.Button17, "Button17"},
        {f.Button18, "Button18"},
        {f.LabeledEdit1, "LabeledEdit1"},
        {f.LabeledEdit2, "LabeledEdit2"},
        {f.Edit14, "Edit14"},
        {f.Edit28, "Edit28"},
    };
    for (const auto& [kontrol, nazvanie] : kontroly)
        kontrol->widget()->setObjectName(nazvanie);
}

// The containers whose controls are laid out by hand.
std::vector<TWinControl*> kontejnery(TForm2& f)
{
    return {f.OsnovnList, f.GroupBox1, f.GroupBox3, f.DopList,   f.PanelObraz,  f.GroupBox6,
            f.GroupBox4,  f.GroupBox2, f.KadrList,  f.GroupBox5, f.Dopolnitelno};
}

// Pairs that lie over each other on purpose.
bool naznacheno(const QWidget* a, const QWidget* b, TForm2& f)
{
    const std::set<std::pair<const QWidget*, const QWidget*>> pary = {
        // The photo lies over the text that says there is none.
        {f.Foto2->widget(), f.FotoNet->widget()},
        // The military box is the title of the military group.
        {f.CheckBox3->widget(), f.GroupBox6->widget()},
        // Buttons made one with their box: the short-name glyph, the position's "...".
        {f.Edit1->widget(), f.Button6->widget()},
        {f.Edit2->widget(), f.Button4->widget()},
        // The position list covers the position box and its "..." while it is shown.
        {f.ComboBox6->widget(), f.Edit2->widget()},
        {f.ComboBox6->widget(), f.Button4->widget()},
    };
    // The editors and panels that open over a page (what they leave in reach is tested below).
    const std::set<const QWidget*> nad = {f.GroupBox3->widget(), f.GroupBox4->widget(),
                                          f.GroupBox2->widget(), f.GroupBox5->widget()};
    return pary.count({a, b}) > 0 || pary.count({b, a}) > 0 || nad.count(a) > 0 || nad.count(b) > 0;
}

// The controls of a container as they stand while it is shown (hidden ones left out).
std::vector<QWidget*> vidimye(TWinControl* kontejner)
{
    std::vector<QWidget*> deti;
    for (QWidget* w : kontejner->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(kontejner->widget()))
            deti.push_back(w);
    return deti;
}

// Every fault of the layout, one a line.
std::string narushenijaRaskladki(TForm2& f)
{
    std::vector<std::string> narushenija;
    for (TWinControl* k : kontejnery(f)) {
        const QWidget* roditel = k->widget();
        const std::vector<QWidget*> deti = vidimye(k);
        for (size_t i = 0; i < deti.size(); ++i) {
            const QRect a = deti[i]->geometry();
            if (a.left() < 0 || a.top() < 0 || a.right() >= roditel->width()
                || a.bottom() >= roditel->height())
                narushenija.push_back(imja(deti[i]) + " sticks out of " + imja(roditel));
            for (size_t j = i + 1; j < deti.size(); ++j) {
                const QRect b = deti[j]->geometry();
                if (naznacheno(deti[i], deti[j], f))
                    continue;
                // Side by side in one row, at least 3 pixels apart; never over each other.
                const bool odinRjad = a.top() <= b.bottom() && b.top() <= a.bottom();
                const int zazor = std::max(b.left() - a.right(), a.left() - b.right()) - 1;
                if (odinRjad && zazor < 3)
                    narushenija.push_back(imja(deti[i]) + " and " + imja(deti[j]) + " are "
                                          + std::to_string(zazor) + " px apart in "
                                          + imja(roditel));
            }
        }
    }
    std::string vse;
    for (const std::string& n : narushenija)
        vse += n + "\n";
    return vse;
}

std::string obrezannyeNadpisi(TForm2& f);

TEST(CardLayout, NoControlCoversOrTouchesAnotherInEitherPositionMode)
{
    for (const char* vid : {"00", "01"}) {
        // With the department and the position deleted from their books too, which shows the
        // red labels that say so beside their lists.
        {
            Karta karta({{{"OTDEL", "9"}, {"DOLZH", "99"}}, {}, {}}, {}, vid);
            karta.otkryt(1);
            TForm2& f = karta.f();
            nazvat(f);
            EXPECT_EQ(f.LabelOtdelUdalen->Visible(), true);
            EXPECT_EQ(f.LabelDolzhnostUdalena->Visible(), vid == std::string("01"));
            EXPECT_EQ(narushenijaRaskladki(f), "") << "view " << vid << ", deleted";
            EXPECT_EQ(obrezannyeNadpisi(f), "") << "view " << vid << ", deleted";
        }
        Karta karta({}, {}, vid);
        karta.otkryt(1);
        TForm2& f = karta.f();
        nazvat(f);
        EXPECT_EQ(narushenijaRaskladki(f), "") << "view " << vid;

        // The same with the editors and the panels that open over the pages.
        gui::click(*f.Button6);
        f.PageControl1->setActivePage(f.KadrList);
        gui::click(*f.Button19);
        f.PageControl1->setActivePage(f.DopList);
        gui::click(*f.Button9);
        EXPECT_EQ(narushenijaRaskladki(f), "") << "view " << vid;
        gui::click(*f.Button11);
        gui::click(*f.Button14);
        EXPECT_EQ(narushenijaRaskladki(f), "") << "view " << vid;
    }
}

// The captions that cannot be read whole where they stand: a radio item, a check box or a
// label narrower than its text, a button too narrow for its caption, an item that runs past its
// group's frame. Grids and lists are left out: their cells scroll.
std::string obrezannyeNadpisi(TForm2& f)
{
    std::string vse;
    for (QWidget* w : f.widget()->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(f.widget()) || !w->parentWidget())
            continue;
        bool vSpiske = false;
        for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
            vSpiske = vSpiske || qobject_cast<QAbstractScrollArea*>(p) != nullptr
                      || qobject_cast<QComboBox*>(p) != nullptr;
        if (vSpiske)
            continue;
        QString tekst;
        int nuzhno = 0;
        if (auto* knopka = qobject_cast<QPushButton*>(w)) {
            // The caption inside the button's frame.
            tekst = knopka->text();
            nuzhno = knopka->fontMetrics().horizontalAdvance(tekst) + 2;
        } else if (auto* knopka = qobject_cast<QAbstractButton*>(w)) {
            tekst = knopka->text();
            nuzhno = knopka->sizeHint().width();
        } else if (auto* metka = qobject_cast<QLabel*>(w)) {
            tekst = metka->text();
            nuzhno = metka->sizeHint().width();
        } else if (auto* spisok = qobject_cast<QComboBox*>(w); spisok && !spisok->isEditable()) {
            // A list without typing shows its longest item whole.
            tekst = spisok->itemText(spisok->count() - 1);
            nuzhno = spisok->sizeHint().width();
        }
        if (tekst.isEmpty())
            continue;
        const QRect mesto = w->geometry();
        if (w->width() < nuzhno)
            vse += "«" + tekst.toStdString() + "» is " + std::to_string(w->width())
                   + " px wide and needs " + std::to_string(nuzhno) + "\n";
        else if (mesto.right() >= w->parentWidget()->width())
            vse += "«" + tekst.toStdString() + "» runs past the right edge of its parent\n";
    }
    return vse;
}

TEST(CardLayout, EveryCaptionOfEveryPageAndEditorReadsWhole)
{
    Karta karta;
    karta.otkryt(1);
    TForm2& f = karta.f();
    struct Sluchaj {
        const char* chto;
        TTabSheet* list;
        std::vector<TControl*> nazhat;
    };
    const std::vector<Sluchaj> sluchai = {
        {"main page", f.OsnovnList, {}},
        {"short-name panel", f.OsnovnList, {f.Button6}},
        {"additional page", f.DopList, {}},
        {"member editor", f.DopList, {f.Button7}},
        {"education editor", f.DopList, {f.Button11, f.Button14}},
        {"personnel page", f.KadrList, {}},
        {"dismissed state", f.KadrList, {f.Button13}},
        {"history panel", f.KadrList, {f.Button19}},
        {"additional fields", f.Dopolnitelno, {}},
    };
    for (const Sluchaj& s : sluchai) {
        f.PageControl1->setActivePage(s.list);
        for (TControl* c : s.nazhat)
            gui::click(*c);
        EXPECT_EQ(obrezannyeNadpisi(f), "") << s.chto;
    }
}

// The width a line of text takes inside the box, its frame and margins left out.
int mestoDljaTeksta(const TEdit* e)
{
    const auto* stroka = static_cast<const QLineEdit*>(e->widget());
    QStyleOptionFrame opcii;
    opcii.initFrom(stroka);
    opcii.lineWidth = stroka->hasFrame() ? 1 : 0;
    const QRect soderzhimoe =
        stroka->style()->subElementRect(QStyle::SE_LineEditContents, &opcii, stroka);
    const QMargins polja = stroka->textMargins();
    return soderzhimoe.width() - polja.left() - polja.right() - 4;
}

TEST(CardLayout, TheShortBoxesOfTheEducationEditorHoldTheirUsualValuesWhole)
{
    Karta karta;
    karta.otkryt(1);
    TForm2& f = karta.f();
    f.PageControl1->setActivePage(f.DopList);
    gui::click(*f.Button14);
    const struct {
        TEdit* kontrol;
        const char* znachenie;
    } sluchai[] = {
        {f.Edit24, "1990"},     // the year of graduation
        {f.Edit20, "АВС"},      // a document series
        {f.Edit23, "0458812"},  // a diploma number of seven digits
    };
    for (const auto& s : sluchai) {
        const int shirina = s.kontrol->widget()->fontMetrics().horizontalAdvance(
            QString::fromStdString(s.znachenie));
        EXPECT_LE(shirina, mestoDljaTeksta(s.kontrol)) << s.znachenie;
    }
}

// Controls of the page that a panel opened over it covers in part: a half-hidden control shows
// half its text below or beside the panel.
std::string poluzakrytye(TForm2& f, TTabSheet* list, TControl* panel)
{
    QWidget* stranica = list->widget();
    const QWidget* p = panel->widget();
    const QRect nad(p->mapTo(stranica, QPoint(0, 0)), p->size());
    std::string vse;
    for (TWinControl* k : kontejnery(f)) {
        if (!stranica->isAncestorOf(k->widget()) && k->widget() != stranica)
            continue;
        for (QWidget* w : vidimye(k)) {
            if (w == p || p->isAncestorOf(w) || w->isAncestorOf(p) || !w->isVisibleTo(stranica))
                continue;
            const QRect mesto(w->mapTo(stranica, QPoint(0, 0)), w->size());
            if (nad.intersects(mesto) && !nad.contains(mesto))
                vse += imja(w) + "\n";
        }
    }
    return vse;
}

TEST(CardLayout, APanelOverAPageCoversEachControlWholeOrNotAtAll)
{
    // In list mode with the department and the position deleted, so that their red labels show.
    Karta karta({{{"OTDEL", "9"}, {"DOLZH", "99"}}, {}, {}}, {}, "01");
    karta.otkryt(1);
    TForm2& f = karta.f();
    ASSERT_TRUE(f.LabelDolzhnostUdalena->Visible());
    nazvat(f);
    struct Sluchaj {
        const char* chto;
        TTabSheet* list;
        TControl* panel;
        TControl *otkryt, *zakryt;
    };
    // The education editor left the level group's caption in sight above its own.
    const std::vector<Sluchaj> sluchai = {
        {"short-name panel", f.OsnovnList, f.GroupBox3, f.Button6, f.Button6},
        {"member editor", f.DopList, f.GroupBox4, f.Button7, f.Button11},
        {"education editor", f.DopList, f.GroupBox2, f.Button14, f.Button18},
        {"history panel", f.KadrList, f.GroupBox5, f.Button19, f.Button19},
    };
    for (const Sluchaj& s : sluchai) {
        f.PageControl1->setActivePage(s.list);
        gui::click(*s.otkryt);
        ASSERT_TRUE(s.panel->Visible()) << s.chto;
        EXPECT_EQ(poluzakrytye(f, s.list, s.panel), "") << s.chto;
        gui::click(*s.zakryt);
        EXPECT_FALSE(s.panel->Visible()) << s.chto;
    }
}

// What lies on top at the middle of the control, seen from its page.
bool vDostupe(const TTabSheet* list, const TControl* c)
{
    QWidget* stranica = list->widget();
    const QWidget* w = c->widget();
    const QPoint seredina = w->mapTo(stranica, w->rect().center());
    const QWidget* naVerhu = stranica->childAt(seredina);
    return naVerhu != nullptr && (naVerhu == w || w->isAncestorOf(naVerhu));
}

TEST(CardLayout, PanelsOverAPageLeaveTheirTogglesAndTheRowsBelowThemInReach)
{
    Karta karta;
    karta.otkryt(1);
    TForm2& f = karta.f();
    struct Sluchaj {
        const char* chto;
        TTabSheet* list;
        TControl* panel;
        TButton *otkryt, *zakryt;
        std::vector<TControl*> dostupny;
    };
    // The history button, in reach over its panel, hides the panel again.
    const std::vector<Sluchaj> sluchai = {
        {"history",
         f.KadrList,
         f.GroupBox5,
         f.Button19,
         f.Button19,
         {f.Button19, f.EditData3, f.ComboBox2}},
        {"member editor",
         f.DopList,
         f.GroupBox4,
         f.Button7,
         f.Button11,
         {f.Edit25, f.Edit26, f.CheckBox3}},
        {"education editor",
         f.DopList,
         f.GroupBox2,
         f.Button14,
         f.Button18,
         {f.Edit25, f.Edit26, f.CheckBox3, f.Button7, f.StringGrid1}},
    };
    nazvat(f);
    for (const Sluchaj& s : sluchai) {
        f.PageControl1->setActivePage(s.list);
        gui::click(*s.otkryt);
        ASSERT_TRUE(s.panel->Visible()) << s.chto;
        for (const TControl* c : s.dostupny)
            EXPECT_TRUE(vDostupe(s.list, c))
                << s.chto << " covers " << imja(c->widget()) << ", which must stay usable";
        if (vDostupe(s.list, s.zakryt))
            gui::click(*s.zakryt);
        EXPECT_FALSE(s.panel->Visible()) << s.chto << " cannot be closed";
        s.panel->setVisible(false);
    }
    // The short-name panel covers the position row whole and leaves the name and its button.
    gui::click(*f.Button6);
    ASSERT_TRUE(f.GroupBox3->Visible());
    EXPECT_TRUE(vDostupe(f.OsnovnList, f.Edit1));
    EXPECT_TRUE(vDostupe(f.OsnovnList, f.Button6));
    EXPECT_TRUE(f.GroupBox3->widget()->geometry().contains(f.Edit2->widget()->geometry()));
    EXPECT_TRUE(f.GroupBox3->widget()->geometry().contains(f.Button4->widget()->geometry()));
}

// The controls of a page that Tab reaches, in the order it reaches them, each with its place on
// the page; a part of a control (a radio button of a group, the text of a date) stands for it.
struct Ostanovka {
    std::string imja;
    QRect mesto;
    const QWidget* kontrol;
};

std::vector<Ostanovka> porjadokTab(TForm2& f, TTabSheet* list)
{
    std::set<const QWidget*> kontroly;
    for (TWinControl* k : kontejnery(f))
        for (QWidget* w : k->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            kontroly.insert(w);
    for (TWinControl* k : kontejnery(f))
        kontroly.erase(k->widget());

    QWidget* stranica = list->widget();
    std::vector<Ostanovka> porjadok;
    QWidget* w = stranica;
    do {
        w = w->nextInFocusChain();
        if (!stranica->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus)
            || !w->isVisibleTo(stranica) || !w->isEnabled())
            continue;
        QWidget* kontrol = w;
        while (kontrol != stranica && kontroly.count(kontrol) == 0)
            kontrol = kontrol->parentWidget();
        if (kontrol == stranica)
            continue;
        const QRect mesto(kontrol->mapTo(stranica, QPoint(0, 0)), kontrol->size());
        if (porjadok.empty() || porjadok.back().imja != imja(kontrol))
            porjadok.push_back({imja(kontrol), mesto, kontrol});
    } while (w != stranica);
    return porjadok;
}

// Each step of Tab that goes back: to the left in its row, or up to an earlier row.
std::string skachkiTab(const std::vector<Ostanovka>& porjadok)
{
    std::string vse;
    for (size_t i = 1; i < porjadok.size(); ++i) {
        const Ostanovka &a = porjadok[i - 1], &b = porjadok[i];
        const bool odinRjad = std::abs(b.mesto.top() - a.mesto.top()) < 8;
        if (!(odinRjad ? b.mesto.left() > a.mesto.left() : b.mesto.top() > a.mesto.top()))
            vse += "Tab goes from " + a.imja + " back to " + b.imja + "\n";
    }
    return vse;
}

TEST(CardLayout, TabRunsThroughEachPageRowByRowLeftToRight)
{
    Karta karta;
    karta.otkryt(1);
    TForm2& f = karta.f();
    nazvat(f);
    for (TTabSheet* list : {f.OsnovnList, f.DopList, f.KadrList}) {
        const std::vector<Ostanovka> porjadok = porjadokTab(f, list);
        ASSERT_GE(porjadok.size(), 5u) << list->Caption();
        EXPECT_EQ(skachkiTab(porjadok), "") << list->Caption();
    }
}

TEST(CardLayout, TabRunsThroughEachEditorRowByRowLeftToRight)
{
    Karta karta;
    karta.otkryt(1);
    TForm2& f = karta.f();
    nazvat(f);
    f.PageControl1->setActivePage(f.DopList);
    const struct {
        const char* chto;
        TButton* otkryt;
        TButton* zakryt;
        TGroupBox* redaktor;
    } sluchai[] = {
        {"member editor", f.Button9, f.Button11, f.GroupBox4},
        {"education editor", f.Button16, f.Button18, f.GroupBox2},
    };
    for (const auto& s : sluchai) {
        gui::click(*s.otkryt);
        ASSERT_TRUE(s.redaktor->Visible()) << s.chto;
        std::vector<Ostanovka> vRedaktore;
        for (const Ostanovka& o : porjadokTab(f, f.DopList))
            if (s.redaktor->widget()->isAncestorOf(o.kontrol))
                vRedaktore.push_back(o);
        ASSERT_GE(vRedaktore.size(), 5u) << s.chto;
        EXPECT_EQ(skachkiTab(vRedaktore), "") << s.chto;
        gui::click(*s.zakryt);
    }
}

TEST(CardLayout, TypingStartsInTheFirstBoxOfTheFirstPageAtEveryShow)
{
    Karta karta;
    karta.otkryt(1);
    TForm2& f = karta.f();
    EXPECT_EQ(f.widget()->focusWidget(), f.Edit22->widget());
    f.PageControl1->setActivePage(f.KadrList);
    f.EditData3->SetFocus();
    f.Close();
    karta.otkryt(2);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.OsnovnList);
    EXPECT_EQ(f.widget()->focusWidget(), f.Edit22->widget());
}

}  // namespace
