/*
 * Forwards each host-database routine to its hostdb counterpart on the plug-in's connection
 * DBXConnection, so callers in the report never pass a connection themselves.
 */
#include "tracereport/Routines.h"

#include <QImage>

#include "hostdb/SqlBlocks.h"
#include "hostdb/InClauseLists.h"
#include "hostdb/HostRoutines.h"
#include "tracereport/Connection.h"

namespace tracereport {

std::unique_ptr<QImage> LogotipoEmpresa() { return hostdb::LogotipoEmpresa(DBXConnection); }

core::Variant EmpresaAtual() { return hostdb::EmpresaAtual(DBXConnection); }

core::TDateTime DataHoraServidor() { return hostdb::DataHoraServidor(DBXConnection); }

void LimpaClausulaIn(int Chave) { hostdb::LimpaClausulaIn(Chave, DBXConnection); }

void GravaClausulaIn(int Chave, const core::Variant& Valor) { hostdb::GravaClausulaIn(Chave, Valor, DBXConnection); }

void AlternaBlocoSQL(sql::Query& Query, const std::vector<std::string>& Nomes, bool Ativar) {
    // colonEscape is passed through to hostdb with the block names and the on/off flag.
    hostdb::AlternaBlocoSQL(Query, Nomes, Ativar, colonEscape);
}

}  // namespace tracereport
