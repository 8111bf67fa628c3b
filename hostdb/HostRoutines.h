#pragma once

#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

class QImage;

namespace core {
class StringList;
}

namespace sql {
class Query;
}

namespace hostdb {

// Small reads from the host's database, each on its own query over the database the caller names (each
// plug-in has its own connection). Database errors propagate unless a routine says otherwise; the query
// is freed on every path.

// The company's display name upper-cased (a-z only); "<Todas>" for 0 or less; "" when not found.
std::string NomeEmpresa(double companyCode, const std::string& database);

// The current company's logo, or nullptr when there is none or it cannot be read (never raises).
std::unique_ptr<QImage> LogotipoEmpresa(const std::string& database);

// The session's database user.
std::string UsuarioBanco(const std::string& database);

// SELECT column FROM table WHERE keyField = :1 [AND (condition)], the key bound as text.
// table, column and keyField must be plain identifiers (letters, digits, _, $, #, one optional
// schema dot); anything else raises. condition is program text, never user input. Null when no row.
core::Variant BuscaValor(const std::string& table, const std::string& column, const std::string& keyField,
                         const std::string& condition, const core::Variant& keyValue, const std::string& database);

// The session's current company (an integer variant).
core::Variant EmpresaAtual(const std::string& database);

// The database server's date and time.
core::TDateTime DataHoraServidor(const std::string& database);

// Selects the session's company (KIRVO.PKG_KIRVO.SET_EMPRESA) through the given query, on its database; the
// query's text is replaced.
void runSetEmpresa(sql::Query& query, double companyCode);

// Refuses a company code the session cannot keep (not a whole number in the Integer range), naming where it
// came from and showing it as given: "<source> takes a whole company code, not <shown>".
void RequireWholeCompany(double companyCode, const std::string& source, const std::string& shown);

// The connection parameter "DEFAULT COMPANY" read as a decimal number in the library's format; `otherwise`
// when it is missing, empty or not a number. A number that is no whole company code is refused
// (RequireWholeCompany): rounded, it would select another company without a word.
double DefaultCompany(const core::StringList& params, double otherwise);

// Reads the host's connection parameters from the session hand-over rows (names beginning "*BDE*",
// in the order of N_VALUE) as NAME=VALUE lines each followed by CR LF, then deletes those rows.
// The text may carry the host's password: keep it in memory only.
std::string LeParametrosSessao(const std::string& database);

}  // namespace hostdb
