// bench_r200: the R200 report on demo stocks.
//   - the master query Q_Rastreabilidade through its before-open handler on the embedded engine over
//     1,000,000 labels, against the same aggregation (conditions, joins, habilitation sub-select, grouping
//     columns, sums) written by hand in native SQLite on the raw connection; target: at most 1.2 times native;
//   - the Analítico report over 100,000 labels, addressed labels apart: from the click to the first page in
//     the preview window (under 1 s), to the last page there, and to the complete PDF (under 10 s).
// Times are wall clock and the process's CPU time (steadier on a busy machine).
//
//   bench_r200 [--labels N] [--report-labels N] [--runs R] [--keep DIR] [--pdf FILE]
//
// The demo databases are built once and cached in DIR (/tmp/kirvo-bench), one file per size, day and host schema.

#include <sqlite3.h>
#include <time.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/support/DemoDatabase.h"
#include "formkit/RunPreview.h"
#include "formkit/ReportDelivery.h"
#include "formkit/TF_Preview.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Document.h"
#include "platform/report/Generator.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/Report.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "platform/sql/engine/Session.h"
#include "platform/widgets/Application.h"
#include "tests/support/R200PanelStandIn.h"
#include "tracereport/Connection.h"
#include "tracereport/R200Queries.h"
#include "tracereport/R200Filter.h"
#include "tracereport/R200Run.h"

namespace {

using Clock = std::chrono::steady_clock;

// Defaults are used for any option not given; the PDF path defaults to a file inside the default
// cache folder, so `--keep` alone does not move the PDF.
struct Args {
    int labels = 1000000;
    int reportLabels = 100000;
    int runs = 3;
    std::string folder = "/tmp/kirvo-bench";
    std::string pdf = "/tmp/kirvo-bench/r200.pdf";
};

// Reads arguments strictly as name-value pairs: an unknown name is skipped together with the word
// after it, and a trailing name with no value is ignored; only `--runs` is clamped, to at least 1,
// so the timing vectors are never empty.
Args parse(int argc, char** argv) {
    Args args;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--labels")
            args.labels = std::atoi(argv[i + 1]);
        else if (name == "--report-labels")
            args.reportLabels = std::atoi(argv[i + 1]);
        else if (name == "--runs")
            args.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--keep")
            args.folder = argv[i + 1];
        else if (name == "--pdf")
            args.pdf = argv[i + 1];
    }
    return args;
}

// Measures CPU time of the whole process, all threads included, which varies less than wall time
// when other programs compete for the machine.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// One demo file per label count, kept in the cache folder, so the master and the report runs may
// use different files.
std::string demoFile(const Args& args, int labels) { return benchsupport::demoDatabase(args.folder, labels); }

