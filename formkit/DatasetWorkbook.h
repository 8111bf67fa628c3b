#pragma once

#include <string>

namespace sql {
class Dataset;
}

namespace formkit {

// Writes the rows of a dataset into a new .xlsx workbook whose only sheet is "Relatório": row 1 holds the
// fields' display names, then one row per record from the first, each cell typed by its field: numbers as
// numbers, dates as dates ("dd/mm/yyyy", with the time when it is not midnight), everything else as the
// field's display text (a text of digits keeps its leading zeros). A null value leaves its cell empty,
// and so does a blob (an image has no cell form). Texts go in as valid UTF-8 (bytes of the older
// programs' code page converted) without NUL characters. A number that is not finite and a date past
// 31/12/9999 are refused, naming the field and the row. The dataset's cursor ends past its last record.
class DatasetWorkbook {
public:
    static constexpr const char* kSheetName = "Relatório";

    struct Options {
        int columns = 0;              // the first N fields; 0: all of them
        bool headerWhenEmpty = true;  // false: a dataset without records gives an empty sheet
        // Widen each column to its label (+3) and to its longest value (+10), as a person sizes them.
        bool fitColumns = false;
    };

    // Writes the file at `path` as it stands (any extension). Raises on a closed dataset, on more columns
    // than fields, and on any error of the workbook writer.
    static void write(sql::Dataset& dataset, const std::string& path, const Options& options);
};

}  // namespace formkit
