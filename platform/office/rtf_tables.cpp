// Tables of the document: cells as Word addresses them, their text and bold, added rows, and
// the new table and paragraph of a blank document.
#include "platform/office/errors.h"
#include "platform/office/rtf_document.h"

#include <algorithm>

namespace office {

using rtf::Token;
using rtf::TokenKind;
using rtf::Unit;

namespace {

// Layout of new documents and tables: A4, margins 2 cm / 1.5 cm, text width in twips.
constexpr int kTextWidth = 11906 - 1134 - 850;
constexpr int kMaxColumns = 63;

std::string tableRtf(int rows, int columns)
{
    std::string definition = "\\trowd\\trgaph108\\trleft0";
    for (int c = 1; c <= columns; ++c) {
        definition += "\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10 "
                      "\\clbrdrb\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\cellx";
        definition += std::to_string(kTextWidth * c / columns);
    }
    std::string row = definition + "\\pard\\plain\\intbl ";
    for (int c = 0; c < columns; ++c)
        row += "\\cell ";
    row += "\\row\r\n";
    std::string out;
    for (int r = 0; r < rows; ++r)
        out += row;
    return out + "\\pard\\plain ";
}

}  // namespace

std::string RtfDocument::describeCell(int table, int row, int column) const
{
    return "(строка " + std::to_string(row) + ", столбец " + std::to_string(column) + ") таблицы " +
           std::to_string(table) + " документа " + name_;
}

const rtf::TableSpan& RtfDocument::table(int table) const
{
    const rtf::Index& ix = index();
    if (table < 1 || static_cast<size_t>(table) > ix.tables.size())
        throw TableError("В документе " + name_ + " нет таблицы " + std::to_string(table) + " (таблиц в нём: " +
                         std::to_string(ix.tables.size()) + ")");
    return ix.tables[static_cast<size_t>(table) - 1];
}

const rtf::CellSpan& RtfDocument::cell(int table, int row, int column) const
{
    const rtf::TableSpan& t = this->table(table);
    const rtf::Index& ix = index();
    if (row < 1 || static_cast<uint32_t>(row) > t.rowCount)
        throw TableError("В таблице " + std::to_string(table) + " документа " + name_ + " нет строки " +
                         std::to_string(row) + " (строк в ней: " + std::to_string(t.rowCount) + ")");
    const rtf::RowSpan& r = ix.rows[t.firstRow + static_cast<uint32_t>(row) - 1];
    if (column < 1 || static_cast<uint32_t>(column) > r.cellCount)
        throw TableError("Нет ячейки " + describeCell(table, row, column) + " (ячеек в строке: " +
                         std::to_string(r.cellCount) + ")");
    return ix.cells[r.firstCell + static_cast<uint32_t>(column) - 1];
}

int RtfDocument::tableCount() const
{
    return static_cast<int>(index().tables.size());
}

int RtfDocument::rowCount(int table) const
{
    return static_cast<int>(this->table(table).rowCount);
}

int RtfDocument::cellCount(int table, int row) const
{
    const rtf::TableSpan& t = this->table(table);
    if (row < 1 || static_cast<uint32_t>(row) > t.rowCount)
        throw TableError("В таблице " + std::to_string(table) + " документа " + name_ + " нет строки " +
                         std::to_string(row));
    return static_cast<int>(index().rows[t.firstRow + static_cast<uint32_t>(row) - 1].cellCount);
}

std::string RtfDocument::cellText(int table, int row, int column) const
{
    const rtf::CellSpan& c = cell(table, row, column);
    auto [first, last] = unitsIn(c.begin, c.end);
    return textOf(first, last);
}

void RtfDocument::setCellText(int table, int row, int column, std::string_view text)
{
    const rtf::CellSpan c = cell(table, row, column);
    for (uint32_t k = c.begin; k < c.end; ++k)
        if (tokens_[k].kind == TokenKind::Word && tokens_[k].word == rtf::WordId::nestcell)
            throw TableError("Ячейка " + describeCell(table, row, column) +
                             " содержит вложенную таблицу; текст в неё не записывается");
    auto [first, last] = unitsIn(c.begin, c.end);
    const std::vector<Unit>& units = index().units;
    std::vector<Edit> edits;
    std::vector<std::vector<Token>> insertions;
    if (!text.empty()) {
        if (first < last) {
            insertions.push_back(textTokens(text, units[first].codePage, units[first].uc));
            edits.push_back(Edit{units[first].token, units[first].offset, 0, 0, units[first].codePage, units[first].uc});
        } else {
            insertions.push_back(textTokens(text, c.codePage, c.uc));
            edits.push_back(Edit{c.end, 0, 0, 0, c.codePage, c.uc});
        }
    }
    for (size_t k = first; k < last; ++k)
        deleteUnit(units[k], edits);
    if (!edits.empty())
        apply(edits, insertions, true);
}

void RtfDocument::setCellBold(int table, int row, int column, bool bold)
{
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
    std::vector<std::vector<Token>> insertions = {tokensOf(bold ? "{\\b " : "{\\b0 "), tokensOf("}")};
    std::vector<Edit> edits;
    for (const auto& [from, to] : runs) {
        edits.push_back(Edit{from, 0, 0, 0});
        edits.push_back(Edit{to + 1, 0, 0, 1});
    }
    apply(edits, insertions, true);
}

void RtfDocument::addRow(int table)
{
    const rtf::TableSpan t = this->table(table);
    const rtf::Index& ix = index();
    const rtf::RowSpan last = ix.rows[t.firstRow + t.rowCount - 1];
    for (uint32_t k = last.begin; k <= last.end; ++k)
        if (tokens_[k].kind == TokenKind::Word && tokens_[k].word == rtf::WordId::nestcell)
            throw TableError("Последняя строка таблицы " + std::to_string(table) + " документа " + name_ +
                             " содержит вложенную таблицу; строка не добавляется");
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
    while (lowest < 0 && begin < end &&
           (tokens_[begin].kind == TokenKind::GroupClose || tokens_[begin].kind == TokenKind::LineEnd)) {
        ++begin;
        depth = balance(&lowest);
    }
    while (depth > 0 && end + 1 < tokens_.size() &&
           (tokens_[end + 1].kind == TokenKind::GroupClose || tokens_[end + 1].kind == TokenKind::LineEnd ||
            tokens_[end + 1].kind == TokenKind::Delimiter)) {
        ++end;
        depth = balance(&lowest);
    }
    if (depth != 0 || lowest < 0)
        throw TableError("Строку таблицы " + std::to_string(table) + " документа " + name_ +
                         " нельзя повторить: её разметка не замкнута");
    std::vector<std::vector<Token>> insertions = {
        std::vector<Token>(tokens_.begin() + begin, tokens_.begin() + end + 1)};
    apply({Edit{end + 1, 0, 0, 0}}, insertions, false);

    // The new row is the table's last one now; its cells are emptied.
    const rtf::TableSpan grown = this->table(table);
    const rtf::RowSpan added = index().rows[grown.firstRow + grown.rowCount - 1];
    std::vector<Edit> edits;
    for (uint32_t c = 0; c < added.cellCount; ++c) {
        const rtf::CellSpan& span = index().cells[added.firstCell + c];
        auto [first, lastUnit] = unitsIn(span.begin, span.end);
        for (size_t k = first; k < lastUnit; ++k)
            deleteUnit(index().units[k], edits);
    }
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
        throw TableError("Таблицу из " + std::to_string(rows) + " строк и " + std::to_string(columns) +
                         " столбцов создать нельзя (столбцов может быть от 1 до " + std::to_string(kMaxColumns) +
                         ")");
    index_.reset();  // a patched index knows where the body starts only roughly
    uint32_t at = index().bodyStart;
    apply({Edit{at, 0, 0, 0}}, {tokensOf(tableRtf(rows, columns))}, false);
}

}  // namespace office
