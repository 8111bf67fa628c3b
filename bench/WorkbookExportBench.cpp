// bench_workbook_export: a query-sized result (integers, numbers, dates, date-times, texts of digits, plain
// texts, a null in every seventh value) written to an .xlsx workbook as the report form's export writes it.
//
//   bench_workbook_export [--rows N] [--runs R]
//
// Prints the best and median time of R runs, rows per second, the file's size and the peak memory.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/BenchFigures.h"
#include "formkit/DatasetWorkbook.h"
#include "platform/core/DateTime.h"
#include "platform/sql/Dataset.h"

namespace {

using Columns = std::vector<std::pair<std::string, sql::FieldType>>;
using Rows = std::vector<std::vector<core::Variant>>;

// Keeps a fixed set of columns and rows and hands them to the base dataset when opened, so the
// export reads a result built in memory instead of one from a database.
class MemoryDataset : public sql::Dataset {
public:
    MemoryDataset(Columns columns, Rows rows) : columns_(std::move(columns)), rows_(std::move(rows)) {}
    // The export refuses a dataset that is not active, so main opens this once before any run is
    // timed.
    void open() override { setResult(columns_, rows_); }

private:
    Columns columns_;
    Rows rows_;
};

Rows makeRows(int n) {
    Rows rows;
    rows.reserve(n);
    // Dates cycle through 365 days from this one. The date-time adds a fraction of a day, (i %
    // 86400) / 86400, so i = 43200 adds half a day.
    const double day = core::EncodeDate(2024, 1, 1);
    for (int i = 0; i < n; ++i) {
        // The LOTE text is i % 100000 left-padded with zeros to 8 digits, so i = 42 gives
        // "00000042".
        std::vector<core::Variant> row{
            core::Variant(i),
            core::Variant(i * 1.375),
            core::Variant::date(day + i % 365),
            core::Variant::date(day + i % 365 + (i % 86400) / 86400.0),
            core::Variant(std::string(8 - std::to_string(i % 100000).size(), '0') + std::to_string(i % 100000)),
            core::Variant("Produto de teste número " + std::to_string(i % 997))};
        // In every seventh row one of columns 1 to 5 is nulled, chosen by i % 5: i = 0 nulls PESO
        // and i = 7 nulls ABATE. CODIGO is never null.
        if (i % 7 == 0)
            row[1 + i % 5] = core::Variant::null();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 100000;
    int runs = 3;
    // Arguments are read in flag/value pairs. Unknown flags are skipped, a last flag without a
    // value is ignored, and a non-numeric value becomes 0 through atoi.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rows"))
            rows = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--runs"))
            runs = std::atoi(argv[i + 1]);
    }
    MemoryDataset dataset({{"CODIGO", sql::FieldType::Integer},
                           {"PESO", sql::FieldType::Float},
                           {"PRODUCAO", sql::FieldType::Date},
                           {"ABATE", sql::FieldType::DateTime},
                           {"LOTE", sql::FieldType::String},
                           {"DESCRICAO", sql::FieldType::String}},
                          makeRows(rows));
    dataset.open();

    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("bench.xlsx").toStdString();
    std::vector<double> seconds;
    // Every run writes the same path, so each run replaces the previous file.
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        formkit::DatasetWorkbook::write(dataset, path, {});
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // After sorting, the front is the best run and the middle element is the median (the upper of
    // the two middle ones for an even count).
    std::sort(seconds.begin(), seconds.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is divided by 1024 and shown as MiB, which takes it to be in KiB.
    std::cout << rows << " rows x 6 columns: best " << seconds.front() << " s, median " << seconds[seconds.size() / 2]
              << " s, " << static_cast<long>(rows / seconds.front()) << " rows/s, file "
              << QFileInfo(QString::fromStdString(path)).size() / 1024 << " KiB, peak memory " << usage.ru_maxrss / 1024
              << " MiB\n";
    // Only the best time is recorded, under a name that carries the row count, so figures for
    // different sizes stay apart.
    bench::figure("workbook_export." + std::to_string(rows), seconds.front(), "s");
    bench::figure("workbook_export.peak_memory", usage.ru_maxrss / 1024.0, "MB");
    return 0;
}
