// The two texts of the EST03 form that are not composed from the family's table.

#include <algorithm>

#include "stockreport/Est03SqlComposer.h"
#include "stockreport/Est03Summaries.h"

namespace stockreport {

namespace {

// The conditions of Q_CamaraEndereco's labels; an entry without a name is a fixed condition.
const std::vector<OptionalBlock>& chamberAddressConditions() {
    // The family's blocks, with the address's after the storage location.
    static const std::vector<OptionalBlock> conditions = [] {
        // The first five entries have no name, so the query text writes them as plain text and
        // they are always in force. What they let through depends on their binds, such as
        // :P_TENDAL, :FILTRA_SIF and :FILTRA_PROD_BLOQ.
        std::vector<OptionalBlock> c = {
            {"",
             "AND ((V.TIPO_CLASSIFICACAO = 'CCO' AND :P_TENDAL = 1) OR (V.TIPO_CLASSIFICACAO = 'CSO' AND "
             ":P_DESOSSA = 1) OR (V.TIPO_CLASSIFICACAO = 'MIU' AND :P_MIUDO = 1) OR (V.TIPO_CLASSIFICACAO = 'SUB' "
             "AND :P_SUBPRODUTO = 1))"},
            {"", "AND (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM"},
            {"", "AND V.CODIGO_PRODUTO  =  DECODE(:P_CODIGO_PRODUTO,0,V.CODIGO_PRODUTO,:P_CODIGO_PRODUTO)"},
            {"",
             "AND ((:FILTRA_SIF = 1) AND (V.CODIGO_SIF IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2)) OR "
             "(:FILTRA_SIF = 0))"},
            {"",
             "AND ((:FILTRA_PROD_BLOQ = 0) OR ((:FILTRA_PROD_BLOQ = 1) AND (V.BLOQUEADO = 0)) OR "
             "((:FILTRA_PROD_BLOQ = 2) AND (V.BLOQUEADO = 1)))"},
        };
        // familyBlocks supplies the named blocks that follow the fixed conditions; its arguments
        // are passed exactly as written here.
        std::vector<OptionalBlock> family = Est03SqlComposer::familyBlocks("C", false, true);
        // Five named blocks for the storage address: the address id, then four parts of the
        // address description. Each part is cut out of E.DESCRICAO using that room's start
        // position and length for the part, and compared trimmed and upper-cased.
        const std::vector<OptionalBlock> address = {
            {"P_ENDERECO_ALMOXARIFADO", "AND V.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO"},
            {"P_PESQUISA_CAMARA_RUA",
             "AND TRIM(SUBSTR(UPPER(E.DESCRICAO),C.POSICAO_RUA,C.TAMANHO_RUA)) = TRIM(UPPER(:P_PESQUISA_CAMARA_RUA))"},
            {"P_PESQUISA_CAMARA_COLUNA",
             "AND TRIM(SUBSTR(UPPER(E.DESCRICAO),C.POSICAO_COLUNA,C.TAMANHO_COLUNA)) = "
             "TRIM(UPPER(:P_PESQUISA_CAMARA_COLUNA))"},
            {"P_PESQUISA_CAMARA_NIVEL",
             "AND TRIM(SUBSTR(UPPER(E.DESCRICAO),C.POSICAO_NIVEL,C.TAMANHO_NIVEL)) = "
             "TRIM(UPPER(:P_PESQUISA_CAMARA_NIVEL))"},
            {"P_PESQUISA_CAMARA_APTO",
             "AND TRIM(SUBSTR(UPPER(E.DESCRICAO),C.POSICAO_APTO,C.TAMANHO_APTO)) = "
             "TRIM(UPPER(:P_PESQUISA_CAMARA_APTO))"},
        };
        // The address blocks go right after the block named P_ALMOXARIFADO. The finished order is:
        // the fixed conditions, the family blocks up to the warehouse, the address blocks, then
        // the rest of the family's blocks.
        const auto warehouse = std::find_if(family.begin(), family.end(),
                                            [](const OptionalBlock& b) { return b.name == "P_ALMOXARIFADO"; });
        family.insert(warehouse + 1, address.begin(), address.end());
        c.insert(c.end(), family.begin(), family.end());
        return c;
    }();
    // The list is a function-local static, so it is built once, on the first call. Both
    // chamberAddressQueryText and chamberAddressBlocks walk the same entries in the same order.
    return conditions;
}

// Both the query text and the block-name list use these two constants, so the ordering names
// cannot drift apart between them.
const char* const kOrderByCode = "P_ORDER_CODIGO";
const char* const kOrderByDescription = "P_ORDER_DESCRICAO";

}  // namespace

// Boxes only, by cold room and product ("Sintético", TIPO_RELATORIO 1) or by box position
// ("Analítico", 0), with window totals per room and address, per room and over everything.
std::string chamberAddressQueryText() {
    using C = Est03SqlComposer;
    // Each per-box column below is wrapped in this DECODE. With TIPO_RELATORIO 0 the column keeps
    // its value; otherwise it becomes NULL, so in the Sintético run the GROUP BY folds all boxes
    // of one room and product into a single row.
    const std::string position = "DECODE(:TIPO_RELATORIO, 0, ";
    std::string t;
    t += "SELECT /*PRG#8303*/ TMP.ID_CAMARA,\n"
         "       TMP.CODIGO_CAMARA,\n"
         "       TMP.NUMERO_CAMARA,\n"
         "       DECODE(TMP.NUMERO_CAMARA,NULL,TMP.DESCRICAO_CAMARA,TMP.CODIGO_CAMARA||' '||TMP.DESCRICAO_CAMARA) "
         "DESCRICAO_CAMARA,\n"
         "       TMP.CODIGO_ENDERECO,\n"
         "       DECODE(TMP.CODIGO_ENDERECO,NULL,TMP.DESCRICAO_ENDERECO,TMP.CODIGO_ENDERECO||' '||"
         "TMP.DESCRICAO_ENDERECO) DESCRICAO_ENDERECO,\n"
         "       TMP.ID_PALLET,\n"
         "       DECODE(TMP.ID_PALLET, 0, 'Sem Pallet', TMP.ID_PALLET) DESCRICAO_PALLET,\n"
         "       TMP.SEQUENCIAL_PRODUTO,\n"
         "       TMP.CODIGO_PRODUTO,\n"
         "       TMP.DESCRICAO_PRODUTO,\n"
         "       LPAD(TMP.CODIGO_PRODUTO,10,0)||' '||TMP.DESCRICAO_PRODUTO DESCRICAO_CODIGO_PRODUTO,\n"
         "       TMP.CAIXAS,\n"
         "       TMP.QUANTIDADE,\n"
         "       TMP.PESO,\n"
         "       TMP.MEDIA,\n"
         "       TMP.NUMERO_CAIXA,\n"
         "       TMP.ORDEM_CAMARA,\n"
         "       TMP.DATA_PRODUCAO,\n"
         "       TMP.DATA_VALIDADE,\n";
    // GERAL must stay last, because only its last column is written without a trailing comma
    // before FROM. Its empty partition gives OVER (), a total over every row of the result.
    const char* const windows[][2] = {{"ENDERECO", "PARTITION BY TMP.ID_CAMARA, TMP.CODIGO_ENDERECO"},
                                      {"CAMARA", "PARTITION BY TMP.ID_CAMARA"},
                                      {"GERAL", ""}};
    for (const auto& [name, partition] : windows) {
        const std::string overClause = std::string(" OVER (") + partition + ")";
        const bool isGrandTotal = std::string(name) == "GERAL";
        auto column = [&](const std::string& measure) {
            // For example, ENDERECO with PESO gives TOTAL_PESO_ENDERECO, while GERAL with PESO
            // gives TOTAL_GERAL_PESO.
            return isGrandTotal ? "TOTAL_GERAL_" + measure : "TOTAL_" + measure + "_" + name;
        };
        t += "       SUM(TMP.CAIXAS)" + overClause + " " + column("CAIXA") + ",\n";
        t += "       SUM(TMP.QUANTIDADE)" + overClause + " " + column("QUANTIDADE") + ",\n";
        t += "       SUM(TMP.PESO)" + overClause + " " + column("PESO") + ",\n";
        // The window average is the window's weight sum divided by its box sum, not the mean of
        // the rows' MEDIA values.
        t += "       SUM(TMP.PESO)" + overClause + " / SUM(TMP.CAIXAS)" + overClause + " " + column("MEDIA") +
             (isGrandTotal ? "\n" : ",\n");
    }
    // Each row of TM is one label, and NVL(PESO,0) is never null, so COUNT counts the boxes of
    // each group; a missing weight adds zero to PESO. ORDEM_CAMARA is 0 when the room has no code,
    // because Oracle reads '' as NULL and DECODE matches NULL to NULL, so those rows sort first.
    t += "  FROM (SELECT TM.ID_CAMARA,\n"
         "               TM.CODIGO_CAMARA,\n"
         "               TM.NUMERO_CAMARA,\n"
         "               TM.DESCRICAO_CAMARA,\n"
         "               TM.CODIGO_ENDERECO,\n"
         "               TM.DESCRICAO_ENDERECO,\n"
         "               TM.ID_PALLET,\n"
         "               TM.SEQUENCIAL_PRODUTO,\n"
         "               TM.CODIGO_PRODUTO,\n"
         "               TM.DESCRICAO_PRODUTO,\n"
         "               TM.NUMERO_CAIXA,\n"
         "               TM.ORDEM_CAMARA,\n"
         "               TM.DATA_PRODUCAO,\n"
         "               TM.DATA_VALIDADE,\n"
         "               COUNT(NVL(TM.PESO,0)) CAIXAS,\n"
         "               SUM(TM.QUANTIDADE) QUANTIDADE,\n"
         "               SUM(NVL(TM.PESO,0)) PESO,\n"
         "               SUM(NVL(TM.PESO,0)) / COUNT(NVL(TM.PESO,0)) MEDIA\n"
         "          FROM (SELECT /*PRG#8303*/ V.ID_CAMARA,\n"
         "                       V.SEQUENCIAL_PRODUTO,\n"
         "                       TO_NUMBER(V.CODIGO_PRODUTO) CODIGO_PRODUTO,\n"
         "                       V.DESCRICAO_PRODUTO,\n"
         "                       V.PESO,\n"
         "                       C.CODIGO_CAMARA,\n"
         "                       C.NUMERO_CAMARA,\n"
         "                       DECODE(V.ID_CAMARA, NULL, 'Sem Câmara', C.DESCRICAO) DESCRICAO_CAMARA,\n"
         "                       V.QUANTIDADE,\n"
         "                       DECODE(C.CODIGO_CAMARA,'',0,1) ORDEM_CAMARA,\n";
    // The address id, address code and description, box number, pallet (0 when missing) and both
    // dates keep their values only in the Analítico run.
    t += "                       " + position + "V.ID_ENDERECO_ALMOXARIFADO, NULL) ID_ENDERECO_ALMOXARIFADO,\n";
    t += "                       " + position + "E.BUSCA, NULL) CODIGO_ENDERECO,\n";
    t += "                       " + position + "NVL(E.DESCRICAO, 'Sem Endereço'), NULL) DESCRICAO_ENDERECO,\n";
    t += "                       " + position + "V.NUMERO_CAIXA, NULL) NUMERO_CAIXA,\n";
    t += "                       " + position + "NVL(V.ID_PALLET,0), NULL) ID_PALLET,\n";
    t += "                       " + position + "V.DATA_PRODUCAO, NULL) DATA_PRODUCAO,\n";
    t += "                       " + position + "V.DATA_VALIDADE, NULL) DATA_VALIDADE\n";
    t += "                  FROM KIRVO.V_POSICAO_ETIQUETA V\n"
         "                  JOIN KIRVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO\n"
         "                  LEFT JOIN KIRVO_MAT.CAMARA C ON C.ID_CAMARA = V.ID_CAMARA\n"
         "                  LEFT JOIN KIRVO_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = "
         "V.ID_ENDERECO_ALMOXARIFADO\n"
         "                 WHERE V.TIPO = 'E'\n";
    // A named entry goes through block under its name, so it can be switched by that name; an
    // unnamed entry is written as plain text.
    for (const OptionalBlock& c : chamberAddressConditions())
        t += "                   " + (c.name.empty() ? c.content : C::block(c.name, c.content)) + "\n";
    t += "               ) TM\n"
         "         GROUP BY TM.ID_CAMARA,\n"
         "                  TM.CODIGO_CAMARA,\n"
         "                  TM.NUMERO_CAMARA,\n"
         "                  TM.DESCRICAO_CAMARA,\n"
         "                  TM.CODIGO_ENDERECO,\n"
         "                  TM.DESCRICAO_ENDERECO,\n"
         "                  TM.ID_PALLET,\n"
         "                  TM.SEQUENCIAL_PRODUTO,\n"
         "                  TM.CODIGO_PRODUTO,\n"
         "                  TM.DESCRICAO_PRODUTO,\n"
         "                  TM.NUMERO_CAIXA,\n"
         "                  TM.ORDEM_CAMARA,\n"
         "                  TM.DATA_PRODUCAO,\n"
         "                  TM.DATA_VALIDADE) TMP\n";
    // Both ordering clauses are written as named blocks, one by codes and one by descriptions;
    // ORDEM_CAMARA leads both, so rooms without a code come first either way.
    t += C::block(kOrderByCode,
                  "ORDER BY TMP.ORDEM_CAMARA, TMP.CODIGO_CAMARA, TMP.CODIGO_PRODUTO, "
                  "TMP.CODIGO_ENDERECO, TMP.ID_PALLET") +
         "\n";
    t += C::block(kOrderByDescription,
                  "ORDER BY TMP.ORDEM_CAMARA, TMP.DESCRICAO_CAMARA, TMP.DESCRICAO_PRODUTO, "
                  "TMP.DESCRICAO_ENDERECO, TMP.ID_PALLET");
    return t;
}

// Returns the names of the text's optional blocks, in the order they appear in it: the named
// conditions, then the two orderings. Unnamed conditions are left out because the text does not
// write them as blocks.
std::vector<std::string> chamberAddressBlocks() {
    std::vector<std::string> names;
    for (const OptionalBlock& c : chamberAddressConditions())
        if (!c.name.empty())
            names.push_back(c.name);
    names.push_back(kOrderByCode);
    names.push_back(kOrderByDescription);
    return names;
}

// Returns the same three lines the form's constructor adds to Q_Parametros; the company is its
// only bind.
std::string parametersQueryText() {
    return "select imprime_lote_abate_testeira\n"
           "  from kirvo_pcp.parametros p\n"
           " where p.codigo_empresa = :codigo_empresa";
}

}  // namespace stockreport
