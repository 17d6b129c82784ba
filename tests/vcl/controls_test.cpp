// Where Qt's own behaviour differs from what the windows rely on: a long text in a narrow box,
// an exclusive radio pair that code clears, a radio group whose items must fit a small captioned
// frame, a progress bar given more than its maximum, memo lines and a borderless memo in the
// window's colour, pages without their tab, a date picker's calendar on a system without a
// language of its own, a date typed into a date picker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

#include "platform/vcl/extctrls.h"
#include "platform/vcl/pages.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/gui.h"

namespace {

class Controls : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm form;
};

// The calendar of a date picker speaks the interface's language whatever the system's: on a
// system without one (C, POSIX) it named the months and days in English, from Sunday.
TEST_F(Controls, ADatePickersCalendarNamesMonthsAndDaysInRussianFromMonday)
{
    auto* picker = new TDateTimePicker(&form);
    QCalendarWidget* calendar = static_cast<QDateEdit*>(picker->widget())->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->locale().standaloneMonthName(12).toStdString(), "декабрь");
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat).toStdString(), "пн");
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
}

// A date typed from the keyboard reaches the picker, with or without the dots, after a click on
// the day as after Tab: a dot made the picker give the keyboard to the next control, so the rest
// of the date went there; after a click Qt refused the digits; a dot after a two-digit day
// skipped the month; a 31st typed over a shorter month was cut to its last day.
TEST_F(Controls, ADateTypedFromTheKeyboardReachesTheDatePicker)
{
    auto* before = new TEdit(&form);
    before->SetBounds(10, 10, 90, 24);
    auto* picker = new TDateTimePicker(&form);
    picker->SetBounds(10, 40, 110, 24);
    auto* after = new TEdit(&form);
    after->SetBounds(10, 70, 90, 24);
    int changes = 0;
    picker->OnChange = [&](TObject*) { ++changes; };
    gui::show(form);
    QLineEdit* text = picker->widget()->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    struct Case {
        const char* typed;
        os::Date expected;
    };
    const Case cases[] = {
        {"03.06.2021", {2021, 6, 3}},  {"3.6.2021", {2021, 6, 3}},
        {"03062021", {2021, 6, 3}},    {"15.11.1999", {1999, 11, 15}},
        {"1.1.2000", {2000, 1, 1}},    {"31.12.2020", {2020, 12, 31}},
        {"31122020", {2020, 12, 31}},  {"29.02.2024", {2024, 2, 29}},
        {"29.02.2023", {2023, 2, 28}},  // the year has no 29 February
    };
    for (const bool byClick : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (byClick ? " after a click" : " after Tab"));
            picker->setDate({2024, 6, 17});
            changes = 0;
            if (byClick) {
                gui::focus(*before);
                QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, text->height() / 2));
            } else {
                gui::focus(*before);
                QTest::keyClick(before->widget(), Qt::Key_Tab);
            }
            ASSERT_TRUE(picker->Focused());
            for (const char* k = c.typed; *k; ++k)
                QTest::keyClick(QApplication::focusWidget(), *k);
            EXPECT_EQ(picker->Date(), c.expected);
            EXPECT_TRUE(picker->Focused()) << "the keyboard stays in the picker";
            EXPECT_GT(changes, 0);
        }
    }
    EXPECT_EQ(before->Text(), "");
    EXPECT_EQ(after->Text(), "") << "no digit went to another control";
}