// The master's aggregation by hand, the same one the engine runs: the report's conditions with the
// defaults bound (the companies the demo's user may see, every product type, days 0 to 9999, not cancelled,
// shipped or blocked, SIF of the packing site, by chamber), its nineteen grouping columns (descriptions and
// printed texts included), its ten sums and counts, the traceability code formatted once per item as the
// host's routine does, the same order.
// Only the echoed filter values (constants) are left out.
const char* const kNativeSql = R"(
SELECT tm.sequencial_linha, tm.rastreabilidade_original, ifnull(tm.rastreabilidade, '-') rastreabilidade,
       tm.codigo_linha, ifnull(tm.codigo_linha, '') || ' ' || ifnull(tm.descricao_linha, '') descricao_linha,
       tm.sequencial_produto, tm.codigo_produto, tm.descricao_produto, tm.codigo_pais,
       ifnull(tm.codigo_pais, '') || ' ' || ifnull(tm.descricao_pais, 'Mercado Interno') descricao_pais,
       tm.data_abate, tm.data_producao, tm.data_etiqueta, tm.data_validade, tm.codigo_sif, tm.habilitacao,
       tm.codigo_camara,
       CASE WHEN :sequencia = 1 THEN CAST(tm.sequencia_abate AS TEXT)
            ELSE ifnull(tm.codigo_camara, '') || ' ' || ifnull(tm.descricao_camara, '') END descricao_camara,
       tm.sequencia_abate,
       COUNT(CASE WHEN tm.id_camara IS NULL THEN ifnull(tm.peso, 0) END),
       SUM(CASE WHEN tm.id_camara IS NULL THEN ifnull(tm.peso, 0) END),
       COUNT(CASE WHEN tm.id_camara IS NOT NULL THEN ifnull(tm.peso, 0) END),
       SUM(CASE WHEN tm.id_camara IS NOT NULL THEN ifnull(tm.peso, 0) END),
       COUNT(ifnull(tm.peso, 0)), SUM(tm.quantidade),
       SUM(CASE WHEN tm.id_camara IS NULL THEN tm.quantidade END),
       SUM(CASE WHEN tm.id_camara IS NOT NULL THEN tm.quantidade END),
       SUM(ifnull(tm.peso, 0)), SUM(ifnull(tm.peso, 0)) * 1.0 / COUNT(ifnull(tm.peso, 0)),
       (SELECT '(' || printf('%02d', e.codigo_empresa) || ') - ' || e.razao_social
          FROM "KIRVO_FIS.EMPRESA" e WHERE e.codigo_empresa = :empresa
        UNION ALL
        SELECT '(0) - Todas ' WHERE :empresa = 0) p_empresa
  FROM (SELECT v.id_camara, v.sequencial_linha, v.sequencial_produto, v.codigo_produto, v.descricao_produto,
               v.peso, v.quantidade, v.data_abate, v.data_producao, CAST(v.data_validade AS INTEGER) data_validade,
               CAST(v.data_movimento AS INTEGER) data_etiqueta, li.codigo_linha, li.descricao descricao_linha,
               pais.codigo_pais, pais.descricao descricao_pais, i.rastreabilidade_formatada rastreabilidade,
               i.rastreabilidade rastreabilidade_original,
               CAST(CASE WHEN :listar_sif = 1 AND ifnull(i.sif, 0) <> 0 THEN i.sif ELSE v.codigo_sif END AS TEXT)
                 codigo_sif,
               ifnull((SELECT MAX(da.sigla)
                         FROM "KIRVO_PCP.LOTE_ENTRADA" le
                         JOIN "KIRVO_PCP.QUARTEIO" q ON q.id_lote_entrada = le.id_lote_entrada
                         JOIN "KIRVO_PEC.REGISTRO_ABATE" ra ON ra.id_registro_abate = q.id_registro_abate
                         JOIN "KIRVO_PEC.LOTE_ABATE" la ON la.id_lote_abate = ra.id_lote_abate
                         JOIN "KIRVO_PEC.DESTINO_ABATE" da
                           ON da.id_destino_abate = CASE q.banda
                                WHEN 1 THEN ifnull(ra.procedencia_final, la.id_destino_abate)
                                WHEN 2 THEN ifnull(ifnull(ra.procedencia_final_b, ra.procedencia_final), la.id_destino_abate)
                              END
                        WHERE le.numero_caixa = v.numero_caixa),
                      ifnull((SELECT MAX(da.sigla) FROM "KIRVO_PEC.DESTINO_ABATE" da
                               WHERE da.id_destino_abate = o.id_destino_abate), 'M.I.')) habilitacao,
               CASE WHEN :sequencia = 1 THEN NULL ELSE ca.codigo_camara END codigo_camara,
               CASE WHEN :sequencia = 1 THEN NULL ELSE ca.descricao END descricao_camara,
               CASE WHEN :sequencia = 1 THEN v.sequencia_abate END sequencia_abate
          FROM "KIRVO.V_POSICAO_ETIQUETA_R200" v
          LEFT JOIN "KIRVO_VEN.ORDEM_VENDA" o ON o.id_ordem_venda = v.id_ordem_venda
          LEFT JOIN "KIRVO_FIS.PAIS" pais ON pais.id_pais = o.pais_destino
          LEFT JOIN "KIRVO_MAT.ALMOXARIFADO" a ON a.codigo_almoxarifado = v.codigo_almoxarifado
          LEFT JOIN (SELECT it.id_item_tabela_pcp, it.sif, it.rastreabilidade,
                            CASE WHEN trim(it.rastreabilidade) = '' THEN NULL
                                 ELSE substr(trim(it.rastreabilidade), 1, 3)
                                      || CASE WHEN length(trim(it.rastreabilidade)) > 3
                                              THEN '.' || substr(trim(it.rastreabilidade), 4, 3) ELSE '' END
                                      || CASE WHEN length(trim(it.rastreabilidade)) > 6
                                              THEN '.' || substr(trim(it.rastreabilidade), 7, 3) ELSE '' END
                                      || CASE WHEN length(trim(it.rastreabilidade)) > 9
                                              THEN '.' || substr(trim(it.rastreabilidade), 10) ELSE '' END
                            END rastreabilidade_formatada
                       FROM "KIRVO_PCP.ITEM_TABELA_PCP" it
                      GROUP BY it.id_item_tabela_pcp, it.sif, it.rastreabilidade, it.codigo_empresa) i
                 ON i.id_item_tabela_pcp = v.id_item_tabela_pcp
          JOIN "KIRVO_VEN.LINHA" li ON li.sequencial_linha = v.sequencial_linha
          LEFT JOIN "KIRVO_MAT.CAMARA" ca ON ca.id_camara = v.id_camara
         WHERE v.tipo = 'E'
           AND ((v.tipo_classificacao = 'CCO' AND :tendal = 1) OR (v.tipo_classificacao = 'CSO' AND :desossa = 1) OR
                (v.tipo_classificacao = 'MIU' AND :miudo = 1) OR (v.tipo_classificacao = 'SUB' AND :subproduto = 1))
           AND :today - CAST(v.data_producao AS INTEGER) BETWEEN :dia_ini AND :dia_fim
           AND v.codigo_produto = CASE WHEN :produto = 0 THEN v.codigo_produto ELSE CAST(:produto AS TEXT) END
           AND ((:filtra_sif = 1 AND v.codigo_sif IN (SELECT numero FROM "KIRVO.CLAUSULA_IN" WHERE chave = 2))
                OR :filtra_sif = 0)
           AND v.cancelado = 0 AND v.expedido = 0 AND v.bloqueado = 0
           AND a.codigo_empresa IN (SELECT u.codigo_empresa FROM "KIRVO.USUARIO_EMPRESA" u WHERE u.usuario = 'DEMO')) tm
 GROUP BY tm.sequencial_linha, tm.codigo_linha, tm.descricao_linha, tm.sequencial_produto, tm.codigo_produto,
          tm.descricao_produto, tm.rastreabilidade, tm.rastreabilidade_original, tm.codigo_pais, tm.descricao_pais,
          tm.data_producao, tm.data_etiqueta, tm.data_abate, tm.data_validade, tm.codigo_sif, tm.habilitacao,
          tm.codigo_camara, tm.descricao_camara, tm.sequencia_abate
 ORDER BY tm.codigo_linha NULLS LAST, tm.codigo_pais NULLS LAST, tm.codigo_produto NULLS LAST,
          tm.rastreabilidade NULLS LAST, tm.data_validade NULLS LAST
)";

