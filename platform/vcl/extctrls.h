#pragma once
// Containers and the richer controls: panels, group boxes, radio groups, check-list boxes,
// spin edits, date pickers and the progress bar. Code changes raise:
//   TRadioGroup::setItemIndex(i >= 0)  OnClick when the index changes | user: OnClick
//   TRadioGroup::setItemIndex(-1)      nothing (all unchecked); out of range: nothing chosen
//   TCheckListBox::setChecked          nothing                        | user: OnClickCheck
//   TDateTimePicker::setDate           nothing                        | user: OnChange
//   TSpinEdit::setValue                nothing, not clamped           | user: OnChange
#include <memory>
#include <string>

#include "platform/os/dates.h"
#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

class TPanel : public TControl {
public:
    explicit TPanel(TWinControl* parent);
    // Text drawn in the middle of the panel; empty by default.
    std::string Caption() const;
    void setCaption(const std::string& caption);
    // Raised (true, default) or flat.
    bool Bevel() const { return bevel_; }
    void setBevel(bool raised);
    TColor Color() const { return color_; }
    void setColor(TColor color);

private:
    bool bevel_ = true;
    TColor color_ = clBtnFace;
};

class TGroupBox : public TControl {
public:
    explicit TGroupBox(TWinControl* parent);
    std::string Caption() const;
    void setCaption(const std::string& caption);
};

class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TWinControl* parent);
    ~TRadioGroup() override;
    std::string Caption() const;
    void setCaption(const std::string& caption);
    // Changing the items raises nothing and keeps the index when it is still in range.
    TStrings& Items();
    // -1 when no item is chosen. Setting an index outside the items (below 0, or past the last
    // item) chooses nothing and raises nothing: the group does not clamp. A caller that maps a
    // stored value onto the items does it itself, by its own rule (the interface choice, where 0
    // is the first item and every other value the second, negative ones too, is no clamp).
    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    int Columns() const { return columns_; }
    void setColumns(int columns);

private:
    class GroupItems;
    friend class GroupItems;
    void rebuild();
    void showIndex();
    std::unique_ptr<GroupItems> items_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

class TCheckListBox : public TControl {
public:
    explicit TCheckListBox(TWinControl* parent);
    ~TCheckListBox() override;
    TStrings& Items();
    // Ticks; setting one from code raises nothing. Index outside the items: os::RangeError.
    bool Checked(int index) const;
    void setChecked(int index, bool checked);
    // The highlighted item, -1 for none; setting -1 keeps the ticks.
    int ItemIndex() const;
    void setItemIndex(int index);

    // After the user ticked or unticked an item (mouse on the box or Space); Checked() already
    // holds the new state.
    TNotifyEvent OnClickCheck;

private:
    class ListItems;
    std::unique_ptr<ListItems> items_;
};

class TSpinEdit : public TControl {
public:
    explicit TSpinEdit(TWinControl* parent);
    // The number shown. Reading it while the text is empty or not a number (the user emptied
    // the box) raises os::ConversionError naming the text. Setting it raises nothing and is not
    // clamped to MinValue..MaxValue, also not when the user only passes through the control.
    int Value() const;
    void setValue(int value);
    // The text as shown (may be empty or not a number while the user types).
    std::string Text() const;
    void setText(const std::string& text);
    // The range the user's arrows and typing keep to.
    int MinValue() const;
    int MaxValue() const;
    void setMinValue(int value);
    void setMaxValue(int value);

    TNotifyEvent OnChange;
};

// Always holds a date, shown as dd.MM.yyyy, with a drop-down calendar; today by default.
class TDateTimePicker : public TControl {
public:
    explicit TDateTimePicker(TWinControl* parent);
    os::Date Date() const;
    // Raises nothing.
    void setDate(const os::Date& date);
    bool DroppedDown() const;

    // Each change by the user (typing a part of the date, a pick in the calendar).
    TNotifyEvent OnChange;
};

class TProgressBar : public TControl {
public:
    explicit TProgressBar(TWinControl* parent);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void setMin(int value);
    void setMax(int value);
    // Kept within Min..Max; the bar is repainted at once, also while the program is busy.
    int Position() const { return position_; }
    void setPosition(int position);

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