// The forms give a captioned group of one row of items 44 pixels; with the style's layout
// margins the items were squeezed to a few pixels and could not be seen or clicked.
TEST_F(Controls, RadioGroupItemsKeepTheirHeightInASmallCaptionedFrame)
{
    auto* group = new TRadioGroup(&form);
    group->setCaption("Способ");
    group->setColumns(3);
    group->Items().Assign({">", "=", "<"});
    group->SetBounds(10, 10, 112, 44);
    gui::show(form);

    const auto buttons = group->widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    for (const QRadioButton* b : buttons) {
        EXPECT_GE(b->height(), b->minimumSizeHint().height()) << b->text().toStdString();
        EXPECT_TRUE(group->widget()->rect().contains(b->geometry())) << b->text().toStdString();
    }
    QTest::mouseClick(buttons[2], Qt::LeftButton, {}, QPoint(5, buttons[2]->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 2);
}

// A text longer than its box, set from code, was shown by its tail ("г и переводит со
// словарем" for "Читает и переводит со словарем"): the box must show where the text begins.
TEST_F(Controls, AnEditShowsTheStartOfALongTextSetFromCode)
{
    auto* edit = new TEdit(&form);
    edit->SetBounds(10, 10, 60, 22);
    auto* labeled = new TLabeledEdit(&form);
    labeled->SetBounds(10, 60, 60, 22);
    auto* elsewhere = new TEdit(&form);
    elsewhere->SetBounds(10, 100, 60, 22);
    gui::show(form);
    gui::focus(*elsewhere);
    const std::string text = "Читает и переводит со словарем";
    for (TEdit* e : {edit, static_cast<TEdit*>(labeled)}) {
        e->setText(text);
        const auto* line = static_cast<QLineEdit*>(e->widget());
        EXPECT_EQ(line->cursorPosition(), 0);
        // The first letters lie inside the box, where the cursor stands before them.
        EXPECT_LT(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), line->width() / 2);
        // Focused from code, the box takes typing after the text, as before.
        gui::focus(*e);
        EXPECT_EQ(line->cursorPosition(), QString::fromStdString(text).size());
    }
    // A text set while the user is in the box leaves the cursor after it.
    gui::focus(*edit);
    edit->setText("Иванов");
    EXPECT_EQ(static_cast<QLineEdit*>(edit->widget())->cursorPosition(), 6);
}

