#pragma once

#include <functional>
#include <memory>
#include <string>

class QImage;

namespace report {
class Band;
class CheckBox;
class Label;
class Report;
}  // namespace report
namespace sql {
class Dataset;
}

namespace stockreport {

struct Est03Layout;
struct Est03Execucao;
struct Est03Filtro;

// The band events of the EST03 layouts: the page header copies the filter value and the run's header texts
// into its elements on every page; the detail band shows the box lists by mode and reopens their queries for
// the row about to print. They keep no state: every call sets again each element it owns.
class Est03Eventos {
public:
    struct Servicos {
        std::function<std::unique_ptr<QImage>()> logotipo;  // the company's logo, or null (LogotipoEmpresa)
        std::function<std::string()> usuarioBanco;          // the session's database user (UsuarioBanco)
    };

    // filtro and execucao are read while the report generates and must outlive it.
    Est03Eventos(const Est03Filtro& filtro, const Est03Execucao& execucao, Servicos servicos);

    // Binds the header event and, for the layouts with box lists, the detail event to a layout built by
    // Est03Montagem; lista and enderecadas are the box lists' queries (enderecadas may be null).
    void liga(report::Report& layout, const Est03Layout& definicao, sql::Dataset* lista,
              sql::Dataset* enderecadas) const;

    // The handlers, as the layouts call them.
    void cabecalhoPadrao(report::Band& cabecalho, const Est03Layout& definicao) const;
    void cabecalhoFichaProduto(report::Band& cabecalho, report::Report& layout) const;
    void cabecalhoEndereco(report::Band& cabecalho, report::Band& rodape) const;
    void detalhe(report::Report& layout, const Est03Layout& definicao, sql::Dataset* lista,
                 sql::Dataset* enderecadas) const;
    void ConfiguraLegendaProducaoBloqueada(report::CheckBox& caixa, report::Label& legenda) const;

private:
    void logotipo(report::Band& cabecalho) const;
    void valoresFiltro(report::Band& cabecalho) const;
    void periodos(report::Band& cabecalho, bool estoqueComPeriodo) const;
    void titulo(report::Band& cabecalho, const std::string& palavras) const;

    const Est03Filtro& filtro_;
    const Est03Execucao& execucao_;
    Servicos servicos_;
};

}  // namespace stockreport
