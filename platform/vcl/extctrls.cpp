#include "platform/vcl/extctrls.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>
#include <utility>

#include "platform/os/errors.h"
#include "platform/os/numbers.h"
#include "platform/vcl/control_p.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/observed_strings.h"
#include "platform/vcl/qt_util.h"

// ---------------------------------------------------------------- TPanel

namespace {
// A panel: a frame with an optional centred caption drawn under its children.
class PanelWidget : public QFrame {
public:
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        if (caption.isEmpty())
            return;
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption);
    }
};
}  // namespace

TPanel::TPanel(TWinControl* parent) : TControl(parent, new PanelWidget)
{
    auto* frame = static_cast<PanelWidget*>(widget());
    frame->setAutoFillBackground(true);
    setBevel(true);
}

std::string TPanel::Caption() const
{
    return fromQt(static_cast<PanelWidget*>(widget())->caption);
}
void TPanel::setCaption(const std::string& caption)
{
    auto* frame = static_cast<PanelWidget*>(widget());
    frame->caption = toQt(caption);
    frame->update();
}

void TPanel::setBevel(bool raised)
{
    bevel_ = raised;
    static_cast<QFrame*>(widget())->setFrameStyle(raised ? (QFrame::Panel | QFrame::Raised)
                                                         : QFrame::NoFrame);
}

void TPanel::setColor(TColor color)
{
    color_ = color;
    QPalette p = widget()->palette();
    p.setColor(QPalette::Window, toQColor(color));
    widget()->setPalette(p);
}

// ---------------------------------------------------------------- TGroupBox

TGroupBox::TGroupBox(TWinControl* parent) : TControl(parent, new QGroupBox)
{
    // Opaque, as the original library's group box: one laid over other controls hides them.
    widget()->setAutoFillBackground(true);
}

std::string TGroupBox::Caption() const
{
    return plainCaptionOf(static_cast<QGroupBox*>(widget())->title());
}
void TGroupBox::setCaption(const std::string& caption)
{
    // QGroupBox shows "&" as a mnemonic marker; doubled it shows as it stands.
    static_cast<QGroupBox*>(widget())->setTitle(plainMnemonicText(caption));
}

// ---------------------------------------------------------------- TRadioGroup

class TRadioGroup::GroupItems : public ObservedStrings {
public:
    explicit GroupItems(TRadioGroup* group) : group_(group) {}

protected:
    void inserted(int) override { group_->rebuild(); }
    void deleted(int) override { group_->rebuild(); }
    void changed(int) override { group_->rebuild(); }
    void cleared() override { group_->rebuild(); }

private:
    TRadioGroup* group_;
};

namespace {
struct RadioGroupParts {
    QButtonGroup* buttons;
    QGridLayout* layout;
};
RadioGroupParts partsOf(QWidget* box)
{
    return {box->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly),
            static_cast<QGridLayout*>(box->layout())};
}
}  // namespace

namespace {
// Tab and Shift+Tab into a radio group land on its chosen item, from which the arrow keys then
// move; Qt's own buttons land on the item focused last (at first the first one), so that Space
// there chose another item than the one the user tabbed to keep.
class GroupRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        const Qt::FocusReason reason = event->reason();
        QAbstractButton* chosen = group() ? group()->checkedButton() : nullptr;
        if (chosen && chosen != this && chosen->isEnabled()
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            chosen->setFocus(reason);
            return;
        }
        QRadioButton::focusInEvent(event);
    }
};
}  // namespace

TRadioGroup::TRadioGroup(TWinControl* parent) : TControl(parent, new QGroupBox)
{
    auto* box = static_cast<QGroupBox*>(widget());
    items_ = std::make_unique<GroupItems>(this);
    auto* buttons = new QButtonGroup(box);
    buttons->setExclusive(true);
    // The items sit close to the frame, as the forms' sizes expect: with the style's own margins
    // a group of a caption and one row of items in 44 pixels has no room left for the items.
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(0);
    setClickFromMouse(false);
    QObject::connect(buttons, &QButtonGroup::idClicked, box, [this](int id) {
        if (dying() || id == itemIndex_)
            return;
        itemIndex_ = id;
        runUserHandler(OnClick, this);
    });
}

