/*
 * Joins each TControl to its Qt widget and turns Qt events into the control's handlers. A
 * ControlHooks object filters events for the widget, its client widget and any watched part. It
 * finds a widget's control through a property set by mark, walking up to the nearest marked
 * ancestor. Key presses are tracked per delivery, so that a key passing up from child to parent
 * reaches only the first control that sees it. TControl also keeps its list of child controls and
 * places them by align and anchors in realign, which runs after changes of bounds, visibility,
 * alignment or client size.
 */
#include "platform/vcl/control.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

#include <array>
#include <vector>

#include "platform/os/codepage.h"
#include "platform/vcl/control_p.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/qt_util.h"

namespace {
const char* const kControlProperty = "korvelControl";
}

// A colour with every bit of the top byte set names a palette role, and any unlisted one reads as
// the window colour. Any other colour holds red in the low byte, then green, then blue, so
// 0x0000FF gives pure red.
QColor toQColor(TColor color)
{
    if ((color & 0xFF000000u) == 0xFF000000u) {
        const QPalette palette = QApplication::palette();
        switch (color) {
        case clBtnFace:
            return palette.color(QPalette::Button);
        case clWindow:
            return palette.color(QPalette::Base);
        case clWindowText:
            return palette.color(QPalette::Text);
        case clHighlight:
            return palette.color(QPalette::Highlight);
        case clHighlightText:
            return palette.color(QPalette::HighlightedText);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Gives the key's first character as one Windows-1251 byte, or 0 when there is no text or the
// character has no single byte there. A '?' from the conversion counts as no match; a typed '?' is
// returned earlier by the ASCII branch.
char keyCharOf(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar c = text.at(0);
    if (c.unicode() < 0x80)
        return static_cast<char>(c.unicode());
    const std::string bytes = os::utf8ToCp1251(fromQt(QString(c)));
    if (bytes.size() != 1 || bytes[0] == '?')
        return 0;
    return bytes[0];
}

namespace {

// A key press being delivered, and where each watcher saw it first (held so that a widget
// destroyed during the delivery reads as gone).
struct KeyInFlight {
    const QEvent* event;
    // Indexed by KeyWatcher. A QPointer turns null when its widget is destroyed, which
    // keySeenBefore reads as "seen".
    std::array<QPointer<QWidget>, 2> seenAt;
    // Value-initialised, so a new entry starts unseen by every watcher.
    std::array<bool, 2> seen{};
};

// The deliveries in progress, innermost last: a handler that runs a message box's loop gets the
// box's keys delivered inside the key that opened it.
std::vector<KeyInFlight>& keysInFlight()
{
    static std::vector<KeyInFlight> keys;
    return keys;
}

KeyInFlight* inFlight(const QEvent* keyEvent)
{
    // An event in flight is alive, so no other event can stand at its address meanwhile.
    auto& keys = keysInFlight();
    // Searched from the innermost delivery, the newest one.
    for (auto k = keys.rbegin(); k != keys.rend(); ++k)
        if (k->event == keyEvent)
            return &*k;
    return nullptr;
}

}  // namespace

KeyDeliveryScope::KeyDeliveryScope(const QEvent* keyEvent)
{
    // A scope opened for an event already in flight leaves the entry to the outer scope, which
    // alone pops it.
    if (inFlight(keyEvent))
        return;
    keysInFlight().push_back(KeyInFlight{keyEvent, {}});
    opened_ = true;
}

KeyDeliveryScope::~KeyDeliveryScope()
{
    // Pops the last entry, which is this scope's own as long as scopes end in the reverse order
    // they began.
    if (opened_)
        keysInFlight().pop_back();
}

// True when this watcher already saw the key at a descendant of `to`, or at a widget destroyed
// since. Otherwise it records `to` as where the key was seen and returns false. A key outside
// every delivery scope is never reported as seen. For example, a key first filtered at a line edit
// returns true when its parent frame filters it next.
bool keySeenBefore(KeyWatcher watcher, const QEvent* keyEvent, QWidget* to)
{
    KeyInFlight* key = inFlight(keyEvent);
    if (!key)
        return false;
    const auto w = static_cast<size_t>(watcher);
    if (key->seen[w]) {
        const QWidget* first = key->seenAt[w];
        // The same widget seeing the key again, or an unrelated widget, is not a repeat and
        // becomes the new place of first sight.
        if (!first || (to != first && to->isAncestorOf(first)))
            return true;
    }
    key->seen[w] = true;
    key->seenAt[w] = to;
    return false;
}

// ---------------------------------------------------------------- ControlHooks

ControlHooks::ControlHooks(TControl* control) : QObject(control->widget()), control_(control) {}

void ControlHooks::mark(QWidget* widget, TControl* control)
{
    // Stores the control as a raw pointer in a dynamic property, which controlOf reads back.
    widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

TControl* ControlHooks::controlOf(const QWidget* widget)
{
    // An unmarked inner part of a composite control resolves to that control. A widget of a nested
    // control resolves to the nested control, since it is marked itself.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControlProperty);
        if (v.isValid())
            return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

bool ControlHooks::ownsTarget(QWidget* target) const
{
    // Keeps an event on a child control's widget from also counting as this control's own.
    return controlOf(target) == control_;
}

bool ControlHooks::eventFilter(QObject* watched, QEvent* event)
{
    TControl* c = control_;
    // Once destruction has begun, events pass through untouched, so no handler runs on a
    // half-destroyed control.
    if (c->dying_)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // A click is taken on the left button's release. It only counts for controls that opt in
        // through clickFromMouse_ and only if the release is still inside the widget.
        if (!c->clickFromMouse_ || me->button() != Qt::LeftButton || !c->OnClick)
            break;
        if (!w->rect().contains(me->position().toPoint()))
            break;
        // The release must land on this control's own area, not on a child control's widget inside
        // it.
        QWidget* hit = w->childAt(me->position().toPoint());
        if (hit && !ownsTarget(hit))
            break;
        if (!ownsTarget(w))
            break;
        runUserHandler(c->OnClick, c);
        break;
    }
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        QWidget* hit = w->childAt(me->position().toPoint());
        if ((hit && !ownsTarget(hit)) || !ownsTarget(w) || !c->OnDblClick)
            break;
        runUserHandler(c->OnDblClick, c);
        break;
    }
    case QEvent::KeyPress: {
        // Forms get their keys through the key preview; a control only its own ones.
        if (keySeenBefore(KeyWatcher::Controls, event, w))
            break;
        if (!c->parent_ || !c->OnKeyPress || !ownsTarget(w))
            break;
        char key = keyCharOf(static_cast<QKeyEvent*>(event)->text());
        // Keys with no single-byte character, such as arrows with empty text, are not reported.
        if (key == 0)
            break;
        runUserHandler(c->OnKeyPress, c, key);
        // The handler may change `key`; setting it to 0 consumes the press, so the widget never
        // receives it.
        if (key == 0)
            return true;
        break;
    }
    case QEvent::ContextMenu: {
        // Shows the menu through runGuarded and consumes the event, so the widget's own context
        // menu does not also appear.
        if (!c->popupMenu_ || !ownsTarget(w))
            break;
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        TPopupMenu* menu = c->popupMenu_;
        runGuarded([menu, at] { menu->Popup(at.x(), at.y()); });
        return true;
    }
    case QEvent::Resize:
        // A resize of the client area lays out the children. A resize of the outer widget goes to
        // OnResize as one not made by code.
        if (w == c->client_)
            c->realign();
        if (w == c->widget_)
            c->reportResize(false);
        break;
    default:
        break;
    }
    return false;
}

// ---------------------------------------------------------------- TFont

void TFont::setColor(TColor color)
{
    // Each setter reapplies the whole font and colour to the owner's widget at once, so owner_
    // must be set before any setter runs.
    color_ = color;
    owner_->applyFont();
}
void TFont::setBold(bool bold)
{
    bold_ = bold;
    owner_->applyFont();
}
void TFont::setSize(int size)
{
    size_ = size;
    owner_->applyFont();
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TControl* parent, QWidget* widget, QWidget* client)
    : parent_(parent), widget_(widget), client_(client ? client : widget), hooks_(nullptr)
{
    hooks_ = new ControlHooks(this);
    ControlHooks::mark(widget_, this);
    widget_->installEventFilter(hooks_);
    // The client widget is filtered too, because its resize drives realign.
    if (client_ != widget_)
        client_->installEventFilter(hooks_);
    if (parent_) {
        // The child joins the parent's list before its widget moves into the parent's client area
        // and is shown.
        parent_->addChild(this);
        widget_->setParent(parent_->clientWidget());
        widget_->show();
    }
}

TControl::~TControl()
{
    // The whole subtree is marked first, so the deletes below start neither handlers nor layouts.
    markDying();
    // Each child's destructor removes it from childList_, so deleting the back shrinks the list
    // until it is empty.
    while (!childList_.empty())
        delete childList_.back();
    if (parent_)
        parent_->removeChild(this);
    delete widget_;
}

void TControl::markDying()
{
    dying_ = true;
    for (TControl* child : childList_)
        child->markDying();
}

void TControl::addChild(TControl* child)
{
    childList_.push_back(child);
}

void TControl::removeChild(TControl* child)
{
    std::erase(childList_, child);
    // A dying parent skips the layout, as its children are being torn down.
    if (!dying_)
        realign();
}

void TControl::watch(QWidget* part)
{
    part->installEventFilter(hooks_);
}

int TControl::Left() const
{
    return widget_->x();
}
int TControl::Top() const
{
    return widget_->y();
}
int TControl::Width() const
{
    return widget_->width();
}
int TControl::Height() const
{
    return widget_->height();
}

void TControl::setLeft(int left)
{
    SetBounds(left, Top(), Width(), Height());
}
void TControl::setTop(int top)
{
    SetBounds(Left(), top, Width(), Height());
}
void TControl::setWidth(int width)
{
    SetBounds(Left(), Top(), width, Height());
}
void TControl::setHeight(int height)
{
    SetBounds(Left(), Top(), Width(), height);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Negative sizes are clamped to 0. The anchor distances are then taken from the new bounds, so
    // later layouts keep this placement.
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
    noteAnchorDistances();
    if (parent_ && align_ != alNone)
        parent_->realign();
    if (client_ == widget_)
        realign();
    boundsChanged();
    reportResize(true);
}

void TControl::reportResize(bool fromCode)
{
    const int w = widget_->width(), h = widget_->height();
    // Only a change from the last reported size counts. So the call from code and the resize event
    // that follows the same change call OnResize once between them.
    if (w == reportedWidth_ && h == reportedHeight_)
        return;
    reportedWidth_ = w;
    reportedHeight_ = h;
    if (!OnResize || dying_)
        return;
    // A size set by code calls the handler directly; one from the window system goes through
    // runUserHandler.
    if (fromCode)
        callHandler(OnResize, this);
    else
        runUserHandler(OnResize, this);
}

int TControl::ClientWidth() const
{
    return client_->width();
}
int TControl::ClientHeight() const
{
    return client_->height();
}
void TControl::setClientWidth(int width)
{
    // Adds the current frame, which is outer width minus client width: with outer 100 and client
    // 80, setClientWidth(200) sets the width to 220.
    setWidth(width + (widget_->width() - client_->width()));
}
void TControl::setClientHeight(int height)
{
    setHeight(height + (widget_->height() - client_->height()));
}

void TControl::setVisible(bool visible)
{
    visible_ = visible;
    widget_->setVisible(visible);
    if (parent_ && align_ != alNone)
        parent_->realign();
}

void TControl::setEnabled(bool enabled)
{
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

void TControl::setHint(const std::string& hint)
{
    hint_ = hint;
    // Escaped and marked as rich text so that the tool tip shows the text exactly as it stands.
    widget_->setToolTip(hint.empty() ? QString()
                                     : QStringLiteral("<p style='white-space:pre'>")
                                           + toQt(hint).toHtmlEscaped() + QStringLiteral("</p>"));
}

void TControl::setAlign(TAlign align)
{
    align_ = align;
    if (parent_)
        parent_->realign();
}

void TControl::setAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    noteAnchorDistances();
}

// Notes the gaps to the right and bottom edges of the parent's client area, which realign then
// keeps. For example, a control 50 wide at 30 in a client 200 wide keeps 120 on its right.
void TControl::noteAnchorDistances()
{
    if (!parent_)
        return;
    anchorRight_ = parent_->ClientWidth() - (Left() + Width());
    anchorBottom_ = parent_->ClientHeight() - (Top() + Height());
}

void TControl::setCursor(TCursor cursor)
{
    cursor_ = cursor;
    switch (cursor) {
    case crHandPoint:
        widget_->setCursor(Qt::PointingHandCursor);
        break;
    case crHourGlass:
        widget_->setCursor(Qt::WaitCursor);
        break;
    case crDefault:
        widget_->unsetCursor();
        break;
    }
}

void TControl::applyFont()
{
    QFont f = widget_->font();
    f.setBold(font_.Bold());
    if (font_.Size() > 0)
        f.setPointSize(font_.Size());
    widget_->setFont(f);
    QPalette p = widget_->palette();
    // clWindowText takes the text colours of the widget's default palette rather than one fixed
    // colour.
    if (font_.Color() == clWindowText) {
        const QPalette base = QApplication::palette(widget_);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, base.color(role));
    } else {
        const QColor c = toQColor(font_.Color());
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, c);
    }
    widget_->setPalette(p);
}

