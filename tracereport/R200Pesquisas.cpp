/*
 * Builds the SQL text and named parameters for the R200 code filters, one search list and one
 * single-code look-up per trio, chosen by comparing the base name. Each statement is joined line
 * by line with linhas. Shared fragments (the chamber and contract unions, and the product,
 * production-order and sales-order sources) are reused so that a search and its look-up filter the
 * same rows. Values of other filter boxes are bound as doubles, and DECODE turns a 0 into every
 * value. The look-up's :CHAVE is left for the caller to bind, and an unknown base gives nullopt
 * from both pesquisa and consulta.
 */
#include "tracereport/R200Pesquisas.h"

#include <vector>

#include "platform/core/Variant.h"

namespace tracereport {

namespace {

// Every filter code here is bound as a double, so a code of 12 goes out as 12.0.
formkit::ParametroSql valor(const char* nome, double v) { return {nome, core::Variant(v)}; }

// Puts a newline only between parts, never leading or trailing: {"A","B"} gives "A\nB" and an
// empty list gives an empty string, so callers that append a fragment add their own "\n".
std::string linhas(const std::vector<std::string>& partes) {
    std::string texto;
    for (const std::string& parte : partes) {
        if (!texto.empty())
            texto += "\n";
        texto += parte;
    }
    return texto;
}

// The chamber and contract unions, each with its "no chamber" / "no contract" row.
const std::string unionCamara = linhas({
    "SELECT CODIGO_CAMARA \"Código\", DESCRICAO || ' - ' || CODIGO_CAMARA \"Câmara\", NUMERO_CAMARA \"Número Câmara\", "
    "ATIVO",
    "  FROM KIRVO_MAT.CAMARA",
    "UNION ALL",
    "SELECT -1, ' <Sem Câmara>', 0, 0 FROM DUAL",
});

// The company test uses DECODE, so a bound 0 lists every company's orders. Both the search and the
// look-up wrap this union in an outer SELECT, which is why its columns carry quoted aliases that
// the outer query orders and filters by.
const std::string unionContrato = linhas({
    "SELECT ID_ORDEM_VENDA \"Odem Venda\", SUBSTR(DESCRICAO,1,55) \"Descrição\", NUMERO_REFERENCIA_CLIENTE \"Número "
    "ref.\"",
    "  FROM KIRVO_VEN.ORDEM_VENDA",
    " WHERE CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "UNION ALL",
    "SELECT -1, ' <Sem Contrato>', ' ' FROM DUAL",
});

// The line test compares TO_NUMBER(CODIGO_LINHA), so a stored '07' matches a bound 7. A 0 for line
// or conservation type keeps every row. The fragment ends inside the WHERE clause so the look-up
// can append its own AND.
const std::string fontesProduto = linhas({
    "  FROM KIRVO_VEN.PRODUTO P",
    "  JOIN KIRVO_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA",
    " WHERE TO_NUMBER(L.CODIGO_LINHA) = DECODE(:CODIGO_LINHA, 0, TO_NUMBER(L.CODIGO_LINHA), :CODIGO_LINHA)",
    "   AND P.ID_TIPO_CONSERVACAO = DECODE(:ID_TIPO_CONSERVACAO, 0, P.ID_TIPO_CONSERVACAO, :ID_TIPO_CONSERVACAO)",
});

// Production orders joined to their production line, limited to the bound company unless it is 0.
const std::string fontesOrdemProducao = linhas({
    "  FROM KIRVO_PCP.TABELA_PCP TP",
    "  JOIN KIRVO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO",
    " WHERE TP.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, TP.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
});

// Sales orders joined to their destination country; the country and company tests each apply only
// when the bound value is nonzero.
const std::string fontesOrdemVenda = linhas({
    "  FROM KIRVO_VEN.ORDEM_VENDA OV",
    "  JOIN KIRVO_FIS.PAIS P ON OV.PAIS_DESTINO = P.ID_PAIS",
    " WHERE P.CODIGO_PAIS = DECODE(:CODIGO_PAIS, 0, P.CODIGO_PAIS, :CODIGO_PAIS)",
    "   AND OV.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, OV.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
});

// The boxes shipped or cancelled without an exit date, the ones the base-date filter cannot place.
ComandoR200 pesquisaEtiqueta(const R200Filtro& f) {
    // The fixed part keeps boxes produced within the last DIAS_ESTOQUE_FINAL days: with
    // diasEstoqueFim 30, a box produced 40 days ago is left out. The product test keeps every
    // product when the bound value is 0.
    std::vector<std::string> sql = {
        "SELECT LE.NUMERO_CAIXA \"Etiqueta\", PR.DESCRICAO \"Produto\", LE.PESO \"Peso\", LE.DATA_PRODUCAO \"Data "
        "Produção\"",
        "  FROM KIRVO_PCP.LOTE_ENTRADA LE, KIRVO_VEN.PRODUTO PR, KIRVO_MAT.CAMARA C, KIRVO_VEN.LINHA L",
        " WHERE LE.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO",
        "   AND LE.ID_CAMARA = C.ID_CAMARA(+)",
        "   AND PR.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA",
        "   AND NVL(LE.EXPEDIDO,0)+NVL(LE.CANCELADO,0) > 0",
        "   AND LE.DATA_MOVIMENTACAO_SAIDA IS NULL",
        "   AND LE.DATA_PRODUCAO >= (SYSDATE - :DIAS_ESTOQUE_FINAL)",
        "   AND PR.CODIGO_PRODUTO = DECODE(:CODIGO_PRODUTO, 0, PR.CODIGO_PRODUTO, :CODIGO_PRODUTO)",
    };
    formkit::ParametrosSql parametros = {valor("DIAS_ESTOQUE_FINAL", f.diasEstoqueFim),
                                         {"CODIGO_PRODUTO", f.productCode.bound()}};
    // Appends a condition and its bind only for a nonzero box value, so a box at 0 adds neither
    // text nor parameter; each condition's placeholder matches the name passed with it.
    const auto seNaoZero = [&](double v, const char* condicao, const char* nome) {
        if (v == 0)
            return;
        sql.push_back(condicao);
        parametros.push_back(valor(nome, v));
    };
    // NVL puts a row that lacks a line, chamber, warehouse or pallet at 0, which a nonzero filter
    // never matches; the outer join to CAMARA leaves C.CODIGO_CAMARA null for boxes without a
    // chamber.
    seNaoZero(f.linhaProduto.valor, "   AND NVL(TO_NUMBER(L.CODIGO_LINHA), 0) = :CODIGO_LINHA", "CODIGO_LINHA");
    seNaoZero(f.camara.valor, "   AND NVL(C.CODIGO_CAMARA, 0) = :CODIGO_CAMARA", "CODIGO_CAMARA");
    seNaoZero(f.almoxarifado.valor, "   AND NVL(LE.CODIGO_ALMOXARIFADO, 0) = :CODIGO_ALMOXARIFADO",
              "CODIGO_ALMOXARIFADO");
    seNaoZero(f.pallet.valor, "   AND NVL(LE.ID_PALLET, 0) = :ID_PALLET", "ID_PALLET");
    // The range applies only when the production-date box is on and both ends are set and
    // positive. A missing end becomes 0 through value_or and drops the whole range, not one side.
    // FILTRA_DATA_PRODUCAO is always bound as 1 here.
    if (f.dataProducao && f.dataProducaoIni.value_or(0) > 0 && f.dataProducaoFim.value_or(0) > 0) {
        sql.push_back(
            "   AND ((:FILTRA_DATA_PRODUCAO = 0) OR (:FILTRA_DATA_PRODUCAO = 1 AND LE.DATA_PRODUCAO BETWEEN "
            ":DATA_INICIAL AND :DATA_FINAL))");
        parametros.push_back(valor("FILTRA_DATA_PRODUCAO", 1));
        parametros.push_back({"DATA_INICIAL", core::Variant::date(*f.dataProducaoIni)});
        parametros.push_back({"DATA_FINAL", core::Variant::date(*f.dataProducaoFim)});
    }
    // ORDER BY must come after every optional condition has been appended.
    sql.push_back(" ORDER BY LE.DATA_PRODUCAO DESC");
    return {linhas(sql), parametros};
}

}  // namespace

std::optional<ComandoR200> R200Pesquisas::pesquisa(const std::string& base, const R200Filtro& f) {
    const auto empresa = valor("CODIGO_EMPRESA", f.empresa.valor);
    // Lists only companies for which KIRVO.PERMISSAO_EMPRESA returns 1 and binds nothing.
    if (base == "Empresa")
        return ComandoR200{
            linhas({"SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\"",
                    "  FROM KIRVO_FIS.EMPRESA", " WHERE KIRVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
                    " ORDER BY CODIGO_EMPRESA ASC"}),
            {}};
    // Warehouses of the company in the company box, or of every company when it holds 0.
    if (base == "Almoxarifado")
        return ComandoR200{
            linhas({"SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\"", "  FROM KIRVO_MAT.ALMOXARIFADO A",
                    " WHERE A.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, A.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
                    " ORDER BY A.CODIGO_ALMOXARIFADO"}),
            {empresa}};
    if (base == "LinhaProduto")
        return ComandoR200{"SELECT CODIGO_LINHA \"Código\", DESCRICAO \"Linha\"\n  FROM KIRVO_VEN.LINHA", {}};
    // Wrapping the union lets ORDER BY use the "Câmara" alias across both branches, including the
    // -1 row.
    if (base == "Camara")
        return ComandoR200{"SELECT * FROM (\n" + unionCamara + "\n) ORDER BY \"Câmara\"", {}};
    // Ordered by the outer "Descrição" alias; the inner union filters by company.
    if (base == "Contrato")
        return ComandoR200{"SELECT * FROM (\n" + unionContrato + "\n) ORDER BY \"Descrição\"", {empresa}};
    if (base == "Conservacao")
        return ComandoR200{linhas({"SELECT ID_TIPO_CONSERVACAO \"Código\", DESCRICAO \"Descrição\"",
                                   "  FROM KIRVO_VEN.TIPO_CONSERVACAO", " ORDER BY ID_TIPO_CONSERVACAO"}),
                           {}};
    if (base == "Produto")
        return ComandoR200{
            "SELECT P.CODIGO_PRODUTO \"Código Produto\", P.DESCRICAO \"Descrição\"\n" + fontesProduto,
            {valor("CODIGO_LINHA", f.linhaProduto.valor), valor("ID_TIPO_CONSERVACAO", f.conservacao.valor)}};
    if (base == "MixProduto")
        return ComandoR200{linhas({"SELECT PM.ID_PRODUTO_MIX \"Código\", PM.DESCRICAO \"Descrição\"",
                                   "  FROM KIRVO_VEN.PRODUTO_MIX PM", " ORDER BY PM.ID_PRODUTO_MIX ASC"}),
                           {}};
    if (base == "Pallet")
        return ComandoR200{linhas({"SELECT P.ID_PALLET, P.DATA_ABERTURA", "  FROM KIRVO_PCP.PALLET P",
                                   " ORDER BY P.DATA_ABERTURA DESC"}),
                           {}};
    // The label search is the only one whose text depends on the filter, so it is built in
    // pesquisaEtiqueta.
    if (base == "Etiqueta")
        return pesquisaEtiqueta(f);
    if (base == "Destino")
        return ComandoR200{linhas({"SELECT P.CODIGO_PAIS \"Código\", P.DESCRICAO \"Descrição\"",
                                   "  FROM KIRVO_FIS.PAIS P", " ORDER BY P.DESCRICAO ASC"}),
                           {}};
    if (base == "OrdemProducao")
        return ComandoR200{
            "SELECT TP.ID_TABELA_PCP \"Código\", TP.DESCRICAO \"Descrição\", TP.DATA_PROGRAMACAO "
            "\"Data Programação\", LP.DESCRICAO \"Linha Produção\"\n" +
                fontesOrdemProducao + "\n ORDER BY TP.DATA_PROGRAMACAO DESC",
            {empresa}};
    // Binds the destination box as the country and the company box, both 0 for every value.
    if (base == "OrdemVenda")
        return ComandoR200{"SELECT OV.ID_ORDEM_VENDA \"Código\", OV.DESCRICAO \"Descrição\"\n" + fontesOrdemVenda +
                               "\n ORDER BY OV.DATA_CRIACAO DESC",
                           {valor("CODIGO_PAIS", f.destino.valor), empresa}};
    // Any other name, including a misspelled one, has no search.
    return std::nullopt;
}

// Mirrors pesquisa's filters but selects only DESCRICAO (plus SEQUENCIAL for lines and CODIGO for
// products) and adds :CHAVE, which is not among the returned parameters, so the caller must bind
// it. A typed code that the other boxes exclude finds no row.
std::optional<ComandoR200> R200Pesquisas::consulta(const std::string& base, const R200Filtro& f) {
    const auto empresa = valor("CODIGO_EMPRESA", f.empresa.valor);
    // A company the user may not see finds no row, as it is also absent from the search.
    if (base == "Empresa")
        return ComandoR200{
            "SELECT RAZAO_SOCIAL DESCRICAO FROM KIRVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CHAVE AND "
            "KIRVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
            {}};
    if (base == "Almoxarifado")
        return ComandoR200{
            linhas({"SELECT A.NOME DESCRICAO", "  FROM KIRVO_MAT.ALMOXARIFADO A",
                    " WHERE A.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, A.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
                    "   AND A.CODIGO_ALMOXARIFADO = :CHAVE"}),
            {empresa}};
    // The code is compared as a number, so a typed 7 finds a stored '07'; SEQUENCIAL returns the
    // line's sequential beside its description.
    if (base == "LinhaProduto")
        return ComandoR200{
            "SELECT DESCRICAO, SEQUENCIAL_LINHA SEQUENCIAL FROM KIRVO_VEN.LINHA WHERE TO_NUMBER(CODIGO_LINHA) = :CHAVE",
            {}};
    // Looked up through the same union, so code -1 resolves to ' <Sem Câmara>'.
    if (base == "Camara")
        return ComandoR200{"SELECT \"Câmara\" DESCRICAO FROM (\n" + unionCamara + "\n) WHERE \"Código\" = :CHAVE", {}};
    // Through the union, -1 resolves to ' <Sem Contrato>' and other codes only within the bound
    // company.
    if (base == "Contrato")
        return ComandoR200{
            "SELECT \"Descrição\" DESCRICAO FROM (\n" + unionContrato + "\n) WHERE \"Odem Venda\" = :CHAVE", {empresa}};
    if (base == "Conservacao")
        return ComandoR200{"SELECT DESCRICAO FROM KIRVO_VEN.TIPO_CONSERVACAO WHERE ID_TIPO_CONSERVACAO = :CHAVE", {}};
    // Appends the code test to fontesProduto, so a product outside the chosen line or conservation
    // type is not found.
    if (base == "Produto")
        return ComandoR200{
            "SELECT P.DESCRICAO, P.CODIGO_PRODUTO CODIGO\n" + fontesProduto + "\n   AND P.CODIGO_PRODUTO = :CHAVE",
            {valor("CODIGO_LINHA", f.linhaProduto.valor), valor("ID_TIPO_CONSERVACAO", f.conservacao.valor)}};
    if (base == "MixProduto")
        return ComandoR200{"SELECT PM.DESCRICAO FROM KIRVO_VEN.PRODUTO_MIX PM WHERE PM.ID_PRODUTO_MIX = :CHAVE", {}};
    // A pallet has no description, so its opening date is returned as DESCRICAO.
    if (base == "Pallet")
        return ComandoR200{"SELECT P.DATA_ABERTURA DESCRICAO FROM KIRVO_PCP.PALLET P WHERE P.ID_PALLET = :CHAVE", {}};
    if (base == "Etiqueta")
        return ComandoR200{
            // :CHAVE is converted with TO_CHAR because NUMERO_CAIXA is compared as text; the
            // description is the product joined to the production date by '-'.
            linhas({"SELECT PR.DESCRICAO || '-' || LE.DATA_PRODUCAO DESCRICAO", "  FROM KIRVO_PCP.LOTE_ENTRADA LE",
                    "  JOIN KIRVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO",
                    " WHERE LE.NUMERO_CAIXA = TO_CHAR(:CHAVE)"}),
            {}};
    if (base == "Destino")
        return ComandoR200{"SELECT P.DESCRICAO FROM KIRVO_FIS.PAIS P WHERE P.CODIGO_PAIS = :CHAVE", {}};
    // The production order is found only within the bound company, or any company for 0.
    if (base == "OrdemProducao")
        return ComandoR200{"SELECT TP.DESCRICAO\n" + fontesOrdemProducao + "\n   AND TP.ID_TABELA_PCP = :CHAVE",
                           {empresa}};
    // The sales order must match both the destination and the company boxes unless they are 0.
    if (base == "OrdemVenda")
        return ComandoR200{"SELECT OV.DESCRICAO\n" + fontesOrdemVenda + "\n   AND OV.ID_ORDEM_VENDA = :CHAVE",
                           {valor("CODIGO_PAIS", f.destino.valor), empresa}};
    // No look-up exists for any other base.
    return std::nullopt;
}

// Returns only the text; the caller binds :CODIGO_EMPRESA and reads ALMOXARIFADO_PADRAO.
std::string R200Pesquisas::almoxarifadoPadrao() {
    return "SELECT P.ALMOXARIFADO_PADRAO FROM KIRVO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";
}

}  // namespace tracereport
