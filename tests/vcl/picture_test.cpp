// Pictures by extension: a JPEG written here with libjpeg, a BMP, a PNG and a PPM load; a file that
// cannot be read raises the picture error naming the file and keeps the previous picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/toolbars.h"
#include "tests/support/gui.h"

namespace {

// A width x height JPEG of one colour, written with libjpeg's compressor.
void writeJpeg(const std::string& path, int width, int height, unsigned char r, unsigned char g,
               unsigned char b)
{
    // ASSERT_NE returns from this void function when the file cannot be opened, failing the test.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Uses libjpeg's standard error manager.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // Three components in RGB, so each scanline is width * 3 bytes.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it has to come after it is set.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // A one-colour picture needs only one row, reused for every scanline; width 24 gives 72 bytes.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x)
        row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    // Writes one scanline per call until image_height rows are written.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing writes the rest of the file and destroying frees the compressor, both before the
    // file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of the statement; an empty bytes
    // string still creates the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool near(QRgb pixel, int r, int g, int b)
{
    // The tolerance of under 8 per channel absorbs JPEG rounding. A red of 200 read back as 195
    // passes, but 192 fails (difference 8).
    return std::abs(qRed(pixel) - r) < 8 && std::abs(qGreen(pixel) - g) < 8
           && std::abs(qBlue(pixel) - b) < 8;
}

class Pictures : public ::testing::Test {
protected:
    std::string file(const std::string& name) const
    {
        // The path lies inside the temporary directory, which QTemporaryDir removes when the
        // fixture is destroyed.
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
    QTemporaryDir dir;
};

TEST_F(Pictures, AJpegFromLibjpegAndEveryFormatQtReadsLoadByTheirExtension)
{
    // The extensions differ in case (jpg, JPEG, PNG, bmp, ppm), so the choice of loader must not
    // depend on letter case. Each file has its own size and colour, so a mix-up shows.
    writeJpeg(file("foto.jpg"), 24, 16, 200, 30, 40);
    writeJpeg(file("FOTO2.JPEG"), 8, 8, 20, 180, 60);
    QImage bmp(10, 6, QImage::Format_RGB32);
    bmp.fill(QColor(10, 20, 230));
    ASSERT_TRUE(bmp.save(QString::fromStdString(file("nonFoto.bmp")), "BMP"));
    QImage png(14, 9, QImage::Format_ARGB32);
    png.fill(QColor(240, 200, 10));
    ASSERT_TRUE(png.save(QString::fromStdString(file("Foto3.PNG")), "PNG"));
    QImage ppm(5, 7, QImage::Format_RGB32);
    ppm.fill(QColor(90, 160, 250));
    ASSERT_TRUE(ppm.save(QString::fromStdString(file("scan.ppm")), "PPM"));

    struct Case {
        std::string name;
        int width, height, r, g, b;
    } cases[] = {
        {"foto.jpg", 24, 16, 200, 30, 40},   {"FOTO2.JPEG", 8, 8, 20, 180, 60},
        {"nonFoto.bmp", 10, 6, 10, 20, 230}, {"Foto3.PNG", 14, 9, 240, 200, 10},
        {"scan.ppm", 5, 7, 90, 160, 250},
    };
    // A new TPicture for each case, so nothing loaded earlier can pass a check.
    for (const auto& c : cases) {
        TPicture picture;
        picture.LoadFromFile(file(c.name));
        EXPECT_EQ(picture.Width(), c.width) << c.name;
        EXPECT_EQ(picture.Height(), c.height) << c.name;
        // Reads the centre pixel; for example, 24 x 16 gives (12, 8).
        EXPECT_TRUE(near(picture.image().pixel(c.width / 2, c.height / 2), c.r, c.g, c.b))
            << c.name;
    }
}

TEST_F(Pictures, AFileThatCannotBeReadRaisesThePictureErrorAndKeepsThePreviousPicture)
{
    writeJpeg(file("good.jpg"), 12, 10, 0, 0, 255);
    std::string jpegBytes;
    {
        std::ifstream in(file("good.jpg"), std::ios::binary);
        jpegBytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The first 40 bytes of a valid JPEG: it begins like a JPEG but ends early.
    writeBytes(file("cut.jpg"), jpegBytes.substr(0, 40));
    writeBytes(file("text.jpg"), "это не рисунок");
    writeBytes(file("empty.jpeg"), "");
    writeBytes(file("bad.bmp"), "BM garbage");
    writeBytes(file("foto.gif"), "GIF89a");
    writeBytes(file("bad.png"), "\x89PNG\r\n\x1a\n");
    writeBytes(file("notes.txt"), "Иванов");
    // A file with no extension at all.
    writeBytes(file("foto"), "");

    TImage* image = nullptr;
    TForm form;
    image = new TImage(&form);
    // The valid 12 x 10 blue picture is loaded first, and every failing load below must leave it
    // in place.
    image->Picture().LoadFromFile(file("good.jpg"));
    // missing.png is never written, so that load covers a file that does not exist.
    for (const std::string name : {"cut.jpg", "text.jpg", "empty.jpeg", "bad.bmp", "foto.gif",
                                   "bad.png", "notes.txt", "foto", "missing.png"}) {
        try {
            image->Picture().LoadFromFile(file(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const EPictureError& error) {
            // The message must contain the file's full path.
            EXPECT_NE(std::string(error.what()).find(file(name)), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(image->Picture().Width(), 12) << name;
        // (6, 5) is the centre of the 12 x 10 picture, still blue.
        EXPECT_TRUE(near(image->Picture().image().pixel(6, 5), 0, 0, 255)) << name;
    }
}

TEST_F(Pictures, AJpegCutAnywhereIsADamagedFile)
{
    writeJpeg(file("whole.jpg"), 64, 48, 90, 90, 200);
    std::string bytes;
    {
        std::ifstream in(file("whole.jpg"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // At least 400 bytes gives at least 8 cuts: lengths 0, 53, … up to 371.
    ASSERT_GT(bytes.size(), 400u);
    // length + 2 < size keeps length at most size - 3, so every cut drops at least the last three
    // bytes.
    for (size_t length = 0; length + 2 < bytes.size(); length += 53) {
        writeBytes(file("part.jpg"), bytes.substr(0, length));
        TPicture picture;
        EXPECT_THROW(picture.LoadFromFile(file("part.jpg")), EPictureError)
            << length << " of " << bytes.size();
        // A failed load leaves a new picture empty.
        EXPECT_TRUE(picture.Empty());
    }
}

// A 3 x 2 picture: a red and a blue pixel, the rest transparent.
const char* const kSmall[] = {
    "3 2 3 1", ". c None", "r c #FF0000", "b c #0000FF", "r..", "..b",
};

TEST_F(Pictures, AnXpmCompiledInLoadsWithItsTransparency)
{
    TPicture picture;
    picture.LoadFromXpm(kSmall);
    ASSERT_EQ(picture.Width(), 3);
    ASSERT_EQ(picture.Height(), 2);
    EXPECT_TRUE(near(picture.image().pixel(0, 0), 255, 0, 0));
    EXPECT_TRUE(near(picture.image().pixel(2, 1), 0, 0, 255));
    // The colour None gives alpha 0, while listed colours are opaque.
    EXPECT_EQ(qAlpha(picture.image().pixel(1, 0)), 0) << "None is transparent";
    EXPECT_EQ(qAlpha(picture.image().pixel(0, 0)), 255);
}

TEST_F(Pictures, AMalformedXpmRaisesThePictureErrorAndKeepsThePreviousPicture)
{
    // XPM header values are width, height, colour count and characters per pixel. Each array below
    // breaks one rule.
    const char* const noHeader[] = {"drei zwei", ". c None", "..."};
    const char* const tooFewRows[] = {"3 2 1 1", ". c None", "..."};
    const char* const shortRow[] = {"3 2 1 1", ". c None", "...", ".."};
    const char* const longRow[] = {"3 2 1 1", ". c None", "...", "...."};
    const char* const zeroSize[] = {"0 2 1 1", ". c None", "", ""};
    const char* const unknownPixel[] = {"1 1 1 1", ". c None", "q"};
    const char* const nullRow[] = {"1 1 1 1", ". c None", nullptr};
    struct Case {
        const char* what;
        const char* const* lines;
        std::size_t count;
    } cases[] = {
        {"no header", noHeader, std::size(noHeader)},
        {"fewer rows than the header says", tooFewRows, std::size(tooFewRows)},
        {"a short row", shortRow, std::size(shortRow)},
        {"a long row", longRow, std::size(longRow)},
        {"a zero width", zeroSize, std::size(zeroSize)},
        {"a pixel of no colour", unknownPixel, std::size(unknownPixel)},
        {"a missing row", nullRow, std::size(nullRow)},
        {"no lines at all", kSmall, 0},
    };
    TPicture picture;
    // A valid picture first, so each failing load can be checked to keep it.
    picture.LoadFromXpm(kSmall);
    for (const Case& c : cases) {
        // The count is passed explicitly; with 0, no line is read even though the array is valid.
        EXPECT_THROW(picture.LoadFromXpm(c.lines, c.count), EPictureError) << c.what;
        EXPECT_EQ(picture.Width(), 3) << c.what;
        EXPECT_TRUE(near(picture.image().pixel(0, 0), 255, 0, 0)) << c.what;
    }
}

TEST_F(Pictures, ASpeedButtonWithAGlyphAndNoCaptionShowsThePictureAlone)
{
    TForm form;
    auto* bar = new TToolBar(&form);
    auto* button = new TSpeedButton(bar);
    button->Glyph().LoadFromXpm(kSmall);
    const auto* shown = static_cast<const QToolButton*>(button->widget());
    EXPECT_EQ(shown->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // 3 x 2 is the size of kSmall.
    EXPECT_EQ(shown->iconSize(), QSize(3, 2)) << "drawn at its own size, not scaled";
    EXPECT_FALSE(shown->icon().isNull());
}

TEST_F(Pictures, ThePictureDialogOffersTheFormatsTheLoaderReads)
{
    ScriptedDialogs dialogs;
    ScopedDialogService scoped(dialogs);
    TOpenPictureDialog dialog;
    // Both cases of the PNG pattern must be present.
    for (const char* pattern : {"*.bmp", "*.jpg", "*.jpeg", "*.png", "*.PNG", "*.gif"})
        EXPECT_NE(dialog.Filter().find(pattern), std::string::npos) << pattern;
    // The answers are consumed in order: a file name for the first Execute, then nullopt for the
    // second.
    dialogs.answerFile("/дом/фото.jpg");
    dialogs.answerFile(std::nullopt);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/дом/фото.jpg");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/дом/фото.jpg") << "a cancelled dialog keeps the last name";
    ASSERT_EQ(dialogs.fileRequests().size(), 2u);
    // The dialog passes its own Filter to the service with the request.
    EXPECT_EQ(dialogs.fileRequests()[0].filter, dialog.Filter());
}

}  // namespace
