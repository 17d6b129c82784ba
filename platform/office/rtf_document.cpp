#include "platform/office/rtf_document.h"

#include "platform/office/codepages.h"
#include "platform/office/errors.h"
#include "platform/office/rtf_escape.h"
#include "platform/office/rtf_storage.h"
#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/large_pages.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <map>

namespace office {

using rtf::Token;
using rtf::TokenKind;
using rtf::Unit;

namespace {

// The store only grows with inserted RTF; offsets are 32-bit.
constexpr size_t kMaxStoreBytes = size_t{UINT32_MAX} / 2;

// From this size on the reading of a document into tokens takes long enough for a second thread
// to pay.
constexpr size_t kIndexedAsReadFrom = size_t{256} << 10;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isAlnum(char c)
{
    return isDigit(c) || isLetter(c);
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

}  // namespace

// The tokens of an edit as they are written: into the new token stream of the document.
class RtfDocument::TokenOutput {
public:
    TokenOutput(RtfDocument& document, std::vector<Token>& out) : document_(document), out_(out) {}
    size_t size() const { return out_.size(); }
    const Token& back() const { return out_.back(); }
    const Token* beforeBack() const { return out_.size() >= 2 ? &out_[out_.size() - 2] : nullptr; }
    void push(const Token& t) { out_.push_back(t); }
    void copy(const std::vector<Token>& tokens, uint32_t from, uint32_t to)
    {
        out_.insert(out_.end(), tokens.begin() + from, tokens.begin() + to);
    }
    void separate(std::string_view separator)
    {
        std::string& store = document_.store_;
        if (separator == " ") {
            if (store.empty() || store.back() != ' ')
                document_.tokensOf(" ");
            Token blank;
            blank.offset = static_cast<uint32_t>(store.size() - 1);
            blank.length = 1;
            blank.kind = TokenKind::Delimiter;
            out_.push_back(blank);
        } else {
            for (const Token& group : document_.tokensOf(separator))
                out_.push_back(group);
        }
    }

private:
    RtfDocument& document_;
    std::vector<Token>& out_;
};

// Bytes handed to a sink in pieces gathered in one buffer that stays small enough to be reused
// from one piece (and one save) to the next rather than mapped afresh. Spans of the store that
// follow one another are gathered as one; a span of a piece's size or more goes to the sink
// straight from the store.
class RtfDocument::ByteWriter {
public:
    ByteWriter(const std::string& store, const os::ByteSink& sink) : store_(store), sink_(sink)
    {
        piece_.reserve(2 * kPiece);
    }
    void span(uint32_t offset, uint32_t length)
    {
        if (offset != spanTo_) {
            writeSpan();
            spanFrom_ = spanTo_ = offset;
        }
        spanTo_ += length;
    }
    // Where text of its own is appended.
    std::string& text()
    {
        writeSpan();
        return piece_;
    }
    void handOnWhenFull()
    {
        if (piece_.size() >= kPiece) {
            sink_(piece_);
            piece_.clear();
        }
    }
    void finish()
    {
        writeSpan();
        if (!piece_.empty())
            sink_(piece_);
        piece_.clear();
    }

private:
    static constexpr size_t kPiece = size_t{64} << 10;
    void writeSpan()
    {
        const std::string_view span(store_.data() + spanFrom_, spanTo_ - spanFrom_);
        if (span.size() >= kPiece) {
            if (!piece_.empty())
                sink_(piece_);
            piece_.clear();
            sink_(span);
        } else {
            piece_.append(span);
            handOnWhenFull();
        }
        spanFrom_ = spanTo_;
    }
    const std::string& store_;
    const os::ByteSink& sink_;
    std::string piece_;
    size_t spanFrom_ = 0;
    size_t spanTo_ = 0;
};

// The tokens of an edit as they are written: straight into the bytes of a save, the document
// left as it is. The last two tokens are kept for the separators; a separator's own tokens are
// never looked into, so they stand for themselves with no bytes in the store.
class RtfDocument::SavedOutput {
public:
    // tokensFollowStore: each token of the document starts where the one before it ends, so a
    // stretch of them is one span of the store.
    SavedOutput(ByteWriter& writer, bool tokensFollowStore)
        : writer_(writer), tokensFollowStore_(tokensFollowStore)
    {
    }
    size_t size() const { return count_; }
    const Token& back() const { return last_; }
    const Token* beforeBack() const { return count_ >= 2 ? &lastButOne_ : nullptr; }
    void push(const Token& t)
    {
        writer_.span(t.offset, t.length);
        remember(t);
    }
    void copy(const std::vector<Token>& tokens, uint32_t from, uint32_t to)
    {
        if (tokensFollowStore_ && to > from)
            writer_.span(tokens[from].offset,
                         tokens[to - 1].offset + tokens[to - 1].length - tokens[from].offset);
        else
            for (uint32_t k = from; k < to; ++k)
                writer_.span(tokens[k].offset, tokens[k].length);
        if (to - from >= 2)
            lastButOne_ = tokens[to - 2];
        else if (to - from == 1)
            lastButOne_ = last_;
        if (to > from)
            last_ = tokens[to - 1];
        count_ += to - from;
    }
    void separate(std::string_view separator)
    {
        writer_.text().append(separator);
        Token t;
        t.length = 1;
        if (separator == " ") {
            t.kind = TokenKind::Delimiter;
            remember(t);
        } else {
            t.kind = TokenKind::GroupOpen;
            remember(t);
            t.kind = TokenKind::GroupClose;
            remember(t);
        }
    }

private:
    void remember(const Token& t)
    {
        lastButOne_ = last_;
        last_ = t;
        ++count_;
    }
    ByteWriter& writer_;
    const bool tokensFollowStore_;
    size_t count_ = 0;
    Token last_;
    Token lastButOne_;
};

RtfDocument::RtfDocument(std::string store, std::string name)
    : store_(std::move(store)), name_(std::move(name))
{
    if (store_.compare(0, 5, "{\\rtf") != 0)
        throw os::FormatError("Файл " + name_ + " не является документом RTF");
    if (store_.size() > rtf::kMaxDocumentBytes)
        throw os::FormatError("Документ " + name_ + " слишком велик (более "
                              + std::to_string(rtf::kMaxDocumentBytes >> 20) + " МБ)");
    // Room for as many tokens as a document dense with control words has, so that reading one
    // does not copy the tokens as they grow; room never used is never touched.
    const size_t tokensExpected = store_.size() / 4 + 16;
    tokens_ = rtf::takeTokenStorage(tokensExpected);
    os::reserveLarge(tokens_, tokensExpected);
    // A large document is indexed while it is read, on two threads: any use of it searches it.
    const rtf::GroupBalance balance =
        store_.size() >= kIndexedAsReadFrom
            ? rtf::tokenizeAndIndex(store_, name_, tokens_, index_.emplace())
            : rtf::tokenize(store_, 0, 1, tokens_, name_);
    // A file cut short, or one whose braces do not pair, would be written back just as torn.
    if (!balance.closes())
        throw os::FormatError(
            "Документ " + name_
            + " повреждён: его группы не закрыты или закрыты лишней скобкой (файл обрезан?)");
}

RtfDocument::~RtfDocument()
{
    rtf::keepTokenStorage(std::move(tokens_));
    rtf::keepTokenStorage(std::move(spareTokens_));
    for (rtf::Index* index : {index_ ? &*index_ : nullptr, &spareIndex_}) {
        if (index != nullptr) {
            rtf::keepUnitStorage(std::move(index->units));
            rtf::keepHayStorage(std::move(index->hay));
        }
    }
}

RtfDocument::RtfDocument(const RtfDocument&) = default;
RtfDocument::RtfDocument(RtfDocument&&) noexcept = default;
RtfDocument& RtfDocument::operator=(const RtfDocument&) = default;
RtfDocument& RtfDocument::operator=(RtfDocument&&) noexcept = default;

RtfDocument RtfDocument::open(const std::string& path)
{
    std::string resolved = os::resolveFileName(path);
    struct stat st;
    if (::stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && static_cast<unsigned long long>(st.st_size) > rtf::kMaxDocumentBytes)
        throw os::FormatError("Документ " + resolved + " слишком велик (более "
                              + std::to_string(rtf::kMaxDocumentBytes >> 20) + " МБ)");
    // Read with room after the file's bytes for the RTF that edits insert, so that the first
    // insertion does not copy the whole file.
    os::SplitContent content =
        os::readWholeFileSplit(resolved, [](std::string_view) { return size_t{0}; });
    return RtfDocument(std::move(content.rest), resolved);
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
    settle();
    return tokenIndex();
}

void RtfDocument::patchIndex() const
{
    if (unpatched_ && index_) {
        rtf::Index patched =
            rtf::patchIndex(*index_, *unpatched_, store_, tokens_, std::move(spareIndex_));
        spareIndex_ = recycleUnpatched_ ? std::move(*index_) : rtf::Index{};
        index_ = std::move(patched);
    }
    unpatched_.reset();
}

const rtf::Index& RtfDocument::tokenIndex() const
{
    patchIndex();
    if (!index_) {
        index_ = rtf::buildIndex(store_, tokens_, previousSize_ ? &*previousSize_ : nullptr);
        previousSize_.reset();
    }
    return *index_;
}

std::string RtfDocument::bytes() const
{
    applyReplacements();
    size_t total = 0;
    for (const Token& t : tokens_)
        total += t.length;
    std::string out;
    out.reserve(total + (built_ ? builtTableBound(*built_) : 0));
    writeBytes([&out](std::string_view piece) { out += piece; });
    return out;
}

void RtfDocument::writeBytes(const os::ByteSink& sink) const
{
    ByteWriter writer(store_, sink);
    if (!pending_.empty() && !built_) {
        // The waiting edits are written straight into the bytes; the tokens keep waiting for
        // them, so that a save costs no copy of the tokens.
        SavedOutput out(writer, tokensFollowStore_);
        writeEdited(sortedPendingEdits(), pending_.insertions, out, nullptr);
        writer.finish();
        return;
    }
    applyReplacements();
    // A table being built is written straight into the bytes; the tokens keep waiting for it.
    const uint32_t builtFrom = built_ ? built_->firstToken : static_cast<uint32_t>(tokens_.size());
    const uint32_t builtTo = built_ ? built_->endToken : builtFrom;
    for (uint32_t k = 0; k < tokens_.size(); ++k) {
        if (k == builtFrom)
            appendBuiltTable(*built_, writer.text(), [&] { writer.handOnWhenFull(); });
        if (k < builtFrom || k >= builtTo)
            writer.span(tokens_[k].offset, tokens_[k].length);
    }
    writer.finish();
}

std::string RtfDocument::textOf(size_t firstUnit, size_t lastUnit) const
{
    const std::vector<Unit>& units = index().units;
    std::string out;
    for (size_t k = firstUnit; k < lastUnit; ++k) {
        for (uint32_t j = 0; j < units[k].count; ++j) {
            char32_t c = rtf::unitCodePoint(store_, tokens_, units[k], j);
            if (c == rtf::kMarkCodePoint)
                out += '\n';
            else
                os::appendUtf8(out, c);
        }
    }
    return out;
}

std::string RtfDocument::text() const
{
    return textOf(0, index().units.size());
}

void RtfDocument::saveAs(const std::string& path) const
{
    // A document's name comes from an employee's name: a link standing under that name is
    // replaced, never written through to whatever it points to. The limit on what open() reads
    // is for templates; a document this program builds (a list of every employee) may be larger.
    os::writeFileAtomically(
        path, [&](const os::ByteSink& sink) { writeBytes(sink); }, os::LinkAtTarget::Replace);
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
    return tokensOf(rtf::escapeTextWhere(text, codePage, uc));
}

void RtfDocument::deleteUnit(const Unit& unit, std::vector<Edit>& edits) const
{
    deleteUnitPart(unit, 0, unit.count, edits);
}

void RtfDocument::deleteUnitPart(const Unit& unit, uint32_t from, uint32_t to,
                                 std::vector<Edit>& edits) const
{
    if (to <= from)
        return;
    if (unit.isText) {
        edits.push_back(Edit{unit.token, unit.offset + from, to - from, -1});
        return;
    }
    for (uint32_t k = 0; k < unit.tokens; ++k)
        edits.push_back(Edit{unit.token + k, 0, tokens_[unit.token + k].length, -1});
    // a blank an earlier edit put after the control word goes with it
    uint32_t next = unit.token + unit.tokens;
    if (next < tokens_.size() && tokens_[next].kind == TokenKind::Delimiter)
        edits.push_back(Edit{next, 0, tokens_[next].length, -1});
}

// What an edit must put between two tokens it brings side by side. A control word that ends in a
// letter or digit would run into a following letter, digit, blank or minus sign: a blank ends it
// (also when it is the last fallback character of a \uN). A \uN that has no fallback characters
// (another \u or a brace followed it) would take the next character as its fallback, and a broken
// \' the next two hex digits: an empty group stands between.
std::string_view RtfDocument::separatorBetween(const Token& before, const Token* beforeThat,
                                               const Token& after) const
{
    // a \' without its two hex digits would take hex digits of text put after it
    // (a \' on its own, or the last fallback character of a \uN)
    auto brokenHex = [this](const Token& t) {
        std::string_view raw(store_.data() + t.offset, t.length);
        return (t.kind == TokenKind::Symbol || t.kind == TokenKind::Unicode) && raw.size() >= 2
               && raw.substr(raw.size() - 2) == "\\'"
               && (raw.size() == 2 || raw[raw.size() - 3] != '\\');
    };
    // the fallback of a \uN ending in a \' and one hex digit would take one more
    auto brokenHexWithDigit = [this](const Token& t) {
        std::string_view raw(store_.data() + t.offset, t.length);
        size_t n = raw.size();
        return t.kind == TokenKind::Unicode && n >= 3 && raw[n - 3] == '\\' && raw[n - 2] == '\''
               && isHexDigit(raw[n - 1]) && (n == 3 || raw[n - 4] != '\\');
    };
    if (after.kind == TokenKind::Text && isHexDigit(store_[after.offset])
        && (brokenHex(before) || brokenHexWithDigit(before)
            || (before.kind == TokenKind::Text && before.length == 1
                && isHexDigit(store_[before.offset]) && beforeThat && brokenHex(*beforeThat))))
        return "{}";
    // a control word followed by a minus sign would take digits put after the sign as its parameter
    if (before.kind == TokenKind::Text && before.length == 1 && store_[before.offset] == '-'
        && after.kind == TokenKind::Text && isDigit(store_[after.offset]) && beforeThat) {
        const Token& word = *beforeThat;
        if (word.kind == TokenKind::Word && isLetter(store_[word.offset + word.length - 1]))
            return "{}";
    }
    if ((before.kind != TokenKind::Word && before.kind != TokenKind::Unicode) || before.length == 0
        || after.length == 0 || after.kind == TokenKind::Delimiter)
        return {};  // a blank an earlier edit put there ends the control word itself
    std::string_view raw(store_.data() + before.offset, before.length);
    if (before.kind == TokenKind::Unicode) {
        size_t end = 2;  // past "\u"
        if (end < raw.size() && raw[end] == '-')
            ++end;
        while (end < raw.size() && isDigit(raw[end]))
            ++end;
        if (end < raw.size() && raw[end] == ' ')
            ++end;
        if (end == raw.size()) {
            bool takenAsFallback =
                after.kind != TokenKind::GroupOpen && after.kind != TokenKind::GroupClose
                && after.kind != TokenKind::Unicode && after.kind != TokenKind::Binary
                && !(after.kind == TokenKind::Word && after.word == rtf::WordId::u);
            return takenAsFallback ? "{}" : "";
        }
        // the fallback ends in a control word only when its last backslash starts one that runs
        // to the end: letters, then a parameter
        size_t word = raw.rfind('\\');
        if (word == std::string_view::npos || word < end)
            return {};
        size_t p = word + 1;
        while (p < raw.size() && isLetter(raw[p]))
            ++p;
        if (p == word + 1)
            return {};
        if (p + 1 < raw.size() && raw[p] == '-')
            ++p;
        while (p < raw.size() && isDigit(raw[p]))
            ++p;
        if (p != raw.size())
            return {};
    }
    char first = store_[after.offset];
    return isAlnum(raw.back()) && (isAlnum(first) || first == ' ' || first == '-') ? " " : "";
}

void RtfDocument::apply(const std::vector<Edit>& edits,
                        const std::vector<std::vector<Token>>& insertions, bool keepsState,
                        bool recycle)
{
    patchIndex();
    // The tokens are written into the storage the tokens before the last edit held.
    std::vector<Token> out = std::move(spareTokens_);
    out.clear();
    // Room for every token inserted and a separator at each edit, so that the tokens are copied
    // once.
    size_t inserted = 0;
    for (const Edit& edit : edits)
        if (edit.insertion >= 0)
            inserted += insertions[static_cast<size_t>(edit.insertion)].size();
    os::reserveLarge(out, tokens_.size() + inserted + 2 * edits.size());
    // With an index at hand and the reader's state kept, the edit is recorded to patch it.
    rtf::TokenMap map;
    TokenOutput output(*this, out);
    const bool patch =
        writeEdited(edits, insertions, output, keepsState && index_.has_value() ? &map : nullptr);
    if (recycle)
        spareTokens_ = std::move(tokens_);
    else
        spareTokens_ = {};
    tokens_ = std::move(out);
    tokensFollowStore_ = false;
    searchAid_ = SearchAid{};
    if (patch) {
        // patched when next asked for: a document saved and closed after its last edit is
        // never read again
        unpatched_ = std::move(map);
        recycleUnpatched_ = recycle;
    } else {
        if (index_)
            previousSize_ = rtf::IndexSize{index_->units.size(), index_->hay.size()};
        index_.reset();
    }
}

template <class Output>
bool RtfDocument::writeEdited(const std::vector<Edit>& edits,
                              const std::vector<std::vector<Token>>& insertions, Output& out,
                              rtf::TokenMap* map) const
{
    bool patch = map != nullptr;
    rtf::TokenMap unused;
    rtf::TokenMap& m = map ? *map : unused;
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
        std::string_view separator =
            atEdit && out.size() > 0 ? separatorBetween(out.back(), out.beforeBack(), t) : "";
        if (!separator.empty())
            out.separate(separator);
        atEdit = false;
        out.push(t);
    };
    size_t e = 0;
    uint32_t next = 0;  // first token not yet written
    while (next <= tokens_.size()) {
        // tokens up to the next edited one are copied as they are
        uint32_t until = e < edits.size() ? edits[e].token : static_cast<uint32_t>(tokens_.size());
        if (next < until) {
            emit(tokens_[next]);
            if (patch && !m.edited.empty())
                m.edited.back().deltaAfter = static_cast<int64_t>(out.size() - 1) - next;
            out.copy(tokens_, next + 1, until);
            next = until;
        }
        if (e == edits.size())
            break;
        const uint32_t i = next;
        const bool virtualEnd = i == tokens_.size();
        const Token t = virtualEnd ? Token{} : tokens_[i];
        const bool whole = virtualEnd || t.kind != TokenKind::Text;
        rtf::TokenMap::EditedToken edited{
            i, static_cast<uint32_t>(out.size()),      rtf::TokenMap::kDeleted,
            0, static_cast<uint32_t>(m.pieces.size()), 0};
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
                m.pieces.push_back(rtf::TokenMap::Piece{from, to, at});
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
                    m.inserted.push_back(rtf::TokenMap::Inserted{
                        first, static_cast<uint32_t>(out.size()), edit.codePage, edit.uc});
            } else {
                done = whole ? t.length : std::max(done, edit.offset + edit.length);
            }
            atEdit = true;
        }
        if (!virtualEnd)
            emitPiece(done, t.length);
        edited.deltaAfter = static_cast<int64_t>(out.size()) - (static_cast<int64_t>(i) + 1);
        if (patch && !virtualEnd && edited.self == rtf::TokenMap::kDeleted && !insertedHere
            && opensGroup(i))
            patch = false;
        if (patch) {
            m.edited.push_back(edited);
        } else {
            m.pieces.clear();
        }
        next = i + 1;
    }
    return patch;
}