// What the two sides must agree on: their rows, and the boxes and weight those rows add up to.
struct MasterTotals {
    // Rows returned by the master, its box count and its total weight in kilograms.
    int rows = 0;
    double boxes = 0;
    double weight = 0;

    // The weights are sums of sums in each side's row order: equal to the gram, not to the last bit.
    bool agrees(const MasterTotals& other) const {
        // Rows and boxes are whole counts, so they are compared exactly; only the weight gets the
        // 0.001 tolerance.
        return rows == other.rows && boxes == other.boxes && std::fabs(weight - other.weight) < 0.001;
    }
};

// Walks the master from its first row to eof, counting rows and adding the CAIXAS and PESO fields;
// the cursor is left at eof.
MasterTotals engineTotals(sql::Dataset& master) {
    MasterTotals totals;
    for (master.first(); !master.eof(); master.next()) {
        ++totals.rows;
        totals.boxes += master.fieldByName("CAIXAS").asFloat();
        totals.weight += master.fieldByName("PESO").asFloat();
    }
    return totals;
}

// Prepares kNativeSql, binds the default filter values, steps every row and adds up the same
// totals as engineTotals.
MasterTotals runNative(sqlite3* db, double today) {
    sqlite3_stmt* stmt = nullptr;
    // The error text is copied into a string before finalizing, because SQLite may overwrite the
    // text returned by sqlite3_errmsg on later calls.
    if (sqlite3_prepare_v2(db, kNativeSql, -1, &stmt, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        throw core::EDatabaseError("native query: " + message);
    }
    // Binds by name as a double; SQLite compares 1.0 and 0.0 equal to the integers in the query's
    // `= 1` and `= 0` tests.
    const auto bind = [&](const char* name, double value) {
        sqlite3_bind_double(stmt, sqlite3_bind_parameter_index(stmt, name), value);
    };
    // `:today` minus the integer production date is a label's age in days, which must fall between
    // `:dia_ini` 0 and `:dia_fim` 9999.
    bind(":today", today);
    // All four flags set to 1 admit every classification type.
    for (const char* flag : {":tendal", ":desossa", ":miudo", ":subproduto"})
        bind(flag, 1);
    // Zeros choose the chamber grouping over `:sequencia`, the packing-site SIF over
    // `:listar_sif`, the second branch of the `p_empresa` union, every product, and no SIF list.
    for (const char* zero : {":sequencia", ":listar_sif", ":empresa", ":produto", ":filtra_sif", ":dia_ini"})
        bind(zero, 0);
    bind(":dia_fim", 9999);
    MasterTotals totals;
    int rc = 0;
    // Column 23 is COUNT(ifnull(peso, 0)), the row's label count, and column 27 is
    // SUM(ifnull(peso, 0)), its weight: result columns 0 to 18 are the nineteen grouping columns
    // and 19 to 28 the ten sums and counts.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++totals.rows;
        totals.boxes += sqlite3_column_double(stmt, 23);
        totals.weight += sqlite3_column_double(stmt, 27);
    }
    sqlite3_finalize(stmt);
    // The loop stops at the first code other than SQLITE_ROW; anything but SQLITE_DONE means the
    // statement failed part way.
    if (rc != SQLITE_DONE)
        throw core::EDatabaseError(std::string("native query: ") + sqlite3_errmsg(db));
    return totals;
}

