/*
 * Writes the SQL of the EST03 queries from an Est03Resumo: each branch (Est03Ramo) becomes one
 * SELECT over the label-position view, and the branches are joined with UNION ALL. resumo wraps
 * the summary-mode union in an outer select grouped by d.grupo, with ordering blocks after it.
 * lista returns the list-mode union, ordered by production date unless the form is ComData. bloco
 * wraps optional conditions in named start and end comments. blocosResumo and blocosLista return
 * those names in text order by walking blocosDoRamo and condicoesDaLista just as ramo does, so
 * these must change together.
 */
#include "stockreport/Est03Composicao.h"

#include <algorithm>

namespace stockreport {

namespace {

// Resumo builds the summary branches; Lista and ListaEnderecadas build the box lists outside and
// inside a room.
enum class Modo { Resumo, Lista, ListaEnderecadas };

// Joins with no leading separator; an empty list gives an empty text.
std::string juntar(const std::vector<std::string>& itens, const std::string& separador) {
    std::string texto;
    for (size_t i = 0; i < itens.size(); ++i)
        texto += (i ? separador : "") + itens[i];
    return texto;
}

// Each line of a text with a prefix.
std::string recuar(const std::string& texto, const std::string& prefixo) {
    // The prefix also goes before the first line: "a\nb" with two spaces gives "  a\n  b". Callers
    // cut that first prefix with substr(8), since their first line follows "FROM (" directly.
    std::string resultado = prefixo;
    for (char c : texto) {
        resultado += c;
        if (c == '\n')
            resultado += prefixo;
    }
    return resultado;
}

std::vector<std::string> colunasDoRamo(const Est03Resumo& d, const Est03Ramo& r, Modo modo) {
    // Pre-aggregated summaries group inside the branch: the decode on ID_CAMARA yields the weight
    // only for boxes without a room (or only with one), and COUNT skips nulls. Example: a 12 kg
    // box with no room adds 1 and 12 to CAIXAS_NAO_END and PESO_NAO_END, and null to the addressed
    // pair.
    if (modo == Modo::Resumo && d.preAgregado) {
        std::vector<std::string> c = r.colunas;
        c.insert(c.end(),
                 {"V.SEQUENCIAL_PRODUTO", "MIN(V.CODIGO_PRODUTO) CODIGO_PRODUTO",
                  "MIN(V.DESCRICAO_PRODUTO) DESCRICAO_PRODUTO",
                  "COUNT(DECODE(V.ID_CAMARA,NULL,NVL(V.PESO,0))) CAIXAS_NAO_END",
                  "SUM(DECODE(V.ID_CAMARA,NULL,NVL(V.PESO,0))) PESO_NAO_END",
                  "COUNT(DECODE(V.ID_CAMARA,NULL,NULL,NVL(V.PESO,0))) CAIXAS_END",
                  "SUM(DECODE(V.ID_CAMARA,NULL,NULL,NVL(V.PESO,0))) PESO_END", "COUNT(NVL(V.PESO,0)) CAIXAS",
                  "SUM(NVL(V.PESO,0)) PESO", "SUM(DECODE(V.ID_CAMARA,NULL,NULL,NVL(V.QUANTIDADE,0))) QTDE_ENDERECADA",
                  "SUM(DECODE(V.ID_CAMARA,NULL,NVL(V.QUANTIDADE,0), NULL)) QTDE_NAO_ENDERECADAS",
                  "SUM(V.QUANTIDADE) QUANTIDADE"});
        return c;
    }
    // Otherwise each branch returns one row per label, keeping V.ID and V.ID_CAMARA, for the outer
    // query to group.
    if (modo == Modo::Resumo) {
        std::vector<std::string> c = {"V.ID", "V.ID_CAMARA"};
        c.insert(c.end(), r.colunas.begin(), r.colunas.end());
        c.insert(c.end(),
                 {"V.SEQUENCIAL_PRODUTO", "V.CODIGO_PRODUTO", "V.DESCRICAO_PRODUTO", "V.PESO", "V.QUANTIDADE"});
        return c;
    }
    // List columns depend only on the form; only SemData treats the addressed list differently,
    // dropping V.ID when enderecadasSemId is set.
    switch (d.forma) {
    case Est03FormaLista::ComData:
        return {"V.ID", "V.PESO", "V.NUMERO_CAIXA", "USER USUARIO"};
    case Est03FormaLista::Abate:
        return {"V.PESO", "V.NUMERO_CAIXA", "V.DATA_PRODUCAO", "USER USUARIO", "QC.DESCRICAO DESCRICAO_LINHA"};
    case Est03FormaLista::SemData:
        break;
    }
    if (modo == Modo::ListaEnderecadas && d.enderecadasSemId)
        return {"V.PESO", "V.NUMERO_CAIXA", "V.DATA_PRODUCAO", "USER USUARIO"};
    return {"V.ID", "V.PESO", "V.NUMERO_CAIXA", "V.DATA_PRODUCAO", "USER USUARIO"};
}

// The blocks of a row key that read the same in every branch; an entry without a name is a fixed condition.
std::vector<OptionalBlock> blocosDaChave(Est03Chave chave) {
    // Keys already filtered by the family's blocks add nothing. Paired names such as P_ORDEM_VENDA
    // and SEM_ORDEM_VENDA give the valued and the null case of one key; Sif's unnamed entry lets
    // :P_QUEBRA_SIF = 0 pass every SIF.
    switch (chave) {
    case Est03Chave::Linha:
        return {};  // the family's P_LINHA
    case Est03Chave::Camara:
        return {};  // the family's P_CAMARA and P_SEM_CAMARA
    case Est03Chave::Almoxarifado:
        return {};  // the family's P_ALMOXARIFADO
    case Est03Chave::TipoConservacao:
        return {};  // the family's P_ID_TIPO_CONSERVACAO
    case Est03Chave::OrdemVenda:
        return {{"P_ORDEM_VENDA", "AND O.ID_ORDEM_VENDA = :P_ORDEM_VENDA"},
                {"SEM_ORDEM_VENDA", "AND O.ID_ORDEM_VENDA IS NULL"}};
    case Est03Chave::DataProducao:
        return {};  // P_DATA, in place of the production period
    case Est03Chave::DataEtiqueta:
        return {{"P_DATA_ETIQUETA", "AND TRUNC(V.DATA_ETIQUETA) = :P_DATA_ETIQUETA"}};
    case Est03Chave::Sif:
        return {{"", "AND ((:P_QUEBRA_SIF = 1) AND (V.CODIGO_SIF = :P_CODIGO_SIF) OR (:P_QUEBRA_SIF = 0))"}};
    case Est03Chave::DataValidade:
        return {{"P_DATA_VALIDADE", "AND V.DATA_VALIDADE = :P_DATA_VALIDADE"}};
    // Days of validity count the current day: a label expiring today has 1 and one expiring
    // tomorrow 2, counted from DATA_BASE instead of today when FILTRA_DATA_BASE is 1.
    case Est03Chave::DiasValidade:
        return {{"P_DIAS_VALIDADE",
                 "AND DECODE(:FILTRA_DATA_BASE, 1, (TRUNC(V.DATA_VALIDADE) - TRUNC(:DATA_BASE)), "
                 "(TRUNC(V.DATA_VALIDADE) - TRUNC(SYSDATE)))+1 = :P_DIAS_VALIDADE"},
                {"SEM_DIAS_VALIDADE", "AND V.DATA_VALIDADE IS NULL"}};
    case Est03Chave::Rastreabilidade:
        return {{"P_RASTREABILIDADE", "AND I.RASTREABILIDADE = :P_RASTREABILIDADE"},
                {"SEM_RASTREABILIDADE", "AND I.RASTREABILIDADE IS NULL"}};
    case Est03Chave::Qualidade:
        return {{"P_QUALIDADE_CARCACA", "AND QC.ID_QUALIDADE_CARCACA = :P_QUALIDADE_CARCACA"}};
    case Est03Chave::EtiquetaLote: {
        const std::string etiqueta =
            "KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE , V.CODIGO_PRODUTO , S.SEQUENCIA_LOTE , "
            "D.FORMATACAO_LOTE  )";
        return {{"P_ETIQUETA_LOTE", "AND " + etiqueta + " = :P_ETIQUETA_LOTE"},
                {"SEM_ETIQUETA_LOTE", "AND " + etiqueta + " IS NULL"}};
    }
    case Est03Chave::Nomenclatura:
        return {};  // per branch, in the table
    case Est03Chave::Familia:
        return {{"P_CODIGO_FAMILIA", "AND M.CODIGO_FAMILIA = :P_CODIGO_FAMILIA"}};
    case Est03Chave::Grupo:
        return {{"P_CODIGO_GRUPO", "AND M.CODIGO_GRUPO = :P_CODIGO_GRUPO"}};
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// The family's blocks of a branch, in the order the text carries them.
std::vector<OptionalBlock> blocosDoRamo(const Est03Resumo& d, const Est03Ramo& r, Modo modo) {
    // P_DATA compares a single day only in the lists of reports keyed by production date;
    // summaries always use the period.
    const bool datada = modo != Modo::Resumo && std::count(d.chaves.begin(), d.chaves.end(), Est03Chave::DataProducao);
    return Est03Composicao::blocosDaFamilia(d.camara, datada, !r.semDataEmbalagem);
}

// The conditions of a box list's branch after the family's blocks: the labels in or outside a room, then
// the row keys; an entry without a name is a fixed condition.
std::vector<OptionalBlock> condicoesDaLista(const Est03Resumo& d, const Est03Ramo& r, Modo modo) {
    std::vector<OptionalBlock> b;
    if (modo == Modo::Resumo)
        return b;
    // The addressed list keeps only labels in a room; the other list keeps its unaddressed filter
    // as a named block unless listaSemQuebraEnderecamento drops it.
    if (modo == Modo::ListaEnderecadas)
        b.push_back({"", "AND V.ID_CAMARA IS NOT NULL"});
    else if (!d.listaSemQuebraEnderecamento)
        b.push_back({"P_QUEBRA_ENDERECAMENTO", "AND V.ID_CAMARA IS NULL"});
    // Key blocks come in d.chaves order, then the branch's own blocosChave.
    for (Est03Chave chave : d.chaves)
        for (OptionalBlock& k : blocosDaChave(chave))
            b.push_back(std::move(k));
    b.insert(b.end(), r.blocosChave.begin(), r.blocosChave.end());
    return b;
}

void acrescenta(std::vector<std::string>& nomes, const std::string& nome) {
    // Empty names belong to fixed conditions and are skipped; a repeated name keeps its first
    // place.
    if (!nome.empty() && std::find(nomes.begin(), nomes.end(), nome) == nomes.end())
        nomes.push_back(nome);
}

// The block names of the branches, each once, in the order the text carries them.
std::vector<std::string> nomesDosRamos(const Est03Resumo& d, Modo modo) {
    std::vector<std::string> nomes;
    // Walks the same two sources, in the same order, that ramo writes, so the names follow the
    // text.
    for (const Est03Ramo& r : d.ramos) {
        for (const OptionalBlock& b : blocosDoRamo(d, r, modo))
            acrescenta(nomes, b.name);
        for (const OptionalBlock& b : condicoesDaLista(d, r, modo))
            acrescenta(nomes, b.name);
    }
    return nomes;
}

std::string ramo(const Est03Resumo& d, const Est03Ramo& r, Modo modo) {
    using C = Est03Composicao;
    const std::string& ca = d.camara;
    std::vector<std::string> l;
    l.push_back("SELECT /*PRG#8303*/ " + juntar(colunasDoRamo(d, r, modo), ",\n       "));
    l.push_back("  FROM KIRVO.V_POSICAO_ETIQUETA V");
    // With almoxarifadoExterno, a LEFT JOIN keeps labels whose location has no ALMOXARIFADO row;
    // A.CODIGO_EMPRESA then reads null for them.
    l.push_back(std::string("  ") + (d.almoxarifadoExterno ? "LEFT JOIN" : "JOIN") +
                " KIRVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO");
    // The room's alias comes from d.camara because the family's P_CAMARA and P_DISPONIVEL_VENDA
    // blocks use the same alias.
    l.push_back("  LEFT JOIN KIRVO_MAT.CAMARA " + ca + " ON " + ca + ".ID_CAMARA = V.ID_CAMARA");
    for (const std::string& j : r.juncoes)
        l.push_back("  " + j);

    std::vector<std::string> w;  // conditions, the first one after WHERE
    // Each alternative's first condition has no AND because it follows WHERE; both push one, so w
    // is never empty when front() is read.
    if (!r.carcaca) {
        w.push_back("V.TIPO = 'E'");
        if (r.somenteTendal) {
            w.push_back("AND V.TIPO_CLASSIFICACAO = 'CCO'");
            w.push_back("AND :P_TENDAL = 1");
        } else {
            // Each classification is kept only when its flag is 1: CCO with P_TENDAL, CSO with
            // P_DESOSSA, MIU with P_MIUDO, SUB with P_SUBPRODUTO.
            w.push_back(
                "AND ((V.TIPO_CLASSIFICACAO = 'CCO' AND :P_TENDAL = 1) OR (V.TIPO_CLASSIFICACAO = 'CSO' AND "
                ":P_DESOSSA = 1) OR (V.TIPO_CLASSIFICACAO = 'MIU' AND :P_MIUDO = 1) OR "
                "(V.TIPO_CLASSIFICACAO = 'SUB' AND :P_SUBPRODUTO = 1))");
        }
    } else {
        w.push_back("V.TIPO = 'G'");
        // For type G rows with FILTRA_DATA_BASE = 1, the decode compares LIBERADO_ENTRADA with
        // itself, so any non-null state passes; otherwise it must be 1. Exit release likewise must
        // be 0 unless filtering by base date, and saidaNaoLiberada demands 0 in every case.
        w.push_back("AND V.LIBERADO_ENTRADA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_ENTRADA, 1)");
        w.push_back(r.saidaNaoLiberada ? "AND V.LIBERADO_SAIDA = 0"
                                       : "AND V.LIBERADO_SAIDA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_SAIDA, 0)");
        w.push_back("AND :P_TENDAL = 1");
    }
    // Days in stock count from production to today: a box produced three days ago gives 3 and is
    // kept when P_DIA_ESTOQUE_INI ≤ 3 ≤ P_DIA_ESTOQUE_FIM.
    w.push_back("AND (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM");
    // Summaries take one product code, or every product when it is 0; a list reads only the single
    // product :P_SEQUENCIAL_PRODUTO.
    if (modo == Modo::Resumo)
        w.push_back("AND V.CODIGO_PRODUTO  =  DECODE(:P_CODIGO_PRODUTO,0,V.CODIGO_PRODUTO,:P_CODIGO_PRODUTO)");
    else
        w.push_back("AND V.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO");
    w.push_back(
        "AND ((:FILTRA_SIF = 1) AND (V.CODIGO_SIF IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2)) "
        "OR (:FILTRA_SIF = 0))");
    // FILTRA_PROD_BLOQ 0 keeps every box, 1 only unblocked boxes, 2 only blocked ones.
    w.push_back(
        "AND ((:FILTRA_PROD_BLOQ = 0) OR ((:FILTRA_PROD_BLOQ = 1) AND (V.BLOQUEADO = 0)) OR "
        "((:FILTRA_PROD_BLOQ = 2) AND (V.BLOQUEADO = 1)))");
    w.insert(w.end(), r.condicoes.begin(), r.condicoes.end());

    // Family blocks are always wrapped; list conditions are wrapped only when they have a name.
    for (const OptionalBlock& b : blocosDoRamo(d, r, modo))
        w.push_back(C::bloco(b.name, b.content));
    for (const OptionalBlock& b : condicoesDaLista(d, r, modo))
        w.push_back(b.name.empty() ? b.content : C::bloco(b.name, b.content));

    l.push_back(" WHERE " + w.front());
    for (size_t i = 1; i < w.size(); ++i)
        l.push_back("   " + w[i]);
    // The group repeats the branch columns plus SEQUENCIAL_PRODUTO, the only non-aggregated column
    // that colunasDoRamo adds.
    if (modo == Modo::Resumo && d.preAgregado) {
        std::vector<std::string> grupo = r.colunas;
        grupo.push_back("V.SEQUENCIAL_PRODUTO");
        l.push_back(" GROUP BY " + juntar(grupo, ", "));
    }
    return juntar(l, "\n");
}

std::string uniao(const Est03Resumo& d, Modo modo) {
    std::vector<std::string> ramos;
    for (const Est03Ramo& r : d.ramos)
        ramos.push_back(ramo(d, r, modo));
    return juntar(ramos, "\nUNION ALL\n");
}

}  // namespace

std::vector<OptionalBlock> Est03Composicao::blocosDaFamilia(const std::string& ca, bool datada, bool dataEmbalagem) {
    std::vector<OptionalBlock> b = {
        {"P_CANCELADO", "AND V.CANCELADO = 0"},
        {"P_EXPEDIDO", "AND V.EXPEDIDO = 0"},
        {"P_CODIGO_EMPRESA", "AND A.CODIGO_EMPRESA = :P_CODIGO_EMPRESA"},
        {"P_LINHA", "AND V.SEQUENCIAL_LINHA = :P_LINHA"},
        {"P_CONTRATO", "AND V.ID_ORDEM_VENDA = :P_CONTRATO"},
        {"SEM_CONTRATO", "AND V.ID_ORDEM_VENDA IS NULL"},
        {"P_CAMARA", "AND " + ca + ".CODIGO_CAMARA = :P_CAMARA"},
        {"P_SEM_CAMARA", "AND V.ID_CAMARA IS NULL"},
        // Periods compare days, so that the last day counts whole whatever the time of day.
        {"P_DATA", datada ? "AND TRUNC(V.DATA_PRODUCAO) = :P_DATA"
                          : "AND TRUNC(V.DATA_PRODUCAO) BETWEEN :P_DATA_INICIAL AND :P_DATA_FINAL"},
    };
    if (dataEmbalagem)
        b.push_back(
            {"P_DATA_EMBALAGEM", "AND TRUNC(V.DATA_ETIQUETA) BETWEEN :P_DATA_EMBALAGEM_INI AND :P_DATA_EMBALAGEM_FIM"});
    const std::vector<OptionalBlock> resto = {
        {"P_ALMOXARIFADO", "AND V.CODIGO_ALMOXARIFADO = :P_ALMOXARIFADO"},
        {"P_ESPECIE_MOVIMENTO", "AND V.ESPECIE_MOVIMENTO IN (SELECT CARACTER FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 3)"},
        {"P_MIX_PRODUTO", "AND V.SEQUENCIAL_PRODUTO IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 4)"},
        {"P_DATA_BASE",
         "AND (((V.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (V.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND "
         "(V.DATA_ETIQUETA <= :DATA_BASE))"},
        {"P_ID_TIPO_CONSERVACAO", "AND V.ID_TIPO_CONSERVACAO = :P_ID_TIPO_CONSERVACAO"},
        {"P_DISPONIVEL_VENDA", "AND NVL(" + ca + ".NAO_DISPONIVEL_VENDA,0) = 0"},
    };
    b.insert(b.end(), resto.begin(), resto.end());
    return b;
}

std::string Est03Composicao::bloco(const std::string& nome, const std::string& conteudo) {
    return "/*" + nome + "(I)*/ " + conteudo + " /*" + nome + "(F)*/";
}

std::string Est03Composicao::resumo(const Est03Resumo& d) {
    const std::string& t = d.apelido;
    std::vector<std::string> colunas = d.colunas;
    colunas.insert(colunas.end(), d.medidas.begin(), d.medidas.end());
    // Names the chosen company, or gives '(0) - Todas ' when :P_CODIGO_EMPRESA is 0.
    colunas.push_back(
        "(SELECT '(' || TO_CHAR(E.CODIGO_EMPRESA,'09') || ') - ' || E.RAZAO_SOCIAL\n"
        "          FROM KIRVO_FIS.EMPRESA E\n"
        "         WHERE E.CODIGO_EMPRESA = :P_CODIGO_EMPRESA\n"
        "        UNION ALL\n"
        "        SELECT '(0) - Todas ' FROM DUAL WHERE :P_CODIGO_EMPRESA = 0) P_EMPRESA");
    // Echoes these binds as columns of the same name.
    for (const char* eco :
         {"P_LINHA", "P_CAMARA", "P_CONTRATO", "P_DATA_INICIAL", "P_DATA_FINAL", "DATA_BASE", "P_ID_TIPO_CONSERVACAO"})
        colunas.push_back(std::string(":") + eco + " " + eco);
    colunas.push_back("USER USUARIO");

    std::string texto = "SELECT /*PRG#8303*/ " + juntar(colunas, ",\n       ") + "\n";
    // The union is indented eight spaces and its first prefix cut, so it reads as a block under
    // "FROM (" with the alias d.apelido after it.
    texto += "  FROM (" + recuar(uniao(d, Modo::Resumo), "        ").substr(8) + "\n       ) " + t + "\n";
    for (const std::string& j : d.juncoesExternas)
        texto += "  " + j + "\n";
    texto += " GROUP BY " + juntar(d.grupo, ",\n          ");
    // Each ordering clause is written as a named block after GROUP BY.
    for (const auto& [nome, clausula] : d.ordens)
        texto += "\n" + bloco(nome, clausula);
    return texto;
}

std::string Est03Composicao::lista(const Est03Resumo& d, bool enderecadas) {
    const std::string corpo = uniao(d, enderecadas ? Modo::ListaEnderecadas : Modo::Lista);
    // ComData branches carry no DATA_PRODUCAO column, so their union is returned bare; the others
    // are wrapped and ordered by production date.
    if (d.forma == Est03FormaLista::ComData)
        return corpo;
    return "SELECT TMP.*\n  FROM (" + recuar(corpo, "        ").substr(8) +
           "\n       ) TMP\n ORDER BY TMP.DATA_PRODUCAO";
}

std::vector<std::string> Est03Composicao::blocosResumo(const Est03Resumo& d) {
    // Summary branches yield only family block names; the ordering names follow, as in the text.
    std::vector<std::string> nomes = nomesDosRamos(d, Modo::Resumo);
    for (const auto& ordem : d.ordens)
        acrescenta(nomes, ordem.first);
    return nomes;
}

std::vector<std::string> Est03Composicao::blocosLista(const Est03Resumo& d, bool enderecadas) {
    return nomesDosRamos(d, enderecadas ? Modo::ListaEnderecadas : Modo::Lista);
}

}  // namespace stockreport
