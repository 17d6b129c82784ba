#pragma once
// Pictures (loaded by file extension: .jpg/.jpeg through libjpeg, every other format Qt reads
// through Qt: .bmp, .png, .gif, ...), the drawing
// surface handed to owner-draw events, and the image control.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/os/errors.h"
#include "platform/vcl/control.h"

class QImage;
class QPainter;

// A picture file that cannot be read (missing, unknown extension, damaged).
class EPictureError : public os::Error {
public:
    using os::Error::Error;
};

class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // Reads the file by its extension, in any letter case: .jpg and .jpeg through libjpeg, every
    // other extension of a format Qt reads (.bmp, .png, .gif, .ppm, ...) through Qt. On failure
    // (an unknown extension, a missing or damaged file) raises EPictureError naming the file and
    // keeps the previous picture.
    void LoadFromFile(const std::string& path);
    // Reads a picture in XPM form compiled into the program: `#include "icon.xpm"` declares
    // the array icon_xpm, and LoadFromXpm(icon_xpm) reads it. A malformed picture raises
    // EPictureError and keeps the previous picture.
    template <std::size_t N>
    void LoadFromXpm(const char* const (&xpm)[N])
    {
        LoadFromXpm(xpm, N);
    }
    // The same for an array of `count` lines.
    void LoadFromXpm(const char* const* lines, std::size_t count);
    void Assign(const TPicture& other);
    void Clear();
    bool Empty() const;
    int Width() const;
    int Height() const;

    // The filter for picture-open dialogs: the formats LoadFromFile reads.
    static std::string openDialogFilter();

    const QImage& image() const;
    void setImage(const QImage& image);
    // Runs after every change (the control showing the picture repaints).
    std::function<void()> onChanged;

private:
    std::unique_ptr<QImage> image_;
};

// Drawing surface of an owner-draw event, in the control's coordinates.
class TCanvas {
public:
    explicit TCanvas(QPainter& painter) : painter_(painter) {}
    TColor BrushColor() const { return brush_; }
    void setBrushColor(TColor color) { brush_ = color; }
    TColor FontColor() const { return font_; }
    void setFontColor(TColor color) { font_ = color; }
    // Fills the rectangle with the brush colour.
    void FillRect(const TRect& rect);
    // Draws plain text with its top-left corner at (x, y) in the font colour.
    void TextOut(int x, int y, const std::string& text);
    // Draws plain text clipped to the rectangle, filling it with the brush colour first.
    void TextRect(const TRect& rect, int x, int y, const std::string& text);

    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    TColor brush_ = clWindow;
    TColor font_ = clWindowText;
};

// A picture on a form: stretched to the control's size or at its own size, centred or at the
// top-left corner; OnClick on a click.
class TImage : public TControl {
public:
    explicit TImage(TWinControl* parent);
    ~TImage() override;
    TPicture& Picture() { return *picture_; }
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    bool Center() const { return center_; }
    void setCenter(bool on);
    // With Stretch: keep the aspect ratio.
    bool Proportional() const { return proportional_; }
    void setProportional(bool on);

private:
    void showPicture();
    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
};
