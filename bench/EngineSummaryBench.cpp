// bench_engine_summary: the stock summary by product line (box branch UNION ALL carcass branch over the
// stock table with the report's DECODE/NVL measures, SIF list, days in stock) run through the embedded
// engine in the host's dialect, against the same aggregation written by hand in native SQLite on the
// raw connection. Both run several times in one process; the program prints best and median times,
// their ratio, and checks that both return the same numbers.
//
//   bench_engine_summary [--labels N] [--runs R] [--rebuild] [--keep DIR]
//
// The demo database (1,000,000 labels by default) is built once and cached in DIR (/tmp/kirvo-bench),
// one file per size, creation day and host schema. Target at 1,000,000 labels: the engine within 1.1 times native
// (CPU).

#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchFigures.h"
#include "bench/support/DemoDatabase.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Session.h"
#include "platform/sql/engine/StatementBudget.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds of this process: on a busy machine a steadier measure than the wall clock.
double cpuSeconds() {
    // clock_gettime fills seconds and nanoseconds separately; they are joined below so that
    // differences of two calls give CPU seconds consumed between them.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Example: tv_sec 3 and tv_nsec 250,000,000 give 3.25 seconds.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
using Row = std::vector<std::string>;  // numbers with full precision, texts as they are, NULL as "~"

// Measures that both queries compute, in the same order.
const char* const kEngineSql = R"(
SELECT /*PRG#8303*/ TM.SEQUENCIAL_LINHA,
       TM.CODIGO_LINHA,
       TM.CODIGO_LINHA || ' ' || TM.DESC_LINHA DESCRICAO_LINHA,
       COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) CAIXAS_NAO_END,
       SUM(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) PESO_NAO_END,
       COUNT(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) CAIXAS_END,
       SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) PESO_END,
       COUNT(NVL(PESO,0)) CAIXAS,
       SUM(NVL(PESO,0)) PESO,
       SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA,
       SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(QUANTIDADE,0))) QTDE_ENDERECADA,
       SUM(DECODE(ID_CAMARA,NULL,NVL(QUANTIDADE,0), NULL)) QTDE_NAO_ENDERECADAS,
       SUM(QUANTIDADE) QUANTIDADE
  FROM (SELECT /*PRG#8303*/ V.ID, V.ID_CAMARA, V.SEQUENCIAL_LINHA, LI.CODIGO_LINHA, LI.DESCRICAO DESC_LINHA,
               V.PESO, V.QUANTIDADE
          FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.ALMOXARIFADO A, KIRVO_MAT.CAMARA CA, KIRVO_VEN.LINHA LI
         WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO
           AND V.ID_CAMARA = CA.ID_CAMARA(+)
           AND V.SEQUENCIAL_LINHA = LI.SEQUENCIAL_LINHA
           AND V.CANCELADO = 0
           AND V.EXPEDIDO = 0
           AND V.TIPO = 'E'
           AND ((V.TIPO_CLASSIFICACAO = 'CCO' AND :P_TENDAL = 1) OR (V.TIPO_CLASSIFICACAO = 'CSO' AND :P_DESOSSA = 1) OR
                (V.TIPO_CLASSIFICACAO = 'MIU' AND :P_MIUDO = 1) OR (V.TIPO_CLASSIFICACAO = 'SUB' AND :P_SUBPRODUTO = 1))
           AND (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM
           AND V.CODIGO_PRODUTO  =  DECODE(:P_CODIGO_PRODUTO,0,V.CODIGO_PRODUTO,:P_CODIGO_PRODUTO)
           AND ((:FILTRA_SIF = 1) AND (V.CODIGO_SIF IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2)) OR (:FILTRA_SIF = 0))
           AND ((:FILTRA_PROD_BLOQ = 0) OR ((:FILTRA_PROD_BLOQ = 1) AND (V.BLOQUEADO = 0)) OR ((:FILTRA_PROD_BLOQ = 2) AND (V.BLOQUEADO = 1)))
        UNION ALL
        SELECT /*PRG#8303*/ V.ID, V.ID_CAMARA, V.SEQUENCIAL_LINHA, LI.CODIGO_LINHA, LI.DESCRICAO DESC_LINHA,
               V.PESO, V.QUANTIDADE
          FROM KIRVO.V_POSICAO_ETIQUETA V, KIRVO_MAT.ALMOXARIFADO A, KIRVO_MAT.CAMARA CA, KIRVO_VEN.LINHA LI
         WHERE V.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO
           AND V.ID_CAMARA = CA.ID_CAMARA(+)
           AND V.SEQUENCIAL_LINHA = LI.SEQUENCIAL_LINHA
           AND V.CANCELADO = 0
           AND V.EXPEDIDO = 0
           AND V.TIPO = 'G'
           AND V.LIBERADO_ENTRADA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_ENTRADA, 1)
           AND V.LIBERADO_SAIDA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_SAIDA, 0)
           AND :P_TENDAL = 1
           AND V.DATA_PRODUCAO BETWEEN trunc(sysdate) - :P_DIA_ESTOQUE_FIM and trunc(sysdate) - :P_DIA_ESTOQUE_INI
           AND V.CODIGO_PRODUTO  =  DECODE(:P_CODIGO_PRODUTO,0,V.CODIGO_PRODUTO,:P_CODIGO_PRODUTO)
           AND ((:FILTRA_SIF = 1) AND (V.CODIGO_SIF IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2)) OR (:FILTRA_SIF = 0))
           AND ((:FILTRA_PROD_BLOQ = 0) OR ((:FILTRA_PROD_BLOQ = 1) AND (V.BLOQUEADO = 0)) OR ((:FILTRA_PROD_BLOQ = 2) AND (V.BLOQUEADO = 1)))
       ) TM
 GROUP BY TM.SEQUENCIAL_LINHA, TM.CODIGO_LINHA, TM.DESC_LINHA
 ORDER BY TM.CODIGO_LINHA
)";

