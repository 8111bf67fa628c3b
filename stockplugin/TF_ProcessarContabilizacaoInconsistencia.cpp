#include "stockplugin/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QFrame>
#include <QPrinter>
#include <iterator>

#include "hostdb/HostRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/report/Build.h"
#include "platform/report/Label.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TableView.h"
#include "stockreport/Connection.h"

namespace stockplugin {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// A column of the grid and of the printed list: the field, its heading, and where the list prints it
// (millimetres from the left margin).
// The grid shows the first 250 characters of the description; the printed list prints it whole, on as
// many lines as it takes.
struct Coluna {
    const char* campoGrade;
    const char* campoRelatorio;
    const char* titulo;
    double esquerda;
    double largura;
    report::Alignment alinhamento;
    bool memo;
};

constexpr Coluna colunas[] = {
    {"CODIGO_EMPRESA", "CODIGO_EMPRESA", "Empresa", 0, 14, report::Alignment::Right, false},
    {"DATA", "DATA", "Data", 17, 18, report::Alignment::Left, false},
    {"CHAVE", "CHAVE", "Chave", 36, 20, report::Alignment::Right, false},
    {"ESPECIE", "ESPECIE", "Espécie", 59, 17, report::Alignment::Left, false},
    {"DOCUMENTO", "DOCUMENTO", "Documento", 77, 27, report::Alignment::Left, false},
    {"DESCRICAO", "DESCRICAO_ERRO", "Descrição", 105, 92.3, report::Alignment::Left, true},
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
    setName("F_ProcessarContabilizacaoInconsistencia");
    setFormClass("TF_ProcessarContabilizacaoInconsistencia");
    setCaption("Inconsistências Contábeis");
    border().set(formkit::FormBorder::Style::Sizeable,
                 formkit::FormBorder::biSystemMenu | formkit::FormBorder::biMinimize | formkit::FormBorder::biMaximize);
    resize(760, 420);

    ToolButton1 = barra().adicionarDivisor("ToolButton1");
    B_Imprime = barra().addButton("B_Imprime", "&Imprime", "Imprimir o relatório", QStyle::SP_DriveFDIcon);
    B_Imprime->onClick = [this](QObject& sender) { B_ImprimeClick(sender); };

    for (const char* linhaSql :
         {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
          "  from kirvo_fis.inconsistencia_contabilizacao i", "order by i.data,", "         i.especie"})
        Q_Inconsistencia.addLine(linhaSql);
    MontaGrade();
    MontaRelatorio();

    // Active in the design: the rows are there when the form is created.
    Q_Inconsistencia.open();

    // A print without a printer tells the user where the file went; the print dialog is the system's.
    ServicosImpressao.notify = [](const std::string& message) {
        widgets::messageDlg(message, widgets::MessageKind::Information, widgets::mbOK);
    };
    ServicosImpressao.printDialog = [](QPrinter& printer, const report::OutputSettings&) {
        return widgets::dialogs().printSetup(printer, widgets::PrintSetupOptions{});
    };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The query dies before the grid, which must not follow it any more.
    cxGrid1->setDataset(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::MontaGrade() {
    cxGrid1 = new widgets::TableView(this, "cxGrid1");
    for (const Coluna& coluna : colunas) {
        const int indice = cxGrid1->addColumn(std::string("cxGrid1DBTableView1") + coluna.campoGrade);
        cxGrid1->setColumnCaption(indice, coluna.titulo);
    }
    cxGrid1->setFooterVisible(true);
    barra().conteudo().addWidget(cxGrid1, 1);
    // Assigned before the grid takes the query, so it runs once the grid has the new rows.
    Q_Inconsistencia.afterOpen = [this](sql::Dataset&) { LigaColunas(); };
    cxGrid1->setDataset(&Q_Inconsistencia);
}

void TF_ProcessarContabilizacaoInconsistencia::LigaColunas() {
    for (int i = 0; i < static_cast<int>(std::size(colunas)); ++i)
        cxGrid1->bindColumn(i, Q_Inconsistencia.fieldByName(colunas[i].campoGrade).index());
}

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio() {
    using namespace report::build;
    using report::Alignment;
    using report::build::font;  // the builder's, not the form's own font()
    report::PageSetup& pagina = Relatorio.pageSetup();
    pagina.setPaper(report::PageSetup::Paper::A4);
    pagina.setOrientation(report::PageSetup::Orientation::Portrait);
    pagina.setMargins(6.35, 6.35, 6.35, 19.05);
    Relatorio.setPipeline(Q_Relatorio);
    Relatorio.output().setDocumentName("Relação Inconsistências Contabilização");
    Relatorio.beforePrint = [this](report::Report& sender) { RelatorioBeforePrint(sender); };
    const double largura = pagina.printableWidth();

    report::Band& cabecalho = Relatorio.pageHeader();
    cabecalho.setHeight(29);
    label(cabecalho, "ppLabel1", "Relação Inconsistências Contabilização", {0, 0, largura, 7},
          report::build::font(14, Bold), Alignment::Right);
    rule(cabecalho, "ppLine1", 0, 8, largura);
    label(cabecalho, "ppLabel2", "Empresa:", {0, 10, 17, 4.5}, report::build::font(9, Italic));
    label(cabecalho, "pplbEmpresa", "-", {17, 10, largura - 17, 4.5}, report::build::font(9, Italic));
    label(cabecalho, "ppLabel3", "Período:", {0, 15, 17, 4.5}, report::build::font(9, Italic));
    label(cabecalho, "pplbPeriodo", "-", {17, 15, largura - 17, 4.5}, report::build::font(9, Italic));
    rule(cabecalho, "ppLine2", 0, 20.5, largura);
    for (const Coluna& coluna : colunas)
        label(cabecalho, std::string("ppTitulo") + coluna.campoGrade, coluna.titulo,
              {coluna.esquerda, 22, coluna.largura, 4}, report::build::font(8), coluna.alinhamento);
    rule(cabecalho, "ppLine3", 0, 27, largura);

    report::Band& detalhe = Relatorio.detail();
    detalhe.setHeight(4.5);
    for (const Coluna& coluna : colunas) {
        const std::string nome = std::string("ppDB") + coluna.campoRelatorio;
        const report::Rect caixa{coluna.esquerda, 0.5, coluna.largura, 3.5};
        if (coluna.memo)
            dataMemo(detalhe, nome, coluna.campoRelatorio, caixa, report::build::font(8));
        else
            dataText(detalhe, nome, coluna.campoRelatorio, caixa, report::build::font(8), coluna.alinhamento);
    }

    report::Band& rodape = Relatorio.pageFooter();
    rodape.setHeight(8);
    rule(rodape, "ppLine4", 0, 0, largura);
    label(rodape, "ppLabelProduto", "KALUMBRA Software", {0, 2, 60, 4.5}, report::build::font(9));
    label(rodape, "ppLabel4", "Emissão:", {80, 2, 16, 4.5}, report::build::font(9));
    systemValue(rodape, "ppSystemVariable1", report::SystemValue::Kind::PrintDate, {96, 2, 25, 4.5},
                report::build::font(9));
    label(rodape, "ppLabel5", "Pag.:", {largura - 30, 2, 12, 4.5}, report::build::font(9));
    systemValue(rodape, "ppSystemVariable2", report::SystemValue::Kind::PageNumber, {largura - 18, 2, 18, 4.5},
                report::build::font(9), Alignment::Right);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject& sender) {
    TF_Single_Form5::FormCreate(sender);
    sEmpresaContabil =
        hostdb::NomeEmpresa(hostdb::EmpresaAtual(stockreport::Data_Base).toDouble(), stockreport::Data_Base);
    // The server's date is read twice: the list covers that one day.
    sPeriodoContabil = core::FormatDateTime("dd/mm/yyyy", hostdb::DataHoraServidor(stockreport::Data_Base)) + " a " +
                       core::FormatDateTime("dd/mm/yyyy", hostdb::DataHoraServidor(stockreport::Data_Base));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject&) {
    Relatorio.output().setDevice(report::OutputSettings::Device::Printer);
    report::ReportOutput(ServicosImpressao).print(Relatorio);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report& sender) {
    sender.element<report::Label>("pplbEmpresa").setText(sEmpresaContabil);
    sender.element<report::Label>("pplbPeriodo").setText(sPeriodoContabil);
}

}  // namespace stockplugin
