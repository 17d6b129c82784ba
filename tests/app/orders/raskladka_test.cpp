// The orders window as a person sees it, for every kind of order: each caption, button text and
// list item can be read whole, no control runs into another, and each lies within its panel.
#include "tests/app/main/korvel_fixture.h"
#include "tests/app/orders/orders_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

using prikazy_test::UstanovkaPrikazov;

// Space left between a label and the control beside it.
constexpr int kZazor = 3;

std::string imja(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return "label «" + l->text().toStdString() + "»";
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return "button «" + b->text().toStdString() + "»";
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return "list «" + c->currentText().toStdString() + "» at x " + std::to_string(c->x());
    return std::string(w->metaObject()->className()) + " at " + std::to_string(w->x()) + ","
           + std::to_string(w->y());
}

// A caption with a run of blanks that controls stand in ("№               от").
bool sPromezhutkami(const QWidget* w)
{
    auto* l = qobject_cast<const QLabel*>(w);
    return l != nullptr && l->text().contains(QRegularExpression("   "));
}

// The panel's children that the window shows.
std::vector<QWidget*> vidimye(QWidget* panel)
{
    std::vector<QWidget*> deti;
    for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(panel->window()))
            deti.push_back(w);
    return deti;
}

// What a person would notice on one panel (the panels inside it are looked at by their own call).
// The editors laid over a grid's cell take the cell's place and size and are left out.
void proverkaPaneli(TControl* panel, const std::string& gde,
                    std::initializer_list<const TControl*> nadJachejkoj = {})
{
    QWidget* p = panel->widget();
    std::vector<QWidget*> deti = vidimye(p);
    std::erase_if(deti, [&](const QWidget* w) {
        return std::ranges::any_of(nadJachejkoj,
                                   [w](const TControl* c) { return c->widget() == w; });
    });
    for (size_t i = 0; i < deti.size(); ++i) {
        QWidget* c = deti[i];
        EXPECT_TRUE(p->rect().contains(c->geometry()))
            << gde << ": " << imja(c) << " leaves its panel";
        if (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c)
            || qobject_cast<QComboBox*>(c)) {
            EXPECT_GE(c->width(), c->sizeHint().width()) << gde << ": " << imja(c) << " is cut off";
        }
        for (size_t j = i + 1; j < deti.size(); ++j) {
            QWidget* d = deti[j];
            if (sPromezhutkami(c) || sPromezhutkami(d))
                continue;
            auto ramka = [](const QWidget* w) {
                return qobject_cast<const QLabel*>(w) ? w->geometry().adjusted(0, 0, kZazor, 0)
                                                      : w->geometry();
            };
            EXPECT_FALSE(ramka(c).intersects(ramka(d)))
                << gde << ": " << imja(c) << " runs into " << imja(d);
        }
    }
}

struct Okno {
    UstanovkaPrikazov u;
    Korvel k{u};
    TForm4& f = *k.form4;

    void tip(int vid)
    {
        f.DokumComboTipOper->setItemIndex(vid);
        f.DokumComboTipOperChange(f.DokumComboTipOper);
    }
    // The window opened by that item of the main menu, on screen.
    void otkryt(TMenuItem* punkt)
    {
        punkt->Click();
        QWidget* okno = f.DokumPanel->widget()->window();
        okno->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno));
    }
};

TEST(RaskladkaPrikaza, KazhdyjVidChitaetsjaCelikom)
{
    Okno o;
    TForm4& f = o.f;
    o.otkryt(o.k.form1->N6_1);
    proverkaPaneli(f.DokumPanel, "no kind");
    proverkaPaneli(f.DokumPanelOdin, "no kind");

    const struct {
        int vid;
        TPanel* panel;
    } vidy[] = {
        {app::vdPriem, f.DokumPanelPriem},          {app::vdUvolnenie, f.DokumPanelUvol},
        {app::vdPeremeshchenie, f.DokumPanelPriem}, {app::vdIzmenenieOklada, f.DokumPanelPriem},
        {app::vdOtpusk, f.DokumPanelOtpusk},        {app::vdKomandirovka, f.DokumPanelKomand}};
    for (const auto& v : vidy) {
        o.tip(v.vid);
        f.DokumComboSotr->setItemIndex(0);
        f.DokumComboSotrChange(f.DokumComboSotr);
        f.DokumCheckBoxKonca->setChecked(true);  // the end date shown beside its box
        const std::string gde = f.DokumComboTipOper->Items()[v.vid];
        proverkaPaneli(f.DokumPanel, gde);
        proverkaPaneli(f.DokumPanelOdin, gde);
        proverkaPaneli(v.panel, gde);
    }
}

TEST(RaskladkaPrikaza, ZhurnalINeskolkoSotrudnikov)
{
    Okno o;
    TForm4& f = o.f;
    o.otkryt(o.k.form1->N6_4);
    proverkaPaneli(f.ZhurPanel, "journal");

    f.otkrytieMnogih();
    o.tip(app::vdPriem);
    proverkaPaneli(f.DokumPanel, "several employees");
    ASSERT_TRUE(f.DokumGridComboBox->Visible());
    proverkaPaneli(f.DokumPanelMnogo, "several employees",
                   {f.DokumGridComboBox, f.DokumGridData, f.DokumGridCheckBox});
    proverkaPaneli(f.DokumToolBar, "several employees' tool bar");
}

}  // namespace