// The same aggregation as one would write it for SQLite; :TODAY is TRUNC(SYSDATE) as a day count.
const char* const kNativeSql = R"(
SELECT tm.sequencial_linha,
       tm.codigo_linha,
       tm.codigo_linha || ' ' || tm.desc_linha,
       COUNT(CASE WHEN tm.id_camara IS NULL THEN ifnull(tm.peso, 0) END),
       SUM(CASE WHEN tm.id_camara IS NULL THEN ifnull(tm.peso, 0) END),
       COUNT(CASE WHEN tm.id_camara IS NOT NULL THEN ifnull(tm.peso, 0) END),
       SUM(CASE WHEN tm.id_camara IS NOT NULL THEN ifnull(tm.peso, 0) END),
       COUNT(ifnull(tm.peso, 0)),
       SUM(ifnull(tm.peso, 0)),
       SUM(ifnull(tm.peso, 0)) * 1.0 / COUNT(ifnull(tm.peso, 0)),
       SUM(CASE WHEN tm.id_camara IS NOT NULL THEN ifnull(tm.quantidade, 0) END),
       SUM(CASE WHEN tm.id_camara IS NULL THEN ifnull(tm.quantidade, 0) END),
       SUM(tm.quantidade)
  FROM (SELECT v.id, v.id_camara, v.sequencial_linha, li.codigo_linha, li.descricao AS desc_linha, v.peso, v.quantidade
          FROM "KIRVO.V_POSICAO_ETIQUETA" v
          JOIN "KIRVO_MAT.ALMOXARIFADO" a ON a.codigo_almoxarifado = v.codigo_almoxarifado
          LEFT JOIN "KIRVO_MAT.CAMARA" ca ON ca.id_camara = v.id_camara
          JOIN "KIRVO_VEN.LINHA" li ON li.sequencial_linha = v.sequencial_linha
         WHERE v.cancelado = 0
           AND v.expedido = 0
           AND v.tipo = 'E'
           AND ((v.tipo_classificacao = 'CCO' AND :tendal = 1) OR (v.tipo_classificacao = 'CSO' AND :desossa = 1) OR
                (v.tipo_classificacao = 'MIU' AND :miudo = 1) OR (v.tipo_classificacao = 'SUB' AND :subproduto = 1))
           AND :today - CAST(v.data_producao AS INTEGER) BETWEEN :dias_ini AND :dias_fim
           AND (:produto = 0 OR v.codigo_produto = :produto)
           AND (:filtra_sif = 0 OR v.codigo_sif IN (SELECT numero FROM temp."KIRVO.CLAUSULA_IN" WHERE chave = 2))
           AND (:bloqueio = 0 OR (:bloqueio = 1 AND v.bloqueado = 0) OR (:bloqueio = 2 AND v.bloqueado = 1))
        UNION ALL
        SELECT v.id, v.id_camara, v.sequencial_linha, li.codigo_linha, li.descricao, v.peso, v.quantidade
          FROM "KIRVO.V_POSICAO_ETIQUETA" v
          JOIN "KIRVO_MAT.ALMOXARIFADO" a ON a.codigo_almoxarifado = v.codigo_almoxarifado
          LEFT JOIN "KIRVO_MAT.CAMARA" ca ON ca.id_camara = v.id_camara
          JOIN "KIRVO_VEN.LINHA" li ON li.sequencial_linha = v.sequencial_linha
         WHERE v.cancelado = 0
           AND v.expedido = 0
           AND v.tipo = 'G'
           AND (:data_base = 1 OR (v.liberado_entrada = 1 AND v.liberado_saida = 0))
           AND :tendal = 1
           AND v.data_producao BETWEEN :today - :dias_fim AND :today - :dias_ini
           AND (:produto = 0 OR v.codigo_produto = :produto)
           AND (:filtra_sif = 0 OR v.codigo_sif IN (SELECT numero FROM temp."KIRVO.CLAUSULA_IN" WHERE chave = 2))
           AND (:bloqueio = 0 OR (:bloqueio = 1 AND v.bloqueado = 0) OR (:bloqueio = 2 AND v.bloqueado = 1))
       ) tm
 GROUP BY tm.sequencial_linha, tm.codigo_linha, tm.desc_linha
 ORDER BY tm.codigo_linha
)";

