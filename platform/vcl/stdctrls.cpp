/*
 * Wraps Qt widgets as the layer's standard controls: each constructor hands its widget to TControl
 * and connects the widget's user signals to runUserHandler. Setters used from code block those
 * signals and call callHandler only where an event is due. Every lambda that raises an event first
 * checks dying(), so a control being torn down raises nothing. The memo lines and combo items are
 * ObservedStrings subclasses that push each list change into their widget. The memo also rebuilds
 * its lines from the widget whenever its text changes.
 */
#include "platform/vcl/stdctrls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTextBlock>

#include "platform/vcl/control_p.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/observed_strings.h"
#include "platform/vcl/qt_util.h"

// ---------------------------------------------------------------- TLabel

TLabel::TLabel(TWinControl* parent) : TLabel(parent, false) {}

// TStaticText passes framed as true. The plain-text format shows a caption that looks like markup
// exactly as it stands.
TLabel::TLabel(TWinControl* parent, bool framed) : TControl(parent, new QLabel)
{
    auto* label = static_cast<QLabel*>(widget());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (framed)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

std::string TLabel::Caption() const
{
    return fromQt(static_cast<QLabel*>(widget())->text());
}
void TLabel::setCaption(const std::string& caption)
{
    static_cast<QLabel*>(widget())->setText(toQt(caption));
    // A new caption changes the size hint, so the label may widen.
    fitCaption();
}

void TLabel::setAutoSize(bool on)
{
    autoSize_ = on;
    fitCaption();
}

// A new font changes the caption's size hint, so the label is refitted after the base has applied
// the font.
void TLabel::applyFont()
{
    TControl::applyFont();
    fitCaption();
}

void TLabel::fitCaption()
{
    // Labels with AutoSize off, or with word wrap on, keep exactly the bounds set from code.
    if (!autoSize_ || WordWrap())
        return;
    // Widened to the caption, never narrowed below the bounds code gave it, so that a label
    // laid out with a width (centred text) keeps it.
    const QSize size = widget()->sizeHint();
    // Example: bounds of 100x13 and a hint of 140x15 give 140x15, while a hint of 80x13 leaves the
    // bounds unchanged.
    if (size.width() > Width() || size.height() > Height())
        SetBounds(Left(), Top(), std::max(Width(), size.width()),
                  std::max(Height(), size.height()));
}

void TLabel::setAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    // taLeftJustify and any other value map to AlignLeft; the vertical alignment stays at the top
    // in every case.
    Qt::Alignment h = alignment == taCenter         ? Qt::AlignHCenter
                      : alignment == taRightJustify ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    static_cast<QLabel*>(widget())->setAlignment(h | Qt::AlignTop);
}

bool TLabel::WordWrap() const
{
    return static_cast<QLabel*>(widget())->wordWrap();
}
void TLabel::setWordWrap(bool on)
{
    static_cast<QLabel*>(widget())->setWordWrap(on);
}

TStaticText::TStaticText(TWinControl* parent) : TLabel(parent, true) {}

// ---------------------------------------------------------------- TButton

TButton::TButton(TWinControl* parent) : TControl(parent, new QPushButton)
{
    // Being neither auto-default nor default means Enter in the surrounding window does not press
    // the button.
    auto* button = static_cast<QPushButton*>(widget());
    button->setAutoDefault(false);
    button->setDefault(false);
    setClickFromMouse(false);
    // The button is the connection's context, so the connection ends when the widget is deleted.
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        if (!dying())
            runUserHandler(OnClick, this);
    });
}

std::string TButton::Caption() const
{
    return plainCaptionOf(static_cast<QPushButton*>(widget())->text());
}
void TButton::setCaption(const std::string& caption)
{
    static_cast<QPushButton*>(widget())->setText(plainMnemonicText(caption));
}

// ---------------------------------------------------------------- TEdit

