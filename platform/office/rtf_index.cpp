#include "platform/office/rtf_index.h"

#include "platform/office/codepages.h"

#include <algorithm>
#include <unordered_map>

namespace office::rtf {

namespace {

constexpr char32_t kMark = 0xFFFF;      // code point standing for a mark
constexpr char32_t kInvisible = 0;      // not a unit at all
constexpr char32_t kReplacement = 0xFFFD;

bool isHiddenDestination(WordId w)
{
    switch (w) {
    case WordId::fonttbl: case WordId::colortbl: case WordId::stylesheet: case WordId::info:
    case WordId::pict: case WordId::object: case WordId::objdata: case WordId::listtable:
    case WordId::listoverridetable: case WordId::revtbl: case WordId::rsidtbl: case WordId::filetbl:
    case WordId::listtext: case WordId::pntext: case WordId::pn: case WordId::footnote:
    case WordId::annotation: case WordId::xe: case WordId::tc: case WordId::tcn:
    case WordId::nonshppict: case WordId::shprslt: case WordId::fldinst: case WordId::ftnsep:
    case WordId::ftnsepc: case WordId::ftncn: case WordId::aftnsep: case WordId::aftnsepc:
    case WordId::aftncn: case WordId::userprops: case WordId::drawingObject:
        return true;
    default:
        return false;
    }
}

bool isHeaderStory(WordId w)
{
    return w >= WordId::header && w <= WordId::footerf;
}

// The character a control word stands for, kMark for a mark, kInvisible for any other word.
char32_t wordCharacter(WordId w)
{
    switch (w) {
    case WordId::par: case WordId::line: case WordId::sect: case WordId::page: case WordId::column:
    case WordId::cell: case WordId::row: case WordId::nestcell: case WordId::nestrow:
        return kMark;
    case WordId::tab: return 0x09;
    case WordId::emdash: return 0x2014;
    case WordId::endash: return 0x2013;
    case WordId::emspace: return 0x2003;
    case WordId::enspace: return 0x2002;
    case WordId::qmspace: return 0x2005;
    case WordId::bullet: return 0x2022;
    case WordId::lquote: return 0x2018;
    case WordId::rquote: return 0x2019;
    case WordId::ldblquote: return 0x201C;
    case WordId::rdblquote: return 0x201D;
    case WordId::zwj: return 0x200D;
    case WordId::zwnj: return 0x200C;
    case WordId::ltrmark: return 0x200E;
    case WordId::rtlmark: return 0x200F;
    default: return kInvisible;
    }
}

char32_t symbolCharacter(int c)
{
    switch (c) {
    case '\\': case '{': case '}': return static_cast<char32_t>(c);
    case '~': return 0x00A0;
    case '_': return 0x2011;
    case '\r': case '\n': return kMark;  // a backslash before a line end is a paragraph mark
    default: return kInvisible;          // \- \* \: \| and unknown symbols
    }
}

bool isHighSurrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The character of a whole-token unit (Hex, Unicode, Symbol, Word), kInvisible when the token is
// none; a surrogate pair is joined when the next token completes it.
char32_t tokenCharacter(const std::vector<Token>& tokens, size_t i, const CodePage& page, bool* pair)
{
    const Token& t = tokens[i];
    *pair = false;
    switch (t.kind) {
    case TokenKind::Hex: return page.toUnicode[t.parameter & 0xFF];
    case TokenKind::Symbol: return symbolCharacter(t.parameter);
    case TokenKind::Word: return wordCharacter(t.word);
    case TokenKind::Unicode:
        if (isHighSurrogate(t.parameter)) {
            if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::Unicode &&
                isLowSurrogate(tokens[i + 1].parameter)) {
                *pair = true;
                return 0x10000 + ((static_cast<char32_t>(t.parameter) - 0xD800) << 10) +
                       (static_cast<char32_t>(tokens[i + 1].parameter) - 0xDC00);
            }
            return kReplacement;
        }
        return isLowSurrogate(t.parameter) ? kReplacement : static_cast<char32_t>(t.parameter);
    default: return kInvisible;
    }
}

void pushUnit(Index& index, size_t token, uint32_t offset, char32_t c, const CodePage& page, int uc,
              uint8_t tokenCount)
{
    index.units.push_back(Unit{static_cast<uint32_t>(token), offset, static_cast<uint32_t>(index.hay.size()),
                               static_cast<uint16_t>(page.number), static_cast<uint8_t>(std::min(uc, 255)),
                               tokenCount});
    if (c == kMark)
        index.hay += kMarkByte;
    else if (c < 0x80)
        index.hay += static_cast<char>(foldCase(c));
    else
        appendFolded(index.hay, c);
}

void pushTextBytes(Index& index, std::string_view store, const Token& t, size_t token, const CodePage& page, int uc)
{
    const uint16_t number = static_cast<uint16_t>(page.number);
    const uint8_t ucByte = static_cast<uint8_t>(std::min(uc, 255));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(store.data()) + t.offset;
    std::vector<Unit>& units = index.units;
    std::string& hay = index.hay;
    size_t hayEnd = hay.size();
    hay.resize(hayEnd + size_t{t.length} * 4);
    char* out = hay.data();
    for (uint32_t k = 0; k < t.length; ++k) {
        unsigned char b = bytes[k];
        if (b < 0x20 && b != '\t')
            continue;  // control bytes are not text
        units.push_back(Unit{static_cast<uint32_t>(token), k, static_cast<uint32_t>(hayEnd), number, ucByte, 1});
        const CodePage::Folded& f = page.folded[b];
        out[hayEnd] = f.bytes[0];
        for (uint8_t j = 1; j < f.length; ++j)
            out[hayEnd + j] = f.bytes[j];
        hayEnd += f.length;
    }
    hay.resize(hayEnd);
}

enum class Destination : uint8_t { Outside, Body, FontTable, Hidden };

struct GroupState {
    Destination destination = Destination::Outside;
    bool header = false;
    bool pending = false;  // the group's first token, which may name a destination, is yet to come
    bool inTable = false;
    int uc = 1;
    int font = -1;
    const CodePage* page = nullptr;
};

struct FontInfo {
    int charset = -1;
    int cpg = 0;
};

class IndexBuilder {
public:
    IndexBuilder(std::string_view store, const std::vector<Token>& tokens) : store_(store), tokens_(tokens) {}

