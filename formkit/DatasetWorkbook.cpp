#include "formkit/DatasetWorkbook.h"

#include <xlsxwriter.h>

#include <QString>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/Dataset.h"

namespace formkit {

namespace {

// The workbook writer frees the workbook on close; an unclosed one is freed without writing.
struct WorkbookDeleter {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookDeleter>;

// Serial day numbers below this fall in January and February 1900, where spreadsheets count a
// 29/02/1900 that never was; such dates go in as text.
constexpr double kFirstReliableSerial = 61;
// The day after 31/12/9999, the last date a spreadsheet shows.
constexpr double kPastLastSerial = 2958466;

struct Formats {
    lxw_format* date;
    lxw_format* dateTime;
};

// The writer's own error; a failed file operation carries the system's reason (a full disk).
[[noreturn]] void fail(lxw_error error, int systemError) {
    if (systemError != 0 &&
        (error == LXW_ERROR_ZIP_FILE_OPERATION || error == LXW_ERROR_ZIP_CLOSE || error == LXW_ERROR_ZIP_FILE_ADD ||
         error == LXW_ERROR_CREATING_TMPFILE || error == LXW_ERROR_CREATING_XLSX_FILE))
        throw core::Exception(std::strerror(systemError));
    throw core::Exception(lxw_strerror(error));
}

void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        fail(error, 0);
}

// A well-formed sheet needs valid UTF-8 (texts of the older programs come in their code page) and
// no NUL, which would end the text early.
std::string sheetText(const std::string& text) {
    std::string valid = core::ToValidUtf8(text);
    std::erase(valid, '\0');
    return valid;
}

double textLength(const std::string& text) { return QString::fromStdString(text).length(); }

void writeText(lxw_worksheet* sheet, int row, int column, const std::string& text) {
    const std::string valid = sheetText(text);
    if (!valid.empty())
        check(worksheet_write_string(sheet, row, column, valid.c_str(), nullptr));
}

const char* nonFiniteName(double number) { return std::isnan(number) ? "NaN" : number > 0 ? "+INF" : "-INF"; }

void writeNumber(lxw_worksheet* sheet, int row, int column, double number, lxw_format* format) {
    if (!std::isfinite(number))
        throw core::Exception("o valor " + std::string(nonFiniteName(number)) +
                              " não é um número que a planilha aceite");
    check(worksheet_write_number(sheet, row, column, number, format));
}

void writeCell(lxw_worksheet* sheet, int row, int column, const sql::Field& field, const Formats& formats) {
    const core::Variant value = field.value();
    if (value.isNullOrEmpty())
        return;
    switch (field.dataType()) {
    case sql::FieldType::Integer:
    case sql::FieldType::Float:
        // A text that did not fit its numeric column stays text rather than failing the export.
        if (value.isNumeric())
            return writeNumber(sheet, row, column, value.toDouble(), nullptr);
        return writeText(sheet, row, column, field.asString());
    case sql::FieldType::Date:
    case sql::FieldType::DateTime: {
        if (!value.isDate() && !value.isNumeric())
            return writeText(sheet, row, column, field.asString());
        const double days = value.toDouble();
        if (!std::isfinite(days) || days >= kPastLastSerial)
            throw core::Exception("a data está fora do intervalo que a planilha aceita (até 31/12/9999)");
        if (days < kFirstReliableSerial)
            return writeText(sheet, row, column, field.asString());
        const bool wholeDay = field.dataType() == sql::FieldType::Date || days == std::floor(days);
        return writeNumber(sheet, row, column, days, wholeDay ? formats.date : formats.dateTime);
    }
    case sql::FieldType::Blob:
        // An image or other bytes has no cell form: the cell stays empty, as for a null.
        return;
    default:
        return writeText(sheet, row, column, field.displayText());
    }
}

// Runs a write of one cell; its error names the field and the sheet's row (1 is the labels).
template <class Write>
void at(const sql::Field& field, int row, Write&& write) {
    try {
        write();
    } catch (const std::exception& e) {
        throw core::Exception(std::string(e.what()) + " (campo " + field.fieldName() + ", linha " +
                              std::to_string(row + 1) + ")");
    }
}

}  // namespace

void DatasetWorkbook::write(sql::Dataset& dataset, const std::string& path, const Options& options) {
    if (!dataset.active())
        throw core::Exception("A consulta a exportar não está aberta.");
    const int columns = options.columns == 0 ? dataset.fieldCount() : options.columns;
    if (columns < 0 || columns > dataset.fieldCount())
        throw core::Exception("Foram pedidas " + std::to_string(columns) + " colunas, e a consulta tem " +
                              std::to_string(dataset.fieldCount()) + " campos.");

    // Rows go to disk as they are written, so a long result does not sit in memory twice.
    lxw_workbook_options workbookOptions{};
    workbookOptions.constant_memory = LXW_TRUE;
    Workbook workbook(workbook_new_opt(path.c_str(), &workbookOptions));
    if (!workbook)
        throw core::Exception("A planilha não pôde ser criada.");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), kSheetName);
    if (!sheet)
        throw core::Exception("A planilha não pôde ser criada.");
    Formats formats{workbook_add_format(workbook.get()), workbook_add_format(workbook.get())};
    format_set_num_format(formats.date, "dd/mm/yyyy");
    format_set_num_format(formats.dateTime, "dd/mm/yyyy hh:mm:ss");

    std::vector<double> widths(columns, LXW_DEF_COL_WIDTH);
    dataset.first();
    if (!dataset.eof() || options.headerWhenEmpty) {
        for (int c = 0; c < columns; ++c) {
            const std::string& label = dataset.field(c).displayName();
            at(dataset.field(c), 0, [&] { writeText(sheet, 0, c, label); });
            if (widths[c] < textLength(label))
                widths[c] = textLength(label) + 3;
        }
    }
    for (int row = 1; !dataset.eof(); ++row, dataset.next()) {
        for (int c = 0; c < columns; ++c) {
            const sql::Field& field = dataset.field(c);
            at(field, row, [&] { writeCell(sheet, row, c, field, formats); });
            if (options.fitColumns && !field.isNull() && field.dataType() != sql::FieldType::Blob &&
                widths[c] < textLength(field.asString()))
                widths[c] = textLength(field.asString()) + 10;
        }
    }
    if (options.fitColumns)
        for (int c = 0; c < columns; ++c)
            check(worksheet_set_column(sheet, c, c, widths[c], nullptr));

    errno = 0;
    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        fail(closed, errno);
}

}  // namespace formkit