namespace {
// A box that shows a text set from code from its start. Until the user places the cursor (a
// click, or Tab, which selects the text), a focus from code or from its window coming back, or a
// key typed into it, first puts the cursor after the text, where Qt's own setText leaves it: the
// typing goes on from the end.
class LineEdit : public QLineEdit {
public:
    void showFromStart()
    {
        // Position 0 scrolls a narrow box to the text's start. The flag then makes the next focus
        // from code, or the next key, move the cursor back to the end.
        setCursorPosition(0);
        fromStart_ = true;
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        // Placements made by the user keep the cursor where Qt put it; every other reason goes
        // through toEnd.
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
            || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            fromStart_ = false;
        else
            toEnd();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A click places the cursor itself, so the pending move to the end is dropped before Qt
        // handles the press.
        fromStart_ = false;
        QLineEdit::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // This runs before Qt handles the key, so typed text lands after the existing text rather
        // than at position 0.
        toEnd();
        QLineEdit::keyPressEvent(event);
    }

private:
    void toEnd()
    {
        // end(false) moves the cursor to the end without selecting anything.
        if (fromStart_)
            end(false);
        fromStart_ = false;
    }
    bool fromStart_ = false;
};
}  // namespace

TEdit::TEdit(TWinControl* parent) : TControl(parent, new LineEdit)
{
    auto* edit = static_cast<QLineEdit*>(widget());
    // textEdited fires for user edits only, not for setText; setText therefore raises OnChange
    // itself.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
        if (!dying())
            runUserHandler(OnChange, this);
    });
}

std::string TEdit::Text() const
{
    return fromQt(static_cast<QLineEdit*>(widget())->text());
}

void TEdit::setText(const std::string& text)
{
    auto* edit = static_cast<QLineEdit*>(widget());
    const QString value = toQt(text);
    // Setting an equal text returns early: it raises no OnChange and leaves the cursor alone.
    if (edit->text() == value)
        return;
    edit->setText(value);
    // A box the user is not in shows a text set from code from its start, as a person reads it:
    // Qt leaves the cursor at the end, and a box narrower than its text showed only the tail.
    if (!edit->hasFocus())
        static_cast<LineEdit*>(edit)->showFromStart();
    // The handler runs after the widget holds the new text, so Text() inside it returns the new
    // value.
    callHandler(OnChange, this);
}

bool TEdit::ReadOnly() const
{
    return static_cast<QLineEdit*>(widget())->isReadOnly();
}
void TEdit::setReadOnly(bool on)
{
    static_cast<QLineEdit*>(widget())->setReadOnly(on);
}

int TEdit::MaxLength() const
{
    const int length = static_cast<QLineEdit*>(widget())->maxLength();
    // 32767, QLineEdit's default maximum, is reported as 0 (no limit). setMaxLength maps 0 and
    // negative values back to it.
    return length == 32767 ? 0 : length;
}
void TEdit::setMaxLength(int length)
{
    static_cast<QLineEdit*>(widget())->setMaxLength(length > 0 ? length : 32767);
}
void TEdit::SelectAll()
{
    static_cast<QLineEdit*>(widget())->selectAll();
}

// ---------------------------------------------------------------- TLabeledEdit

TLabeledEdit::TLabeledEdit(TWinControl* parent) : TEdit(parent)
{
    // The label is a sibling on the same parent rather than a child of the edit, so it is placed
    // in the parent's coordinates.
    label_ = new TLabel(parent);
    placeLabel();
}

void TLabeledEdit::placeLabel()
{
    // The label sits 3 pixels above the edit at its hint height and is at least as wide as the
    // edit. Example: an edit at top 50 with a hint height of 13 puts the label at top 34.
    const int height = label_->widget()->sizeHint().height();
    label_->SetBounds(Left(), Top() - height - 3,
                      std::max(Width(), label_->widget()->sizeHint().width()), height);
}

void TLabeledEdit::boundsChanged()
{
    if (label_)
        placeLabel();
}
void TLabeledEdit::setVisible(bool visible)
{
    TEdit::setVisible(visible);
    // The label is a separate control, so it must be shown or hidden explicitly along with the
    // edit.
    label_->setVisible(visible);
}

