#pragma once

#include <QObject>

namespace widgets {
class Form;
}

namespace formkit {

// The window frame of a form of the kit: its style and the icons of its title bar. A single-line border
// keeps the size the form has when it is first shown: the user cannot resize it, while the form's own code
// still can (setFixedHeight, setFixedSize). A sizeable border lets the user resize.
class FormBorder : public QObject {
public:
    enum class Style { Single, Sizeable };
    enum Icon : unsigned { biSystemMenu = 1u << 0, biMinimize = 1u << 1, biMaximize = 1u << 2 };

    FormBorder(widgets::Form& form, Style style, unsigned icons);

    // Changes the frame; meant for the constructors of the form's descendants, before it is shown.
    void set(Style style, unsigned icons);
    Style style() const { return style_; }
    unsigned icons() const { return icons_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    widgets::Form& form_;
    Style style_;
    unsigned icons_;
};

}  // namespace formkit
