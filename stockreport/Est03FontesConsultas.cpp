/*
 * Adapts Est03Consultas to the run's query-source interface, forwarding summary opens and fetching
 * box lists by name.
 */
#include "stockreport/Est03FontesConsultas.h"

#include "platform/sql/Query.h"
#include "stockreport/Est03Consultas.h"

namespace stockreport {

sql::Dataset& Est03FontesConsultas::abreResumo(int quebra) { return consultas_.abreResumo(quebra); }

sql::Dataset* Est03FontesConsultas::lista(int quebra, bool enderecadas) {
    const std::string nome = Est03Consultas::nomeLista(quebra, enderecadas);
    // An empty name means the break has no box list, so the caller gets null.
    return nome.empty() ? nullptr : &consultas_.consulta(nome);
}

}  // namespace stockreport
