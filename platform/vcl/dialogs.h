#pragma once
// The dialog service: every message box, question and file dialog of the program goes through it.
// The Qt service is installed by default; tests install ScriptedDialogs (scripted_dialogs.h).
#include <optional>
#include <string>

#include "platform/vcl/types.h"

// What a file-open dialog is asked for.
struct FileDialogRequest {
    std::string title;
    // The original library's filter text: "Рисунки|*.bmp;*.jpg|Все файлы|*" (description|patterns,
    // repeated). Empty: all files.
    std::string filter;
    // Folder the dialog starts in; empty: the current folder.
    std::string initialDir;
    // File name preselected in the dialog.
    std::string fileName;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Information box: the text, one OK button, modal.
    virtual void showMessage(const std::string& text) = 0;
    // Question with the buttons "Да" and "Нет"; Esc or closing the box means "Нет".
    virtual bool askYesNo(const std::string& text) = 0;
    // The default error box: the message, error icon, OK.
    virtual void showError(const std::string& text) = 0;
    // File-open dialog; the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) = 0;
};

// The service in force.
DialogService& dialogs();
// Installs a service (not owned); nullptr goes back to the Qt service.
void setDialogService(DialogService* service);

// Installs a service for the lifetime of the object, then puts the previous one back.
class ScopedDialogService {
public:
    explicit ScopedDialogService(DialogService& service);
    ~ScopedDialogService();
    ScopedDialogService(const ScopedDialogService&) = delete;
    ScopedDialogService& operator=(const ScopedDialogService&) = delete;

private:
    DialogService* previous_;
};

// The original library's shorthands.
void ShowMessage(const std::string& text);

// File-open dialog component: set Filter/InitialDir/Title, call Execute(), read FileName.
class TOpenDialog : public TObject {
public:
    TOpenDialog() = default;
    virtual ~TOpenDialog() = default;

    // Shows the dialog; true when the user chose a file (FileName then holds its full path).
    bool Execute();

    const std::string& FileName() const { return fileName_; }
    void setFileName(const std::string& name) { fileName_ = name; }
    const std::string& Filter() const { return filter_; }
    void setFilter(const std::string& filter) { filter_ = filter; }
    const std::string& InitialDir() const { return initialDir_; }
    void setInitialDir(const std::string& dir) { initialDir_ = dir; }
    const std::string& Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

private:
    std::string fileName_;
    std::string filter_;
    std::string initialDir_;
    std::string title_;
};

// Picture-open dialog: its filter starts as the picture formats TPicture reads.
class TOpenPictureDialog : public TOpenDialog {
public:
    TOpenPictureDialog();
};
