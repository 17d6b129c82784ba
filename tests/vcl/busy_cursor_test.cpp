// The busy cursor of a command: shown over the program while the scope lives, nested scopes,
// an exception ending the command, and a message box opened in the middle of it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTimer>

#include <optional>
#include <stdexcept>

#include "platform/vcl/busy_cursor.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/scripted_dialogs.h"

namespace {

// The cursor the program shows over its windows now, if any other than each widget's own.
std::optional<Qt::CursorShape> programCursor()
{
    if (const QCursor* c = QApplication::overrideCursor())
        return c->shape();
    return std::nullopt;
}

TEST(BusyCursorScope, ShowsTheHourglassUntilTheOutermostScopeEnds)
{
    ASSERT_FALSE(programCursor());
    const int before = BusyCursor::TimesShown();
    {
        BusyCursor outer;
        EXPECT_EQ(programCursor(), Qt::WaitCursor);
        EXPECT_TRUE(BusyCursor::Shown());
        {
            BusyCursor inner;  // a load inside a save
            EXPECT_EQ(programCursor(), Qt::WaitCursor);
        }
        EXPECT_EQ(programCursor(), Qt::WaitCursor) << "the outer command still runs";
        EXPECT_TRUE(BusyCursor::Shown());
    }
    EXPECT_FALSE(programCursor());
    EXPECT_FALSE(BusyCursor::Shown());
    EXPECT_EQ(BusyCursor::TimesShown(), before + 1) << "one command, one showing";
}

TEST(BusyCursorScope, ACommandEndingWithAnExceptionGivesTheCursorBack)
{
    ScriptedDialogs scripted;
    ScopedDialogService scoped(scripted);
    const bool finished = runGuarded([] {
        BusyCursor zanjat;
        throw std::runtime_error("Не удалось записать файл /tmp/x/osnova.dbf");
    });
    EXPECT_FALSE(finished);
    EXPECT_FALSE(programCursor());
    EXPECT_FALSE(BusyCursor::Shown());
    ASSERT_EQ(scripted.shown().size(), 1u);
}

TEST(BusyCursorScope, AMessageBoxInTheMiddleOfACommandShowsTheOrdinaryCursor)
{
    std::optional<Qt::CursorShape> whileOpen;
    bool boxSeen = false;
    BusyCursor zanjat;
    // Answers the box as the user would once it is open, noting the cursor it was shown with.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            answer.stop();
            boxSeen = true;
            whileOpen = programCursor();
            box->buttons().front()->click();
            return;
        }
    });
    answer.start(5);
    dialogs().showMessage("Записано 3 таблицы из 5");
    ASSERT_TRUE(boxSeen);
    EXPECT_EQ(whileOpen, Qt::ArrowCursor);
    EXPECT_EQ(programCursor(), Qt::WaitCursor) << "the command goes on, busy again";
}

}  // namespace
