#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

class QImage;

namespace sql {
class Query;
}

namespace tracereport {

// The host-database routines on the plug-in's own connection DBXConnection, each in a query created for
// it and freed whatever happens; optional blocks escape their colons as "**".

// The current company's logo, or nullptr when there is none or it cannot be read (never raises).
std::unique_ptr<QImage> LogotipoEmpresa();
// The session's current company (an integer variant).
core::Variant EmpresaAtual();
// The database server's date and time.
core::TDateTime DataHoraServidor();
// Deletes the staged rows of a key of KIRVO.CLAUSULA_IN.
void LimpaClausulaIn(int Chave);
// Stages one value under a key, bound with its own type; "Tipo de dado inválido!" for other types.
void GravaClausulaIn(int Chave, const core::Variant& Valor);
// Switches the named optional blocks of the query's text on or off.
void AlternaBlocoSQL(sql::Query& Query, const std::vector<std::string>& Nomes, bool Ativar);

}  // namespace tracereport
