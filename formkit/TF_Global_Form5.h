#pragma once

#include "formkit/FormBorder.h"
#include "formkit/ToolBarStrip.h"
#include "platform/widgets/Form.h"

namespace formkit {

// The root of the kit's forms: a window with the white toolbar strip at the top, caption
// "<Inserir um Título>" (descendants set their own), a single-line border, centred on the screen.
// Descendants put their panels into strip().content(), top to bottom.
class TF_Global_Form5 : public widgets::Form {
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    ToolBarStrip& strip() { return strip_; }
    FormBorder& border() { return *border_; }

private:
    ToolBarStrip strip_;
    FormBorder* border_;  // a child of the form
};

}  // namespace formkit
