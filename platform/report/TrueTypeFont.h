#pragma once

#include <QByteArray>
#include <QRawFont>
#include <set>
#include <string>

namespace report {

// The tables of an installed TrueType font that a PDF file needs: its name, metrics, glyph advances, and a
// copy of the font that keeps the outlines of only the glyphs a document uses (glyph numbers unchanged).
class TrueTypeFont {
public:
    explicit TrueTypeFont(const QRawFont& raw);

    // False for a font whose glyphs are not TrueType outlines (PostScript outlines of an OpenType font).
    bool hasOutlines() const { return !head_.isEmpty() && !hmtx_.isEmpty() && !loca_.isEmpty() && !glyf_.isEmpty(); }
    const std::string& postscriptName() const { return postscriptName_; }
    // Advance of glyph in thousandths of the bandElement, as PDF font widths are given.
    double advance(quint32 glyph) const;

    // Font descriptor values, in thousandths of the bandElement.
    double ascent() const { return scaled(ascender_); }
    double descent() const { return scaled(descender_); }
    double capHeight() const { return scaled(capHeight_); }
    double italicAngle() const { return italicAngle_; }
    bool fixedPitch() const { return fixedPitch_; }
    double bboxLeft() const { return scaled(xMin_); }
    double bboxBottom() const { return scaled(yMin_); }
    double bboxRight() const { return scaled(xMax_); }
    double bboxTop() const { return scaled(yMax_); }

    QByteArray subset(const std::set<quint32>& glyphs) const;

private:
    double scaled(int units) const { return units * 1000.0 / unitsPerEm_; }
    QByteArray glyphData(quint32 glyph) const;

    QRawFont raw_;
    QByteArray head_, hhea_, hmtx_, maxp_, loca_, glyf_;
    std::string postscriptName_;
    int unitsPerEm_ = 1000;
    int xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
    int ascender_ = 0, descender_ = 0, capHeight_ = 0;
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
    int metricsCount_ = 0;
    int glyphCount_ = 0;
    bool longOffsets_ = false;
};

}  // namespace report
