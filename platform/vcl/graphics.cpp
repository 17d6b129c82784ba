/*
 * Loads pictures from files or from XPM arrays compiled into the program into a QImage that
 * TPicture owns, draws fills and text for owner-draw events through a borrowed QPainter, and shows
 * a picture in a widget-backed control. TPicture picks its decoder by the lowercased file
 * extension: decodeJpeg for jpg and jpeg, and QImage::loadFromData for every other extension that
 * Qt's reader lists. Every successful change of the picture calls onChanged, and TImage sets that
 * callback to schedule a repaint of its ImageWidget. On each paint, ImageWidget reads the picture
 * and the Stretch, Proportional and Center flags afresh. A failed load throws EPictureError before
 * the stored image is touched.
 */
#include "platform/vcl/graphics.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/os/files.h"
#include "platform/vcl/jpeg_reader.h"
#include "platform/vcl/qt_util.h"

// ---------------------------------------------------------------- TPicture

TPicture::TPicture() : image_(std::make_unique<QImage>()) {}
TPicture::~TPicture() = default;

// Only the text after the last dot of the file-name part counts, so a dot in a directory name is
// ignored: "a.b/photo" gives an empty string, and "Photo.JPG" gives "jpg".
static std::string lowerExtension(const std::string& path)
{
    const std::string name = os::fileNameOf(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = name.substr(dot + 1);
    // Each byte goes through unsigned char, so bytes above 127 never reach std::tolower as
    // negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

namespace {
bool isJpegExtension(const std::string& ext)
{
    return ext == "jpg" || ext == "jpeg";
}

// The extensions of the picture files the loader reads, in lower case: every format the Qt in use
// reads (BMP, PNG, GIF, ... as its plug-ins offer them), JPEG among them.
std::vector<std::string> readableExtensions()
{
    std::vector<std::string> extensions;
    // Entries that are equal after lowercasing are added once, and Qt's order is kept.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        std::string ext = format.toLower().toStdString();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
            extensions.push_back(std::move(ext));
    }
    // jpg and jpeg are appended when Qt does not list them, because LoadFromFile decodes them
    // itself.
    for (const char* jpeg : {"jpg", "jpeg"})
        if (std::find(extensions.begin(), extensions.end(), jpeg) == extensions.end())
            extensions.emplace_back(jpeg);
    return extensions;
}
}  // namespace

void TPicture::LoadFromFile(const std::string& path)
{
    const std::string ext = lowerExtension(path);
    // The list is built anew on each call.
    const std::vector<std::string> readable = readableExtensions();
    // The extension is rejected before the file is read, so an unknown extension is reported even
    // for a missing file.
    if (ext.empty() || std::find(readable.begin(), readable.end(), ext) == readable.end())
        throw EPictureError("Неизвестный формат рисунка: " + path);
    std::string bytes;
    try {
        // Any os::Error from reading is rethrown as EPictureError with the same message, so
        // callers need to catch only one type.
        bytes = os::readWholeFile(path);
    } catch (const os::Error& error) {
        throw EPictureError(error.what());
    }
    // JPEG goes through libjpeg; every other format through Qt's reader of that format.
    QImage loaded;
    const bool jpeg = isJpegExtension(ext);
    const bool ok = jpeg ? decodeJpeg(bytes, loaded)
                         : loaded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                               static_cast<int>(bytes.size()), ext.c_str());
    // A decoder may report success yet leave a null image; both count as failure, and image_ is
    // left unchanged.
    if (!ok || loaded.isNull()) {
        // The message names the format in upper case, with JPEG for both jpg and jpeg.
        std::string name = jpeg ? "JPEG" : ext;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        throw EPictureError("Файл " + path + " не является читаемым рисунком " + name);
    }
    *image_ = loaded;
    if (onChanged)
        onChanged();
}

// Qt reads an XPM array without knowing its length, so the header, the line count and the
// row lengths are checked first: a wrong header would make it read past the array.
static bool xpmIsWhole(const char* const* lines, std::size_t count)
{
    // The first line must hold four whitespace-separated numbers: width, height, colour count and
    // characters per pixel.
    if (lines == nullptr || count == 0 || lines[0] == nullptr)
        return false;
    std::istringstream header(lines[0]);
    long width = 0, height = 0, colours = 0, charsPerPixel = 0;
    if (!(header >> width >> height >> colours >> charsPerPixel))
        return false;
    // These bounds keep the size arithmetic below small: at most 4096 by 4096 pixels, 16777216
    // colours and 8 characters per pixel.
    constexpr long kMostPixels = 4096;
    if (width <= 0 || height <= 0 || colours <= 0 || charsPerPixel <= 0 || width > kMostPixels
        || height > kMostPixels || colours > kMostPixels * kMostPixels || charsPerPixel > 8)
        return false;
    // The array must hold the header, one line per colour and one line per pixel row; a 16x16
    // picture with 4 colours needs at least 21 lines.
    if (count < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height))
        return false;
    const auto cpp = static_cast<std::size_t>(charsPerPixel);
    std::set<std::string_view> keys;
    for (long i = 1; i <= colours; ++i) {
        if (lines[i] == nullptr || std::strlen(lines[i]) < cpp)
            return false;
        // Each colour line starts with its key of cpp characters, and the set holds views into the
        // caller's lines, which live through this call.
        keys.insert(std::string_view(lines[i], cpp));
    }
    // Every pixel names one of the colours (Qt would draw an unknown one in some colour).
    for (long i = colours + 1; i <= colours + height; ++i) {
        // A row must be exactly width times cpp characters long; a 16-pixel row with 2 characters
        // per pixel is 32 characters.
        if (lines[i] == nullptr || std::strlen(lines[i]) != static_cast<std::size_t>(width) * cpp)
            return false;
        for (std::size_t at = 0; at < static_cast<std::size_t>(width) * cpp; at += cpp)
            if (!keys.count(std::string_view(lines[i] + at, cpp)))
                return false;
    }
    return true;
}

