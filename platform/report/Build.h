#pragma once

#include <string>

#include "platform/report/Alignment.h"
#include "platform/report/Band.h"
#include "platform/report/CheckBox.h"
#include "platform/report/Color.h"
#include "platform/report/DataMemo.h"
#include "platform/report/DataText.h"
#include "platform/report/FontSpec.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Rect.h"
#include "platform/report/Rule.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemValue.h"
#include "platform/report/Total.h"

namespace report {

class Group;

// One call per element, so that a layout reads as a list of what it prints: each adds the element to the band
// at box (millimetres, left from the page's left margin, top from the band's top) and returns it for the few
// settings a call does not take.
namespace build {

enum FontStyle : unsigned { Plain = 0, Bold = 1u << 0, Italic = 1u << 1, Underline = 1u << 2 };

// Arial (or another family) at a size in points with a style: font(8, Bold | Italic).
FontSpec font(double size, unsigned style = Plain, const std::string& family = "Arial");

// How a number or date prints: a FormatFloat / FormatDateTime pattern, and blank for a numeric zero.
struct ValueStyle {
    std::string format;
    bool blankWhenZero = false;
};

Label& label(Band& band, const std::string& name, const std::string& text, const Rect& box, const FontSpec& font,
             Alignment alignment = Alignment::Left);

DataText& dataText(Band& band, const std::string& name, const std::string& field, const Rect& box, const FontSpec& font,
                   Alignment alignment = Alignment::Left, const ValueStyle& style = {});

// Word-wrapped and stretching downwards: the band grows with it.
DataMemo& dataMemo(Band& band, const std::string& name, const std::string& field, const Rect& box,
                   const FontSpec& font);

// The sum (or row count) of field since the last break of resetGroup, or over the whole report without one.
Total& total(Band& band, const std::string& name, const std::string& field, const Rect& box, const FontSpec& font,
             Alignment alignment = Alignment::Right, const ValueStyle& style = {}, const Group* resetGroup = nullptr,
             Total::Kind kind = Total::Kind::Sum);

// A horizontal rule of 0.75 pt along the top of a box of that width.
Rule& rule(Band& band, const std::string& name, double left, double top, double width);

// A filled rectangle without a frame.
Shape& rectangle(Band& band, const std::string& name, const Rect& box, const Color& fill);

CheckBox& checkBox(Band& band, const std::string& name, const Rect& box, bool checked = false);

// An empty picture that fills its box and is centred in it (events load the picture).
Image& image(Band& band, const std::string& name, const Rect& box, bool keepAspectRatio = false);

SystemValue& systemValue(Band& band, const std::string& name, SystemValue::Kind kind, const Rect& box,
                         const FontSpec& font, Alignment alignment = Alignment::Left, const std::string& format = {});

}  // namespace build
}  // namespace report
