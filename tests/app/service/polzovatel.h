#pragma once
// What a user does to the service window's controls, done through their Qt widgets on the
// offscreen platform, so that the controls raise exactly the events a user's action raises.
#include "tests/app/main/korvel_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace polzovatel {

// Shows the window on the offscreen screen so that keys and clicks reach its controls.
inline void fokus(TControl& c)
{
    c.widget()->window()->show();
    c.widget()->activateWindow();
    c.widget()->setFocus(Qt::OtherFocusReason);
}

// Picks item i of a list (as with the mouse in the drop-down).
inline void vybrat(TComboBox& c, int i)
{
    auto* box = static_cast<QComboBox*>(c.widget());
    box->setCurrentIndex(i);
    emit box->activated(i);
}

inline void nabrat(TControl& c, const std::string& tekst)
{
    fokus(c);
    QWidget* w = c.widget();
    if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit())
        w = box->lineEdit();
    // Letter by letter with the typed text (the ASCII key table knows no Cyrillic letter).
    for (QChar bukva : QString::fromStdString(tekst)) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(bukva), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(bukva), Qt::NoModifier);
    }
}

inline void klavisha(TControl& c, Qt::Key key)
{
    fokus(c);
    QWidget* w = c.widget();
    if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit())
        w = box->lineEdit();
    QTest::keyClick(w, key);
}

// Clicks item i of a radio group.
inline void nazhat(TRadioGroup& g, int i)
{
    const auto knopki = g.widget()->findChildren<QRadioButton*>();
    QRadioButton* b = knopki.at(i);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
}

// Ticks or unticks item i of a check list with the space key.
inline void otmetit(TCheckListBox& l, int i)
{
    auto* list = static_cast<QListWidget*>(l.widget());
    list->setCurrentRow(i);
    fokus(l);
    QTest::keyClick(list, Qt::Key_Space);
}

// Moves the picker's day one up, as the arrow key does.
inline void denVpered(TDateTimePicker& p)
{
    auto* edit = static_cast<QDateEdit*>(p.widget());
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    fokus(p);
    QTest::keyClick(edit, Qt::Key_Up);
}

}  // namespace polzovatel
