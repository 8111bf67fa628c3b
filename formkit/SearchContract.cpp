#include "formkit/SearchContract.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/sql/Dataset.h"
#include "platform/sql/Query.h"

namespace formkit {

namespace {

struct Regra {
    Operador operador;
    const char* texto;
    const char* sql;
    const char* antes;   // added in front of the value
    const char* depois;  // added after it
};

// The fixed table of operators: the only source of the SQL operator written into a WHERE line.
constexpr Regra regras[] = {
    {Operador::Iniciado, "Iniciado", "LIKE", "", "%"},
    {Operador::Finalizado, "Finalizado", "LIKE", "%", ""},
    {Operador::Contendo, "Contendo", "LIKE", "%", "%"},
    {Operador::Igual, "=", "=", "", ""},
    {Operador::Menor, "<", "<", "", ""},
    {Operador::MenorIgual, "<=", "<=", "", ""},
    {Operador::Maior, ">", ">", "", ""},
    {Operador::MaiorIgual, ">=", ">=", "", ""},
    {Operador::Diferente, "<>", "<>", "", ""},
};

const Regra& regraDe(Operador operador) {
    for (const Regra& regra : regras)
        if (regra.operador == operador)
            return regra;
    throw core::Exception("Unknown search operator " + std::to_string(static_cast<int>(operador)));
}

// Index of the last line holding the marker (substring, exact case), -1 when none.
int ultimaLinha(const core::StringList& linhas, const char* marca) {
    for (int i = linhas.count() - 1; i >= 0; --i)
        if (linhas[i].find(marca) != std::string::npos)
            return i;
    return -1;
}

}  // namespace

const std::vector<Operador>& SearchContract::operators() {
    static const std::vector<Operador> lista = {
        Operador::Iniciado,   Operador::Finalizado, Operador::Contendo,   Operador::Igual,     Operador::Menor,
        Operador::MenorIgual, Operador::Maior,      Operador::MaiorIgual, Operador::Diferente,
    };
    return lista;
}

std::string SearchContract::text(Operador operador) { return regraDe(operador).texto; }

std::vector<std::string> SearchContract::texts(const std::vector<Operador>& lista) {
    std::vector<std::string> saida;
    saida.reserve(lista.size());
    for (Operador operador : lista)
        saida.push_back(text(operador));
    return saida;
}

Operador SearchContract::atPosition(const std::vector<Operador>& lista, int posicao) {
    if (posicao < 0 || posicao >= static_cast<int>(lista.size()))
        throw core::Exception("No search operator at position " + std::to_string(posicao + 1) + " (the list has " +
                              std::to_string(lista.size()) + ")");
    return lista[posicao];
}

void SearchContract::build(sql::Query& query, const std::string& select, const std::string& campoOrdem) {
    core::StringList linhas;
    linhas.add("SELECT * FROM (");
    linhas.add(select);
    linhas.add(")");
    linhas.add(whereMarker);
    linhas.add(orderByMarker);
    const std::string ordem = core::Trim(campoOrdem);
    if (!ordem.empty())
        linhas.add("ORDER BY " + quoted(ordem));
    query.setSql(linhas);
}

std::string SearchContract::quoted(const std::string& nome) {
    std::string saida = "\"";
    for (char c : nome) {
        if (c == '"')
            saida += '"';
        saida += c;
    }
    return saida + '"';
}

void SearchContract::checkField(const std::vector<std::string>& colunas, const std::string& nome) {
    for (const std::string& coluna : colunas)
        if (coluna == nome)
            return;
    throw core::Exception("The field '" + nome + "' is not a column of the search result");
}

std::vector<std::string> SearchContract::columnsOf(sql::Dataset& resultado) {
    std::vector<std::string> colunas;
    for (int i = 0; i < resultado.fieldCount(); ++i)
        colunas.push_back(resultado.field(i).fieldName());
    return colunas;
}

Predicado SearchContract::predicate(Operador operador, const std::string& texto) {
    const Regra& regra = regraDe(operador);
    const std::string valor = core::Trim(texto);
    const size_t caracteres = static_cast<size_t>(std::count_if(
        valor.begin(), valor.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    if (caracteres > maxTextLength)
        throw core::Exception("O texto da pesquisa é longo demais: use no máximo " + std::to_string(maxTextLength) +
                              " caracteres.");
    return {std::string(regra.sql) + " :" + searchParameter, regra.antes + valor + regra.depois};
}

void SearchContract::filter(sql::Query& query, const std::vector<std::string>& colunas, const std::string& campo,
                            Operador operador, ModoCaixa modo, const std::string& texto) {
    checkField(colunas, campo);
    core::StringList linhas = query.sql();
    const int w = ultimaLinha(linhas, whereMarker);
    const int o = ultimaLinha(linhas, orderByMarker);
    if (w < 0 || o < w)
        throw core::Exception("The search query has no \"" + std::string(whereMarker) + "\" line before its \"" +
                              orderByMarker + "\" line");
    for (int i = w; i < o; ++i)
        linhas.remove(w);

    std::string expressao = quoted(campo);
    std::string valor = texto;
    switch (modo) {
    case ModoCaixa::Maiusculas:
        expressao = "Upper(" + expressao + ")";
        valor = core::UpperCaseAscii(valor);
        break;
    case ModoCaixa::Minusculas:
        expressao = "Lower(" + expressao + ")";
        valor = core::LowerCaseAscii(valor);
        break;
    case ModoCaixa::Identico:
        break;
    }
    const Predicado comparacao = predicate(operador, valor);
    linhas.insert(w, whereMarker);
    linhas.insert(w + 1, "WHERE " + expressao + " " + comparacao.comparacao);
    query.setSql(linhas);
    query.paramByName(searchParameter).setAsString(comparacao.valor);
}

void SearchContract::sort(sql::Query& query, const std::vector<std::string>& colunas, const std::string& campo) {
    checkField(colunas, campo);
    core::StringList linhas = query.sql();
    const int o = ultimaLinha(linhas, orderByMarker);
    if (o >= 0) {
        while (linhas.count() > o)
            linhas.remove(o);
    } else {
        linhas.add(whereMarker);
    }
    linhas.add(orderByMarker);
    linhas.add("ORDER BY " + quoted(campo));
    query.setSql(linhas);
}

void SearchContract::bind(sql::Query& query, const ParametrosSql& parametros) {
    for (const ParametroSql& parametro : parametros) {
        if (core::SameText(parametro.nome, searchParameter))
            throw core::Exception("The statement parameter name '" + parametro.nome +
                                  "' is reserved for the search text");
        query.paramByName(parametro.nome).setValue(parametro.valor);
    }
}

}  // namespace formkit
