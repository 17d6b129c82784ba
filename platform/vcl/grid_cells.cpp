#include "platform/vcl/grid_cells.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/os/large_pages.h"

namespace {

// A row's layout: the bytes left unused, then a head (start, length) per cell, then the texts.
struct Head {
    uint32_t start = 0;  // after the heads
    uint32_t length = 0;
};
constexpr size_t kUnused = 0;
constexpr size_t kHeads = sizeof(uint32_t);

size_t textsAt(int cols)
{
    return kHeads + static_cast<size_t>(cols) * sizeof(Head);
}

Head headOf(const char* row, int col)
{
    Head h;
    std::memcpy(&h, row + kHeads + static_cast<size_t>(col) * sizeof(Head), sizeof h);
    return h;
}

void setHead(char* row, int col, Head h)
{
    std::memcpy(row + kHeads + static_cast<size_t>(col) * sizeof(Head), &h, sizeof h);
}

uint32_t unusedOf(const char* row)
{
    uint32_t n;
    std::memcpy(&n, row + kUnused, sizeof n);
    return n;
}

void setUnused(char* row, uint32_t n)
{
    std::memcpy(row + kUnused, &n, sizeof n);
}

std::string_view textOf(std::string_view row, int cols, int col)
{
    const Head h = headOf(row.data(), col);
    return row.substr(textsAt(cols) + h.start, h.length);
}

uint32_t columnBit(int col)
{
    return uint32_t{1} << std::min(col, 31);
}

void checkRowSize(size_t size)
{
    if (size > UINT32_MAX)
        throw std::length_error("Текст строки таблицы слишком длинный");
}

// Appends a row of `cols` cells whose texts `text(c)` gives (never from `out`); returns its size,
// or 0 for a row of empty cells, of which nothing is kept.
template <class Text>
size_t appendRow(std::string& out, int cols, Text text)
{
    const size_t at = out.size();
    const size_t texts = textsAt(cols);
    out.append(texts, '\0');
    bool any = false;
    for (int c = 0; c < cols; ++c) {
        const std::string_view t = text(c);
        const size_t start = out.size() - at - texts;
        checkRowSize(out.size() - at + t.size());
        setHead(out.data() + at, c,
                Head{static_cast<uint32_t>(start), static_cast<uint32_t>(t.size())});
        out.append(t);
        any = any || !t.empty();
    }
    if (!any)
        out.resize(at);
    return out.size() - at;
}

}  // namespace

std::string_view GridCells::bytesOf(const Row& row) const
{
    if (!row.own.empty())
        return row.own;
    return row.size == 0 ? std::string_view() : std::string_view(block_.data() + row.at, row.size);
}

char* GridCells::writableBytesOf(Row& row)
{
    return row.own.empty() ? block_.data() + row.at : row.own.data();
}

std::string_view GridCells::cell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= cols_ || row >= rows())
        return {};
    const std::string_view bytes = bytesOf(rows_[static_cast<size_t>(row)]);
    return bytes.empty() ? std::string_view() : textOf(bytes, cols_, col);
}

void GridCells::setCell(int col, int row, std::string_view text)
{
    if (col < 0 || row < 0 || col >= cols_ || row >= rows())
        return;
    Row& r = rows_[static_cast<size_t>(row)];
    if (r.own.empty() && r.size == 0) {
        if (text.empty())
            return;
        r.own.assign(textsAt(cols_), '\0');
    }
    char* bytes = writableBytesOf(r);
    Head h = headOf(bytes, col);
    if (text.size() <= h.length) {
        std::memmove(bytes + textsAt(cols_) + h.start, text.data(), text.size());
        setUnused(bytes, unusedOf(bytes) + h.length - static_cast<uint32_t>(text.size()));
        h.length = static_cast<uint32_t>(text.size());
        setHead(bytes, col, h);
        if (!text.empty())
            r.filled |= columnBit(col);
        else if (col < 31)
            r.filled &= ~columnBit(col);
        return;
    }
    // A longer text: the row goes into a piece of its own (the block keeps its bytes, so that a
    // text taken from them stays valid), where the text is appended.
    if (r.own.empty()) {
        r.own.assign(bytesOf(r));
        r.size = 0;
    }
    // A text taken from the row's own piece is kept apart first: appending may move it.
    std::string kept;
    if (text.data() >= r.own.data() && text.data() < r.own.data() + r.own.size())
        text = kept.assign(text);
    checkRowSize(r.own.size() + text.size());
    const uint32_t unused = unusedOf(r.own.data()) + h.length;
    setUnused(r.own.data(), unused);
    setHead(r.own.data(), col,
            Head{static_cast<uint32_t>(r.own.size() - textsAt(cols_)),
                 static_cast<uint32_t>(text.size())});
    r.own.append(text);
    r.filled |= columnBit(col);
    constexpr uint32_t kLittle = 64;  // too little to be worth packing the row for
    if (unused > kLittle && size_t{unused} * 2 > r.own.size() - textsAt(cols_)) {
        const std::string old = std::move(r.own);
        r.own.clear();
        appendRow(r.own, cols_, [&](int c) { return textOf(old, cols_, c); });
    }
}

