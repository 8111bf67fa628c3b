/*
 * Gives the preview window the second plug-in's own form and class names and its design size.
 */
#include "formkit/TCF_Preview7.h"

namespace formkit {

TCF_Preview7* CF_Preview7 = nullptr;

TCF_Preview7::TCF_Preview7(QWidget* owner) : TF_Preview(owner) {
    setName("CF_Preview7");
    setFormClass("TCF_Preview7");
    setDesignSize(800, 600);
}

}  // namespace formkit
