// bench_report: a stock-style grouped report of 10,000 summary rows (four nested groups with nine totals in
// each footer and in the summary, a page header with logo, filter captions and a stretching memo, a page
// footer with the print time and "page N of M") and a box-list sub-report that the detail event reopens for
// every row, generated to a Document, written to a PDF file, and shown in the page viewer.
//
//   bench_report [--rows N] [--boxes B] [--runs R] [--pdf FILE] [--no-pdf]
//
// Prints the time of each step (best and median of R runs), rows and pages per second, and the peak memory.
// Targets: Document under 0.2 s, PDF under 1.5 s, first page in the viewer under 0.1 s after the data is
// open, peak memory under 200 MB.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "bench/BenchFigures.h"
#include "platform/core/DateTime.h"
#include "platform/report/DataText.h"
#include "platform/report/Generator.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/Report.h"
#include "platform/report/Rule.h"
#include "platform/report/Shape.h"
#include "platform/report/SubReport.h"
#include "platform/report/SystemValue.h"
#include "host/process/AllocatorTuning.h"
#include "platform/report/Total.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/sql/Dataset.h"

namespace {

using Clock = std::chrono::steady_clock;
using Columns = std::vector<std::pair<std::string, sql::FieldType>>;
using Rows = std::vector<std::vector<core::Variant>>;

// A dataset in memory; opening takes the rows of the source (the boxes of the master's current row).
class MemoryDataset : public sql::Dataset {
public:
    // Keeps the column list and a row source; every open() calls the source again, so a source
    // that reads another dataset's current row yields rows for that row.
    MemoryDataset(Columns columns, std::function<Rows()> source)
        : columns_(std::move(columns)), source_(std::move(source)) {}
    void open() override { setResult(columns_, source_()); }

private:
    Columns columns_;
    std::function<Rows()> source_;
};

// Nine measures in three blocks of three, each block box count, pieces and weight; kMeasureLefts
// holds the left position for the measure at the same index, in headers, details and totals alike.
const char* const kMeasures[] = {"CAIXAS_NAO_END", "QTDE_NAO_ENDERECADAS", "PESO_NAO_END",
                                 "CAIXAS_END",     "QTDE_ENDERECADA",      "PESO_END",
                                 "CAIXAS",         "QUANTIDADE",           "PESO"};
const double kMeasureLefts[] = {85.3, 94.0, 103.1, 120.1, 128.1, 137.8, 155.3, 164.0, 173.3};

// Indexes 2, 5 and 8, the weights, get three decimals; the others show whole numbers, e.g. index 5
// gives "#,0.000;-#,0.000".
std::string format(int index) { return index % 3 == 2 ? "#,0.000;-#,0.000" : "#,0;-#,0"; }

Rows masterRows(int count) {
    Rows rows;
    rows.reserve(count);
    // A fixed date keeps the generated data the same from run to run.
    const double today = core::EncodeDate(2025, 6, 30);
    for (int i = 0; i < count; ++i) {
        const int line = i / 2000 + 1;   // 5 lines
        const int family = i / 500 + 1;  // 4 families per line
        const int group = i / 100 + 1;   // 5 groups per family
        const int product = i / 4 + 1;   // 4 rows per product
        std::vector<core::Variant> row{core::Variant(line),
                                       core::Variant("LINHA " + std::to_string(line) + " - BOVINOS RESFRIADOS"),
                                       core::Variant(family),
                                       core::Variant("FAMILIA " + std::to_string(family)),
                                       core::Variant(group),
                                       core::Variant("GRUPO " + std::to_string(group)),
                                       core::Variant(product),
                                       core::Variant("PRODUTO " + std::to_string(product) + " CORTE ESPECIAL VACUO"),
                                       core::Variant::date(today - i % 90)};
        for (int m = 0; m < 9; ++m) {
            // Weights are (i % 7) * 18.375 + m, e.g. i = 3, m = 2 gives 57.125; counts are (i + m)
            // % 11, from 0 to 10, so some cells are zero and print blank.
            const double measure = m % 3 == 2 ? (i % 7) * 18.375 + m : static_cast<double>((i + m) % 11);
            row.emplace_back(measure);
        }
        // The MEDIA column runs from 21.5 to 25.5.
        row.emplace_back(21.5 + i % 5);
        row.emplace_back("( 1 ) - FRIGORIFICO MODELO LTDA");
        row.emplace_back("OPERADOR");
        rows.push_back(std::move(row));
    }
    return rows;
}

// The order must match the values in masterRows: nine key and date columns, the nine measures,
// then MEDIA, P_EMPRESA and USUARIO, 21 in all.
Columns masterColumns() {
    Columns columns{{"SEQUENCIAL_LINHA", sql::FieldType::Integer}, {"DESCRICAO_LINHA", sql::FieldType::String},
                    {"CODIGO_FAMILIA", sql::FieldType::Integer},   {"NOME_FAMILIA", sql::FieldType::String},
                    {"CODIGO_GRUPO", sql::FieldType::Integer},     {"NOME_GRUPO", sql::FieldType::String},
                    {"CODIGO_PRODUTO", sql::FieldType::Integer},   {"DESCRICAO_PRODUTO", sql::FieldType::String},
                    {"DATA_PRODUCAO", sql::FieldType::Date}};
    for (const char* measure : kMeasures)
        columns.push_back({measure, sql::FieldType::Float});
    columns.push_back({"MEDIA", sql::FieldType::Float});
    columns.push_back({"P_EMPRESA", sql::FieldType::String});
    columns.push_back({"USUARIO", sql::FieldType::String});
    return columns;
}

// Every label this helper makes is 3.5 high.
report::Label& label(report::Band& band, const std::string& name, double left, double top, double width,
                     const std::string& text, report::FontSpec font) {
    auto& item = band.add<report::Label>(name, left, top, width, 3.5);
    item.setText(text);
    item.setFont(font);
    return item;
}

// A display format marks a numeric field: such fields are right-aligned and left blank when zero;
// every field made here starts at top 0 with height 3.
report::DataText& data(report::Band& band, const std::string& name, double left, double width, const std::string& field,
                       report::FontSpec font, const std::string& displayFormat = {}) {
    auto& item = band.add<report::DataText>(name, left, 0, width, 3);
    item.setField(field);
    item.setFont(font);
    item.setDisplayFormat(displayFormat);
    item.setBlankWhenZero(!displayFormat.empty());
    if (!displayFormat.empty())
        item.setAlignment(report::Alignment::Right);
    return item;
}

// One rule and one Total per measure at the same lefts as the detail columns; `reset` is the group
// whose break restarts the totals, and the summary passes nullptr.
void addTotals(report::Band& band, const std::string& prefix, const report::Group* reset) {
    band.setHeight(4);
    band.add<report::Rule>(prefix + "Rule", 85, 0, 112.3, 0);
    for (int m = 0; m < 9; ++m) {
        auto& total = band.add<report::Total>(prefix + kMeasures[m], kMeasureLefts[m], 0.5, 9, 3);
        total.setField(kMeasures[m]);
        total.setResetGroup(reset);
        total.setDisplayFormat(format(m));
        total.setBlankWhenZero(true);
        total.setAlignment(report::Alignment::Right);
        total.setFont({"Arial", 6, true});
    }
}

// The layout: a three-block stock report by line, family, group and product, with a box list per row.
void buildLayout(report::Report& report, sql::Dataset& master, sql::Dataset& boxes) {
    using report::FontSpec;
    // The master dataset feeds the report through a pipeline named DBPipeline_Linha.
    report.setPipeline(report::Pipeline("DBPipeline_Linha", master));
    const FontSpec caption{"Arial", 8, false, true};
    const FontSpec value{"Arial", 8};

    report::Band& header = report.pageHeader();
    header.setHeight(52);
    // Auto height lets the header grow when the SIF memo stretches.
    header.setAutoHeight(true);
    QImage logo(466, 146, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 40));
    header.add<report::Image>("logo", 0, 0, 46.6, 14.6).setImage(logo);
    auto& title =
        label(header, "title", 60, 0, 137.3, "Estoque Físico por Linha de Produto (Analítico)", {"Arial", 14, true});
    title.setAlignment(report::Alignment::Right);
    header.add<report::Rule>("rule1", 0, 16, 197.3, 0);
    const char* left[] = {"Empresa:", "Linha:", "Câmara:", "Contrato:", "Tipo Conservação:", "Produto:"};
    const char* right[] = {"Estoque em:", "Mix de Produto:", "Data Base:", "Almoxarifado:", "SIF:"};
    for (int i = 0; i < 6; ++i) {
        label(header, std::string("captionL") + std::to_string(i), 0, 17 + 4 * i, 25, left[i], caption)
            .setAlignment(report::Alignment::Right);
        label(header, std::string("valueL") + std::to_string(i), 26, 17 + 4 * i, 70, "0 - <Todos>", value);
    }
    for (int i = 0; i < 5; ++i) {
        label(header, std::string("captionR") + std::to_string(i), 100, 17 + 4 * i, 24, right[i], caption)
            .setAlignment(report::Alignment::Right);
        // The fifth right caption gets no value label; the stretching memo below sits at top 33,
        // the fifth row's 17 + 4 * 4.
        if (i < 4)
            label(header, std::string("valueR") + std::to_string(i), 125, 17 + 4 * i, 72.3, "30/06/2025 08:00", value);
    }
    auto& sif = header.add<report::Memo>("sif", 125, 33, 72.8, 3.5);
    sif.setFont(value);
    sif.setStretch(true);
    sif.setText("1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015");
    auto& est03 = header.add<report::Shape>("est03Back", 175, 41, 22.3, 5);
    est03.setFill(report::Color{215, 215, 215});
    // Items marked to shift with stretch move down by as much as the memo grows, so the box, the
    // rule and the column captions stay beneath it.
    est03.setShiftWithStretch(true);
    auto& est03Label = label(header, "est03", 175, 41.5, 22.3, "EST03", {"Arial", 10, true});
    est03Label.setAlignment(report::Alignment::Center);
    est03Label.setShiftWithStretch(true);
    auto& captionsRule = header.add<report::Rule>("rule2", 0, 47, 197.3, 0);
    captionsRule.setShiftWithStretch(true);
    const char* captions[] = {"Cx", "Pçs", "Kg", "Cx", "Pçs", "Kg", "Cx", "Pçs", "Kg"};
    for (int m = 0; m < 9; ++m) {
        auto& c = label(header, std::string("col") + std::to_string(m), kMeasureLefts[m], 48, 9, captions[m], value);
        c.setAlignment(report::Alignment::Right);
        c.setShiftWithStretch(true);
    }
    label(header, "colProduto", 0, 48, 12, "Produto", value).setShiftWithStretch(true);
    label(header, "colDescricao", 13.5, 48, 60, "Descrição", value).setShiftWithStretch(true);

