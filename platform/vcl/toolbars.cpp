/*
 * Lays out a tool bar's controls left to right with added gaps, wraps a Qt tool button as a
 * picture button, and shows a status bar as one sunken plain-text label. The bar keeps gap widths
 * indexed by control position. AddGap, the size setters, a speed button built on the bar and a
 * change of its visibility all end in arrange, which moves the controls again. A speed button
 * picks its icon and text style again through showGlyph whenever its glyph, caption or layout
 * changes.
 */
#include "platform/vcl/toolbars.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "platform/vcl/guard.h"
#include "platform/vcl/qt_util.h"

// ---------------------------------------------------------------- TToolBar

TToolBar::TToolBar(TWinControl* parent) : TControl(parent, new QFrame)
{
    setHeight(28);
    setAlign(alTop);
}

void TToolBar::AddGap(int width)
{
    // The gap is stored at the index the next added control will get, and arrange adds it before
    // that control. Two calls at the same point add up, so AddGap(4) twice gives an 8-pixel gap.
    const size_t at = Controls().size();
    if (gapsAfter_.size() <= at)
        gapsAfter_.resize(at + 1, 0);
    gapsAfter_[at] += width;
    arrange();
}

void TToolBar::setButtonWidth(int width)
{
    buttonWidth_ = width;
    // arrange only moves the controls; it does not resize those already on the bar.
    arrange();
}

void TToolBar::setButtonHeight(int height)
{
    buttonHeight_ = height;
    arrange();
}

void TToolBar::arrange()
{
    int x = 0;
    const auto& controls = Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (i < gapsAfter_.size())
            x += gapsAfter_[i];
        TControl* c = controls[i];
        if (!c->Visible())
            continue;
        // Centred vertically; a control taller than the bar is pinned to the top rather than given
        // a negative y. Example: a bar 28 high and a button 22 high give y = 3.
        const int y = std::max(0, (Height() - c->Height()) / 2);
        c->widget()->move(x, y);
        x += c->Width();
    }
}

// ---------------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(TWinControl* parent)
    : TControl(parent, new QToolButton), glyph_(std::make_unique<TPicture>())
{
    auto* button = static_cast<QToolButton*>(widget());
    // A picture button never takes the keyboard focus, neither from Tab nor from its click: the
    // focus stays on the list or field the user works in, and no key can press a button, shown
    // or hidden, that the user cannot see is focused. Each has a menu item for the keyboard.
    button->setFocusPolicy(Qt::NoFocus);
    setClickFromMouse(false);
    glyph_->onChanged = [this] { showGlyph(); };
    // The dying check keeps the click handler from running on a button being torn down.
    QObject::connect(button, &QToolButton::clicked, button, [this] {
        if (!dying())
            runUserHandler(OnClick, this);
    });
    // On a tool bar the button takes the bar's current button size, and the bar re-runs its layout
    // to place it after the earlier controls.
    if (auto* bar = dynamic_cast<TToolBar*>(parent)) {
        setFlat(true);
        widget()->resize(bar->ButtonWidth(), bar->ButtonHeight());
        bar->arrange();
    } else {
        showGlyph();
    }
}

TSpeedButton::~TSpeedButton() = default;

std::string TSpeedButton::Caption() const
{
    return plainCaptionOf(static_cast<QToolButton*>(widget())->text());
}

void TSpeedButton::setCaption(const std::string& caption)
{
    static_cast<QToolButton*>(widget())->setText(plainMnemonicText(caption));
    showGlyph();
}

void TSpeedButton::setFlat(bool on)
{
    flat_ = on;
    static_cast<QToolButton*>(widget())->setAutoRaise(on);
}

void TSpeedButton::setLayout(TButtonLayout layout)
{
    layout_ = layout;
    showGlyph();
}

void TSpeedButton::setVisible(bool visible)
{
    TControl::setVisible(visible);
    if (auto* bar = dynamic_cast<TToolBar*>(Parent()))
        bar->arrange();
}

void TSpeedButton::showGlyph()
{
    auto* button = static_cast<QToolButton*>(widget());
    if (glyph_->Empty()) {
        button->setIcon(QIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    const QImage& image = glyph_->image();
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(image.size());
    // Top and bottom layouts both put the text under the icon, and left and right both put it
    // beside, so blGlyphRight shows the same as blGlyphLeft.
    if (button->text().isEmpty())
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    else if (layout_ == blGlyphTop || layout_ == blGlyphBottom)
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    else
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// ---------------------------------------------------------------- TStatusBar

TStatusBar::TStatusBar(TWinControl* parent) : TControl(parent, new QLabel)
{
    auto* label = static_cast<QLabel*>(widget());
    // Plain text, so the panel shows any markup characters literally.
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHeight(19);
    setAlign(alBottom);
}

std::string TStatusBar::PanelText() const
{
    return fromQt(static_cast<QLabel*>(widget())->text());
}
void TStatusBar::setPanelText(const std::string& text)
{
    static_cast<QLabel*>(widget())->setText(toQt(text));
}
