#pragma once
// Plain types shared by every control: the base object, rectangles, colours, alignment,
// and the shapes of the event handlers.
#include <cstdint>
#include <functional>
#include <string>

// Base of every control, menu item and form; the Sender of every event.
class TObject {
public:
    virtual ~TObject() = default;

    // A free integer for the program's own use (menu items built at run time carry their
    // record number here).
    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The object's name, for messages and tests; nothing depends on it.
    const std::string& Name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    int tag_ = 0;
    std::string name_;
};

struct TPoint {
    int X = 0;
    int Y = 0;
};

// Left/Top inclusive, Right/Bottom exclusive, as the original library counts.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom)
{
    return TRect{left, top, right, bottom};
}

// 0x00BBGGRR for plain colours; system colours have the top byte 0xFF and are resolved
// from the desktop's palette when drawn.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;

// Placement of a control inside its parent; aligned controls are laid out in the order
// top, bottom, left, right, client, each group in creation order; hidden ones take no room.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Sides whose distance to the parent's edge a control keeps when the parent is resized.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

enum TCursor { crDefault, crHandPoint, crHourGlass };

// Border of a control or a window. A control (a memo) takes bsNone or bsSingle; a form takes
// bsSingle (fixed size), bsSizeable or bsDialog (fixed size); bsNone on a form is a window without
// a frame or title bar.
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
using TFormBorderStyle = TBorderStyle;

// Event shapes. Every handler is a std::function member of its control; an empty one does nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key is the typed character: 13 Enter, 27 Esc, 8 Backspace, ASCII as is, a Cyrillic letter as
// its Windows-1251 byte. Setting Key to 0 swallows the key.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
