/*
 * Base print dialog: a button strip with view, print, export and send buttons, the last two
 * hidden, and a translation table holding captions, hints, fonts and message texts in three
 * languages. The constructor builds the strip, wires the handlers and binds the table to the given
 * language dispatcher. FormCreate then processes pending events and installs guard_ on the view
 * and print buttons. FormShow and the view and print handlers do nothing here, while Preview and
 * exportar_relatorio open the preview and export windows for a given report.
 */
#include "formkit/TF_Print_Form5.h"

#include <QFrame>
#include <QPointer>

#include "formkit/RunPreview.h"
#include "formkit/TF_Preview.h"
#include "formkit/TF_RelatorioExportar.h"
#include "formkit/EnterKey.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TranslationTable.h"

namespace formkit {

namespace {

// Each entry maps a control name, or the form class, to three texts whose first column is the
// Portuguese caption the constructor also sets, followed by Spanish and English; B_Exportar has no
// entries, so its caption stays as set in the constructor.
void translations(widgets::TranslationTable& table) {
    using Kind = widgets::TranslationTable::Kind;
    table.add(Kind::Caption, "TF_Print_Form5", {"Relatorio", "Reporte", "Report"});
    table.add(Kind::Caption, "B_Visualiza", {"&Visualiza", "&Ver", "&View"});
    table.add(Kind::Caption, "B_Imprime", {"&Imprime", "&Imprime", "&Print"});
    table.add(Kind::Caption, "B_Envia", {"&Envia", "&Envia", "&Send"});
    table.add(Kind::Caption, "B_Sair", {"&Sair", "&Salir", "E&xit"});
    table.add(Kind::Hint, "B_Visualiza",
              {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    table.add(Kind::Hint, "B_Imprime", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    table.add(Kind::Hint, "B_Envia", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    table.add(Kind::Hint, "B_Sair", {"Fechar a janela", "Cierre la ventana", "Close the window"});
    // Only the first column names a font; the other two stay empty for all five keys.
    for (const char* key : {"TF_Print_Form5", "B_Visualiza", "B_Imprime", "B_Envia", "B_Sair"})
        table.add(Kind::FontName, key, {"MS Sans Serif", "", ""});

    // The Portuguese column holds the English words, as the platform's dialogs have them.
    table.add(Kind::MessageText, "Warning", {"Warning", "Advertencia", "Warning"});
    table.add(Kind::MessageText, "Error", {"Error", "Error", "Error"});
    table.add(Kind::MessageText, "Information", {"Information", "Información", "Information"});
    table.add(Kind::MessageText, "Confirm", {"Confirm", "Confirmar", "Confirm"});
    table.add(Kind::MessageText, "Yes", {"&Yes", "&Sí", "&Yes"});
    table.add(Kind::MessageText, "No", {"&No", "&No", "&No"});
    table.add(Kind::MessageText, "OK", {"OK", "OK", "OK"});
    table.add(Kind::MessageText, "Cancel", {"Cancel", "Cancelar", "Cancel"});
    table.add(Kind::MessageText, "Abort", {"&Abort", "&Abortar", "&Abort"});
    table.add(Kind::MessageText, "Retry", {"&Retry", "&Reintente", "&Retry"});
    table.add(Kind::MessageText, "Ignore", {"&Ignore", "&Pasar por alto", "&Ignore"});
    table.add(Kind::MessageText, "All", {"&All", "&Todo", "&All"});
    table.add(Kind::MessageText, "No To All", {"N&o to All", "N&o a todo", "N&o to All"});
    table.add(Kind::MessageText, "Yes To All", {"Yes to &All", "Sí &a todo", "Yes to &All"});
    table.add(Kind::MessageText, "Help", {"&Help", "&Ayudar", "&Help"});
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(widgets::LanguageDispatcher* language, QWidget* owner)
    : widgets::Form(owner), strip_(*this),
      border_(new FormBorder(*this, FormBorder::Style::Single, FormBorder::biSystemMenu)), guard_(*this) {
    setName("F_Print_Form5");
    setFormClass("TF_Print_Form5");
    setCaption("Relatorio");
    keyPreview = true;

    // Every button gets a name, caption, hint and standard glyph from the strip, in the order they
    // appear on it.
    B_Visualiza =
        strip_.addButton("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo", QStyle::SP_FileDialogContentsView);
    B_Imprime = strip_.addButton("B_Imprime", "&Imprime", "Imprimir o relatório", QStyle::SP_DriveFDIcon);
    B_Exportar = strip_.addButton("B_Exportar", "E&xportar", "Exportar", QStyle::SP_DialogSaveButton);
    B_Envia = strip_.addButton("B_Envia", "&Envia", "Enviar E-mail", QStyle::SP_ArrowForward);
    B_Sair = strip_.addButton("B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton);
    // The divider is added after B_Sair, so it comes last on the strip.
    ToolButton1 = strip_.addDivider("ToolButton1");
    // Export and Send start hidden and no handler is wired to them here, though the translation
    // table still covers Send.
    B_Exportar->hide();
    B_Envia->hide();

    B_Visualiza->onClick = [this](QObject& sender) { B_VisualizaClick(sender); };
    B_Imprime->onClick = [this](QObject& sender) { B_ImprimeClick(sender); };
    B_Sair->onClick = [this](QObject& sender) { B_SairClick(sender); };

    // The table is filled before the dispatcher is attached, so it already holds every text when
    // the dispatcher is set.
    siLang_F_Print_Form5 = new widgets::TranslationTable(*this, "siLang_F_Print_Form5");
    translations(*siLang_F_Print_Form5);
    siLang_F_Print_Form5->setDispatcher(language);

    onCreate = [this](QObject& sender) { FormCreate(sender); };
    onShow = [this](QObject& sender) { FormShow(sender); };
    onKeyPress = [this](QObject& sender, QChar& key) { FormKeyPress(sender, key); };
}

void TF_Print_Form5::FormCreate(QObject&) {
    // Pending events are processed before guard_ is installed on the view and print buttons.
    widgets::Application::instance().processMessages();
    guard_.install(*B_Visualiza, *B_Imprime);
}

// Keys reach this handler at form level because keyPreview is on; EnterKey handles them with the
// LineBreak option.
void TF_Print_Form5::FormKeyPress(QObject&, QChar& key) { EnterKey(*this, key, EnterNoMemo::LineBreak); }

void TF_Print_Form5::FormShow(QObject&) {}

void TF_Print_Form5::B_VisualizaClick(QObject&) {}

void TF_Print_Form5::B_ImprimeClick(QObject&) {}

void TF_Print_Form5::B_SairClick(QObject&) { close(); }

// Closes the window like B_Sair, though the constructor wires no control to it.
void TF_Print_Form5::ToolButton6Click(QObject&) { close(); }

// Runs PrintDialog1, which this constructor neither creates nor sets up.
void TF_Print_Form5::B_ConfiguraClick(QObject&) { PrintDialog1.Execute(); }

void TF_Print_Form5::Preview(QObject&, report::Report& report) {
    // Creates the preview window through the application, which sets F_Preview, and passes it and
    // the report to RunPreview.
    RunPreview(*widgets::Application::instance().createForm(F_Preview), report);
}

void TF_Print_Form5::exportar_relatorio(sql::Dataset* query, report::Report* report, int columns) {
    // Held through a QPointer because the modal showing may destroy the window; it is released
    // only while it still exists, after a normal close and before a failure is rethrown.
    const QPointer<TF_RelatorioExportar> previewForm = widgets::Application::instance().createForm(F_RelatorioExportar);
    // The dataset, report and column count are set before the window is shown, so its showing can
    // use them.
    previewForm->Q_Registro = query;
    previewForm->ppRelatorio = report;
    previewForm->NumeroTotalColunas = columns;
    try {
        previewForm->showModal();
    } catch (...) {
        if (previewForm)
            previewForm->release();
        throw;
    }
    if (previewForm)
        previewForm->release();
}

}  // namespace formkit