// ---------------------------------------------------------------- TMemo

class TMemo::MemoLines : public ObservedStrings {
public:
    explicit MemoLines(QPlainTextEdit* edit) : edit_(edit) {}
    // Reads the widget's text back into the items after the user or setText changed it.
    void reload()
    {
        // suppress_ keeps push() from writing the rebuilt lines back into the widget. Without it,
        // each insert would call setPlainText and fire textChanged again.
        suppress_ = true;
        ObservedStrings::Clear();
        const QString text = edit_->toPlainText();
        // Empty text gives no lines at all, not one empty line. "a\nb\n" gives three lines, the
        // last of them empty.
        if (!text.isEmpty())
            for (const QString& line : text.split(QLatin1Char('\n')))
                ObservedStrings::Insert(Count(), fromQt(line));
        suppress_ = false;
    }

protected:
    void inserted(int) override { push(); }
    void deleted(int) override { push(); }
    void changed(int) override { push(); }
    void cleared() override { push(); }

private:
    void push()
    {
        if (suppress_)
            return;
        // Any single change rewrites the whole text from all the items. setPlainText then fires
        // textChanged, and reload reads the same lines back.
        QStringList lines;
        for (int i = 0; i < Count(); ++i)
            lines << toQt(at(i));
        edit_->setPlainText(lines.join(QLatin1Char('\n')));
    }
    QPlainTextEdit* edit_;
    bool suppress_ = false;
};

TMemo::TMemo(TWinControl* parent) : TControl(parent, new QPlainTextEdit)
{
    auto* edit = static_cast<QPlainTextEdit*>(widget());
    // lines_ exists before the connection is made, so the handler always finds it.
    lines_ = std::make_unique<MemoLines>(edit);
    // Every change of the text, whether by the user or by setText, rebuilds Lines from the widget.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
        if (!dying())
            lines_->reload();
    });
}

TMemo::~TMemo() = default;
TStrings& TMemo::Lines()
{
    return *lines_;
}
std::string TMemo::Text() const
{
    return fromQt(static_cast<QPlainTextEdit*>(widget())->toPlainText());
}
void TMemo::setText(const std::string& text)
{
    static_cast<QPlainTextEdit*>(widget())->setPlainText(toQt(text));
}
bool TMemo::ReadOnly() const
{
    return static_cast<QPlainTextEdit*>(widget())->isReadOnly();
}
void TMemo::setReadOnly(bool on)
{
    static_cast<QPlainTextEdit*>(widget())->setReadOnly(on);
}
bool TMemo::WordWrap() const
{
    return static_cast<QPlainTextEdit*>(widget())->lineWrapMode() != QPlainTextEdit::NoWrap;
}
void TMemo::setWordWrap(bool on)
{
    static_cast<QPlainTextEdit*>(widget())->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth
                                                               : QPlainTextEdit::NoWrap);
}

