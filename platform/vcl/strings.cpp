#include "platform/vcl/strings.h"

#include <QCollator>
#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <numeric>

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
    SortCollator()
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
            {UCOL_STRENGTH, UCOL_SECONDARY},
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

// The sort keys of the items, one after another in one buffer, each ending in a zero byte:
// comparing two keys byte by byte gives the collator's comparison of their items. False when a
// text cannot be converted.
bool sortKeys(const UCollator* collator, const std::vector<std::string>& items,
              std::vector<uint8_t>& keys, std::vector<size_t>& starts)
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
            keys.push_back(0);
            continue;
        }
        size_t room = 16 + 4 * static_cast<size_t>(length);
        for (;;) {
            keys.resize(start + room);
            const int32_t size = ucol_getSortKey(collator, text.data(), length, keys.data() + start,
                                                 static_cast<int32_t>(room));
            if (size <= 0)
                return false;
            if (static_cast<size_t>(size) <= room) {
                keys.resize(start + static_cast<size_t>(size));
                break;
            }
            room = static_cast<size_t>(size);
        }
    }
    return true;
}

}  // namespace

void TStringList::Sort()
{
    std::vector<size_t> order(items_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Each item's sort key is made once and the keys are compared as bytes: the collator's own
    // comparison, made at each of the n log n comparisons, cost most of a sort.
    static const SortCollator collator;
    std::vector<uint8_t> keys;
    std::vector<size_t> starts;
    if (collator.get() != nullptr && sortKeys(collator.get(), items_, keys, starts)) {
        const char* base = reinterpret_cast<const char*>(keys.data());
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return std::strcmp(base + starts[a], base + starts[b]) < 0;
        });
    } else {
        std::vector<QString> texts;
        texts.reserve(items_.size());
        for (const std::string& item : items_)
            texts.push_back(toQt(item));
        const QCollator& qt = userCollator();
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return qt.compare(texts[a], texts[b]) < 0; });
    }
    std::vector<std::string> sorted;
    sorted.reserve(items_.size());
    for (size_t i : order)
        sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
}
