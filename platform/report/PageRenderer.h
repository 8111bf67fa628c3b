#pragma once

#include <vector>

#include <QFont>
#include <QPointF>

class QPainter;

namespace report {

class Document;

// Draws the pages of a Document with a QPainter: the one drawing code of the viewer, the printer and the PDF file.
class PageRenderer {
public:
    explicit PageRenderer(const Document& document);

    // Draws page pageIndex (0-based) with the paper's top left corner at origin, in the painter's device pixels,
    // at pixelsPerMm. Fonts are sized from the device's resolution, so a page prints at its real size when
    // pixelsPerMm matches the device's resolution.
    void render(QPainter& painter, int pageIndex, QPointF origin, double pixelsPerMm);

private:
    const QFont& font(int index, double pointScale);

    const Document& document_;
    std::vector<QFont> fonts_;
    double fontScale_ = 0;
};

}  // namespace report
