#include "tracereport/R200QueryTexts.h"

#include "formkit/RunValues.h"

namespace tracereport {

namespace {

std::string block(const std::string& name, const std::string& condition) {
    return "       /*" + name + "(I)*/ AND " + condition + " /*" + name + "(F)*/\n";
}

// The box's SIF as the report lists it: the packing site's, or with p_listarSIF 1 the raw material's
// origin when the production item names one.
const char* kSifNumber = "CASE WHEN :p_listarSIF = 1 AND NVL(I.SIF, 0) <> 0 THEN I.SIF ELSE V.CODIGO_SIF END";

// The habilitation of a box: the slaughter destination of its quarters, else of its sales order, else M.I.
std::string habilitationExpression(const std::string& order) {
    // order must be the alias that the calling query gives its sales-order join: "O" in the master
    // and "OV" in the lists. MAX collapses a box with several quarters to one code. The DECODE
    // picks the destination by band: 1 takes PROCEDENCIA_FINAL, 2 prefers PROCEDENCIA_FINAL_B and
    // then PROCEDENCIA_FINAL, and each falls back to the lot's destination. Any other band gives
    // NULL, matches no destination, and passes on to the order's code.
    return "NVL((SELECT MAX(DA.SIGLA)\n"
           "              FROM KIRVO_PCP.LOTE_ENTRADA LE, KIRVO_PCP.QUARTEIO Q, KIRVO_PEC.REGISTRO_ABATE RA,\n"
           "                   KIRVO_PEC.LOTE_ABATE LA, KIRVO_PEC.DESTINO_ABATE DA\n"
           "             WHERE LE.NUMERO_CAIXA = V.NUMERO_CAIXA\n"
           "               AND Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n"
           "               AND RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"
           "               AND LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"
           "               AND DA.ID_DESTINO_ABATE = DECODE(Q.BANDA, 1, NVL(RA.PROCEDENCIA_FINAL, "
           "LA.ID_DESTINO_ABATE),\n"
           "                                                2, NVL(NVL(RA.PROCEDENCIA_FINAL_B, RA.PROCEDENCIA_FINAL), "
           "LA.ID_DESTINO_ABATE))),\n"
           "           NVL((SELECT MAX(DA.SIGLA) FROM KIRVO_PEC.DESTINO_ABATE DA WHERE DA.ID_DESTINO_ABATE = " +
           order +
           ".ID_DESTINO_ABATE),\n"
           "               'M.I.'))";
}

// The conditions every query applies: boxes of a company the user may see (company "0 - Todas" is every such
// company, and no code typed elsewhere reaches another's stock), product types, days in stock.
const char* kCommonConditions =
    "   AND A.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KIRVO_FIS.EMPRESA EP\n"
    "                             WHERE KIRVO.PERMISSAO_EMPRESA(EP.CODIGO_EMPRESA) = 1)\n"
    "   AND V.TIPO = 'E'\n"
    "   AND ((V.TIPO_CLASSIFICACAO = 'CCO' AND :P_TENDAL = 1) OR (V.TIPO_CLASSIFICACAO = 'CSO' AND :P_DESOSSA = 1) OR\n"
    "        (V.TIPO_CLASSIFICACAO = 'MIU' AND :P_MIUDO = 1) OR (V.TIPO_CLASSIFICACAO = 'SUB' AND :P_SUBPRODUTO = 1))\n"
    "   AND (TRUNC(SYSDATE) - TRUNC(V.DATA_PRODUCAO)) BETWEEN :P_DIA_ESTOQUE_INI AND :P_DIA_ESTOQUE_FIM\n";

// The blocks master and box lists share, in the lists' form where they differ.
std::string commonBlocks(bool master) {
    // master selects the master's form of a block and !master the lists' form. The lists pin a
    // single master row, so they test slaughter date and destination for equality and add
    // P_SEM_DATA_ABATE and P_SEM_DESTINO for rows whose value is null.
    std::string t;
    t += block("P_CANCELADO", "V.CANCELADO = 0");
    t += block("P_EXPEDIDO", "V.EXPEDIDO = 0");
    t += block("P_CODIGO_EMPRESA", "A.CODIGO_EMPRESA = :P_CODIGO_EMPRESA");
    t += block("P_LINHA", "V.SEQUENCIAL_LINHA = :P_LINHA");
    t += block("P_PALLET", "V.ID_PALLET = :P_PALLET");
    t += block("P_ETIQUETA", "V.NUMERO_CAIXA = :P_ETIQUETA");
    // The master filters on a slaughter period (two binds). A list matches one date, so
    // P_SEM_DATA_ABATE is kept live beside it.
    if (master) {
        t += block("P_DATA_ABATE", "V.DATA_ABATE BETWEEN :P_DATA_ABATE_INICIAL AND :P_DATA_ABATE_FINAL");
    } else {
        t += block("P_DATA_ABATE", "V.DATA_ABATE = :P_DATA_ABATE");
        t += block("P_SEM_DATA_ABATE", "V.DATA_ABATE IS NULL");
    }
    t += block("P_ORDEM_VENDA", "V.ID_ORDEM_VENDA = :P_ORDEM_VENDA");
    t += block("P_ORDEM_PRODUCAO", "V.ID_TABELA_PCP = :P_ORDEM_PRODUCAO");
    // PAIS comes from the LEFT JOIN through the sales order. A box without an order has no
    // country, and only P_SEM_DESTINO in the lists reaches such boxes.
    t += block("P_DESTINO", "PAIS.CODIGO_PAIS = :P_DESTINO");
    if (!master)
        t += block("P_SEM_DESTINO", "PAIS.CODIGO_PAIS IS NULL");
    t += block("P_CONTRATO", "V.ID_ORDEM_VENDA = :P_CONTRATO");
    t += block("SEM_CONTRATO", "V.ID_ORDEM_VENDA IS NULL");
    t += block("P_CAMARA", "CA.CODIGO_CAMARA = :P_CAMARA");
    t += block("P_SEM_CAMARA", "V.ID_CAMARA IS NULL");
    return t;
}

// These are the blocks that follow the production-date block in both query kinds, so their place
// in the text is the same in the master and in the lists.
std::string finalBlocks() {
    std::string t;
    t += block("P_ALMOXARIFADO", "V.CODIGO_ALMOXARIFADO = :P_ALMOXARIFADO");
    // Reads the product list staged under key 4 of KIRVO.CLAUSULA_IN, the key R200Run stages the
    // product mix under.
    t += block("P_MIX_PRODUTO", "V.SEQUENCIAL_PRODUTO IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 4)");
    // A box counts at the base date when it was labelled by then and had not left by then. With
    // base date on the 10th, a box labelled on the 5th stays if it left on the 12th or has no exit
    // date, and drops out if it left on the 8th.
    t += block("P_DATA_BASE",
               "(((V.DATA_MOVIMENTACAO_SAIDA > :DATA_BASE) OR (V.DATA_MOVIMENTACAO_SAIDA IS NULL)) AND "
               "(V.DATA_ETIQUETA <= :DATA_BASE))");
    t += block("P_ID_TIPO_CONSERVACAO", "V.ID_TIPO_CONSERVACAO = :P_ID_TIPO_CONSERVACAO");
    t += block("P_DISPONIVEL_VENDA", "NVL(CA.NAO_DISPONIVEL_VENDA,0) = 0");
    t += block("P_BLOQUEADO", "V.BLOQUEADO = 0");
    return t;
}

}  // namespace

// Groups the boxes of the inner select by line, product, traceability, country, dates, SIF,
// habilitation and chamber. Every DECODE on ID_CAMARA yields a value only for boxes with no
// chamber (or only for boxes with one), so COUNT and SUM split each row into unaddressed and
// addressed totals. COUNT(NVL(PESO,0)) counts every box, including those with no weight. MEDIA is
// weight per box: boxes of 10, 12 and 14 give 36 / 3 = 12. The bind values at the end are echoed
// as columns for the layout's header.
std::string R200QueryTexts::traceability() {
    std::string t =
        "SELECT TM.SEQUENCIAL_LINHA,\n"
        "       TM.RASTREABILIDADE_ORIGINAL,\n"
        "       DECODE(TM.RASTREABILIDADE, '', '-', TM.RASTREABILIDADE) RASTREABILIDADE,\n"
        "       TM.CODIGO_LINHA,\n"
        "       TM.CODIGO_LINHA||' '||TM.DESCRICAO_LINHA DESCRICAO_LINHA,\n"
        "       TM.SEQUENCIAL_PRODUTO,\n"
        "       TM.CODIGO_PRODUTO,\n"
        "       TM.DESCRICAO_PRODUTO,\n"
        "       TM.CODIGO_PAIS,\n"
        "       TM.CODIGO_PAIS || ' ' || NVL(TM.DESCRICAO_PAIS, 'Mercado Interno') DESCRICAO_PAIS,\n"
        "       TM.DATA_ABATE,\n"
        "       TM.DATA_PRODUCAO,\n"
        "       TRUNC(TM.DATA_ETIQUETA) DATA_ETIQUETA,\n"
        "       TRUNC(TM.DATA_VALIDADE) DATA_VALIDADE,\n"
        "       TM.CODIGO_SIF,\n"
        "       TM.HABILITACAO,\n"
        "       TM.CODIGO_CAMARA,\n"
        "       case when :p_listar_sequencia_abate = 1 then to_char(TM.sequencia_abate) else TM.CODIGO_CAMARA || ' ' "
        "|| "
        "TM.DESCRICAO_CAMARA end DESCRICAO_CAMARA,\n"
        "       TM.SEQUENCIA_ABATE,\n"
        "       COUNT(DECODE(TM.ID_CAMARA, NULL, NVL(TM.PESO,0))) CAIXAS_NAO_END,\n"
        "       SUM(DECODE(TM.ID_CAMARA, NULL, NVL(TM.PESO,0))) PESO_NAO_END,\n"
        "       COUNT(DECODE(TM.ID_CAMARA, NULL, NULL, NVL(TM.PESO,0))) CAIXAS_END,\n"
        "       SUM(DECODE(TM.ID_CAMARA, NULL, NULL, NVL(TM.PESO,0))) PESO_END,\n"
        "       COUNT(NVL(TM.PESO,0)) CAIXAS,\n"
        "       SUM(TM.QUANTIDADE) QTD_PC,\n"
        "       SUM(DECODE(TM.ID_CAMARA, NULL, TM.QUANTIDADE)) QTD_PC_NAO_END,\n"
        "       SUM(DECODE(TM.ID_CAMARA, NULL, NULL, TM.QUANTIDADE)) QTD_PC_END,\n"
        "       SUM(NVL(TM.PESO,0)) PESO,\n"
        "       SUM(NVL(TM.PESO,0)) / COUNT(NVL(TM.PESO,0)) MEDIA,\n"
        "       " +
        std::string(formkit::kCompanyColumn) +
        ",\n"
        "       :P_LINHA P_LINHA,\n"
        "       :P_CAMARA P_CAMARA,\n"
        "       :P_CONTRATO P_CONTRATO,\n"
        "       :P_DATA_INICIAL P_DATA_INICIAL,\n"
        "       :P_DATA_FINAL P_DATA_FINAL,\n"
        "       :DATA_BASE DATA_BASE,\n"
        "       TRIM(USER) USUARIO,\n"
        "       :P_ID_TIPO_CONSERVACAO P_ID_TIPO_CONSERVACAO\n"
        "  FROM (SELECT V.ID_CAMARA,\n"
        "               V.SEQUENCIAL_LINHA,\n"
        "               V.SEQUENCIAL_PRODUTO,\n"
        "               V.CODIGO_PRODUTO,\n"
        "               V.DESCRICAO_PRODUTO,\n"
        "               V.PESO,\n"
        "               V.QUANTIDADE,\n"
        "               V.DATA_ABATE,\n"
        "               V.DATA_PRODUCAO,\n"
        "               V.DATA_VALIDADE,\n"
        "               TRUNC(V.DATA_MOVIMENTO) DATA_ETIQUETA,\n"
        "               LI.CODIGO_LINHA,\n"
        "               LI.DESCRICAO DESCRICAO_LINHA,\n"
        "               PAIS.CODIGO_PAIS,\n"
        "               PAIS.DESCRICAO DESCRICAO_PAIS,\n"
        "               I.RASTREABILIDADE_FORMATADA RASTREABILIDADE,\n"
        "               I.RASTREABILIDADE RASTREABILIDADE_ORIGINAL,\n"
        "               TO_CHAR(" +
        std::string(kSifNumber) +
        ") CODIGO_SIF,\n"
        "               " +
        habilitationExpression("O") +
        " HABILITACAO,\n"
        "               CASE WHEN :p_listar_sequencia_abate = 1 THEN NULL ELSE CA.CODIGO_CAMARA END CODIGO_CAMARA,\n"
        "               CASE WHEN :p_listar_sequencia_abate = 1 THEN NULL ELSE CA.DESCRICAO END DESCRICAO_CAMARA,\n"
        "               CASE WHEN :p_listar_sequencia_abate = 1 THEN V.SEQUENCIA_ABATE END SEQUENCIA_ABATE\n"
        "          FROM KIRVO.V_POSICAO_ETIQUETA_R200 V\n"
        "          LEFT JOIN KIRVO_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = V.ID_ORDEM_VENDA\n"
        "          LEFT JOIN KIRVO_FIS.PAIS PAIS ON PAIS.ID_PAIS = O.PAIS_DESTINO\n"
        "          LEFT JOIN KIRVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO\n"
        // Formats each item's code once, not once per box.
        "          LEFT JOIN (SELECT IT.ID_ITEM_TABELA_PCP, IT.SIF, IT.RASTREABILIDADE,\n"
        "                            KIRVO_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(IT.CODIGO_EMPRESA, "
        "IT.RASTREABILIDADE) RASTREABILIDADE_FORMATADA\n"
        "                       FROM KIRVO_PCP.ITEM_TABELA_PCP IT\n"
        "                      GROUP BY IT.ID_ITEM_TABELA_PCP, IT.SIF, IT.RASTREABILIDADE, IT.CODIGO_EMPRESA) I\n"
        "                 ON I.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP\n"
        "          JOIN KIRVO_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = V.SEQUENCIAL_LINHA\n"
        "          LEFT JOIN KIRVO_MAT.CAMARA CA ON CA.ID_CAMARA = V.ID_CAMARA\n"
        "         WHERE 1 = 1\n";
    // The inner WHERE applies the same company, type, classification and days-in-stock rules that
    // the lists apply, so a master row's totals and its box lists cover the same boxes.
    t += kCommonConditions;
    // A product code of 0 matches every product through DECODE. With FILTRA_SIF 1, only SIF
    // numbers staged under key 2 pass; with 0, the SIF test is off.
    t += "   AND V.CODIGO_PRODUTO  =  DECODE(:P_CODIGO_PRODUTO,0,V.CODIGO_PRODUTO,:P_CODIGO_PRODUTO)\n"
         "   AND ((:FILTRA_SIF = 1 AND V.CODIGO_SIF IN (SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = 2)) OR "
         ":FILTRA_SIF = 0)\n";
    t += commonBlocks(true);
    // Only the master takes the production period unconditionally. Among the lists, only the
    // addressed one carries this block.
    t += block("P_DATA", "TRUNC(V.DATA_PRODUCAO) BETWEEN :P_DATA_INICIAL AND :P_DATA_FINAL");
    t += finalBlocks();
    // The GROUP BY must name every non-aggregated column of the outer select. A column added to TM
    // for display must also be added here, or Oracle rejects the text.
    t += "       ) TM\n"
         " GROUP BY TM.SEQUENCIAL_LINHA, TM.CODIGO_LINHA, TM.DESCRICAO_LINHA, TM.SEQUENCIAL_PRODUTO, "
         "TM.CODIGO_PRODUTO,\n"
         "          TM.DESCRICAO_PRODUTO, TM.RASTREABILIDADE, TM.RASTREABILIDADE_ORIGINAL, TM.CODIGO_PAIS,\n"
         "          TM.DESCRICAO_PAIS, TM.DATA_PRODUCAO, TRUNC(TM.DATA_ETIQUETA), TM.DATA_ABATE, "
         "TRUNC(TM.DATA_VALIDADE),\n"
         "          TM.CODIGO_SIF, TM.HABILITACAO, TM.CODIGO_CAMARA, TM.DESCRICAO_CAMARA, TM.SEQUENCIA_ABATE\n"
         " ORDER BY TM.CODIGO_LINHA, TM.CODIGO_PAIS, TM.CODIGO_PRODUTO, TM.RASTREABILIDADE, TRUNC(TM.DATA_VALIDADE)";
    return t;
}

namespace {

// A box list's text. perProduct: the lists of every master row of one product at once, with the columns the
// per-row conditions test (CHAVE_...) after the list's own and without those conditions.
std::string analyticFor(bool addressed, bool perProduct) {
    // Without perProduct, the list is bound to one master row through P_DATA_PRODUCAO,
    // P_DATA_VALIDADE, P_DATA_ETIQUETA, P_CODIGO_SIF and P_HABILITACAO. With perProduct, the same
    // values come back as CHAVE_ columns, so the caller can split the boxes of one product among
    // its master rows itself.
    std::string t =
        "SELECT TMP.*\n"
        "  FROM (SELECT V.PESO,\n"
        "               V.NUMERO_CAIXA,\n"
        "               V.DATA_PRODUCAO,\n"
        "               USER USUARIO,\n"
        "               V.SEQUENCIA_ABATE,\n"
        "               " +
        habilitationExpression("OV") + " HABILITACAO";
    // These CHAVE_ expressions repeat the master's grouping expressions (truncated dates, the SIF
    // with NVL to 0), so a list row can be matched to the master row it belongs to.
    if (perProduct)
        t += ",\n"
             "               TRUNC(V.DATA_VALIDADE) CHAVE_VALIDADE,\n"
             "               TRUNC(V.DATA_MOVIMENTO) CHAVE_ETIQUETA,\n"
             "               NVL(" +
             std::string(kSifNumber) +
             ", 0) CHAVE_SIF,\n"
             "               V.SEQUENCIAL_LINHA CHAVE_LINHA,\n"
             "               V.ID_CAMARA CHAVE_ID_CAMARA,\n"
             "               CA.CODIGO_CAMARA CHAVE_CAMARA,\n"
             "               I.RASTREABILIDADE CHAVE_RASTREABILIDADE,\n"
             "               PAIS.CODIGO_PAIS CHAVE_PAIS,\n"
             "               V.DATA_ABATE CHAVE_DATA_ABATE";
    t += "\n"
         "          FROM KIRVO.V_POSICAO_ETIQUETA_R200 V\n"
         "          LEFT JOIN KIRVO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = V.ID_ORDEM_VENDA\n"
         "          LEFT JOIN KIRVO_FIS.PAIS PAIS ON PAIS.ID_PAIS = OV.PAIS_DESTINO\n"
         "          LEFT JOIN KIRVO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO\n"
         "          LEFT JOIN KIRVO_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP\n"
         "          LEFT JOIN KIRVO_MAT.CAMARA CA ON CA.ID_CAMARA = V.ID_CAMARA\n"
         "         WHERE V.SEQUENCIAL_PRODUTO = :P_SEQUENCIAL_PRODUTO\n";
    // NVL(..., 0) on both sides of the SIF test lets a master row with no SIF bind 0 and still
    // find its boxes.
    if (!perProduct)
        t += "           AND V.DATA_PRODUCAO = :P_DATA_PRODUCAO\n"
             "           AND TRUNC(V.DATA_VALIDADE) = :P_DATA_VALIDADE\n"
             "           AND TRUNC(V.DATA_MOVIMENTO) = :P_DATA_ETIQUETA\n"
             "           AND NVL(" +
             std::string(kSifNumber) + ", 0) = :P_CODIGO_SIF\n";
    t += kCommonConditions;
    // addressed keeps only boxes with a chamber. The other list instead gets the
    // P_QUEBRA_ENDERECAMENTO block below, which can restrict it to boxes without one.
    if (addressed)
        t += "   AND V.ID_CAMARA IS NOT NULL\n";
    t += commonBlocks(false);
    if (addressed)
        t += block("P_DATA", "TRUNC(V.DATA_PRODUCAO) BETWEEN :P_DATA_INICIAL AND :P_DATA_FINAL");
    t += finalBlocks();
    if (!addressed)
        t += block("P_QUEBRA_ENDERECAMENTO", "V.ID_CAMARA IS NULL");
    t += block("P_RASTREABILIDADE", "I.RASTREABILIDADE = :P_RASTREABILIDADE");
    t += block("SEM_RASTREABILIDADE", "I.RASTREABILIDADE IS NULL");
    // The inner select is wrapped so that HABILITACAO, a column alias, can be tested: an alias
    // cannot be referenced in the WHERE of the select that defines it.
    t += "       ) TMP\n";
    if (!perProduct)
        t += " WHERE TMP.HABILITACAO = :P_HABILITACAO\n";
    t += " ORDER BY TMP.DATA_PRODUCAO";
    return t;
}

}  // namespace

// A list for one master row, with the master row's keys as binds.
std::string R200QueryTexts::analytic(bool addressed) { return analyticFor(addressed, false); }

// A list for every master row of one product, with the keys returned as CHAVE_ columns instead of
// bound.
std::string R200QueryTexts::analyticPerProduct(bool addressed) { return analyticFor(addressed, true); }

// Built once on first call. It must name every block traceability emits, so a handler that
// switches all of them off leaves no optional condition live by mistake.
const std::vector<std::string>& R200QueryTexts::masterBlocks() {
    static const std::vector<std::string> names{"P_CANCELADO",
                                                "P_EXPEDIDO",
                                                "P_CODIGO_EMPRESA",
                                                "P_LINHA",
                                                "P_PALLET",
                                                "P_ETIQUETA",
                                                "P_DATA_ABATE",
                                                "P_ORDEM_VENDA",
                                                "P_ORDEM_PRODUCAO",
                                                "P_DESTINO",
                                                "P_CONTRATO",
                                                "SEM_CONTRATO",
                                                "P_CAMARA",
                                                "P_SEM_CAMARA",
                                                "P_DATA",
                                                "P_ALMOXARIFADO",
                                                "P_MIX_PRODUTO",
                                                "P_DATA_BASE",
                                                "P_ID_TIPO_CONSERVACAO",
                                                "P_DISPONIVEL_VENDA",
                                                "P_BLOQUEADO"};
    return names;
}

// common holds the names of the blocks both lists share. addressed adds P_DATA and the other list
// adds P_QUEBRA_ENDERECAMENTO, mirroring the branches in analyticFor.
const std::vector<std::string>& R200QueryTexts::analyticBlocks(bool addressed) {
    static const std::vector<std::string> common{
        "P_CANCELADO",        "P_EXPEDIDO",       "P_CODIGO_EMPRESA",  "P_LINHA",
        "P_PALLET",           "P_ETIQUETA",       "P_DATA_ABATE",      "P_SEM_DATA_ABATE",
        "P_ORDEM_VENDA",      "P_ORDEM_PRODUCAO", "P_DESTINO",         "P_SEM_DESTINO",
        "P_CONTRATO",         "SEM_CONTRATO",     "P_CAMARA",          "P_SEM_CAMARA",
        "P_ALMOXARIFADO",     "P_MIX_PRODUTO",    "P_DATA_BASE",       "P_ID_TIPO_CONSERVACAO",
        "P_DISPONIVEL_VENDA", "P_BLOQUEADO",      "P_RASTREABILIDADE", "SEM_RASTREABILIDADE"};
    // Each lambda runs once, at first use, copying common and appending that list's own block.
    static const std::vector<std::string> analyticNames = [] {
        auto n = common;
        n.push_back("P_QUEBRA_ENDERECAMENTO");
        return n;
    }();
    static const std::vector<std::string> addressedNames = [] {
        auto n = common;
        n.push_back("P_DATA");
        return n;
    }();
    return addressed ? addressedNames : analyticNames;
}

}  // namespace tracereport
