/*
 * Reads and writes Windows-1251 line files. Reading splits the whole file at LF and decodes each
 * line to UTF-8; writing encodes each line back, ends it with CR LF and replaces the file in one
 * write.
 */
#include "platform/os/textfile.h"

#include "platform/os/codepage.h"
#include "platform/os/files.h"

namespace os {

std::vector<std::string> readTextLines(const std::string& path)
{
    std::string bytes = readWholeFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    // A last line with no LF is still taken, and a final LF adds no empty line: "a\r\nb" and
    // "a\r\nb\r\n" both give "a", "b".
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        else if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.push_back(cp1251ToUtf8(std::string_view(bytes).substr(start, end - start)));
        start = next;
    }
    return lines;
}

std::string textLinesBytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += utf8ToCp1251(line);
        bytes += "\r\n";
    }
    return bytes;
}

void writeTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    writeFileAtomically(path, textLinesBytes(lines));
}

}  // namespace os
