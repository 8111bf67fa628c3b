/*
 * Constructs the kit's root window: the toolbar strip is bound to the form, then the border object
 * is created as the form's child, then the names and the placeholder caption are set.
 */
#include "formkit/TF_Global_Form5.h"

namespace formkit {

TF_Global_Form5::TF_Global_Form5(QWidget* owner)
    : widgets::Form(owner), strip_(*this),
      border_(new FormBorder(*this, FormBorder::Style::Single,
                             FormBorder::biSystemMenu | FormBorder::biMinimize | FormBorder::biMaximize)) {
    setName("F_Global_Form5");
    setFormClass("TF_Global_Form5");
    setCaption("<Inserir um Título>");
}

}  // namespace formkit