// Takes copies so sorting leaves the caller's vectors in run order; best is the smallest value and
// the median is the element at size/2, e.g. the third smallest of 4 runs.
void printTimes(const std::string& what, std::vector<double> wall, std::vector<double> cpu) {
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::cout << std::left << std::setw(34) << what << std::right << std::fixed << std::setprecision(3) << " wall best "
              << wall.front() << " s, median " << wall[wall.size() / 2] << " s; CPU best " << cpu.front()
              << " s, median " << cpu[cpu.size() / 2] << " s\n";
}

// Option 1 is used for the master comparison and option 0 for the timed report; addressed labels
// are grouped apart only for option 0.
tracereport::R200Filter openFilter(int option) {
    tracereport::R200Filter f;
    f.reportOption = option;
    f.groupAddressed = option == 0;
    return f;
}

// Times Q_Rastreabilidade opened by the engine against kNativeSql run on the same session's raw
// SQLite connection, and checks that both give the same totals before reporting the ratio.
void master(const Args& args) {
    const std::string path = demoFile(args, args.labels);
    auto session = benchsupport::openDemoAsOwner(path);
    sql::Database database(tracereport::DBXConnection);
    // The sql::Database takes the owner session's handle under the tracereport::DBXConnection
    // connection.
    database.adoptHandle(session->handle());
    // floor drops the fraction of the current date value and keeps the whole day number bound to
    // `:today`.
    const double today = std::floor(core::Date());

    std::vector<double> engine, engineCpu, native, nativeCpu;
    MasterTotals engineSide, nativeSide;
    for (int i = 0; i < args.runs; ++i) {
        // Each run gets its own filter, run state and query set.
        tracereport::R200Filter filter = openFilter(1);
        tracereport::R200RunState runState;
        tracereport::R200Queries queries(filter, runState);
        // The engine time ends when openMaster returns; reading its rows for the totals falls
        // outside the timed window, while the native time covers preparing, binding and stepping
        // every row.
        auto start = Clock::now();
        double cpu = cpuSeconds();
        sql::Query& master = queries.openMaster();
        engine.push_back(seconds(start, Clock::now()));
        engineCpu.push_back(cpuSeconds() - cpu);
        engineSide = engineTotals(master);

        start = Clock::now();
        cpu = cpuSeconds();
        nativeSide = runNative(session->raw(), today);
        native.push_back(seconds(start, Clock::now()));
        nativeCpu.push_back(cpuSeconds() - cpu);
    }
    std::cout << "Q_Rastreabilidade over " << args.labels << " labels: " << engineSide.rows << " rows, " << std::fixed
              << std::setprecision(0) << engineSide.boxes << " boxes, " << std::setprecision(3) << engineSide.weight
              << " kg\n";
    // Timing two different aggregations would compare nothing.
    if (!nativeSide.agrees(engineSide))
        throw core::EDatabaseError("the native master differs: " + std::to_string(nativeSide.rows) + " rows, " +
                                   std::to_string(nativeSide.boxes) + " boxes, " + std::to_string(nativeSide.weight) +
                                   " kg");
    printTimes("  engine", engine, engineCpu);
    printTimes("  native SQLite", native, nativeCpu);
    // printTimes sorted only its copies, so these vectors are sorted here to put the best CPU time
    // first.
    std::sort(engineCpu.begin(), engineCpu.end());
    std::sort(nativeCpu.begin(), nativeCpu.end());
    // Example: best engine CPU 0.60 s and best native CPU 0.50 s give a ratio of 1.20, just on the
    // target.
    std::cout << "  ratio of best CPU times " << std::setprecision(2) << engineCpu.front() / nativeCpu.front()
              << " (target at most 1.2)\n";
    // The 1.2 target applies only to the default million labels; other sizes report the ratio with
    // the comparison "-" and a target of 0.
    const bool targetSize = args.labels == 1000000;
    const std::string compare = targetSize ? "<=" : "-";
    const std::string name = "r200.master." + std::to_string(args.labels);
    bench::figure(name + ".engine.cpu", engineCpu.front(), "s");
    bench::figure(name + ".engine/native", engineCpu.front() / nativeCpu.front(), "x", compare, targetSize ? 1.2 : 0);
}

