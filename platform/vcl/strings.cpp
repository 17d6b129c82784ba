#include "platform/vcl/strings.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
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

static QCollator& userCollator()
{
    static QCollator collator = [] {
        // A system without a locale of its own (C, POSIX) gets the rules of Russian, the
        // program's language, instead of the order of character codes (which puts ё after я).
        QLocale locale = QLocale::system();
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::Russian, QLocale::Russia);
        QCollator c(locale);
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

void TStringList::Sort()
{
    // Each item is converted once, not at every comparison.
    std::vector<QString> texts;
    texts.reserve(items_.size());
    for (const std::string& item : items_)
        texts.push_back(toQt(item));
    std::vector<size_t> order(items_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const QCollator& collator = userCollator();
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return collator.compare(texts[a], texts[b]) < 0; });
    std::vector<std::string> sorted;
    sorted.reserve(items_.size());
    for (size_t i : order)
        sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
}