bool RtfDocument::indexMatchesRebuild() const
{
    const rtf::Index& current = index();
    rtf::Index fresh = rtf::buildIndex(store_, tokens_);
    return current.units == fresh.units && current.hay == fresh.hay && current.cells == fresh.cells
           && current.rows == fresh.rows && current.tables == fresh.tables;
}

std::pair<size_t, size_t> RtfDocument::unitsIn(uint32_t beginToken, uint32_t endToken) const
{
    const std::vector<Unit>& units = tokenIndex().units;
    auto byToken = [](const Unit& u, uint32_t token) { return u.token < token; };
    size_t first =
        std::lower_bound(units.begin(), units.end(), beginToken, byToken) - units.begin();
    size_t last = std::lower_bound(units.begin(), units.end(), endToken, byToken) - units.begin();
    return {first, last};
}

std::optional<std::pair<size_t, uint32_t>> RtfDocument::characterAt(size_t hay, size_t from) const
{
    const std::vector<Unit>& units = tokenIndex().units;
    if (hay >= tokenIndex().hay.size())
        return std::make_pair(units.size(), uint32_t{0});
    // Strides doubling from the unit `from` on, then halving: a search that goes through the
    // text in order looks at a few units near the last one found rather than across the index.
    size_t low = from < units.size() && units[from].hay <= hay ? from : 0;
    size_t stride = 1;
    while (low + stride < units.size() && units[low + stride].hay <= hay) {
        low += stride;
        stride *= 2;
    }
    auto after = std::upper_bound(
        units.begin() + static_cast<std::ptrdiff_t>(low),
        units.begin() + static_cast<std::ptrdiff_t>(std::min(low + stride, units.size())), hay,
        [](size_t value, const Unit& u) { return value < u.hay; });
    if (after == units.begin())
        return std::nullopt;
    const Unit& u = *(after - 1);
    const size_t unit = static_cast<size_t>(after - 1 - units.begin());
    const size_t into = hay - u.hay;
    if (into == 0)
        return std::make_pair(unit, uint32_t{0});
    if (!u.isText)
        return std::nullopt;
    // the folded forms of a run's bytes differ in length: walked from its start
    const rtf::CodePage& page = rtf::codePage(u.codePage);
    const unsigned char* bytes =
        reinterpret_cast<const unsigned char*>(store_.data()) + tokens_[u.token].offset + u.offset;
    size_t at = 0;
    for (uint32_t j = 0; j < u.count; ++j) {
        if (at == into)
            return std::make_pair(unit, j);
        at += page.folded[bytes[j]].length;
    }
    return std::nullopt;
}

