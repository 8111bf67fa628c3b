#include "formkit/TF_Print_Form5.h"

#include <QFrame>
#include <QPointer>

#include "formkit/ExecutaPreview.h"
#include "formkit/TF_Preview.h"
#include "formkit/TF_RelatorioExportar.h"
#include "formkit/TeclaEnter.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TranslationTable.h"

namespace formkit {

namespace {

void traducoes(widgets::TranslationTable& tabela) {
    using Kind = widgets::TranslationTable::Kind;
    tabela.add(Kind::Caption, "TF_Print_Form5", {"Relatorio", "Reporte", "Report"});
    tabela.add(Kind::Caption, "B_Visualiza", {"&Visualiza", "&Ver", "&View"});
    tabela.add(Kind::Caption, "B_Imprime", {"&Imprime", "&Imprime", "&Print"});
    tabela.add(Kind::Caption, "B_Envia", {"&Envia", "&Envia", "&Send"});
    tabela.add(Kind::Caption, "B_Sair", {"&Sair", "&Salir", "E&xit"});
    tabela.add(Kind::Hint, "B_Visualiza",
               {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    tabela.add(Kind::Hint, "B_Imprime", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    tabela.add(Kind::Hint, "B_Envia", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    tabela.add(Kind::Hint, "B_Sair", {"Fechar a janela", "Cierre la ventana", "Close the window"});
    for (const char* chave : {"TF_Print_Form5", "B_Visualiza", "B_Imprime", "B_Envia", "B_Sair"})
        tabela.add(Kind::FontName, chave, {"MS Sans Serif", "", ""});

    // The Portuguese column holds the English words, as the platform's dialogs have them.
    tabela.add(Kind::MessageText, "Warning", {"Warning", "Advertencia", "Warning"});
    tabela.add(Kind::MessageText, "Error", {"Error", "Error", "Error"});
    tabela.add(Kind::MessageText, "Information", {"Information", "Información", "Information"});
    tabela.add(Kind::MessageText, "Confirm", {"Confirm", "Confirmar", "Confirm"});
    tabela.add(Kind::MessageText, "Yes", {"&Yes", "&Sí", "&Yes"});
    tabela.add(Kind::MessageText, "No", {"&No", "&No", "&No"});
    tabela.add(Kind::MessageText, "OK", {"OK", "OK", "OK"});
    tabela.add(Kind::MessageText, "Cancel", {"Cancel", "Cancelar", "Cancel"});
    tabela.add(Kind::MessageText, "Abort", {"&Abort", "&Abortar", "&Abort"});
    tabela.add(Kind::MessageText, "Retry", {"&Retry", "&Reintente", "&Retry"});
    tabela.add(Kind::MessageText, "Ignore", {"&Ignore", "&Pasar por alto", "&Ignore"});
    tabela.add(Kind::MessageText, "All", {"&All", "&Todo", "&All"});
    tabela.add(Kind::MessageText, "No To All", {"N&o to All", "N&o a todo", "N&o to All"});
    tabela.add(Kind::MessageText, "Yes To All", {"Yes to &All", "Sí &a todo", "Yes to &All"});
    tabela.add(Kind::MessageText, "Help", {"&Help", "&Ayudar", "&Help"});
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(widgets::LanguageDispatcher* idioma, QWidget* owner)
    : widgets::Form(owner), barra_(*this),
      border_(new FormBorder(*this, FormBorder::Style::Single, FormBorder::biSystemMenu)), guarda_(*this) {
    setName("F_Print_Form5");
    setFormClass("TF_Print_Form5");
    setCaption("Relatorio");
    keyPreview = true;

    B_Visualiza =
        barra_.addButton("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo", QStyle::SP_FileDialogContentsView);
    B_Imprime = barra_.addButton("B_Imprime", "&Imprime", "Imprimir o relatório", QStyle::SP_DriveFDIcon);
    B_Exportar = barra_.addButton("B_Exportar", "E&xportar", "Exportar", QStyle::SP_DialogSaveButton);
    B_Envia = barra_.addButton("B_Envia", "&Envia", "Enviar E-mail", QStyle::SP_ArrowForward);
    B_Sair = barra_.addButton("B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton);
    ToolButton1 = barra_.adicionarDivisor("ToolButton1");
    B_Exportar->hide();
    B_Envia->hide();

    B_Visualiza->onClick = [this](QObject& sender) { B_VisualizaClick(sender); };
    B_Imprime->onClick = [this](QObject& sender) { B_ImprimeClick(sender); };
    B_Sair->onClick = [this](QObject& sender) { B_SairClick(sender); };

    siLang_F_Print_Form5 = new widgets::TranslationTable(*this, "siLang_F_Print_Form5");
    traducoes(*siLang_F_Print_Form5);
    siLang_F_Print_Form5->setDispatcher(idioma);

    onCreate = [this](QObject& sender) { FormCreate(sender); };
    onShow = [this](QObject& sender) { FormShow(sender); };
    onKeyPress = [this](QObject& sender, QChar& key) { FormKeyPress(sender, key); };
}

void TF_Print_Form5::FormCreate(QObject&) {
    widgets::Application::instance().processMessages();
    guarda_.install(*B_Visualiza, *B_Imprime);
}

void TF_Print_Form5::FormKeyPress(QObject&, QChar& key) { TeclaEnter(*this, key, EnterNoMemo::QuebraLinha); }

void TF_Print_Form5::FormShow(QObject&) {}

void TF_Print_Form5::B_VisualizaClick(QObject&) {}

void TF_Print_Form5::B_ImprimeClick(QObject&) {}

void TF_Print_Form5::B_SairClick(QObject&) { close(); }

void TF_Print_Form5::ToolButton6Click(QObject&) { close(); }

void TF_Print_Form5::B_ConfiguraClick(QObject&) { PrintDialog1.Execute(); }

void TF_Print_Form5::Preview(QObject&, report::Report& report) {
    ExecutaPreview(*widgets::Application::instance().createForm(F_Preview), report);
}

void TF_Print_Form5::exportar_relatorio(sql::Dataset* query, report::Report* report, int colunas) {
    const QPointer<TF_RelatorioExportar> janela = widgets::Application::instance().createForm(F_RelatorioExportar);
    janela->Q_Registro = query;
    janela->ppRelatorio = report;
    janela->NumeroTotalColunas = colunas;
    try {
        janela->showModal();
    } catch (...) {
        if (janela)
            janela->release();
        throw;
    }
    if (janela)
        janela->release();
}

}  // namespace formkit
