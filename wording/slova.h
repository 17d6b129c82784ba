#pragma once
// Name forms, words of a text and upper case. Texts are UTF-8; a character is a code point, a
// blank is U+0020 and a hyphen U+002D.
#include <string>

namespace wording {

// Upper case of the Latin letters a-z and the Cyrillic letters а-я; everything else, ё included,
// is left as it is (bytes that are not valid UTF-8 too).
std::string bolshieBukvy(const std::string& text);
// The same in place, for callers that upper-case many texts into one buffer.
void bolshieBukvyNaMeste(std::string& text);

// "Иванов Иван Петрович" -> "И.П. Иванов".
std::string inicialyFamilija(const std::string& fio);

// "Иванов Иван Петрович" -> "Иванов И.П.".
std::string familijaInicialy(const std::string& fio);

// The n-th blank-ended word of the text with the blank that ends it ("Иванов " for n = 1); the
// last word has none; empty for n <= 0 and past the last word.
std::string slovoNomer(const std::string& text, int n);

}  // namespace wording
