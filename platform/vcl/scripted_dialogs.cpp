/*
 * Adds each dialog call to shown_ before answering, so messages, questions, errors and file
 * dialogs share one ordered record. Questions and file dialogs take their answers from the front
 * of their own queues. clear() empties the queues, the record and the file requests, and resets
 * the unanswered count.
 */
#include "platform/vcl/scripted_dialogs.h"

std::vector<std::string> ScriptedDialogs::texts(Kind kind) const
{
    std::vector<std::string> out;
    for (const auto& entry : shown_)
        if (entry.kind == kind)
            out.push_back(entry.text);
    return out;
}

void ScriptedDialogs::clear()
{
    yesNo_.clear();
    files_.clear();
    shown_.clear();
    requests_.clear();
    unanswered_ = 0;
}

void ScriptedDialogs::showMessage(const std::string& text)
{
    shown_.push_back({Kind::Message, text});
}

bool ScriptedDialogs::askYesNo(const std::string& text)
{
    shown_.push_back({Kind::Question, text});
    // Example: two queued answers and three questions give true/false as queued, then false with
    // unanswered() at 1.
    if (yesNo_.empty()) {
        ++unanswered_;
        return false;
    }
    const bool answer = yesNo_.front();
    yesNo_.pop_front();
    return answer;
}

void ScriptedDialogs::showError(const std::string& text)
{
    shown_.push_back({Kind::Error, text});
}

std::optional<std::string> ScriptedDialogs::chooseFileToOpen(const FileDialogRequest& request)
{
    shown_.push_back({Kind::FileOpen, request.title});
    requests_.push_back(request);
    if (files_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    // A queued nullopt is a cancel the test asked for, so it is not counted as unanswered.
    auto answer = files_.front();
    files_.pop_front();
    return answer;
}