template <class Kept, class Text>
void GridCells::rewriteAll(int cols, size_t room, bool overBlock, Kept kept, Text text)
{
    // The memory is taken, and every failure met, before anything is written. Only rows of more
    // than 4 GB between them may hold one too long: then each row is measured first.
    if (room > UINT32_MAX)
        room = measureAll(cols, kept, text);
    std::string& out = overBlock ? block_ : spare_;
    if (!overBlock)
        spare_.clear();
    os::reserveLarge(out, room, room);
    out.clear();
    // Nothing below fails or takes memory. A row is given its new place once its own texts are
    // read; no other row's are read after.
    for (size_t r = 0; r < rows_.size(); ++r) {
        const size_t at = out.size();
        uint32_t filled = 0;
        if (const std::optional<std::string_view> bytes = kept(r)) {
            out.append(*bytes);
            filled = rows_[r].filled;
        } else {
            appendRow(out, cols, [&](int c) {
                const std::string_view t = text(r, c);
                if (!t.empty())
                    filled |= columnBit(c);
                return t;
            });
        }
        rows_[r] = Row{std::string(), at, static_cast<uint32_t>(out.size() - at), filled};
    }
    if (!overBlock)
        std::swap(block_, spare_);
}

template <class Kept, class Text>
size_t GridCells::measureAll(int cols, Kept kept, Text text) const
{
    size_t total = 0;
    for (size_t r = 0; r < rows_.size(); ++r) {
        size_t size = 0;
        if (const std::optional<std::string_view> bytes = kept(r)) {
            size = bytes->size();
        } else {
            bool any = false;
            for (int c = 0; c < cols; ++c) {
                const size_t length = text(r, c).size();
                size += length;
                any = any || length > 0;
            }
            size = any ? size + textsAt(cols) : 0;
        }
        checkRowSize(size);
        total += size;
    }
    return total;
}

void GridCells::setBlock(int col, int row, int cols, std::string_view text,
                         const std::vector<std::pair<size_t, size_t>>& bounds)
{
    if (cols <= 0)
        return;
    size_t blockTexts = 0;
    for (const auto& [start, length] : bounds) {
        if (start > text.size() || length > text.size() - start)
            throw std::out_of_range("Ячейка вне текста");
        blockTexts += length;
    }
    const auto width = static_cast<int64_t>(cols);
    const int64_t firstRow = std::max(row, 0);
    const int64_t endRow =
        std::min<int64_t>(int64_t{row} + static_cast<int64_t>(bounds.size()) / width, rows());
    if (firstRow >= endRow)
        return;
    auto inRows = [&](size_t r) { return int64_t(r) >= firstRow && int64_t(r) < endRow; };
    auto inBlock = [&](int c) { return c >= col && int64_t{c} < int64_t{col} + width; };
    // The block is written over when nothing the rewrite reads lies in it (as in a refill of a
    // whole list), once the few rows there that it reads are moved into pieces of their own
    // (such as the captions' row): rows outside the block's rows, or with texts outside its
    // columns. With more of them, the spare buffer is written.
    uint32_t outside = 0;
    for (int c = 0; c < cols_; ++c)
        if (!inBlock(c))
            outside |= columnBit(c);
    constexpr size_t kFewRows = 64;
    std::vector<size_t> read;
    for (size_t r = 0; r < rows_.size() && read.size() <= kFewRows; ++r) {
        const Row& at = rows_[r];
        if (at.own.empty() && at.size > 0 && (!inRows(r) || (at.filled & outside) != 0))
            read.push_back(r);
    }
    const bool textInBlock = !text.empty() && text.data() >= block_.data()
                             && text.data() < block_.data() + block_.size();
    const bool overBlock = !textInBlock && read.size() <= kFewRows;
    if (overBlock)
        for (const size_t r : read)
            rows_[r].own.assign(bytesOf(rows_[r]));
    // At most: the block's texts and heads, the rows kept, and the texts outside the block.
    size_t room = blockTexts + static_cast<size_t>(endRow - firstRow) * textsAt(cols_);
    for (size_t r = 0; r < rows_.size(); ++r)
        if (!inRows(r) || (rows_[r].filled & outside) != 0)
            room += bytesOf(rows_[r]).size();
    rewriteAll(
        cols_, room, overBlock,
        [&](size_t r) -> std::optional<std::string_view> {
            if (inRows(r))
                return std::nullopt;
            return bytesOf(rows_[r]);
        },
        [&](size_t r, int c) -> std::string_view {
            if (inBlock(c)) {
                const size_t i = static_cast<size_t>((int64_t(r) - row) * width + (c - col));
                return text.substr(bounds[i].first, bounds[i].second);
            }
            if ((rows_[r].filled & columnBit(c)) == 0)
                return {};
            const std::string_view old = bytesOf(rows_[r]);
            return old.empty() ? std::string_view() : textOf(old, cols_, c);
        });
}

void GridCells::resizeRows(int rows)
{
    rows_.resize(static_cast<size_t>(std::max(rows, 0)));
}

void GridCells::resizeCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == cols_)
        return;
    const int keep = std::min(cols, cols_);
    size_t room = 0;
    for (const Row& r : rows_)
        if (const size_t size = bytesOf(r).size(); size > 0)
            room += size + textsAt(cols);
    rewriteAll(
        cols, room, false, [](size_t) { return std::optional<std::string_view>(); },
        [&](size_t r, int c) -> std::string_view {
            if (c >= keep || (rows_[r].filled & columnBit(c)) == 0)
                return {};
            return textOf(bytesOf(rows_[r]), cols_, c);
        });
    cols_ = cols;
}
