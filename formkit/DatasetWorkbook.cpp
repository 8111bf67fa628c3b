#include "formkit/DatasetWorkbook.h"

#include <xlsxwriter.h>

#include <QString>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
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

struct Formats {
    lxw_format* date;
    lxw_format* dateTime;
};

// Where a cell stands, told only when writing it fails.
struct Place {
    const sql::Field& field;
    int row;
};

void check(lxw_error error, const Place& place) {
    if (error != LXW_NO_ERROR)
        throw core::Exception(std::string(lxw_strerror(error)) + " (campo " + place.field.fieldName() + ", linha " +
                              std::to_string(place.row + 1) + ")");
}

double textLength(const std::string& text) { return QString::fromStdString(text).length(); }

void writeText(lxw_worksheet* sheet, int row, int column, const std::string& text, const Place& where) {
    if (!text.empty())
        check(worksheet_write_string(sheet, row, column, text.c_str(), nullptr), where);
}

void writeCell(lxw_worksheet* sheet, int row, int column, const sql::Field& field, const Formats& formats) {
    const core::Variant value = field.value();
    if (value.isNullOrEmpty())
        return;
    const Place where{field, row};
    switch (field.dataType()) {
    case sql::FieldType::Integer:
    case sql::FieldType::Float:
        // A text that did not fit its numeric column stays text rather than failing the export.
        if (value.isNumeric())
            return check(worksheet_write_number(sheet, row, column, value.toDouble(), nullptr), where);
        return writeText(sheet, row, column, field.asString(), where);
    case sql::FieldType::Date:
    case sql::FieldType::DateTime: {
        if (!value.isDate() && !value.isNumeric())
            return writeText(sheet, row, column, field.asString(), where);
        const double days = value.toDouble();
        if (days < kFirstReliableSerial)
            return writeText(sheet, row, column, field.asString(), where);
        const bool wholeDay = field.dataType() == sql::FieldType::Date || days == std::floor(days);
        return check(worksheet_write_number(sheet, row, column, days, wholeDay ? formats.date : formats.dateTime),
                     where);
    }
    default:
        return writeText(sheet, row, column, field.displayText(), where);
    }
}

}  // namespace

void DatasetWorkbook::write(sql::Dataset& dados, const std::string& path, const Options& options) {
    if (!dados.active())
        throw core::Exception("A consulta a exportar não está aberta.");
    const int columns = options.columns == 0 ? dados.fieldCount() : options.columns;
    if (columns < 0 || columns > dados.fieldCount())
        throw core::Exception("Foram pedidas " + std::to_string(columns) + " colunas, e a consulta tem " +
                              std::to_string(dados.fieldCount()) + " campos.");

    // Rows go to disk as they are written, so a long result does not sit in memory twice.
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    Workbook workbook(workbook_new_opt(path.c_str(), &opcoes));
    if (!workbook)
        throw core::Exception("A planilha não pôde ser criada.");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), kSheetName);
    if (!sheet)
        throw core::Exception("A planilha não pôde ser criada.");
    Formats formats{workbook_add_format(workbook.get()), workbook_add_format(workbook.get())};
    format_set_num_format(formats.date, "dd/mm/yyyy");
    format_set_num_format(formats.dateTime, "dd/mm/yyyy hh:mm:ss");

    std::vector<double> widths(columns, LXW_DEF_COL_WIDTH);
    dados.first();
    if (!dados.eof() || options.headerWhenEmpty) {
        for (int c = 0; c < columns; ++c) {
            const std::string& label = dados.field(c).displayName();
            writeText(sheet, 0, c, label, Place{dados.field(c), 0});
            if (widths[c] < textLength(label))
                widths[c] = textLength(label) + 3;
        }
    }
    for (int row = 1; !dados.eof(); ++row, dados.next()) {
        for (int c = 0; c < columns; ++c) {
            const sql::Field& field = dados.field(c);
            writeCell(sheet, row, c, field, formats);
            if (options.fitColumns && !field.isNull() && widths[c] < textLength(field.asString()))
                widths[c] = textLength(field.asString()) + 10;
        }
    }
    if (options.fitColumns)
        for (int c = 0; c < columns; ++c)
            check(worksheet_set_column(sheet, c, c, widths[c], nullptr), Place{dados.field(c), 0});

    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        throw core::Exception(lxw_strerror(closed));
}

}  // namespace formkit
