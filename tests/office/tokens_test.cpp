// The reader of RTF bytes into tokens: where each token ends and what it reads as, at the edges
// of control words, escapes, \bin data, \uN fallbacks and the ends of the bytes.
#include "platform/office/rtf_tokens.h"
#include "platform/os/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using office::rtf::Token;
using office::rtf::TokenKind;
using office::rtf::WordId;

// A token as "<kind>\"<its bytes>\"" and "=<parameter>" where it has one; a control word the
// reader does not know is 'w', one it knows 'W'.
std::string describe(const std::string& bytes, const Token& t)
{
    // GroupOpen and GroupClose come back as a bare brace. Every other kind gets a letter followed
    // by its bytes.
    std::string kind;
    switch (t.kind) {
    case TokenKind::GroupOpen:
        return "{";
    case TokenKind::GroupClose:
        return "}";
    case TokenKind::Word:
        kind = t.word == WordId::Other ? "w" : "W";
        break;
    case TokenKind::Symbol:
        kind = "S";
        break;
    case TokenKind::Hex:
        kind = "H";
        break;
    case TokenKind::Unicode:
        kind = "U";
        break;
    case TokenKind::Binary:
        kind = "B";
        break;
    case TokenKind::Text:
        kind = "T";
        break;
    case TokenKind::LineEnd:
        kind = "L";
        break;
    case TokenKind::Delimiter:
        kind = "D";
        break;
    }
    std::string out = kind + "\"" + bytes.substr(t.offset, t.length) + "\"";
    const bool valued = t.kind == TokenKind::Symbol || t.kind == TokenKind::Hex
                        || t.kind == TokenKind::Unicode || t.hasParameter;
    if (valued)
        out += "=" + std::to_string(t.parameter);
    return out;
}

std::string tokensOf(const std::string& bytes, size_t begin = 0)
{
    std::vector<Token> tokens;
    // Tokens are read from begin to the end of bytes and joined with " | " for whole-sequence
    // comparison.
    office::rtf::tokenize(bytes, begin, 1, tokens, "t.rtf");
    std::string out;
    for (const Token& t : tokens)
        out += (out.empty() ? "" : " | ") + describe(bytes, t);
    return out;
}

