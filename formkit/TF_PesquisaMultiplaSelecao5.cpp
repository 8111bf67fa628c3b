#include "formkit/TF_PesquisaMultiplaSelecao5.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>

#include "platform/widgets/Colors.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

namespace {

ModeloGrade modelo() {
    ModeloGrade m;
    m.esconderRowid = false;  // this form never attached the hiding to its query
    m.multiplaSelecao = true;
    return m;
}

}  // namespace

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(const std::string& databaseName, QWidget* owner)
    : PesquisaGradeForm(owner, databaseName, modelo()) {
    setName("F_PesquisaMultiplaSelecao5");
    setFormClass("TF_PesquisaMultiplaSelecao5");
    QPalette branco = palette();
    branco.setColor(QPalette::Window, widgets::clWhite());
    setPalette(branco);
    setAutoFillBackground(true);
    B_SelecionarTudo = new widgets::SpeedButton(this, "B_SelecionarTudo", "Selecionar &Tudo");
    B_SelecionarTudo->setGlyph(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    toolbar_->insertWidget(toolbar_->count() - 1, B_SelecionarTudo);
    B_SelecionarTudo->onClick = [this](QObject&) { B_SelecionarTudoClick(); };
}

TF_PesquisaMultiplaSelecao5::~TF_PesquisaMultiplaSelecao5() {
    if (F_PesquisaMultiplaSelecao5 == this)
        F_PesquisaMultiplaSelecao5 = nullptr;
}

std::optional<std::vector<std::string>> TF_PesquisaMultiplaSelecao5::Open(const std::string& SQL, int ResultField,
                                                                          int DefaultField, int DefaultOperator,
                                                                          pgStyleMultiplaSelecao Style,
                                                                          const std::string& OrderField,
                                                                          const formkit::ParametrosSql& ParametrosSql) {
    struct Fecha {
        TF_PesquisaMultiplaSelecao5& form;
        ~Fecha() { form.fechar(); }
    } fecha{*this};
    preparar(SQL, ResultField, DefaultField, DefaultOperator,
             Style == pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, OrderField, ParametrosSql);
    if (showModal() != widgets::ModalResult::OK)
        return std::nullopt;
    std::vector<std::string> lista;
    const std::vector<int> marcadas = DBGrid1->markedRows();
    if (marcadas.empty() && dados().recordCount() == 1)
        lista.push_back(textoDe(0, ResultField));
    for (int linha : marcadas)
        lista.push_back(textoDe(linha, ResultField));
    return lista;
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick() {
    DBGrid1->markAll();
    dados().last();
}

TF_PesquisaMultiplaSelecao5* F_PesquisaMultiplaSelecao5 = nullptr;

}  // namespace formkit