    Index build(size_t unitsExpected, size_t hayExpected)
    {
        index_.units.reserve(unitsExpected);
        index_.hay.reserve(hayExpected);
        state_.page = &codePage(documentCodePage_);
        index_.bodyStart = static_cast<uint32_t>(tokens_.size());
        for (size_t i = 0; i < tokens_.size(); ++i)
            i = step(i);
        closeTable();
        return std::move(index_);
    }

private:
    const CodePage& pageOfFont(int font)
    {
        auto cached = pageOfFont_.find(font);
        if (cached != pageOfFont_.end())
            return *cached->second;
        auto it = fonts_.find(font);
        const CodePage* page = nullptr;
        if (it == fonts_.end())
            page = &codePage(documentCodePage_);
        else if (it->second.cpg > 0)
            page = &codePage(it->second.cpg);
        else
            page = &codePage(codePageOfCharset(it->second.charset, documentCodePage_));
        pageOfFont_.emplace(font, page);
        return *page;
    }

    // After the font table or the document code page became known, the fonts already chosen
    // take their code pages from it.
    void refreshCodePages()
    {
        pageOfFont_.clear();
        state_.page = &pageOfFont(state_.font);
        for (GroupState& s : stack_)
            s.page = &pageOfFont(s.font);
    }

    // The body starts at its first paragraph or row, or else at its first character.
    void markBodyStart(size_t token)
    {
        if (!state_.header && index_.bodyStart == tokens_.size())
            index_.bodyStart = static_cast<uint32_t>(token);
    }

    void addUnit(size_t token, uint32_t offset, char32_t c, uint8_t tokenCount)
    {
        markBodyStart(token);
        pushUnit(index_, token, offset, c, *state_.page, state_.uc, tokenCount);
    }

    // A character given as a byte of the run's code page (a \'hh).
    void addByte(size_t token, unsigned char b)
    {
        addUnit(token, 0, state_.page->toUnicode[b], 1);
    }

    void addText(size_t i)
    {
        size_t before = index_.units.size();
        pushTextBytes(index_, store_, tokens_[i], i, *state_.page, state_.uc);
        if (index_.units.size() > before)
            markBodyStart(i);
    }

    void openGroup()
    {
        state_.pending = false;  // a group as the first token: the outer group names no destination
        stack_.push_back(state_);
        state_.pending = true;
        if (state_.destination == Destination::Outside && !documentSeen_) {
            documentSeen_ = true;
            state_.destination = Destination::Body;
        }
    }

    void closeGroup()
    {
        if (stack_.empty())
            return;
        bool closesFonts = state_.destination == Destination::FontTable;
        state_ = stack_.back();
        stack_.pop_back();
        if (closesFonts && state_.destination != Destination::FontTable)
            refreshCodePages();
        if (stack_.empty() && index_.bodyStart == tokens_.size())
            index_.bodyStart = static_cast<uint32_t>(closingIndex_);
    }

