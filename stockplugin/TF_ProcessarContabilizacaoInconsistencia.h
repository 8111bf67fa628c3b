#pragma once

#include <string>

#include "formkit/TF_Single_Form5.h"
#include "platform/report/OutputServices.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/sql/Query.h"
#include "stockreport/Connection.h"

class QFrame;

namespace widgets {
class TableView;
}

namespace stockplugin {

// The accounting inconsistencies recorded for this session: a grid of them and their printed list. Created
// and released by the error dialog for one error.
class TF_ProcessarContabilizacaoInconsistencia : public formkit::TF_Single_Form5 {
public:
    // Opens Q_Inconsistencia on "Data_Base".
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame* ToolButton1;
    widgets::SpeedButton* B_Imprime;
    widgets::TableView* cxGrid1;
    sql::Query Q_Inconsistencia{stockreport::Data_Base};
    report::Pipeline Q_Relatorio{"Q_Relatorio", Q_Inconsistencia};
    report::Report Relatorio{"Relatorio"};
    // What printing needs from outside (printer, print dialog, documents folder, the no-printer notice).
    report::OutputServices PrintServices;

    // Company and period captions of the printed list.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate(QObject& sender) override;
    // Prints the list on the printer, without a preview.
    void B_ImprimeClick(QObject& sender);
    void RelatorioBeforePrint(report::Report& sender);

private:
    void BuildGrid();
    void BuildReport();
    void BindColumns();
};

// Set while the error dialog shows the list.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace stockplugin
