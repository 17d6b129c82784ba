// Tables of the document: cells as Word addresses them, their text and bold, added rows, and
// the new table and paragraph of a blank document.
#include "platform/office/errors.h"
#include "platform/office/rtf_document.h"
#include "platform/office/rtf_escape.h"

#include <algorithm>

namespace office {

using rtf::Token;
using rtf::TokenKind;
using rtf::Unit;

namespace {

// Layout of new documents and tables: A4, margins 2 cm / 1.5 cm, text width in twips.
constexpr int kTextWidth = 11906 - 1134 - 850;
constexpr int kMaxColumns = 63;

std::string rowDefinition(int columns)
{
    std::string definition = "\\trowd\\trgaph108\\trleft0";
    for (int c = 1; c <= columns; ++c) {
        definition += "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 "
                      "\\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\cellx";
        definition += std::to_string(kTextWidth * c / columns);
    }
    return definition + "\\pard\\plain\\intbl ";
}

// Groups that hold an object of the cell (a field, a picture, a shape, a bookmark or any other
// \* destination, a footnote, numbering text) rather than formatting of its text.
bool opensObject(const std::vector<Token>& tokens, uint32_t open, uint32_t close)
{
    for (uint32_t k = open + 1; k < close; ++k) {
        const Token& t = tokens[k];
        if (t.kind == TokenKind::LineEnd || t.kind == TokenKind::Delimiter)
            continue;
        if (t.kind == TokenKind::Symbol)
            return t.parameter == '*';
        if (t.kind != TokenKind::Word)
            return false;
        switch (t.word) {
        case rtf::WordId::field:
        case rtf::WordId::pict:
        case rtf::WordId::shp:
        case rtf::WordId::shpgrp:
        case rtf::WordId::shppict:
        case rtf::WordId::nonshppict:
        case rtf::WordId::object:
        case rtf::WordId::drawingObject:
        case rtf::WordId::footnote:
        case rtf::WordId::annotation:
        case rtf::WordId::listtext:
        case rtf::WordId::pntext:
            return true;
        default:
            return false;
        }
    }
    return false;
}

// The groups that open and close within the content of a cell (past its row definition),
// outermost first: [open, close] token pairs in order.
std::vector<std::pair<uint32_t, uint32_t>> groupsWithin(const std::vector<Token>& tokens,
                                                        uint32_t begin, uint32_t end)
{
    for (uint32_t k = end; k > begin; --k)
        if (tokens[k - 1].kind == TokenKind::Word && tokens[k - 1].word == rtf::WordId::cellx) {
            begin = k;
            break;
        }
    std::vector<std::pair<uint32_t, uint32_t>> groups;
    std::vector<uint32_t> open;
    for (uint32_t k = begin; k < end; ++k) {
        if (tokens[k].kind == TokenKind::GroupOpen) {
            open.push_back(k);
        } else if (tokens[k].kind == TokenKind::GroupClose && !open.empty()) {
            groups.emplace_back(open.back(), k);
            open.pop_back();
        }
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

constexpr std::string_view kRowEnd = "\\row\r\n";
constexpr std::string_view kTableEnd = "\\pard\\plain ";

std::string tableRtf(int rows, int columns)
{
    std::string row = rowDefinition(columns);
    for (int c = 0; c < columns; ++c)
        row += "\\cell ";
    row += kRowEnd;
    std::string out;
    for (int r = 0; r < rows; ++r)
        out += row;
    return out += kTableEnd;
}

}  // namespace

std::string RtfDocument::describeCell(int table, int row, int column) const
{
    return "(строка " + std::to_string(row) + ", столбец " + std::to_string(column) + ") таблицы "
           + std::to_string(table) + " документа " + name_;
}

const rtf::Index& RtfDocument::structureIndex() const
{
    if (built_)
        settle();
    return tokenIndex();
}

const rtf::TableSpan& RtfDocument::table(int table) const
{
    const rtf::Index& ix = structureIndex();
    if (table < 1 || static_cast<size_t>(table) > ix.tables.size())
        throw TableError("В документе " + name_ + " нет таблицы " + std::to_string(table)
                         + " (таблиц в нём: " + std::to_string(ix.tables.size()) + ")");
    return ix.tables[static_cast<size_t>(table) - 1];
}

const rtf::CellSpan& RtfDocument::cell(int table, int row, int column) const
{
    const rtf::TableSpan& t = this->table(table);
    const rtf::Index& ix = tokenIndex();
    requireRow(table, row, t.rowCount);
    const rtf::RowSpan& r = ix.rows[t.firstRow + static_cast<uint32_t>(row) - 1];
    requireColumn(table, row, column, r.cellCount);
    return ix.cells[r.firstCell + static_cast<uint32_t>(column) - 1];
}

void RtfDocument::requireRow(int table, int row, uint32_t rowCount) const
{
    if (row < 1 || static_cast<uint32_t>(row) > rowCount)
        throw TableError("В таблице " + std::to_string(table) + " документа " + name_
                         + " нет строки " + std::to_string(row)
                         + " (строк в ней: " + std::to_string(rowCount) + ")");
}

void RtfDocument::requireColumn(int table, int row, int column, uint32_t cellCount) const
{
    if (column < 1 || static_cast<uint32_t>(column) > cellCount)
        throw TableError("Нет ячейки " + describeCell(table, row, column)
                         + " (ячеек в строке: " + std::to_string(cellCount) + ")");
}

RtfDocument::BuiltTable* RtfDocument::builtTable(int table)
{
    if (built_ && table == 1)
        return &*built_;
    if (built_)
        settle();
    return nullptr;
}

const RtfDocument::BuiltTable* RtfDocument::builtTable(int table) const
{
    if (built_ && table == 1)
        return &*built_;
    if (built_)
        settle();
    return nullptr;
}

RtfDocument::BuiltCell& RtfDocument::builtCell(BuiltTable& built, int table, int row, int column)
{
    requireRow(table, row, static_cast<uint32_t>(built.rows()));
    requireColumn(table, row, column, static_cast<uint32_t>(built.columns));
    return built.cells[static_cast<size_t>(row - 1) * static_cast<size_t>(built.columns)
                       + static_cast<size_t>(column - 1)];
}

size_t RtfDocument::builtTableBound(const BuiltTable& built)
{
    // No character of a text takes more than six times its UTF-8 bytes as RTF ("\n" becomes
    // "\line "); a cell adds its mark, a bold group and a \uc group.
    size_t bound = kTableEnd.size();
    for (const BuiltCell& cell : built.cells)
        bound += 6 * cell.text.size() + 24;
    return bound
           + static_cast<size_t>(built.rows())
                 * (rowDefinition(built.columns).size() + kRowEnd.size());
}

void RtfDocument::appendBuiltTable(const BuiltTable& built, std::string& out,
                                   const std::function<void()>& afterRow)
{
    const std::string definition = rowDefinition(built.columns);
    for (size_t first = 0; first < built.cells.size();
         first += static_cast<size_t>(built.columns)) {
        out += definition;
        for (size_t k = first; k < first + static_cast<size_t>(built.columns); ++k) {
            const BuiltCell& cell = built.cells[k];
            if (cell.bold)
                out += "{\\b ";
            out += rtf::escapeTextWhere(cell.text, built.codePage, built.uc);
            if (cell.bold)
                out += "}";
            out += "\\cell ";
        }
        out += kRowEnd;
        if (afterRow)
            afterRow();
    }
    out += kTableEnd;
}

void RtfDocument::settle() const
{
    applyReplacements();
    if (!built_)
        return;
    // Only a document that was changed holds a table being built, so this is no const object:
    // writing the table into the tokens changes what it holds, not what it shows.
    RtfDocument& self = const_cast<RtfDocument&>(*this);
    const BuiltTable built = std::move(*self.built_);
    self.built_.reset();
    std::string rtf;
    rtf.reserve(builtTableBound(built));
    appendBuiltTable(built, rtf);
    std::vector<Edit> edits = {Edit{built.firstToken, 0, 0, 0}};
    for (uint32_t k = built.firstToken; k < built.endToken; ++k)
        edits.push_back(Edit{k, 0, tokens_[k].length, -1});
    self.apply(edits, {self.tokensOf(rtf)}, false);
}

int RtfDocument::tableCount() const
{
    return static_cast<int>(structureIndex().tables.size());
}

int RtfDocument::rowCount(int table) const
{
    if (const BuiltTable* built = builtTable(table))
        return built->rows();
    return static_cast<int>(this->table(table).rowCount);
}

int RtfDocument::cellCount(int table, int row) const
{
    if (const BuiltTable* built = builtTable(table)) {
        requireRow(table, row, static_cast<uint32_t>(built->rows()));
        return built->columns;
    }
    const rtf::TableSpan& t = this->table(table);
    requireRow(table, row, t.rowCount);
    return static_cast<int>(
        tokenIndex().rows[t.firstRow + static_cast<uint32_t>(row) - 1].cellCount);
}

void RtfDocument::checkCell(int table, int row, int column) const
{
    if (const BuiltTable* built = builtTable(table)) {
        requireRow(table, row, static_cast<uint32_t>(built->rows()));
        requireColumn(table, row, column, static_cast<uint32_t>(built->columns));
        return;
    }
    cell(table, row, column);
}

std::string RtfDocument::cellText(int table, int row, int column) const
{
    settle();  // read as the reader of the saved document would read it
    const rtf::CellSpan& c = cell(table, row, column);
    auto [first, last] = unitsIn(c.begin, c.end);
    return textOf(first, last);
}

void RtfDocument::clearCell(const rtf::CellSpan& c, bool keepFormattingGroups,
                            std::vector<Edit>& edits, const Unit** anchor) const
{
    // Groups to go whole: objects, and with them any group inside; with keepFormattingGroups
    // false also every group that holds a character.
    std::vector<std::pair<uint32_t, uint32_t>> gone;
    const std::pair<size_t, size_t> span = unitsIn(c.begin, c.end);
    const size_t first = span.first;
    const size_t last = span.second;
    const std::vector<Unit>& units = tokenIndex().units;
    auto holdsUnit = [&](uint32_t open, uint32_t close) {
        auto at = std::lower_bound(units.begin() + static_cast<std::ptrdiff_t>(first),
                                   units.begin() + static_cast<std::ptrdiff_t>(last), open,
                                   [](const Unit& u, uint32_t token) { return u.token < token; });
        return at != units.begin() + static_cast<std::ptrdiff_t>(last) && at->token < close;
    };
    for (const auto& [open, close] : groupsWithin(tokens_, c.begin, c.end)) {
        if (!gone.empty() && open < gone.back().second)
            continue;  // inside a group that goes
        bool object = opensObject(tokens_, open, close);
        if (object || (!keepFormattingGroups && holdsUnit(open, close)))
            gone.emplace_back(open, close);
    }
    size_t g = 0;
    if (anchor)
        *anchor = nullptr;
    for (size_t k = first; k < last; ++k) {
        const Unit& u = units[k];
        while (g < gone.size() && gone[g].second < u.token) {
            for (uint32_t t = gone[g].first; t <= gone[g].second; ++t)
                edits.push_back(Edit{t, 0, tokens_[t].length, -1});
            ++g;
        }
        if (g < gone.size() && gone[g].first <= u.token)
            continue;  // goes with its group
        if (anchor && !*anchor)
            *anchor = &u;
        deleteUnit(u, edits);
    }
    for (; g < gone.size(); ++g)
        for (uint32_t t = gone[g].first; t <= gone[g].second; ++t)
            edits.push_back(Edit{t, 0, tokens_[t].length, -1});
}

void RtfDocument::setCellText(int table, int row, int column, std::string_view text)
{
    if (BuiltTable* built = builtTable(table)) {
        BuiltCell& cell = builtCell(*built, table, row, column);
        // text written over text keeps its formatting; into an empty cell it comes plain
        if (cell.text.empty() || text.empty())
            cell.bold = false;
        cell.text = text;
        return;
    }
    rtf::CellSpan c = cell(table, row, column);
    for (uint32_t k = c.begin; k < c.end; ++k)
        if (tokens_[k].kind == TokenKind::Word && tokens_[k].word == rtf::WordId::nestcell)
            throw TableError("Ячейка " + describeCell(table, row, column)
                             + " содержит вложенную таблицу; текст в неё не записывается");
    // The edit waits with the replacements and is written into the tokens with them in one
    // pass. A cell whose text a waiting edit changed, or that stands right next to such text,
    // has those edits written first, so that it is cleared of what they put in.
    std::pair<uint32_t, uint32_t> hay = cellHay(c);
    if (touchesPendingEdit(hay.first, hay.second)) {
        applyReplacements();
        c = cell(table, row, column);
        hay = cellHay(c);
    }
    // The cell's whole content goes: characters, marks, fields, pictures and other objects. The
    // text takes the place and formatting of the first character outside them.
    std::vector<Edit> edits;
    const Unit* anchor = nullptr;
    clearCell(c, true, edits, &anchor);
    InsertedText inserted;
    if (!text.empty()) {
        Edit insertion =
            anchor ? Edit{anchor->token, anchor->offset, 0, 0, anchor->codePage, anchor->uc}
                   : Edit{c.end, 0, 0, 0, c.codePage, c.uc};
        insertion.insertion = static_cast<int>(pending_.insertions.size());
        pending_.insertions.push_back(textTokens(text, insertion.codePage, insertion.uc));
        inserted.hay =
            rtf::insertedHay(store_, pending_.insertions.back(), insertion.codePage, insertion.uc);
        // before the deletions of the same token, as apply takes them in order
        auto at = std::find_if(edits.begin(), edits.end(), [&](const Edit& e) {
            return e.token > insertion.token
                   || (e.token == insertion.token && e.offset >= insertion.offset);
        });
        edits.insert(at, insertion);
    }
    if (edits.empty())
        return;
    pending_.edits.insert(pending_.edits.end(), edits.begin(), edits.end());
    addPendingText(hay.first, hay.second, std::move(inserted));
}

void RtfDocument::setCellBold(int table, int row, int column, bool bold)
{
    if (BuiltTable* built = builtTable(table)) {
        BuiltCell& cell = builtCell(*built, table, row, column);
        cell.bold = bold && !cell.text.empty();
        return;
    }
    settle();
    const rtf::CellSpan c = cell(table, row, column);
    auto [first, last] = unitsIn(c.begin, c.end);
    const std::vector<Unit>& units = index().units;
    // Each run of adjacent tokens holding characters becomes a group of its own with \b or \b0;
    // a run never crosses a brace or a formatting word, so the groups stay balanced and the
    // formatting after the cell is not changed.
    std::vector<std::pair<uint32_t, uint32_t>> runs;  // [first token, last token]
    for (size_t k = first; k < last; ++k) {
        const Unit& u = units[k];
        if (rtf::unitCodePoint(store_, tokens_, u) == rtf::kMarkCodePoint)
            continue;
        uint32_t lastToken = u.token + u.tokens - 1;
        if (!runs.empty() && runs.back().second + 1 >= u.token)
            runs.back().second = std::max(runs.back().second, lastToken);
        else
            runs.emplace_back(u.token, lastToken);
    }
    if (runs.empty())
        return;
    std::vector<std::vector<Token>> insertions = {tokensOf(bold ? "{\\b " : "{\\b0 "),
                                                  tokensOf("}"), tokensOf(bold ? "\\b " : "\\b0 ")};
    std::vector<Edit> edits;
    for (const auto& [from, to] : runs) {
        // A run that a group of its own already sets bold or not for has that word changed, so
        // that setting bold again adds nothing.
        bool wrapped =
            from >= 2 && to + 1 < tokens_.size() && tokens_[from - 2].kind == TokenKind::GroupOpen
            && tokens_[from - 1].kind == TokenKind::Word && tokens_[from - 1].word == rtf::WordId::b
            && tokens_[to + 1].kind == TokenKind::GroupClose;
        if (wrapped) {
            edits.push_back(Edit{from - 1, 0, 0, 2});
            edits.push_back(Edit{from - 1, 0, tokens_[from - 1].length, -1});
        } else {
            edits.push_back(Edit{from, 0, 0, 0});
            edits.push_back(Edit{to + 1, 0, 0, 1});
        }
    }
    apply(edits, insertions, true, true);
}

void RtfDocument::addRow(int table)
{
    if (BuiltTable* built = builtTable(table)) {
        built->cells.resize(built->cells.size() + static_cast<size_t>(built->columns));
        return;
    }
    settle();
    const rtf::TableSpan t = this->table(table);
    const rtf::Index& ix = index();
    const rtf::RowSpan last = ix.rows[t.firstRow + t.rowCount - 1];
    for (uint32_t k = last.begin; k <= last.end; ++k)
        if (tokens_[k].kind == TokenKind::Word && tokens_[k].word == rtf::WordId::nestcell)
            throw TableError("Последняя строка таблицы " + std::to_string(table) + " документа "
                             + name_ + " содержит вложенную таблицу; строка не добавляется");
    // The copy must be balanced: braces closed before the row are left out, braces the row opens
    // are closed with it.
    uint32_t begin = last.begin;
    uint32_t end = last.end;
    auto balance = [&](int* lowest) {
        int depth = 0;
        *lowest = 0;
        for (uint32_t k = begin; k <= end; ++k) {
            if (tokens_[k].kind == TokenKind::GroupOpen)
                ++depth;
            else if (tokens_[k].kind == TokenKind::GroupClose)
                *lowest = std::min(*lowest, --depth);
        }
        return depth;
    };
    int lowest = 0;
    int depth = balance(&lowest);
    while (lowest < 0 && begin < end
           && (tokens_[begin].kind == TokenKind::GroupClose
               || tokens_[begin].kind == TokenKind::LineEnd)) {
        ++begin;
        depth = balance(&lowest);
    }
    while (depth > 0 && end + 1 < tokens_.size()
           && (tokens_[end + 1].kind == TokenKind::GroupClose
               || tokens_[end + 1].kind == TokenKind::LineEnd
               || tokens_[end + 1].kind == TokenKind::Delimiter)) {
        ++end;
        depth = balance(&lowest);
    }
    if (depth != 0 || lowest < 0)
        throw TableError("Строку таблицы " + std::to_string(table) + " документа " + name_
                         + " нельзя повторить: её разметка не замкнута");
    // The copy starts unmerged: a cell merged with the one above would hide what is written
    // into it.
    std::vector<Token> copy;
    for (uint32_t k = begin; k <= end; ++k) {
        const Token& t = tokens_[k];
        if (t.kind != TokenKind::Word
            || (t.word != rtf::WordId::clvmgf && t.word != rtf::WordId::clvmrg))
            copy.push_back(t);
    }
    apply({Edit{end + 1, 0, 0, 0}}, {std::move(copy)}, false);

    // The new row is the table's last one now; its cells are emptied of all they hold.
    const rtf::TableSpan grown = this->table(table);
    const rtf::RowSpan added = index().rows[grown.firstRow + grown.rowCount - 1];
    std::vector<Edit> edits;
    for (uint32_t c = 0; c < added.cellCount; ++c)
        clearCell(index().cells[added.firstCell + c], false, edits, nullptr);
    if (!edits.empty())
        apply(edits, {}, true);
}

void RtfDocument::addParagraph()
{
    index_.reset();  // a patched index knows where the body starts only roughly
    uint32_t at = index().bodyStart;
    apply({Edit{at, 0, 0, 0}}, {tokensOf("\\par ")}, false);
}

void RtfDocument::addTable(int rows, int columns)
{
    if (rows < 1 || columns < 1 || columns > kMaxColumns)
        throw TableError("Таблицу из " + std::to_string(rows) + " строк и "
                         + std::to_string(columns)
                         + " столбцов создать нельзя (столбцов может быть от 1 до "
                         + std::to_string(kMaxColumns) + ")");
    settle();
    index_.reset();  // a patched index knows where the body starts only roughly
    uint32_t at = index().bodyStart;
    std::vector<Token> empty = tokensOf(tableRtf(rows, columns));
    const uint32_t count = static_cast<uint32_t>(empty.size());
    apply({Edit{at, 0, 0, 0}}, {std::move(empty)}, false);
    const rtf::CellSpan& first = cell(1, 1, 1);
    built_ =
        BuiltTable{at,
                   at + count,
                   first.codePage,
                   first.uc,
                   columns,
                   std::deque<BuiltCell>(static_cast<size_t>(rows) * static_cast<size_t>(columns))};
}

}  // namespace office
