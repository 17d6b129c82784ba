#include "platform/vcl/jpeg_reader.h"

#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg ends the program on an error unless its error exit jumps back to the caller. The
// jumps stay inside the two small functions below, whose locals are all plain C data, so no
// destructor is ever skipped.
struct Decoder {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf jump;
    bool created;
};

extern "C" void jumpOnError(j_common_ptr info)
{
    auto* decoder = static_cast<Decoder*>(info->client_data);
    std::longjmp(decoder->jump, 1);
}

extern "C" void ignoreMessage(j_common_ptr) {}

// Warnings are passed over, except the end of the file before the end of the picture: a cut
// file is a damaged file, not a picture with a grey bottom.
extern "C" void failOnPrematureEnd(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        jumpOnError(info);
}

// A damaged header may claim a picture far larger than any photo.
constexpr unsigned long long kMaxPixels = 100ull * 1000 * 1000;

bool startDecoding(Decoder& d, const unsigned char* data, unsigned long size)
{
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = jumpOnError;
    d.errors.output_message = ignoreMessage;
    d.errors.emit_message = failOnPrematureEnd;
    if (setjmp(d.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.info.client_data = &d;
    d.created = true;
    jpeg_mem_src(&d.info, data, size);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (static_cast<unsigned long long>(d.info.image_width) * d.info.image_height > kMaxPixels)
        return false;
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&d.info);
    return true;
}

// Writes RGB rows into bits; CMYK pictures go through the row buffer.
bool readRows(Decoder& d, unsigned char* bits, long bytesPerLine, unsigned char* cmykRow)
{
    if (setjmp(d.jump))
        return false;
    const bool cmyk = d.info.out_color_space == JCS_CMYK;
    const bool inverted = cmyk && d.info.saw_Adobe_marker;
    while (d.info.output_scanline < d.info.output_height) {
        unsigned char* line = bits + static_cast<long>(d.info.output_scanline) * bytesPerLine;
        JSAMPROW row = cmyk ? cmykRow : line;
        jpeg_read_scanlines(&d.info, &row, 1);
        if (!cmyk)
            continue;
        for (JDIMENSION x = 0; x < d.info.output_width; ++x) {
            int c = cmykRow[x * 4], m = cmykRow[x * 4 + 1], y = cmykRow[x * 4 + 2],
                k = cmykRow[x * 4 + 3];
            if (!inverted)
                c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            line[x * 3] = static_cast<unsigned char>(c * k / 255);
            line[x * 3 + 1] = static_cast<unsigned char>(m * k / 255);
            line[x * 3 + 2] = static_cast<unsigned char>(y * k / 255);
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

}  // namespace

bool decodeJpeg(const std::string& bytes, QImage& out)
{
    if (bytes.empty())
        return false;
    Decoder d{};
    bool ok = startDecoding(d, reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<unsigned long>(bytes.size()));
    QImage image;
    std::vector<unsigned char> cmykRow;
    if (ok) {
        image = QImage(static_cast<int>(d.info.output_width),
                       static_cast<int>(d.info.output_height), QImage::Format_RGB888);
        ok = !image.isNull();
    }
    if (ok) {
        if (d.info.out_color_space == JCS_CMYK)
            cmykRow.resize(static_cast<size_t>(d.info.output_width) * 4);
        ok = readRows(d, image.bits(), image.bytesPerLine(), cmykRow.data());
    }
    if (d.created)
        jpeg_destroy_decompress(&d.info);
    if (ok)
        out = image;
    return ok;
}
