#include "formkit/TF_PesquisaGlobal5.h"

namespace formkit {

namespace {

ModeloGrade modelo(bool copiaEmMemoria) {
    ModeloGrade m;
    m.frame.copiaEmMemoria = copiaEmMemoria;
    return m;
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(const std::string& databaseName, QWidget* owner)
    : TF_PesquisaGlobal5(owner, databaseName, false) {}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, const std::string& databaseName, bool copiaEmMemoria)
    : PesquisaGradeForm(owner, databaseName, modelo(copiaEmMemoria)) {
    setName("F_PesquisaGlobal5");
    setFormClass("TF_PesquisaGlobal5");
}

core::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                       pgStyle Style, const std::string& OrderField,
                                       const formkit::ParametrosSql& ParametrosSql) {
    struct Fecha {
        TF_PesquisaGlobal5& form;
        ~Fecha() { form.fechar(); }
    } fecha{*this};
    preparar(SQL, ResultField, DefaultField, DefaultOperator, Style == pgStyle::pgWordSearch, OrderField,
             ParametrosSql);
    if (showModal() != widgets::ModalResult::OK || dados().isEmpty())
        return core::Variant::null();
    return dados().field(ResultField - 1).value();
}

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

}  // namespace formkit
