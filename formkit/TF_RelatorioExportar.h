#pragma once

#include <QPointer>

#include "formkit/TF_Consult_Form5.h"
#include "platform/widgets/Dialogs.h"

namespace report {
class Report;
}

namespace sql {
class Dataset;
}

namespace widgets {
class ComboBox;
class Edit;
class Label;
}  // namespace widgets

namespace formkit {

class TF_Print_Form5;

// The "Exportar" dialog of the report forms: a format ("Excel" or "PDF") and a path; "&Salvar" writes the
// caller's query to a workbook at the path as typed, or its report to the path followed by ".pdf". It
// stays open after an export, until "&Sair" or Esc. The exports run on a hidden base report form it
// creates into F_Print_Form5 and frees when it goes, unless the application's shutdown freed it first.
class TF_RelatorioExportar : public TF_Consult_Form5 {
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);

    widgets::Label* Label1;
    widgets::ComboBox* cxComboFormaExportar;  // "Excel" (0), "PDF" (1)
    widgets::Label* Label11;
    widgets::Edit* caminho;
    widgets::SpeedButton* b_arquivo;
    widgets::SaveFileOptions SaveDialog1;

    // Set by the caller before showing; not owned.
    sql::Dataset* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormCreate(QObject& sender) override;
    void FormShow(QObject& sender) override;
    void FormDestroy(QObject& sender) override;
    // The save dialog; a confirmed choice goes into `caminho`.
    void b_arquivoClick(QObject& sender);
    // Without a path, says so and puts the focus on `caminho`; otherwise exports in the chosen format.
    void B_LocalizaClick(QObject& sender) override;

    static constexpr const char* kNoPath = "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!";

private:
    QPointer<TF_Print_Form5> reportForm_;  // the one FormCreate made; null once freed, by this dialog or at shutdown
};

extern TF_RelatorioExportar* F_RelatorioExportar;
// The dialog's hidden report form, alive while a dialog is.
extern TF_Print_Form5* F_Print_Form5;

}  // namespace formkit