TEST(Tokens, EachTokenEndsWhereTheReaderEndsIt)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string tokens;
    };
    const Case cases[] = {
        {"a word with its parameter and delimiter", "{\\rtf1 x}", R"({ | w"\rtf1 "=1 | T"x" | })"},
        {"a lone backslash at the very end", "ab\\", R"(T"ab" | S"\"=0)"},
        {"a \\' with one hex digit before the end", "\\'e", R"(S"\'"=39 | T"e")"},
        {"a \\'hh", "\\'e9x", R"(H"\'e9"=233 | T"x")"},
        {"a \\'hh that ends the bytes", "x\\'e9", R"(T"x" | H"\'e9"=233)"},
        {"a \\' without hex digits", "\\'zz x", R"(S"\'"=39 | T"zz x")"},
        {"negative and overlong parameters", "\\li-20\\fs99999999999 x",
         R"(w"\li-20"=-20 | w"\fs99999999999 "=2147483647 | T"x")"},
        {"a minus sign without digits", "\\b-x", R"(W"\b" | T"-x")"},
        {"control symbols", "\\\\\\{\\}\\~\\*",
         R"(S"\\"=92 | S"\{"=123 | S"\}"=125 | S"\~"=126 | S"\*"=42)"},
        {"braces inside \\bin data", "{\\bin3 {}\\x}", R"({ | B"\bin3 {}\"=3 | T"x" | })"},
        {"\\bin0 has no data", "\\bin0 x", R"(W"\bin0 "=0 | T"x")"},
        {"a \\u takes one fallback character", "\\u1040 ab", R"(U"\u1040 a"=1040 | T"b")"},
        {"\\uc sets the fallback; a negative \\u is its UTF-16 unit", "\\uc2\\u-3902??x",
         R"(W"\uc2"=2 | U"\u-3902??"=61634 | T"x")"},
        {"a \\'hh fallback", "\\u1040\\'e0x", R"(U"\u1040\'e0"=1040 | T"x")"},
        {"a brace ends the fallback", "{\\u1040}", R"({ | U"\u1040"=1040 | })"},
        {"line ends are not fallback characters", "\\u1040\r\nab",
         "U\"\\u1040\r\na\"=1040 | T\"b\""},
        {"\\uc ends with its group", "{\\uc0\\u1040}\\u1041ab",
         R"({ | W"\uc0"=0 | U"\u1040"=1040 | } | U"\u1041a"=1041 | T"b")"},
        {"\\bin ends the fallback", "\\u1040\\bin1 x", R"(U"\u1040"=1040 | B"\bin1 x"=1)"},
        {"line ends together", "a\r\n\r\nb", "T\"a\" | L\"\r\n\r\n\" | T\"b\""},
        {"words sharing letters with known ones", "\\pard\\parx\\cellx100\\dob\\do ",
         R"(W"\pard" | w"\parx" | W"\cellx100"=100 | w"\dob" | W"\do ")"},
        {"a word longer than any known", "\\abcdefghijklmnopqrstuvwxyz1",
         R"(w"\abcdefghijklmnopqrstuvwxyz1"=1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tokensOf(c.bytes), c.tokens);
    }
    // Read from the middle, as the RTF of an edit is read after the document's bytes.
    EXPECT_EQ(tokensOf("{\\par}\\tab x", 6), R"(W"\tab " | T"x")");
}

TEST(Tokens, KnownWordsAreTold)
{
    struct Case {
        const char* bytes;
        WordId word;
    };
    // Words are matched whole: "\parx" and "\pa" share letters with "\par" but read as Other.
    const Case cases[] = {
        {"\\par", WordId::par},
        {"\\pard", WordId::pard},
        {"\\cell", WordId::cell},
        {"\\cellx1", WordId::cellx},
        {"\\b", WordId::b},
        {"\\bin0", WordId::bin},
        {"\\u", WordId::u},
        {"\\uc", WordId::uc},
        {"\\do", WordId::drawingObject},
        {"\\listoverridetable", WordId::listoverridetable},
        {"\\fonttbl", WordId::fonttbl},
        {"\\parx", WordId::Other},
        {"\\pa", WordId::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<Token> tokens;
        office::rtf::tokenize(c.bytes, 0, 1, tokens, "t.rtf");
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(tokens[0].kind, TokenKind::Word);
        EXPECT_EQ(tokens[0].word, c.word);
    }
}

TEST(Tokens, BalanceOfTheBracesRead)
{
    struct Case {
        std::string bytes;
        size_t leftOpen;
        bool strayClose;
    };
    const Case cases[] = {
        {"{a}", 0, false},       {"{{a}", 1, false},    {"}{", 1, true},
        {"{\\bin1 }", 1, false}, {"{\\'7d}", 0, false}, {"{\\}}", 0, false},
        {"{\\u1040}}", 0, true},
    };
    // The balance tokenize returns while reading must equal groupBalance counted afterwards from
    // the tokens. Braces inside \bin data or written as \'7d or \} count for nothing, and in "}{"
    // the close is stray while the open is left open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<Token> tokens;
        const office::rtf::GroupBalance read = office::rtf::tokenize(c.bytes, 0, 1, tokens, "t");
        const office::rtf::GroupBalance counted = office::rtf::groupBalance(tokens);
        EXPECT_EQ(read.leftOpen, c.leftOpen);
        EXPECT_EQ(read.strayClose, c.strayClose);
        EXPECT_EQ(counted.leftOpen, c.leftOpen);
        EXPECT_EQ(counted.strayClose, c.strayClose);
    }
}

TEST(Tokens, RefusesWhatRunsPastTheLimits)
{
    std::vector<Token> tokens;
    // \bin5 asks for five data bytes where only four follow, which is refused with FormatError.
    EXPECT_THROW(office::rtf::tokenize("{\\bin5 abc}", 0, 1, tokens, "t"), os::FormatError);
    // Exactly kMaxGroupDepth open braces are accepted, and one more is refused.
    const std::string deepest(office::rtf::kMaxGroupDepth, '{');
    tokens.clear();
    EXPECT_NO_THROW(office::rtf::tokenize(deepest, 0, 1, tokens, "t"));
    tokens.clear();
    EXPECT_THROW(office::rtf::tokenize(deepest + "{", 0, 1, tokens, "t"), os::FormatError);
}

}  // namespace
