#include "formkit/TF_PesquisaGlobal7Report.h"

#include "platform/widgets/CheckBox.h"

namespace formkit {

TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report = nullptr;

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(const std::string& databaseName, QWidget* owner)
    : TF_PesquisaGlobal5Report(owner, databaseName, true) {
    setName("F_PesquisaGlobal7Report");
    setFormClass("TF_PesquisaGlobal7Report");
    chkAtivos->onClick = [this](QObject&) { situacaoClick(); };
    chkInativos->onClick = [this](QObject&) { situacaoClick(); };
}

bool TF_PesquisaGlobal7Report::semAutoEscolha() const {
    return vAtualizandoCheck || TF_PesquisaGlobal5Report::semAutoEscolha();
}

void TF_PesquisaGlobal7Report::situacaoClick() {
    struct Atualizando {
        bool& flag;
        explicit Atualizando(bool& f) : flag(f) { flag = true; }
        ~Atualizando() { flag = false; }
    } atualizando(vAtualizandoCheck);
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::FormShow() {
    vAtualizandoCheck = false;
    TF_PesquisaGlobal5Report::FormShow();
}

}  // namespace formkit
