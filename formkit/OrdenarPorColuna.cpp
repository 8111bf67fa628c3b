/*
 * Sorts a grid's query by a clicked column by rewriting its SQL text. TextSortedByColumn does the
 * rewrite on plain text. OrdenarPorColuna checks the field, saves the parameter values, sets the
 * new text, puts the values back and reopens. On failure it returns to the previous text and
 * values.
 */
#include "formkit/OrdenarPorColuna.h"

#include <utility>
#include <vector>

#include "formkit/SearchContract.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/Query.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/HourglassCursor.h"

namespace formkit {

namespace {

constexpr const char* ascending = " ASC /* ORDER ASC */";
constexpr const char* descending = " DESC /* ORDER DESC */";

// The text from `start` to the end, without the text's final line break.
std::string toEnd(const std::string& text, size_t start) {
    size_t end = text.size();
    // Only one final line break is dropped. "a\r\n" ends at "a", while "a\n\n" keeps one "\n".
    if (end >= 2 && text.compare(end - 2, 2, "\r\n") == 0)
        end -= 2;
    else if (end >= 1 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        end -= 1;
    return start >= end ? std::string() : text.substr(start, end - start);
}

std::vector<std::pair<std::string, core::Variant>> parameterValues(sql::Query& query) {
    std::vector<std::pair<std::string, core::Variant>> output;
    for (int i = 0; i < query.paramCount(); ++i)
        output.emplace_back(query.param(i).name(), query.param(i).value());
    return output;
}

// Values are put back by name after the text changes; a saved name the query no longer finds is
// skipped.
void restoreParameters(sql::Query& query, const std::vector<std::pair<std::string, core::Variant>>& saved) {
    for (const auto& [name, value] : saved)
        if (sql::Param* param = query.findParam(name))
            param->setValue(value);
}

}  // namespace

std::string TextSortedByColumn(const std::string& text, const std::string& column) {
    // The lower-case copy has the same length, so positions found in it cut the original text,
    // which keeps its case.
    const std::string lowerCase = core::LowerCaseAscii(text);
    const size_t w = lowerCase.find("where");
    const size_t o = lowerCase.find("order by");
    const size_t cut = w != std::string::npos ? w : o;

    std::string head = cut == std::string::npos ? text : text.substr(0, cut);
    std::string condition;
    if (w != std::string::npos) {
        // Adding 6 skips "where" and one more character; the o + 9 below likewise skips "order by"
        // and one more.
        const size_t start = w + 6;
        if (o != std::string::npos && o > w)
            condition = start < o ? text.substr(start, o - start) : std::string();
        else
            condition = toEnd(text, start);
    }
    const std::string oldOrder = o == std::string::npos ? std::string() : toEnd(text, o + 9);

    const std::string quoted = SearchContract::quoted(column);
    std::string updated = head;
    if (!core::Trim(condition).empty())
        updated += " where " + core::Trim(condition);
    const bool alreadyAscending = text.find(" order by " + quoted + ascending) != std::string::npos;
    // When the old order is exactly the quoted column with no direction, no order is added,
    // leaving the text unsorted. Any other old order is replaced: ascending, or descending when
    // the ascending marker form is already present.
    if (oldOrder != quoted)
        updated += " order by " + quoted + (alreadyAscending ? descending : ascending);
    return updated;
}

void OrdenarPorColuna(widgets::DataGrid& grid, const std::string& field) {
    widgets::HourglassCursor hourglass;
    auto* query = dynamic_cast<sql::Query*>(grid.dataset());
    if (!query)
        return;
    std::vector<std::string> columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        columns.push_back(grid.fieldName(c));
    SearchContract::checkField(columns, field);
    const std::string previous = query->sqlText();
    const auto saved = parameterValues(*query);
    query->setSqlText(TextSortedByColumn(previous, field));
    restoreParameters(*query, saved);
    try {
        query->close();
        query->open();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        widgets::messageDlg("Erro no filtro!", widgets::MessageKind::Error, widgets::mbOK);
        query->setSqlText(previous);
        restoreParameters(*query, saved);
        query->close();
        query->open();
        // EAbort ends the action with no further message. If reopening the previous text fails as
        // well, that error propagates instead.
        throw core::EAbort();
    }
}

}  // namespace formkit
