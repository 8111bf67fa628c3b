#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sql/Query.h"
#include "stockreport/Est03Filtro.h"
#include "stockreport/Est03Fontes.h"
#include "stockreport/Est03Manipuladores.h"
#include "stockreport/Connection.h"

namespace stockreport {

// The queries of the EST03 report, owned by name (the names the form gives them): fourteen summary
// queries (Q_Linha ... Q_Almoxarifado, qryLinhaAbate, Q_CamaraEndereco), twenty-five box lists
// (Q_LinhaAna, Q_LinhaAnaEnderecadas, ...) and Q_Parametros, all on one database name. Each stock
// query has its before-open handler bound, reading the filter value and the run's flags given here
// (kept by reference: the run fills them before it opens anything).
//
// Use from the run and the band events:
//   Est03Consultas consultas(filtro, execucao);
//   sql::Query& resumo = consultas.abreResumo(filtro.quebra);   // the break's main query, open
//   for (resumo.first(); !resumo.eof(); resumo.next()) {
//       if (auto* lista = consultas.abreLista(filtro.quebra, false)) ...        // the row's boxes
//       if (filtro.agruparEnderecadas)
//           if (auto* enderecadas = consultas.abreLista(filtro.quebra, true)) ...  // addressed ones
//   }
// A box list opens on the current row of its break's summary query: it holds exactly the labels
// that row counts (with chkAgruparEnderecadas ticked, the two lists share them out).
class Est03Consultas : public Est03Fontes {
public:
    Est03Consultas(const Est03Filtro& filtro, const Est03Execucao& execucao,
                   const std::string& databaseName = Data_Base);
    ~Est03Consultas() override;
    Est03Consultas(const Est03Consultas&) = delete;
    Est03Consultas& operator=(const Est03Consultas&) = delete;

    // Every query name, summary queries first, then the box lists, then Q_Parametros.
    static std::vector<std::string> nomes();
    // The text as designed, every optional block live (raises for an unknown name).
    static std::string textoOriginal(const std::string& nome);
    // The names of that text's optional blocks, in the order of their first occurrence: what its
    // before-open handler switches.
    static std::vector<std::string> blocos(const std::string& nome);

    sql::Query& consulta(const std::string& nome);  // raises for an unknown name

    // The main query of a cmbQuebra item (0 to 15; breaks 4, 7 and 8 share Q_Produto); empty outside.
    static std::string nomeResumo(int quebra);
    // The box list (or, enderecadas, the addressed-box list) of a break; empty when it has none.
    static std::string nomeLista(int quebra, bool enderecadas);

    // Closes the break's main query, sets the run's parameters and opens it (its handler runs).
    sql::Query& abreResumo(int quebra) override;
    // The box list (or addressed-box list) of a break, not opened; nullptr when the break has none.
    sql::Query* lista(int quebra, bool enderecadas) override;
    // Closes and reopens a box list of the break on the current row of the break's summary query;
    // nullptr when the break has no such list.
    sql::Query* abreLista(int quebra, bool enderecadas);

    // Q_Parametros: the company's IMPRIME_LOTE_ABATE_TESTEIRA as a number; no row reads as 0.
    double imprimeLoteAbateTesteira(double codigoEmpresa);

private:
    Est03Manipuladores manipuladores_;
    std::map<std::string, std::unique_ptr<sql::Query>> consultas_;
};

}  // namespace stockreport
