#pragma once

#include "formkit/FormBorder.h"
#include "formkit/PrintDialog.h"
#include "formkit/ReportButtonsGuard.h"
#include "formkit/ReportExport.h"
#include "formkit/ToolBarStrip.h"
#include "platform/widgets/Form.h"

class QFrame;

namespace report {
class Report;
}

namespace sql {
class Dataset;
}

namespace widgets {
class LanguageDispatcher;
class SpeedButton;
class TranslationTable;
}  // namespace widgets

namespace formkit {

// The base of the report forms: caption "Relatorio", the toolbar strip with "&Visualiza", "&Imprime",
// the hidden "E&xportar" and "&Envia", and "&Sair", the kit's Enter handling, the view and print guard,
// and the translation table `siLang_F_Print_Form5` (toolbar captions and hints, message-dialog titles and
// buttons) linked to the library's language dispatcher.
//
// A descendant, in its constructor: sets its own form class and caption, puts its panels into
// strip().content(), and binds its handlers to B_Visualiza->onClick and B_Imprime->onClick (one handler
// may serve both and tell them apart by the sender). Created through widgets::makeForm or
// Application::createForm, FormCreate then installs the guard around those handlers. A descendant that
// overrides a handler calls the base one first; changing the buttons' handlers after creation bypasses
// the guard.
class TF_Print_Form5 : public widgets::Form {
public:
    // `language` is the library's language dispatcher (null: the Portuguese texts stay).
    explicit TF_Print_Form5(widgets::LanguageDispatcher* language = nullptr, QWidget* owner = nullptr);

    PrintDialog PrintDialog1;
    widgets::SpeedButton* B_Visualiza;
    widgets::SpeedButton* B_Imprime;
    widgets::SpeedButton* B_Exportar;
    widgets::SpeedButton* B_Envia;
    widgets::SpeedButton* B_Sair;
    QFrame* ToolButton1;
    widgets::TranslationTable* siLang_F_Print_Form5;

    ToolBarStrip& strip() { return strip_; }
    FormBorder& border() { return *border_; }
    // True while a guarded view or print handler runs.
    bool BotaoClicado() const { return guard_.BotaoClicado(); }

    // Lets the application process its pending messages and installs the view and print guard.
    virtual void FormCreate(QObject& sender);
    // Enter handling of the kit: a memo keeps its Enter.
    virtual void FormKeyPress(QObject& sender, QChar& key);
    virtual void FormShow(QObject& sender);
    // The base form's own button handlers: nothing; a descendant binds its own to the buttons.
    virtual void B_VisualizaClick(QObject& sender);
    virtual void B_ImprimeClick(QObject& sender);
    virtual void B_SairClick(QObject& sender);
    // Bound to no button here: closing the form, and the print dialog (printer and page range).
    void ToolButton6Click(QObject& sender);
    void B_ConfiguraClick(QObject& sender);

    // Shows the report (its device set to the screen by the caller) in a preview window `F_Preview`
    // created for it, modally, and releases the window afterwards, also when the preview fails. A failure
    // while the report generates goes to the application's exception handler inside the window.
    void Preview(QObject& sender, report::Report& report);

    // Export (ReportExport). exportar_relatorio shows the "Exportar" dialog (TF_RelatorioExportar) for the
    // query, the report and the column count, modally, and releases it afterwards.
    void exportar_relatorio(sql::Dataset* query, report::Report* report, int columns);
    void exportar_excel2(sql::Dataset& query, const std::string& path) { exporter.workbook(query, path); }
    void exportar_pdf(report::Report& report, const std::string& path) { exporter.pdf(report, path); }
    void exportar_excel(sql::Dataset& query, const std::string& path, int columns) {
        exporter.fittedWorkbook(query, path, columns);
    }
    ReportExport exporter;

private:
    ToolBarStrip strip_;
    FormBorder* border_;  // a child of the form
    ReportButtonsGuard guard_;
};

}  // namespace formkit