// Times the Analítico run three ways: from the click to the first and last page in the preview
// window, from the click to the finished PDF, and the PDF writer alone on one run's pages.
void timedReport(const Args& args) {
    const std::string path = demoFile(args, args.reportLabels);
    auto session = benchsupport::openDemoAsOwner(path);
    sql::Database database(tracereport::DBXConnection);
    database.adoptHandle(session->handle());

    Clock::time_point click;
    double clickCpu = 0;
    std::vector<double> firstPage, firstPageCpu, lastPage, lastPageCpu;
    int pages = 0;
    tracereport::R200Run::Services services;
    // Opens the preview form and starts a 1 ms timer that watches the window, so the first and
    // last page times are taken inside the preview rather than around the run.
    services.preview = [&](report::Report& timedReport) {
        widgets::Application::instance().createForm(formkit::F_Preview, nullptr);
        formkit::TF_Preview& previewForm = *formkit::F_Preview;
        // The form is the timer's Qt parent, so the timer is deleted with the form.
        auto* timer = new QTimer(&previewForm);
        timer->setInterval(1);
        // The flag is shared and, like the timer pointer, captured by value, so the slot keeps
        // them for as long as the connection lives.
        auto first = std::make_shared<bool>(true);
        // Page one may show while the rest still generates: the window stays until the last page is known.
        QObject::connect(timer, &QTimer::timeout, &previewForm, [&, timer, first] {
            // Ticks before the window shows or before the viewer has a document are skipped.
            if (!previewForm.isVisible() || !previewForm.ppViewer1->document())
                return;
            if (*first) {
                *first = false;
                // repaint paints at once, so the first page time includes drawing that page.
                previewForm.repaint();
                firstPage.push_back(seconds(click, Clock::now()));
                firstPageCpu.push_back(cpuSeconds() - clickCpu);
            }
            // While the viewer is still generating, the timer keeps polling for the last page.
            if (previewForm.ppViewer1->generating())
                return;
            timer->stop();
            lastPage.push_back(seconds(click, Clock::now()));
            lastPageCpu.push_back(cpuSeconds() - clickCpu);
            // The page count kept is the last preview run's.
            pages = previewForm.ppViewer1->pageCount();
            previewForm.close();
        });
        timer->start();
        formkit::RunPreview(previewForm, timedReport);
    };
    services.print = [](report::Report& timedReport) { formkit::printReport(timedReport); };
    const auto run = [&](bool preview) {
        tracereport::R200Filter filter = openFilter(0);
        tracereport::R200RunState runState;
        tracereport::R200Queries queries(filter, runState);
        testsupport::R200PanelStandIn panel;
        tracereport::R200Run(filter, runState, panel, queries, services).run(preview);
    };
    for (int i = 0; i < args.runs; ++i) {
        // The click time is taken just before the run, so the preview figures include opening the
        // queries and generating pages.
        click = Clock::now();
        clickCpu = cpuSeconds();
        run(true);
    }
    // Set only after the preview runs, so only the print runs below see the PDF path in this
    // environment variable.
    qputenv("KIRVO_PRINT_TO", QByteArray::fromStdString(args.pdf));
    std::vector<double> pdf, pdfCpu;
    for (int i = 0; i < args.runs; ++i) {
        // Each PDF time spans the whole run, from the filter to the finished file.
        const auto start = Clock::now();
        const double cpu = cpuSeconds();
        run(false);
        pdf.push_back(seconds(start, Clock::now()));
        pdfCpu.push_back(cpuSeconds() - cpu);
    }
    // The PDF writer alone, on the last run's pages: pages a second, to set beside the report engine's benchmark.
    std::unique_ptr<report::Document> document;
    // Replaces printing with generating a Document that is kept, so the writer can be timed alone
    // on those pages.
    services.print = [&](report::Report& timedReport) {
        document = std::make_unique<report::Document>(report::Generator(timedReport).generate());
    };
    // One untimed run fills `document`.
    run(false);
    std::vector<double> writer, writerCpu;
    for (int i = 0; i < args.runs; ++i) {
        const auto start = Clock::now();
        const double cpu = cpuSeconds();
        // Each pass writes the same document to args.pdf again, replacing the file from the print
        // runs.
        report::PdfDevice::write(*document, args.pdf, "R200");
        writer.push_back(seconds(start, Clock::now()));
        writerCpu.push_back(cpuSeconds() - cpu);
    }

    // The size, in whole kilobytes by integer division, is that of the file last written by the
    // writer loop.
    std::cout << "R200 Analítico, addressed apart, " << args.reportLabels << " labels: " << pages << " pages, PDF "
              << std::filesystem::file_size(args.pdf) / 1024 << " KB\n";
    printTimes("  click to first preview page", firstPage, firstPageCpu);
    std::cout << "    (target 1 s)\n";
    printTimes("  click to last preview page", lastPage, lastPageCpu);
    printTimes("  click to complete PDF", pdf, pdfCpu);
    std::cout << "    (target 10 s)\n";
    // Whether targets apply depends on the report being run at its default 100,000 labels.
    bench::clickFigures("r200.run." + std::to_string(args.reportLabels), args.reportLabels == 100000, firstPage,
                        firstPageCpu, pdf, pdfCpu);
    printTimes("  PDF writer alone", writer, writerCpu);
    std::sort(writerCpu.begin(), writerCpu.end());
    // Example: 500 pages written in a best CPU time of 0.25 s give 2000 pages a second.
    std::cout << "    " << std::setprecision(0) << document->pageCount() / writerCpu.front()
              << " pages a second of CPU\n";
    bench::figure("r200.pdf_writer." + std::to_string(args.reportLabels), document->pageCount() / writerCpu.front(),
                  "pages/s");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Args args = parse(argc, argv);
        // Keeps any platform already chosen and falls back to offscreen, so the bench also runs
        // with no display.
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        // The application handle is created before any form or report is built.
        widgets::Application::instance().createHandle();
        master(args);
        timedReport(args);
        widgets::Application::instance().shutdown();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_r200: " << e.what() << "\n";
        return 2;
    }
}