// Parameter values bound into both queries. The defaults tick all four product types, take stock
// days 0 to 9999, use product 0 (which both queries read as any product) and apply the staged SIF
// list. Blocked 0 keeps blocked and unblocked labels. Base date 0 makes the carcass branch require
// released-in 1 and released-out 0.
struct Filters {
    int tendal = 1, deboning = 1, offal = 1, byProduct = 1;
    int stockDaysFrom = 0, stockDaysTo = 9999;
    int product = 0;
    int filterSif = 1;
    int blocked = 0;
    int baseDate = 0;
};

// Seventeen significant digits print any double so that it reads back to the same value. Both
// runners pass their numbers through here, so equal doubles give equal texts. A count of 42 prints
// "42", while 0.1 prints "0.10000000000000001".
std::string numberText(double value) {
    std::ostringstream out;
    out << std::setprecision(17) << value;
    return out.str();
}

// Opens the engine query with the filters bound by name and turns each result row into texts. Null
// or empty values become "~", numbers go through numberText, and other values keep their text, so
// the rows compare directly with runNative's.
std::vector<Row> runEngine(sql::engine::Session& session, const Filters& f) {
    // Names match the :NAME markers in kEngineSql without the colon. A marker that appears in both
    // UNION ALL branches is bound once here.
    const sql::engine::Params params = {
        {"P_TENDAL", f.tendal},
        {"P_DESOSSA", f.deboning},
        {"P_MIUDO", f.offal},
        {"P_SUBPRODUTO", f.byProduct},
        {"P_DIA_ESTOQUE_INI", f.stockDaysFrom},
        {"P_DIA_ESTOQUE_FIM", f.stockDaysTo},
        {"P_CODIGO_PRODUTO", f.product},
        {"FILTRA_SIF", f.filterSif},
        {"FILTRA_PROD_BLOQ", f.blocked},
        {"FILTRA_DATA_BASE", f.baseDate},
    };
    // The cursor is read to the end inside this call. It is released when the function returns, so
    // the timed span covers execution and fetching.
    std::unique_ptr<sql::engine::Cursor> cursor = session.execute(kEngineSql, params);
    std::vector<Row> rows;
    while (cursor->next()) {
        Row row;
        for (int i = 0; i < cursor->columnCount(); ++i) {
            const core::Variant v = cursor->value(i);
            if (v.isNullOrEmpty())
                row.push_back("~");
            else if (v.isNumeric())
                row.push_back(numberText(v.toDouble()));
            else
                row.push_back(v.toString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Runs kNativeSql on the raw connection and returns rows in the same text form as runEngine. Here
// "~" marks SQL NULL only. today is the current day count that the query subtracts production days
// from.
std::vector<Row> runNative(sqlite3* db, const Filters& f, double today) {
    sqlite3_stmt* stmt = nullptr;
    // A length of -1 makes SQLite read the statement up to its terminating NUL.
    if (sqlite3_prepare_v2(db, kNativeSql, -1, &stmt, nullptr) != SQLITE_OK) {
        // The message is copied before finalizing, because sqlite3_finalize may reset the
        // connection's error text.
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        throw core::EDatabaseError("native query: " + message);
    }
    // Every parameter, flags included, is bound as a double. A name the statement lacks gets index
    // 0 and is skipped rather than bound to a wrong slot.
    auto bind = [&](const char* name, double value) {
        const int index = sqlite3_bind_parameter_index(stmt, name);
        if (index > 0)
            sqlite3_bind_double(stmt, index, value);
    };
    bind(":tendal", f.tendal);
    bind(":desossa", f.deboning);
    bind(":miudo", f.offal);
    bind(":subproduto", f.byProduct);
    bind(":dias_ini", f.stockDaysFrom);
    bind(":dias_fim", f.stockDaysTo);
    bind(":produto", f.product);
    bind(":filtra_sif", f.filterSif);
    bind(":bloqueio", f.blocked);
    bind(":data_base", f.baseDate);
    // The engine computes TRUNC(SYSDATE) itself, so only the native query needs today passed in.
    bind(":today", today);
    std::vector<Row> rows;
    int rc;
    // rc is kept so that, after the loop, the end of the rows can be told apart from a failure
    // during stepping.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                row.push_back("~");
                break;
            // Integers are read as doubles too, so a count prints exactly as the engine's numeric
            // count does.
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                row.push_back(numberText(sqlite3_column_double(stmt, i)));
                break;
            default:
                // The text pointer is only valid until the next step, so it is copied into a
                // std::string at once.
                row.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    // The statement is finalized before the check so that an error thrown below does not leave it
    // open.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw core::EDatabaseError(std::string("native query: ") + sqlite3_errmsg(db));
    return rows;
}

// Equal texts, or numbers equal up to the rounding of a different summation order.
bool sameRows(const std::vector<Row>& a, const std::vector<Row>& b, std::string& difference) {
    // Rows are compared by position, so both queries must order their groups the same way (both
    // sort by line code).
    if (a.size() != b.size()) {
        difference = std::to_string(a.size()) + " rows against " + std::to_string(b.size());
        return false;
    }
    for (size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size()) {
            difference = "row " + std::to_string(r) + " has a different number of columns";
            return false;
        }
        for (size_t c = 0; c < a[r].size(); ++c) {
            if (a[r][c] == b[r][c])
                continue;
            // strtod reports through these end pointers how far it parsed. A whole-string number
            // leaves the pointer on the terminator.
            char* endA = nullptr;
            char* endB = nullptr;
            const double x = std::strtod(a[r][c].c_str(), &endA);
            const double y = std::strtod(b[r][c].c_str(), &endB);
            // "~" stops strtod at its first character, so null markers never count as numbers. An
            // empty string also ends at once, which is why it is excluded explicitly.
            const bool numbers = *endA == '\0' && *endB == '\0' && !a[r][c].empty() && !b[r][c].empty();
            // The tolerance is relative, with a floor of 1. At x = 2,000,000 values may differ by
            // up to 0.002; at x = 0.5 they may differ by only 1e-9.
            if (numbers && std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x)))
                continue;
            difference =
                "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " + a[r][c] + " against " + b[r][c];
            return false;
        }
    }
    return true;
}

// Best and median of one series, in seconds.
struct Timing {
    double best, median;
};

// Needs a non-empty series; parse keeps the run count at least 1. Sorting is done on the copy. For
// 7 values the median is element 3. For [1, 2, 3, 4] it is (2 + 3) / 2 = 2.5.
Timing summarize(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    const size_t n = seconds.size();
    return {seconds.front(), n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2};
}

// Prints each row with a two-space indent before the first column and tabs between the rest, for
// reading mismatches by eye.
void printRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        for (size_t i = 0; i < row.size(); ++i)
            std::cout << (i ? "\t" : "  ") << row[i];
        std::cout << '\n';
    }
}

