/*
 * Builds the SQL text and parameters for the R200 panel's look-ups. search gives the list
 * statement for a base name and query gives the statement that fetches one description by :CHAVE;
 * both return nullopt for an unknown base name. Shared fragments are spliced into both: the
 * chamber and contract unions, the product, production-order and sales-order sources, and the
 * permitted-company condition. This way a list and a single look-up apply the same restrictions.
 * Parameters are read from R200Filter values, where 0 means "any" through DECODE(:X, 0, column,
 * :X). None of the returned parameter lists holds :CHAVE, so the caller binds it.
 */
#include "tracereport/R200Lookups.h"

#include <vector>

#include "platform/core/Variant.h"

namespace tracereport {

namespace {

// Wraps a numeric filter value into a named bind parameter through core::Variant.
formkit::SqlParameter value(const char* name, double v) { return {name, core::Variant(v)}; }

// Puts "\n" between parts and adds none at the end: {"A", "B"} gives "A\nB", and an empty vector
// gives an empty string.
std::string joinLines(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& addressPart : parts) {
        if (!text.empty())
            text += "\n";
        text += addressPart;
    }
    return text;
}

// The chamber and contract unions, each with its "no chamber" / "no contract" row.
const std::string chamberUnion = joinLines({
    "SELECT CODIGO_CAMARA \"Código\", DESCRICAO || ' - ' || CODIGO_CAMARA \"Câmara\", NUMERO_CAMARA \"Número Câmara\", "
    "ATIVO",
    "  FROM KIRVO_MAT.CAMARA",
    "UNION ALL",
    "SELECT -1, ' <Sem Câmara>', 0, 0 FROM DUAL",
});

// The "Odem Venda" alias is compared as written in query()'s WHERE, so changing it here means
// changing it there too. The -1 row lets a search offer, and a query resolve, the "no contract"
// choice.
const std::string contractUnion = joinLines({
    "SELECT ID_ORDEM_VENDA \"Odem Venda\", SUBSTR(DESCRICAO,1,55) \"Descrição\", NUMERO_REFERENCIA_CLIENTE \"Número "
    "ref.\"",
    "  FROM KIRVO_VEN.ORDEM_VENDA",
    " WHERE CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "   AND KIRVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
    "UNION ALL",
    "SELECT -1, ' <Sem Contrato>', ' ' FROM DUAL",
});

// Starts at FROM and ends inside the WHERE clause. Callers put a select list in front and may add
// "AND …" conditions after it. TO_NUMBER means a typed 101 matches a stored line code "0101".
const std::string productSources = joinLines({
    "  FROM KIRVO_VEN.PRODUTO P",
    "  JOIN KIRVO_VEN.LINHA L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA",
    " WHERE TO_NUMBER(L.CODIGO_LINHA) = DECODE(:CODIGO_LINHA, 0, TO_NUMBER(L.CODIGO_LINHA), :CODIGO_LINHA)",
    "   AND P.ID_TIPO_CONSERVACAO = DECODE(:ID_TIPO_CONSERVACAO, 0, P.ID_TIPO_CONSERVACAO, :ID_TIPO_CONSERVACAO)",
});

// Like productSources: the caller adds the select list and may add conditions or an ORDER BY.
const std::string productionOrderSources = joinLines({
    "  FROM KIRVO_PCP.TABELA_PCP TP",
    "  JOIN KIRVO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = TP.ID_LINHA_PRODUCAO",
    " WHERE TP.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, TP.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "   AND KIRVO.PERMISSAO_EMPRESA(TP.CODIGO_EMPRESA) = 1",
});

// Restricts by destination country and company. Both are bound separately, and each accepts 0 for
// "any".
const std::string salesOrderSources = joinLines({
    "  FROM KIRVO_VEN.ORDEM_VENDA OV",
    "  JOIN KIRVO_FIS.PAIS P ON OV.PAIS_DESTINO = P.ID_PAIS",
    " WHERE P.CODIGO_PAIS = DECODE(:CODIGO_PAIS, 0, P.CODIGO_PAIS, :CODIGO_PAIS)",
    "   AND OV.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, OV.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "   AND KIRVO.PERMISSAO_EMPRESA(OV.CODIGO_EMPRESA) = 1",
});

// A label lies in a warehouse of a company the user may see.
const char* const labelOfPermittedCompany =
    "   AND LE.CODIGO_ALMOXARIFADO IN (SELECT AP.CODIGO_ALMOXARIFADO FROM KIRVO_MAT.ALMOXARIFADO AP"
    " WHERE KIRVO.PERMISSAO_EMPRESA(AP.CODIGO_EMPRESA) = 1)";

// The boxes shipped or cancelled without an exit date, the ones the base-date filter cannot place.
R200Statement labelSearch(const R200Filter& f) {
    // The base statement, always bound with the final stock days and the product. With stockDaysTo
    // at 9999, only boxes produced within the last 9999 days of SYSDATE are listed.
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
        labelOfPermittedCompany,
    };
    // The product is bound in whatever form productCode.bound() gives.
    formkit::ParametrosSql parameters = {value("DIAS_ESTOQUE_FINAL", f.stockDaysTo),
                                         {"CODIGO_PRODUTO", f.productCode.bound()}};
    // Adds the condition and its parameter together, so every bind variable in the text has a
    // value. A zero filter adds neither.
    const auto ifNotZero = [&](double v, const char* condition, const char* name) {
        if (v == 0)
            return;
        sql.push_back(condition);
        parameters.push_back(value(name, v));
    };
    ifNotZero(f.productLine.value, "   AND NVL(TO_NUMBER(L.CODIGO_LINHA), 0) = :CODIGO_LINHA", "CODIGO_LINHA");
    ifNotZero(f.chamber.value, "   AND NVL(C.CODIGO_CAMARA, 0) = :CODIGO_CAMARA", "CODIGO_CAMARA");
    ifNotZero(f.warehouse.value, "   AND NVL(LE.CODIGO_ALMOXARIFADO, 0) = :CODIGO_ALMOXARIFADO", "CODIGO_ALMOXARIFADO");
    ifNotZero(f.pallet.value, "   AND NVL(LE.ID_PALLET, 0) = :ID_PALLET", "ID_PALLET");
    // The date condition is added only when the box is checked and both dates are set. value_or(0)
    // turns an empty editor into 0, which fails the test.
    if (f.productionDate && f.productionDateFrom.value_or(0) > 0 && f.productionDateTo.value_or(0) > 0) {
        sql.push_back(
            "   AND ((:FILTRA_DATA_PRODUCAO = 0) OR (:FILTRA_DATA_PRODUCAO = 1 AND LE.DATA_PRODUCAO BETWEEN "
            ":DATA_INICIAL AND :DATA_FINAL))");
        // Whenever the condition is added, this flag is 1, so the BETWEEN branch always applies.
        parameters.push_back(value("FILTRA_DATA_PRODUCAO", 1));
        parameters.push_back({"DATA_INICIAL", core::Variant::date(*f.productionDateFrom)});
        parameters.push_back({"DATA_FINAL", core::Variant::date(*f.productionDateTo)});
    }
    // The ORDER BY is pushed last, after any optional condition, so it ends the statement.
    sql.push_back(" ORDER BY LE.DATA_PRODUCAO DESC");
    return {joinLines(sql), parameters};
}

}  // namespace

