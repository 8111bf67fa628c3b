#include "formkit/TF_PesquisaGlobal2.h"

#include "platform/widgets/DataGrid.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

namespace {

ModeloGrade modelo() {
    ModeloGrade m;
    m.frame.operadores = {Operador::Contendo, Operador::Iniciado,   Operador::Finalizado,
                          Operador::Igual,    Operador::Menor,      Operador::MenorIgual,
                          Operador::Maior,    Operador::MaiorIgual, Operador::Diferente};
    m.frame.botaoNoPainel = true;
    m.esconderRowid = false;
    m.rowidForaDaLista = false;
    m.autoEscolha = false;
    return m;
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(const std::string& databaseName, QWidget* owner)
    : PesquisaGradeForm(owner, databaseName, modelo()) {
    setName("F_PesquisaGlobal2");
    setFormClass("TF_PesquisaGlobal2");
    // Enter in the grid confirms (the grid's menu usually takes the key first).
    DBGrid1->onKeyDown = [this](QObject&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            B_OK->click();
        }
    };
}

core::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                       pgStyle Style, const formkit::ParametrosSql& ParametrosSql) {
    struct Fecha {
        TF_PesquisaGlobal2& form;
        ~Fecha() { form.fechar(); }
    } fecha{*this};
    preparar(SQL, ResultField, DefaultField, DefaultOperator, Style == pgStyle::pgWordSearch, "", ParametrosSql);
    if (showModal() != widgets::ModalResult::OK || dados().isEmpty())
        return core::Variant::null();
    return dados().field(ResultField - 1).value();
}

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

}  // namespace formkit
