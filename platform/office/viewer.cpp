#include "platform/office/viewer.h"

#include "platform/os/process.h"

namespace office {

bool DesktopViewer::show(const std::string& absolutePath)
{
    return os::startDetached("xdg-open", {absolutePath});
}

DocumentViewer& desktopViewer()
{
    static DesktopViewer viewer;
    return viewer;
}

}  // namespace office
