/*
 * Helpers for the office tests: fixture paths, whole-file reads, blank folding, and unrtf run as a
 * child process as a second reader of saved files. unrtfText takes unrtfHtml's output, keeps what
 * lies between <body> and </body>, drops tags, decodes entities and joins surrogate pairs, then
 * folds blanks.
 */
#include "office_test_support.h"

#include "platform/os/codepage.h"
#include "platform/os/files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace office_test {

std::string fixture(const std::string& name)
{
    // The fixtures folder comes from the KORVEL_OFFICE_FIXTURES macro, so fixture("a.rtf") gives
    // that folder followed by "/a.rtf".
    return std::string(KORVEL_OFFICE_FIXTURES) + "/" + name;
}

std::string readFile(const std::string& path)
{
    return os::readWholeFile(path);
}

std::string normalizeBlanks(const std::string& text)
{
    std::string out;
    // A run of blanks is written as one blank only when a later non-blank follows and something is
    // already written, so "  a \n b " gives "a b".
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

bool unrtfInstalled()
{
    return ::access("/usr/bin/unrtf", X_OK) == 0;
}

std::string unrtfHtml(const std::string& path)
{
    // Without unrtf the result is empty, which unrtfText passes on as empty text.
    if (!unrtfInstalled())
        return std::string();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    pid_t child = ::fork();
    // The child sends its stdout into the pipe; _exit(127) is reached only if execl fails.
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        execl("/usr/bin/unrtf", "unrtf", "--html", "--nopict", path.c_str(),
              static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    // The parent closed its own write end first, so read returns 0 once the child exits instead of
    // blocking.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

std::string unrtfText(const std::string& path)
{
    std::string html = unrtfHtml(path);
    size_t body = html.find("<body>");
    size_t end = html.rfind("</body>");
    if (body == std::string::npos || end == std::string::npos)
        return std::string();
    // 6 is the length of "<body>".
    html = html.substr(body + 6, end - body - 6);
    std::string text;
    unsigned pendingHigh = 0;  // unrtf writes a character beyond U+FFFF as two surrogate entities
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            size_t close = html.find('>', i);
            if (close == std::string::npos)
                break;
            std::string tag = html.substr(i + 1, close - i - 1);
            // rfind(x, 0) == 0 tests for a prefix: br, td and tr tags become one blank each.
            if (tag.rfind("br", 0) == 0 || tag.rfind("td", 0) == 0 || tag.rfind("/td", 0) == 0
                || tag.rfind("tr", 0) == 0 || tag.rfind("/tr", 0) == 0)
                text += ' ';  // a line or cell boundary; formatting tags are not
            i = close;
        } else if (html[i] == '&') {
            size_t semi = html.find(';', i);
            std::string entity = html.substr(i + 1, semi - i - 1);
            i = semi;
            if (entity == "lt")
                text += '<';
            else if (entity == "gt")
                text += '>';
            else if (entity == "amp")
                text += '&';
            else if (entity == "quot")
                text += '"';
            else if (entity == "nbsp")
                text += ' ';
            else if (!entity.empty() && entity[0] == '#') {
                // Numeric entities are decimal code points.
                unsigned code = static_cast<unsigned>(std::stoul(entity.substr(1)));
                if (code >= 0xD800 && code <= 0xDBFF) {
                    pendingHigh = code;
                    continue;
                }
                // &#55357;&#56832; gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (code >= 0xDC00 && code <= 0xDFFF && pendingHigh) {
                    code = 0x10000 + ((pendingHigh - 0xD800) << 10) + (code - 0xDC00);
                }
                pendingHigh = 0;
                os::appendUtf8(text, code);
            }
        } else {
            text += html[i];
        }
    }
    return normalizeBlanks(text);
}

}  // namespace office_test
