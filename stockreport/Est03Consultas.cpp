/*
 * Owns one sql::Query per report query name. Each query gets SQL text composed from the summary
 * table that est03Resumos returns, and each stock query also gets a beforeOpen handler bound to
 * manipuladores_. A name resolves in a fixed order: first Q_CamaraEndereco and Q_Parametros, then
 * summary names, then box-list names; any other name raises core::Exception. Breaks map to
 * summaries through each entry's quebras, except break 14, which goes to Q_CamaraEndereco. The
 * constructor walks nomes(), where summaries precede their lists, so a list's handler can capture
 * a summary query already in the map.
 */
#include "stockreport/Est03Consultas.h"

#include "platform/core/Exceptions.h"
#include "platform/sql/Query.h"
#include "stockreport/Est03Composicao.h"
#include "stockreport/Est03Definicoes.h"

namespace stockreport {

namespace {

// Returns the first table entry whose quebras holds the break, or nullptr. Break 7 finds
// Q_Produto, whose quebras are {4, 7, 8}; break 14 finds nothing because no entry lists it.
const Est03Resumo* resumoDaQuebra(int quebra) {
    for (const Est03Resumo& d : est03Resumos())
        for (int q : d.quebras)
            if (q == quebra)
                return &d;
    return nullptr;
}

// The summary whose box list this is, and whether it is the addressed one.
const Est03Resumo* resumoDaLista(const std::string& nome, bool& enderecadas) {
    for (const Est03Resumo& d : est03Resumos()) {
        if (d.lista == nome || d.listaEnderecadas == nome) {
            enderecadas = d.listaEnderecadas == nome;
            return &d;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> Est03Consultas::nomes() {
    std::vector<std::string> n;
    for (const Est03Resumo& d : est03Resumos())
        n.push_back(d.nome);
    // Q_CamaraEndereco has no table entry, so it is added by hand. Empty list names are skipped,
    // which leaves Q_Camara with only Q_CamaraAna.
    n.push_back("Q_CamaraEndereco");
    for (const Est03Resumo& d : est03Resumos()) {
        if (!d.lista.empty())
            n.push_back(d.lista);
        if (!d.listaEnderecadas.empty())
            n.push_back(d.listaEnderecadas);
    }
    n.push_back("Q_Parametros");
    return n;
}

std::string Est03Consultas::textoOriginal(const std::string& nome) {
    if (nome == "Q_CamaraEndereco")
        return textoCamaraEndereco();
    if (nome == "Q_Parametros")
        return textoParametros();
    // Only summary names match here; list names fall through to resumoDaLista, which also tells
    // Est03Composicao::lista which of the entry's two lists to build.
    if (const Est03Resumo* d = est03Resumo(nome))
        return Est03Composicao::resumo(*d);
    bool enderecadas = false;
    if (const Est03Resumo* d = resumoDaLista(nome, enderecadas))
        return Est03Composicao::lista(*d, enderecadas);
    throw core::Exception("Consulta desconhecida: " + nome);
}

std::vector<std::string> Est03Consultas::blocos(const std::string& nome) {
    if (nome == "Q_CamaraEndereco")
        return blocosCamaraEndereco();
    // Q_Parametros has no optional blocks and gets no beforeOpen handler; imprimeLoteAbateTesteira
    // sets its parameter itself.
    if (nome == "Q_Parametros")
        return {};
    if (const Est03Resumo* d = est03Resumo(nome))
        return Est03Composicao::blocosResumo(*d);
    bool enderecadas = false;
    if (const Est03Resumo* d = resumoDaLista(nome, enderecadas))
        return Est03Composicao::blocosLista(*d, enderecadas);
    throw core::Exception("Consulta desconhecida: " + nome);
}

Est03Consultas::Est03Consultas(const Est03Filtro& filtro, const Est03Execucao& execucao,
                               const std::string& databaseName)
    : manipuladores_(filtro, execucao) {
    for (const std::string& nome : nomes()) {
        auto query = std::make_unique<sql::Query>(databaseName);
        query->setSqlText(textoOriginal(nome));
        bool enderecadas = false;
        if (const Est03Resumo* d = est03Resumo(nome)) {
            // The block names are computed once and captured by value; d points into the
            // function-local static table, which outlives this object.
            query->beforeOpen = [this, d, blocos = blocos(nome)](sql::Dataset& q) {
                manipuladores_.antesDeAbrirResumo(static_cast<sql::Query&>(q), blocos, *d);
            };
        } else if (const Est03Resumo* d = resumoDaLista(nome, enderecadas)) {
            // at() throws std::out_of_range if the summary is not yet in the map. The pointer
            // stays valid because map nodes do not move and the unique_ptr keeps the query alive.
            sql::Query* resumo = consultas_.at(d->nome).get();  // summaries come first in nomes()
            query->beforeOpen = [this, d, resumo, blocos = blocos(nome)](sql::Dataset& q) {
                manipuladores_.antesDeAbrirLista(static_cast<sql::Query&>(q), blocos, *d, *resumo);
            };
        } else if (nome == "Q_CamaraEndereco") {
            query->beforeOpen = [this, blocos = blocos(nome)](sql::Dataset& q) {
                manipuladores_.antesDeAbrirCamaraEndereco(static_cast<sql::Query&>(q), blocos);
            };
        }
        consultas_.emplace(nome, std::move(query));
    }
}

Est03Consultas::~Est03Consultas() = default;

sql::Query& Est03Consultas::consulta(const std::string& nome) {
    const auto it = consultas_.find(nome);
    if (it == consultas_.end())
        throw core::Exception("Consulta desconhecida: " + nome);
    return *it->second;
}

std::string Est03Consultas::nomeResumo(int quebra) {
    // Break 14 has no table entry, and nomeLista returns empty for it, so it has no box list.
    if (quebra == 14)
        return "Q_CamaraEndereco";
    const Est03Resumo* d = resumoDaQuebra(quebra);
    return d ? d->nome : std::string();
}

std::string Est03Consultas::nomeLista(int quebra, bool enderecadas) {
    const Est03Resumo* d = resumoDaQuebra(quebra);
    if (!d)
        return {};
    return enderecadas ? d->listaEnderecadas : d->lista;
}

sql::Query& Est03Consultas::abreResumo(int quebra) {
    const std::string nome = nomeResumo(quebra);
    if (nome.empty())
        throw core::Exception("Quebra inválida: " + std::to_string(quebra));
    sql::Query& q = consulta(nome);
    // Closed first so the parameters set next reach the database on reopen, which also fires the
    // bound handler.
    q.close();
    // Q_CamaraEndereco skips the run parameters; only Q_Nomenclatura (break 12) passes true.
    if (quebra != 14)
        manipuladores_.parametrosDaExecucao(q, nome == "Q_Nomenclatura");
    q.open();
    return q;
}

sql::Query* Est03Consultas::lista(int quebra, bool enderecadas) {
    const std::string nome = nomeLista(quebra, enderecadas);
    return nome.empty() ? nullptr : &consulta(nome);
}

sql::Query* Est03Consultas::abreLista(int quebra, bool enderecadas) {
    sql::Query* q = lista(quebra, enderecadas);
    if (!q)
        return nullptr;
    // Reopening reruns the handler against the summary's current row, so each summary row gets its
    // own list.
    q->close();
    q->open();
    return q;
}

double Est03Consultas::imprimeLoteAbateTesteira(double codigoEmpresa) {
    sql::Query& q = consulta("Q_Parametros");
    q.close();
    q.paramByName("CODIGO_EMPRESA").setAsFloat(codigoEmpresa);
    q.open();
    // An empty result reads as 0, and the query is closed again before returning.
    const double valor = q.isEmpty() ? 0 : q.fieldByName("imprime_lote_abate_testeira").asFloat();
    q.close();
    return valor;
}

}  // namespace stockreport