TPoint TControl::ClientToScreen(const TPoint& point) const
{
    const QPoint global = client_->mapToGlobal(QPoint(point.X, point.Y));
    return TPoint{global.x(), global.y()};
}

void TControl::SetFocus()
{
    widget_->setFocus(Qt::OtherFocusReason);
}
bool TControl::Focused() const
{
    return widget_->hasFocus();
}
void TControl::BringToFront()
{
    widget_->raise();
}
void TControl::SendToBack()
{
    widget_->lower();
}
void TControl::Repaint()
{
    widget_->repaint();
}
void TControl::Invalidate()
{
    widget_->update();
}

// Calls OnClick directly, unlike a mouse click, which goes through runUserHandler.
void TControl::Click()
{
    callHandler(OnClick, this);
}

void TControl::realign()
{
    if (realigning_ || dying_)
        return;
    // realigning_ stops recursion: placing a child can resize this client and come back here
    // through the resize event.
    realigning_ = true;
    const int width = client_->width();
    const int height = client_->height();
    int top = 0, bottom = height, left = 0, right = width;
    // Children are moved with setGeometry rather than SetBounds. So their noted anchor distances
    // stay, and this parent's layout is not started again.
    auto place = [](TControl* c, int x, int y, int w, int h) {
        c->widget_->setGeometry(x, y, std::max(0, w), std::max(0, h));
        if (c->client_ == c->widget_)
            c->realign();
    };
    // Kinds are placed in a fixed order, each taking a strip off what is left. Top and bottom
    // strips span the full width, left and right ones span the height between those strips, and
    // alClient takes the rest. For example, a client 100 high with a 20-high top child and a
    // 30-high bottom child leaves 50 for the others.
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : childList_) {
            if (c->align_ != kind || !c->visible_)
                continue;
            switch (kind) {
            case alTop:
                place(c, 0, top, width, c->Height());
                top += c->Height();
                break;
            case alBottom:
                bottom -= c->Height();
                place(c, 0, bottom, width, c->Height());
                break;
            case alLeft:
                place(c, left, top, c->Width(), bottom - top);
                left += c->Width();
                break;
            case alRight:
                right -= c->Width();
                place(c, right, top, c->Width(), bottom - top);
                break;
            case alClient:
                place(c, left, top, right - left, bottom - top);
                break;
            default:
                break;
            }
        }
    }
    // Unaligned children anchored right or bottom keep their noted distances: with the opposite
    // anchor as well they stretch, otherwise they move. Children anchored only left and top stay
    // where they are.
    for (TControl* c : childList_) {
        if (c->align_ != alNone)
            continue;
        const TAnchors a = c->anchors_;
        if (!(a & (akRight | akBottom)))
            continue;
        int x = c->Left(), y = c->Top(), w = c->Width(), h = c->Height();
        if (a & akRight) {
            // With akLeft and akRight, in a client grown to 300, a control at 30 with a right gap
            // of 120 becomes 150 wide.
            if (a & akLeft)
                w = width - x - c->anchorRight_;
            else
                x = width - w - c->anchorRight_;
        }
        if (a & akBottom) {
            if (a & akTop)
                h = height - y - c->anchorBottom_;
            else
                y = height - h - c->anchorBottom_;
        }
        place(c, x, y, w, h);
    }
    realigning_ = false;
}