void RtfDocument::forEachOccurrence(const std::string& needle,
                                    const std::function<void(uint32_t)>& found) const
{
    const std::string& hay = tokenIndex().hay;
    const size_t n = needle.size();
    if (n == 0 || n > hay.size())
        return;
    SearchAid& aid = searchAid_;
    if (!aid.counted) {
        for (unsigned char c : hay)
            aid.counts[c]++;
        aid.counted = true;
    }
    size_t rarest = 0;
    for (size_t k = 1; k < n; ++k)
        if (aid.counts[static_cast<unsigned char>(needle[k])]
            < aid.counts[static_cast<unsigned char>(needle[rarest])])
            rarest = k;
    const unsigned char byte = static_cast<unsigned char>(needle[rarest]);
    const uint32_t count = aid.counts[byte];
    if (count == 0)
        return;
    // A byte that stands in more than one place in 64 is looked for as the search goes.
    if (count > hay.size() / 64 + 64) {
        for (size_t pos = hay.find(needle); pos != std::string::npos;
             pos = hay.find(needle, pos + 1))
            found(static_cast<uint32_t>(pos));
        return;
    }
    auto [it, added] = aid.positions.try_emplace(byte);
    std::vector<uint32_t>& where = it->second;
    if (added) {
        where.reserve(count);
        const char* data = hay.data();
        for (const char* p = data;
             (p = static_cast<const char*>(std::memchr(p, byte, hay.size() - (p - data)))); ++p)
            where.push_back(static_cast<uint32_t>(p - data));
    }
    for (uint32_t at : where) {
        if (at < rarest || at - rarest + n > hay.size())
            continue;
        const uint32_t p = static_cast<uint32_t>(at - rarest);
        if (hay.compare(p, n, needle) == 0)
            found(p);
    }
}

