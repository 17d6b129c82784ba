#pragma once
// Text of the program (UTF-8) written as RTF: nothing in it can become a control word, a group
// or a raw byte that the document's code page would misread.
#include <string>
#include <string_view>

namespace office::rtf {

struct CodePage;

// The RTF for a text inserted where `page` is the run's code page and \uc1 is in force:
// \ { } escaped; TAB as \tab; CR, LF and CR LF as \line; other control characters dropped;
// printable ASCII as itself; U+00A0 as \~; any other character as \uN followed by its byte in
// the code page as \'hh (\'3f, "?", when the code page lacks it), a character beyond U+FFFF as its
// surrogate pair. Every control word ends with a blank or its fallback.
std::string escapeText(std::string_view text, const CodePage& page);

// The text that escapeText's RTF reads back as (RtfDocument::text(), cellText()): TAB kept; CR,
// LF and CR LF each one "\n", the line mark; other control characters gone; a byte that is not
// UTF-8 as U+FFFD; the rest unchanged.
std::string textAsInserted(std::string_view text);

// The RTF for a text inserted where the code page numbered codePage and the given \uc are in
// force: where \uc is not 1 the text is a group of its own that sets it, so that the fallback
// of each \u stays one character.
std::string escapeTextWhere(std::string_view text, int codePage, int uc);

}  // namespace office::rtf
