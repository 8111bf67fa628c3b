/*
 * Builds the static table of summary descriptions that the EST03 queries are composed from. Each
 * Est03Resumo entry gives the query and list names and the breaks it serves. It also holds the
 * inner branches (usually one over boxes and one over carcasses, each with columns, joins and
 * conditions) and the outer columns and measures on alias TM or TMP. The GROUP BY list, ORDER BY
 * texts keyed by an option parameter, and the keys a box list matches on complete it. Small
 * helpers return the fragments most entries repeat. est03Resumos builds the table once and returns
 * it by reference; est03Resumo finds an entry by summary name.
 */
#include "stockreport/Est03Definicoes.h"

namespace stockreport {

namespace {

using Lista = std::vector<std::string>;

// a is taken by value, so the caller's list is untouched; mais({"A"}, {"B", "C"}) gives {"A", "B",
// "C"}.
Lista mais(Lista a, const Lista& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The product as the last keys of a summary row.
Lista produto(const std::string& t) {
    // produto("TM") yields TM.SEQUENCIAL_PRODUTO, TO_NUMBER(TM.CODIGO_PRODUTO) CODIGO_PRODUTO and
    // TM.DESCRICAO_PRODUTO. The converted code keeps the column name CODIGO_PRODUTO for the outer
    // row.
    return {t + ".SEQUENCIAL_PRODUTO", "TO_NUMBER(" + t + ".CODIGO_PRODUTO) CODIGO_PRODUTO", t + ".DESCRICAO_PRODUTO"};
}
Lista grupoProduto(const std::string& t) {
    // The same three expressions without the alias, for GROUP BY. A grouped expression must match
    // the selected one exactly and cannot carry an alias.
    return {t + ".SEQUENCIAL_PRODUTO", "TO_NUMBER(" + t + ".CODIGO_PRODUTO)", t + ".DESCRICAO_PRODUTO"};
}

// Boxes and carcasses, split into labels addressed to a cold room and labels outside any room.
Lista medidas(const std::string& peso = "SUM(NVL(PESO,0)) PESO",
              const std::string& pecas = "SUM(QUANTIDADE) QUANTIDADE") {
    // DECODE(ID_CAMARA,NULL,x) gives x only for a label without a room, and the four-argument form
    // does the reverse. COUNT skips NULLs, so each count keeps one side, and NVL(PESO,0) still
    // counts a label without weight. Worked example: three labels with rooms (none, 5, 7) and
    // weights (2, none, 3) give CAIXAS_NAO_END 1, PESO_NAO_END 2, CAIXAS_END 2, PESO_END 3, CAIXAS
    // 3 and MEDIA 5/3. The peso and pecas arguments fill the sixth and last places.
    return {"COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) CAIXAS_NAO_END",
            "SUM(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) PESO_NAO_END",
            "COUNT(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) CAIXAS_END",
            "SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) PESO_END",
            "COUNT(NVL(PESO,0)) CAIXAS",
            peso,
            "SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA",
            "SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(QUANTIDADE,0))) QTDE_ENDERECADA",
            "SUM(DECODE(ID_CAMARA,NULL,NVL(QUANTIDADE,0), NULL)) QTDE_NAO_ENDERECADAS",
            pecas};
}

// A box branch and a carcass branch with the same columns and joins.
std::vector<Est03Ramo> doisRamos(const Lista& colunas, const Lista& juncoes = {}, const Lista& condicoes = {}) {
    // The carcass branch is a copy of the box branch with only carcaca set, so both expose the
    // same columns in the same order.
    Est03Ramo caixas;
    caixas.colunas = colunas;
    caixas.juncoes = juncoes;
    caixas.condicoes = condicoes;
    Est03Ramo carcacas = caixas;
    carcacas.carcaca = true;
    return {caixas, carcacas};
}

const std::string kLinha = "JOIN KIRVO_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = V.SEQUENCIAL_LINHA";
// These joins reach the material's family and group; the group join matches on both the group code
// and the family code.
const Lista kGrupoJuncoes = {
    "JOIN KIRVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = V.CODIGO_MATERIAL",
    "JOIN KIRVO_MAT.FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
    "JOIN KIRVO_MAT.GRUPO G ON G.CODIGO_GRUPO = M.CODIGO_GRUPO AND G.CODIGO_FAMILIA = F.CODIGO_FAMILIA"};

// The measures of a summary over branches that aggregated first (Est03Resumo::preAgregado).
Lista somaDeParciais() {
    // MEDIA is recomputed from the summed parts rather than by averaging the partial averages. For
    // example, branches of 10 kg in 2 boxes and 30 kg in 3 give 40 / 5 = 8, where the mean of 5
    // and 10 would give 7.5.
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
Est03Resumo linha() {
    Est03Resumo d;
    d.nome = "Q_Linha";
    d.quebras = {0};
    d.preAgregado = true;
    // The branches carry only the line key of their own; LI is joined once, on TM, through
    // juncoesExternas.
    d.ramos = doisRamos({"V.SEQUENCIAL_LINHA"});
    d.juncoesExternas = {"JOIN KIRVO_VEN.LINHA LI ON LI.SEQUENCIAL_LINHA = TM.SEQUENCIAL_LINHA"};
    d.colunas = mais({"TM.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA",
                      "LI.CODIGO_LINHA || ' ' || LI.DESCRICAO DESCRICAO_LINHA", "LI.DESCRICAO DESC_LINHA"},
                     produto("TM"));
    d.medidas = somaDeParciais();
    // DESCRICAO_LINHA concatenates grouped columns, so it needs no GROUP BY entry of its own;
    // every other selected column appears here without its alias.
    d.grupo = mais({"TM.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO"}, grupoProduto("TM"));
    d.ordens = {{"P_ORDER_CODIGO", "ORDER BY LI.CODIGO_LINHA, TO_NUMBER(TM.CODIGO_PRODUTO), TM.DESCRICAO_PRODUTO"},
                {"P_ORDER_DESCRICAO", "ORDER BY LI.DESCRICAO, TM.DESCRICAO_PRODUTO"}};
    d.lista = "Q_LinhaAna";
    d.listaEnderecadas = "Q_LinhaAnaEnderecadas";
    d.chaves = {Est03Chave::Linha};
    return d;
}

Est03Resumo contrato() {
    Est03Resumo d;
    d.nome = "Q_Contrato";
    d.quebras = {1};
    // Set here and for Q_Rastreabilidade only.
    d.almoxarifadoExterno = true;
    d.ramos = doisRamos(
        {"O.ID_ORDEM_VENDA", "SUBSTR(DECODE(O.ID_ORDEM_VENDA, 0, ' SEM CONTRATO', O.DESCRICAO), 1, 34) ORDEM_VENDA"},
        {"LEFT JOIN KIRVO_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = V.ID_ORDEM_VENDA"});
    d.colunas = mais({"TM.ID_ORDEM_VENDA", "TM.ORDEM_VENDA",
                      "DECODE(TM.ID_ORDEM_VENDA, 0, ' ', "
                      "TRIM(RPAD(KIRVO_PCP.NUMERO_REFERENCIA_CLIENTE(TM.ID_ORDEM_VENDA),10))) ORDEM_VENDA_NUMERO"},
                     produto("TM"));
    // The piece total is named QUANTIDADE_PECAS and treats a missing quantity as 0.
    d.medidas = medidas("SUM(NVL(PESO,0)) PESO", "SUM(NVL(QUANTIDADE,0)) QUANTIDADE_PECAS");
    d.grupo = mais({"TM.ID_ORDEM_VENDA", "TM.ORDEM_VENDA"}, grupoProduto("TM"));
    d.ordens = {{"P_ORDER_CODIGO", "ORDER BY TM.ID_ORDEM_VENDA, TM.ORDEM_VENDA, TO_NUMBER(TM.CODIGO_PRODUTO)"},
                {"P_ORDER_DESCRICAO", "ORDER BY TM.ORDEM_VENDA, TM.DESCRICAO_PRODUTO"}};
    d.lista = "Q_ContratoAna";
    d.listaEnderecadas = "Q_ContratoAnaEnderecadas";
    d.chaves = {Est03Chave::OrdemVenda};
    return d;
}

// By production day, optionally with the packaging day.
Est03Resumo data(bool embalagem) {
    Est03Resumo d;
    // One builder gives two entries: Q_Data for break 2 and Q_DataEmbalagem for break 3, which
    // adds the packaging day as a second key.
    d.nome = embalagem ? "Q_DataEmbalagem" : "Q_Data";
    d.quebras = {embalagem ? 3 : 2};
    // TRUNC drops the time, so all labels of one day fall into one group.
    Lista colunas = {"TRUNC(V.DATA_PRODUCAO) DATA_PRODUCAO"};
    if (embalagem)
        colunas.push_back("TRUNC(V.DATA_ETIQUETA) DATA_ETIQUETA");
    colunas = mais(colunas, {"V.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO DESC_LINHA"});
    d.ramos = doisRamos(colunas, {kLinha});
    Lista chaves = {"TM.DATA_PRODUCAO"};
    if (embalagem)
        chaves.push_back("TM.DATA_ETIQUETA");
    d.colunas = mais(mais(chaves, {"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA",
                                   "TM.CODIGO_LINHA || ' ' || TM.DESC_LINHA DESCRICAO_LINHA"}),
                     produto("TM"));
    // Unlike the default in medidas, a label without weight adds nothing here, and a group whose
    // labels all lack weight gets a NULL PESO instead of 0.
    d.medidas = medidas("SUM(PESO) PESO");
    d.grupo = mais(mais(chaves, {"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.DESC_LINHA"}), grupoProduto("TM"));
    d.ordens = {{"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_LINHA, TO_NUMBER(TM.CODIGO_PRODUTO), TM.DATA_PRODUCAO"},
                {"P_ORDER_DESCRICAO", "ORDER BY DESCRICAO_LINHA, TM.DESCRICAO_PRODUTO, TM.DATA_PRODUCAO"}};
    // List names follow the query name: Q_Data gives Q_DataAna and Q_DataAnaEnderecadas.
    d.lista = d.nome + "Ana";
    d.listaEnderecadas = d.nome + "AnaEnderecadas";
    d.forma = Est03FormaLista::ComData;
    // The row's line is the label's, which labels of one product need not share.
    d.chaves = {Est03Chave::DataProducao, Est03Chave::Linha};
    if (embalagem)
        d.chaves.push_back(Est03Chave::DataEtiqueta);
    return d;
}

// Product, production day, SIF and validity: columns of the product and separation-lot groupings.
const std::string kDiasValidade =
    "DECODE(:FILTRA_DATA_BASE, 1, (TRUNC(V.DATA_VALIDADE) - TRUNC(:DATA_BASE)), "
    "(TRUNC(V.DATA_VALIDADE) - TRUNC(SYSDATE)))+1 DIAS_VALIDADE";
// When :AGRUPA_SIF is not 1, the column is NULL on every label, so SIF stops splitting groups.
// kValidade does the same for validity with :AGRUPA_VALIDADE.
const std::string kSif = "DECODE(:AGRUPA_SIF, 1, V.CODIGO_SIF, NULL) CODIGO_SIF";
const std::string kValidade = "DECODE(:AGRUPA_VALIDADE, 1,V.DATA_VALIDADE, NULL) DATA_VALIDADE";

// Only total weight, box count and pieces, with no addressed split; the first two read the TMP
// alias of the entries that use them.
Lista medidasProduto() { return {"SUM(TMP.PESO) PESO", "COUNT(NVL(TMP.PESO,0)) CAIXAS", "SUM(QUANTIDADE) QUANTIDADE"}; }

Est03Resumo produtoData() {
    Est03Resumo d;
    d.nome = "Q_Produto";
    // Breaks 4, 7 and 8 all open this one query; resumoDaQuebra returns it for each.
    d.quebras = {4, 7, 8};
    d.apelido = "TMP";
    // DIAS_VALIDADE counts the days left plus one, from :DATA_BASE when :FILTRA_DATA_BASE is 1 and
    // from today otherwise. For example, validity on the 10th and a base on the 8th give 10 - 8 +
    // 1 = 3.
    d.ramos = doisRamos({"TRUNC(V.DATA_PRODUCAO) DATA_PRODUCAO", "KIRVO.SO_NUMERO(V.CODIGO_PRODUTO) N_CODIGO_PRODUTO",
                         kSif, kValidade, kDiasValidade},
                        {kLinha});
    d.colunas =
        mais(produto("TMP"), {"TMP.DATA_PRODUCAO", "TMP.DATA_VALIDADE", "TMP.N_CODIGO_PRODUTO", "TMP.CODIGO_SIF",
                              "(TRUNC(SYSDATE) - TRUNC(TMP.DATA_PRODUCAO)) QTDE_DIAS", "TMP.DIAS_VALIDADE"});
    d.medidas = medidasProduto();
    d.grupo = mais(grupoProduto("TMP"), {"TMP.DATA_PRODUCAO", "TMP.N_CODIGO_PRODUTO", "TMP.CODIGO_SIF",
                                         "TMP.DATA_VALIDADE", "TMP.DIAS_VALIDADE"});
    // There are four orderings; the two validity ones sort by validity after the production day
    // instead of by SIF.
    d.ordens = {{"P_ORDER_CODIGO", "ORDER BY TO_NUMBER(TMP.N_CODIGO_PRODUTO), TMP.DATA_PRODUCAO, TMP.CODIGO_SIF"},
                {"P_ORDER_DESCRICAO", "ORDER BY TMP.DESCRICAO_PRODUTO, TMP.DATA_PRODUCAO, TMP.CODIGO_SIF"},
                {"P_ORDER_VALIDADECOD", "ORDER BY TMP.N_CODIGO_PRODUTO, TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE"},
                {"P_ORDER_VALIDADEDESC", "ORDER BY TMP.DESCRICAO_PRODUTO, TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE"}};
    d.lista = "Q_ProdutoAna";
    d.listaEnderecadas = "Q_ProdutoAnaEnderecadas";
    d.forma = Est03FormaLista::ComData;
    d.chaves = {Est03Chave::DataProducao, Est03Chave::Sif, Est03Chave::DataValidade, Est03Chave::DiasValidade};
    return d;
}

Est03Resumo camara() {
    Est03Resumo d;
    d.nome = "Q_Camara";
    d.quebras = {5};
    // The branch columns read room data through alias C, the letter given in camara.
    d.camara = "C";
    d.ramos = doisRamos(
        {"C.CODIGO_CAMARA", "C.NUMERO_CAMARA", "DECODE(V.ID_CAMARA, NULL, 'Sem Câmara', C.DESCRICAO) DESC_CAMARA"});
    d.colunas = mais({"TM.ID_CAMARA", "TM.CODIGO_CAMARA", "TM.NUMERO_CAMARA",
                      "TM.NUMERO_CAMARA || ' ' || TM.DESC_CAMARA DESCRICAO_CAMARA"},
                     produto("TM"));
    d.medidas = medidas();
    d.grupo = mais({"TM.ID_CAMARA", "TM.CODIGO_CAMARA", "TM.NUMERO_CAMARA", "TM.DESC_CAMARA"}, grupoProduto("TM"));
    d.ordens = {{"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_CAMARA, TO_NUMBER(TM.CODIGO_PRODUTO)"},
                {"P_ORDER_DESCRICAO", "ORDER BY DESCRICAO_CAMARA, TM.DESCRICAO_PRODUTO"}};
    d.lista = "Q_CamaraAna";
    // No addressed list is named, so nomes() skips it, and asking for break 5's addressed list
    // gives an empty name.
    d.listaSemQuebraEnderecamento = true;
    d.chaves = {Est03Chave::Camara};
    return d;
}

Est03Resumo rastreabilidade() {
    Est03Resumo d;
    d.nome = "Q_Rastreabilidade";
    d.quebras = {6};
    d.almoxarifadoExterno = true;
    // Traceability is selected both reformatted and raw, and both are grouped, so two raw codes
    // that format alike still give two rows.
    d.ramos =
        doisRamos({"V.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO DESCRICAO_LINHA",
                   "KIRVO_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(I.CODIGO_EMPRESA, I.RASTREABILIDADE) "
                   "RASTREABILIDADE",
                   "I.RASTREABILIDADE RASTREABILIDADE_ORIGINAL"},
                  {"LEFT JOIN KIRVO_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = V.ID_ITEM_TABELA_PCP", kLinha});
    d.colunas = mais({"TM.SEQUENCIAL_LINHA", "TM.RASTREABILIDADE_ORIGINAL",
                      "DECODE(TM.RASTREABILIDADE, '', '-', TM.RASTREABILIDADE) RASTREABILIDADE", "TM.CODIGO_LINHA",
                      "TM.CODIGO_LINHA || ' ' || TM.DESCRICAO_LINHA DESCRICAO_LINHA"},
                     produto("TM"));
    // This entry has its own measure set: pieces are split by room as QTD_PC_NAO_END and
    // QTD_PC_END, and the totals come in a different order from medidas.
    d.medidas = {"COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) CAIXAS_NAO_END",
                 "SUM(DECODE(ID_CAMARA,NULL,NVL(PESO,0))) PESO_NAO_END",
                 "COUNT(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) CAIXAS_END",
                 "SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) PESO_END",
                 "COUNT(NVL(PESO,0)) CAIXAS",
                 "SUM(QUANTIDADE) QTD_PC",
                 "SUM(DECODE(ID_CAMARA,NULL,QUANTIDADE)) QTD_PC_NAO_END",
                 "SUM(DECODE(ID_CAMARA,NULL,NULL,QUANTIDADE)) QTD_PC_END",
                 "SUM(NVL(PESO,0)) PESO",
                 "SUM(NVL(PESO,0)) / COUNT(NVL(PESO,0)) MEDIA"};
    d.grupo = mais(mais({"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.DESCRICAO_LINHA"}, grupoProduto("TM")),
                   {"TM.RASTREABILIDADE", "TM.RASTREABILIDADE_ORIGINAL"});
    d.ordens = {{"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_LINHA, TO_NUMBER(TM.CODIGO_PRODUTO), TM.RASTREABILIDADE"},
                {"P_ORDER_DESCRICAO", "ORDER BY DESCRICAO_LINHA, TM.DESCRICAO_PRODUTO"}};
    d.lista = "Q_RastreabilidadeAna";
    d.listaEnderecadas = "Q_RastreabilidadeAnaEnderecadas";
    d.chaves = {Est03Chave::Linha, Est03Chave::Rastreabilidade};
    return d;
}

Est03Resumo grupo(bool conservacao) {
    Est03Resumo d;
    d.nome = conservacao ? "Q_TipoConservacao" : "Q_Grupo";
    // Q_Grupo serves break 9 and Q_TipoConservacao serves break 10, which adds the conservation
    // type to the family-and-group keys.
    d.quebras = {conservacao ? 10 : 9};
    Lista colunas = {"F.CODIGO_FAMILIA", "F.NOME NOME_FAMILIA", "G.CODIGO_GRUPO", "G.NOME NOME_GRUPO"};
    // A copy, so the extra conservation join never reaches kGrupoJuncoes.
    Lista juncoes = kGrupoJuncoes;
    Lista chaves = {"TM.CODIGO_FAMILIA", "TM.NOME_FAMILIA", "TM.CODIGO_GRUPO", "TM.NOME_GRUPO"};
    if (conservacao) {
        colunas = mais(colunas, {"V.ID_TIPO_CONSERVACAO", "C.DESCRICAO DESC_TIPO_CONSERVACAO"});
        juncoes.push_back("JOIN KIRVO_VEN.TIPO_CONSERVACAO C ON C.ID_TIPO_CONSERVACAO = V.ID_TIPO_CONSERVACAO");
        chaves = mais(chaves, {"TM.ID_TIPO_CONSERVACAO", "TM.DESC_TIPO_CONSERVACAO"});
    }
    d.ramos = doisRamos(colunas, juncoes);
    d.colunas = mais(chaves, produto("TM"));
    d.medidas = medidas();
    d.grupo = mais(chaves, grupoProduto("TM"));
    if (conservacao)
        d.ordens = {{"P_ORDER_CODIGO", "ORDER BY TM.ID_TIPO_CONSERVACAO, TO_NUMBER(TM.CODIGO_PRODUTO)"},
                    {"P_ORDER_DESCRICAO", "ORDER BY TM.DESC_TIPO_CONSERVACAO, TM.DESCRICAO_PRODUTO"}};
    else
        d.ordens = {{"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_FAMILIA, TM.CODIGO_GRUPO, TO_NUMBER(TM.CODIGO_PRODUTO)"},
                    {"P_ORDER_DESCRICAO", "ORDER BY TM.NOME_FAMILIA, TM.NOME_GRUPO, TM.DESCRICAO_PRODUTO"}};
    d.lista = d.nome + "Ana";
    d.listaEnderecadas = d.nome + "AnaEnderecadas";
    d.enderecadasSemId = !conservacao;  // as the family-and-group addressed list always was
    // The family and group are the label's material's, which labels of one product need not share.
    d.chaves = {Est03Chave::Familia, Est03Chave::Grupo};
    if (conservacao)
        d.chaves.push_back(Est03Chave::TipoConservacao);
    return d;
}

Est03Resumo linhaAbate() {
    Est03Resumo d;
    d.nome = "qryLinhaAbate";
    d.quebras = {11};
    // Shared by both side branches and the carcass branch, so all three expose the same columns.
    const Lista colunas = {"V.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO DESCRICAO_LINHA",
                           "QC.ID_QUALIDADE_CARCACA", "QC.DESCRICAO DESC_CLASSIFICACAO"};
    const std::string pesagem = "JOIN KIRVO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM";
    const std::string qualidade =
        "JOIN KIRVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA";
    Est03Ramo banda1;  // boxes cut from side A, or whose quarter does not say
    banda1.colunas = colunas;
    banda1.juncoes = {kLinha, "LEFT JOIN KIRVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = V.ID",
                      "LEFT JOIN KIRVO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE", pesagem,
                      qualidade};
    // Side A also takes boxes with no quarter row, because the left join leaves Q.BANDA NULL and
    // NVL reads that as 1.
    banda1.condicoes = {"AND NVL(Q.BANDA,1) = 1"};
    banda1.somenteTendal = true;
    Est03Ramo banda2 = banda1;  // boxes cut from side B
    // The inner join with Q.BANDA = 2 already limits this branch to side B.
    banda2.juncoes = {kLinha, "JOIN KIRVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = V.ID AND Q.BANDA = 2",
                      "JOIN KIRVO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE", pesagem,
                      qualidade};
    // Cleared because the copy carried side A's band condition.
    banda2.condicoes = {};
    Est03Ramo carcacas;
    carcacas.carcaca = true;
    carcacas.colunas = colunas;
    // Carcasses carry their quality directly, so they skip the quarter and weighing joins.
    carcacas.juncoes = {kLinha,
                        "JOIN KIRVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = V.ID_QUALIDADE_CARCACA"};
    carcacas.saidaNaoLiberada = true;
    carcacas.semDataEmbalagem = true;
    d.ramos = {banda1, banda2, carcacas};
    d.colunas = mais({"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.ID_QUALIDADE_CARCACA",
                      "DECODE(TM.DESC_CLASSIFICACAO,' ','Não Identificada', TM.DESC_CLASSIFICACAO) DESCRICAO_LINHA"},
                     produto("TM"));
    d.medidas = medidas();
    d.grupo = mais(mais({"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.DESCRICAO_LINHA"}, grupoProduto("TM")),
                   {"TM.DESC_CLASSIFICACAO", "TM.ID_QUALIDADE_CARCACA"});
    d.ordens = {{"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_LINHA, TM.ID_QUALIDADE_CARCACA, TO_NUMBER(TM.CODIGO_PRODUTO)"},
                {"P_ORDER_DESCRICAO", "ORDER BY TM.DESCRICAO_PRODUTO"}};
    // These list names do not follow the Ana pattern; resumoDaLista matches them exactly as
    // written.
    d.lista = "qryLinhaAbateAnalitico";
    d.listaEnderecadas = "qryLinhaAbateAnaliticoEnd";
    d.forma = Est03FormaLista::Abate;
    d.chaves = {Est03Chave::Linha, Est03Chave::Qualidade};
    return d;
}

Est03Resumo nomenclatura() {
    Est03Resumo d;
    d.nome = "Q_Nomenclatura";
    d.quebras = {12};
    const Lista linha = {"V.SEQUENCIAL_LINHA", "LI.CODIGO_LINHA", "LI.DESCRICAO DESC_LINHA"};
    // Uses side A's nomenclature when the box's band is 1 or it has no quarter, and side B's
    // otherwise. NA_B falls back to the A id when R has no B id, and a missing nomenclature reads
    // as 0.
    const std::string codigoCaixa =
        "DECODE(NVL(Q.BANDA,1), 1, NVL(NA_A.CODIGO_NOMENCLATURA,0), NVL(NA_B.CODIGO_NOMENCLATURA,0))";
    const std::string codigoCarcaca = "NVL(NA.CODIGO_NOMENCLATURA,0)";
    // Each branch gets a P_CODIGO_NOMENCLATURA block that filters on the same expression it
    // selects, because boxes and carcasses compute the code differently.
    auto chave = [](const std::string& codigo) {
        return OptionalBlock{"P_CODIGO_NOMENCLATURA", "AND " + codigo + " = :P_CODIGO_NOMENCLATURA"};
    };
    Est03Ramo caixas;
    caixas.colunas = mais(linha, {codigoCaixa + " CODIGO_NOMENCLATURA",
                                  "DECODE(NVL(Q.BANDA,1), 1, NVL(NA_A.NOMENCLATURA,'Não Identificada'), "
                                  "NVL(NA_B.NOMENCLATURA,'Não Identificada')) NOMENCLATURA"});
    caixas.juncoes = {
        kLinha, "LEFT JOIN KIRVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = V.ID",
        "LEFT JOIN KIRVO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE",
        "LEFT JOIN KIRVO_PEC.NOMENCLATURA_ABATE NA_A ON NA_A.ID_NOMENCLATURA_ABATE = R.ID_NOMENCLATURA_ABATE",
        "LEFT JOIN KIRVO_PEC.NOMENCLATURA_ABATE NA_B ON NA_B.ID_NOMENCLATURA_ABATE = "
        "NVL(R.ID_NOMENCLATURA_ABATE_B,R.ID_NOMENCLATURA_ABATE)"};
    caixas.blocosChave = {chave(codigoCaixa)};
    Est03Ramo carcacas;
    carcacas.carcaca = true;
    carcacas.colunas =
        mais(linha, {codigoCarcaca + " CODIGO_NOMENCLATURA", "NVL(NA.NOMENCLATURA,'Não Identificada') NOMENCLATURA"});
    carcacas.juncoes = {
        kLinha, "LEFT JOIN KIRVO_PEC.NOMENCLATURA_ABATE NA ON NA.ID_NOMENCLATURA_ABATE = V.ID_NOMENCLATURA_ABATE"};
    carcacas.blocosChave = {chave(codigoCarcaca)};
    d.ramos = {caixas, carcacas};
    d.colunas = mais(mais({"TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA",
                           "TM.CODIGO_LINHA || ' ' || TM.DESC_LINHA DESCRICAO_LINHA", "TM.DESC_LINHA"},
                          produto("TM")),
                     {"TM.CODIGO_NOMENCLATURA", "TM.NOMENCLATURA"});
    d.medidas = medidas();
    d.grupo =
        mais({"TM.CODIGO_NOMENCLATURA", "TM.NOMENCLATURA", "TM.SEQUENCIAL_LINHA", "TM.CODIGO_LINHA", "TM.DESC_LINHA"},
             grupoProduto("TM"));
    // LPAD to ten places with zeros makes codes sort as numbers: '9' becomes '0000000009' and so
    // comes before '0000000010'.
    d.ordens = {{"P_ORDER_CODIGO",
                 "ORDER BY LPAD(TM.CODIGO_NOMENCLATURA,10,0), LPAD(TM.CODIGO_LINHA,10,0), "
                 "TO_NUMBER(TM.CODIGO_PRODUTO), TM.DESCRICAO_PRODUTO"},
                {"P_ORDER_DESCRICAO", "ORDER BY TM.NOMENCLATURA, TM.DESC_LINHA, TM.DESCRICAO_PRODUTO"}};
    d.lista = "Q_NomenclaturaAna";
    d.listaEnderecadas = "Q_NomenclaturaAnaEnderecada";
    d.chaves = {Est03Chave::Linha, Est03Chave::Nomenclatura};
    return d;
}

Est03Resumo loteSeparacao() {
    Est03Resumo d;
    d.nome = "Q_LoteSeparacao";
    d.quebras = {13};
    d.apelido = "TMP";
    // Inner joins keep only labels reached through automatic production, a pre-label with a
    // separation lot, and a sale order with a slaughter destination; other labels never appear
    // under this break.
    d.ramos =
        doisRamos({"TRUNC(V.DATA_PRODUCAO) DATA_PRODUCAO",
                   "TO_NUMBER(KIRVO.SO_NUMERO(V.CODIGO_PRODUTO)) N_CODIGO_PRODUTO", kSif, kValidade,
                   "KIRVO_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(S.DATA_LOTE , V.CODIGO_PRODUTO , S.SEQUENCIA_LOTE , "
                   "D.FORMATACAO_LOTE  ) ETIQUETA_LOTE"},
                  {"JOIN KIRVO_PCP.PRODUCAO_AUTOMATICA PA ON PA.ID_LOTE_ENTRADA = V.ID",
                   "JOIN KIRVO_PCP.PRE_ETIQUETA T ON T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA AND "
                   "V.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO",
                   "JOIN KIRVO_PCP.LOTE_SEPARACAO S ON S.ID_LOTE_SEPARACAO = T.ID_LOTE_SEPARACAO",
                   "JOIN KIRVO_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = T.ID_TABELA_PCP AND "
                   "IT.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO",
                   "JOIN KIRVO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA",
                   "JOIN KIRVO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE", kLinha});
    // Unlike Q_Produto there is no DIAS_VALIDADE, and the lot label leads both the columns and
    // every ordering.
    d.colunas = mais(mais({"TMP.ETIQUETA_LOTE"}, produto("TMP")),
                     {"TMP.DATA_PRODUCAO", "TMP.DATA_VALIDADE", "TMP.N_CODIGO_PRODUTO", "TMP.CODIGO_SIF",
                      "(TRUNC(SYSDATE) - TRUNC(TMP.DATA_PRODUCAO)) QTDE_DIAS"});
    d.medidas = medidasProduto();
    d.grupo = mais(mais({"TMP.ETIQUETA_LOTE"}, grupoProduto("TMP")),
                   {"TMP.DATA_PRODUCAO", "TMP.DATA_VALIDADE", "TMP.N_CODIGO_PRODUTO", "TMP.CODIGO_SIF"});
    d.ordens = {
        {"P_ORDER_CODIGO", "ORDER BY TMP.ETIQUETA_LOTE, TMP.N_CODIGO_PRODUTO, TMP.DATA_PRODUCAO, TMP.CODIGO_SIF"},
        {"P_ORDER_DESCRICAO", "ORDER BY TMP.ETIQUETA_LOTE, TMP.DESCRICAO_PRODUTO, TMP.DATA_PRODUCAO, TMP.CODIGO_SIF"},
        {"P_ORDER_VALIDADECOD",
         "ORDER BY TMP.ETIQUETA_LOTE, TMP.N_CODIGO_PRODUTO, TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE"},
        {"P_ORDER_VALIDADEDESC",
         "ORDER BY TMP.ETIQUETA_LOTE, TMP.DESCRICAO_PRODUTO, TMP.DATA_PRODUCAO, TMP.DATA_VALIDADE"}};
    d.lista = "Q_LoteSeparacaoAna";
    d.listaEnderecadas = "Q_LoteSeparacaoAnaEnderecadas";
    d.forma = Est03FormaLista::ComData;
    d.chaves = {Est03Chave::DataProducao, Est03Chave::Sif, Est03Chave::EtiquetaLote};
    return d;
}

Est03Resumo almoxarifado() {
    Est03Resumo d;
    d.nome = "Q_Almoxarifado";
    // Break 15; the branch columns read the warehouse name through alias A.
    d.quebras = {15};
    d.ramos = doisRamos({"V.CODIGO_ALMOXARIFADO", "A.NOME NOME_ALMOXARIFADO"});
    d.colunas = mais({"TM.CODIGO_ALMOXARIFADO", "TM.NOME_ALMOXARIFADO",
                      "TM.CODIGO_ALMOXARIFADO || ' ' || TM.NOME_ALMOXARIFADO DESCRICAO_ALMOXARIFADO"},
                     produto("TM"));
    d.medidas = medidas();
    d.grupo = mais({"TM.CODIGO_ALMOXARIFADO", "TM.NOME_ALMOXARIFADO"}, grupoProduto("TM"));
    d.ordens = {
        {"P_ORDER_CODIGO", "ORDER BY TM.CODIGO_ALMOXARIFADO, TO_NUMBER(TM.CODIGO_PRODUTO), TM.DESCRICAO_PRODUTO"},
        {"P_ORDER_DESCRICAO", "ORDER BY TM.NOME_ALMOXARIFADO, TM.DESCRICAO_PRODUTO"}};
    d.lista = "Q_AlmoxarifadoAna";
    d.listaEnderecadas = "Q_AlmoxarifadoAnaEnderecadas";
    d.chaves = {Est03Chave::Almoxarifado};
    return d;
}

}  // namespace

// The order here fixes the order of nomes() and decides which entry a lookup finds first. The
// local static is built once, on the first call, with initialisation that is thread-safe since
// C++11. It is returned by reference, so pointers into it stay valid until the program ends.
const std::vector<Est03Resumo>& est03Resumos() {
    static const std::vector<Est03Resumo> tabela = {
        linha(),      contrato(),  data(false),  data(true),     produtoData(),   camara(),      rastreabilidade(),
        grupo(false), grupo(true), linhaAbate(), nomenclatura(), loteSeparacao(), almoxarifado()};
    return tabela;
}

// A linear search on summary names only; list names and unknown names give nullptr.
const Est03Resumo* est03Resumo(const std::string& nome) {
    for (const Est03Resumo& d : est03Resumos())
        if (d.nome == nome)
            return &d;
    return nullptr;
}

}  // namespace stockreport
