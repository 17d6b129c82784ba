#include "platform/office/rtf_document.h"

#include "platform/office/codepages.h"
#include "platform/office/errors.h"
#include "platform/office/rtf_escape.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <map>

namespace office {

using rtf::Token;
using rtf::TokenKind;
using rtf::Unit;

namespace {

// The store only grows with inserted RTF; offsets are 32-bit.
constexpr size_t kMaxStoreBytes = size_t{UINT32_MAX} / 2;

// Layout of new documents and tables: A4, margins 2 cm / 1.5 cm, text width in twips.
constexpr int kTextWidth = 11906 - 1134 - 850;
constexpr int kMaxColumns = 63;

bool isAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string folded(std::string_view text)
{
    std::string out;
    size_t pos = 0;
    while (pos < text.size())
        rtf::appendFolded(out, os::nextCodePoint(text, pos));
    return out;
}

std::string blankDocument()
{
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
           "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\r\n"
           "\\paperw11906\\paperh16838\\margl1134\\margr850\\margt1134\\margb1134"
           "\\sectd\\pard\\plain\\f0\\fs24 }";
}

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

RtfDocument::RtfDocument(std::string store, std::string name) : store_(std::move(store)), name_(std::move(name))
{
    if (store_.compare(0, 5, "{\\rtf") != 0)
        throw os::FormatError("Файл " + name_ + " не является документом RTF");
    if (store_.size() > rtf::kMaxDocumentBytes)
        throw os::FormatError("Документ " + name_ + " слишком велик (более " +
                              std::to_string(rtf::kMaxDocumentBytes >> 20) + " МБ)");
    rtf::tokenize(store_, 0, 1, tokens_, name_);
}

RtfDocument RtfDocument::open(const std::string& path)
{
    std::string resolved = os::resolveFileName(path);
    struct stat st;
    if (::stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) > rtf::kMaxDocumentBytes)
        throw os::FormatError("Документ " + resolved + " слишком велик (более " +
                              std::to_string(rtf::kMaxDocumentBytes >> 20) + " МБ)");
    return RtfDocument(os::readWholeFile(resolved), resolved);
}

RtfDocument RtfDocument::fromBytes(std::string bytes, std::string name)
{
    return RtfDocument(std::move(bytes), std::move(name));
}

RtfDocument RtfDocument::blank(std::string name)
{
    return RtfDocument(blankDocument(), std::move(name));
}

const rtf::Index& RtfDocument::index() const
{
    if (!index_) {
        index_ = rtf::buildIndex(store_, tokens_, previousIndex_ ? &*previousIndex_ : nullptr);
        previousIndex_.reset();
    }
    return *index_;
}

std::string RtfDocument::bytes() const
{
    size_t total = 0;
    for (const Token& t : tokens_)
        total += t.length;
    std::string out;
    out.reserve(total);
    for (const Token& t : tokens_)
        out.append(store_, t.offset, t.length);
    return out;
}

std::string RtfDocument::text() const
{
    const rtf::Index& ix = index();
    std::string out;
    for (const Unit& u : ix.units) {
        char32_t c = rtf::unitCodePoint(store_, tokens_, u);
        if (c == 0xFFFF)
            out += '\n';
        else
            os::appendUtf8(out, c);
    }
    return out;
}

void RtfDocument::saveAs(const std::string& path) const
{
    os::writeFileAtomically(path, bytes());
}

bool RtfDocument::contains(std::string_view find) const
{
    std::string needle = folded(find);
    return !needle.empty() && index().hay.find(needle) != std::string::npos;
}

std::vector<Token> RtfDocument::tokensOf(std::string_view rtf)
{
    if (store_.size() + rtf.size() > kMaxStoreBytes)
        throw os::FormatError("Документ " + name_ + " стал слишком велик");
    size_t begin = store_.size();
    store_.append(rtf);
    std::vector<Token> out;
    rtf::tokenize(store_, begin, 1, out, name_);
    return out;
}

// Tokens of a text inserted where the given code page and \uc are in force; where \uc is not 1
// the text is a group of its own that sets it, so the fallback of each \u stays one character.
std::vector<Token> RtfDocument::textTokens(std::string_view text, int codePage, int uc)
{
    std::string escaped = rtf::escapeText(text, rtf::codePage(codePage));
    if (uc != 1 && escaped.find("\\u") != std::string::npos)
        escaped = "{\\uc1 " + escaped + "}";
    return tokensOf(escaped);
}

void RtfDocument::deleteUnit(const Unit& unit, std::vector<Edit>& edits) const
{
    const Token& t = tokens_[unit.token];
    if (t.kind == TokenKind::Text) {
        edits.push_back(Edit{unit.token, unit.offset, 1, -1});
        return;
    }
    for (uint32_t k = 0; k < unit.tokens; ++k)
        edits.push_back(Edit{unit.token + k, 0, tokens_[unit.token + k].length, -1});
}

// A control word that ends in a letter or digit would run into a following letter, digit, blank
// or minus sign once an edit puts them side by side. A \uN ends that way only when no fallback
// follows it.
bool RtfDocument::needsDelimiter(const Token& before, const Token& after) const
{
    if ((before.kind != TokenKind::Word && before.kind != TokenKind::Unicode) || before.length == 0 ||
        after.length == 0)
        return false;
    std::string_view raw(store_.data() + before.offset, before.length);
    if (before.kind == TokenKind::Unicode) {
        size_t end = 2;  // past "\u"
        if (end < raw.size() && raw[end] == '-')
            ++end;
        while (end < raw.size() && raw[end] >= '0' && raw[end] <= '9')
            ++end;
        if (end != raw.size())
            return false;
    }
    char first = store_[after.offset];
    return isAlnum(raw.back()) && (isAlnum(first) || first == ' ' || first == '-');
}

void RtfDocument::apply(const std::vector<Edit>& edits, const std::vector<std::vector<Token>>& insertions,
                        bool keepsState)
{
    std::vector<Token> out;
    out.reserve(tokens_.size() + edits.size());
    // With an index at hand and the reader's state kept, the edit is recorded to patch it.
    bool patch = keepsState && index_.has_value();
    rtf::TokenMap map;
    // A group's first token may name a destination: when the one there goes, the next one
    // decides anew, so such an edit is read afresh rather than patched.
    auto opensGroup = [&](uint32_t i) {
        while (i > 0) {
            const Token& before = tokens_[--i];
            if (before.kind != TokenKind::LineEnd && before.kind != TokenKind::Delimiter)
                return before.kind == TokenKind::GroupOpen;
        }
        return false;
    };
    bool atEdit = false;  // the next token follows an insertion or a deletion
    auto emit = [&](const Token& t) {
        if (atEdit && !out.empty() && needsDelimiter(out.back(), t)) {
            if (store_.empty() || store_.back() != ' ')
                tokensOf(" ");
            Token blank;
            blank.offset = static_cast<uint32_t>(store_.size() - 1);
            blank.length = 1;
            blank.kind = TokenKind::Delimiter;
            out.push_back(blank);
        }
        atEdit = false;
        out.push_back(t);
    };
    size_t e = 0;
    uint32_t next = 0;  // first token not yet written
    while (next <= tokens_.size()) {
        // tokens up to the next edited one are copied as they are
        uint32_t until = e < edits.size() ? edits[e].token : static_cast<uint32_t>(tokens_.size());
        if (next < until) {
            emit(tokens_[next]);
            if (patch && !map.edited.empty())
                map.edited.back().deltaAfter = static_cast<int64_t>(out.size() - 1) - next;
            out.insert(out.end(), tokens_.begin() + next + 1, tokens_.begin() + until);
            next = until;
        }
        if (e == edits.size())
            break;
        const uint32_t i = next;
        const bool virtualEnd = i == tokens_.size();
        const Token t = virtualEnd ? Token{} : tokens_[i];
        const bool whole = virtualEnd || t.kind != TokenKind::Text;
        rtf::TokenMap::EditedToken edited{i, static_cast<uint32_t>(out.size()), rtf::TokenMap::kDeleted, 0,
                                          static_cast<uint32_t>(map.pieces.size()), 0};
        auto emitPiece = [&](uint32_t from, uint32_t to) {
            if (to <= from)
                return;
            Token piece = t;
            piece.offset = t.offset + from;
            piece.length = to - from;
            emit(piece);
            uint32_t at = static_cast<uint32_t>(out.size() - 1);
            if (edited.self == rtf::TokenMap::kDeleted)
                edited.self = at;
            if (!whole) {
                map.pieces.push_back(rtf::TokenMap::Piece{from, to, at});
                edited.pieceCount++;
            }
        };
        uint32_t done = 0;  // bytes of t written or deleted so far
        bool insertedHere = false;
        while (e < edits.size() && edits[e].token == i) {
            const Edit& edit = edits[e++];
            insertedHere = insertedHere || edit.insertion >= 0;
            if (!whole) {
                emitPiece(done, edit.offset);
                done = std::max(done, edit.offset);
            }
            if (edit.insertion >= 0) {
                atEdit = true;
                uint32_t first = static_cast<uint32_t>(out.size());
                for (const Token& inserted : insertions[static_cast<size_t>(edit.insertion)])
                    emit(inserted);
                if (patch)
                    map.inserted.push_back(rtf::TokenMap::Inserted{first, static_cast<uint32_t>(out.size()),
                                                                   edit.codePage, edit.uc});
            } else {
                done = whole ? t.length : std::max(done, edit.offset + edit.length);
            }
            atEdit = true;
        }
        if (!virtualEnd)
            emitPiece(done, t.length);
        edited.deltaAfter = static_cast<int64_t>(out.size()) - (static_cast<int64_t>(i) + 1);
        if (patch && !virtualEnd && edited.self == rtf::TokenMap::kDeleted && !insertedHere && opensGroup(i))
            patch = false;
        if (patch) {
            map.edited.push_back(edited);
        } else {
            map.pieces.clear();
        }
        next = i + 1;
    }
    tokens_ = std::move(out);
    if (patch) {
        index_ = rtf::patchIndex(*index_, map, store_, tokens_);
    } else {
        previousIndex_ = std::move(index_);
        index_.reset();
    }
}

bool RtfDocument::indexMatchesRebuild() const
{
    const rtf::Index& current = index();
    rtf::Index fresh = rtf::buildIndex(store_, tokens_);
    return current.units == fresh.units && current.hay == fresh.hay && current.cells == fresh.cells &&
           current.rows == fresh.rows && current.tables == fresh.tables;
}

std::pair<size_t, size_t> RtfDocument::unitsIn(uint32_t beginToken, uint32_t endToken) const
{
    const std::vector<Unit>& units = index().units;
    auto byToken = [](const Unit& u, uint32_t token) { return u.token < token; };
    size_t first = std::lower_bound(units.begin(), units.end(), beginToken, byToken) - units.begin();
    size_t last = std::lower_bound(units.begin(), units.end(), endToken, byToken) - units.begin();
    return {first, last};
}

bool RtfDocument::replaceAll(std::string_view find, std::string_view replacement)
{
    std::string needle = folded(find);
    if (needle.empty())
        return false;
    const rtf::Index& ix = index();
    std::vector<Edit> edits;
    std::vector<std::vector<Token>> insertions;
    std::map<std::pair<int, int>, int> insertionOf;  // (code page, \uc) -> insertion
    auto byHay = [](const Unit& u, size_t hay) { return u.hay < hay; };
    for (size_t pos = ix.hay.find(needle); pos != std::string::npos; pos = ix.hay.find(needle, pos)) {
        size_t first = std::lower_bound(ix.units.begin(), ix.units.end(), pos, byHay) - ix.units.begin();
        size_t last =
            std::lower_bound(ix.units.begin(), ix.units.end(), pos + needle.size(), byHay) - ix.units.begin();
        pos += needle.size();
        if (first >= last || ix.units[first].hay != pos - needle.size())
            continue;
        const Unit& head = ix.units[first];
        if (!replacement.empty()) {
            auto key = std::make_pair(int{head.codePage}, int{head.uc});
            auto it = insertionOf.find(key);
            if (it == insertionOf.end()) {
                it = insertionOf.emplace(key, static_cast<int>(insertions.size())).first;
                insertions.push_back(textTokens(replacement, head.codePage, head.uc));
            }
            edits.push_back(Edit{head.token, head.offset, 0, it->second, head.codePage, head.uc});
        }
        for (size_t k = first; k < last; ++k)
            deleteUnit(ix.units[k], edits);
    }
    if (edits.empty())
        return false;
    apply(edits, insertions, true);
    return true;
}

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
    std::string out;
    for (size_t k = first; k < last; ++k) {
        char32_t cp = rtf::unitCodePoint(store_, tokens_, index().units[k]);
        if (cp == 0xFFFF)
            out += '\n';
        else
            os::appendUtf8(out, cp);
    }
    return out;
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
        if (rtf::unitCodePoint(store_, tokens_, u) == 0xFFFF)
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
