#include "platform/vcl/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace {
int openScopes = 0;
int outermostScopes = 0;
}  // namespace

BusyCursor::BusyCursor()
{
    if (openScopes++ == 0) {
        ++outermostScopes;
        // Qt sends the new cursor to the window system at once, so it shows before the work
        // that keeps the event loop from running.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

BusyCursor::~BusyCursor()
{
    if (--openScopes == 0)
        QApplication::restoreOverrideCursor();
}

bool BusyCursor::Shown()
{
    return openScopes > 0;
}

int BusyCursor::TimesShown()
{
    return outermostScopes;
}
