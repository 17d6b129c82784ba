#include "platform/vcl/programs.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <optional>
#include <utility>

#include "platform/vcl/guard.h"

namespace {

// Watches one started program until it ends or the patience runs out, then reports once and
// goes. It belongs to the application, so a watch still open when the program ends goes with it.
class ProgramWatch : public QObject {
public:
    ProgramWatch(os::WatchedProgram program, std::chrono::milliseconds patience,
                 std::function<void(os::StartOutcome)> ended)
        : QObject(QCoreApplication::instance()), program_(std::move(program)),
          ended_(std::move(ended)), end_(program_.endDescriptor(), QSocketNotifier::Read, this)
    {
        QObject::connect(&end_, &QSocketNotifier::activated, this,
                         [this] { finish(program_.outcome()); });
        patience_.setSingleShot(true);
        QObject::connect(&patience_, &QTimer::timeout, this,
                         [this] { finish(os::StartOutcome::StillRunning); });
        patience_.start(patience);
    }

private:
    void finish(os::StartOutcome outcome)
    {
        if (!ended_)
            return;
        end_.setEnabled(false);
        patience_.stop();
        // The report may open a message box, whose loop runs before this watch is deleted: by
        // then it has nothing left to report.
        const std::function<void(os::StartOutcome)> report = std::exchange(ended_, nullptr);
        deleteLater();
        runGuarded([&] { report(outcome); });
    }

    os::WatchedProgram program_;
    std::function<void(os::StartOutcome)> ended_;
    QSocketNotifier end_;
    QTimer patience_{this};
};

}  // namespace

bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                  std::chrono::milliseconds patience, std::function<void(os::StartOutcome)> ended)
{
    std::optional<os::WatchedProgram> started = os::startWatched(program, arguments);
    if (!started)
        return false;
    new ProgramWatch(std::move(*started), patience, std::move(ended));
    return true;
}
