/*
 * Shows the session's accounting inconsistencies in a grid and prints them as a list. The
 * constructor fills Q_Inconsistencia's SQL, builds the grid and the report from the shared columns
 * table, opens the query and wires the print services. The grid rebinds its columns each time the
 * query opens, and the report reads the same query through the Q_Relatorio pipeline. FormCreate
 * fetches the company name and period, which RelatorioBeforePrint writes into the page header when
 * B_Imprime prints.
 */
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
struct Column {
    const char* gridField;
    // Differs from gridField only for the description. The grid shows the 250-character alias
    // DESCRICAO, while the list shows the full DESCRICAO_ERRO that i.* selects.
    const char* reportField;
    const char* title;
    // left and width are used only by the printed list; the grid ignores them.
    double left;
    double width;
    report::Alignment alignment;
    // True makes the list print a memo that grows over several lines instead of single-line text.
    bool memo;
};

// The last column ends at 105 + 92.3 = 197.3 mm from the left margin.
constexpr Column columns[] = {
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

    ToolButton1 = strip().addDivider("ToolButton1");
    B_Imprime = strip().addButton("B_Imprime", "&Imprime", "Imprimir o relatório", QStyle::SP_DriveFDIcon);
    B_Imprime->onClick = [this](QObject& sender) { B_ImprimeClick(sender); };

    // The SQL is set before the query opens below. DESCRICAO is the short copy for the grid, while
    // i.* also brings the full DESCRICAO_ERRO for the list.
    for (const char* sqlLine :
         {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
          "  from kirvo_fis.inconsistencia_contabilizacao i", "order by i.data,", "         i.especie"})
        Q_Inconsistencia.addLine(sqlLine);
    // BuildGrid runs before the open, so its afterOpen handler already binds the columns on the
    // first open.
    BuildGrid();
    BuildReport();

    // Active in the design: the rows are there when the form is created.
    Q_Inconsistencia.open();

    // A print without a printer tells the user where the file went; the print dialog is the system's.
    PrintServices.notify = [](const std::string& message) {
        widgets::messageDlg(message, widgets::MessageKind::Information, widgets::mbOK);
    };
    PrintServices.printDialog = [](QPrinter& printer, const report::OutputSettings&) {
        return widgets::dialogs().printSetup(printer, widgets::PrintSetupOptions{});
    };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The query dies before the grid, which must not follow it any more.
    cxGrid1->setDataset(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::BuildGrid() {
    cxGrid1 = new widgets::TableView(this, "cxGrid1");
    for (const Column& column : columns) {
        // Columns are added to the new grid in the table's order, so BindColumns can address them
        // by the same positions, 0 to 5.
        const int index = cxGrid1->addColumn(std::string("cxGrid1DBTableView1") + column.gridField);
        cxGrid1->setColumnCaption(index, column.title);
    }
    cxGrid1->setFooterVisible(true);
    strip().content().addWidget(cxGrid1, 1);
    // Assigned before the grid takes the query, so it runs once the grid has the new rows.
    Q_Inconsistencia.afterOpen = [this](sql::Dataset&) { BindColumns(); };
    cxGrid1->setDataset(&Q_Inconsistencia);
}

void TF_ProcessarContabilizacaoInconsistencia::BindColumns() {
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i)
        cxGrid1->bindColumn(i, Q_Inconsistencia.fieldByName(columns[i].gridField).index());
}

void TF_ProcessarContabilizacaoInconsistencia::BuildReport() {
    using namespace report::build;
    using report::Alignment;
    using report::build::font;  // the builder's, not the form's own font()
    report::PageSetup& page = Relatorio.pageSetup();
    page.setPaper(report::PageSetup::Paper::A4);
    page.setOrientation(report::PageSetup::Orientation::Portrait);
    page.setMargins(6.35, 6.35, 6.35, 19.05);
    Relatorio.setPipeline(Q_Relatorio);
    Relatorio.output().setDocumentName("Relação Inconsistências Contabilização");
    Relatorio.beforePrint = [this](report::Report& sender) { RelatorioBeforePrint(sender); };
    // Every full-width element below (title, rules, company and period values) uses this width, so
    // they follow the paper and margins set above.
    const double width = page.printableWidth();

    report::Band& header = Relatorio.pageHeader();
    // 29 mm holds the title (0 to 7), a rule at 8, the company and period lines (10 to 19.5), a
    // rule at 20.5, the column headings (22 to 26) and a closing rule at 27.
    header.setHeight(29);
    label(header, "ppLabel1", "Relação Inconsistências Contabilização", {0, 0, width, 7}, report::build::font(14, Bold),
          Alignment::Right);
    rule(header, "ppLine1", 0, 8, width);
    label(header, "ppLabel2", "Empresa:", {0, 10, 17, 4.5}, report::build::font(9, Italic));
    // Shows "-" until RelatorioBeforePrint sets the company name, finding the label by this
    // element name.
    label(header, "pplbEmpresa", "-", {17, 10, width - 17, 4.5}, report::build::font(9, Italic));
    label(header, "ppLabel3", "Período:", {0, 15, 17, 4.5}, report::build::font(9, Italic));
    label(header, "pplbPeriodo", "-", {17, 15, width - 17, 4.5}, report::build::font(9, Italic));
    rule(header, "ppLine2", 0, 20.5, width);
    for (const Column& column : columns)
        label(header, std::string("ppTitulo") + column.gridField, column.title, {column.left, 22, column.width, 4},
              report::build::font(8), column.alignment);
    rule(header, "ppLine3", 0, 27, width);

    report::Band& detail = Relatorio.detail();
    // Each 4.5 mm row leaves 0.5 mm above and below its 3.5 mm field.
    detail.setHeight(4.5);
    for (const Column& column : columns) {
        const std::string name = std::string("ppDB") + column.reportField;
        const report::Rect box{column.left, 0.5, column.width, 3.5};
        // Only the description is a memo, so a long DESCRICAO_ERRO prints on as many lines as it
        // takes while the other fields stay on one line.
        if (column.memo)
            dataMemo(detail, name, column.reportField, box, report::build::font(8));
        else
            dataText(detail, name, column.reportField, box, report::build::font(8), column.alignment);
    }

    report::Band& footer = Relatorio.pageFooter();
    footer.setHeight(8);
    rule(footer, "ppLine4", 0, 0, width);
    label(footer, "ppLabelProduto", "KALUMBRA Software", {0, 2, 60, 4.5}, report::build::font(9));
    label(footer, "ppLabel4", "Emissão:", {80, 2, 16, 4.5}, report::build::font(9));
    systemValue(footer, "ppSystemVariable1", report::SystemValue::Kind::PrintDate, {96, 2, 25, 4.5},
                report::build::font(9));
    // The page label and page number are placed from the right edge, so they move with the
    // printable width.
    label(footer, "ppLabel5", "Pag.:", {width - 30, 2, 12, 4.5}, report::build::font(9));
    systemValue(footer, "ppSystemVariable2", report::SystemValue::Kind::PageNumber, {width - 18, 2, 18, 4.5},
                report::build::font(9), Alignment::Right);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject& sender) {
    TF_Single_Form5::FormCreate(sender);
    // The company name is read once, when the form is created, and serves every later print.
    sEmpresaContabil =
        hostdb::NomeEmpresa(hostdb::EmpresaAtual(stockreport::Data_Base).toDouble(), stockreport::Data_Base);
    // The server's date is read twice: the list covers that one day.
    sPeriodoContabil = core::FormatDateTime("dd/mm/yyyy", hostdb::DataHoraServidor(stockreport::Data_Base)) + " a " +
                       core::FormatDateTime("dd/mm/yyyy", hostdb::DataHoraServidor(stockreport::Data_Base));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject&) {
    // The printer device is set before each print; PrintServices supplies the print dialog and the
    // no-printer notice set in the constructor.
    Relatorio.output().setDevice(report::OutputSettings::Device::Printer);
    report::ReportOutput(PrintServices).print(Relatorio);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report& sender) {
    // These names must match the labels created in BuildReport. The captions come from FormCreate,
    // so a print before it runs shows empty text.
    sender.element<report::Label>("pplbEmpresa").setText(sEmpresaContabil);
    sender.element<report::Label>("pplbPeriodo").setText(sPeriodoContabil);
}

}  // namespace stockplugin