// Command-line settings with their defaults: size of the demo database, number of timed runs,
// whether to rebuild the cached file, and the cache folder.
struct Arguments {
    int labels = 1'000'000;
    int runs = 7;
    bool rebuild = false;
    std::string folder = "/tmp/kirvo-bench";
};

// Walks the words in order. The value lambda consumes the next word and advances i, so a flag and
// its value are read together. A non-numeric count makes std::stoi throw, which main reports with
// exit code 2.
Arguments parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw core::Exception(word + " needs a value");
            return argv[++i];
        };
        if (word == "--labels")
            a.labels = std::stoi(value());
        else if (word == "--runs")
            a.runs = std::max(1, std::stoi(value()));
        else if (word == "--rebuild")
            a.rebuild = true;
        else if (word == "--keep")
            a.folder = value();
        else
            throw core::Exception("unknown argument " + word +
                                  "\nusage: bench_engine_summary [--labels N] [--runs R] [--rebuild] [--keep DIR]");
    }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Arguments args = parse(argc, argv);
        // Returns the path of the cached demo file for this size, building it first when it is
        // missing or when a rebuild was asked for.
        const std::string path = benchsupport::demoDatabase(args.folder, args.labels, args.rebuild);

        std::unique_ptr<sql::engine::Session> session = sql::engine::Session::openAsOwner(path);
        // The statement budget a user's session runs under, so its cost is in the engine's figure.
        session->setStatementBudget(sql::engine::StatementBudget::defaultSteps);
        // A few SIF numbers staged as the report run stages them (key 2): two of the three in use.
        for (int sif : {226, 4507, 9999}) {
            // Staged once, before any timing. runNative reads key 2 from temp."KIRVO.CLAUSULA_IN"
            // over session->raw(), the same connection, so both sides see the same SIF list.
            session->execute("INSERT INTO KIRVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :NUMERO)", {{"NUMERO", sif}});
        }
        const Filters filters;
        // The engine's current date truncated to whole days. For example, 45000.75 becomes 45000.
        // This is the day count that :today stands for in the native query.
        const double truncSysdate = std::floor(session->sysdate());

        std::vector<double> engineTimes, nativeTimes, engineCpu, nativeCpu;
        std::vector<Row> engineRows, nativeRows;
        // The engine and native queries alternate within each run. Only the last run's rows are
        // kept for the comparison; each run overwrites them.
        for (int run = 0; run < args.runs; ++run) {
            auto start = Clock::now();
            double cpu = cpuSeconds();
            engineRows = runEngine(*session, filters);
            engineTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            engineCpu.push_back(cpuSeconds() - cpu);
            start = Clock::now();
            cpu = cpuSeconds();
            nativeRows = runNative(session->raw(), filters, truncSysdate);
            nativeTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            nativeCpu.push_back(cpuSeconds() - cpu);
        }

        // Each side is summarized in wall-clock and in CPU seconds. The ratios printed below
        // divide engine by native for best and median alike.
        const Timing engine = summarize(engineTimes), native = summarize(nativeTimes);
        const Timing engineCpuTime = summarize(engineCpu), nativeCpuTime = summarize(nativeCpu);
        std::cout << std::fixed << std::setprecision(3) << "runs: " << args.runs << "\n"
                  << "engine: best " << engine.best << " s, median " << engine.median << " s (CPU best "
                  << engineCpuTime.best << " s, median " << engineCpuTime.median << " s)\n"
                  << "native: best " << native.best << " s, median " << native.median << " s (CPU best "
                  << nativeCpuTime.best << " s, median " << nativeCpuTime.median << " s)\n"
                  << std::setprecision(2) << "engine / native: best " << engine.best / native.best << ", median "
                  << engine.median / native.median << " (CPU best " << engineCpuTime.best / nativeCpuTime.best
                  << ", median " << engineCpuTime.median / nativeCpuTime.median << ")\n";
        // Figure names carry the label count, so results for different sizes stay apart in the
        // collected output.
        const std::string name = "engine_summary." + std::to_string(args.labels);
        bench::figure(name + ".engine.cpu", engineCpuTime.best, "s");
        bench::figure(name + ".native.cpu", nativeCpuTime.best, "s");
        // The 1.1 target is judged only at 1,000,000 labels. Other sizes report the ratio without
        // a comparison.
        if (args.labels == 1'000'000)
            bench::figure(name + ".engine/native", engineCpuTime.best / nativeCpuTime.best, "x", "<=", 1.1);
        else
            bench::figure(name + ".engine/native", engineCpuTime.best / nativeCpuTime.best, "x");
        std::cout << "rows (engine):\n";
        printRows(engineRows);
        std::string difference;
        // A mismatch prints the native rows next to the engine rows already shown and exits with
        // 1. Agreement exits with 0, and an exception exits with 2.
        if (!sameRows(engineRows, nativeRows, difference)) {
            std::cout << "MISMATCH between engine and native results: " << difference << "\nrows (native):\n";
            printRows(nativeRows);
            return 1;
        }
        std::cout << "engine and native results agree\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_engine_summary: " << e.what() << "\n";
        return 2;
    }
}
