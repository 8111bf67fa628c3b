// bench_est03_run: the EST03 report as a user runs it, grouping 0 "por Linha de Produto" in the Analítico mode
// with addressed labels apart, over the demo database with 100,000 labels (a large plant's stock):
//   - from the click on "Visualiza" to the first page in the preview window (checks, value lists, summary
//     query, every row's box lists, the whole generation, the window's first paint);
//   - from the click on "Imprime" to the complete PDF file (KIRVO_PRINT_TO, the scripted print path);
//   - the peak memory of the process.
// Targets at 100,000 labels (wall clock): first page under 1 s, PDF under 10 s, peak memory under 500 MB.
//
//   bench_est03_run [--labels N] [--runs R] [--keep DIR] [--pdf FILE]
//
// The demo database is built once and cached in DIR (/tmp/kirvo-bench), one file per size, creation day and host
// schema.

#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/support/DemoDatabase.h"
#include "formkit/RunPreview.h"
#include "formkit/ReportDelivery.h"
#include "formkit/TF_Preview.h"
#include "platform/report/Report.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/sql/Database.h"
#include "platform/sql/engine/Session.h"
#include "platform/widgets/Application.h"
#include "stockreport/Est03Queries.h"
#include "stockreport/Est03Filter.h"
#include "stockreport/Est03Run.h"
#include "tests/support/Est03PanelStandIn.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Args {
    int labels = 100000;
    int runs = 3;
    std::string folder = "/tmp/kirvo-bench";
    std::string pdf = "/tmp/kirvo-bench/est03.pdf";
};

Args parse(int argc, char** argv) {
    Args args;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--labels")
            args.labels = std::atoi(argv[i + 1]);
        else if (name == "--runs")
            args.runs = std::atoi(argv[i + 1]);
        else if (name == "--keep")
            args.folder = argv[i + 1];
        else if (name == "--pdf")
            args.pdf = argv[i + 1];
    }
    return args;
}

// CPU seconds of this process: on a busy machine a steadier measure than the wall clock (the run is one
// thread).
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One click: a fresh run with the report's queries, as the screen starts it.
void run(stockreport::Est03Filter filter, bool preview, const stockreport::Est03Run::Services& services) {
    stockreport::Est03RunState runState;
    stockreport::Est03Queries queries(filter, runState);
    testsupport::Est03PanelStandIn panel;
    stockreport::Est03Run(filter, runState, panel, queries, services).run(preview);
}

void printTimes(const char* what, std::vector<double> wall, std::vector<double> cpu, double target) {
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::cout << std::left << std::setw(28) << what << std::right << std::fixed << std::setprecision(3) << " wall best "
              << wall.front() << " s, median " << wall[wall.size() / 2] << " s; CPU best " << cpu.front()
              << " s, median " << cpu[cpu.size() / 2] << " s (target " << target << " s)\n";
}

}  // namespace

int main(int argc, char** argv) {
    const Args args = parse(argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    widgets::Application::instance().createHandle();

    const std::string path = benchsupport::demoDatabase(args.folder, args.labels);
    const auto session = benchsupport::openDemoAsOwner(path);
    sql::Database database("Data_Base");
    database.adoptHandle(session->handle());

    stockreport::Est03Filter filter;
    filter.grouping = 0;
    filter.reportType = 0;
    filter.groupAddressed = true;
    filter.tendal = filter.deboning = filter.offal = filter.byProduct = true;

    stockreport::Est03Run::Services services;
    Clock::time_point click;
    double clickCpu = 0;
    std::vector<double> firstPage;
    std::vector<double> firstPageCpu;
    int pages = 0;
    // The preview window closes itself once the viewer shows its first page.
    services.preview = [&](report::Report& reportLayout) {
        widgets::Application::instance().createForm(formkit::F_Preview, nullptr);
        formkit::TF_Preview& previewForm = *formkit::F_Preview;
        auto* timer = new QTimer(&previewForm);
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, &previewForm,
                         [&previewForm, timer, &click, &clickCpu, &firstPage, &firstPageCpu, &pages] {
                             if (!previewForm.isVisible() || !previewForm.ppViewer1->document())
                                 return;
                             timer->stop();
                             previewForm.repaint();
                             firstPage.push_back(seconds(click, Clock::now()));
                             firstPageCpu.push_back(cpuSeconds() - clickCpu);
                             pages = previewForm.ppViewer1->pageCount();
                             previewForm.close();
                         });
        timer->start();
        formkit::RunPreview(previewForm, reportLayout);
    };
    services.print = [](report::Report& reportLayout) { formkit::printReport(reportLayout); };

    for (int i = 0; i < args.runs; ++i) {
        click = Clock::now();
        clickCpu = cpuSeconds();
        run(filter, true, services);
    }
    qputenv("KIRVO_PRINT_TO", QByteArray::fromStdString(args.pdf));
    std::vector<double> pdf;
    std::vector<double> pdfCpu;
    for (int i = 0; i < args.runs; ++i) {
        const auto start = Clock::now();
        const double startCpu = cpuSeconds();
        run(filter, false, services);
        pdf.push_back(seconds(start, Clock::now()));
        pdfCpu.push_back(cpuSeconds() - startCpu);
    }

    std::cout << "EST03 grouping 0, Analítico, addressed apart, " << args.labels << " labels: " << pages
              << " pages, PDF " << std::filesystem::file_size(args.pdf) / 1024 << " KB\n";
    printTimes("click to first preview page", firstPage, firstPageCpu, 1.0);
    printTimes("click to complete PDF", pdf, pdfCpu, 10.0);
    std::cout << "peak memory " << std::fixed << std::setprecision(0) << peakMegabytes() << " MB (target 500 MB)\n";
    const bool targetSize = args.labels == 100000;
    const std::string name = "est03_run." + std::to_string(args.labels);
    bench::clickFigures(name, targetSize, firstPage, firstPageCpu, pdf, pdfCpu);
    bench::figure(name + ".peak_memory", peakMegabytes(), "MB", targetSize ? "<" : "-", 500.0);
    widgets::Application::instance().shutdown();
    return 0;
}
