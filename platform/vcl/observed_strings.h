/*
 * Keeps a control's item texts in a vector and reports each change to a subclass through four
 * hooks, each called once the vector already holds the new state. Index checks come before any
 * change, so a bad index throws and no hook runs.
 */
#pragma once
// Items of a control: the texts are kept here and every change is passed on to the control's
// Qt widget through the hooks.
#include <string>
#include <vector>

#include "platform/vcl/strings.h"

class ObservedStrings : public TStrings {
public:
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Strings(int index) const override
    {
        checkListIndex(index, Count());
        return items_[static_cast<size_t>(index)];
    }
    void setStrings(int index, const std::string& text) override
    {
        checkListIndex(index, Count());
        items_[static_cast<size_t>(index)] = text;
        changed(index);
    }
    void Insert(int index, const std::string& text) override
    {
        // Count()+1 lets the index equal Count(), which appends.
        checkListIndex(index, Count() + 1);
        items_.insert(items_.begin() + index, text);
        inserted(index);
    }
    void Delete(int index) override
    {
        checkListIndex(index, Count());
        items_.erase(items_.begin() + index);
        deleted(index);
    }
    void Clear() override
    {
        items_.clear();
        cleared();
    }
    // No index check here; the hooks read the text just stored through it.
    const std::string& at(int index) const { return items_[static_cast<size_t>(index)]; }

protected:
    virtual void inserted(int index) = 0;
    virtual void deleted(int index) = 0;
    virtual void changed(int index) = 0;
    virtual void cleared() = 0;

private:
    std::vector<std::string> items_;
};
