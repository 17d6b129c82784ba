#include "platform/office/rtf_tokens.h"

#include "platform/os/errors.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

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
        if (name.empty() || name.size() > longest_)
            return WordId::Other;
        // Most words of a template are formatting words it does not know: most of them have no
        // known word of their first letter and length, which one look at a bit tells.
        if (((lengthsByFirst_[static_cast<unsigned char>(name[0]) & 127] >> name.size()) & 1) == 0)
            return WordId::Other;
        for (size_t slot = slotOf(name);; slot = (slot + 1) & kMask) {
            const std::string_view known = slots_[slot].name;
            if (known.empty())
                return WordId::Other;
            if (known.size() == name.size() && known[0] == name[0]
                && std::memcmp(known.data(), name.data(), name.size()) == 0)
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
    // From the length and a few of the letters, so that no work is done per letter: the table
    // is sparse enough that the few names sharing them cost a probe or two.
    static size_t slotOf(std::string_view name)
    {
        const size_t n = name.size();
        uint32_t h = static_cast<uint32_t>(n);
        h = h * 31 + static_cast<unsigned char>(name[0]);
        h = h * 31 + static_cast<unsigned char>(name[n / 2]);
        h = h * 31 + static_cast<unsigned char>(name[n - 1]);
        h = h * 31 + static_cast<unsigned char>(name[n > 1 ? 1 : 0]);
        h *= 2654435761u;
        return (h >> 16) & kMask;
    }
    void add(std::string_view name, WordId word)
    {
        longest_ = std::max(longest_, name.size());
        lengthsByFirst_[static_cast<unsigned char>(name[0]) & 127] |= uint32_t{1} << name.size();
        size_t slot = slotOf(name);
        while (!slots_[slot].name.empty())
            slot = (slot + 1) & kMask;
        slots_[slot] = Slot{name, word};
    }
    std::array<Slot, kSlots> slots_{};
    size_t longest_ = 0;  // under 32, the bits of lengthsByFirst_
    // bit n of [c]: a known word of n letters starts with the letter c
    std::array<uint32_t, 128> lengthsByFirst_{};
};

const WordTable& wordTable()
{
    static const WordTable words;
    return words;
}

// What the control word, control symbol or \'hh at store[pos] == '\\' reads as. Kept in a
// value of its own rather than written field by field into a token, so that the reader's hot
// loop holds it in registers and stores each token whole.
struct Control {
    size_t end;  // the position after it
    TokenKind kind;
    WordId word = WordId::Other;
    bool hasParameter = false;
    int32_t parameter = 0;
};

[[gnu::always_inline]] inline Control readControl(std::string_view store, size_t pos)
{
    const size_t end = store.size();
    const char* const bytes = store.data();
    if (pos + 1 >= end)  // a lone backslash at the very end
        return Control{end, TokenKind::Symbol};
    const unsigned char next = static_cast<unsigned char>(bytes[pos + 1]);
    if (isLetter(next)) {
        size_t p = pos + 1;
        while (p < end && isLetter(static_cast<unsigned char>(bytes[p])))
            ++p;
        Control control{0, TokenKind::Word};
        control.word = wordTable().find(std::string_view(bytes + pos + 1, p - pos - 1));
        const bool negative =
            p + 1 < end && bytes[p] == '-' && isDigit(static_cast<unsigned char>(bytes[p + 1]));
        if (negative || (p < end && isDigit(static_cast<unsigned char>(bytes[p])))) {
            if (negative)
                ++p;
            long long value = 0;
            while (p < end && isDigit(static_cast<unsigned char>(bytes[p]))) {
                value = std::min<long long>(value * 10 + (bytes[p] - '0'), INT_MAX);
                ++p;
            }
            control.hasParameter = true;
            control.parameter = static_cast<int32_t>(negative ? -value : value);
        }
        if (p < end && bytes[p] == ' ')
            ++p;
        control.end = p;
        return control;
    }
    if (next == '\'' && pos + 3 < end) {
        const int high = hexValue(static_cast<unsigned char>(bytes[pos + 2]));
        const int low = hexValue(static_cast<unsigned char>(bytes[pos + 3]));
        if (high >= 0 && low >= 0)
            return Control{pos + 4, TokenKind::Hex, WordId::Other, false, high * 16 + low};
    }
    return Control{pos + 2, TokenKind::Symbol, WordId::Other, false, next};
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
            const Control control = readControl(store, pos);
            if (control.kind == TokenKind::Word
                && (control.word == WordId::bin || control.word == WordId::u))
                break;
            pos = control.end;
        } else {
            ++pos;
        }
        ++skipped;
    }
    return pos;
}