bool RtfDocument::touchesReplacedText(const std::string& needle) const
{
    const std::string& hay = tokenIndex().hay;
    const std::vector<Replaced>& replaced = pending_.replaced;
    const size_t n = needle.size();
    std::array<uint64_t, 4> tail{};  // the bytes of the needle after its first
    for (size_t k = 1; k < n; ++k) {
        unsigned char c = static_cast<unsigned char>(needle[k]);
        tail[c >> 6] |= uint64_t{1} << (c & 63);
    }
    const unsigned char head = static_cast<unsigned char>(needle[0]);
    auto has = [](const std::array<uint64_t, 4>& set, unsigned char c) {
        return (set[c >> 6] >> (c & 63)) & 1;
    };
    for (const InsertedText& text : pending_.texts) {
        // An occurrence overlapping an inserted text starts in it (so holds the needle's first
        // byte) or starts before it and covers its first byte; one across a deletion (an empty
        // text) joins the text on both sides of it.
        if (!text.hay.empty() && !has(text.bytes, head)
            && !has(tail, static_cast<unsigned char>(text.hay[0])))
            continue;
        for (uint32_t from : text.at) {
            const size_t r = static_cast<size_t>(
                std::lower_bound(replaced.begin(), replaced.end(), from,
                                 [](const Replaced& x, uint32_t v) { return x.from < v; })
                - replaced.begin());
            // The text as it now reads, n - 1 bytes either side of the inserted one.
            std::vector<std::string_view> left;
            size_t need = n - 1;
            uint32_t pos = replaced[r].from;
            for (size_t j = r; need > 0;) {
                const uint32_t floor = j > 0 ? replaced[j - 1].to : 0;
                const uint32_t take = static_cast<uint32_t>(std::min<size_t>(need, pos - floor));
                left.emplace_back(hay.data() + pos - take, take);
                need -= take;
                pos -= take;
                if (need == 0 || j == 0)
                    break;
                const std::string& before = pending_.texts[replaced[j - 1].text].hay;
                const size_t part = std::min(need, before.size());
                left.emplace_back(before.data() + before.size() - part, part);
                need -= part;
                pos = replaced[--j].from;
            }
            std::string window;
            for (auto piece = left.rbegin(); piece != left.rend(); ++piece)
                window += *piece;
            const size_t insertedFrom = window.size();
            window += text.hay;
            const size_t insertedTo = window.size();
            need = n - 1;
            pos = replaced[r].to;
            for (size_t j = r + 1; need > 0;) {
                const uint32_t ceiling =
                    j < replaced.size() ? replaced[j].from : static_cast<uint32_t>(hay.size());
                const uint32_t take = static_cast<uint32_t>(std::min<size_t>(need, ceiling - pos));
                window.append(hay, pos, take);
                need -= take;
                pos += take;
                if (need == 0 || j == replaced.size())
                    break;
                const std::string& after = pending_.texts[replaced[j].text].hay;
                const size_t part = std::min(need, after.size());
                window.append(after, 0, part);
                need -= part;
                pos = replaced[j++].to;
            }
            for (size_t h = window.find(needle); h != std::string::npos;
                 h = window.find(needle, h + 1))
                if (h < insertedTo && h + n > insertedFrom)
                    return true;
        }
    }
    return false;
}