void TMemo::setBorderStyle(TBorderStyle style)
{
    // Any style other than bsNone is stored as bsSingle.
    borderStyle_ = style == bsNone ? bsNone : bsSingle;
    static_cast<QPlainTextEdit*>(widget())->setFrameShape(
        borderStyle_ == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TMemo::setColor(TColor color)
{
    color_ = color;
    // The text area is painted in the palette's base colour.
    QPalette p = widget()->palette();
    p.setColor(QPalette::Base, toQColor(color));
    widget()->setPalette(p);
}

// ---------------------------------------------------------------- TComboBox

class TComboBox::ComboItems : public ObservedStrings {
public:
    explicit ComboItems(QComboBox* box) : box_(box) {}

protected:
    void inserted(int index) override
    {
        // Blocked signals keep changes to the items from reaching any handler.
        const QSignalBlocker block(box_);
        // An editable box saves the typed text first: inserting into an empty box makes Qt choose
        // the new item and show its text.
        const QString text = box_->isEditable() ? box_->currentText() : QString();
        box_->insertItem(index, toQt(at(index)));
        if (box_->isEditable())
            keepText(text);
        else if (box_->count() == 1)
            box_->setCurrentIndex(-1);
    }
    void deleted(int index) override
    {
        const QSignalBlocker block(box_);
        const bool wasChosen = index == box_->currentIndex();
        const QString text = box_->currentText();
        box_->removeItem(index);
        // Qt would choose a neighbour of the deleted item; the list chooses nothing instead
        // (the typed text stays).
        if (wasChosen) {
            box_->setCurrentIndex(-1);
            if (box_->isEditable())
                box_->setEditText(text);
        }
    }
    void changed(int index) override
    {
        const QSignalBlocker block(box_);
        box_->setItemText(index, toQt(at(index)));
    }
    void cleared() override
    {
        const QSignalBlocker block(box_);
        box_->clear();
        if (box_->isEditable())
            box_->setEditText(QString());
    }

private:
    void keepText(const QString& text)
    {
        // Example: with "ab" typed, inserting "x" into an empty box shows "x", and this puts "ab"
        // back with nothing chosen.
        if (box_->currentText() != text) {
            box_->setCurrentIndex(-1);
            box_->setEditText(text);
        }
    }
    QComboBox* box_;
};

TComboBox::TComboBox(TWinControl* parent) : TControl(parent, new QComboBox)
{
    auto* box = static_cast<QComboBox*>(widget());
    items_ = std::make_unique<ComboItems>(box);
    // With NoInsert, Enter in the typing field does not add the typed text as an item.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(8);
    // Calling setStyle here also connects the default editor's typing handler.
    setStyle(csDropDown);
    setClickFromMouse(false);
    // activated fires for user choices only, including a choice of the item already shown, and
    // never for setCurrentIndex.
    QObject::connect(box, &QComboBox::activated, box, [this] {
        if (!dying())
            runUserHandler(OnChange, this);
    });
}

TComboBox::~TComboBox() = default;

void TComboBox::setStyle(TComboBoxStyle style)
{
    auto* box = static_cast<QComboBox*>(widget());
    const QSignalBlocker block(box);
    style_ = style;
    // The old editor is taken before setEditable, which may replace it or drop it.
    QLineEdit* typing = box->lineEdit();
    box->setEditable(style == csDropDown);
    // Qt deletes the editor of a box that stops taking typed text only once control is back in
    // the event loop, and that late deletion drops the keyboard focus the box was given
    // meanwhile: it goes now.
    if (typing && style == csDropDownList)
        delete typing;
    QLineEdit* edit = box->lineEdit();
    // The property marks an editor that is already connected, so calling setStyle(csDropDown)
    // again does not connect it twice.
    if (edit && !edit->property("korvelWatched").isValid()) {
        edit->setProperty("korvelWatched", true);
        // Typing is the user's own text: no completion picks an item behind the user's back.
        box->setCompleter(nullptr);
        watch(edit);
        QObject::connect(edit, &QLineEdit::textEdited, box, [this, box, edit](const QString& text) {
            if (dying())
                return;
            // The chosen item follows the typing: the item equal to the text, or none.
            const int found = box->findText(text, Qt::MatchExactly);
            if (found != box->currentIndex()) {
                const QSignalBlocker block(box);
                // Changing the current index may rewrite the editor's text and move its cursor, so
                // both the typed text and the cursor are put back afterwards.
                const int cursor = edit->cursorPosition();
                box->setCurrentIndex(found);
                if (edit->text() != text)
                    edit->setText(text);
                edit->setCursorPosition(cursor);
            }
            // OnChange is raised on every keystroke, whether or not the chosen item changed.
            runUserHandler(OnChange, this);
        });
    }
}

TStrings& TComboBox::Items()
{
    return *items_;
}

int TComboBox::ItemIndex() const
{
    return static_cast<QComboBox*>(widget())->currentIndex();
}

void TComboBox::setItemIndex(int index)
{
    auto* box = static_cast<QComboBox*>(widget());
    const QSignalBlocker block(box);
    // Example: with 3 items, both 5 and -2 give -1.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    // An editable box with nothing chosen also has its typed text cleared.
    if (box->isEditable() && box->currentIndex() < 0)
        box->setEditText(QString());
}

std::string TComboBox::Text() const
{
    return fromQt(static_cast<QComboBox*>(widget())->currentText());
}

void TComboBox::setText(const std::string& text)
{
    auto* box = static_cast<QComboBox*>(widget());
    const QSignalBlocker block(box);
    // findText gives -1 when no item matches exactly: a list box then chooses nothing, while an
    // editable box still shows the text.
    const int found = box->findText(toQt(text), Qt::MatchExactly);
    if (box->isEditable()) {
        box->setCurrentIndex(found);
        box->setEditText(toQt(text));
    } else {
        box->setCurrentIndex(found);
    }
}

bool TComboBox::DroppedDown() const
{
    // This is true while the popup list is showing.
    return static_cast<QComboBox*>(widget())->view()->isVisible();
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TWinControl* parent) : TControl(parent, new QCheckBox)
{
    auto* box = static_cast<QCheckBox*>(widget());
    setClickFromMouse(false);
    QObject::connect(box, &QCheckBox::clicked, box, [this] {
        if (!dying())
            runUserHandler(OnClick, this);
    });
}

std::string TCheckBox::Caption() const
{
    return plainCaptionOf(static_cast<QCheckBox*>(widget())->text());
}
void TCheckBox::setCaption(const std::string& caption)
{
    static_cast<QCheckBox*>(widget())->setText(plainMnemonicText(caption));
}
bool TCheckBox::Checked() const
{
    return static_cast<QCheckBox*>(widget())->isChecked();
}

void TCheckBox::setChecked(bool checked)
{
    auto* box = static_cast<QCheckBox*>(widget());
    // An unchanged state returns early, so it raises no OnClick.
    if (box->isChecked() == checked)
        return;
    {
        // The blocker's scope ends before the handler is called, so no widget signal fires during
        // the change, yet OnClick still runs.
        const QSignalBlocker block(box);
        box->setChecked(checked);
    }
    callHandler(OnClick, this);
}

// ---------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TWinControl* parent) : TControl(parent, new QRadioButton)
{
    auto* button = static_cast<QRadioButton*>(widget());
    setClickFromMouse(false);
    // toggled(true) marks that this button has just become checked. A click on a button that was
    // already checked leaves the flag unset, so that click raises nothing.
    QObject::connect(button, &QRadioButton::toggled, button, [this](bool on) {
        if (on)
            justChecked_ = true;
    });
    QObject::connect(button, &QRadioButton::clicked, button, [this] {
        if (dying() || !justChecked_)
            return;
        // The flag is reset so that a later click on the now-checked button is ignored.
        justChecked_ = false;
        runUserHandler(OnClick, this);
    });
}

std::string TRadioButton::Caption() const
{
    return plainCaptionOf(static_cast<QRadioButton*>(widget())->text());
}
void TRadioButton::setCaption(const std::string& caption)
{
    static_cast<QRadioButton*>(widget())->setText(plainMnemonicText(caption));
}
bool TRadioButton::Checked() const
{
    return static_cast<QRadioButton*>(widget())->isChecked();
}

void TRadioButton::setChecked(bool checked)
{
    auto* button = static_cast<QRadioButton*>(widget());
    if (button->isChecked() == checked)
        return;
    if (checked) {
        const QSignalBlocker block(button);
        button->setChecked(true);  // auto-exclusive: the checked sibling is unchecked
    } else {
        // Qt refuses to uncheck the checked button of an exclusive set; lift the rule for it.
        const QSignalBlocker block(button);
        // Auto-exclusivity is lifted for this one call only, which lets the button go unchecked
        // and leaves none in its group checked.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    // Any flag left from an earlier toggle is dropped, so a later click on this button does not
    // raise OnClick.
    justChecked_ = false;
    // Only checking raises OnClick; unchecking from code raises nothing.
    if (checked)
        callHandler(OnClick, this);
}
