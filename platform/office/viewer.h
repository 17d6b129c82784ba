#pragma once
// Showing a saved document to the user, in place of making Word visible.
#include <chrono>
#include <string>
#include <utility>

namespace office {

class DocumentViewer {
public:
    virtual ~DocumentViewer() = default;
    // Opens the file (an absolute path) for the user; false when it could not be shown.
    virtual bool show(const std::string& absolutePath) = 0;
};

// The desktop's default application for the file, through an opener such as xdg-open (argument
// vector, no shell). The opener hands the file on and ends at once; its exit status says whether
// anything could show the file. One still running after the patience is taken as showing it.
class DesktopViewer : public DocumentViewer {
public:
    explicit DesktopViewer(std::string opener = "xdg-open",
                           std::chrono::milliseconds patience = std::chrono::seconds(5))
        : opener_(std::move(opener)), patience_(patience)
    {
    }
    bool show(const std::string& absolutePath) override;

private:
    std::string opener_;
    std::chrono::milliseconds patience_;
};

// The viewer the application uses unless it is given another.
DocumentViewer& desktopViewer();

}  // namespace office
