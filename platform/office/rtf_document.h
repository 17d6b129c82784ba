#pragma once
// An RTF document held as its token stream. Reading and writing back without edits gives the file
// byte for byte; every edit replaces only the tokens it touches. Nothing in the document (fields,
// objects, pictures) is ever run or followed.
#include "platform/office/rtf_index.h"
#include "platform/office/rtf_tokens.h"
#include "platform/os/files.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office {

class RtfDocument {
public:
    // Reads the file (name resolved without regard to case). Raises os::FileOpenError, and
    // os::FormatError when it is not RTF, too large or malformed.
    static RtfDocument open(const std::string& path);
    // The document of the given bytes; name stands in messages.
    static RtfDocument fromBytes(std::string bytes, std::string name);
    // A new empty A4 document whose default font holds Cyrillic.
    static RtfDocument blank(std::string name);
    // Its large buffers are kept for the next document to read into (rtf_storage.h).
    ~RtfDocument();
    RtfDocument(const RtfDocument&);
    RtfDocument(RtfDocument&&) noexcept;
    RtfDocument& operator=(const RtfDocument&);
    RtfDocument& operator=(RtfDocument&&) noexcept;

    const std::string& name() const { return name_; }
    // The RTF of the document as it stands, the waiting edits written into its tokens.
    std::string bytes() const;
    // The same RTF handed to the sink in pieces, in order, so that a large document is written
    // out without being held whole a second time; waiting edits are written into the pieces and
    // keep waiting in the document.
    void writeBytes(const os::ByteSink& sink) const;
    // The searched text (body, cells, headers, footers, field results) in UTF-8, every paragraph,
    // line, cell and row mark as "\n".
    std::string text() const;
    // Writes bytes() to the file atomically; a symbolic link under that name is replaced by the
    // file, not followed. Raises os::IoError and leaves the old file. A document grown past what
    // open() accepts is written all the same.
    void saveAs(const std::string& path) const;

    // Replaces every occurrence of find (matched without regard to case, across formatting) by the
    // replacement, inserted literally with the formatting of the first matched character; an empty
    // replacement deletes. Text inserted by this call is not searched again. False when find does
    // not occur (nothing changes). The replacements of a fill wait and are written into the tokens
    // together when the document is next read or changed otherwise, so that a fill of many fields
    // costs about the document's size once rather than once per field.
    bool replaceAll(std::string_view find, std::string_view replacement);
    bool contains(std::string_view find) const;

    // Top-level tables of the body, numbered from 1 as Word numbers them; rows and cells from 1.
    // A table, row or cell that does not exist raises office::TableError and changes nothing.
    int tableCount() const;
    int rowCount(int table) const;
    int cellCount(int table, int row) const;
    std::string cellText(int table, int row, int column) const;
    // Raises office::TableError when the cell does not exist.
    void checkCell(int table, int row, int column) const;
    // The cell's characters and paragraph marks are replaced by the text, in the formatting of the
    // cell's first character. Like a replacement, the text waits to be written into the tokens
    // with the others of a fill; what it deletes is no longer found, what it puts in is.
    void setCellText(int table, int row, int column, std::string_view text);
    // Bold set on or off for every character of the cell.
    void setCellBold(int table, int row, int column, bool bold);
    // A row appended to the table with its last row's structure and formatting, cells empty.
    void addRow(int table);
    // An empty paragraph at the start of the body.
    void addParagraph();
    // A table of rows x columns empty cells with thin borders and equal widths at the start of the
    // body. Columns are 1 to 63, as in Word.
    void addTable(int rows, int columns);

    // Self-check for the tests and the fuzzer: the index kept up to date through edits equals the
    // index read afresh from the tokens.
    bool indexMatchesRebuild() const;

private:
    // One change of the token stream: an insertion of tokens before (token, offset), or the
    // deletion of bytes [offset, offset + length) of a token.
    struct Edit {
        uint32_t token;
        uint32_t offset;
        uint32_t length;
        int insertion;             // index into the insertions, -1 for a deletion
        uint16_t codePage = 1252;  // in force where an insertion goes
        uint8_t uc = 1;
    };