// The bytes that end a run of text, looked up rather than compared one by one.
constexpr std::array<bool, 256> kEndsText = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : {'{', '}', '\\', '\r', '\n'})
        ends[c] = true;
    return ends;
}();

}  // namespace

GroupBalance tokenize(std::string_view store, size_t begin, int initialUc, std::vector<Token>& out,
                      const std::string& documentName)
{
    Tokenizer tokenizer(store, begin, initialUc, documentName);
    tokenizer.run(store.size(), out);
    return tokenizer.balance();
}

Tokenizer::Tokenizer(std::string_view store, size_t begin, int initialUc,
                     const std::string& documentName)
    : store_(store), documentName_(documentName), pos_(begin), uc_(initialUc)
{
}

GroupBalance Tokenizer::balance() const
{
    return GroupBalance{ucOfOpenGroups_.size(), strayClose_};
}

void Tokenizer::run(size_t until, std::vector<Token>& out)
{
    // The state is held in locals while the loop runs, so that it stays in registers.
    std::vector<int>& ucOfOpenGroups = ucOfOpenGroups_;
    const std::string_view store = store_;
    int uc = uc_;
    const size_t end = store.size();
    const char* const bytes = store.data();
    size_t pos = pos_;
    until = std::min(until, end);
    while (pos < until) {
        const size_t start = pos;
        const char c = bytes[pos];
        TokenKind kind = TokenKind::Text;
        WordId word = WordId::Other;
        bool hasParameter = false;
        int32_t parameter = 0;
        if (c == '{') {
            if (ucOfOpenGroups.size() >= kMaxGroupDepth)
                throw os::FormatError("Документ " + documentName_
                                      + " повреждён: группы вложены глубже "
                                      + std::to_string(kMaxGroupDepth) + " уровней");
            ucOfOpenGroups.push_back(uc);
            kind = TokenKind::GroupOpen;
            ++pos;
        } else if (c == '}') {
            if (!ucOfOpenGroups.empty()) {
                uc = ucOfOpenGroups.back();
                ucOfOpenGroups.pop_back();
            } else {
                strayClose_ = true;
            }
            kind = TokenKind::GroupClose;
            ++pos;
        } else if (c == '\r' || c == '\n') {
            while (pos < end && (bytes[pos] == '\r' || bytes[pos] == '\n'))
                ++pos;
            kind = TokenKind::LineEnd;
        } else if (c == '\\') {
            const Control control = readControl(store, pos);
            pos = control.end;
            kind = control.kind;
            word = control.word;
            hasParameter = control.hasParameter;
            parameter = control.parameter;
            if (kind == TokenKind::Word && hasParameter) {
                if (word == WordId::bin && parameter > 0) {
                    const size_t length = static_cast<size_t>(parameter);
                    if (length > end - pos)
                        throw os::FormatError(
                            "Документ " + documentName_
                            + " повреждён: двоичные данные \\bin выходят за конец файла");
                    pos += length;
                    kind = TokenKind::Binary;
                } else if (word == WordId::uc) {
                    uc = std::max(0, parameter);
                } else if (word == WordId::u) {
                    kind = TokenKind::Unicode;
                    parameter = parameter & 0xFFFF;
                    pos = skipFallback(store, pos, uc);
                }
            }
        } else {
            ++pos;
            while (pos < end && !kEndsText[static_cast<unsigned char>(bytes[pos])])
                ++pos;
        }
        out.push_back(Token{static_cast<uint32_t>(start), static_cast<uint32_t>(pos - start), kind,
                            word, hasParameter, parameter});
    }
    pos_ = pos;
    uc_ = uc;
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
