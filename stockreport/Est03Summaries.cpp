/*
 * Defines, as data, each summary query of the EST03 report and the box lists under its rows, for
 * Est03SqlComposer to turn into SQL. Each builder fills one Est03Summary: its name, the groupings
 * it serves, the branch columns and joins that read the stock view, and the outer columns,
 * measures and GROUP BY written against the inline view's alias. It also fills the order blocks,
 * the names of the box lists, the list shape and the row keys the lists filter by. The table is
 * built on the first call to est03Summaries, and est03Summary looks an entry up by name.
 */
#include "stockreport/Est03Summaries.h"

namespace stockreport {

namespace {

using Texts = std::vector<std::string>;

// Takes a by value, so the caller's temporary is extended and returned with b's items after a's.
Texts concat(Texts a, const Texts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The product as the last keys of a summary row.
Texts productColumns(const std::string& t) {
    // productGroupBy repeats the same expressions without their aliases, as GROUP BY needs, so the
    // two must stay in step.
    return {t + ".SEQUENCIAL_PRODUTO", "TO_NUMBER(" + t + ".CODIGO_PRODUTO) CODIGO_PRODUTO", t + ".DESCRICAO_PRODUTO"};
}
Texts productGroupBy(const std::string& t) {
    return {t + ".SEQUENCIAL_PRODUTO", "TO_NUMBER(" + t + ".CODIGO_PRODUTO)", t + ".DESCRICAO_PRODUTO"};
}

// Boxes and carcasses, split into labels addressed to a cold room and labels outside any room.
Texts measures(const std::string& weight = "SUM(NVL(PESO,0)) PESO",
               const std::string& pieceFields = "SUM(QUANTIDADE) QUANTIDADE") {
    // DECODE keeps a value only on the wanted side of ID_CAMARA, and COUNT skips the NULLs. For
    // the rows (null room, 10 kg), (null room, no weight) and (room 7, 5 kg): CAIXAS_NAO_END 2,
    // PESO_NAO_END 10, CAIXAS_END 1, PESO_END 5, CAIXAS 3, PESO 15 and MEDIA 5. NVL lets a box
    // with no weight still count.
    return {"COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) CAIXAS_NAO_END",
            "SUM(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) PESO_NAO_END",
            "COUNT(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) CAIXAS_END",
            "SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) PESO_END",
            "COUNT(NVL(PESO,0)) CAIXAS",
            weight,
            "SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA",
            "SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(QUANTIDADE,0))) QTDE_ENDERECADA",
            "SUM(DECODE(ID_CAMARA,NULL,NVL(QUANTIDADE,0), NULL)) QTDE_NAO_ENDERECADAS",
            pieceFields};
}

// A box branch and a carcass branch with the same columns and joins.
std::vector<Est03Branch> twoBranches(const Texts& columns, const Texts& joins = {}, const Texts& conditions = {}) {
    // The carcass branch is a copy with carcass set, so both branches have the same columns in the
    // same order, as UNION ALL needs.
    Est03Branch boxes;
    boxes.columns = columns;
    boxes.joins = joins;
    boxes.conditions = conditions;
    Est03Branch carcasses = boxes;
    carcasses.carcass = true;
    return {boxes, carcasses};
}

const std::string kLineJoin = "JOIN KIRVO_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = V.SEQUENCIAL_LINHA";
// G joins on both group and family, so a group code matches only inside the material's family.
const Texts kGroupJoins = {
    "JOIN KIRVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = V.CODIGO_MATERIAL",
    "JOIN KIRVO_MAT.FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
    "JOIN KIRVO_MAT.GRUPO G ON G.CODIGO_GRUPO = M.CODIGO_GRUPO AND G.CODIGO_FAMILIA = F.CODIGO_FAMILIA"};

// The measures of a summary over branches that aggregated first (Est03Summary::preAggregated).
Texts sumOfPartials() {
    // The partial sums are added up and MEDIA is recomputed from the totals. For partials of (2
    // boxes, 20 kg) and (1 box, 5 kg), MEDIA is 25/3 ≈ 8.33, while averaging the averages 10 and 5
    // would give 7.5.
    return {"SUM(TM.CAIXAS_NAO_END) CAIXAS_NAO_END",
            "SUM(TM.PESO_NAO_END) PESO_NAO_END",
            "SUM(TM.CAIXAS_END) CAIXAS_END",
            "SUM(TM.PESO_END) PESO_END",
            "SUM(TM.CAIXAS) CAIXAS",
            "SUM(TM.PESO) PESO",
            "SUM(TM.PESO) / SUM(TM.CAIXAS) MEDIA",
            "SUM(TM.QTDE_ENDERECADA) QTDE_ENDERECADA",
            "SUM(TM.QTDE_NAO_ENDERECADAS) QTDE_NAO_ENDERECADAS",
            "SUM(TM.QUANTIDADE) QUANTIDADE"};
}

// The main break: its branches aggregate on the line and product keys before the line's
// description is joined, so that a million labels sort on two integers.
Est03Summary lineQuery() {
    Est03Summary d;
    d.name = "Q_Linha";
    // The grouping number that picks this summary; productDateQuery lists three.
    d.groupings = {0};
    d.preAggregated = true;
    d.branches = twoBranches({"V.SEQUENCIAL_LINHA"});
    // LI joins the outer view on TM.SEQUENCIAL_LINHA after aggregation, so its CODIGO_LINHA and
    // DESCRICAO must also appear in groupBy.
    d.outerJoins = {"JOIN KIRVO_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = TM.SEQUENCIAL_LINHA"};
    d.columns = concat({"TM.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA",
                        "LI.CODIGO_LINHA || ' ' || LI.DESCRICAO DESCRICAO_LINHA", "LI.DESCRICAO DESC_LINHA"},
                       productColumns("TM"));
    d.measures = sumOfPartials();
    d.groupBy = concat({"TM.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO"}, productGroupBy("TM"));
    d.orderBlocks = {{"P_ORDER_CODIGO", "ORDER BY LI.CODIGO_LINHA, TO_NUMBER(TM.CODIGO_PRODUTO), TM.DESCRICAO_PRODUTO"},
                     {"P_ORDER_DESCRICAO", "ORDER BY LI.DESCRICAO, TM.DESCRICAO_PRODUTO"}};
    d.boxList = "Q_LinhaAna";
    d.addressedList = "Q_LinhaAnaEnderecadas";
    d.keys = {Est03RowKey::Line};
    return d;
}

Est03Summary contractQuery() {
    Est03Summary d;
    d.name = "Q_Contrato";
    d.groupings = {1};
    // The left join keeps labels whose storage location finds no match, unless a live company
    // block, which reads A, drops them.
    d.warehouseOuterJoined = true;
    // Order id 0 shows ' SEM CONTRATO', and the description is cut to 34 characters.
    // TM.ID_ORDEM_VENDA is grouped too, so two orders that share those characters stay apart.
    d.branches = twoBranches(
        {"O.ID_ORDEM_VENDA", "SUBSTR(DECODE(O.ID_ORDEM_VENDA, 0, ' SEM CONTRATO', O.DESCRICAO), 1, 34) ORDEM_VENDA"},
        {"LEFT JOIN KIRVO_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = V.ID_ORDEM_VENDA"});
    // ORDEM_VENDA_NUMERO is computed from the grouped TM.ID_ORDEM_VENDA, so it needs no GROUP BY
    // entry.
    d.columns = concat({"TM.ID_ORDEM_VENDA", "TM.ORDEM_VENDA",
                        "DECODE(TM.ID_ORDEM_VENDA, 0, ' ', "
                        "TRIM(RPAD(KIRVO_PCP.NUMERO_REFERENCIA_CLIENTE(TM.ID_ORDEM_VENDA),10))) ORDEM_VENDA_NUMERO"},
                       productColumns("TM"));
    // Here the pieces come out as QUANTIDADE_PECAS, zero-filled through NVL.
    d.measures = measures("SUM(NVL(PESO,0)) PESO", "SUM(NVL(QUANTIDADE,0)) QUANTIDADE_PECAS");
    d.groupBy = concat({"TM.ID_ORDEM_VENDA", "TM.ORDEM_VENDA"}, productGroupBy("TM"));
    d.orderBlocks = {{"P_ORDER_CODIGO", "ORDER BY TM.ID_ORDEM_VENDA, TM.ORDEM_VENDA, TO_NUMBER(TM.CODIGO_PRODUTO)"},
                     {"P_ORDER_DESCRICAO", "ORDER BY TM.ORDEM_VENDA, TM.DESCRICAO_PRODUTO"}};
    d.boxList = "Q_ContratoAna";
    d.addressedList = "Q_ContratoAnaEnderecadas";
    // The SalesOrder key's blocks read O.ID_ORDEM_VENDA, which both branches' left join provides.
    d.keys = {Est03RowKey::SalesOrder};
    return d;
}

// By production day, optionally with the packaging day.
Est03Summary dateQuery(bool packing) {
    Est03Summary d;
    d.name = packing ? "Q_DataEmbalagem" : "Q_Data";
    // Grouping 2 is the production day alone; grouping 3 adds the packing day.
    d.groupings = {packing ? 3 : 2};
    Texts columns = {"TRUNC(V.DATA_PRODUCAO) DATA_PRODUCAO"};
    if (packing)
        columns.push_back("TRUNC(V.DATA_ETIQUETA) DATA_ETIQUETA");
    columns = concat(columns, {"V.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO DESC_LINHA"});
    d.branches = twoBranches(columns, {kLineJoin});
    Texts keys = {"TM.DATA_PRODUCAO"};
    if (packing)
        keys.push_back("TM.DATA_ETIQUETA");
    d.columns = concat(concat(keys, {"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA",
                                     "TM.CODIGO_LINHA || ' ' || TM.DESC_LINHA DESCRICAO_LINHA"}),
                       productColumns("TM"));
    // SUM(PESO) has no NVL, so a group whose weights are all null gets a null PESO rather than 0.
    d.measures = measures("SUM(PESO) PESO");
    d.groupBy = concat(concat(keys, {"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.DESC_LINHA"}), productGroupBy("TM"));
    d.orderBlocks = {{"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_LINHA, TO_NUMBER(TM.CODIGO_PRODUTO), TM.DATA_PRODUCAO"},
                     {"P_ORDER_DESCRICAO", "ORDER BY DESCRICAO_LINHA, TM.DESCRICAO_PRODUTO, TM.DATA_PRODUCAO"}};
    d.boxList = d.name + "Ana";
    d.addressedList = d.name + "AnaEnderecadas";
    // DatedRow lists hold no production date column and are not wrapped in an ordering, since the
    // row's key already fixes the day.
    d.listShape = Est03ListShape::DatedRow;
    // The row's line is the label's, which labels of one product need not share.
    d.keys = {Est03RowKey::ProductionDate, Est03RowKey::Line};
    if (packing)
        d.keys.push_back(Est03RowKey::PackingDate);
    return d;
}

// Product, production day, SIF and validity: columns of the product and separation-lot groupings.
const std::string kValidityDays =
    "DECODE(:FILTRA_DATA_BASE, 1, (TRUNC(V.DATA_VALIDADE) - TRUNC(:DATA_BASE)), "
    "(TRUNC(V.DATA_VALIDADE) - TRUNC(SYSDATE)))+1 DIAS_VALIDADE";
// With :AGRUPA_SIF, or :AGRUPA_VALIDADE, at anything but 1, the column is NULL for every row, so
// the summary stops splitting by it while keeping the same columns.
const std::string kSif = "DECODE(:AGRUPA_SIF, 1, V.CODIGO_SIF, NULL) CODIGO_SIF";
const std::string kValidity = "DECODE(:AGRUPA_VALIDADE, 1,V.DATA_VALIDADE, NULL) DATA_VALIDADE";

Texts productMeasures() {
    // Only weight, box count and pieces, over the TMP alias, with no addressed split. QUANTIDADE
    // is left unqualified.
    return {"SUM(TMP.PESO) PESO", "COUNT(NVL(TMP.PESO,0)) CAIXAS", "SUM(QUANTIDADE) QUANTIDADE"};
}

Est03Summary productDateQuery() {
    Est03Summary d;
    d.name = "Q_Produto";
    // One definition, and so one SQL text, serves three grouping numbers.
    d.groupings = {4, 7, 8};
    d.alias = "TMP";
    d.branches = twoBranches({"TRUNC(V.DATA_PRODUCAO) DATA_PRODUCAO",
                              "KIRVO.SO_NUMERO(V.CODIGO_PRODUTO) N_CODIGO_PRODUTO", kSif, kValidity, kValidityDays},
                             {kLineJoin});
    d.columns = concat(productColumns("TMP"),
                       {"TMP.DATA_PRODUCAO", "TMP.DATA_VALIDADE", "TMP.N_CODIGO_PRODUTO", "TMP.CODIGO_SIF",
                        "(TRUNC(SYSDATE) - TRUNC(TMP.DATA_PRODUCAO)) QTDE_DIAS", "TMP.DIAS_VALIDADE"});
    d.measures = productMeasures();
    d.groupBy = concat(productGroupBy("TMP"), {"TMP.DATA_PRODUCAO", "TMP.N_CODIGO_PRODUTO", "TMP.CODIGO_SIF",
                                               "TMP.DATA_VALIDADE", "TMP.DIAS_VALIDADE"});
    // Four order blocks here: the two VALIDADE ones sort by validity date after production day,
    // and the others by SIF.
    d.orderBlocks = {{"P_ORDER_CODIGO", "ORDER BY TO_NUMBER(TMP.N_CODIGO_PRODUTO), TMP.DATA_PRODUCAO, TMP.CODIGO_SIF"},
                     {"P_ORDER_DESCRICAO", "ORDER BY TMP.DESCRICAO_PRODUTO, TMP.DATA_PRODUCAO, TMP.CODIGO_SIF"},
                     {"P_ORDER_VALIDADECOD", "ORDER BY TMP.N_CODIGO_PRODUTO, TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE"},
                     {"P_ORDER_VALIDADEDESC", "ORDER BY TMP.DESCRICAO_PRODUTO, TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE"}};
    d.boxList = "Q_ProdutoAna";
    d.addressedList = "Q_ProdutoAnaEnderecadas";
    d.listShape = Est03ListShape::DatedRow;
    // Each key repeats a grouped column as a list condition. The SIF one is fixed and ignores the
    // row's code when :P_QUEBRA_SIF is 0.
    d.keys = {Est03RowKey::ProductionDate, Est03RowKey::Sif, Est03RowKey::ValidityDate, Est03RowKey::ValidityDays};
    return d;
}

Est03Summary chamberQuery() {
    Est03Summary d;
    d.name = "Q_Camara";
    d.groupings = {5};
    // Names the room join C, so the branch columns C.* and the family blocks P_CAMARA and
    // P_DISPONIVEL_VENDA address the room.
    d.chamberAlias = "C";
    // 'Sem Câmara' labels the rows of unaddressed labels, whose room columns are null through the
    // left join.
    d.branches = twoBranches(
        {"C.CODIGO_CAMARA", "C.NUMERO_CAMARA", "DECODE(V.ID_CAMARA, NULL, 'Sem Câmara', C.DESCRICAO) DESC_CAMARA"});
    d.columns = concat({"TM.ID_CAMARA", "TM.CODIGO_CAMARA", "TM.NUMERO_CAMARA",
                        "TM.NUMERO_CAMARA || ' ' || TM.DESC_CAMARA DESCRICAO_CAMARA"},
                       productColumns("TM"));
    d.measures = measures();
    d.groupBy =
        concat({"TM.ID_CAMARA", "TM.CODIGO_CAMARA", "TM.NUMERO_CAMARA", "TM.DESC_CAMARA"}, productGroupBy("TM"));
    d.orderBlocks = {{"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_CAMARA, TO_NUMBER(TM.CODIGO_PRODUTO)"},
                     {"P_ORDER_DESCRICAO", "ORDER BY DESCRICAO_CAMARA, TM.DESCRICAO_PRODUTO"}};
    d.boxList = "Q_CamaraAna";
    // With no P_QUEBRA_ENDERECAMENTO, the one list of a room row holds that row's labels whatever
    // their address; no addressed list is named here.
    d.boxListWithoutAddressBreak = true;
    // The Chamber key adds no block of its own: the family blocks P_CAMARA and P_SEM_CAMARA carry
    // it.
    d.keys = {Est03RowKey::Chamber};
    return d;
}

Est03Summary traceabilityQuery() {
    Est03Summary d;
    d.name = "Q_Rastreabilidade";
    d.groupings = {6};
    d.warehouseOuterJoined = true;
    // ITEM_TABELA_PCP is left-joined, so labels without an item stay with a null traceability.
    d.branches = twoBranches(
        {"V.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO DESCRICAO_LINHA",
         "KIRVO_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, I.RASTREABILIDADE) "
         "RASTREABILIDADE",
         "I.RASTREABILIDADE RASTREABILIDADE_ORIGINAL"},
        {"LEFT JOIN KIRVO_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP", kLineJoin});
    // Oracle reads '' as NULL and DECODE matches NULL with NULL, so a null traceability prints
    // '-'.
    d.columns = concat({"TM.SEQUENCIAL_LINHA", "TM.RASTREABILIDADE_ORIGINAL",
                        "DECODE(TM.RASTREABILIDADE, '', '-', TM.RASTREABILIDADE) RASTREABILIDADE", "TM.CODIGO_LINHA",
                        "TM.CODIGO_LINHA || ' ' || TM.DESCRICAO_LINHA DESCRICAO_LINHA"},
                       productColumns("TM"));
    // These measures are specific to this summary: the pieces are split into QTD_PC,
    // QTD_PC_NAO_END and QTD_PC_END without NVL, so a group with no pieces shows null.
    d.measures = {"COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) CAIXAS_NAO_END",
                  "SUM(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) PESO_NAO_END",
                  "COUNT(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) CAIXAS_END",
                  "SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) PESO_END",
                  "COUNT(NVL(PESO,0)) CAIXAS",
                  "SUM(QUANTIDADE) QTD_PC",
                  "SUM(DECODE(ID_CAMARA,NULL,QUANTIDADE)) QTD_PC_NAO_END",
                  "SUM(DECODE(ID_CAMARA,NULL,NULL,QUANTIDADE)) QTD_PC_END",
                  "SUM(NVL(PESO,0)) PESO",
                  "SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA"};
    // Both the reformatted and the original traceability are grouped. The Traceability key filters
    // the list on I.RASTREABILIDADE, the original value.
    d.groupBy = concat(concat({"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.DESCRICAO_LINHA"}, productGroupBy("TM")),
                       {"TM.RASTREABILIDADE", "TM.RASTREABILIDADE_ORIGINAL"});
    d.orderBlocks = {{"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_LINHA, TO_NUMBER(TM.CODIGO_PRODUTO), TM.RASTREABILIDADE"},
                     {"P_ORDER_DESCRICAO", "ORDER BY DESCRICAO_LINHA, TM.DESCRICAO_PRODUTO"}};
    d.boxList = "Q_RastreabilidadeAna";
    d.addressedList = "Q_RastreabilidadeAnaEnderecadas";
    d.keys = {Est03RowKey::Line, Est03RowKey::Traceability};
    return d;
}

Est03Summary groupQuery(bool conservation) {
    Est03Summary d;
    d.name = conservation ? "Q_TipoConservacao" : "Q_Grupo";
    d.groupings = {conservation ? 10 : 9};
    Texts columns = {"F.CODIGO_FAMILIA", "F.NOME NOME_FAMILIA", "G.CODIGO_GRUPO", "G.NOME NOME_GRUPO"};
    Texts joins = kGroupJoins;
    Texts keys = {"TM.CODIGO_FAMILIA", "TM.NOME_FAMILIA", "TM.CODIGO_GRUPO", "TM.NOME_GRUPO"};
    if (conservation) {
        columns = concat(columns, {"V.ID_TIPO_CONSERVACAO", "C.DESCRICAO DESC_TIPO_CONSERVACAO"});
        joins.push_back("JOIN KIRVO_VEN.TIPO_CONSERVACAO C ON C.ID_TIPO_CONSERVACAO = V.ID_TIPO_CONSERVACAO");
        keys = concat(keys, {"TM.ID_TIPO_CONSERVACAO", "TM.DESC_TIPO_CONSERVACAO"});
    }
    d.branches = twoBranches(columns, joins);
    d.columns = concat(keys, productColumns("TM"));
    d.measures = measures();
    d.groupBy = concat(keys, productGroupBy("TM"));
    if (conservation)
        d.orderBlocks = {{"P_ORDER_CODIGO", "ORDER BY TM.ID_TIPO_CONSERVACAO, TO_NUMBER(TM.CODIGO_PRODUTO)"},
                         {"P_ORDER_DESCRICAO", "ORDER BY TM.DESC_TIPO_CONSERVACAO, TM.DESCRICAO_PRODUTO"}};
    else
        d.orderBlocks = {
            {"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_FAMILIA, TM.CODIGO_GRUPO, TO_NUMBER(TM.CODIGO_PRODUTO)"},
            {"P_ORDER_DESCRICAO", "ORDER BY TM.NOME_FAMILIA, TM.NOME_GRUPO, TM.DESCRICAO_PRODUTO"}};
    d.boxList = d.name + "Ana";
    d.addressedList = d.name + "AnaEnderecadas";
    // With it, the addressed list of this undated shape leaves V.ID out of its columns.
    d.addressedWithoutId = !conservation;  // as the family-and-group addressed list always was
    // The family and group are the label's material's, which labels of one product need not share.
    d.keys = {Est03RowKey::Family, Est03RowKey::Group};
    // ConservationType brings no block of its own; P_ID_TIPO_CONSERVACAO is a family block.
    if (conservation)
        d.keys.push_back(Est03RowKey::ConservationType);
    return d;
}

Est03Summary slaughterLineQuery() {
    Est03Summary d;
    d.name = "qryLinhaAbate";
    d.groupings = {11};
    // All three branches share these columns, and each joins QC so that the Slaughter list columns
    // and the CarcassQuality key can read it.
    const Texts columns = {"V.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO DESCRICAO_LINHA",
                           "QC.ID_QUALIDADE_CARCACA", "QC.DESCRICAO DESC_CLASSIFICACAO"};
    const std::string weighing = "JOIN KIRVO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM";
    const std::string carcassQuality =
        "JOIN KIRVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA";
    Est03Branch band1;  // boxes cut from side A, or whose quarter does not say
    band1.columns = columns;
    band1.joins = {kLineJoin, "LEFT JOIN KIRVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = V.ID",
                   "LEFT JOIN KIRVO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE", weighing,
                   carcassQuality};
    // Band 1 left-joins the quarter, so a box with no QUARTEIO row has a null Q.BANDA, which NVL
    // sends here.
    band1.conditions = {"AND NVL(Q.BANDA,1) = 1"};
    // tendalOnly: the band branches take only class 'CCO', and only when :P_TENDAL = 1.
    band1.tendalOnly = true;
    Est03Branch band2 = band1;  // boxes cut from side B
    // Band 2 uses inner joins on quarters of side 2 only, so a box without one stays out of this
    // branch.
    band2.joins = {kLineJoin, "JOIN KIRVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = V.ID AND Q.BANDA = 2",
                   "JOIN KIRVO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE", weighing,
                   carcassQuality};
    // Clears the band-1 condition copied from band1, since band 2's join already fixes the side.
    band2.conditions = {};
    Est03Branch carcasses;
    carcasses.carcass = true;
    carcasses.columns = columns;
    // Carcass labels carry their quality themselves, in V.ID_QUALIDADE_CARCACA, with no quarter or
    // weighing.
    carcasses.joins = {kLineJoin,
                       "JOIN KIRVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = V.ID_QUALIDADE_CARCACA"};
    // The carcass exit must stay unreleased even under a base date, and its text has no
    // P_DATA_EMBALAGEM. branchNames still reports that block from the band branches.
    carcasses.exitNotReleased = true;
    carcasses.withoutPackingDate = true;
    d.branches = {band1, band2, carcasses};
    // A DESC_CLASSIFICACAO of ' ' prints 'Não Identificada'. The output DESCRICAO_LINHA is the
    // classification, while TM.DESCRICAO_LINHA in groupBy is the line description from the
    // branches.
    d.columns = concat({"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.ID_QUALIDADE_CARCACA",
                        "DECODE(TM.DESC_CLASSIFICACAO,' ','Não Identificada', TM.DESC_CLASSIFICACAO) DESCRICAO_LINHA"},
                       productColumns("TM"));
    d.measures = measures();
    d.groupBy = concat(concat({"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.DESCRICAO_LINHA"}, productGroupBy("TM")),
                       {"TM.DESC_CLASSIFICACAO", "TM.ID_QUALIDADE_CARCACA"});
    d.orderBlocks = {
        {"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_LINHA, TM.ID_QUALIDADE_CARCACA, TO_NUMBER(TM.CODIGO_PRODUTO)"},
        {"P_ORDER_DESCRICAO", "ORDER BY TM.DESCRICAO_PRODUTO"}};
    d.boxList = "qryLinhaAbateAnalitico";
    d.addressedList = "qryLinhaAbateAnaliticoEnd";
    d.listShape = Est03ListShape::Slaughter;
    d.keys = {Est03RowKey::Line, Est03RowKey::CarcassQuality};
    return d;
}

Est03Summary nomenclatureQuery() {
    Est03Summary d;
    d.name = "Q_Nomenclatura";
    d.groupings = {12};
    const Texts lineQuery = {"V.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO DESC_LINHA"};
    // Side 1, or no quarter, reads NA_A. Side 2 reads NA_B, whose join falls back to the record's
    // A nomenclature when it has no B one. No nomenclature gives 0.
    const std::string boxCode =
        "DECODE(NVL(Q.BANDA,1), 1, NVL(NA_A.CODIGO_NOMENCLATURA,0), NVL(NA_B.CODIGO_NOMENCLATURA,0))";
    const std::string carcassCode = "NVL(NA.CODIGO_NOMENCLATURA,0)";
    // Each branch gets its own condition over its own code. The shared name makes branchNames
    // report it once, so one switch drives both branches.
    auto key = [](const std::string& code) {
        return OptionalBlock{"P_CODIGO_NOMENCLATURA", "AND " + code + " = :P_CODIGO_NOMENCLATURA"};
    };
    Est03Branch boxes;
    boxes.columns = concat(lineQuery, {boxCode + " CODIGO_NOMENCLATURA",
                                       "DECODE(NVL(Q.BANDA,1), 1, NVL(NA_A.NOMENCLATURA,'Não Identificada'), "
                                       "NVL(NA_B.NOMENCLATURA,'Não Identificada')) NOMENCLATURA"});
    boxes.joins = {
        kLineJoin, "LEFT JOIN KIRVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = V.ID",
        "LEFT JOIN KIRVO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE",
        "LEFT JOIN KIRVO_PEC.NOMENCLATURA_ABATE NA_A ON NA_A.ID_NOMENCLATURA_ABATE = R.ID_NOMENCLATURA_ABATE",
        "LEFT JOIN KIRVO_PEC.NOMENCLATURA_ABATE NA_B ON NA_B.ID_NOMENCLATURA_ABATE = "
        "NVL(R.ID_NOMENCLATURA_ABATE_B,R.ID_NOMENCLATURA_ABATE)"};
    boxes.keyBlocks = {key(boxCode)};
    Est03Branch carcasses;
    carcasses.carcass = true;
    carcasses.columns = concat(
        lineQuery, {carcassCode + " CODIGO_NOMENCLATURA", "NVL(NA.NOMENCLATURA,'Não Identificada') NOMENCLATURA"});
    carcasses.joins = {
        kLineJoin, "LEFT JOIN KIRVO_PEC.NOMENCLATURA_ABATE NA ON NA.ID_NOMENCLATURA_ABATE = V.ID_NOMENCLATURA_ABATE"};
    carcasses.keyBlocks = {key(carcassCode)};
    d.branches = {boxes, carcasses};
    d.columns = concat(concat({"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA",
                               "TM.CODIGO_LINHA || ' ' || TM.DESC_LINHA DESCRICAO_LINHA", "TM.DESC_LINHA"},
                              productColumns("TM")),
                       {"TM.CODIGO_NOMENCLATURA", "TM.NOMENCLATURA"});
    d.measures = measures();
    d.groupBy =
        concat({"TM.CODIGO_NOMENCLATURA", "TM.NOMENCLATURA", "TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.DESC_LINHA"},
               productGroupBy("TM"));
    // LPAD sorts numeric codes by value: '9' becomes '0000000009', which sorts before
    // '0000000010'.
    d.orderBlocks = {{"P_ORDER_CODIGO",
                      "ORDER BY LPAD(TM.CODIGO_NOMENCLATURA,10,0), LPAD(TM.CODIGO_LINHA,10,0), "
                      "TO_NUMBER(TM.CODIGO_PRODUTO), TM.DESCRICAO_PRODUTO"},
                     {"P_ORDER_DESCRICAO", "ORDER BY TM.NOMENCLATURA, TM.DESC_LINHA, TM.DESCRICAO_PRODUTO"}};
    d.boxList = "Q_NomenclaturaAna";
    d.addressedList = "Q_NomenclaturaAnaEnderecada";
    // The Nomenclature key adds nothing through blocksOfKey; the branches' keyBlocks carry it.
    d.keys = {Est03RowKey::Line, Est03RowKey::Nomenclature};
    return d;
}

Est03Summary separationLotQuery() {
    Est03Summary d;
    d.name = "Q_LoteSeparacao";
    d.groupings = {13};
    d.alias = "TMP";
    // Every join down to DESTINO_ABATE is inner, so only labels whose chain of automatic
    // production, pre-label, separation lot, PCP item, sales order and destination is complete
    // appear.
    d.branches =
        twoBranches({"TRUNC(V.DATA_PRODUCAO) DATA_PRODUCAO",
                     "TO_NUMBER(KIRVO.SO_NUMERO(V.CODIGO_PRODUTO)) N_CODIGO_PRODUTO", kSif, kValidity,
                     "KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE , V.CODIGO_PRODUTO , S.SEQUENCIA_LOTE , "
                     "D.FORMATACAO_LOTE  ) ETIQUETA_LOTE"},
                    {"JOIN KIRVO_PCP.PRODUCAO_AUTOMATICA PA ON PA.ID_LOTE_ENTRADA = V.ID",
                     "JOIN KIRVO_PCP.PRE_ETIQUETA T ON T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA AND "
                     "V.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO",
                     "JOIN KIRVO_PCP.LOTE_SEPARACAO S ON S.ID_LOTE_SEPARACAO = T.ID_LOTE_SEPARACAO",
                     "JOIN KIRVO_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = T.ID_TABELA_PCP AND "
                     "IT.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO",
                     "JOIN KIRVO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA",
                     "JOIN KIRVO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE", kLineJoin});
    d.columns = concat(concat({"TMP.ETIQUETA_LOTE"}, productColumns("TMP")),
                       {"TMP.DATA_PRODUCAO", "TMP.DATA_VALIDADE", "TMP.N_CODIGO_PRODUTO", "TMP.CODIGO_SIF",
                        "(TRUNC(SYSDATE) - TRUNC(TMP.DATA_PRODUCAO)) QTDE_DIAS"});
    d.measures = productMeasures();
    d.groupBy = concat(concat({"TMP.ETIQUETA_LOTE"}, productGroupBy("TMP")),
                       {"TMP.DATA_PRODUCAO", "TMP.DATA_VALIDADE", "TMP.N_CODIGO_PRODUTO", "TMP.CODIGO_SIF"});
    d.orderBlocks = {
        {"P_ORDER_CODIGO", "ORDER BY TMP.ETIQUETA_LOTE, TMP.N_CODIGO_PRODUTO, TMP.DATA_PRODUCAO, TMP.CODIGO_SIF"},
        {"P_ORDER_DESCRICAO", "ORDER BY TMP.ETIQUETA_LOTE, TMP.DESCRICAO_PRODUTO, TMP.DATA_PRODUCAO, TMP.CODIGO_SIF"},
        {"P_ORDER_VALIDADECOD",
         "ORDER BY TMP.ETIQUETA_LOTE, TMP.N_CODIGO_PRODUTO, TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE"},
        {"P_ORDER_VALIDADEDESC",
         "ORDER BY TMP.ETIQUETA_LOTE, TMP.DESCRICAO_PRODUTO, TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE"}};
    d.boxList = "Q_LoteSeparacaoAna";
    d.addressedList = "Q_LoteSeparacaoAnaEnderecadas";
    d.listShape = Est03ListShape::DatedRow;
    // The LotLabel key recomputes ETIQUETA_LOTE from S, V and D, the aliases these branch joins
    // set.
    d.keys = {Est03RowKey::ProductionDate, Est03RowKey::Sif, Est03RowKey::LotLabel};
    return d;
}

Est03Summary warehouseQuery() {
    Est03Summary d;
    d.name = "Q_Almoxarifado";
    d.groupings = {15};
    // A.NOME reads the storage location that branch() joins in every branch.
    d.branches = twoBranches({"V.CODIGO_ALMOXARIFADO", "A.NOME NOME_ALMOXARIFADO"});
    d.columns = concat({"TM.CODIGO_ALMOXARIFADO", "TM.NOME_ALMOXARIFADO",
                        "TM.CODIGO_ALMOXARIFADO || ' ' || TM.NOME_ALMOXARIFADO DESCRICAO_ALMOXARIFADO"},
                       productColumns("TM"));
    d.measures = measures();
    d.groupBy = concat({"TM.CODIGO_ALMOXARIFADO", "TM.NOME_ALMOXARIFADO"}, productGroupBy("TM"));
    d.orderBlocks = {
        {"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_ALMOXARIFADO, TO_NUMBER(TM.CODIGO_PRODUTO), TM.DESCRICAO_PRODUTO"},
        {"P_ORDER_DESCRICAO", "ORDER BY TM.NOME_ALMOXARIFADO, TM.DESCRICAO_PRODUTO"}};
    d.boxList = "Q_AlmoxarifadoAna";
    d.addressedList = "Q_AlmoxarifadoAnaEnderecadas";
    d.keys = {Est03RowKey::Warehouse};
    return d;
}

}  // namespace

const std::vector<Est03Summary>& est03Summaries() {
    // A function-local static is initialised once, on the first call, and lives until exit, so the
    // pointers est03Summary returns stay valid.
    static const std::vector<Est03Summary> table = {
        lineQuery(),         contractQuery(),      dateQuery(false),  dateQuery(true),  productDateQuery(),
        chamberQuery(),      traceabilityQuery(),  groupQuery(false), groupQuery(true), slaughterLineQuery(),
        nomenclatureQuery(), separationLotQuery(), warehouseQuery()};
    return table;
}

const Est03Summary* est03Summary(const std::string& name) {
    // Linear search by exact name; the first match wins, and an unknown name gives nullptr.
    for (const Est03Summary& d : est03Summaries())
        if (d.name == name)
            return &d;
    return nullptr;
}

}  // namespace stockreport
