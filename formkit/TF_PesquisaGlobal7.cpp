/*
 * Builds the trace plug-in's variant of the single-select search dialog through the base's
 * three-argument constructor, under its own name and form class.
 */
#include "formkit/TF_PesquisaGlobal7.h"

namespace formkit {

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;

TF_PesquisaGlobal7::TF_PesquisaGlobal7(const std::string& databaseName, QWidget* owner)
    : TF_PesquisaGlobal5(owner, databaseName, true) {
    setName("F_PesquisaGlobal7");
    setFormClass("TF_PesquisaGlobal7");
}

}  // namespace formkit
