#pragma once
// The list export: the employee list as shown, into the one table of a new document.
#include "platform/office/viewer.h"

#include <string>
#include <vector>

namespace app {

inline const char* const kPerechenBezKolonok =
    "В перечне нет ни одной показанной колонки: документ не создан";

// The rows as the list shows them, each with the cells of the columns after the marker column;
// row 0 is the caption row.
using StrokiPerechnja = std::vector<std::vector<std::string>>;

// A new document holding one table of the rows (the caption row bold), saved under the path and
// shown. With no column it says so, writes nothing and returns false.
bool eksportPerechnja(const StrokiPerechnja& stroki, const std::string& put,
                      office::DocumentViewer& prosmotr);

}  // namespace app
