#include "platform/office/viewer.h"

#include "platform/os/process.h"

namespace office {

bool DesktopViewer::show(const std::string& absolutePath)
{
    os::StartOutcome outcome = os::startAndWait(opener_, {absolutePath}, patience_);
    return outcome == os::StartOutcome::Succeeded || outcome == os::StartOutcome::StillRunning;
}

DocumentViewer& desktopViewer()
{
    static DesktopViewer viewer;
    return viewer;
}

}  // namespace office
