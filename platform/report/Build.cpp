/*
 * Builds elements with their usual settings in one call: placed adds an element of the given type
 * to the band at a box, placedText also sets font and alignment, and each public helper then sets
 * its own fields before returning the element for further changes. Adding goes through Band::add,
 * so a non-empty name already in the band throws there.
 */
#include "platform/report/Build.h"

#include "platform/report/Band.h"
#include "platform/report/CheckBox.h"
#include "platform/report/DataMemo.h"
#include "platform/report/DataText.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Rule.h"
#include "platform/report/Shape.h"

namespace report::build {

namespace {

// A rule's box is thin: the line lies on its top edge.
constexpr double kRuleBoxHeight = 0.3;

template <class T>
T& placed(Band& band, const std::string& name, const Rect& box) {
    return band.add<T>(name, box.left, box.top, box.width, box.height);
}

template <class T>
T& placedText(Band& band, const std::string& name, const Rect& box, const FontSpec& font, Alignment alignment) {
    T& element = placed<T>(band, name, box);
    element.setFont(font);
    element.setAlignment(alignment);
    return element;
}

}  // namespace

// Each of the three style bits sets one flag; any other bits are ignored.
FontSpec font(double size, unsigned style, const std::string& family) {
    FontSpec result;
    result.family = family;
    result.size = size;
    result.bold = (style & Bold) != 0;
    result.italic = (style & Italic) != 0;
    result.underline = (style & Underline) != 0;
    return result;
}

Label& label(Band& band, const std::string& name, const std::string& text, const Rect& box, const FontSpec& font,
             Alignment alignment) {
    Label& element = placedText<Label>(band, name, box, font, alignment);
    element.setText(text);
    return element;
}

DataText& dataText(Band& band, const std::string& name, const std::string& field, const Rect& box, const FontSpec& font,
                   Alignment alignment, const ValueStyle& style) {
    DataText& element = placedText<DataText>(band, name, box, font, alignment);
    element.setField(field);
    element.setDisplayFormat(style.format);
    element.setBlankWhenZero(style.blankWhenZero);
    return element;
}

DataMemo& dataMemo(Band& band, const std::string& name, const std::string& field, const Rect& box,
                   const FontSpec& font) {
    // Alignment is always left, and stretch lets the layouter give the memo as many lines as its
    // wrapped text needs.
    DataMemo& element = placedText<DataMemo>(band, name, box, font, Alignment::Left);
    element.setField(field);
    element.setStretch(true);
    return element;
}

Total& total(Band& band, const std::string& name, const std::string& field, const Rect& box, const FontSpec& font,
             Alignment alignment, const ValueStyle& style, const Group* resetGroup, Total::Kind kind) {
    Total& element = placedText<Total>(band, name, box, font, alignment);
    element.setField(field);
    element.setKind(kind);
    element.setResetGroup(resetGroup);
    element.setDisplayFormat(style.format);
    element.setBlankWhenZero(style.blankWhenZero);
    return element;
}

Rule& rule(Band& band, const std::string& name, double left, double top, double width) {
    // Only left, top and width come from the caller; the rule's side and weight are left as the
    // Rule sets them.
    return placed<Rule>(band, name, {left, top, width, kRuleBoxHeight});
}

Shape& rectangle(Band& band, const std::string& name, const Rect& box, const Color& fill) {
    Shape& element = placed<Shape>(band, name, box);
    element.setFill(fill);
    // No frame, so the shape draws only its fill.
    element.setFrame(std::nullopt);
    return element;
}

CheckBox& checkBox(Band& band, const std::string& name, const Rect& box, bool checked) {
    CheckBox& element = placed<CheckBox>(band, name, box);
    element.setChecked(checked);
    return element;
}

Image& image(Band& band, const std::string& name, const Rect& box, bool keepAspectRatio) {
    Image& element = placed<Image>(band, name, box);
    // Stretch with centring: without keepAspectRatio the picture takes the box's exact size; with
    // it, it is scaled to fit and centred in the space left.
    element.setStretch(true);
    element.setKeepAspectRatio(keepAspectRatio);
    element.setCenter(true);
    return element;
}

SystemValue& systemValue(Band& band, const std::string& name, SystemValue::Kind kind, const Rect& box,
                         const FontSpec& font, Alignment alignment, const std::string& format) {
    SystemValue& element = placedText<SystemValue>(band, name, box, font, alignment);
    element.setKind(kind);
    // An empty format makes the date kinds use the layouter's default patterns.
    element.setDisplayFormat(format);
    return element;
}

}  // namespace report::build