    // A group's first token may make it a destination.
    void decideDestination(const Token& t)
    {
        state_.pending = false;
        if (state_.destination != Destination::Body)
            return;
        if (t.kind == TokenKind::Symbol && t.parameter == '*') {
            state_.destination = Destination::Hidden;
        } else if (t.kind == TokenKind::Word) {
            if (t.word == WordId::fonttbl)
                state_.destination = Destination::FontTable;
            else if (isHiddenDestination(t.word))
                state_.destination = Destination::Hidden;
            else if (isHeaderStory(t.word))
                state_.header = true;
        }
    }

    void fontTableWord(const Token& t)
    {
        if (t.kind != TokenKind::Word)
            return;
        if (t.word == WordId::f)
            currentFont_ = t.parameter;
        else if (t.word == WordId::fcharset)
            fonts_[currentFont_].charset = t.parameter;
        else if (t.word == WordId::cpg)
            fonts_[currentFont_].cpg = t.parameter;
    }

    // Body bookkeeping of the top-level tables: rows end with \row, cells with \cell, and a
    // paragraph or section mark outside a table ends the table.
    void tableMark(size_t i, WordId w)
    {
        if (state_.header)
            return;
        uint32_t next = static_cast<uint32_t>(i + 1);
        switch (w) {
        case WordId::trowd:
            if (!rowOpen_)
                rowBoundary_ = cellBoundary_ = static_cast<uint32_t>(i);
            break;
        case WordId::cell:
            openRow();
            index_.cells.push_back(CellSpan{cellBoundary_, static_cast<uint32_t>(i),
                                            static_cast<uint16_t>(state_.page->number),
                                            static_cast<uint8_t>(std::min(state_.uc, 255))});
            cellBoundary_ = next;
            break;
        case WordId::row:
            openRow();
            index_.rows.push_back(RowSpan{rowBegin_, static_cast<uint32_t>(i), rowFirstCell_,
                                          static_cast<uint32_t>(index_.cells.size()) - rowFirstCell_});
            index_.tables.back().rowCount++;
            rowOpen_ = false;
            rowBoundary_ = cellBoundary_ = next;
            break;
        case WordId::par:
        case WordId::sect:
            if (!state_.inTable) {
                closeTable();
                rowOpen_ = false;
                rowBoundary_ = cellBoundary_ = next;
            }
            break;
        default:
            break;
        }
    }

    // A table ends; cells that never ended a row make no table.
    void closeTable()
    {
        if (tableOpen_ && index_.tables.back().rowCount == 0)
            index_.tables.pop_back();
        tableOpen_ = false;
    }

    void openRow()
    {
        if (!tableOpen_) {
            tableOpen_ = true;
            index_.tables.push_back(TableSpan{static_cast<uint32_t>(index_.rows.size()), 0});
        }
        if (!rowOpen_) {
            rowOpen_ = true;
            rowBegin_ = rowBoundary_;
            rowFirstCell_ = static_cast<uint32_t>(index_.cells.size());
        }
    }

    void bodyWord(size_t i, const Token& t)
    {
        switch (t.word) {
        case WordId::f:
            state_.font = t.parameter;
            state_.page = &pageOfFont(t.parameter);
            return;
        case WordId::plain:
            state_.font = defaultFont_;
            state_.page = &pageOfFont(defaultFont_);
            return;
        case WordId::deff:
            defaultFont_ = t.parameter;
            if (state_.font < 0)
                state_.font = t.parameter;
            return;
        case WordId::ansicpg:
            documentCodePage_ = t.parameter;
            refreshCodePages();
            return;
        case WordId::ansi: documentCodePage_ = 1252; refreshCodePages(); return;
        case WordId::mac: documentCodePage_ = 10000; refreshCodePages(); return;
        case WordId::pc: documentCodePage_ = 437; refreshCodePages(); return;
        case WordId::pca: documentCodePage_ = 850; refreshCodePages(); return;
        case WordId::uc:
            if (t.hasParameter)
                state_.uc = std::max(0, t.parameter);
            return;
        case WordId::pard:
            markBodyStart(i);
            state_.inTable = false;
            return;
        case WordId::intbl: state_.inTable = true; return;
        case WordId::itap: state_.inTable = t.parameter > 0; return;
        case WordId::trowd:
            markBodyStart(i);
            tableMark(i, t.word);
            return;
        default:
            break;
        }
        char32_t c = wordCharacter(t.word);
        if (c != kInvisible) {
            addUnit(i, 0, c, 1);
            tableMark(i, t.word);
        }
    }

