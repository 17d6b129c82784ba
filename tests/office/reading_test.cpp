// A document read into tokens and indexed at once, a second thread reading stretch after stretch
// while the first indexes what is read: the tokens, the balance of the braces and the index are
// those of reading the whole and indexing it after, wherever the stretches end and whatever the
// room the tokens have.
#include "platform/office/rtf_document.h"
#include "platform/office/rtf_index.h"
#include "platform/office/rtf_tokens.h"
#include "platform/os/errors.h"

#include "office_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using office::rtf::Index;
using office::rtf::Token;

// Pieces that the reader's state turns on: groups and destinations, \uc and \u with fallbacks
// (surrogate pairs among them), \bin data holding braces and backslashes, line ends inside
// fallbacks, fonts and code pages, tables, headers, broken escapes.
const std::vector<std::string> kPieces = {
    "{",
    "}",
    "{\\*\\hidden x}",
    "{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset0 B;}{\\f2\\cpg1253 C;}}",
    "\\f1 ",
    "\\f2 ",
    "\\plain ",
    "\\deff1 ",
    "\\ansicpg1251 ",
    "\\uc0 ",
    "\\uc2 ",
    "\\uc1 ",
    "\\u1040 ",
    "\\u1041??",
    "\\u-10179?\\u-8704?",
    "\\u55357\r\n?",
    "\\u56832 ",
    "\\'e0",
    "\\'c",
    "\\'",
    "\\bin3 {}\\",
    "\\bin0 ",
    "\r\n",
    "\n\n",
    "\\par ",
    "\\line ",
    "\\tab ",
    "\\\r\n",
    "\\trowd\\cellx100\\cellx200 ",
    "\\intbl ",
    "\\cell ",
    "\\row ",
    "\\pard ",
    "\\itap0 ",
    "{\\header h}",
    "{\\field{\\*\\fldinst x}{\\fldrslt y}}",
    "<OSNOVA.FIO>",
    "\xc0\xe1\xe2 ",
    "text ",
    "\\emdash ",
    "\\~",
    "\\{",
};

// A document of n random pieces after the usual header, its groups closed at the end or not.
std::string randomDocument(std::mt19937& random, size_t pieces, bool closed)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0";
    std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
    int depth = 1;
    for (size_t k = 0; k < pieces; ++k) {
        const std::string& piece = kPieces[pick(random)];
        if (piece == "}" && depth <= 1)
            continue;
        depth += piece == "{" ? 1 : piece == "}" ? -1 : 0;
        out += piece;
    }
    if (closed)
        out += std::string(static_cast<size_t>(depth), '}');
    return out;
}

// The bytes with a few of them changed, dropped or doubled at random.
std::string mutated(std::mt19937& random, std::string bytes)
{
    const std::string alphabet = "{}\\'u0123456789abcdef \r\n?-*";
    std::uniform_int_distribution<int> kind(0, 2);
    for (int k = 0; k < 4 && !bytes.empty(); ++k) {
        const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
        const char c =
            alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
        switch (kind(random)) {
        case 0:
            bytes[at] = c;
            break;
        case 1:
            bytes.erase(at, 1);
            break;
        default:
            bytes.insert(at, 1, c);
            break;
        }
    }
    return bytes;
}

struct Read {
    std::vector<Token> tokens;
    office::rtf::GroupBalance balance;
    Index index;
    std::string error;  // the message of the format error raised, if any
};

Read readWhole(const std::string& bytes)
{
    Read read;
    try {
        read.balance = office::rtf::tokenize(bytes, 0, 1, read.tokens, "t.rtf");
        read.index = office::rtf::buildIndex(bytes, read.tokens);
    } catch (const os::FormatError& e) {
        read.error = e.what();
    }
    return read;
}

Read readInStretches(const std::string& bytes, size_t stretch, size_t room, bool secondThread)
{
    Read read;
    read.tokens.reserve(room);
    try {
        read.balance = office::rtf::tokenizeAndIndex(bytes, "t.rtf", read.tokens, read.index,
                                                     stretch, secondThread);
    } catch (const os::FormatError& e) {
        read.error = e.what();
    }
    return read;
}

