#include "formkit/TF_Global_Form5.h"

namespace formkit {

TF_Global_Form5::TF_Global_Form5(QWidget* owner)
    : widgets::Form(owner), barra_(*this),
      borda_(new BordaForm(*this, BordaForm::Estilo::Simples, BordaForm::biSystemMenu | BordaForm::biMinimize |
                                                                  BordaForm::biMaximize)) {
    setName("F_Global_Form5");
    setFormClass("TF_Global_Form5");
    setCaption("<Inserir um Título>");
}

}  // namespace formkit