    struct Level {
        const char* name;
        const char* field;
        const char* caption;
        const char* description;
    };
    const Level levels[] = {{"linha", "SEQUENCIAL_LINHA", "Linha", "DESCRICAO_LINHA"},
                            {"familia", "CODIGO_FAMILIA", "Família:", "NOME_FAMILIA"},
                            {"grupo", "CODIGO_GRUPO", "Grupo:", "NOME_GRUPO"},
                            {"produto", "CODIGO_PRODUTO", "Produto:", "DESCRICAO_PRODUTO"}};
    // The levels are added outer first, line to product, each breaking on its own key field.
    for (const Level& level : levels) {
        report::Group& group = report.addGroup(level.name);
        group.setBreakField(level.field);
        group.header().setHeight(5);
        group.header()
            .add<report::Shape>(std::string(level.name) + "Back", 0, 0, 197.3, 4.5)
            .setFill(report::Color{239, 239, 239});
        label(group.header(), std::string(level.name) + "Caption", 0, 0.5, 20, level.caption, {"Arial", 10});
        data(group.header(), std::string(level.name) + "Value", 21, 120, level.description, {"Arial", 10, true})
            .setTop(0.5);
        // Each footer's totals reset at the break of their own group.
        addTotals(group.footer(), level.name, &group);
    }