bool RtfDocument::replaceAll(std::string_view find, std::string_view replacement)
{
    std::string needle = folded(find);
    if (needle.empty())
        return false;
    if (built_)
        settle();
    // The search runs over the text as the index holds it, with the waiting replacements made
    // on top: an occurrence in text they deleted is no longer there. Where one touches text they
    // put in (or stands right next to it), they are written into the tokens first and the search
    // runs over the text read afresh.
    if (!pending_.empty() && touchesReplacedText(needle)) {
        applyReplacements();
        return replaceAll(find, replacement);
    }
    const rtf::Index& ix = tokenIndex();
    const std::vector<Replaced>& replaced = pending_.replaced;
    const uint32_t n = static_cast<uint32_t>(needle.size());
    struct Match {
        uint32_t pos;
        std::pair<size_t, uint32_t> start, end;  // characterAt(pos), characterAt(pos + n)
    };
    std::vector<Match> matches;
    bool nextToReplaced = false;
    uint32_t nextFree = 0;  // occurrences do not overlap: the first free byte after the last
    size_t unitBefore = 0;  // a unit at or before every occurrence still to come
    forEachOccurrence(needle, [&](uint32_t p) {
        if (p < nextFree || nextToReplaced)
            return;
        auto after = std::upper_bound(replaced.begin(), replaced.end(), p + n,
                                      [](uint32_t v, const Replaced& x) { return v < x.from; });
        if (after != replaced.begin() && (after - 1)->to >= p) {
            const Replaced& near = *(after - 1);
            if (near.from == p + n || near.to == p)
                nextToReplaced = true;
            return;  // its text was replaced
        }
        const auto start = characterAt(p, unitBefore);
        const auto end = start ? characterAt(p + n, start->first) : std::nullopt;
        if (!end)
            return;  // not at the start of a character
        unitBefore = start->first;
        matches.push_back(Match{p, *start, *end});
        nextFree = p + n;
    });
    if (nextToReplaced) {
        applyReplacements();
        return replaceAll(find, replacement);
    }
    if (matches.empty())
        return false;

    std::vector<Edit>& edits = pending_.edits;
    // (code page, \uc) -> the pending text and the insertion of this call
    std::map<std::pair<int, int>, std::pair<int, int>> textFor;
    std::vector<Replaced> added;
    added.reserve(matches.size());
    for (const Match& match : matches) {
        const uint32_t pos = match.pos;
        const auto [first, from] = match.start;
        const auto [last, to] = match.end;  // the match ends before character `to`
        const Unit& head = ix.units[first];
        const uint32_t headOffset = head.offset + (head.isText ? from : 0);
        auto key = replacement.empty() ? std::make_pair(-1, -1)
                                       : std::make_pair(int{head.codePage}, int{head.uc});
        auto it = textFor.find(key);
        if (it == textFor.end()) {
            const int insertion =
                replacement.empty() ? -1 : static_cast<int>(pending_.insertions.size());
            it = textFor
                     .emplace(key,
                              std::make_pair(static_cast<int>(pending_.texts.size()), insertion))
                     .first;
            InsertedText text;
            if (!replacement.empty()) {
                pending_.insertions.push_back(textTokens(replacement, head.codePage, head.uc));
                text.hay =
                    rtf::insertedHay(store_, pending_.insertions.back(), head.codePage, head.uc);
                text.noteBytes();
            }
            pending_.texts.push_back(std::move(text));
        }
        const auto [textIndex, insertion] = it->second;
        pending_.texts[static_cast<size_t>(textIndex)].at.push_back(pos);
        added.push_back(Replaced{pos, pos + n, static_cast<uint32_t>(textIndex)});
        if (insertion >= 0)
            edits.push_back(Edit{head.token, headOffset, 0, insertion, head.codePage, head.uc});
        for (size_t k = first; k <= last && k < ix.units.size(); ++k)
            deleteUnitPart(ix.units[k], k == first ? from : 0, k == last ? to : ix.units[k].count,
                           edits);
    }
    std::vector<Replaced> merged;
    merged.reserve(replaced.size() + added.size());
    std::merge(replaced.begin(), replaced.end(), added.begin(), added.end(),
               std::back_inserter(merged),
               [](const Replaced& a, const Replaced& b) { return a.from < b.from; });
    pending_.replaced = std::move(merged);
    return true;
}

