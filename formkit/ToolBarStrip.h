#pragma once

#include <QStyle>
#include <QVBoxLayout>
#include <string>

class QFrame;
class QHBoxLayout;

namespace widgets {
class Form;
class Panel;
class SpeedButton;
}  // namespace widgets

namespace formkit {

// The white toolbar strip across the top of the kit's forms: `Panel_ToolBar` (37 pixels, no bevel) holding
// `Panel_TopToolBar` (5 pixels), the tool bar `ToolBar1` whose first item is the 1-pixel spacer
// `Panel_Separator_1`, and the bottom line `Bevel_Panel`. It gives the form its vertical layout: the strip
// first, then what the form adds to content(), top to bottom and kept to the top when it does not fill
// the form.
class ToolBarStrip {
public:
    static constexpr int stripHeight = 37;
    static constexpr int barHeight = 30;
    static constexpr int buttonWidth = 70;
    static constexpr int buttonHeight = 26;

    explicit ToolBarStrip(widgets::Form& form);
    ToolBarStrip(const ToolBarStrip&) = delete;
    ToolBarStrip& operator=(const ToolBarStrip&) = delete;

    widgets::Panel* Panel_ToolBar;
    widgets::Panel* Panel_TopToolBar;
    widgets::Panel* ToolBar1;
    widgets::Panel* Panel_Separator_1;
    QFrame* Bevel_Panel;

    // A speed button of the kit at the right end of ToolBar1: flat, navy bold, its glyph above the
    // caption, the hint shown.
    widgets::SpeedButton* addButton(const std::string& name, const std::string& caption, const std::string& hint,
                                    QStyle::StandardPixmap glyph);
    // A divider at the right end of ToolBar1.
    QFrame* addDivider(const std::string& name);

    // The form's layout below the strip.
    QVBoxLayout& content() { return *content_; }

private:
    void add(QWidget* item);

    widgets::Form& form_;
    QHBoxLayout* items_;
    QVBoxLayout* content_;
};

}  // namespace formkit
