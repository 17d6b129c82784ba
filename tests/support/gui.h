#pragma once
// What a user does to the windows, done through the controls' Qt widgets on the offscreen
// platform, so that the controls raise exactly the events a user's action raises: show a window,
// focus, type, press a key, click, choose an item, tick, step a date, click a grid's cell, answer
// a pop-up menu.
// Tests of the control layer and of every window use these, and no other.
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/grid.h"
#include "platform/vcl/stdctrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <functional>
#include <new>
#include <string>

namespace gui {

// Shows the form and waits until it is on the (offscreen) screen, so clicks and keys reach it.
inline void show(TForm& form)
{
    form.Show();
    QWidget* window = form.widget();
    window->activateWindow();
    (void)QTest::qWaitForWindowExposed(window);
}

// Shows the window the control is in and waits until it is on the screen.
inline void showWindowOf(TControl& c)
{
    QWidget* window = c.widget()->window();
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowExposed(window);
}

// Gives the control's widget the keyboard focus, showing its window first when it is hidden.
inline void focus(TControl& c)
{
    QWidget* window = c.widget()->window();
    if (!window->isVisible())
        window->show();
    c.widget()->activateWindow();
    c.widget()->setFocus(Qt::OtherFocusReason);
}

namespace detail {

// The widget that takes the keys: an editable drop-down's line edit, otherwise the control's own.
inline QWidget* keyTarget(TControl& c)
{
    QWidget* w = c.widget();
    if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit())
        return box->lineEdit();
    return w;
}

inline QTableView* view(TStringGrid& g)
{
    return qobject_cast<QTableView*>(g.widget());
}

// The middle of cell (col, row) of a data row, in the viewport's coordinates.
inline QPoint middle(TStringGrid& g, int col, int row)
{
    const TRect r = g.CellRect(col, row);
    const QPoint origin = view(g)->viewport()->pos();
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) - origin;
}

}  // namespace detail

// Types the text letter by letter (the ASCII key table knows no Cyrillic letter).
inline void type(TControl& c, const std::string& text)
{
    focus(c);
    QWidget* w = detail::keyTarget(c);
    for (QChar letter : QString::fromStdString(text)) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

inline void press(TControl& c, Qt::Key key)
{
    focus(c);
    QTest::keyClick(detail::keyTarget(c), key);
}

// A left click in the middle of the control (a button's handler runs in the guard).
inline void click(TControl& c)
{
    QTest::mouseClick(c.widget(), Qt::LeftButton);
}

// Clicks item i of a radio group.
inline void click(TRadioGroup& g, int i)
{
    const auto buttons = g.widget()->findChildren<QRadioButton*>();
    QRadioButton* b = buttons.at(i);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
}

// Picks item i of a list (as with the mouse in the drop-down).
inline void choose(TComboBox& c, int i)
{
    auto* box = static_cast<QComboBox*>(c.widget());
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Ticks or unticks item i of a check list with the space key.
inline void tick(TCheckListBox& l, int i)
{
    auto* list = static_cast<QListWidget*>(l.widget());
    list->setCurrentRow(i);
    focus(l);
    QTest::keyClick(list, Qt::Key_Space);
}

// Moves the picker's day one up, as the arrow key does.
inline void dayUp(TDateTimePicker& p)
{
    auto* edit = static_cast<QDateEdit*>(p.widget());
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    focus(p);
    QTest::keyClick(edit, Qt::Key_Up);
}

// A click and a double click on cell (col, row) of a grid, which raise its selection first.
inline void clickCell(TStringGrid& g, int col, int row)
{
    showWindowOf(g);
    QTest::mouseClick(detail::view(g)->viewport(), Qt::LeftButton, {}, detail::middle(g, col, row));
}

inline void doubleClickCell(TStringGrid& g, int col, int row)
{
    showWindowOf(g);
    QTest::mouseDClick(detail::view(g)->viewport(), Qt::LeftButton, {},
                       detail::middle(g, col, row));
}

// A double click on the caption of the column.
inline void doubleClickCaption(TStringGrid& g, int col)
{
    showWindowOf(g);
    QHeaderView* h = detail::view(g)->horizontalHeader();
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {},
                       QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
}

// Acts on the next pop-up menu as soon as it shows, however long that takes: a pop-up menu runs
// its own event loop until it closes, so a test sets this up just before the action that opens
// the menu. `act` gets the open menu and may trigger an item; the menu is closed after it. When
// no menu opens, nothing is left behind once this goes out of scope.
class NextPopup : public QObject {
public:
    explicit NextPopup(std::function<void(QMenu&)> act) : act_(std::move(act))
    {
        qApp->installEventFilter(this);
    }
    ~NextPopup() override { qApp->removeEventFilter(this); }
    NextPopup(const NextPopup&) = delete;
    NextPopup& operator=(const NextPopup&) = delete;

    // Whether a menu opened (and was acted on) since this was made.
    bool opened() const { return opened_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (event->type() == QEvent::Show && menu != nullptr && !opened_) {
            opened_ = true;
            // Once the menu's own loop runs, so that it is open as a user sees it.
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QMenu>(menu)] {
                    if (shown) {
                        act_(*shown);
                        shown->close();
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QMenu&)> act_;
    bool opened_ = false;
};

// Counts how often a handler ran.
struct Counter {
    int count = 0;
    TNotifyEvent handler()
    {
        return [this](TObject*) { ++count; };
    }
};

// Presses a key without releasing it, as when the press closes its window, the event built in the
// same storage every time: consecutive presses from the window system are built at one place of
// the event loop's stack, so a watcher that told events apart by their address took the second
// for the first one passed on.
class KeyPressAtOnePlace {
public:
    void press(QWidget* to, Qt::Key key, const QString& text)
    {
        auto* event = new (storage_) QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(to, event);
        event->~QKeyEvent();
    }

private:
    alignas(QKeyEvent) unsigned char storage_[sizeof(QKeyEvent)];
};

}  // namespace gui
