// Linked into a program for the start-up benchmark: when the program's first window has been
// painted the first time (the whole window, the employee list with it, in one frame), the program
// writes the system's monotonic clock in nanoseconds and the rows of the first table view it
// shows to its standard output, and ends at once. The benchmark started it and takes the time
// from its own start of the process to that clock.
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class PervajaOtrisovka : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !zamecheno_ && obj->isWidgetType()) {
            // The window with the list (shown or hidden in an empty installation): not a popup,
            // a tooltip or another window painted first.
            QWidget* okno = static_cast<QWidget*>(obj)->window();
            if (okno->windowType() != Qt::Window || !okno->isVisible()
                || okno->findChild<QAbstractItemView*>() == nullptr)
                return false;
            zamecheno_ = true;
            // Called once the event now delivered and the rest of its frame are done.
            QTimer::singleShot(0, [okno] { soobshchit(okno); });
        }
        return false;
    }

private:
    static void soobshchit(QWidget* okno)
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        long strok = -1;
        for (QAbstractItemView* vid : okno->findChildren<QAbstractItemView*>())
            if (vid->isVisible() && vid->model() != nullptr) {
                strok = vid->model()->rowCount();
                break;
            }
        std::printf("%lld %ld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec,
                    strok);
        std::fflush(stdout);
        std::_Exit(0);
    }

    bool zamecheno_ = false;
};

void ustanovkaNabljudenija()
{
    qApp->installEventFilter(new PervajaOtrisovka);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ustanovkaNabljudenija)