void RtfDocument::InsertedText::noteBytes()
{
    for (unsigned char c : hay)
        bytes[c >> 6] |= uint64_t{1} << (c & 63);
}

std::pair<uint32_t, uint32_t> RtfDocument::cellHay(const rtf::CellSpan& cell) const
{
    const rtf::Index& ix = tokenIndex();
    const auto [first, last] = unitsIn(cell.begin, cell.end);
    auto hayOf = [&](size_t unit) {
        return static_cast<uint32_t>(unit < ix.units.size() ? ix.units[unit].hay : ix.hay.size());
    };
    return {hayOf(first), hayOf(last)};
}

bool RtfDocument::touchesPendingEdit(uint32_t from, uint32_t to) const
{
    const std::vector<Replaced>& replaced = pending_.replaced;
    // the ranges do not overlap, so they stand in the order of their ends too
    auto it = std::lower_bound(replaced.begin(), replaced.end(), from,
                               [](const Replaced& r, uint32_t v) { return r.to < v; });
    return it != replaced.end() && it->from <= to;
}

void RtfDocument::addPendingText(uint32_t from, uint32_t to, InsertedText text)
{
    text.noteBytes();
    text.at.push_back(from);
    const uint32_t index = static_cast<uint32_t>(pending_.texts.size());
    pending_.texts.push_back(std::move(text));
    std::vector<Replaced>& replaced = pending_.replaced;
    auto at = std::upper_bound(replaced.begin(), replaced.end(), from,
                               [](uint32_t v, const Replaced& r) { return v < r.from; });
    replaced.insert(at, Replaced{from, to, index});
}

void RtfDocument::applyReplacements() const
{
    if (pending_.empty())
        return;
    // Only a document that was changed holds waiting replacements, so this is no const object:
    // writing them into the tokens changes what it holds, not what it shows.
    RtfDocument& self = const_cast<RtfDocument&>(*this);
    const std::vector<Edit> edits = sortedPendingEdits();
    Pending pending = std::move(self.pending_);
    self.pending_ = Pending{};
    self.apply(edits, pending.insertions, true);
}

std::vector<RtfDocument::Edit> RtfDocument::sortedPendingEdits() const
{
    // No two waiting edits (replacements and cell texts) touch, so the edits of all of them, in
    // token order, are those that making them one after another would have made.
    std::vector<Edit> edits = pending_.edits;
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.token != b.token ? a.token < b.token : a.offset < b.offset;
    });
    return edits;
}

}  // namespace office
