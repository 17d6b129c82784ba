/*
 * Rebuilds the index of a document's tokens after an edit without rereading the document.
 * patchIndex walks the old units in token order and copies each stretch of untouched units whole,
 * together with its folded text, shifting their token and hay positions. It rereads the pieces of
 * edited Text tokens, drops the units of deleted tokens, and lets indexInserted read each inserted
 * run just before the first later unit. Cell, row and body-start positions are then remapped
 * through the list of edited tokens. insertedHay runs indexInserted on a scratch index and keeps
 * only the folded text.
 */
#include "platform/office/rtf_characters.h"
#include "platform/os/large_pages.h"

#include <algorithm>
#include <utility>

namespace office::rtf {

namespace {

void indexInserted(Index& index, std::string_view store, const std::vector<Token>& tokens,
                   uint32_t first, uint32_t last, const CodePage& page, int uc)
{
    std::vector<int> ucOfOpenGroups;
    for (uint32_t i = first; i < last; ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case TokenKind::GroupOpen:
            ucOfOpenGroups.push_back(uc);
            continue;
        case TokenKind::GroupClose:
            // A closing brace with no opening brace inside the range leaves uc as it is.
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
        // A surrogate pair took two tokens, so the second one is skipped.
        if (pair)
            ++i;
    }
}

}  // namespace

std::string insertedHay(std::string_view store, const std::vector<Token>& inserted,
                        uint16_t codePage, uint8_t uc)
{
    Index index;
    indexInserted(index, store, inserted, 0, static_cast<uint32_t>(inserted.size()),
                  rtf::codePage(codePage), uc);
    // Only the folded text is wanted; the units built alongside it are discarded.
    return std::move(index.hay);
}

Index patchIndex(const Index& old, const TokenMap& map, std::string_view store,
                 const std::vector<Token>& tokens, Index recycled)
{
    // Clearing keeps the storage already allocated, so the reserves below usually find room in
    // place.
    Index out = std::move(recycled);
    out.hay.clear();
    out.units.clear();
    out.cells.clear();
    out.rows.clear();
    out.tables.clear();
    out.bodyStart = 0;
    // Each inserted byte makes at most one unit of at most four folded bytes.
    size_t insertedBytes = 0;
    for (const TokenMap::Inserted& run : map.inserted)
        for (uint32_t i = run.first; i < run.last; ++i)
            insertedBytes += tokens[i].length;
    os::reserveLarge(out.units, old.units.size() + insertedBytes + 64);
    os::reserveLarge(out.hay, old.hay.size() + 4 * insertedBytes + 64);
    const std::vector<TokenMap::EditedToken>& edited = map.edited;

    // Runs of the old folded text are copied whole; a run ends where a unit is dropped or text is
    // inserted.
    size_t runFrom = 0;
    size_t runTo = 0;
    // Appends the pending stretch old.hay[runFrom, runTo) and starts an empty one where it ended.
    auto flushRun = [&] {
        out.hay.append(old.hay, runFrom, runTo - runFrom);
        runFrom = runTo;
    };
    size_t nextInserted = 0;
    // Indexes every inserted run that begins before newToken. The pending old text is flushed
    // first so that out.hay stays in document order; for example, run [5, 8) is indexed before a
    // kept unit now at token 9.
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
        // delta becomes the deltaAfter of the last edited token before this unit, which is the
        // shift of every untouched token up to the next edited one.
        while (e < edited.size() && edited[e].old < u.token)
            delta = edited[e++].deltaAfter;
        const uint32_t nextEdited = e < edited.size() ? edited[e].old : UINT32_MAX;
        if (u.token < nextEdited) {
            // The units up to the next edited token only move: copied whole, then shifted.
            size_t end =
                std::lower_bound(
                    old.units.begin() + static_cast<std::ptrdiff_t>(k), old.units.end(), nextEdited,
                    [](const Unit& unit, uint32_t token) { return unit.token < token; })
                - old.units.begin();
            insertBefore(static_cast<uint64_t>(static_cast<int64_t>(u.token) + delta));
            // A gap in hay means dropped units lay between, so the pending stretch restarts at
            // this unit.
            if (runTo != u.hay) {
                flushRun();
                runFrom = runTo = u.hay;
            }
            // This is where u.hay lands in the output. If out.hay holds 90 bytes, 0 are pending
            // and u.hay is 100, the shift is -10.
            const int64_t hayShift =
                static_cast<int64_t>(out.hay.size() + (runTo - runFrom)) - u.hay;
            size_t base = out.units.size();
            out.units.insert(out.units.end(), old.units.begin() + static_cast<std::ptrdiff_t>(k),
                             old.units.begin() + static_cast<std::ptrdiff_t>(end));
            const uint32_t tokenShift = static_cast<uint32_t>(delta);
            const uint32_t hayShift32 = static_cast<uint32_t>(hayShift);
            for (size_t m = base; m < out.units.size(); ++m) {
                out.units[m].token += tokenShift;  // modulo 2^32: the shifts may be negative
                out.units[m].hay += hayShift32;
            }
            // The pending stretch now reaches the folded text of the first unit not copied.
            runTo = end < old.units.size() ? old.units[end].hay : old.hay.size();
            k = end;
            continue;
        }
        if (e < edited.size() && edited[e].old == u.token && edited[e].pieceCount > 0) {
            // The pieces left of an edited Text token are read afresh, in the code page and
            // \uc of its runs.
            const TokenMap::EditedToken& et = edited[e];
            size_t end = k;
            while (end < old.units.size() && old.units[end].token == u.token)
                ++end;
            flushRun();
            for (uint32_t p = et.firstPiece; p < et.firstPiece + et.pieceCount; ++p) {
                const TokenMap::Piece& piece = map.pieces[p];
                insertBefore(piece.token);
                pushTextBytes(out, store, tokens[piece.token], piece.token, codePage(u.codePage),
                              u.uc);
            }
            // The old folded text of this token is skipped, because its pieces were just folded
            // afresh.
            runFrom = runTo = end < old.units.size() ? old.units[end].hay : old.hay.size();
            k = end;
            continue;
        }
        // The unit's folded bytes end where the next unit's begin, or at the end of hay for the
        // last unit.
        const size_t hayEnd = k + 1 < old.units.size() ? old.units[k + 1].hay : old.hay.size();
        ++k;
        uint32_t token = TokenMap::kDeleted;
        const uint32_t offset = u.offset;
        if (e < edited.size() && edited[e].old == u.token)
            token = edited[e].self;  // a whole token kept or deleted
        else
            token = static_cast<uint32_t>(static_cast<int64_t>(u.token) + delta);
        // A deleted token's units are dropped along with their folded bytes.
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
        // The unit's folded bytes are still pending, so its new position counts them after
        // out.hay.
        moved.hay = static_cast<uint32_t>(out.hay.size() + (runTo - runFrom));
        out.units.push_back(moved);
        runTo = hayEnd;
    }
    flushRun();
    // Runs inserted after the last old unit come last.
    insertBefore(UINT64_MAX);

    // Where a token index of the structure lands: `self` for the marks that end cells and rows,
    // which edits never remove, else where what stood there now begins.
    auto remap = [&](uint32_t oldToken, bool self) -> uint32_t {
        // Finds the last edited token at or before oldToken. For an edited token at old index 10
        // with deltaAfter +3, old token 15 maps to 18.
        auto it = std::upper_bound(
            edited.begin(), edited.end(), oldToken,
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
    // Tables only count rows, and the edit leaves the list of rows as it was.
    out.tables = old.tables;
    out.bodyStart = remap(old.bodyStart, false);
    return out;
}

}  // namespace office::rtf