    // A table that addTable began and that only the calls filling a table have touched since:
    // its cells are kept here and written into the tokens in one go when the document is next
    // read or changed in any other way, so that filling it row by row costs no more than its size.
    // Replacements and texts written into cells of the template's tables since the index was
    // last built or patched, not yet written into the tokens. Each deleted a range of the index's
    // folded text and put a text of its own there.
    struct InsertedText {                 // what one call inserted in one code page and \uc
        std::string hay;                  // its folded text, as the index will hold it
        std::array<uint64_t, 4> bytes{};  // the bytes occurring in hay
        std::vector<uint32_t> at;         // where the ranges it replaced begin
        void noteBytes();                 // fills bytes from hay
    };
    struct Replaced {  // the folded text [from, to) of the index, now texts[text]
        uint32_t from, to, text;
    };
    struct Pending {
        std::vector<Edit> edits;  // call after call, each call's in token order
        std::vector<std::vector<rtf::Token>> insertions;
        std::vector<Replaced> replaced;  // in order, none overlapping
        std::vector<InsertedText> texts;
        bool empty() const { return edits.empty(); }
    };
    // Aids to searching the index's folded text, kept while the index stays as it is: how often
    // each byte occurs, and where the rarer bytes stand, so that a search looks only at the
    // places where its rarest byte stands.
    struct SearchAid {
        bool counted = false;
        std::array<uint32_t, 256> counts{};
        std::map<unsigned char, std::vector<uint32_t>> positions;
    };

    struct BuiltCell {
        std::string text;
        bool bold = false;
    };
    struct BuiltTable {
        uint32_t
            firstToken;  // the tokens of the empty table addTable wrote: [firstToken, endToken)
        uint32_t endToken;
        uint16_t codePage;  // in force in its cells
        uint8_t uc;
        int columns;
        // row after row; a deque grows by blocks of its own, so that adding a row never moves
        // the cells before it
        std::deque<BuiltCell> cells;
        int rows() const { return static_cast<int>(cells.size()) / columns; }
    };

