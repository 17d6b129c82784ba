#pragma once
// Helpers of the document layer's tests: fixtures, a scratch folder, a viewer that records what it
// is asked to show, and Debian's unrtf as an independent reader of saved documents.
#include "platform/office/viewer.h"
#include "tests/support/scratch_folder.h"

#include <string>
#include <vector>

namespace office_test {

std::string fixture(const std::string& name);  // path of tests/office/fixtures/<name>
std::string readFile(const std::string& path);

class RecordingViewer : public office::DocumentViewer {
public:
    explicit RecordingViewer(bool starts = true) : starts_(starts) {}
    bool show(const std::string& absolutePath) override
    {
        shown.push_back(absolutePath);
        return starts_;
    }
    std::vector<std::string> shown;

private:
    bool starts_;
};

// Blanks of every kind folded to one blank, none at the ends.
std::string normalizeBlanks(const std::string& text);

bool unrtfInstalled();
// The text that unrtf reads from the file (its HTML output without tags, entities decoded,
// blanks normalized); empty when unrtf is not installed. unrtf's plain-text output cannot carry
// non-Latin characters, its HTML output can.
std::string unrtfText(const std::string& path);
// unrtf's HTML output as it stands.
std::string unrtfHtml(const std::string& path);

}  // namespace office_test
