#pragma once
// The RTF token stream. A document is kept as the tokens of its bytes; each token is a span of a
// byte store, so writing the tokens back gives the file byte for byte where nothing was edited.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace office::rtf {

// Limits on what a document may be: larger or deeper files are refused with the format error.
inline constexpr size_t kMaxDocumentBytes = size_t{64} << 20;
inline constexpr size_t kMaxGroupDepth = 1000;

enum class TokenKind : uint8_t {
    GroupOpen,   // {
    GroupClose,  // }
    Word,        // \name or \nameN, with its blank delimiter when it had one
    Symbol,      // \ and one character that is not a letter (\\ \{ \} \~ \* ...)
    Hex,         // \'hh
    Unicode,     // \uN together with the fallback characters that \ucN says follow it
    Binary,      // \binN with its N bytes of data
    Text,        // plain bytes
    LineEnd,     // CR and LF, which RTF ignores
    Delimiter,   // a blank added after an edit so that a control word keeps its end
};

// clang-format off
#define KORVEL_RTF_WORDS(X)                                                                        \
    /* destinations whose content is never text of the document */                                 \
    X(fonttbl) X(colortbl) X(stylesheet) X(info) X(pict) X(object) X(objdata) X(listtable)         \
    X(listoverridetable) X(revtbl) X(rsidtbl) X(filetbl) X(listtext) X(pntext) X(pn) X(footnote)   \
    X(annotation) X(xe) X(tc) X(tcn) X(nonshppict) X(shprslt) X(fldinst) X(ftnsep) X(ftnsepc)      \
    X(ftncn) X(aftnsep) X(aftnsepc) X(aftncn) X(userprops)                                         \
    /* header and footer stories */                                                                \
    X(header) X(headerl) X(headerr) X(headerf) X(footer) X(footerl) X(footerr) X(footerf)          \
    /* marks that end a paragraph, a line, a cell or a row */                                      \
    X(par) X(line) X(sect) X(page) X(column) X(cell) X(row) X(nestcell) X(nestrow)                 \
    /* characters written as control words */                                                      \
    X(tab) X(emdash) X(endash) X(emspace) X(enspace) X(qmspace) X(bullet) X(lquote) X(rquote)      \
    X(ldblquote) X(rdblquote) X(zwj) X(zwnj) X(ltrmark) X(rtlmark)                                 \
    /* state the reader follows */                                                                 \
    X(f) X(fcharset) X(cpg) X(ansicpg) X(deff) X(plain) X(uc) X(u) X(bin) X(intbl) X(pard)         \
    X(itap) X(trowd) X(ansi) X(mac) X(pc) X(pca)                                                   \
    /* what cell edits look for: objects, the end of a row definition, merges, bold */             \
    X(field) X(shp) X(shpgrp) X(shppict) X(cellx) X(clvmgf) X(clvmrg) X(b)
// clang-format on

enum class WordId : uint8_t {
    Other,
#define KORVEL_RTF_WORD_ID(name) name,
    KORVEL_RTF_WORDS(KORVEL_RTF_WORD_ID)
#undef KORVEL_RTF_WORD_ID
    // "do" (drawing objects) is a C++ keyword, so it is named apart
    drawingObject,
};

struct Token {
    uint32_t offset = 0;  // into the byte store
    uint32_t length = 0;
    TokenKind kind = TokenKind::Text;
    WordId word = WordId::Other;  // Word and Unicode tokens
    bool hasParameter = false;
    // Word: its parameter; Hex: the byte; Symbol: the character; Unicode: the UTF-16 unit.
    int32_t parameter = 0;
    bool operator==(const Token&) const = default;
};

// How the braces of tokens pair up: the groups still open at the end, and whether a brace closed
// a group that was never opened. A whole document has neither.
struct GroupBalance {
    size_t leftOpen = 0;
    bool strayClose = false;
    bool closes() const { return leftOpen == 0 && !strayClose; }
};

// Splits store[begin, end) into tokens, appended to out. initialUc is the \uc in force at begin,
// which decides how many fallback characters follow a \uN. Iterative; raises os::FormatError
// naming the document when groups nest deeper than kMaxGroupDepth or \bin data runs past the end.
// Returns how the braces of the tokens it appended pair up, as groupBalance counts them.
GroupBalance tokenize(std::string_view store, size_t begin, int initialUc, std::vector<Token>& out,
                      const std::string& documentName);

// The same reading in stretches: each run() goes on where the one before it stopped, so that the
// tokens read so far can be used while the rest is read. The tokens of all the runs are those
// that tokenize gives.
class Tokenizer {
public:
    Tokenizer(std::string_view store, size_t begin, int initialUc, const std::string& documentName);
    // Appends the tokens that start before `until` (the last of them may end past it). Raises
    // what tokenize raises; a tokenizer that raised is not run again.
    void run(size_t until, std::vector<Token>& out);
    // The byte where the next token starts.
    size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= store_.size(); }
    // How the braces of the tokens read so far pair up.
    GroupBalance balance() const;

private:
    std::string_view store_;
    const std::string& documentName_;
    size_t pos_;
    int uc_;
    bool strayClose_ = false;
    std::vector<int> ucOfOpenGroups_;  // the \uc to restore when each open group closes
};

// How the braces of the tokens pair up.
GroupBalance groupBalance(const std::vector<Token>& tokens);

}  // namespace office::rtf
