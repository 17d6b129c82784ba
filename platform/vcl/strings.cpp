#include "platform/vcl/strings.h"

#include <QCollator>
#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string_view>

#include "platform/os/errors.h"
#include "platform/vcl/qt_util.h"

int TStrings::Add(const std::string& text)
{
    Insert(Count(), text);
    return Count() - 1;
}

int TStrings::IndexOf(const std::string& text) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (Strings(i) == text)
            return i;
    return -1;
}

std::vector<std::string> TStrings::toVector() const
{
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(Count()));
    for (int i = 0, n = Count(); i < n; ++i)
        out.push_back(Strings(i));
    return out;
}

void TStrings::Assign(const std::vector<std::string>& items)
{
    Clear();
    for (const auto& item : items)
        Add(item);
}

void checkListIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw os::RangeError("Индекс списка вне границ (" + std::to_string(index) + ")");
}

std::string TStringList::Strings(int index) const
{
    checkListIndex(index, Count());
    return items_[static_cast<size_t>(index)];
}

void TStringList::setStrings(int index, const std::string& text)
{
    checkListIndex(index, Count());
    items_[static_cast<size_t>(index)] = text;
}

void TStringList::Insert(int index, const std::string& text)
{
    checkListIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, text);
}

void TStringList::Delete(int index)
{
    checkListIndex(index, Count());
    items_.erase(items_.begin() + index);
}

// The user's locale, or Russian, the program's language, on a system without a locale of its
// own (C, POSIX), so that the order is not that of character codes (which puts ё after я).
static QLocale sortLocale()
{
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Russian, QLocale::Russia);
    return locale;
}

