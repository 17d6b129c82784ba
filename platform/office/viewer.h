#pragma once
// Showing a saved document to the user, in place of making Word visible.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/process.h"

namespace office {

class DocumentViewer {
public:
    virtual ~DocumentViewer() = default;
    // Opens the file (an absolute path) for the user; false when it could not be shown.
    virtual bool show(const std::string& absolutePath) = 0;
};

// Starts a program without waiting for it: false when it could not be started; otherwise
// `ended` is called once, later, with how the program ended, or with StillRunning once `patience`
// has passed. What `ended` raises is shown to the user as the guard of an event handler shows it.
// The control layer's startProgram is one.
using ProgramStart = std::function<bool(
    const std::string& program, const std::vector<std::string>& arguments,
    std::chrono::milliseconds patience, std::function<void(os::StartOutcome)> ended)>;

// The desktop's default application for the file, through an opener such as xdg-open (argument
// vector, no shell), started without waiting: the user goes on working while it starts. The
// opener hands the file on and ends at once; an opener that cannot be started makes show() false,
// one that ends failing raises ViewerError ("Word не найден") from its end's report, and one still
// running after the patience is taken as showing the file. The file stays saved in every case.
class DesktopViewer : public DocumentViewer {
public:
    explicit DesktopViewer(ProgramStart start, std::string opener = "xdg-open",
                           std::chrono::milliseconds patience = std::chrono::seconds(5))
        : start_(std::move(start)), opener_(std::move(opener)), patience_(patience)
    {
    }
    bool show(const std::string& absolutePath) override;

private:
    ProgramStart start_;
    std::string opener_;
    std::chrono::milliseconds patience_;
};

}  // namespace office
