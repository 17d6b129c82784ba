#include "platform/office/rtf_index.h"

#include "platform/office/codepages.h"
#include "platform/office/rtf_characters.h"
#include "platform/office/rtf_storage.h"
#include "platform/os/large_pages.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <span>
#include <thread>
#include <unordered_map>

namespace office::rtf {

namespace {

bool isHiddenDestination(WordId w)
{
    switch (w) {
    case WordId::fonttbl:
    case WordId::colortbl:
    case WordId::stylesheet:
    case WordId::info:
    case WordId::pict:
    case WordId::object:
    case WordId::objdata:
    case WordId::listtable:
    case WordId::listoverridetable:
    case WordId::revtbl:
    case WordId::rsidtbl:
    case WordId::filetbl:
    case WordId::listtext:
    case WordId::pntext:
    case WordId::pn:
    case WordId::footnote:
    case WordId::annotation:
    case WordId::xe:
    case WordId::tc:
    case WordId::tcn:
    case WordId::nonshppict:
    case WordId::shprslt:
    case WordId::fldinst:
    case WordId::ftnsep:
    case WordId::ftnsepc:
    case WordId::ftncn:
    case WordId::aftnsep:
    case WordId::aftnsepc:
    case WordId::aftncn:
    case WordId::userprops:
    case WordId::drawingObject:
        return true;
    default:
        return false;
    }
}

bool isHeaderStory(WordId w)
{
    return w >= WordId::header && w <= WordId::footerf;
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

// Reads the tokens in order, as many at a time as are at hand: the index grows as the tokens
// are read.
class IndexBuilder {
public:
    IndexBuilder(std::string_view store, size_t unitsExpected, size_t hayExpected) : store_(store)
    {
        index_.units = takeUnitStorage(unitsExpected);
        os::reserveLarge(index_.units, unitsExpected);
        index_.hay = takeHayStorage(hayExpected);
        os::reserveLarge(index_.hay, hayExpected);
        state_.page = &codePage(documentCodePage_);
    }

    // Reads tokens[next, count - 1): the last token at hand waits, since the first half of a
    // surrogate pair is read together with the token after it. The tokens read before stay
    // where they were, though the array may have moved.
    void feed(const Token* tokens, size_t count)
    {
        tokens_ = tokens;
        count_ = count;
        while (next_ + 1 < count)
            next_ = step(next_) + 1;
    }

    // Reads the rest; count is the number of the document's tokens.
    Index finish(const Token* tokens, size_t count)
    {
        tokens_ = tokens;
        count_ = count;
        while (next_ < count)
            next_ = step(next_) + 1;
        if (!bodyStartKnown_)
            index_.bodyStart = static_cast<uint32_t>(count);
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
        if (!state_.header && !bodyStartKnown_) {
            index_.bodyStart = static_cast<uint32_t>(token);
            bodyStartKnown_ = true;
        }
    }

    void addUnit(size_t token, uint32_t offset, char32_t c, uint8_t tokenCount)
    {
        markBodyStart(token);
        pushUnit(index_, token, offset, c, *state_.page, state_.uc, tokenCount);
    }

    // A character given as a byte of the run's code page (a \'hh).
    void addByte(size_t token, unsigned char b)
    {
        markBodyStart(token);
        pushByteUnit(index_, token, b, *state_.page, state_.uc);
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
        if (stack_.empty() && !bodyStartKnown_) {
            index_.bodyStart = static_cast<uint32_t>(closingIndex_);
            bodyStartKnown_ = true;
        }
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
            index_.rows.push_back(
                RowSpan{rowBegin_, static_cast<uint32_t>(i), rowFirstCell_,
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
        case WordId::ansi:
            documentCodePage_ = 1252;
            refreshCodePages();
            return;
        case WordId::mac:
            documentCodePage_ = 10000;
            refreshCodePages();
            return;
        case WordId::pc:
            documentCodePage_ = 437;
            refreshCodePages();
            return;
        case WordId::pca:
            documentCodePage_ = 850;
            refreshCodePages();
            return;
        case WordId::uc:
            if (t.hasParameter)
                state_.uc = std::max(0, t.parameter);
            return;
        case WordId::pard:
            markBodyStart(i);
            state_.inTable = false;
            return;
        case WordId::intbl:
            state_.inTable = true;
            return;
        case WordId::itap:
            state_.inTable = t.parameter > 0;
            return;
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

    [[gnu::always_inline]] inline size_t step(size_t i)
    {
        const Token& t = tokens_[i];
        // Most tokens are control words the reader does not follow: such a word only ends the
        // wait for a group's first token, in any destination.
        if (t.kind == TokenKind::Word && t.word == WordId::Other) {
            state_.pending = false;
            return i;
        }
        switch (t.kind) {
        case TokenKind::GroupOpen:
            openGroup();
            return i;
        case TokenKind::GroupClose:
            closingIndex_ = i;
            closeGroup();
            return i;
        case TokenKind::LineEnd:
        case TokenKind::Delimiter:
            return i;
        default:
            break;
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
        char32_t c = tokenCharacter(std::span(tokens_, count_), i, *state_.page, &pair);
        if (c == kInvisible)
            return i;
        addUnit(i, 0, c, pair ? 2 : 1);
        if (c == kMark)
            tableMark(i, WordId::par);
        return pair ? i + 1 : i;
    }

    std::string_view store_;
    const Token* tokens_ = nullptr;
    size_t count_ = 0;  // tokens at hand
    size_t next_ = 0;   // the first token not yet read
    bool bodyStartKnown_ = false;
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

}  // namespace

Index buildIndex(std::string_view store, const std::vector<Token>& tokens,
                 const IndexSize* previous)
{
    // Room that is never used is never touched; a reallocation would copy all that was read.
    size_t units = previous ? previous->units + previous->units / 8 : store.size() / 8;
    size_t hay = previous ? previous->hay + previous->hay / 8 : 2 * store.size();
    return IndexBuilder(store, units, hay).finish(tokens.data(), tokens.size());
}

GroupBalance tokenizeAndIndex(std::string_view store, const std::string& documentName,
                              std::vector<Token>& tokens, Index& index, size_t stretch,
                              bool secondThread)
{
    stretch = std::max<size_t>(stretch, 1);
    Tokenizer tokenizer(store, 0, 1, documentName);
    IndexBuilder builder(store, store.size() / 8, 2 * store.size());
    // Each token takes a byte at least, so a stretch of bytes adds no more tokens than it has
    // bytes: while that many fit, the tokens stay where they are and the builder reads those
    // published while the reader appends more. What no longer fits is read once the reader ends.
    const Token* const published = tokens.data();
    auto readStretch = [&] {
        if (tokenizer.atEnd() || tokens.capacity() - tokens.size() < stretch)
            return false;
        tokenizer.run(tokenizer.position() + stretch, tokens);
        return true;
    };
    if (!secondThread) {
        while (readStretch())
            builder.feed(published, tokens.size());
    } else {
        // the number of tokens published, times two, plus one once the reader has ended
        std::atomic<uint64_t> progress{0};
        std::exception_ptr failure;
        {
            std::jthread reader([&] {
                try {
                    while (readStretch()) {
                        progress.store(uint64_t{tokens.size()} << 1, std::memory_order_release);
                        progress.notify_one();
                    }
                } catch (...) {
                    failure = std::current_exception();
                }
                progress.store((uint64_t{tokens.size()} << 1) | 1, std::memory_order_release);
                progress.notify_one();
            });
            for (uint64_t seen = 0;;) {
                const uint64_t now = progress.load(std::memory_order_acquire);
                if (now >> 1 > seen >> 1)
                    builder.feed(published, static_cast<size_t>(now >> 1));
                if (now & 1)
                    break;
                seen = now;
                progress.wait(seen, std::memory_order_acquire);
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }
    tokenizer.run(store.size(), tokens);
    index = builder.finish(tokens.data(), tokens.size());
    return tokenizer.balance();
}

char32_t unitCodePoint(std::string_view store, const std::vector<Token>& tokens, const Unit& unit,
                       uint32_t index)
{
    const Token& t = tokens[unit.token];
    const CodePage& page = codePage(unit.codePage);
    if (unit.isText)
        return page.toUnicode[static_cast<unsigned char>(store[t.offset + unit.offset + index])];
    bool pair = false;
    return tokenCharacter(tokens, unit.token, page, &pair);
}

}  // namespace office::rtf