TEST_F(Controls, CodeClearsBothButtonsOfAnExclusiveRadioPair)
{
    auto* first = new TRadioButton(&form);
    auto* second = new TRadioButton(&form);
    first->SetBounds(10, 10, 120, 20);
    second->SetBounds(10, 40, 120, 20);
    std::vector<std::string> clicks;
    first->OnClick = [&](TObject*) { clicks.push_back("first"); };
    second->OnClick = [&](TObject*) { clicks.push_back("second"); };
    gui::show(form);

    QTest::mouseClick(second->widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(second->Checked());
    QTest::mouseClick(second->widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(clicks, std::vector<std::string>{"second"})
        << "a click on the checked button changes nothing";

    first->setChecked(true);
    EXPECT_FALSE(second->Checked()) << "the pair is exclusive";
    first->setChecked(false);
    EXPECT_FALSE(first->Checked());
    EXPECT_FALSE(second->Checked());
    EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first"}));

    QTest::mouseClick(first->widget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(first->Checked()) << "the user can check again after the clear";
}

TEST_F(Controls, AProgressBarKeepsItsPositionWithinItsRange)
{
    auto* bar = new TProgressBar(&form);
    for (auto [set, expected] :
         std::vector<std::pair<int, int>>{{12, 12}, {108, 100}, {-5, 0}, {96, 96}}) {
        bar->setPosition(set);
        EXPECT_EQ(bar->Position(), expected) << set;
        EXPECT_EQ(static_cast<QProgressBar*>(bar->widget())->value(), expected) << set;
    }
}

TEST_F(Controls, MemoLinesAndTextAreOneContent)
{
    auto* memo = new TMemo(&form);
    memo->setReadOnly(true);
    memo->Lines().Add("Korvel");
    memo->Lines().Add("релиз 1.0.9");
    EXPECT_EQ(memo->Text(), "Korvel\nрелиз 1.0.9");
    memo->setText("один\nдва\nтри");
    EXPECT_EQ(memo->Lines().Count(), 3);
    EXPECT_EQ(memo->Lines()[2], "три");
    memo->Lines().Clear();
    EXPECT_EQ(memo->Text(), "");
}

TEST_F(Controls, AMemoWithoutBorderInTheWindowsColourLooksLikeTheWindowBehindIt)
{
    form.setClientWidth(300);
    form.setClientHeight(200);
    auto* memo = new TMemo(&form);
    memo->SetBounds(20, 20, 200, 120);
    memo->setReadOnly(true);
    gui::show(form);
    const QColor window = form.clientWidget()->grab().toImage().pixelColor(250, 180);
    struct Case {
        const char* what;
        TBorderStyle border;
        TColor color;
        bool likeTheWindow;
    };
    for (const Case& c : {Case{"framed, window background", bsSingle, clWindow, false},
                          Case{"borderless, window's colour", bsNone, clBtnFace, true}}) {
        SCOPED_TRACE(c.what);
        memo->setBorderStyle(c.border);
        memo->setColor(c.color);
        EXPECT_EQ(memo->BorderStyle(), c.border);
        EXPECT_EQ(memo->Color(), c.color);
        const QImage shown = memo->widget()->grab().toImage();
        const QColor corner = shown.pixelColor(0, 0);
        const QColor inside = shown.pixelColor(shown.width() / 2, shown.height() - 10);
        EXPECT_EQ(corner == window, c.likeTheWindow) << "the edge: " << corner.name().toStdString();
        EXPECT_EQ(inside == window, c.likeTheWindow)
            << "the text area: " << inside.name().toStdString();
    }
    memo->setText("Korvel");
    const QImage withText = memo->widget()->grab().toImage();
    bool drawn = false;
    for (int x = 0; x < 60 && !drawn; ++x)
        for (int y = 0; y < 25 && !drawn; ++y)
            drawn = withText.pixelColor(x, y) != window;
    EXPECT_TRUE(drawn) << "the text shows on the window's colour";
}

TEST_F(Controls, APageWithoutItsTabCannotBeTheActiveOne)
{
    auto* pages = new TPageControl(&form);
    auto* main = new TTabSheet(pages);
    auto* extra = new TTabSheet(pages);
    main->setCaption("Основные");
    extra->setCaption("Дополнительно");
    gui::Counter changes;
    pages->OnChange = changes.handler();
    pages->setActivePage(extra);
    EXPECT_EQ(pages->ActivePage(), extra);
    extra->setTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), main);
    pages->setActivePage(extra);
    EXPECT_EQ(pages->ActivePage(), main);
    pages->setActivePageIndex(0);
    EXPECT_EQ(changes.count, 0) << "pages chosen by code raise nothing";
    EXPECT_EQ(static_cast<QTabWidget*>(pages->widget())->currentWidget(), main->widget());
    EXPECT_FALSE(extra->Visible()) << "a sheet's Visible is its tab";
}

TEST_F(Controls, ASheetShownFromCodeOffersItsTabAndLeavesTheActivePageOnTop)
{
    form.setClientWidth(400);
    form.setClientHeight(300);
    auto* pages = new TPageControl(&form);
    pages->SetBounds(0, 0, 400, 300);
    auto* general = new TTabSheet(pages);
    auto* view = new TTabSheet(pages);
    general->setCaption("Общие");
    view->setCaption("Интерфейс");
    auto* onView = new TButton(view);
    onView->SetBounds(10, 10, 80, 24);
    gui::show(form);
    auto* tabs = static_cast<QTabWidget*>(pages->widget());
    struct Case {
        const char* what;
        std::function<void()> act;
        bool tabOffered;
    };
    const Case cases[] = {
        {"Hide", [&] { view->Hide(); }, false},
        {"Show", [&] { view->Show(); }, true},
        {"setVisible(false)", [&] { view->setVisible(false); }, false},
        {"setVisible(true)", [&] { view->setVisible(true); }, true},
        {"setTabVisible(false)", [&] { view->setTabVisible(false); }, false},
        {"setTabVisible(true)", [&] { view->setTabVisible(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pages->setActivePage(general);
        c.act();
        EXPECT_EQ(view->Visible(), c.tabOffered);
        EXPECT_EQ(view->TabVisible(), c.tabOffered);
        EXPECT_EQ(tabs->isTabVisible(view->PageIndex()), c.tabOffered);
        EXPECT_EQ(pages->ActivePage(), general);
        EXPECT_EQ(tabs->currentWidget(), general->widget());
        EXPECT_FALSE(view->widget()->isVisible())
            << "the inactive page is not drawn over the active one";
        EXPECT_FALSE(onView->widget()->isVisible());
    }
    pages->setActivePage(view);
    EXPECT_TRUE(view->widget()->isVisible()) << "the page shows when it is chosen";
    EXPECT_FALSE(general->widget()->isVisible());
}

}  // namespace
