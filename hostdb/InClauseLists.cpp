#include "hostdb/InClauseLists.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"

namespace hostdb {

void LimpaClausulaIn(int key, const std::string& database) {
    sql::Query query(database);
    query.addLine("DELETE KIRVO.CLAUSULA_IN WHERE CHAVE = :Chave");
    query.paramByName("Chave").setAsInteger(key);
    query.execSQL();
}

namespace {

// The column that receives a value of the given type, or nullptr when the type is not accepted.
const char* columnLineFor(core::VarType type) {
    switch (type) {
    case core::varSmallint:
    case core::varInteger:
    case core::varSingle:
    case core::varDouble:
    case core::varCurrency:
    case core::varByte:
        return "NUMERO ) ";
    case core::varDate:
        return "DATA )";
    case core::varString:
    case core::varUString:
        return "CARACTER ) ";
    default:
        return nullptr;
    }
}

}  // namespace

void GravaClausulaIn(int key, const core::Variant& value, const std::string& database) {
    const char* columnLine = columnLineFor(value.type());
    if (!columnLine)
        throw core::Exception("Tipo de dado inválido!");

    sql::Query query(database);
    query.addLine("INSERT INTO KIRVO.CLAUSULA_IN ( CHAVE , ");
    query.addLine(columnLine);
    query.addLine("VALUES ( :CHAVE , :DADOS )");
    query.paramByName("CHAVE").setAsInteger(key);
    // Bound with its own type: a number or a date never travels as locale text that the session
    // would have to read back.
    query.paramByName("DADOS").setValue(value);
    query.execSQL();
}

void StageProductMix(int key, double mix, const std::string& database) {
    sql::Query query(database);
    query.setSqlText(
        "SELECT SEQUENCIAL_PRODUTO FROM KIRVO_VEN.PRODUTO_MIX_ITEM\n"
        " WHERE ID_PRODUTO_MIX = DECODE(:ID_PRODUTO_MIX, 0, ID_PRODUTO_MIX, :ID_PRODUTO_MIX)");
    query.paramByName("ID_PRODUTO_MIX").setAsFloat(mix);
    query.open();
    for (query.first(); !query.eof(); query.next())
        GravaClausulaIn(key, core::Variant(query.fieldByName("SEQUENCIAL_PRODUTO").asFloat()), database);
}

void StageListLines(int key, const std::vector<std::string>& lines, ListLine kind, double& used, std::string* header,
                    const std::function<void(const std::string&)>& warn, const std::string& database) {
    used = 0;
    if (header)
        header->clear();
    const auto blank = [](const std::string& line) { return core::Trim(line).empty(); };
    if (std::all_of(lines.begin(), lines.end(), blank)) {
        if (header)
            *header = "<Todos>";
        return;
    }
    bool first = true;
    for (const std::string& line : lines) {
        if (blank(line))
            continue;
        used = 1;
        double number = 0;
        // Only a line that is not a number is skipped with a warning; a database error ends the run.
        if (kind == ListLine::Number && !core::TryStrToFloat(line, number)) {
            warn("Campo Inválido: " + line);
            continue;
        }
        const core::Variant value = kind == ListLine::Number ? core::Variant(number) : core::Variant(line);
        GravaClausulaIn(key, value, database);
        if (header) {
            *header += first ? line : ", " + core::Trim(line);
            first = false;
        }
    }
}

}  // namespace hostdb