    size_t step(size_t i)
    {
        const Token& t = tokens_[i];
        switch (t.kind) {
        case TokenKind::GroupOpen: openGroup(); return i;
        case TokenKind::GroupClose: closingIndex_ = i; closeGroup(); return i;
        case TokenKind::LineEnd:
        case TokenKind::Delimiter: return i;
        default: break;
        }
        if (state_.pending)
            decideDestination(t);
        if (state_.destination == Destination::FontTable) {
            fontTableWord(t);
            return i;
        }
        if (state_.destination != Destination::Body)
            return i;
        if (t.kind == TokenKind::Text) {
            addText(i);
            return i;
        }
        if (t.kind == TokenKind::Word) {
            bodyWord(i, t);
            return i;
        }
        if (t.kind == TokenKind::Hex) {
            addByte(i, static_cast<unsigned char>(t.parameter));
            return i;
        }
        bool pair = false;
        char32_t c = tokenCharacter(tokens_, i, *state_.page, &pair);
        if (c == kInvisible)
            return i;
        addUnit(i, 0, c, pair ? 2 : 1);
        if (c == kMark)
            tableMark(i, WordId::par);
        return pair ? i + 1 : i;
    }

    std::string_view store_;
    const std::vector<Token>& tokens_;
    Index index_;
    GroupState state_;
    std::vector<GroupState> stack_;
    std::unordered_map<int, FontInfo> fonts_;
    std::unordered_map<int, const CodePage*> pageOfFont_;
    int currentFont_ = -1;
    int defaultFont_ = -1;
    int documentCodePage_ = 1252;
    bool documentSeen_ = false;
    size_t closingIndex_ = 0;
    bool tableOpen_ = false;
    bool rowOpen_ = false;
    uint32_t rowBoundary_ = 0;
    uint32_t cellBoundary_ = 0;
    uint32_t rowBegin_ = 0;
    uint32_t rowFirstCell_ = 0;
};

// The units of tokens this layer inserted (escaped text, groups of formatting), which start in
// the given code page and \uc and hold no destination: what the full reader would find in them.
void indexInserted(Index& index, std::string_view store, const std::vector<Token>& tokens, uint32_t first,
                   uint32_t last, const CodePage& page, int uc)
{
    std::vector<int> ucOfOpenGroups;
    for (uint32_t i = first; i < last; ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case TokenKind::GroupOpen:
            ucOfOpenGroups.push_back(uc);
            continue;
        case TokenKind::GroupClose:
            if (!ucOfOpenGroups.empty()) {
                uc = ucOfOpenGroups.back();
                ucOfOpenGroups.pop_back();
            }
            continue;
        case TokenKind::Text:
            pushTextBytes(index, store, t, i, page, uc);
            continue;
        case TokenKind::Word:
            if (t.word == WordId::uc && t.hasParameter)
                uc = std::max(0, t.parameter);
            break;
        default:
            break;
        }
        bool pair = false;
        char32_t c = tokenCharacter(tokens, i, page, &pair);
        if (c == kInvisible)
            continue;
        pushUnit(index, i, 0, c, page, uc, pair ? 2 : 1);
        if (pair)
            ++i;
    }
}

}  // namespace

