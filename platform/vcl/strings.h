#pragma once
// Lists of strings: the interface controls offer for their items (TStrings) and a plain list
// (TStringList) with the locale-aware, case-insensitive sort.
#include <string>
#include <vector>

class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    // Item i; raises os::RangeError outside 0..Count()-1.
    virtual std::string Strings(int index) const = 0;
    virtual void setStrings(int index, const std::string& text) = 0;
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Appends; returns the new item's index.
    int Add(const std::string& text);
    // First item equal to the text (exact), or -1.
    int IndexOf(const std::string& text) const;
    std::string operator[](int index) const { return Strings(index); }
    std::vector<std::string> toVector() const;
    // Replaces every item.
    void Assign(const std::vector<std::string>& items);
};

class TStringList : public TStrings {
public:
    TStringList() = default;
    explicit TStringList(std::vector<std::string> items) : items_(std::move(items)) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Strings(int index) const override;
    void setStrings(int index, const std::string& text) override;
    void Insert(int index, const std::string& text) override;
    void Delete(int index) override;
    void Clear() override { items_.clear(); }

    // Sorts with compareTextLocale (stable, so equal items keep their order).
    void Sort();
    // The items as they stand, without copying them.
    const std::vector<std::string>& items() const { return items_; }

private:
    std::vector<std::string> items_;
};

// Raises os::RangeError unless 0 <= index < count.
void checkListIndex(int index, int count);

// The user's locale-aware comparison without regard to letter case (the rules of Russian on a
// system that names no locale): <0, 0, >0.
int compareTextLocale(const std::string& a, const std::string& b);