static QCollator& userCollator()
{
    static QCollator collator = [] {
        QCollator c(sortLocale());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

int compareTextLocale(const std::string& a, const std::string& b)
{
    return userCollator().compare(toQt(a), toQt(b));
}

namespace {

// The ICU collator with the settings the comparison above is made with (Qt's collator is ICU's
// with these attributes): the same locale, normalisation, differences of letter case ignored
// (the secondary strength), digits as characters and punctuation counted. Null when ICU has no
// collator for the locale; the sort then compares through Qt.
class SortCollator {
public:
    explicit SortCollator(UColAttributeValue strength = UCOL_SECONDARY)
    {
        std::string name = sortLocale().bcp47Name().toStdString();
        std::replace(name.begin(), name.end(), '-', '_');
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open(name.c_str(), &status);
        if (U_FAILURE(status)) {
            collator_ = nullptr;
            return;
        }
        const std::pair<UColAttribute, UColAttributeValue> attributes[] = {
            {UCOL_NORMALIZATION_MODE, UCOL_ON},
            {UCOL_STRENGTH, strength},
            {UCOL_NUMERIC_COLLATION, UCOL_OFF},
            {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE}};
        for (const auto& [attribute, value] : attributes)
            ucol_setAttribute(collator_, attribute, value, &status);
        if (U_FAILURE(status)) {
            ucol_close(collator_);
            collator_ = nullptr;
        }
    }
    ~SortCollator()
    {
        if (collator_ != nullptr)
            ucol_close(collator_);
    }
    SortCollator(const SortCollator&) = delete;
    SortCollator& operator=(const SortCollator&) = delete;

    const UCollator* get() const { return collator_; }

private:
    UCollator* collator_ = nullptr;
};

// The bytes of the items' keys, one key after another, left unset until written (a vector
// would clear each key's room first).
class KeyBytes {
public:
    // Room for n more bytes at the end, returned; the size grows by n.
    uint8_t* extend(size_t n)
    {
        if (size_ + n > capacity_)
            grow(std::max(size_ + n, 2 * capacity_));
        uint8_t* room = data_.get() + size_;
        size_ += n;
        return room;
    }
    void reserve(size_t n)
    {
        if (n > capacity_)
            grow(n);
    }
    // Drops the bytes from `size` on.
    void cut(size_t size) { size_ = std::min(size, size_); }
    size_t size() const { return size_; }
    const uint8_t* data() const { return data_.get(); }

private:
    void grow(size_t capacity)
    {
        auto bigger = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        if (size_ > 0)
            std::memcpy(bigger.get(), data_.get(), size_);
        data_ = std::move(bigger);
        capacity_ = capacity;
    }

    std::unique_ptr<uint8_t[]> data_;
    size_t size_ = 0, capacity_ = 0;
};

// Short sort keys from a table of the characters a staff list is written in: the Russian and
// Latin letters, digits, the blank and the other printable ASCII characters. Each of them
// collates as one primary weight (ё as е, a capital as its small letter) followed, for some, by
// a secondary difference (ё after е), and no two of them form a contraction, so that comparing
// two such texts is comparing their primaries in turn and then, where all are equal, their
// secondaries. The weights are ranks the collator itself gives the characters, so that the
// keys order as the collator does; making one costs a table look-up per character, where the
// collator's own key costs a walk through its rules. A text with any other character is sorted
// with the collator's keys.
class CharacterWeights {
public:
    CharacterWeights(const UCollator* secondary, const UCollator* primary)
    {
        if (secondary == nullptr || primary == nullptr)
            return;
        std::vector<UChar> characters;
        for (UChar c = 0x20; c < 0x7F; ++c)
            characters.push_back(c);
        for (UChar c = 0x410; c < 0x450; ++c)
            characters.push_back(c);
        characters.push_back(0x401);
        characters.push_back(0x451);
        auto compare = [](const UCollator* collator, UChar a, UChar b) {
            return ucol_strcoll(collator, &a, 1, &b, 1);
        };
        std::stable_sort(characters.begin(), characters.end(),
                         [&](UChar a, UChar b) { return compare(secondary, a, b) == UCOL_LESS; });
        // A character the collator ignores, or one that stands for more than one primary (it
        // expands and no character of the table collates as its first letter), leaves the table
        // unused.
        std::vector<UChar> expanding = expansions(secondary);
        for (UChar c : characters)
            if (ucol_strcoll(secondary, &c, 1, nullptr, 0) == UCOL_EQUAL)
                return;
        for (UChar c : characters) {
            if (std::find(expanding.begin(), expanding.end(), c) == expanding.end())
                continue;
            if (std::none_of(characters.begin(), characters.end(), [&](UChar base) {
                    return std::find(expanding.begin(), expanding.end(), base) == expanding.end()
                           && compare(primary, c, base) == UCOL_EQUAL;
                }))
                return;
        }
        if (!withoutContractions(secondary, characters))
            return;
        // Ranks from 2: 1 separates the primaries from the secondaries in a key, 0 ends it.
        int primaryRank = 2, secondaryRank = 2;
        for (size_t i = 0; i < characters.size(); ++i) {
            if (i > 0 && compare(primary, characters[i - 1], characters[i]) != UCOL_EQUAL) {
                ++primaryRank;
                secondaryRank = 2;
            } else if (i > 0
                       && compare(secondary, characters[i - 1], characters[i]) != UCOL_EQUAL) {
                ++secondaryRank;
            }
            weight(characters[i]) = {static_cast<uint8_t>(primaryRank),
                                     static_cast<uint8_t>(secondaryRank)};
        }
        usable_ = primaryRank < 256;
    }

    bool usable() const { return usable_; }

    // Appends the key of the UTF-8 text, ending in a zero byte; false, with the keys as they
    // were, when the text holds a character outside the table.
    bool appendKey(std::string_view text, KeyBytes& keys) const
    {
        const size_t start = keys.size();
        uint8_t* primaries = keys.extend(2 * text.size() + 2);
        size_t count = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            Weight w;
            if (byte < 0x80) {
                w = ascii_[byte];
            } else if ((byte == 0xD0 || byte == 0xD1) && i + 1 < text.size()) {
                const auto next = static_cast<unsigned char>(text[++i]);
                if ((next & 0xC0) == 0x80)
                    w = cyrillic_[((byte & 0x1F) << 6 | (next & 0x3F)) - 0x400];
            }
            if (w.primary == 0) {
                keys.cut(start);
                return false;
            }
            primaries[count] = w.primary;
            // The secondaries go after the primaries; they are written once the count is known.
            primaries[text.size() + 1 + count] = w.secondary;
            ++count;
        }
        primaries[count] = 1;
        std::memmove(primaries + count + 1, primaries + text.size() + 1, count);
        primaries[2 * count + 1] = 0;
        keys.cut(start + 2 * count + 2);
        return true;
    }

private:
    struct Weight {
        uint8_t primary = 0, secondary = 0;
    };

    Weight& weight(UChar c) { return c < 0x80 ? ascii_[c] : cyrillic_[c - 0x400]; }

    // The single characters of the table's range that the collator expands to several weights.
    static std::vector<UChar> expansions(const UCollator* collator)
    {
        std::vector<UChar> found;
        UErrorCode status = U_ZERO_ERROR;
        USet* expanding = uset_openEmpty();
        ucol_getContractionsAndExpansions(collator, nullptr, expanding, false, &status);
        for (UChar c = 0x20; c < 0x460; ++c)
            if (uset_contains(expanding, c))
                found.push_back(c);
        uset_close(expanding);
        return found;
    }

    // Whether no contraction of the collator is written in the characters alone.
    static bool withoutContractions(const UCollator* collator, const std::vector<UChar>& characters)
    {
        UErrorCode status = U_ZERO_ERROR;
        USet* contractions = uset_openEmpty();
        ucol_getContractionsAndExpansions(collator, contractions, nullptr, false, &status);
        bool without = U_SUCCESS(status);
        std::vector<UChar> text(64);
        for (int32_t i = 0, n = uset_getItemCount(contractions); without && i < n; ++i) {
            UChar32 first = 0, last = 0;
            status = U_ZERO_ERROR;
            const int32_t length = uset_getItem(contractions, i, &first, &last, text.data(),
                                                static_cast<int32_t>(text.size()), &status);
            if (U_FAILURE(status)) {
                without = false;
                break;
            }
            if (length == 0)
                continue;  // a range of single characters: no contraction
            without = !std::all_of(text.begin(), text.begin() + length, [&](UChar c) {
                return std::find(characters.begin(), characters.end(), c) != characters.end();
            });
        }
        uset_close(contractions);
        return without;
    }

    std::array<Weight, 0x80> ascii_{};
    std::array<Weight, 0x60> cyrillic_{};  // U+0400 to U+045F
    bool usable_ = false;
};

// The sort keys of the items, one after another in one buffer, each ending in a zero byte:
// comparing two keys byte by byte gives the collator's comparison of their items. False when a
// text cannot be converted.
bool sortKeys(const UCollator* collator, const std::vector<std::string>& items, KeyBytes& keys,
              std::vector<size_t>& starts)
{
    std::vector<UChar> text;
    starts.reserve(items.size());
    keys.reserve(items.size() * 48);
    for (const std::string& item : items) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        text.resize(item.size() + 1);
        u_strFromUTF8(text.data(), static_cast<int32_t>(text.size()), &length, item.data(),
                      static_cast<int32_t>(item.size()), &status);
        if (U_FAILURE(status))
            return false;
        const size_t start = keys.size();
        starts.push_back(start);
        // An empty text stands before every other, as in the comparison: its key is the bare
        // terminator.
        if (length == 0) {
            *keys.extend(1) = 0;
            continue;
        }
        size_t room = 16 + 4 * static_cast<size_t>(length);
        for (;;) {
            keys.cut(start);
            const int32_t size = ucol_getSortKey(collator, text.data(), length, keys.extend(room),
                                                 static_cast<int32_t>(room));
            if (size <= 0)
                return false;
            if (static_cast<size_t>(size) <= room) {
                keys.cut(start + static_cast<size_t>(size));
                break;
            }
            room = static_cast<size_t>(size);
        }
    }
    return true;
}

// The items' keys made from the table of characters, when every item is written in them.
bool tableKeys(const CharacterWeights& table, const std::vector<std::string>& items, KeyBytes& keys,
               std::vector<size_t>& starts)
{
    if (!table.usable())
        return false;
    // Room for the longest keys the items can have: two bytes a character and two more.
    size_t room = 0;
    for (const std::string& item : items)
        room += 2 * item.size() + 2;
    keys.reserve(room);
    starts.reserve(items.size());
    for (const std::string& item : items) {
        starts.push_back(keys.size());
        if (!table.appendKey(item, keys))
            return false;
    }
    return true;
}

// An item's place in the sort: sixteen bytes of its key, from the depth the sort has reached,
// as two numbers that order as the bytes do, and the item's number. Most comparisons are decided
// by the entries alone, which lie side by side, without reaching into the keys.
struct Entry {
    uint64_t high, low;
    uint32_t item;
};

constexpr size_t kChunk = 16;

// Eight bytes of a key as a number that orders as the bytes do, the bytes from the key's
// terminating zero on counted as zeros; `ended` is set when the terminator lies among them.
inline uint64_t keyWord(const uint8_t* bytes, bool& ended)
{
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
        // The lowest zero byte of the word, the first in memory (bytes above a zero byte may be
        // taken for zeros wrongly, which does not matter: they are cleared).
        const uint64_t zeros = (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
        if (zeros != 0) {
            ended = true;
            const int first = std::countr_zero(zeros) / 8;
            word &= first == 0 ? 0 : ~uint64_t{0} >> (64 - 8 * first);
        }
        return __builtin_bswap64(word);
    } else {
        for (int b = 0; b < 8; ++b)
            if (((word >> (56 - 8 * b)) & 0xFF) == 0) {
                ended = true;
                return b == 0 ? 0 : word & ~(~uint64_t{0} >> (8 * b));
            }
        return word;
    }
}

// Sets the entry's sixteen bytes from the key's bytes at `bytes` (which the buffer follows with
// at least sixteen more); false when the key ends among them.
inline bool loadChunk(const uint8_t* bytes, Entry& entry)
{
    bool ended = false;
    entry.high = keyWord(bytes, ended);
    entry.low = ended ? 0 : keyWord(bytes + 8, ended);
    return !ended;
}

// Sorts the entries, whose sixteen bytes are those at `depth` in their keys, by their keys and,
// for equal keys, by the items' numbers. Entries with equal bytes whose keys go on are sorted
// again by the keys' next sixteen bytes; entries with equal bytes whose keys end among them have
// equal keys (a key holds no zero byte before its end).
void sortEntries(Entry* first, Entry* last, size_t depth, const uint8_t* keys,
                 const std::vector<size_t>& starts)
{
    std::sort(first, last, [](const Entry& a, const Entry& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return a.item < b.item;
    });
    for (Entry* run = first; run != last;) {
        Entry* end = run + 1;
        while (end != last && end->high == run->high && end->low == run->low)
            ++end;
        // A key that goes on past the sixteen bytes has all of them non-zero.
        if (end - run > 1 && (run->low & 0xFF) != 0) {
            for (Entry* e = run; e != end; ++e)
                loadChunk(keys + starts[e->item] + depth + kChunk, *e);
            sortEntries(run, end, depth + kChunk, keys, starts);
        }
        run = end;
    }
}

// Scratch room of the sort, kept from one sort to the next so that a sort of a long list does
// not fault in fresh pages for its keys and entries each time.
struct SortRoom {
    KeyBytes keys;
    std::vector<size_t> starts;
    std::vector<Entry> entries;
    std::vector<uint32_t> order;
};

// Puts each list[order[i]] at i, moving each item once, in place; `order` is spoilt.
void permute(std::vector<std::string>& list, std::vector<uint32_t>& order)
{
    for (uint32_t i = 0; i < order.size(); ++i) {
        if (order[i] == i)
            continue;
        std::string held = std::move(list[i]);
        uint32_t to = i;
        while (order[to] != i) {
            const uint32_t from = order[to];
            list[to] = std::move(list[from]);
            order[to] = to;
            to = from;
        }
        list[to] = std::move(held);
        order[to] = to;
    }
}

}  // namespace

