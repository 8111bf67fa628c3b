#pragma once

#include <string>

#include <QtGlobal>

class QIODevice;

namespace report {

class Document;

// A generated Document kept in a file, to be shown, printed or turned into a PDF later without the data.
//
// Format (version 1), written with QDataStream at Qt 6.0 stream version, big-endian, doubles as 64-bit IEEE:
//   quint32 magic 0x4B524146 ("KRAF"), quint16 version 1
//   quint32 font count, then per font: QString family, double size in points, quint8 style
//           (bit 0 bold, bit 1 italic, bit 2 underline)
//   quint32 image count, then per image: QByteArray holding the picture as PNG
//   quint32 page count, then per page: double width and height in mm, qint32 page number, qint32 page count of
//           its numbering section, quint32 item count, then per item a quint8 kind and its fields:
//     1 text:      rect, QString text, quint16 font index, quint8 alignment (0 left, 1 centre, 2 right), colour
//     2 line:      double x1, y1, x2, y2 in mm, double weight in points, colour
//     3 rectangle: rect, quint8 filled, colour, quint8 framed, colour, double frame width in points
//     4 image:     rect, quint32 image index
//     5 check box: rect, quint8 checked, colour
//   where rect = double left, top, width, height in mm and colour = quint8 red, green, blue.
class ArchiveFile {
public:
    static constexpr quint32 kMagic = 0x4B524146;
    static constexpr quint16 kVersion = 1;

    // Both raise a message naming the file when it cannot be written or read, or is not a valid archive.
    static void save(const Document& document, const std::string& path);
    static Document load(const std::string& path);

    static void write(const Document& document, QIODevice& device);
    static Document read(QIODevice& device);  // raises on a damaged archive
};

}  // namespace report
