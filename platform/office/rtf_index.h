#pragma once
// What a reader of the document sees in its tokens: the visible characters of the body, table
// cells, headers, footers and field results (each with the code page and \uc in force), their
// case-folded text for searching, and the top-level tables of the body as Word counts them.
#include "platform/office/rtf_tokens.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace office::rtf {

// Visible characters and marks. Characters of a Text token are its bytes, kept as runs of up to
// kMaxRun consecutive bytes, so that a template of plain text costs a unit per run rather than
// per character. Every other visible character is a whole token (two for a \u surrogate pair)
// and a unit of its own, with count 1.
inline constexpr uint16_t kMaxRun = 256;  // bounds the walk to a character inside a run

struct Unit {
    uint32_t token;
    uint32_t offset;    // first byte within a Text token, else 0
    uint32_t hay;       // where its folded form starts in Index::hay
    uint16_t codePage;  // of the run it stands in
    uint16_t count;     // characters: bytes of a Text token, else 1
    uint8_t uc;         // \uc in force, capped at 255
    uint8_t tokens;     // 1, or 2 for a surrogate pair
    bool isText;        // a run of a Text token
    bool operator==(const Unit&) const = default;
};

// A cell: tokens [begin, end), end being its \cell mark.
struct CellSpan {
    uint32_t begin;
    uint32_t end;
    uint16_t codePage;  // in force at the \cell mark, for text written into an empty cell
    uint8_t uc;
    bool operator==(const CellSpan&) const = default;
};

// A row: tokens [begin, end], end being its \row mark; its cells are Index::cells[firstCell...].
struct RowSpan {
    uint32_t begin;
    uint32_t end;
    uint32_t firstCell;
    uint32_t cellCount;
    bool operator==(const RowSpan&) const = default;
};

struct TableSpan {
    uint32_t firstRow;
    uint32_t rowCount;
    bool operator==(const TableSpan&) const = default;
};

// Marks (paragraph, line, cell, row, page and section ends) stand in the folded text as this
// byte, which no UTF-8 text contains, so a search never matches across them.
inline constexpr char kMarkByte = '\xFF';

struct Index {
    std::string hay;          // folded UTF-8 of all units, in document order
    std::vector<Unit> units;  // in token order
    std::vector<CellSpan> cells;
    std::vector<RowSpan> rows;
    std::vector<TableSpan> tables;  // top-level tables of the body, in order
    uint32_t bodyStart = 0;         // the body's first paragraph, row or character
};

// The size of an index, kept after an edit to size the next one.
struct IndexSize {
    size_t units;
    size_t hay;
};

// previous, the size of the index before the document's last edit, sizes the new one.
Index buildIndex(std::string_view store, const std::vector<Token>& tokens,
                 const IndexSize* previous = nullptr);

// Reads the store's bytes into tokens (appended to `tokens`, which is empty) and builds their index,
// the two at once: a second thread reads the tokens stretch by stretch (of `stretch` bytes) while
// this one indexes the stretches already read. The tokens, the balance and the index are those
// that tokenize and buildIndex give; raises what tokenize raises. The tokens are read this way
// while the room reserved in `tokens` holds them without moving them; the rest after. Without a
// second thread each stretch is read and then indexed, in turn, on this one (for the tests: the
// stretches then end where they are asked to).
inline constexpr size_t kReadStretch = size_t{64} << 10;
GroupBalance tokenizeAndIndex(std::string_view store, const std::string& documentName,
                              std::vector<Token>& tokens, Index& index,
                              size_t stretch = kReadStretch, bool secondThread = true);

// What an edit did to the tokens, when it left the reader's state as it was (only characters,
// marks inside cells and groups of their own were deleted or inserted): enough to patch the
// index of the old tokens into that of the new ones without reading the document again.
struct TokenMap {
    static constexpr uint32_t kDeleted = UINT32_MAX;
    struct Piece {  // bytes [from, to) of an edited Text token, now the new token `token`
        uint32_t from, to, token;
    };
    struct EditedToken {
        uint32_t old;         // its index among the old tokens
        uint32_t before;      // the new index where what stands in its place begins
        uint32_t self;        // its new index (first piece of a Text token), or kDeleted
        int64_t deltaAfter;   // new index minus old index of the untouched tokens after it
        uint32_t firstPiece;  // its pieces, for a Text token
        uint32_t pieceCount;
    };
    struct Inserted {  // new tokens [first, last) inserted where the code page and \uc are
        uint32_t first, last;
        uint16_t codePage;
        uint8_t uc;
    };
    std::vector<EditedToken> edited;  // in order
    std::vector<Piece> pieces;
    std::vector<Inserted> inserted;  // in order
};

// The folded text that the index holds for tokens inserted where the code page and \uc are.
std::string insertedHay(std::string_view store, const std::vector<Token>& inserted,
                        uint16_t codePage, uint8_t uc);

// The index of the new tokens from the index of the old ones and the map of the edit. It is
// written into the storage of `recycled` (an index no longer needed, its contents dropped), so
// that a document edited again and again reuses memory already in place rather than having new
// pages faulted in for every edit.
Index patchIndex(const Index& old, const TokenMap& map, std::string_view store,
                 const std::vector<Token>& tokens, Index recycled = {});

// The code point of character `index` of a unit, kMarkCodePoint for a mark; for the visible text
// of tests and cells.
inline constexpr char32_t kMarkCodePoint = 0xFFFF;
char32_t unitCodePoint(std::string_view store, const std::vector<Token>& tokens, const Unit& unit,
                       uint32_t index = 0);

}  // namespace office::rtf