// Builds the company parameter once. Only the warehouse, contract and production-order statements
// bind it alone; the sales-order statement binds it with the country.
std::optional<R200Statement> R200Lookups::search(const std::string& base, const R200Filter& f) {
    const auto company = value("CODIGO_EMPRESA", f.company.value);
    if (base == "Empresa")
        return R200Statement{
            joinLines({"SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\"",
                       "  FROM KIRVO_FIS.EMPRESA", " WHERE KIRVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
                       " ORDER BY CODIGO_EMPRESA ASC"}),
            {}};
    if (base == "Almoxarifado")
        return R200Statement{
            joinLines({"SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\"",
                       "  FROM KIRVO_MAT.ALMOXARIFADO A",
                       " WHERE A.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, A.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
                       "   AND KIRVO.PERMISSAO_EMPRESA(A.CODIGO_EMPRESA) = 1", " ORDER BY A.CODIGO_ALMOXARIFADO"}),
            {company}};
    if (base == "LinhaProduto")
        return R200Statement{"SELECT CODIGO_LINHA \"Código\", DESCRICAO \"Linha\"\n  FROM KIRVO_VEN.LINHA", {}};
    if (base == "Camara")
        return R200Statement{"SELECT * FROM (\n" + chamberUnion + "\n) ORDER BY \"Câmara\"", {}};
    if (base == "Contrato")
        return R200Statement{"SELECT * FROM (\n" + contractUnion + "\n) ORDER BY \"Descrição\"", {company}};
    if (base == "Conservacao")
        return R200Statement{joinLines({"SELECT ID_TIPO_CONSERVACAO \"Código\", DESCRICAO \"Descrição\"",
                                        "  FROM KIRVO_VEN.TIPO_CONSERVACAO", " ORDER BY ID_TIPO_CONSERVACAO"}),
                             {}};
    if (base == "Produto")
        return R200Statement{
            "SELECT P.CODIGO_PRODUTO \"Código Produto\", P.DESCRICAO \"Descrição\"\n" + productSources,
            {value("CODIGO_LINHA", f.productLine.value), value("ID_TIPO_CONSERVACAO", f.conservation.value)}};
    if (base == "MixProduto")
        return R200Statement{joinLines({"SELECT PM.ID_PRODUTO_MIX \"Código\", PM.DESCRICAO \"Descrição\"",
                                        "  FROM KIRVO_VEN.PRODUTO_MIX PM", " ORDER BY PM.ID_PRODUTO_MIX ASC"}),
                             {}};
    if (base == "Pallet")
        return R200Statement{joinLines({"SELECT P.ID_PALLET, P.DATA_ABERTURA", "  FROM KIRVO_PCP.PALLET P",
                                        " ORDER BY P.DATA_ABERTURA DESC"}),
                             {}};
    // Unlike the other bases, this list depends on many filters: stock days, product, line,
    // chamber, warehouse, pallet and production dates.
    if (base == "Etiqueta")
        return labelSearch(f);
    if (base == "Destino")
        return R200Statement{joinLines({"SELECT P.CODIGO_PAIS \"Código\", P.DESCRICAO \"Descrição\"",
                                        "  FROM KIRVO_FIS.PAIS P", " ORDER BY P.DESCRICAO ASC"}),
                             {}};
    if (base == "OrdemProducao")
        return R200Statement{
            "SELECT TP.ID_TABELA_PCP \"Código\", TP.DESCRICAO \"Descrição\", TP.DATA_PROGRAMACAO "
            "\"Data Programação\", LP.DESCRICAO \"Linha Produção\"\n" +
                productionOrderSources + "\n ORDER BY TP.DATA_PROGRAMACAO DESC",
            {company}};
    // The sales-order list is narrowed by both the destination country and the company, with 0
    // widening either one.
    if (base == "OrdemVenda")
        return R200Statement{"SELECT OV.ID_ORDEM_VENDA \"Código\", OV.DESCRICAO \"Descrição\"\n" + salesOrderSources +
                                 "\n ORDER BY OV.DATA_CRIACAO DESC",
                             {value("CODIGO_PAIS", f.destination.value), company}};
    return std::nullopt;
}

