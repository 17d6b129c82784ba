#pragma once
// Text files as the programs keep them: Windows-1251 bytes, lines ended by CR LF.
#include <string>
#include <vector>

namespace os {

// The lines of a Windows-1251 text file (name resolved), decoded to UTF-8. A line ends at LF;
// one CR before the LF is dropped with it; nothing else is stripped. Raises FileOpenError.
std::vector<std::string> readTextLines(const std::string& path);

// The bytes of such a file: the UTF-8 lines as Windows-1251, each followed by CR LF.
std::string textLinesBytes(const std::vector<std::string>& lines);

// Writes the UTF-8 lines as Windows-1251, each followed by CR LF, replacing the file atomically.
// Raises IoError.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace os
