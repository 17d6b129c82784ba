#include "platform/office/rtf_tokens.h"

#include "platform/os/errors.h"

#include <algorithm>
#include <array>
#include <climits>

namespace office::rtf {

namespace {

bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(unsigned char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The words the reader knows, in an open-addressed table of a size that keeps the probes short:
// a template holds hundreds of thousands of control words, each looked up once.
class WordTable {
public:
    WordTable()
    {
#define KORVEL_RTF_WORD_ENTRY(name) add(#name, WordId::name);
        KORVEL_RTF_WORDS(KORVEL_RTF_WORD_ENTRY)
#undef KORVEL_RTF_WORD_ENTRY
        add("do", WordId::drawingObject);
    }
    WordId find(std::string_view name) const
    {
        for (size_t slot = hash(name);; slot = (slot + 1) & kMask) {
            if (slots_[slot].name.empty())
                return WordId::Other;
            if (slots_[slot].name == name)
                return slots_[slot].word;
        }
    }

private:
    static constexpr size_t kSlots = 512;
    static constexpr size_t kMask = kSlots - 1;
    struct Slot {
        std::string_view name;
        WordId word = WordId::Other;
    };
    static size_t hash(std::string_view name)
    {
        uint32_t h = 2166136261u;
        for (char c : name)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return (h ^ (h >> 15)) & kMask;
    }
    void add(std::string_view name, WordId word)
    {
        size_t slot = hash(name);
        while (!slots_[slot].name.empty())
            slot = (slot + 1) & kMask;
        slots_[slot] = Slot{name, word};
    }
    std::array<Slot, kSlots> slots_{};
};

WordId lookupWord(std::string_view name)
{
    static const WordTable words;
    return words.find(name);
}

// Reads the control word, control symbol or \'hh at store[pos] == '\\' into token (kind, word,
// parameter) and returns the position after it.
size_t readControl(std::string_view store, size_t pos, Token& token)
{
    const size_t end = store.size();
    if (pos + 1 >= end) {  // a lone backslash at the very end
        token.kind = TokenKind::Symbol;
        token.parameter = 0;
        return end;
    }
    unsigned char next = static_cast<unsigned char>(store[pos + 1]);
    if (isLetter(next)) {
        size_t p = pos + 1;
        while (p < end && isLetter(static_cast<unsigned char>(store[p])))
            ++p;
        token.kind = TokenKind::Word;
        token.word = lookupWord(store.substr(pos + 1, p - pos - 1));
        bool negative =
            p + 1 < end && store[p] == '-' && isDigit(static_cast<unsigned char>(store[p + 1]));
        if (negative || (p < end && isDigit(static_cast<unsigned char>(store[p])))) {
            if (negative)
                ++p;
            long long value = 0;
            while (p < end && isDigit(static_cast<unsigned char>(store[p]))) {
                value = std::min<long long>(value * 10 + (store[p] - '0'), INT_MAX);
                ++p;
            }
            token.hasParameter = true;
            token.parameter = static_cast<int32_t>(negative ? -value : value);
        }
        if (p < end && store[p] == ' ')
            ++p;
        return p;
    }
    if (next == '\'' && pos + 3 < end) {
        int high = hexValue(static_cast<unsigned char>(store[pos + 2]));
        int low = hexValue(static_cast<unsigned char>(store[pos + 3]));
        if (high >= 0 && low >= 0) {
            token.kind = TokenKind::Hex;
            token.parameter = high * 16 + low;
            return pos + 4;
        }
    }
    token.kind = TokenKind::Symbol;
    token.parameter = next;
    return pos + 2;
}

// The end of the fallback of a \uN: count characters (a byte, a \'hh, a control word or symbol
// each count one) are skipped, line ends not counted; a brace or \bin ends it early.
size_t skipFallback(std::string_view store, size_t pos, int count)
{
    const size_t end = store.size();
    int skipped = 0;
    while (skipped < count && pos < end) {
        char c = store[pos];
        if (c == '{' || c == '}')
            break;
        if (c == '\r' || c == '\n') {
            ++pos;
            continue;
        }
        if (c == '\\') {
            Token control;
            size_t after = readControl(store, pos, control);
            if (control.kind == TokenKind::Word
                && (control.word == WordId::bin || control.word == WordId::u))
                break;
            pos = after;
        } else {
            ++pos;
        }
        ++skipped;
    }
    return pos;
}

bool isSpecial(char c)
{
    return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n';
}

}  // namespace

void tokenize(std::string_view store, size_t begin, int initialUc, std::vector<Token>& out,
              const std::string& documentName)
{
    std::vector<int> ucOfOpenGroups;  // the \uc to restore when each open group closes
    int uc = initialUc;
    const size_t end = store.size();
    size_t pos = begin;
    while (pos < end) {
        Token token;
        token.offset = static_cast<uint32_t>(pos);
        char c = store[pos];
        if (c == '{') {
            if (ucOfOpenGroups.size() >= kMaxGroupDepth)
                throw os::FormatError("Документ " + documentName
                                      + " повреждён: группы вложены глубже "
                                      + std::to_string(kMaxGroupDepth) + " уровней");
            ucOfOpenGroups.push_back(uc);
            token.kind = TokenKind::GroupOpen;
            ++pos;
        } else if (c == '}') {
            if (!ucOfOpenGroups.empty()) {
                uc = ucOfOpenGroups.back();
                ucOfOpenGroups.pop_back();
            }
            token.kind = TokenKind::GroupClose;
            ++pos;
        } else if (c == '\r' || c == '\n') {
            while (pos < end && (store[pos] == '\r' || store[pos] == '\n'))
                ++pos;
            token.kind = TokenKind::LineEnd;
        } else if (c == '\\') {
            pos = readControl(store, pos, token);
            if (token.kind == TokenKind::Word) {
                if (token.word == WordId::bin && token.hasParameter && token.parameter > 0) {
                    size_t length = static_cast<size_t>(token.parameter);
                    if (length > end - pos)
                        throw os::FormatError(
                            "Документ " + documentName
                            + " повреждён: двоичные данные \\bin выходят за конец файла");
                    pos += length;
                    token.kind = TokenKind::Binary;
                } else if (token.word == WordId::uc && token.hasParameter) {
                    uc = std::max(0, token.parameter);
                } else if (token.word == WordId::u && token.hasParameter) {
                    token.kind = TokenKind::Unicode;
                    token.parameter = token.parameter & 0xFFFF;
                    pos = skipFallback(store, pos, uc);
                }
            }
        } else {
            while (pos < end && !isSpecial(store[pos]))
                ++pos;
            token.kind = TokenKind::Text;
        }
        token.length = static_cast<uint32_t>(pos - token.offset);
        out.push_back(token);
    }
}

GroupBalance groupBalance(const std::vector<Token>& tokens)
{
    GroupBalance balance;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::GroupOpen) {
            ++balance.leftOpen;
        } else if (t.kind == TokenKind::GroupClose) {
            if (balance.leftOpen == 0)
                balance.strayClose = true;
            else
                --balance.leftOpen;
        }
    }
    return balance;
}

}  // namespace office::rtf
