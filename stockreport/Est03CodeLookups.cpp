/*
 * Runs the code look-ups on Data_Base. Found codes come back as a FoundCode or a Variant
 * description, and a missing one as nullopt or, for descriptions, whatever the host routine
 * returns. The warehouse look-up reuses the search list's SQL as a subquery, so the box and the
 * search agree. Each query binds its parameters by name, opens, and returns nullopt on an empty
 * result.
 */
#include "stockreport/Est03CodeLookups.h"

#include <vector>

#include "hostdb/HostRoutines.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "stockreport/Connection.h"

namespace stockreport {

namespace {

void setSqlLines(sql::Query& query, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        query.addLine(line);
}

// Every description comes from the table's DESCRICAO column through the host routine, keyed by the
// code as a double; only contractName adds a condition.
core::Variant described(const char* table, const char* keyField, double code, const std::string& condition = "") {
    return hostdb::BuscaValor(table, "DESCRICAO", keyField, condition, core::Variant(code), Data_Base);
}

}  // namespace

// Oracle's decode lets :codigo_empresa 0 match every company, with the same bind used in both
// places; the permission call then keeps only companies the user may see.
std::string warehouseListSql() {
    return "select a.codigo_almoxarifado \"Código\", a.nome \"Descrição\", a.ativo\n"
           "  from kirvo_mat.almoxarifado a\n"
           " where a.codigo_empresa = decode(:codigo_empresa,0,a.codigo_empresa,:codigo_empresa)\n"
           "   and kirvo.permissao_empresa(a.codigo_empresa) = 1\n"
           " order by a.codigo_almoxarifado";
}

std::optional<FoundCode> findWarehouse(int64_t company, const std::string& code) {
    sql::Query query(Data_Base);
    // Wrapping the search list keeps its company and permission filters, so a code the search
    // would not list is not found either.
    setSqlLines(query,
                {" SELECT T.* FROM ( ", warehouseListSql(), " ) T", " WHERE T.\"Código\" = :codigo_almoxarifado"});
    query.paramByName("codigo_empresa").setAsFloat(static_cast<double>(company));
    query.paramByName("codigo_almoxarifado").setAsString(code);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    return FoundCode{query.fieldByName("Código").asString(), query.fieldByName("Descrição").asString()};
}

core::Variant roomName(int64_t code) {
    return described("KIRVO_MAT.CAMARA", "CODIGO_CAMARA", static_cast<double>(code));
}

core::Variant contractName(int64_t code) {
    return described("KIRVO_VEN.ORDEM_VENDA", "ID_ORDEM_VENDA", static_cast<double>(code),
                     "CODIGO_EMPRESA IS NULL OR KIRVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1");
}

core::Variant conservationName(int64_t code) {
    return described("KIRVO_VEN.TIPO_CONSERVACAO", "ID_TIPO_CONSERVACAO", static_cast<double>(code));
}

core::Variant mixName(double code) { return described("KIRVO_VEN.PRODUTO_MIX", "ID_PRODUTO_MIX", code); }

std::optional<FoundCode> findProduct(const std::string& line, double conservation, double code) {
    sql::Query query(Data_Base);
    // The stored code comes along: a typed 101 finds the product stored as "0101", which the run binds.
    setSqlLines(
        query,
        {" Select p.descricao, p.codigo_produto from kirvo_ven.produto p , kirvo_ven.linha l ",
         "   where l.codigo_linha  = decode(:codigo_linha,0,codigo_linha,:codigo_linha) ",
         "     and p.id_tipo_conservacao = decode(:id_tipo_conservacao,0,id_tipo_conservacao,:id_tipo_conservacao) ",
         "     and p.codigo_produto  = :codigo_produto  and l.sequencial_linha = p.sequencial_linha "});
    // Products join their line on sequencial_linha, so a line code other than "0" keeps only that
    // line's products.
    query.paramByName("codigo_linha").setAsString(line);
    query.paramByName("id_tipo_conservacao").setAsFloat(conservation);
    query.paramByName("codigo_produto").setAsFloat(code);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    return FoundCode{query.fieldByName("codigo_produto").asString(), query.fieldByName("descricao").asString()};
}

std::optional<FoundCode> findAddress(int64_t room, int64_t warehouse, int64_t code) {
    sql::Query query(Data_Base);
    setSqlLines(query,
                {"select e.busca", " ,    e.descricao", " ,    e.id_endereco_almoxarifado", " from kirvo_mat.camara c",
                 "inner join  kirvo_mat.endereco_almoxarifado e", "        on c.id_camara = e.id_camara",
                 "where c.codigo_camara       = decode(nvl(:codigo_camara,0),0,c.codigo_camara,:codigo_camara)",
                 "  and e.codigo_almoxarifado = "
                 "decode(nvl(:codigo_almoxarifado,0),0,e.codigo_almoxarifado,:codigo_almoxarifado)",
                 "  and e.busca               = :codigo_endereco",
                 "  and e.codigo_almoxarifado in (select a.codigo_almoxarifado from kirvo_mat.almoxarifado a",
                 "                                 where kirvo.permissao_empresa(a.codigo_empresa) = 1)"});
    // nvl turns a null room or location into 0 before decode, so both null and 0 mean any; the
    // address must match e.busca exactly, and only locations of permitted companies count.
    query.paramByName("codigo_camara").setAsFloat(static_cast<double>(room));
    query.paramByName("codigo_almoxarifado").setAsFloat(static_cast<double>(warehouse));
    query.paramByName("codigo_endereco").setAsFloat(static_cast<double>(code));
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    return FoundCode{query.fieldByName("id_endereco_almoxarifado").asString(),
                     query.fieldByName("descricao").asString()};
}

}  // namespace stockreport
