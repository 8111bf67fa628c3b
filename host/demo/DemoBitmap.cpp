#include "host/demo/DemoBitmap.h"

#include <cstdint>

namespace host {

namespace {

void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string demoLogoBitmap() {
    constexpr int width = 32;
    constexpr int height = 16;
    constexpr int rowBytes = (width * 3 + 3) / 4 * 4;  // rows are padded to four bytes
    constexpr int pixelBytes = rowBytes * height;
    constexpr int headerBytes = 14 + 40;

    std::string bmp;
    bmp.reserve(headerBytes + pixelBytes);
    // File header.
    bmp += "BM";
    putLittleEndian(bmp, headerBytes + pixelBytes, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, headerBytes, 4);
    // Info header (BITMAPINFOHEADER).
    putLittleEndian(bmp, 40, 4);
    putLittleEndian(bmp, width, 4);
    putLittleEndian(bmp, height, 4);  // positive: rows bottom-up
    putLittleEndian(bmp, 1, 2);       // planes
    putLittleEndian(bmp, 24, 2);      // bits per pixel
    putLittleEndian(bmp, 0, 4);       // no compression
    putLittleEndian(bmp, pixelBytes, 4);
    putLittleEndian(bmp, 2835, 4);  // 72 dpi
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, 0, 4);
    // Pixels (blue, green, red): a navy frame around a white field with a red diagonal band.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t b = 255, g = 255, r = 255;
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
                b = 128, g = 0, r = 0;
            } else if (x / 2 - y >= -1 && x / 2 - y <= 1) {
                b = 32, g = 32, r = 200;
            }
            bmp.push_back(static_cast<char>(b));
            bmp.push_back(static_cast<char>(g));
            bmp.push_back(static_cast<char>(r));
        }
        bmp.append(rowBytes - width * 3, '\0');
    }
    return bmp;
}

}  // namespace host