    report::Band& detail = report.detail();
    detail.setHeight(8);
    detail.setAutoHeight(true);
    const FontSpec small{"Arial", 6};
    data(detail, "codigo", 0, 12, "CODIGO_PRODUTO", small).setAlignment(report::Alignment::Right);
    data(detail, "descricao", 13.5, 70, "DESCRICAO_PRODUTO", small);
    for (int m = 0; m < 9; ++m)
        data(detail, std::string("v") + kMeasures[m], kMeasureLefts[m], 9, kMeasures[m], small, format(m));
    data(detail, "media", 190.8, 6.5, "MEDIA", small, "#,0.00;-#,0.00");

    // The box list sits at top 3.5, below the row's values, and prints in four columns at the
    // given lefts.
    auto& list = detail.add<report::SubReport>("ppSRL", 0, 3.5, 197.3, 4);
    report::ChildReport& child = list.report();
    child.setPipeline(report::Pipeline("DBPipeline_LinhaAna", boxes));
    child.setColumnLefts({0, 49.32, 98.65, 147.97});
    child.title().setHeight(3);
    label(child.title(), "listTitle", 0, 0, 40, "Etiquetas", {"Arial", 7, true});
    child.columnHeader().setHeight(3);
    label(child.columnHeader(), "listProducao", 0, 0, 20, "Produção", {"Arial", 7});
    label(child.columnHeader(), "listEtiqueta", 22, 0, 20, "Etiqueta", {"Arial", 7});
    child.detail().setHeight(3);
    data(child.detail(), "boxDate", 0, 20, "DATA_PRODUCAO", {"Arial", 7}).setDisplayFormat("dd/mm/yyyy");
    child.detail().add<report::Rule>("boxDash", 20, 1.5, 2, 0);
    data(child.detail(), "boxNumber", 22, 20, "NUMERO_CAIXA", {"Arial", 7});
    // Reopening the box dataset before each detail band runs its source for the master's current
    // row; the band keeps a reference to `boxes`, which must outlive the report.
    detail.beforePrint = [&boxes](report::Band&) {
        boxes.close();
        boxes.open();
    };

