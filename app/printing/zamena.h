#pragma once
// The one text replacement of the template engines: a replace-all over the document of a print.
#include "platform/office/word.h"

#include <string>

namespace app {

// Replaces every occurrence of find in the active document of the print's application by the
// replacement (empty: deletes them); a find text that does not occur changes nothing.
void zamena(office::WordApplication& word, const std::string& find, const std::string& replacement);

}  // namespace app