TRadioGroup::~TRadioGroup() = default;

std::string TRadioGroup::Caption() const
{
    return plainCaptionOf(static_cast<QGroupBox*>(widget())->title());
}
void TRadioGroup::setCaption(const std::string& caption)
{
    static_cast<QGroupBox*>(widget())->setTitle(plainMnemonicText(caption));
}

TStrings& TRadioGroup::Items()
{
    return *items_;
}

void TRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    rebuild();
}

void TRadioGroup::rebuild()
{
    auto [buttons, layout] = partsOf(widget());
    for (QAbstractButton* b : buttons->buttons()) {
        buttons->removeButton(b);
        delete b;
    }
    const int count = items_->Count();
    const int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        auto* b = new GroupRadioButton(plainMnemonicText(items_->at(i)), widget());
        buttons->addButton(b, i);
        // Items fill the first column top to bottom, then the next, as the original library does.
        layout->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    if (itemIndex_ >= count)
        itemIndex_ = -1;
    showIndex();
}

void TRadioGroup::showIndex()
{
    QButtonGroup* buttons = partsOf(widget()).buttons;
    const QSignalBlocker block(buttons);
    if (itemIndex_ < 0) {
        // An exclusive group cannot uncheck its checked button; lift the rule while clearing.
        buttons->setExclusive(false);
        for (QAbstractButton* b : buttons->buttons())
            b->setChecked(false);
        buttons->setExclusive(true);
    } else if (QAbstractButton* b = buttons->button(itemIndex_)) {
        b->setChecked(true);
    }
}

void TRadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= items_->Count())
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    showIndex();
    if (index >= 0)
        callHandler(OnClick, this);
}

// ---------------------------------------------------------------- TCheckListBox