void expectSameRead(const Read& whole, const Read& inStretches)
{
    ASSERT_EQ(inStretches.error, whole.error);
    if (!whole.error.empty())
        return;
    ASSERT_EQ(inStretches.tokens, whole.tokens);
    EXPECT_EQ(inStretches.balance.leftOpen, whole.balance.leftOpen);
    EXPECT_EQ(inStretches.balance.strayClose, whole.balance.strayClose);
    EXPECT_EQ(inStretches.index.hay, whole.index.hay);
    EXPECT_EQ(inStretches.index.units, whole.index.units);
    EXPECT_EQ(inStretches.index.cells, whole.index.cells);
    EXPECT_EQ(inStretches.index.rows, whole.index.rows);
    EXPECT_EQ(inStretches.index.tables, whole.index.tables);
    EXPECT_EQ(inStretches.index.bodyStart, whole.index.bodyStart);
}

// Stretches of every few bytes, so that they end inside words, escapes, fallbacks, \bin data and
// between the halves of surrogate pairs; room for all the tokens, for some, and for none. On one
// thread each stretch is indexed as soon as it is read, so the index is fed exactly at the ends
// of the stretches; on two it is fed wherever the reader has got to.
void expectReadInStretchesAsWhole(const std::string& bytes)
{
    const Read whole = readWhole(bytes);
    for (bool secondThread : {false, true}) {
        for (size_t stretch :
             {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, bytes.size()}) {
            for (size_t room : {bytes.size() + 1, bytes.size() / 3, size_t{0}}) {
                SCOPED_TRACE((secondThread ? "two threads" : "one thread")
                             + std::string(", stretch ") + std::to_string(stretch) + ", room "
                             + std::to_string(room));
                expectSameRead(whole, readInStretches(bytes, stretch, room, secondThread));
            }
        }
    }
}

TEST(ReadingInStretches, GivesTheTokensAndIndexOfTheWholeRead)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a surrogate pair", "{\\rtf1\\ansi \\u-10179?\\u-8704?x\\u55357?}"},
        {"a high surrogate last", "{\\rtf1 x\\u55357?}"},
        {"a fallback over a line end", "{\\rtf1\\uc2 \\u1040\r\n??x}"},
        {"\\bin data with braces", "{\\rtf1 a\\bin4 {}{}b\\par}"},
        {"a table after the font table",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset204 A;}}\\trowd\\cellx1 \\intbl "
         "\\'e0\\cell\\row\\pard\\par}"},
        {"a body that starts at the end", "{\\rtf1{\\fonttbl{\\f0 A;}}}"},
        {"a stray brace", "{\\rtf1 x}}{"},
        {"groups left open", "{\\rtf1{\\b x"},
        {"\\bin past the end", "{\\rtf1 x\\bin9 ab}"},
        {"groups too deep", "{\\rtf1 " + std::string(office::rtf::kMaxGroupDepth, '{')},
        {"nothing but the header", "{\\rtf1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectReadInStretchesAsWhole(c.bytes);
    }
    for (const char* name : {"stories.rtf", "hidden.rtf", "tables.rtf"}) {
        SCOPED_TRACE(name);
        expectReadInStretchesAsWhole(office_test::readFile(office_test::fixture(name)));
    }
}

TEST(ReadingInStretches, RandomAndMutatedDocumentsReadAsWhole)
{
    std::mt19937 random(20261216);
    for (int k = 0; k < 100; ++k) {
        const std::string document = randomDocument(random, 40 + k % 60, k % 5 != 0);
        SCOPED_TRACE(document);
        expectReadInStretchesAsWhole(document);
        const std::string changed = mutated(random, document);
        SCOPED_TRACE(changed);
        expectReadInStretchesAsWhole(changed);
    }
}

// A document large enough to be indexed as it is read holds the index that reading it afresh
// gives, and edits it as a small one is edited.
TEST(ReadingInStretches, ALargeDocumentIsIndexedAsItIsRead)
{
    std::mt19937 random(7);
    std::string body;
    while (body.size() < (size_t{600} << 10))
        body += randomDocument(random, 200, true) + "<OSNOVA.FIO> \\'e0\\'e1\\par\r\n";
    const std::string bytes = "{\\rtf1\\ansi\\ansicpg1251\\deff0" + body + "}";
    office::RtfDocument large = office::RtfDocument::fromBytes(bytes, "large.rtf");
    EXPECT_TRUE(large.indexMatchesRebuild());
    EXPECT_EQ(large.bytes(), bytes);
    EXPECT_TRUE(large.replaceAll("<OSNOVA.FIO>", "Иванов"));
    EXPECT_FALSE(large.contains("<OSNOVA.FIO>"));
    EXPECT_TRUE(large.indexMatchesRebuild());
    // torn, it is refused as a small one is
    EXPECT_THROW(office::RtfDocument::fromBytes(bytes.substr(0, bytes.size() - 1), "torn.rtf"),
                 os::FormatError);
}

}  // namespace
