#include "wording/slova.h"

#include "platform/os/codepage.h"

namespace wording {

namespace {

// The bytes of the first character of a text (empty for an empty text).
std::string firstCharacter(const std::string& text, size_t from = 0)
{
    if (from >= text.size())
        return "";
    size_t end = from;
    os::nextCodePoint(text, end);
    return text.substr(from, end - from);
}

// The first character; for a hyphenated word also the hyphen and the character after the first
// hyphen ("Жан-Поль" -> "Ж-П").
std::string initial(const std::string& word)
{
    std::string result = firstCharacter(word);
    size_t hyphen = word.find('-');
    if (hyphen != std::string::npos)
        result += "-" + firstCharacter(word, hyphen + 1);
    return result;
}

// Takes the text before the first blank and removes it with the blank; with no blank the word
// is empty and the text stays whole.
std::string takeBeforeBlank(std::string& rest)
{
    size_t blank = rest.find(' ');
    if (blank == std::string::npos)
        return "";
    std::string word = rest.substr(0, blank);
    rest.erase(0, blank + 1);
    return word;
}

struct Fio {
    std::string familija, imja, otchestvo;
};

Fio splitFio(const std::string& fio)
{
    Fio parts;
    std::string rest = fio;
    parts.familija = takeBeforeBlank(rest);
    parts.imja = takeBeforeBlank(rest);
    parts.otchestvo = rest;
    return parts;
}

}  // namespace

void bolshieBukvyNaMeste(std::string& text)
{
    // In UTF-8 the letters changed keep their length: a-z are single bytes, а-п are D0 B0..BF
    // (А-П D0 90..9F) and р-я D1 80..8F (Р-Я D0 A0..AF). No other sequence holds these bytes as
    // a lead byte and its continuation, so a byte scan changes exactly those letters and leaves
    // every other character, and every byte that is not valid UTF-8, as it is.
    for (size_t i = 0, n = text.size(); i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            text[i] = static_cast<char>(c - 0x20);
        } else if (i + 1 < n && (c == 0xD0 || c == 0xD1)) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xD0 && d >= 0xB0 && d <= 0xBF) {
                text[i + 1] = static_cast<char>(d - 0x20);
                ++i;
            } else if (c == 0xD1 && d >= 0x80 && d <= 0x8F) {
                text[i] = static_cast<char>(0xD0);
                text[i + 1] = static_cast<char>(d + 0x20);
                ++i;
            }
        }
    }
}

std::string bolshieBukvy(const std::string& text)
{
    std::string out = text;
    bolshieBukvyNaMeste(out);
    return out;
}

std::string inicialyFamilija(const std::string& fio)
{
    Fio parts = splitFio(fio);
    return initial(parts.imja) + "." + initial(parts.otchestvo) + ". " + parts.familija;
}

std::string familijaInicialy(const std::string& fio)
{
    Fio parts = splitFio(fio);
    return parts.familija + " " + initial(parts.imja) + "." + initial(parts.otchestvo) + ".";
}

std::string slovoNomer(const std::string& text, int n)
{
    std::string rest = text;
    std::string word;
    for (int i = 0; i < n; ++i) {
        if (rest.empty())
            return "";  // past the last word
        size_t blank = rest.find(' ');
        size_t length = blank == std::string::npos ? rest.size() : blank + 1;
        word = rest.substr(0, length);
        rest.erase(0, length);
    }
    return word;
}

}  // namespace wording