class TCheckListBox::ListItems : public ObservedStrings {
public:
    explicit ListItems(QListWidget* list) : list_(list) {}

protected:
    void inserted(int index) override
    {
        const QSignalBlocker block(list_);
        auto* item = new QListWidgetItem(toQt(at(index)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        list_->insertItem(index, item);
    }
    void deleted(int index) override
    {
        const QSignalBlocker block(list_);
        delete list_->takeItem(index);
    }
    void changed(int index) override
    {
        const QSignalBlocker block(list_);
        list_->item(index)->setText(toQt(at(index)));
    }
    void cleared() override
    {
        const QSignalBlocker block(list_);
        list_->clear();
    }

private:
    QListWidget* list_;
};

TCheckListBox::TCheckListBox(TWinControl* parent) : TControl(parent, new QListWidget)
{
    auto* list = static_cast<QListWidget*>(widget());
    items_ = std::make_unique<ListItems>(list);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    watch(list->viewport());
    QObject::connect(list, &QListWidget::itemChanged, list, [this] {
        if (!dying())
            runUserHandler(OnClickCheck, this);
    });
}

TCheckListBox::~TCheckListBox() = default;
TStrings& TCheckListBox::Items()
{
    return *items_;
}

bool TCheckListBox::Checked(int index) const
{
    checkListIndex(index, items_->Count());
    return static_cast<QListWidget*>(widget())->item(index)->checkState() == Qt::Checked;
}

void TCheckListBox::setChecked(int index, bool checked)
{
    checkListIndex(index, items_->Count());
    auto* list = static_cast<QListWidget*>(widget());
    const QSignalBlocker block(list);
    list->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TCheckListBox::ItemIndex() const
{
    return static_cast<QListWidget*>(widget())->currentRow();
}

void TCheckListBox::setItemIndex(int index)
{
    auto* list = static_cast<QListWidget*>(widget());
    const QSignalBlocker block(list);
    if (index < 0 || index >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else {
        list->setCurrentRow(index);
    }
}

// ---------------------------------------------------------------- TSpinEdit

namespace {
// A spin box whose own range is the whole int range, so that a value set from code is kept as
// it is; the arrows and the user's typing keep to the control's MinValue..MaxValue.
class SpinWidget : public QSpinBox {
public:
    SpinWidget() { setRange(INT_MIN, INT_MAX); }
    int userMin = 0;
    int userMax = 100;
    // The user typed since the value was last set from code; only typed text is brought into
    // the range when the user leaves the control.
    bool typed = false;
    void stepBy(int steps) override
    {
        const long long next = static_cast<long long>(value()) + steps;
        setValue(static_cast<int>(std::clamp<long long>(next, userMin, userMax)));
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        StepEnabled e = StepNone;
        if (value() < userMax)
            e |= StepUpEnabled;
        if (value() > userMin)
            e |= StepDownEnabled;
        return e;
    }
};
}  // namespace

TSpinEdit::TSpinEdit(TWinControl* parent) : TControl(parent, new SpinWidget)
{
    auto* spin = static_cast<SpinWidget*>(widget());
    spin->setKeyboardTracking(true);
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    if (edit) {
        watch(edit);
        QObject::connect(edit, &QLineEdit::textEdited, spin, [spin] { spin->typed = true; });
    }
    // User changes only: code sets block the signals.
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [this] {
        if (!dying())
            runUserHandler(OnChange, this);
    });
    QObject::connect(spin, &QSpinBox::editingFinished, spin, [this, spin] {
        if (dying() || !spin->typed)
            return;
        spin->typed = false;
        const int v = spin->value();
        const int kept = std::clamp(v, spin->userMin, spin->userMax);
        if (kept != v && !spin->text().isEmpty())
            spin->setValue(kept);
    });
}

int TSpinEdit::MinValue() const
{
    return static_cast<SpinWidget*>(widget())->userMin;
}
int TSpinEdit::MaxValue() const
{
    return static_cast<SpinWidget*>(widget())->userMax;
}
void TSpinEdit::setMinValue(int value)
{
    static_cast<SpinWidget*>(widget())->userMin = value;
}
void TSpinEdit::setMaxValue(int value)
{
    static_cast<SpinWidget*>(widget())->userMax = value;
}

int TSpinEdit::Value() const
{
    return os::parseInteger(Text());
}

void TSpinEdit::setValue(int value)
{
    auto* spin = static_cast<SpinWidget*>(widget());
    const QSignalBlocker block(spin);
    spin->typed = false;
    spin->setValue(value);
}

std::string TSpinEdit::Text() const
{
    auto* spin = static_cast<SpinWidget*>(widget());
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    return fromQt(edit ? edit->text() : spin->text());
}

void TSpinEdit::setText(const std::string& text)
{
    auto* spin = static_cast<SpinWidget*>(widget());
    const QSignalBlocker block(spin);
    spin->typed = false;
    if (auto v = os::tryParseInteger(text)) {
        spin->setValue(*v);
    } else if (QLineEdit* edit = spin->findChild<QLineEdit*>()) {
        edit->setText(toQt(text));
    }
}

// ---------------------------------------------------------------- TDateTimePicker

namespace {

// The text part of a date picker: a click selects the day, month or year it falls on, so that the
// digits typed next replace it (Qt's own edit left the cursor inside the number, where typed
// digits were refused).
class DateSectionEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        auto* picker = qobject_cast<QDateEdit*>(parentWidget());
        if (picker && event->button() == Qt::LeftButton && !hasSelectedText())
            picker->setSelectedSection(picker->currentSection());
    }
};

// A date typed from the keyboard, with or without the dots, reaches the picker as typed:
// - Tab and Shift+Tab leave the picker for the next or previous control, as they leave every
//   other control (Qt's date edit walks its own sections with Tab, so the keyboard stopped three
//   times in each); a dot still moves on from a day or month given in one digit ("3.6.2021");
// - a dot typed right after a day or month that its digits completed (Qt moves on by itself
//   then) is taken as that move, not as one more ("15.11.1999" was read as 15.05.1999);
// - a day the month shown does not have (31 while June is shown) is cut to the month's last day
//   by Qt while it is typed, and given back once the month or year typed next has it
//   ("31.12.2020" typed over a June date was read as 30.12.2020).
class DatePickerWidget : public QDateEdit {
public:
    DatePickerWidget() { setLineEdit(new DateSectionEdit(this)); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                startTyping();
                QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab
                                            && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return QDateEdit::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        if (text == QStringLiteral(".") && std::exchange(completedBy_, false)) {
            event->accept();
            return;
        }
        completedBy_ = false;
        const bool digit = text.size() == 1 && text.at(0).isDigit();
        const Section before = currentSection();
        // The day as typed so far: a digit after one typed digit continues it, any other starts it.
        const QString typedBefore = sectionText(DaySection);
        const bool continuesDay =
            before == DaySection && typedBefore.size() == 1 && !lineEdit()->hasSelectedText();
        QDateEdit::keyPressEvent(event);
        if (!digit)
            return;
        completedBy_ = currentSection() != before;
        if (before == DaySection) {
            const int typed = (continuesDay ? typedBefore + text : text).toInt();
            wantedDay_ = typed > date().day() && typed <= 31 ? typed : 0;
        } else if (wantedDay_ > 0) {
            const QDate wanted(date().year(), date().month(), wantedDay_);
            if (wanted.isValid()) {
                wantedDay_ = 0;
                setDate(wanted);
            }
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        startTyping();
        QDateEdit::focusInEvent(event);
    }

private:
    void startTyping()
    {
        completedBy_ = false;
        wantedDay_ = 0;
    }

    bool completedBy_ = false;  // the last key was a digit that completed its day or month
    int wantedDay_ = 0;         // a typed day that Qt cut to the last day of the month shown
};

}  // namespace

TDateTimePicker::TDateTimePicker(TWinControl* parent) : TControl(parent, new DatePickerWidget)
{
    auto* edit = static_cast<QDateEdit*>(widget());
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(QDate(1800, 1, 1));
    edit->setMaximumDate(QDate(9999, 12, 31));
    edit->setDate(QDate::currentDate());
    if (QLineEdit* line = edit->findChild<QLineEdit*>())
        watch(line);
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [this] {
        if (!dying())
            runUserHandler(OnChange, this);
    });
}

os::Date TDateTimePicker::Date() const
{
    const QDate d = static_cast<QDateEdit*>(widget())->date();
    return os::Date{d.year(), d.month(), d.day()};
}

void TDateTimePicker::setDate(const os::Date& date)
{
    auto* edit = static_cast<QDateEdit*>(widget());
    const QDate d(date.year, date.month, date.day);
    if (!d.isValid())
        throw os::RangeError("Неверная дата " + os::formatShortDate(date));
    const QSignalBlocker block(edit);
    edit->setDate(d);
}

bool TDateTimePicker::DroppedDown() const
{
    QCalendarWidget* calendar = static_cast<QDateEdit*>(widget())->calendarWidget();
    return calendar && calendar->isVisible();
}

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(TWinControl* parent) : TControl(parent, new QProgressBar)
{
    auto* bar = static_cast<QProgressBar*>(widget());
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
}

void TProgressBar::setMin(int value)
{
    min_ = value;
    max_ = std::max(max_, min_);
    static_cast<QProgressBar*>(widget())->setRange(min_, max_);
    setPosition(position_);
}

void TProgressBar::setMax(int value)
{
    max_ = value;
    min_ = std::min(min_, max_);
    static_cast<QProgressBar*>(widget())->setRange(min_, max_);
    setPosition(position_);
}

void TProgressBar::setPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    auto* bar = static_cast<QProgressBar*>(widget());
    bar->setValue(position_);
    // Painted at once: the program may be busy and not handling events.
    if (bar->isVisible())
        bar->repaint();
}
