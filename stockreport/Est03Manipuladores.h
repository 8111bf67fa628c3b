#pragma once

#include <string>
#include <vector>

#include "stockreport/Est03Definicao.h"
#include "stockreport/Est03Filtro.h"

namespace sql {
class Dataset;
class Query;
}  // namespace sql

namespace stockreport {

// The before-open handlers of the EST03 queries. Each one plans the blocks of the filters in use and the
// parameters that live in them, then switches every block of its query (blocos, the names its text
// carries) off and the planned ones on in one rewrite, and sets those parameters, so the
// statement depends only on the filter value, the run's flags and (box lists) the summary row, never
// on an earlier open. They read the filter value and the run's flags when the query opens.
//
// Panel codes are read as whole numbers (an empty box counts as 0, any other text that is not a
// number raises the conversion error and the open is abandoned).
class Est03Manipuladores {
public:
    Est03Manipuladores(const Est03Filtro& filtro, const Est03Execucao& execucao);

    // The model Q_LinhaBeforeOpen and the other summary queries of the table; Q_DataEmbalagem sets
    // FILTRA_PROD_BLOQ again, Q_Produto and Q_LoteSeparacao choose the validity orders under break 7.
    void antesDeAbrirResumo(sql::Query& query, const std::vector<std::string>& blocos,
                            const Est03Resumo& definicao) const;

    // Q_CamaraEnderecoBeforeOpen: the run sets none of that query's parameters, the handler sets all.
    void antesDeAbrirCamaraEndereco(sql::Query& query, const std::vector<std::string>& blocos) const;

    // The box lists (model Q_LinhaAnaBeforeOpen): the summary's filters, the product and the other
    // keys of the summary row the list is opened for.
    void antesDeAbrirLista(sql::Query& query, const std::vector<std::string>& blocos, const Est03Resumo& definicao,
                           sql::Dataset& linha) const;

    // The parameters the run sets on a break's main query before it opens (the shared set, and the
    // grouping flags of the product and separation-lot queries); parameters the text lacks are skipped.
    // diasComPadrao: days in stock that are not numbers read as 0 and 9999 (grouping 12).
    void parametrosDaExecucao(sql::Query& query, bool diasComPadrao) const;

private:
    const Est03Filtro& filtro_;
    const Est03Execucao& execucao_;
};

}  // namespace stockreport