void TPicture::LoadFromXpm(const char* const* lines, std::size_t count)
{
    QImage loaded;
    // Qt gets the array only after the check passes; otherwise loaded stays null and the error
    // below is raised.
    if (xpmIsWhole(lines, count))
        loaded = QImage(lines);
    if (loaded.isNull())
        throw EPictureError("Рисунок XPM повреждён");
    setImage(loaded);
}

void TPicture::Assign(const TPicture& other)
{
    // Copies the other picture's image and fires this picture's onChanged, not the other's.
    setImage(*other.image_);
}

void TPicture::Clear()
{
    // A null QImage is the empty picture, and Empty tests exactly that.
    setImage(QImage());
}

bool TPicture::Empty() const
{
    return image_->isNull();
}
int TPicture::Width() const
{
    return image_->width();
}
int TPicture::Height() const
{
    return image_->height();
}

std::string TPicture::openDialogFilter()
{
    // Every readable extension in both letter cases, as the file dialog matches case-sensitively.
    std::string shown, patterns;
    for (const std::string& ext : readableExtensions()) {
        std::string upper = ext;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The shown part lists only the lowercase patterns, while the matched part adds the
        // uppercase ones: for png and jpg, "*.png;*.jpg" is shown and "*.png;*.PNG;*.jpg;*.JPG" is
        // matched.
        shown += (shown.empty() ? "*." : ";*.") + ext;
        patterns += (patterns.empty() ? "*." : ";*.") + ext + ";*." + upper;
    }
    // The filter is made of description|patterns pairs joined by '|': all pictures first, then
    // BMP, then JPEG.
    return "Все рисунки (" + shown + ")|" + patterns
           + "|Рисунки BMP (*.bmp)|*.bmp;*.BMP|Рисунки JPEG "
             "(*.jpg;*.jpeg)|*.jpg;*.jpeg;*.JPG;*.JPEG";
}

const QImage& TPicture::image() const
{
    return *image_;
}

void TPicture::setImage(const QImage& image)
{
    *image_ = image;
    // Every change made here notifies onChanged when one is set; TImage uses it to repaint.
    if (onChanged)
        onChanged();
}

// ---------------------------------------------------------------- TCanvas

void TCanvas::FillRect(const TRect& rect)
{
    // The fill uses the brush colour directly and leaves the painter's pen and brush as they were.
    painter_.fillRect(toQRect(rect), toQColor(brush_));
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    // save and restore keep the pen change local to this call, so the caller's painter state is
    // untouched.
    painter_.save();
    painter_.setPen(toQColor(font_));
    // drawText places the baseline at the point, so the ascent is added to make y the top of the
    // text.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), toQt(text));
    painter_.restore();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text)
{
    painter_.save();
    // IntersectClip narrows any clip already set on the painter instead of replacing it, and
    // restore removes it again.
    painter_.setClipRect(toQRect(rect), Qt::IntersectClip);
    painter_.fillRect(toQRect(rect), toQColor(brush_));
    painter_.setPen(toQColor(font_));
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), toQt(text));
    painter_.restore();
}

// ---------------------------------------------------------------- TImage

namespace {
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TImage* owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The picture and the flags are read on every paint, so a plain update() is enough after
        // any change.
        const QImage& image = owner_->Picture().image();
        if (image.isNull())
            return;
        QPainter painter(this);
        QSize size = image.size();
        if (owner_->Stretch()) {
            // Proportional fits the image inside the widget: a 200x100 image in a 100x100 widget
            // draws at 100x50. Without Proportional, the image takes the widget's whole size.
            size = owner_->Proportional() ? image.size().scaled(this->size(), Qt::KeepAspectRatio)
                                          : this->size();
        }
        QPoint at(0, 0);
        if (owner_->Center())
            at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(at, size), image);
    }

private:
    TImage* owner_;
};
}  // namespace

TImage::TImage(TWinControl* parent)
    : TControl(parent, new ImageWidget(this)), picture_(std::make_unique<TPicture>())
{
    // The picture is owned by this control, so the captured this is valid for every onChanged
    // call.
    picture_->onChanged = [this] { showPicture(); };
}

TImage::~TImage() = default;

void TImage::setStretch(bool on)
{
    stretch_ = on;
    // Each setter repaints, because paintEvent reads the flags directly.
    showPicture();
}
void TImage::setCenter(bool on)
{
    center_ = on;
    showPicture();
}
void TImage::setProportional(bool on)
{
    proportional_ = on;
    showPicture();
}

void TImage::showPicture()
{
    // update() only queues a repaint, so several changes before the next paint are drawn once.
    widget()->update();
}
