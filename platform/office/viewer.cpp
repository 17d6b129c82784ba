/*
 * Starts the opener on the file without waiting; a failed or unstarted end raises ViewerError,
 * while StillRunning counts as shown.
 */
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

}  // namespace office