// Every statement returns the description as column DESCRICAO. The line look-up also returns
// SEQUENCIAL, and the product look-up also returns CODIGO, the code as stored.
std::optional<R200Statement> R200Lookups::query(const std::string& base, const R200Filter& f) {
    const auto company = value("CODIGO_EMPRESA", f.company.value);
    if (base == "Empresa")
        return R200Statement{
            "SELECT RAZAO_SOCIAL DESCRICAO FROM KIRVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CHAVE AND "
            "KIRVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
            {}};
    if (base == "Almoxarifado")
        return R200Statement{
            joinLines({"SELECT A.NOME DESCRICAO", "  FROM KIRVO_MAT.ALMOXARIFADO A",
                       " WHERE A.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, A.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
                       "   AND KIRVO.PERMISSAO_EMPRESA(A.CODIGO_EMPRESA) = 1",
                       "   AND A.CODIGO_ALMOXARIFADO = :CHAVE"}),
            {company}};
    if (base == "LinhaProduto")
        return R200Statement{
            "SELECT DESCRICAO, SEQUENCIAL_LINHA SEQUENCIAL FROM KIRVO_VEN.LINHA WHERE TO_NUMBER(CODIGO_LINHA) = :CHAVE",
            {}};
    if (base == "Camara")
        return R200Statement{"SELECT \"Câmara\" DESCRICAO FROM (\n" + chamberUnion + "\n) WHERE \"Código\" = :CHAVE",
                             {}};
    if (base == "Contrato")
        return R200Statement{
            "SELECT \"Descrição\" DESCRICAO FROM (\n" + contractUnion + "\n) WHERE \"Odem Venda\" = :CHAVE", {company}};
    if (base == "Conservacao")
        return R200Statement{"SELECT DESCRICAO FROM KIRVO_VEN.TIPO_CONSERVACAO WHERE ID_TIPO_CONSERVACAO = :CHAVE", {}};
    if (base == "Produto")
        return R200Statement{
            "SELECT P.DESCRICAO, P.CODIGO_PRODUTO CODIGO\n" + productSources + "\n   AND P.CODIGO_PRODUTO = :CHAVE",
            {value("CODIGO_LINHA", f.productLine.value), value("ID_TIPO_CONSERVACAO", f.conservation.value)}};
    if (base == "MixProduto")
        return R200Statement{"SELECT PM.DESCRICAO FROM KIRVO_VEN.PRODUTO_MIX PM WHERE PM.ID_PRODUTO_MIX = :CHAVE", {}};
    if (base == "Pallet")
        return R200Statement{"SELECT P.DATA_ABERTURA DESCRICAO FROM KIRVO_PCP.PALLET P WHERE P.ID_PALLET = :CHAVE", {}};
    if (base == "Etiqueta")
        return R200Statement{
            // The numeric key is turned into text to match NUMERO_CAIXA. The description joins the
            // product and production date with '-'.
            joinLines({"SELECT PR.DESCRICAO || '-' || LE.DATA_PRODUCAO DESCRICAO", "  FROM KIRVO_PCP.LOTE_ENTRADA LE",
                       "  JOIN KIRVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO",
                       " WHERE LE.NUMERO_CAIXA = TO_CHAR(:CHAVE)", labelOfPermittedCompany}),
            {}};
    if (base == "Destino")
        return R200Statement{"SELECT P.DESCRICAO FROM KIRVO_FIS.PAIS P WHERE P.CODIGO_PAIS = :CHAVE", {}};
    if (base == "OrdemProducao")
        return R200Statement{"SELECT TP.DESCRICAO\n" + productionOrderSources + "\n   AND TP.ID_TABELA_PCP = :CHAVE",
                             {company}};
    if (base == "OrdemVenda")
        return R200Statement{"SELECT OV.DESCRICAO\n" + salesOrderSources + "\n   AND OV.ID_ORDEM_VENDA = :CHAVE",
                             {value("CODIGO_PAIS", f.destination.value), company}};
    return std::nullopt;
}

// Returns the SQL text only; the caller binds :CODIGO_EMPRESA.
std::string R200Lookups::defaultWarehouse() {
    return "SELECT P.ALMOXARIFADO_PADRAO FROM KIRVO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";
}

}  // namespace tracereport
