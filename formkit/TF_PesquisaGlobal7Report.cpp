/*
 * Wires both situation boxes to a re-filter that runs with vAtualizandoCheck set, so noAutoPick
 * reports true and the search picks no row by itself; FormShow clears the flag before the base's
 * showing begins.
 */
#include "formkit/TF_PesquisaGlobal7Report.h"

#include "platform/widgets/CheckBox.h"

namespace formkit {

TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report = nullptr;

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(const std::string& databaseName, QWidget* owner)
    : TF_PesquisaGlobal5Report(owner, databaseName, true) {
    setName("F_PesquisaGlobal7Report");
    setFormClass("TF_PesquisaGlobal7Report");
    chkAtivos->onClick = [this](QObject&) { statusClick(); };
    chkInativos->onClick = [this](QObject&) { statusClick(); };
}

bool TF_PesquisaGlobal7Report::noAutoPick() const {
    return vAtualizandoCheck || TF_PesquisaGlobal5Report::noAutoPick();
}

void TF_PesquisaGlobal7Report::statusClick() {
    // Sets the flag for this scope and clears it on exit, including when B_LocalizaClick throws.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(vAtualizandoCheck);
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::FormShow() {
    vAtualizandoCheck = false;
    TF_PesquisaGlobal5Report::FormShow();
}

}  // namespace formkit
