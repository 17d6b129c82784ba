#pragma once
// Showing a saved document to the user, in place of making Word visible.
#include <string>

namespace office {

class DocumentViewer {
public:
    virtual ~DocumentViewer() = default;
    // Opens the file (an absolute path) for the user without waiting; false when nothing could
    // be started.
    virtual bool show(const std::string& absolutePath) = 0;
};

// The desktop's default application for the file, through xdg-open (argument vector, no shell).
class DesktopViewer : public DocumentViewer {
public:
    bool show(const std::string& absolutePath) override;
};

// The viewer the application uses unless it is given another.
DocumentViewer& desktopViewer();

}  // namespace office