void TStringList::Sort()
{
    // Each item's sort key is made once and the keys are compared as bytes: the collator's own
    // comparison, made at each of the n log n comparisons, cost most of a sort.
    static const SortCollator collator;
    static const SortCollator primary(UCOL_PRIMARY);
    static const CharacterWeights table(collator.get(), primary.get());
    thread_local SortRoom room;
    KeyBytes& keys = room.keys;
    std::vector<size_t>& starts = room.starts;
    keys.cut(0);
    starts.clear();
    bool keyed = tableKeys(table, items_, keys, starts);
    if (!keyed) {
        keys.cut(0);
        starts.clear();
        keyed = collator.get() != nullptr && sortKeys(collator.get(), items_, keys, starts);
    }
    std::vector<uint32_t>& order = room.order;
    order.resize(items_.size());
    if (keyed) {
        // Zeros after the last key, so that its sixteen bytes can be read whole.
        std::memset(keys.extend(kChunk), 0, kChunk);
        std::vector<Entry>& entries = room.entries;
        entries.resize(items_.size());
        for (uint32_t i = 0; i < entries.size(); ++i) {
            entries[i].item = i;
            loadChunk(keys.data() + starts[i], entries[i]);
        }
        sortEntries(entries.data(), entries.data() + entries.size(), 0, keys.data(), starts);
        for (size_t i = 0; i < entries.size(); ++i)
            order[i] = entries[i].item;
    } else {
        std::iota(order.begin(), order.end(), uint32_t{0});
        std::vector<QString> texts;
        texts.reserve(items_.size());
        for (const std::string& item : items_)
            texts.push_back(toQt(item));
        const QCollator& qt = userCollator();
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return qt.compare(texts[a], texts[b]) < 0; });
    }
    permute(items_, order);
}
