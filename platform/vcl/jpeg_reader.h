#pragma once
// JPEG decoding through libjpeg (inside the layer).
#include <string>

class QImage;

// Decodes JPEG bytes into an RGB image; false when the bytes are not a readable JPEG.
bool decodeJpeg(const std::string& bytes, QImage& out);
