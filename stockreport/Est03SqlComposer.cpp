/*
 * Builds the SQL of the stock family as text from an Est03Summary definition. Each branch of the
 * definition becomes one SELECT over the stock view V, joined to the storage location A, to the
 * room under the definition's chamber alias and to the branch's own joins. Fixed conditions and
 * optional blocks follow, and the branches are chained with UNION ALL. summary wraps that union as
 * an inline view under the definition's columns, measures, GROUP BY and order blocks. boxList
 * reuses the same branches in a list mode that fixes the product and adds the row's key blocks.
 * summaryBlocks and listBlocks walk the same builders as the texts, so the names they report match
 * the markers written.
 */
#include "stockreport/Est03SqlComposer.h"

#include <algorithm>

#include "formkit/RunValues.h"

namespace stockreport {

namespace {

// Summary builds the branches of the summary's inline view. List and AddressedList build a box
// list's branches, which fix one product and the row's keys; AddressedList keeps only labels in a
// room.
enum class Mode { Summary, List, AddressedList };

// The separator goes only between items: {"a","b"} with ", " gives "a, b", and an empty vector
// gives an empty text.
std::string join(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? separator : "") + items[i];
    return text;
}

// Each line of a text with a prefix.
std::string indent(const std::string& text, const std::string& prefix) {
    // Starting with the prefix indents the first line too. Callers that follow "FROM (" drop it
    // again with substr(8), the length of their eight-space prefix.
    std::string result = prefix;
    for (char c : text) {
        result += c;
        if (c == '\n')
            result += prefix;
    }
    return result;
}

// A pre-aggregated summary branch groups and sums per branch key and product itself, so the outer
// query only adds partials. Otherwise a summary branch hands up raw label rows with V.ID_CAMARA,
// V.PESO and V.QUANTIDADE for the outer measures. List columns follow listShape.
std::vector<std::string> branchColumns(const Est03Summary& d, const Est03Branch& r, Mode mode) {
    if (mode == Mode::Summary && d.preAggregated) {
        std::vector<std::string> c = r.columns;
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
    if (mode == Mode::Summary) {
        std::vector<std::string> c = {"V.ID", "V.ID_CAMARA"};
        c.insert(c.end(), r.columns.begin(), r.columns.end());
        c.insert(c.end(),
                 {"V.SEQUENCIAL_PRODUTO", "V.CODIGO_PRODUTO", "V.DESCRICAO_PRODUTO", "V.PESO", "V.QUANTIDADE"});
        return c;
    }
    switch (d.listShape) {
    case Est03ListShape::DatedRow:
        return {"V.ID", "V.PESO", "V.NUMERO_CAIXA", "USER USUARIO"};
    case Est03ListShape::Slaughter:
        return {"V.PESO", "V.NUMERO_CAIXA", "V.DATA_PRODUCAO", "USER USUARIO", "QC.DESCRICAO DESCRICAO_LINHA"};
    case Est03ListShape::UndatedRow:
        break;
    }
    // Only the undated shape varies by list mode: an addressed list of a definition with
    // addressedWithoutId drops V.ID.
    if (mode == Mode::AddressedList && d.addressedWithoutId)
        return {"V.PESO", "V.NUMERO_CAIXA", "V.DATA_PRODUCAO", "USER USUARIO"};
    return {"V.ID", "V.PESO", "V.NUMERO_CAIXA", "V.DATA_PRODUCAO", "USER USUARIO"};
}

// The blocks of a row key that read the same in every branch; an entry without a name is a fixed condition.
std::vector<OptionalBlock> blocksOfKey(Est03RowKey key) {
    // Keys that return nothing are filtered elsewhere: by blocks familyBlocks already writes, or,
    // for Nomenclature, by each branch's keyBlocks. The other blocks name aliases (O, I, QC, S, D,
    // M) that exist only when the branches of a definition using that key join them.
    switch (key) {
    case Est03RowKey::Line:
        return {};  // the family's P_LINHA
    case Est03RowKey::Chamber:
        return {};  // the family's P_CAMARA and P_SEM_CAMARA
    case Est03RowKey::Warehouse:
        return {};  // the family's P_ALMOXARIFADO
    case Est03RowKey::ConservationType:
        return {};  // the family's P_ID_TIPO_CONSERVACAO
    case Est03RowKey::SalesOrder:
        return {{"P_ORDEM_VENDA", "AND O.ID_ORDEM_VENDA = :P_ORDEM_VENDA"},
                {"SEM_ORDEM_VENDA", "AND O.ID_ORDEM_VENDA IS NULL"}};
    case Est03RowKey::ProductionDate:
        return {};  // P_DATA, in place of the production period
    case Est03RowKey::PackingDate:
        return {{"P_DATA_ETIQUETA", "AND TRUNC(V.DATA_ETIQUETA) = :P_DATA_ETIQUETA"}};
    case Est03RowKey::Sif:
        // The SIF key is fixed rather than switchable. With :P_QUEBRA_SIF = 0 it passes every row;
        // with 1 it keeps the rows whose code is :P_CODIGO_SIF.
        return {{"", "AND ((:P_QUEBRA_SIF = 1) AND (V.CODIGO_SIF = :P_CODIGO_SIF) OR (:P_QUEBRA_SIF = 0))"}};
    case Est03RowKey::ValidityDate:
        return {{"P_DATA_VALIDADE", "AND V.DATA_VALIDADE = :P_DATA_VALIDADE"}};
    case Est03RowKey::ValidityDays:
        // This is the same day count as the summary's DIAS_VALIDADE column, so a list row matches
        // its summary row. It counts from :DATA_BASE when :FILTRA_DATA_BASE = 1, otherwise from
        // today, plus one: a label expiring tomorrow counts 2.
        return {{"P_DIAS_VALIDADE",
                 "AND DECODE(:FILTRA_DATA_BASE, 1, (TRUNC(V.DATA_VALIDADE) - TRUNC(:DATA_BASE)), "
                 "(TRUNC(V.DATA_VALIDADE) - TRUNC(SYSDATE)))+1 = :P_DIAS_VALIDADE"},
                {"SEM_DIAS_VALIDADE", "AND V.DATA_VALIDADE IS NULL"}};
    case Est03RowKey::Traceability:
        return {{"P_RASTREABILIDADE", "AND I.RASTREABILIDADE = :P_RASTREABILIDADE"},
                {"SEM_RASTREABILIDADE", "AND I.RASTREABILIDADE IS NULL"}};
    case Est03RowKey::CarcassQuality:
        return {{"P_QUALIDADE_CARCACA", "AND QC.ID_QUALIDADE_CARCACA = :P_QUALIDADE_CARCACA"}};
    case Est03RowKey::LotLabel: {
        const std::string label =
            "KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE , V.CODIGO_PRODUTO , S.SEQUENCIA_LOTE , "
            "D.FORMATACAO_LOTE  )";
        return {{"P_ETIQUETA_LOTE", "AND " + label + " = :P_ETIQUETA_LOTE"},
                {"SEM_ETIQUETA_LOTE", "AND " + label + " IS NULL"}};
    }
    case Est03RowKey::Nomenclature:
        return {};  // per branch, in the table
    case Est03RowKey::Family:
        return {{"P_CODIGO_FAMILIA", "AND M.CODIGO_FAMILIA = :P_CODIGO_FAMILIA"}};
    case Est03RowKey::Group:
        return {{"P_CODIGO_GRUPO", "AND M.CODIGO_GRUPO = :P_CODIGO_GRUPO"}};
    }
    return {};
}

// The family's blocks of a branch, in the order the text carries them.
std::vector<OptionalBlock> branchBlocks(const Est03Summary& d, const Est03Branch& r, Mode mode) {
    // dated holds only in list modes of definitions keyed by ProductionDate: P_DATA becomes one
    // day, while the summary keeps the period. A branch with withoutPackingDate gets no
    // P_DATA_EMBALAGEM.
    const bool dated = mode != Mode::Summary && std::count(d.keys.begin(), d.keys.end(), Est03RowKey::ProductionDate);
    return Est03SqlComposer::familyBlocks(d.chamberAlias, dated, !r.withoutPackingDate);
}

// The conditions of a box list's branch after the family's blocks: the labels in or outside a room, then
// the row keys; an entry without a name is a fixed condition.
std::vector<OptionalBlock> listConditions(const Est03Summary& d, const Est03Branch& r, Mode mode) {
    std::vector<OptionalBlock> b;
    if (mode == Mode::Summary)
        return b;
    // The addressed list's room condition is fixed. The plain list's opposite condition is a named
    // block, so handlers can switch it. Definitions with boxListWithoutAddressBreak omit it, so
    // their one list holds labels both in and outside rooms.
    if (mode == Mode::AddressedList)
        b.push_back({"", "AND V.ID_CAMARA IS NOT NULL"});
    else if (!d.boxListWithoutAddressBreak)
        b.push_back({"P_QUEBRA_ENDERECAMENTO", "AND V.ID_CAMARA IS NULL"});
    // The definition's key blocks come in key order, then the branch's own keyBlocks.
    for (Est03RowKey key : d.keys)
        for (OptionalBlock& k : blocksOfKey(key))
            b.push_back(std::move(k));
    b.insert(b.end(), r.keyBlocks.begin(), r.keyBlocks.end());
    return b;
}

void append(std::vector<std::string>& names, const std::string& name) {
    // Empty names mark fixed conditions and are skipped; a duplicate keeps its first position.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

// The block names of the branches, each once, in the order the text carries them.
std::vector<std::string> branchNames(const Est03Summary& d, Mode mode) {
    // Walks the same builders as branch(), branch by branch. A name that only a later branch
    // carries lands after all of the first branch's names.
    std::vector<std::string> names;
    for (const Est03Branch& r : d.branches) {
        for (const OptionalBlock& b : branchBlocks(d, r, mode))
            append(names, b.name);
        for (const OptionalBlock& b : listConditions(d, r, mode))
            append(names, b.name);
    }
    return names;
}

std::string branch(const Est03Summary& d, const Est03Branch& r, Mode mode) {
    using C = Est03SqlComposer;
    const std::string& ca = d.chamberAlias;
    std::vector<std::string> l;
    l.push_back("SELECT /*PRG#8303*/ " + join(branchColumns(d, r, mode), ",\n       "));
    l.push_back("  FROM KIRVO.V_POSICAO_ETIQUETA V");
    // warehouseOuterJoined keeps labels whose storage location does not match. The room is always
    // left-joined, so labels with a null V.ID_CAMARA stay in.
    l.push_back(std::string("  ") + (d.warehouseOuterJoined ? "LEFT JOIN" : "JOIN") +
                " KIRVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO");
    l.push_back("  LEFT JOIN KIRVO_MAT.CAMARA " + ca + " ON " + ca + ".ID_CAMARA = V.ID_CAMARA");
    for (const std::string& j : r.joins)
        l.push_back("  " + j);

    std::vector<std::string> w;  // conditions, the first one after WHERE
    // Box branches (TIPO 'E') pass by the classification flags, and tendalOnly narrows them to
    // 'CCO'. In carcass branches (TIPO 'G'), :FILTRA_DATA_BASE = 1 makes both release flags
    // compare to themselves; otherwise entry must be 1 and exit 0. exitNotReleased keeps exit 0 in
    // both cases.
    if (!r.carcass) {
        w.push_back("V.TIPO = 'E'");
        if (r.tendalOnly) {
            w.push_back("AND V.TIPO_CLASSIFICACAO = 'CCO'");
            w.push_back("AND :P_TENDAL = 1");
        } else {
            w.push_back(
                "AND ((V.TIPO_CLASSIFICACAO = 'CCO' AND :P_TENDAL = 1) OR (V.TIPO_CLASSIFICACAO = 'CSO' AND "
                ":P_DESOSSA = 1) OR (V.TIPO_CLASSIFICACAO = 'MIU' AND :P_MIUDO = 1) OR "
                "(V.TIPO_CLASSIFICACAO = 'SUB' AND :P_SUBPRODUTO = 1))");
        }
    } else {
        w.push_back("V.TIPO = 'G'");
        w.push_back("AND V.LIBERADO_ENTRADA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_ENTRADA, 1)");
        w.push_back(r.exitNotReleased ? "AND V.LIBERADO_SAIDA = 0"
                                      : "AND V.LIBERADO_SAIDA = DECODE(:FILTRA_DATA_BASE, 1, V.LIBERADO_SAIDA, 0)");
        w.push_back("AND :P_TENDAL = 1");
    }
    // Whole days from production to today: a label produced yesterday is 1, which is inside 0 to 3
    // but not inside 2 to 3.
    w.push_back("AND (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM");
    // The summary takes one product, or every product when :P_CODIGO_PRODUTO is 0. A list always
    // takes the product of one summary row.
    if (mode == Mode::Summary)
        w.push_back("AND V.CODIGO_PRODUTO  =  DECODE(:P_CODIGO_PRODUTO,0,V.CODIGO_PRODUTO,:P_CODIGO_PRODUTO)");
    else
        w.push_back("AND V.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO");
    // The SIF filter reads codes staged under key 2 of KIRVO.CLAUSULA_IN. :FILTRA_PROD_BLOQ takes
    // everything at 0, unblocked labels at 1 and blocked labels at 2.
    w.push_back(
        "AND ((:FILTRA_SIF = 1) AND (V.CODIGO_SIF IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2)) "
        "OR (:FILTRA_SIF = 0))");
    w.push_back(
        "AND ((:FILTRA_PROD_BLOQ = 0) OR ((:FILTRA_PROD_BLOQ = 1) AND (V.BLOQUEADO = 0)) OR "
        "((:FILTRA_PROD_BLOQ = 2) AND (V.BLOQUEADO = 1)))");
    w.insert(w.end(), r.conditions.begin(), r.conditions.end());

    // Family blocks are always wrapped. List conditions are wrapped only when named, so fixed ones
    // such as the SIF key and the addressed room condition always apply.
    for (const OptionalBlock& b : branchBlocks(d, r, mode))
        w.push_back(C::block(b.name, b.content));
    for (const OptionalBlock& b : listConditions(d, r, mode))
        w.push_back(b.name.empty() ? b.content : C::block(b.name, b.content));

    // w always starts with the V.TIPO condition, the only one without AND, so it alone follows
    // WHERE.
    l.push_back(" WHERE " + w.front());
    for (size_t i = 1; i < w.size(); ++i)
        l.push_back("   " + w[i]);
    // GROUP BY repeats the branch columns verbatim, so a pre-aggregated branch's columns must be
    // bare expressions without an alias.
    if (mode == Mode::Summary && d.preAggregated) {
        std::vector<std::string> groupBy = r.columns;
        groupBy.push_back("V.SEQUENCIAL_PRODUTO");
        l.push_back(" GROUP BY " + join(groupBy, ", "));
    }
    return join(l, "\n");
}

std::string unionOfBranches(const Est03Summary& d, Mode mode) {
    std::vector<std::string> branches;
    for (const Est03Branch& r : d.branches)
        branches.push_back(branch(d, r, mode));
    // UNION ALL rather than UNION, so equal rows coming from different branches are all counted.
    return join(branches, "\nUNION ALL\n");
}

}  // namespace

// The order here is the order branchNames reports. Both forms of P_DATA share one name, so one
// switch governs the period in the summary and the single day in the lists.
std::vector<OptionalBlock> Est03SqlComposer::familyBlocks(const std::string& ca, bool dated, bool packingDate) {
    std::vector<OptionalBlock> b = {
        {"P_CANCELADO", "AND V.CANCELADO = 0"},
        {"P_EXPEDIDO", "AND V.EXPEDIDO = 0"},
        {"P_CODIGO_EMPRESA", "AND A.CODIGO_EMPRESA = :P_CODIGO_EMPRESA"},
        {"P_PERMITTED_COMPANIES",
         "AND A.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM KIRVO_FIS.EMPRESA E "
         "WHERE KIRVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1)"},
        {"P_LINHA", "AND V.SEQUENCIAL_LINHA = :P_LINHA"},
        {"P_CONTRATO", "AND V.ID_ORDEM_VENDA = :P_CONTRATO"},
        {"SEM_CONTRATO", "AND V.ID_ORDEM_VENDA IS NULL"},
        {"P_CAMARA", "AND " + ca + ".CODIGO_CAMARA = :P_CAMARA"},
        {"P_SEM_CAMARA", "AND V.ID_CAMARA IS NULL"},
        // Periods compare days, so that the last day counts whole whatever the time of day.
        {"P_DATA", dated ? "AND TRUNC(V.DATA_PRODUCAO) = :P_DATA"
                         : "AND TRUNC(V.DATA_PRODUCAO) BETWEEN :P_DATA_INICIAL AND :P_DATA_FINAL"},
    };
    if (packingDate)
        b.push_back(
            {"P_DATA_EMBALAGEM", "AND TRUNC(V.DATA_ETIQUETA) BETWEEN :P_DATA_EMBALAGEM_INI AND :P_DATA_EMBALAGEM_FIM"});
    const std::vector<OptionalBlock> rest = {
        {"P_ALMOXARIFADO", "AND V.CODIGO_ALMOXARIFADO = :P_ALMOXARIFADO"},
        {"P_ESPECIE_MOVIMENTO", "AND V.ESPECIE_MOVIMENTO IN (SELECT CARACTER FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 3)"},
        {"P_MIX_PRODUTO", "AND V.SEQUENCIAL_PRODUTO IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 4)"},
        {"P_DATA_BASE",
         "AND (((V.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (V.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND "
         "(V.DATA_ETIQUETA <= :DATA_BASE))"},
        {"P_ID_TIPO_CONSERVACAO", "AND V.ID_TIPO_CONSERVACAO = :P_ID_TIPO_CONSERVACAO"},
        {"P_DISPONIVEL_VENDA", "AND NVL(" + ca + ".NAO_DISPONIVEL_VENDA,0) = 0"},
    };
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

std::string Est03SqlComposer::block(const std::string& name, const std::string& content) {
    return "/*" + name + "(I)*/ " + content + " /*" + name + "(F)*/";
}

std::string Est03SqlComposer::summary(const Est03Summary& d) {
    const std::string& t = d.alias;
    std::vector<std::string> columns = d.columns;
    columns.insert(columns.end(), d.measures.begin(), d.measures.end());
    columns.push_back(formkit::kCompanyColumn);
    // Each parameter comes back as a constant column named after itself, e.g. ":P_LINHA P_LINHA",
    // so the layout can print the filter.
    for (const char* echoed :
         {"P_LINHA", "P_CAMARA", "P_CONTRATO", "P_DATA_INICIAL", "P_DATA_FINAL", "DATA_BASE", "P_ID_TIPO_CONSERVACAO"})
        columns.push_back(std::string(":") + echoed + " " + echoed);
    columns.push_back("USER USUARIO");

    std::string text = "SELECT /*PRG#8303*/ " + join(columns, ",\n       ") + "\n";
    // indent sets the union under "FROM (" at eight spaces, and substr(8) removes the first line's
    // prefix so the first SELECT follows the parenthesis.
    text += "  FROM (" + indent(unionOfBranches(d, Mode::Summary), "        ").substr(8) + "\n       ) " + t + "\n";
    for (const std::string& j : d.outerJoins)
        text += "  " + j + "\n";
    text += " GROUP BY " + join(d.groupBy, ",\n          ");
    // Every order block is written live, each on its own line; summaryBlocks reports their names
    // so the handlers can switch them.
    for (const auto& [name, clause] : d.orderBlocks)
        text += "\n" + block(name, clause);
    return text;
}

std::string Est03SqlComposer::boxList(const Est03Summary& d, bool addressed) {
    const std::string body = unionOfBranches(d, addressed ? Mode::AddressedList : Mode::List);
    // DatedRow list columns carry no DATA_PRODUCAO, so their union is returned as it is. The other
    // shapes are wrapped as TMP and sorted by production date.
    if (d.listShape == Est03ListShape::DatedRow)
        return body;
    return "SELECT TMP.*\n  FROM (" + indent(body, "        ").substr(8) +
           "\n       ) TMP\n ORDER BY TMP.DATA_PRODUCAO";
}

std::vector<std::string> Est03SqlComposer::summaryBlocks(const Est03Summary& d) {
    // Branch block names come first, then the order block names, as the text carries them.
    std::vector<std::string> names = branchNames(d, Mode::Summary);
    for (const auto& order : d.orderBlocks)
        append(names, order.first);
    return names;
}

std::vector<std::string> Est03SqlComposer::listBlocks(const Est03Summary& d, bool addressed) {
    return branchNames(d, addressed ? Mode::AddressedList : Mode::List);
}

}  // namespace stockreport
