/*
 * Small database helpers. Most open a one-off sql::Query on the named database, run one statement
 * and return one value: the company name, the logo image, the session user, a looked-up column,
 * the current company, the server time or the stored session parameters. runSetEmpresa instead
 * reuses the caller's query to set the session's company. DefaultCompany reads a company code from
 * a parameter list, and RequireWholeCompany rejects codes with a fraction.
 */
#include "hostdb/HostRoutines.h"

#include "hostdb/SqlBlocks.h"

#include <regex>

#include <QImage>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/core/WholeInteger.h"
#include "platform/sql/Query.h"

namespace hostdb {

std::string NomeEmpresa(double companyCode, const std::string& database) {
    // A code of zero or below stands for all companies and returns the label without querying.
    if (companyCode <= 0)
        return "<Todas>";
    sql::Query query(database);
    query.addLine("select RAZAO_SOCIAL NOME from KIRVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    query.paramByName("empresa").setAsFloat(companyCode);
    query.open();
    return core::UpperCaseAscii(query.fieldByName("NOME").asString());
}

std::unique_ptr<QImage> LogotipoEmpresa(const std::string& database) {
    try {
        sql::Query query(database);
        query.addLine("SELECT LOGOTIPO FROM KIRVO_FIS.EMPRESA");
        query.addLine(" WHERE CODIGO_EMPRESA = KIRVO.PKG_KIRVO.GET_EMPRESA");
        query.open();
        // Returns nullptr for an empty result, a NULL column or data that does not decode; BMP is
        // the only format tried.
        if (query.isEmpty() || query.fieldByName("LOGOTIPO").isNull())
            return nullptr;
        const std::string bytes = query.fieldByName("LOGOTIPO").asBytes();
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"))
            return nullptr;
        return image;
    } catch (const std::exception&) {
        // A missing logo is never worth an error: the report prints without it.
        return nullptr;
    }
}

std::string UsuarioBanco(const std::string& database) {
    sql::Query query(database);
    query.addLine("select user \"USER\" from dual");
    query.open();
    return query.fieldByName("USER").asString();
}

namespace {

void requireIdentifier(const std::string& name, const char* role) {
    // Accepts NAME or OWNER.NAME, each part a letter or underscore followed by letters, digits, _,
    // $ or #: "KIRVO_FIS.EMPRESA" passes, and a name holding a space or a semicolon fails.
    static const std::regex identifier(R"(^[A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*)?$)");
    if (!std::regex_match(name, identifier))
        throw core::Exception(std::string("BuscaValor: invalid ") + role + " name '" + name + "'");
}

}  // namespace

core::Variant BuscaValor(const std::string& table, const std::string& column, const std::string& keyField,
                         const std::string& condition, const core::Variant& keyValue, const std::string& database) {
    requireIdentifier(table, "table");
    requireIdentifier(column, "column");
    requireIdentifier(keyField, "key column");

    sql::Query query(database);
    query.addLine("SELECT " + column + " FROM " + table + " WHERE " + keyField + " = :1");
    // The condition is appended as written inside parentheses and gets no identifier check; only
    // the key value is bound.
    if (!condition.empty())
        query.addLine("AND (" + condition + ")");
    // The key is always bound as text through toString, whatever the variant's type.
    query.paramByName("1").setAsString(keyValue.toString());
    query.open();
    // No row gives null. With several rows, only the first column of the first row is returned.
    if (query.isEmpty())
        return core::Variant::null();
    return query.field(0).value();
}

core::Variant EmpresaAtual(const std::string& database) {
    sql::Query query(database);
    query.addLine("select KIRVO.PKG_KIRVO.Get_Empresa EMPRESA from dual");
    query.open();
    // The value is wrapped as a varInteger variant.
    return core::Variant::integer(query.fieldByName("EMPRESA").asInteger(), core::varInteger);
}

core::TDateTime DataHoraServidor(const std::string& database) {
    sql::Query query(database);
    query.addLine("SELECT SYSDATE \"Data\" FROM DUAL");
    query.open();
    return query.fieldByName("Data").asDateTime();
}

std::string LeParametrosSessao(const std::string& database) {
    sql::Query query(database);
    query.addLine("select * from kirvo.kirvo_session where name like '*BDE*%' order by n_value");
    query.open();

    core::StringList lines;
    for (query.first(); !query.eof(); query.next()) {
        // Removes the "*BDE*" marker from the name, so a row named "*BDE*X" with C_VALUE v gives
        // the line "X=v".
        const std::string name = SubstituiTexto(query.fieldByName("NAME").asString(), "*BDE*", "");
        lines.add(name + "=" + query.fieldByName("C_VALUE").asString());
    }
    const std::string result = lines.text();

    // The rows just read are then deleted with the same name pattern, reusing the same query
    // object.
    query.close();
    query.clearSql();
    query.addLine("delete kirvo.kirvo_session where name like '*BDE*%'");
    query.execSQL();
    return result;
}

// Clears the query's text first, so whatever SQL the caller's query held is replaced.
void runSetEmpresa(sql::Query& query, double companyCode) {
    query.clearSql();
    query.addLine("BEGIN KIRVO.PKG_KIRVO.SET_EMPRESA(:empresa); END;");
    query.paramByName("empresa").setAsFloat(companyCode);
    query.execSQL();
}

void RequireWholeCompany(double companyCode, const std::string& source, const std::string& shown) {
    // A code with a fraction fails: 3.5 throws, 3.0 passes.
    if (!core::IsWholeInteger(companyCode))
        throw core::Exception(source + " takes a whole company code, not " + shown);
}

double DefaultCompany(const core::StringList& params, double otherwise) {
    const std::string text = params.value("DEFAULT COMPANY");
    double company = 0;
    // A missing or unparsable value falls back to otherwise, but a fractional one such as "2.5"
    // throws instead of falling back.
    if (!core::TryStrToFloat(text, company))
        return otherwise;
    RequireWholeCompany(company, "DEFAULT COMPANY", text);
    return company;
}

}  // namespace hostdb
