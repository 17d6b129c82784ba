#include "platform/vcl/strings.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

#include "platform/os/errors.h"
#include "platform/vcl/qt_util.h"

int TStrings::Add(const std::string& text) {
    Insert(Count(), text);
    return Count() - 1;
}

int TStrings::IndexOf(const std::string& text) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (Strings(i) == text) return i;
    return -1;
}

std::vector<std::string> TStrings::toVector() const {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(Count()));
    for (int i = 0, n = Count(); i < n; ++i) out.push_back(Strings(i));
    return out;
}

void TStrings::Assign(const std::vector<std::string>& items) {
    Clear();
    for (const auto& item : items) Add(item);
}

void checkListIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw os::RangeError("Индекс списка вне границ (" + std::to_string(index) + ")");
}

std::string TStringList::Strings(int index) const {
    checkListIndex(index, Count());
    return items_[static_cast<size_t>(index)];
}

void TStringList::setStrings(int index, const std::string& text) {
    checkListIndex(index, Count());
    items_[static_cast<size_t>(index)] = text;
}

void TStringList::Insert(int index, const std::string& text) {
    checkListIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, text);
}

void TStringList::Delete(int index) {
    checkListIndex(index, Count());
    items_.erase(items_.begin() + index);
}

static QCollator& userCollator() {
    static QCollator collator = [] {
        QCollator c(QLocale::system());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

int compareTextLocale(const std::string& a, const std::string& b) {
    return userCollator().compare(toQt(a), toQt(b));
}

void TStringList::Sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const std::string& a, const std::string& b) { return compareTextLocale(a, b) < 0; });
}