    RtfDocument(std::string store, std::string name);
    // The table being built when it is table number `table` (it stands first in the body);
    // otherwise nullptr, the table being built, if any, written into the tokens first.
    BuiltTable* builtTable(int table);
    const BuiltTable* builtTable(int table) const;
    BuiltCell& builtCell(BuiltTable& built, int table, int row, int column);
    // Writes the waiting replacements and the table being built, if any, into the tokens.
    void settle() const;
    // The RTF of the table being built, in place of the empty table addTable wrote; afterRow,
    // when given, is called once each row is appended.
    static void appendBuiltTable(const BuiltTable& built, std::string& out,
                                 const std::function<void()>& afterRow = {});
    // Bytes that appendBuiltTable appends at most.
    static size_t builtTableBound(const BuiltTable& built);
    void requireRow(int table, int row, uint32_t rowCount) const;
    void requireColumn(int table, int row, int column, uint32_t cellCount) const;
    const rtf::Index& index() const;
    // The index as far as the tables' structure goes: waiting edits never change it, so they
    // stay waiting; only a table being built is written into the tokens.
    const rtf::Index& structureIndex() const;
    // The range of the index's folded text that the cell's content takes, its mark not included.
    std::pair<uint32_t, uint32_t> cellHay(const rtf::CellSpan& cell) const;
    // True when a waiting edit replaced folded text overlapping or touching [from, to].
    bool touchesPendingEdit(uint32_t from, uint32_t to) const;
    // A waiting edit that put the text in place of the folded text [from, to).
    void addPendingText(uint32_t from, uint32_t to, InsertedText text);
    const rtf::CellSpan& cell(int table, int row, int column) const;
    const rtf::TableSpan& table(int table) const;
    // Writes the waiting replacements and cell texts into the tokens.
    void applyReplacements() const;
    // The index of the tokens as they stand, replacements still waiting or not.
    const rtf::Index& tokenIndex() const;
    // Patches the index of the tokens before the last edit, if it waits for that.
    void patchIndex() const;
    // Calls found(p) for every p, in order, where the needle stands in the index's folded text.
    void forEachOccurrence(const std::string& needle,
                           const std::function<void(uint32_t)>& found) const;
    // True when the needle stands in the text as it reads with the waiting replacements made,
    // touching or overlapping the text one of them put in.
    bool touchesReplacedText(const std::string& needle) const;
    std::pair<size_t, size_t> unitsIn(uint32_t beginToken, uint32_t endToken) const;
    std::string textOf(size_t firstUnit, size_t lastUnit) const;
    std::vector<rtf::Token> tokensOf(std::string_view rtf);
    std::vector<rtf::Token> textTokens(std::string_view text, int codePage, int uc);
    void deleteUnit(const rtf::Unit& unit, std::vector<Edit>& edits) const;
    // Deletes characters [from, to) of the unit.
    void deleteUnitPart(const rtf::Unit& unit, uint32_t from, uint32_t to,
                        std::vector<Edit>& edits) const;
    // The unit and the character in it whose folded form starts at `hay`, or nullopt when no
    // character starts there; the end of the text is (number of units, 0). from: a unit known
    // to start at or before `hay`, where the search starts.
    std::optional<std::pair<size_t, uint32_t>> characterAt(size_t hay, size_t from = 0) const;
    // Edits that delete the cell's content: its characters and marks, and whole the groups of
    // its objects (fields, pictures, shapes, destinations) and, unless keepFormattingGroups,
    // every group holding a character. *anchor: the first character that stays in place of a
    // kept group, nullptr when none.
    void clearCell(const rtf::CellSpan& cell, bool keepFormattingGroups, std::vector<Edit>& edits,
                   const rtf::Unit** anchor) const;
    // keepsState: the edit only deletes or inserts characters, marks inside cells and groups of
    // their own, so the index is patched rather than built again. recycle: one of a run of small
    // edits (cell after cell); the tokens and index it replaces are kept for the next such edit
    // to write into. Otherwise they are freed, so that one large edit needs no more memory.
    void apply(const std::vector<Edit>& edits,
               const std::vector<std::vector<rtf::Token>>& insertions, bool keepsState,
               bool recycle = false);
    class TokenOutput;
    class ByteWriter;
    class SavedOutput;
    // Writes the tokens with the edits made into the output (TokenOutput or SavedOutput); with a
    // map, records in it what the edit did to patch the index. False when the index cannot be
    // patched after it.
    template <class Output>
    bool writeEdited(const std::vector<Edit>& edits,
                     const std::vector<std::vector<rtf::Token>>& insertions, Output& out,
                     rtf::TokenMap* map) const;
    // The waiting edits in token order, as they are written.
    std::vector<Edit> sortedPendingEdits() const;
    // before: the token written last before `after`; beforeThat: the one before it, if any.
    std::string_view separatorBetween(const rtf::Token& before, const rtf::Token* beforeThat,
                                      const rtf::Token& after) const;
    std::string describeCell(int table, int row, int column) const;

    std::string store_;  // the file's bytes, then the RTF of everything inserted
    std::vector<rtf::Token> tokens_;
    // The tokens are still those read from the store's bytes, each starting where the one before
    // it ends; an edit's tokens point into the RTF appended after them.
    bool tokensFollowStore_ = true;
    // The storage of the tokens and of the index before the last edit, which the next edit
    // writes into rather than into memory of its own.
    std::vector<rtf::Token> spareTokens_;
    mutable rtf::Index spareIndex_;
    std::string name_;
    // The index: of the tokens as they stand or, while unpatched_ holds the map of the last edit,
    // of the tokens before it, to be patched when next asked for.
    mutable std::optional<rtf::Index> index_;
    mutable std::optional<rtf::TokenMap> unpatched_;
    mutable bool recycleUnpatched_ = false;  // the index before the last edit is to be kept
    mutable std::optional<rtf::IndexSize> previousSize_;  // of the index before the last edit
    std::optional<BuiltTable> built_;
    Pending pending_;
    mutable SearchAid searchAid_;
};

}  // namespace office
