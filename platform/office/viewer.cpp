#include "platform/office/viewer.h"

#include "platform/office/errors.h"

namespace office {

bool DesktopViewer::show(const std::string& absolutePath)
{
    return start_(opener_, {absolutePath}, patience_, [](os::StartOutcome outcome) {
        if (outcome == os::StartOutcome::Failed || outcome == os::StartOutcome::NotStarted)
            throw ViewerError("Word не найден");
    });
}

DocumentViewer& desktopViewer()
{
    static DesktopViewer viewer(
        [](const std::string& program, const std::vector<std::string>& arguments,
           std::chrono::milliseconds patience, std::function<void(os::StartOutcome)> ended) {
            const os::StartOutcome outcome = os::startAndWait(program, arguments, patience);
            if (outcome == os::StartOutcome::NotStarted)
                return false;
            ended(outcome);
            return true;
        });
    return viewer;
}

}  // namespace office
