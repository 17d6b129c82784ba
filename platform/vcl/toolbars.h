#pragma once
// Tool bars with flat picture buttons and fixed gaps, picture buttons on any parent, and the
// status bar with its one panel.
#include <memory>
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/graphics.h"

// Aligned to the top of its parent; its buttons stand left to right in creation order, with
// the gaps added between them. A hidden button takes no room; the gaps stay.
class TToolBar : public TControl {
public:
    explicit TToolBar(TWinControl* parent);
    // A fixed gap of that many pixels after the controls added so far.
    void AddGap(int width);
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void setButtonWidth(int width);
    void setButtonHeight(int height);
    // Lays the buttons out again (after a button was added, hidden or shown).
    void arrange();

private:
    std::vector<int> gapsAfter_;  // gap width before control i (indexed by control index)
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    friend class TSpeedButton;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A button showing a picture and/or a caption; flat by default on a tool bar. It never takes the
// keyboard focus: only the mouse presses it.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TWinControl* parent);
    ~TSpeedButton() override;
    std::string Caption() const;
    void setCaption(const std::string& caption);
    TPicture& Glyph() { return *glyph_; }
    bool Flat() const { return flat_; }
    void setFlat(bool on);
    TButtonLayout Layout() const { return layout_; }
    void setLayout(TButtonLayout layout);
    void setVisible(bool visible) override;

private:
    void showGlyph();
    std::unique_ptr<TPicture> glyph_;
    bool flat_ = false;
    TButtonLayout layout_ = blGlyphLeft;
};

// The original library's picture push button behaves the same here.
using TBitBtn = TSpeedButton;

// Aligned to the bottom of its parent, one panel as wide as the bar.
class TStatusBar : public TControl {
public:
    explicit TStatusBar(TWinControl* parent);
    std::string PanelText() const;
    void setPanelText(const std::string& text);
};