Index patchIndex(const Index& old, const TokenMap& map, std::string_view store, const std::vector<Token>& tokens)
{
    Index out;
    out.units.reserve(old.units.size() + 64);
    out.hay.reserve(old.hay.size() + 64);
    const std::vector<TokenMap::EditedToken>& edited = map.edited;

    // Runs of the old folded text are copied whole; a run ends where a unit is dropped or text is
    // inserted.
    size_t runFrom = 0;
    size_t runTo = 0;
    auto flushRun = [&] {
        out.hay.append(old.hay, runFrom, runTo - runFrom);
        runFrom = runTo;
    };
    size_t nextInserted = 0;
    auto insertBefore = [&](uint64_t newToken) {
        while (nextInserted < map.inserted.size() && map.inserted[nextInserted].first < newToken) {
            flushRun();
            const TokenMap::Inserted& run = map.inserted[nextInserted++];
            indexInserted(out, store, tokens, run.first, run.last, codePage(run.codePage), run.uc);
        }
    };

    size_t e = 0;       // edited tokens passed
    int64_t delta = 0;  // shift of the untouched tokens since the last edited one
    for (size_t k = 0; k < old.units.size();) {
        const Unit& u = old.units[k];
        while (e < edited.size() && edited[e].old < u.token)
            delta = edited[e++].deltaAfter;
        const uint32_t nextEdited = e < edited.size() ? edited[e].old : UINT32_MAX;
        if (u.token < nextEdited) {
            // The units up to the next edited token only move: copied whole, then shifted.
            size_t end = std::lower_bound(old.units.begin() + static_cast<std::ptrdiff_t>(k), old.units.end(), nextEdited,
                                          [](const Unit& unit, uint32_t token) { return unit.token < token; }) -
                         old.units.begin();
            insertBefore(static_cast<uint64_t>(static_cast<int64_t>(u.token) + delta));
            if (runTo != u.hay) {
                flushRun();
                runFrom = runTo = u.hay;
            }
            const int64_t hayShift = static_cast<int64_t>(out.hay.size() + (runTo - runFrom)) - u.hay;
            size_t base = out.units.size();
            out.units.insert(out.units.end(), old.units.begin() + static_cast<std::ptrdiff_t>(k),
                             old.units.begin() + static_cast<std::ptrdiff_t>(end));
            const uint32_t tokenShift = static_cast<uint32_t>(delta);
            const uint32_t hayShift32 = static_cast<uint32_t>(hayShift);
            for (size_t m = base; m < out.units.size(); ++m) {
                out.units[m].token += tokenShift;  // modulo 2^32: the shifts may be negative
                out.units[m].hay += hayShift32;
            }
            runTo = end < old.units.size() ? old.units[end].hay : old.hay.size();
            k = end;
            continue;
        }
        const size_t hayEnd = k + 1 < old.units.size() ? old.units[k + 1].hay : old.hay.size();
        ++k;
        uint32_t token = TokenMap::kDeleted;
        uint32_t offset = u.offset;
        if (e < edited.size() && edited[e].old == u.token) {
            const TokenMap::EditedToken& et = edited[e];
            if (et.pieceCount == 0) {
                token = et.self;
            } else {
                for (uint32_t p = et.firstPiece; p < et.firstPiece + et.pieceCount; ++p) {
                    const TokenMap::Piece& piece = map.pieces[p];
                    if (u.offset >= piece.from && u.offset < piece.to) {
                        token = piece.token;
                        offset = u.offset - piece.from;
                        break;
                    }
                }
            }
        } else {
            token = static_cast<uint32_t>(static_cast<int64_t>(u.token) + delta);
        }
        if (token == TokenMap::kDeleted) {
            flushRun();
            runFrom = runTo = hayEnd;
            continue;
        }
        insertBefore(token);
        if (runTo != u.hay) {
            flushRun();
            runFrom = runTo = u.hay;
        }
        Unit moved = u;
        moved.token = token;
        moved.offset = offset;
        moved.hay = static_cast<uint32_t>(out.hay.size() + (runTo - runFrom));
        out.units.push_back(moved);
        runTo = hayEnd;
    }
    flushRun();
    insertBefore(UINT64_MAX);

    // Where a token index of the structure lands: `self` for the marks that end cells and rows,
    // which edits never remove, else where what stood there now begins.
    auto remap = [&](uint32_t oldToken, bool self) -> uint32_t {
        auto it = std::upper_bound(edited.begin(), edited.end(), oldToken,
                                   [](uint32_t value, const TokenMap::EditedToken& et) { return value < et.old; });
        if (it == edited.begin())
            return oldToken;
        const TokenMap::EditedToken& et = *(it - 1);
        if (et.old == oldToken)
            return self && et.self != TokenMap::kDeleted ? et.self : et.before;
        return static_cast<uint32_t>(static_cast<int64_t>(oldToken) + et.deltaAfter);
    };
    out.cells = old.cells;
    for (CellSpan& c : out.cells) {
        c.begin = remap(c.begin, false);
        c.end = remap(c.end, true);
    }
    out.rows = old.rows;
    for (RowSpan& r : out.rows) {
        r.begin = remap(r.begin, false);
        r.end = remap(r.end, true);
    }
    out.tables = old.tables;
    out.bodyStart = remap(old.bodyStart, false);
    return out;
}

Index buildIndex(std::string_view store, const std::vector<Token>& tokens, const Index* previous)
{
    size_t units = previous ? previous->units.size() + previous->units.size() / 8 : store.size() / 2;
    size_t hay = previous ? previous->hay.size() + previous->hay.size() / 8 : store.size() / 2;
    return IndexBuilder(store, tokens).build(units, hay);
}

char32_t unitCodePoint(std::string_view store, const std::vector<Token>& tokens, const Unit& unit)
{
    const Token& t = tokens[unit.token];
    const CodePage& page = codePage(unit.codePage);
    if (t.kind == TokenKind::Text)
        return page.toUnicode[static_cast<unsigned char>(store[t.offset + unit.offset])];
    bool pair = false;
    return tokenCharacter(tokens, unit.token, page, &pair);
}

}  // namespace office::rtf
