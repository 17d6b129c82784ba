#pragma once
// A dialog service for tests: answers questions and file dialogs from queues set up before the
// action and records every text shown. A question with no queued answer is answered "Нет" (a
// file dialog: cancelled) and counted in unanswered().
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/dialogs.h"

class ScriptedDialogs : public DialogService {
public:
    enum class Kind { Message, Question, Error, FileOpen };
    struct Shown {
        Kind kind;
        std::string text;  // the message, the question, or the file dialog's title
    };

    // Next answers, used in order.
    void answerYesNo(bool yes) { yesNo_.push_back(yes); }
    // The next file dialog returns this path; nullopt cancels it.
    void answerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

    const std::vector<Shown>& shown() const { return shown_; }
    // The texts of one kind, in order.
    std::vector<std::string> texts(Kind kind) const;
    std::vector<std::string> messages() const { return texts(Kind::Message); }
    std::vector<std::string> questions() const { return texts(Kind::Question); }
    std::vector<std::string> errors() const { return texts(Kind::Error); }
    // The file dialogs' requests, in order.
    const std::vector<FileDialogRequest>& fileRequests() const { return requests_; }
    int unanswered() const { return unanswered_; }
    // Answers not used yet.
    bool allAnswersUsed() const { return yesNo_.empty() && files_.empty(); }
    void clear();

    void showMessage(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    void showError(const std::string& text) override;
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override;

private:
    std::deque<bool> yesNo_;
    std::deque<std::optional<std::string>> files_;
    std::vector<Shown> shown_;
    std::vector<FileDialogRequest> requests_;
    int unanswered_ = 0;
};
