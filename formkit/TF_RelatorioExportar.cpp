/*
 * Builds the "Exportar" dialog on top of the consult form: the locate button becomes "&Salvar",
 * the detail and print buttons are hidden, and a panel with the format combo, the path edit and a
 * folder button goes into the toolbar strip's content. FormCreate has the application create a
 * base report form for the global F_Print_Form5 and also keeps it in a guarded pointer.
 * B_LocalizaClick checks the path, then hands the caller's report or query to that form's
 * exporter. FormDestroy frees the report form if it still exists.
 */
#include "formkit/TF_RelatorioExportar.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>

#include "formkit/TF_Print_Form5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;
TF_Print_Form5* F_Print_Form5 = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner) {
    setName("F_RelatorioExportar");
    setFormClass("TF_RelatorioExportar");
    setCaption("Exportar");
    B_Localiza->setCaption("&Salvar");
    B_Localiza->setHint("Salvar");
    b_detalhe->hide();
    b_imprime->hide();

    auto* panel = new widgets::Panel(this, "Panel1");
    auto* gridLayout = new QGridLayout(panel);
    Label1 = new widgets::Label(panel, "Label1", "Formato");
    cxComboFormaExportar = new widgets::ComboBox(panel, "cxComboFormaExportar");
    cxComboFormaExportar->setItems({"Excel", "PDF"});
    Label11 = new widgets::Label(panel, "Label11", "Caminho");
    caminho = new widgets::Edit(panel, "caminho");
    b_arquivo = new widgets::SpeedButton(panel, "b_arquivo");
    b_arquivo->setGlyph(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->onClick = [this](QObject& sender) { b_arquivoClick(sender); };
    gridLayout->addWidget(Label1, 0, 0, Qt::AlignRight);
    gridLayout->addWidget(cxComboFormaExportar, 0, 1, Qt::AlignLeft);
    gridLayout->addWidget(Label11, 1, 0, Qt::AlignRight);
    gridLayout->addWidget(caminho, 1, 1);
    gridLayout->addWidget(b_arquivo, 1, 2);
    gridLayout->setColumnStretch(1, 1);
    strip().content().addWidget(panel);
    strip().content().addStretch(1);
    setTabOrder(cxComboFormaExportar, caminho);
    resize(460, 130);

    // The suffix stays "xlsx" whatever format is chosen; the PDF branch of B_LocalizaClick appends
    // ".pdf" to the path itself.
    SaveDialog1.defaultSuffix = "xlsx";
}

void TF_RelatorioExportar::FormCreate(QObject& sender) {
    // The base creation runs first, then the hidden report form is made.
    TF_Consult_Form5::FormCreate(sender);
    TF_Print_Form5* created = widgets::Application::instance().createForm(F_Print_Form5);
    reportForm_ = created;
    // The application frees its forms latest first at shutdown, so this one may go before the dialog:
    // the global must not keep its address.
    QObject::connect(created, &QObject::destroyed, [created] {
        // The global is shared by every dialog, so it is cleared only while it still points to
        // this dialog's form and not to one another dialog created later.
        if (F_Print_Form5 == created)
            F_Print_Form5 = nullptr;
    });
}

void TF_RelatorioExportar::FormShow(QObject& sender) {
    TF_Consult_Form5::FormShow(sender);
    // Each showing starts on "Excel", whatever was chosen last time.
    cxComboFormaExportar->setItemIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject& sender) {
    TF_Consult_Form5::FormDestroy(sender);
    // The QPointer is null once the form is gone, for example freed earlier at shutdown, so it is
    // never freed twice.
    if (reportForm_)
        reportForm_->free();
}

void TF_RelatorioExportar::b_arquivoClick(QObject&) {
    // A cancelled save dialog leaves the path as it was.
    if (widgets::dialogs().saveFile(SaveDialog1))
        caminho->setText(SaveDialog1.fileName);
}

void TF_RelatorioExportar::B_LocalizaClick(QObject& sender) {
    // The base handler runs first, before any check.
    TF_Consult_Form5::B_LocalizaClick(sender);
    // A path of only spaces counts as missing; a path that passes is used untrimmed.
    if (core::Trim(caminho->text()).empty()) {
        widgets::messageDlg(kNoPath, widgets::MessageKind::Information, widgets::mbOK);
        setActiveControl(caminho);
        return;
    }
    // Only index 1 means PDF; any other index, including no selection, exports to Excel.
    if (cxComboFormaExportar->itemIndex() == 1) {
        if (!ppRelatorio)
            throw core::Exception("Não há relatório para exportar.");
        // The export runs through the global form, with ".pdf" always appended: "C:\rel" becomes
        // "C:\rel.pdf", and "C:\rel.pdf" becomes "C:\rel.pdf.pdf".
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + ".pdf");
    } else {
        if (!Q_Registro)
            throw core::Exception("Não há consulta para exportar.");
        // The workbook is written to the path exactly as typed.
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}

}  // namespace formkit
