#pragma once
// The standard controls. Captions, texts and items are plain UTF-8 text: no markup, no "&"
// mnemonics. Which events a change raises follows one table (code change / user change):
//   TEdit::setText           OnChange (when the text changes)  | OnChange on every keystroke
//   TComboBox index, items   nothing                           | OnChange on a choice (and typing)
//   TCheckBox::setChecked    OnClick (when the state changes)  | OnClick
//   TRadioButton::setChecked(true) OnClick (when it changes)   | OnClick
// An out-of-range index set from code selects nothing; it is not an error.
#include <memory>
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);
    std::string Caption() const;
    void setCaption(const std::string& caption);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    bool WordWrap() const;
    void setWordWrap(bool on);
    // On (the default): the label widens to its caption whenever the caption changes (it is
    // never narrowed below the bounds set from code; not with WordWrap).
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

protected:
    TLabel(TWinControl* parent, bool framed);
    void applyFont() override;

private:
    void fitCaption();
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
};

// A label with a sunken frame, as the original library draws static texts.
class TStaticText : public TLabel {
public:
    explicit TStaticText(TWinControl* parent);
};

// Push button. Never a default or cancel button: Enter and Esc do nothing to it.
class TButton : public TControl {
public:
    explicit TButton(TWinControl* parent);
    std::string Caption() const;
    void setCaption(const std::string& caption);
};

class TEdit : public TControl {
public:
    explicit TEdit(TWinControl* parent);
    std::string Text() const;
    // Raises OnChange when the text changes.
    void setText(const std::string& text);
    bool ReadOnly() const;
    void setReadOnly(bool on);
    // 0: no limit (characters).
    int MaxLength() const;
    void setMaxLength(int length);
    void SelectAll();

    // Every change of the text, by the user (each keystroke) or by code.
    TNotifyEvent OnChange;
};

// An edit with a caption label above it (the label moves with the edit).
class TLabeledEdit : public TEdit {
public:
    explicit TLabeledEdit(TWinControl* parent);
    TLabel* EditLabel() const { return label_; }
    void setVisible(bool visible) override;

protected:
    void boundsChanged() override;

private:
    void placeLabel();
    TLabel* label_ = nullptr;
};

class TMemo : public TControl {
public:
    explicit TMemo(TWinControl* parent);
    ~TMemo() override;
    // The lines; changing them changes the text shown.
    TStrings& Lines();
    std::string Text() const;
    void setText(const std::string& text);
    bool ReadOnly() const;
    void setReadOnly(bool on);
    bool WordWrap() const;
    void setWordWrap(bool on);
    // bsSingle (the default): a sunken frame; bsNone: no frame, the text on the background alone.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style);
    // The background behind the text: clWindow by default; clBtnFace is the window's colour.
    TColor Color() const { return color_; }
    void setColor(TColor color);

private:
    class MemoLines;
    std::unique_ptr<MemoLines> lines_;
    TBorderStyle borderStyle_ = bsSingle;
    TColor color_ = clWindow;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TControl {
public:
    explicit TComboBox(TWinControl* parent);
    ~TComboBox() override;

    // csDropDownList: a choice only; csDropDown: free typing as well. Default csDropDown.
    TComboBoxStyle Style() const { return style_; }
    void setStyle(TComboBoxStyle style);

    // Changing the items raises nothing; clearing them leaves no item chosen and no text.
    TStrings& Items();
    // -1 when nothing is chosen; with free typing, the item equal to the typed text or -1.
    // Setting raises nothing; out of range chooses nothing.
    int ItemIndex() const;
    void setItemIndex(int index);
    // The text shown (the chosen item, or what was typed). Setting raises nothing; in a
    // drop-down list it chooses the item with that exact text, or nothing.
    std::string Text() const;
    void setText(const std::string& text);
    bool DroppedDown() const;

    // A user's choice from the list (mouse or keyboard, also of the item already shown) and,
    // with free typing, every keystroke.
    TNotifyEvent OnChange;

private:
    class ComboItems;
    std::unique_ptr<ComboItems> items_;
    TComboBoxStyle style_ = csDropDown;
};

class TCheckBox : public TControl {
public:
    explicit TCheckBox(TWinControl* parent);
    std::string Caption() const;
    void setCaption(const std::string& caption);
    bool Checked() const;
    // Raises OnClick when the state changes.
    void setChecked(bool checked);
};

// Radio buttons with the same parent are exclusive; code can clear them all.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TWinControl* parent);
    std::string Caption() const;
    void setCaption(const std::string& caption);
    bool Checked() const;
    // true raises OnClick when it was not checked (and unchecks the siblings); false only
    // unchecks.
    void setChecked(bool checked);

private:
    bool justChecked_ = false;
};
