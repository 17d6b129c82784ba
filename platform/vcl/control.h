#pragma once
// TControl: what every control has (position, size, own visibility, enabled state, hint, font,
// alignment, the click/double-click/key events) and the ownership of its child controls.
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/types.h"

class QWidget;
class ControlHooks;
class TControl;
class TPopupMenu;

// Font of a control: changes apply at once.
class TFont {
public:
    TColor Color() const { return color_; }
    void setColor(TColor color);
    bool Bold() const { return bold_; }
    void setBold(bool bold);
    // Point size; 0 keeps the desktop's default.
    int Size() const { return size_; }
    void setSize(int size);

private:
    friend class TControl;
    explicit TFont(TControl* owner) : owner_(owner) {}
    TControl* owner_;
    TColor color_ = clWindowText;
    bool bold_ = false;
    int size_ = 0;
};

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The parent owns its children: create controls with `new TButton(parent)` and never delete
    // them; they go with their parent (a form's go with the form).
    TControl* Parent() const { return parent_; }

    // Position and size in pixels, relative to the parent's client area.
    virtual int Left() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    virtual void setLeft(int left);
    virtual void setTop(int top);
    virtual void setWidth(int width);
    virtual void setHeight(int height);
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const;
    virtual int ClientHeight() const;
    virtual void setClientWidth(int width);
    virtual void setClientHeight(int height);

    // The control's own flag, as last set; not whether it is on screen now.
    bool Visible() const { return visible_; }
    virtual void setVisible(bool visible);
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Tool tip, plain text.
    const std::string& Hint() const { return hint_; }
    void setHint(const std::string& hint);

    TAlign Align() const { return align_; }
    void setAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void setAnchors(TAnchors anchors);

    TCursor Cursor() const { return cursor_; }
    void setCursor(TCursor cursor);

    // The menu a right click on the control opens at the mouse (not owned; nullptr: none).
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void setPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }

    // A point of the control's client area in screen coordinates (for Popup(x, y)).
    TPoint ClientToScreen(const TPoint& point) const;

    void SetFocus();
    bool Focused() const;
    void BringToFront();
    void SendToBack();
    // Repaints at once (also while the program is busy and not handling events).
    void Repaint();
    // Schedules a repaint.
    void Invalidate();

    const std::vector<TControl*>& Controls() const { return childList_; }

    // A user's click or double click inside the control, and a typed character while it has the
    // focus. Buttons, check boxes and radio controls raise OnClick for their own click.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnResize;

    // Runs OnClick from code (a button's Click()).
    virtual void Click();

    // The Qt widget, for the layer's own code and its tests.
    QWidget* widget() const { return widget_; }
    // The widget children are placed in.
    QWidget* clientWidget() const { return client_; }

protected:
    // Takes ownership of the widget; parent may be nullptr only for forms.
    TControl(TControl* parent, QWidget* widget, QWidget* client = nullptr);

    // Whether a mouse click on the widget raises OnClick (false for controls whose click comes
    // from their own signal).
    void setClickFromMouse(bool on) { clickFromMouse_ = on; }
    // Runs after SetBounds placed the control (a control with a companion places it here).
    virtual void boundsChanged() {}
    // Watches a sub-widget (an editor inside a combo box) for keys and clicks too.
    void watch(QWidget* part);
    // Lays out the aligned and anchored children after a size change of the client area.
    void realign();
    virtual void applyFont();
    // True while the control is being destroyed: no event may run.
    bool dying() const { return dying_; }
    // Records the control's own Visible flag for a control whose visibility is not its widget's
    // (a tab sheet's is its tab).
    void keepVisibleFlag(bool visible) { visible_ = visible; }

private:
    friend class ControlHooks;
    friend class TFont;
    friend class TForm;
    void addChild(TControl* child);
    void removeChild(TControl* child);
    void markDying();
    void noteAnchorDistances();
    // Raises OnResize when the size differs from the one last reported.
    void reportResize(bool fromCode);

    TControl* parent_;
    QWidget* widget_;
    QWidget* client_;
    ControlHooks* hooks_;
    std::vector<TControl*> childList_;
    bool visible_ = true;
    bool enabled_ = true;
    bool clickFromMouse_ = true;
    bool dying_ = false;
    bool realigning_ = false;
    std::string hint_;
    TAlign align_ = alNone;
    TAnchors anchors_ = akLeft | akTop;
    int anchorRight_ = 0;   // distance of the right edge to the parent's right edge
    int anchorBottom_ = 0;  // distance of the bottom edge to the parent's bottom edge
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
    TFont font_{this};
    int reportedWidth_ = -1;
    int reportedHeight_ = -1;
};

// The original library's name for a control that holds others; every control here can.
using TWinControl = TControl;
