#pragma once

#include <memory>

#include "platform/sql/Query.h"
#include "tracereport/R200Caixas.h"
#include "tracereport/R200Filtro.h"

namespace hostdb {
class BlockPlan;
}

namespace tracereport {

// The three queries of the R200 report on the plug-in's connection, with their before-open handlers
// bound: Q_Rastreabilidade (one row per stock group) and the box lists of its current row,
// Q_RastreabilidadeAna and Q_RastreabilidadeAnaEnderecadas. Each handler plans the blocks of the filters in
// use and the parameters that live in them, and applies the plan in one switch of its query, so a statement
// depends only on the filter value, the run's flags and (box lists) the master's current row.
//
//   R200Consultas consultas(filtro, execucao);
//   sql::Query& mestre = consultas.abreMestre();          // the run's parameters, then its handler
//   for (mestre.first(); !mestre.eof(); mestre.next()) {
//       consultas.reabre(consultas.analitico(false));     // the row's boxes by the list's own query
//       consultas.mostraCaixas(false);                    // the same rows in consultas.lista(false)
//   }
//
// filtro and execucao are kept by reference: the run fills them before it opens anything.
class R200Consultas {
public:
    R200Consultas(const R200Filtro& filtro, const R200Execucao& execucao);
    ~R200Consultas();
    R200Consultas(const R200Consultas&) = delete;
    R200Consultas& operator=(const R200Consultas&) = delete;

    sql::Query& mestre() { return *mestre_; }
    sql::Query& analitico(bool enderecadas) { return enderecadas ? *enderecadas_ : *ana_; }

    // Closes the master, sets the parameters the run binds and opens it.
    sql::Query& abreMestre();
    // Closes a box list and opens it again on the master's current row.
    static void reabre(sql::Query& lista);

    // What the report's box lists print: lista(enderecadas) holds, after mostraCaixas, the rows the list's own
    // query finds on the master's current row. The boxes are fetched per product and destination, so a report
    // reads its boxes in about one statement per product and destination instead of one per row.
    // The first master rows (linhasProprias, kLinhasProprias unless set) take their list's own query instead:
    // they fill the first pages, which then show without waiting for a whole fetch.
    sql::Dataset& lista(bool enderecadas) { return listas_[enderecadas ? 1 : 0]; }
    void mostraCaixas(bool enderecadas);
    static constexpr int kLinhasProprias = 64;
    void setLinhasProprias(int linhas) { linhasProprias_ = linhas; }

    // Q_RastreabilidadeBeforeOpen, Q_RastreabilidadeAnaBeforeOpen, Q_RastreabilidadeAnaEnderecadasBeforeOpen.
    void Q_RastreabilidadeBeforeOpen(sql::Query& query) const;
    void Q_RastreabilidadeAnaBeforeOpen(sql::Query& query, bool enderecadas) const;

private:
    void parametrosDaExecucao(sql::Query& query) const;
    void filtroAnalitico(hostdb::BlockPlan& plano, bool enderecadas) const;
    void analiticoPorProdutoBeforeOpen(sql::Query& query, bool enderecadas) const;

    const R200Filtro& filtro_;
    const R200Execucao& execucao_;
    std::unique_ptr<sql::Query> mestre_;
    std::unique_ptr<sql::Query> ana_;
    std::unique_ptr<sql::Query> enderecadas_;
    // By enderecadas (0, 1): each list's fetch of a product and destination, its boxes by key, the rows shown.
    std::unique_ptr<sql::Query> porProduto_[2];
    R200Caixas caixas_[2];
    R200Lista listas_[2];
    int linhasProprias_ = kLinhasProprias;
};

}  // namespace tracereport