    addTotals(report.summary(), "summary", nullptr);

    report::Band& footer = report.pageFooter();
    footer.setHeight(5);
    footer.add<report::Rule>("footerRule", 0, 0, 197.3, 0);
    label(footer, "brand", 0, 0.5, 40, "KALUMBRA Software", {"Arial", 8});
    label(footer, "userCaption", 45, 0.5, 12, "Usuário:", {"Arial", 8});
    data(footer, "user", 57, 30, "USUARIO", {"Arial", 8}).setTop(0.5);
    label(footer, "printedCaption", 90, 0.5, 14, "Emissão", {"Arial", 8});
    auto& printed = footer.add<report::SystemValue>("printed", 104, 0.5, 30, 3.5);
    printed.setDisplayFormat("dd/mm/yyyy hh:nn");
    printed.setFont({"Arial", 8});
    auto& page = footer.add<report::SystemValue>("page", 147.3, 0.5, 50, 3.5);
    page.setKind(report::SystemValue::Kind::PageSetDescription);
    page.setAlignment(report::Alignment::Right);
    page.setFont({"Arial", 8});
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// best and median may be read only after at least one add; pdfTime is read only when writePdf is
// set.
struct Timing {
    std::vector<double> runs;
    void add(double s) { runs.push_back(s); }
    double best() const { return *std::min_element(runs.begin(), runs.end()); }
    // For an even count this takes the upper middle value, e.g. the third of four.
    double median() const {
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

template <class F>
double timed(F&& f) {
    const auto start = Clock::now();
    f();
    return seconds(Clock::now() - start);
}

// getrusage reports ru_maxrss in kilobytes on Linux, so dividing by 1024 gives megabytes; it is
// the peak of the whole process so far, all runs and viewers included.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    host::keepLargeBlocksInHeap();
    int rows = 10000;
    int boxesPerRow = 2;
    int runs = 5;
    std::string pdfPath;
    bool writePdf = true;
    // An unknown argument, or a value option given last with no value, prints the usage and exits
    // with 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--rows" && hasValue)
            rows = std::atoi(argv[++i]);
        else if (arg == "--boxes" && hasValue)
            boxesPerRow = std::atoi(argv[++i]);
        else if (arg == "--runs" && hasValue)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--pdf" && hasValue)
            pdfPath = argv[++i];
        else if (arg == "--no-pdf")
            writePdf = false;
        else {
            std::cerr << "usage: bench_report [--rows N] [--boxes B] [--runs R] [--pdf FILE] [--no-pdf]\n";
            return 2;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // The master source captures the row count by value and builds all rows when opened.
    MemoryDataset master(masterColumns(), [rows] { return masterRows(rows); });
    MemoryDataset boxes(
        {{"DATA_PRODUCAO", sql::FieldType::Date}, {"NUMERO_CAIXA", sql::FieldType::Integer}}, [&master, boxesPerRow] {
            Rows list;
            const int64_t product = master.fieldByName("CODIGO_PRODUTO").asInteger();
            const double produced = master.fieldByName("DATA_PRODUCAO").asDateTime();
            for (int b = 0; b < boxesPerRow; ++b)
                list.push_back({core::Variant::date(produced), core::Variant(static_cast<int>(product * 10 + b))});
            return list;
        });
    // The master data is built and opened once, outside the timed runs.
    const double openSeconds = timed([&] { master.open(); });
    report::Report layout("ppReport_Grupo");
    buildLayout(layout, master, boxes);

    // The temporary folder and the default PDF in it are removed when `dir` goes out of scope at
    // the end of main; a path given with --pdf is kept.
    QTemporaryDir dir;
    if (pdfPath.empty())
        pdfPath = dir.filePath("bench.pdf").toStdString();

    Timing documentTime, pdfTime, viewerTime, paintTime;
    int pages = 0;
    size_t items = 0;
    for (int run = 0; run < runs; ++run) {
        std::unique_ptr<report::Document> document;
        documentTime.add(
            timed([&] { document = std::make_unique<report::Document>(report::Generator(layout).generate()); }));
        // Pages and items are overwritten on every run, so the printed counts are the last run's.
        pages = document->pageCount();
        items = 0;
        // Page items are counted outside the timed generation.
        for (const report::Page& page : document->pages())
            items += page.items().size();
        if (writePdf)
            pdfTime.add(timed([&] { report::PdfDevice::write(*document, pdfPath, "bench"); }));
    }
    // A fresh viewer each time, as a preview window opens one: the time from the request to page 1 painted.
    for (int run = 0; run < runs; ++run) {
        // Each viewer is destroyed at the end of its loop pass.
        report::Viewer viewer;
        viewer.resize(1000, 800);
        viewer.setReport(&layout);
        viewer.show();
        double paint = 0;
        viewerTime.add(timed([&] {
            viewer.renderReport();
            // grab renders the viewport into a pixmap immediately, which forces page 1 to be
            // painted inside the timed span.
            paint = timed([&] { viewer.viewport()->grab(); });  // paints page 1
        }));
        paintTime.add(paint);
    }

    const int subRows = rows * boxesPerRow;
    std::cout << std::fixed << std::setprecision(3);
    std::cout << "rows " << rows << " (+" << subRows << " sub-report rows), " << pages << " pages, " << items
              << " page items; data opened in " << openSeconds << " s\n";
    std::cout << "document:      best " << documentTime.best() << " s, median " << documentTime.median() << " s, "
              << std::setprecision(0) << rows / documentTime.best() << " rows/s, " << pages / documentTime.best()
              << " pages/s" << std::setprecision(3) << "   (target < 0.2 s)\n";
    if (writePdf)
        std::cout << "pdf:           best " << pdfTime.best() << " s, median " << pdfTime.median() << " s, "
                  << std::setprecision(0) << pages / pdfTime.best() << " pages/s" << std::setprecision(3)
                  << "; document + pdf " << documentTime.best() + pdfTime.best() << " s   (target < 1.5 s)\n";
    // runs.front() is the first viewer run in run order, since Timing only sorts a copy.
    std::cout << "viewer page 1: best " << viewerTime.best() << " s, median " << viewerTime.median()
              << " s, first of the process " << viewerTime.runs.front() << " s (painting it: best " << paintTime.best()
              << " s)   (target < 0.1 s)\n";
    std::cout << "peak memory:   " << std::setprecision(1) << peakMegabytes() << " MB   (target < 200 MB)\n";
    std::cout << "pdf file:      " << pdfPath << "\n";
    // The targets hold for the default size only.
    const bool targetSize = rows == 10000 && boxesPerRow == 2;
    const auto target = [targetSize](double value) { return targetSize ? value : 0; };
    const std::string compare = targetSize ? "<" : "-";
    bench::figure("report.document", documentTime.best(), "s", compare, target(0.2));
    if (writePdf)
        bench::figure("report.document+pdf", documentTime.best() + pdfTime.best(), "s", compare, target(1.5));
    bench::figure("report.viewer_first_page", viewerTime.best(), "s", compare, target(0.1));
    bench::figure("report.peak_memory", peakMegabytes(), "MB", compare, target(200));
    return 0;
}
