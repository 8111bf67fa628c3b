/*
 * Maps host dataset column names to API field names and JSON kinds, and builds the eight global
 * mapping lists from constant tables. mappingList copies a table into a new list in table order,
 * so look-ups by index and by column follow that order. BuildApiFieldMaps replaces each global,
 * and FreeApiFieldMaps leaves each one empty. A column of a single space marks an API field that
 * no dataset column fills.
 */
#include "traceplugin/MapeamentoDadosParaJSON.h"

#include "platform/core/Text.h"

namespace traceplugin {

std::unique_ptr<MappingList> SlaughterScheduleFieldMap;
std::unique_ptr<MappingList> ProducerInvoiceFieldMap;
std::unique_ptr<MappingList> CarcassFieldMap;
std::unique_ptr<MappingList> CarcassWeightBatchFieldMap;
std::unique_ptr<MappingList> CarcassWeightFieldMap;
std::unique_ptr<MappingList> CarcassBatchFieldMap;
std::unique_ptr<MappingList> SupplierBatchFieldMap;
std::unique_ptr<MappingList> CarcassSideFieldMap;

// Appends an owned entry. Duplicates are kept, so a later line with the same column never shadows
// the first.
void MappingList::Add(const std::string& column, const std::string& api, TJSONTipoCampo kind) {
    entries_.push_back(std::make_unique<TDeDadosParaJSON>(column, api, kind));
}

// Compares each entry in turn through core::SameText and returns the first match. For example,
// "data_abate" finds DATA_ABATE at index 0 of the carcass weight map.
int MappingList::IndexOf(const std::string& column) const {
    for (int i = 0; i < Count(); ++i)
        if (core::SameText(entries_[i]->NomeColunaDataSet(), column))
            return i;
    return -1;
}

// Built on IndexOf: -1 gives null, and any other index gives the entry the list still owns. The
// pointer is valid only while the list lives.
const TDeDadosParaJSON* MappingList::Find(const std::string& column) const {
    const int index = IndexOf(column);
    return index < 0 ? nullptr : entries_[index].get();
}

namespace {

// One line of a constant table. Add copies the literals into the entry's strings.
struct Entry {
    const char* column;  // " " for API fields that no dataset column fills
    const char* api;
    TJSONTipoCampo kind;
};

// N is deduced from the array, so adding a line to a table needs no count kept elsewhere.
template <size_t N>
std::unique_ptr<MappingList> mappingList(const Entry (&entries)[N]) {
    auto result = std::make_unique<MappingList>();
    for (const Entry& e : entries)
        result->Add(e.column, e.api, e.kind);
    return result;
}

using enum TJSONTipoCampo;

// 36 lines with upper-case column names. Five API fields have no source column and carry " " in
// its place.
const Entry slaughterScheduleFieldMap[] = {
    {"NUMERO_ORDEM_PRODUCAO", "nr_op", tpString},
    {"DATA_ABATE", "dt_abate", tpDate},
    {"CNPJ_FRIGORIFICO", "cnpj_emp_destino", tpString},
    {"PROPRIEDADE_RURAL", "faz_nome", tpString},
    {"NUMERO_CAR", "faz_num_car", tpString},
    {"INCRA", "faz_num_incra", tpString},
    {" ", "faz_num_lar_lau", tpString},
    {" ", "faz_num_licenca_ambiental", tpString},
    {" ", "faz_num_licenca_operacao", tpString},
    {"NIRF", "faz_num_nirf", tpString},
    {" ", "faz_num_sisbov", tpString},
    {"PROPRIEDADE_ENDERECO", "faz_endereco", tpString},
    {"PROPRIEDADE_CIDADE", "faz_cidade", tpString},
    {"PROPRIEDADE_ESTADO", "faz_estado", tpString},
    {"PROPRIEDADE_CEP", "faz_cep", tpString},
    {"ID_LOTE_ECOTRACE", "nr_lote_abate", tpString},
    {"SEQUENCIA", "nr_escala_abate", tpString},
    {"SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", tpString},
    {"CURRAIS", "nr_currais", tpString},
    {"SIGLA", "mercado", tpString},
    {"QUANTIDADE", "qtde", tpInteger},
    {"ESPECIE", "tipo_animal", tpString},
    {"GTAS", "gtas", tpString},
    {"NOME_PRODUTOR", "prod_nome_razaosocial", tpString},
    {"CNPJ_PROPRIEDADE", "prod_cpf_cnpj", tpString},
    {"INSCRICAO_PRODUTOR", "prod_num_ie", tpString},
    {"NUMERO_RG", "prod_rg", tpString},
    {"RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", tpString},
    {"DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", tpDate},
    {"ENDERECO", "prod_endereco", tpString},
    {"CIDADE", "prod_cidade", tpString},
    {"UF", "prod_estado", tpString},
    {"CEP", "prod_cep", tpString},
    {"E_MAIL", "prod_email", tpString},
    {" ", "dt_alteracao_escala", tpDate},
    {"NUMERO_MONITORAMENTO_TAC", "id_monitoramento", tpString},
};

// Three invoice fields, all strings.
const Entry producerInvoiceFieldMap[] = {
    {"CHAVE_ACESSO", "chave", tpString},
    {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero", tpString},
    {"SERIE", "serie", tpString},
};

// Most carcass columns are lower case and equal the API field without its in_ prefix. in_dif has
// the same name on both sides.
const Entry carcassFieldMap[] = {
    {"id_acabamento", "in_id_acabamento", tpInteger},
    {"id_conformacao", "in_id_conformacao", tpInteger},
    {"id_contusao", "in_flag_contusao", tpInteger},
    {"data_abate", "in_dt_abate", tpDate},
    {"id_destino_abate", "in_id_destino_abate", tpInteger},
    {"id_destino_mercado", "in_id_destino_mercado", tpNumeric},
    {"st_genero_animal", "in_st_genero_animal", tpString},
    {"st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", tpString},
    {"id_escala_abate", "in_nr_escala_abate", tpInteger},
    {"id_empresa_abate", "in_id_empresa_abate", tpString},
    {"st_forn_ie", "in_st_forn_ie", tpString},
    {"id_status_integracao", "in_id_status_integracao", tpInteger},
    {"nr_banda", "in_nr_banda", tpInteger},
    {"id_maturidade", "in_id_maturidade", tpInteger},
    {"nr_lote_abate", "in_nr_lote_abate", tpString},
    {"id_raca", "in_id_raca", tpInteger},
    {"nr_sequencial", "in_nr_sequencial", tpInteger},
    {"nr_sequencial_final", "in_nr_sequencial_final", tpInteger},
    {"st_sisbov", "in_st_sisbov", tpString},
    {"st_chip", "in_st_chip", tpString},
    {"peso", "in_peso", tpNumeric},
    {"in_dif", "in_dif", tpString},
    {"cod_barra_ind", "in_cod_barra_ind", tpString},
};

// The weight map plus the batch id (ID_LOTE_ECOTRACE). Column names repeat across maps, since each
// list is searched on its own.
const Entry carcassWeightBatchFieldMap[] = {
    {"DATA_ABATE", "in_dt_abate", tpDate},
    {"SEQUENCIA", "in_nr_sequencial", tpInteger},
    {"CARCACA", "in_nr_banda", tpInteger},
    {"PESO", "in_peso", tpNumeric},
    {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
};

// Four lines, all shared with the weight-batch map.
const Entry carcassWeightFieldMap[] = {
    {"DATA_ABATE", "in_dt_abate", tpDate},
    {"SEQUENCIA", "in_nr_sequencial", tpInteger},
    {"CARCACA", "in_nr_banda", tpInteger},
    {"PESO", "in_peso", tpNumeric},
};

// The weight map with PESO swapped for the batch id.
const Entry carcassBatchFieldMap[] = {
    {"DATA_ABATE", "in_dt_abate", tpDate},
    {"SEQUENCIA", "in_nr_sequencial", tpInteger},
    {"CARCACA", "in_nr_banda", tpInteger},
    {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
};

// Supplier-batch fields take the v_ prefix where the carcass maps use in_.
const Entry supplierBatchFieldMap[] = {
    {"data_abate", "v_dt_abate", tpDate},
    {"st_forn_cpf_cnpj", "v_forn_cpf_cnpj", tpString},
    {"st_forn_ie", "v_forn_ie", tpString},
    {"forn_nfs", "v_forn_nfes", tpString},
    {"nr_lote_abate", "v_nr_lote_abate", tpString},
    {"nr_sequencial", "v_nr_sequencial", tpInteger},
    {"nr_sequencial_final", "v_nr_sequencial_final", tpInteger},
    {"id_escala_abate", "v_nr_escala_abate", tpInteger},
};

// This map names the date column dt_abate, where the carcass map has data_abate. Each list keeps
// the spelling its own columns use.
const Entry carcassSideFieldMap[] = {
    {"dt_abate", "in_dt_abate", tpDate},
    {"nr_sequencial", "in_nr_sequencial", tpInteger},
    {"nr_lote_abate", "in_nr_lote_abate", tpString},
    {"nr_lado", "in_nr_lado", tpInteger},
};

}  // namespace

// Each assignment frees the previous list with its entries, so calling this twice still leaves one
// set of lists.
void BuildApiFieldMaps() {
    SlaughterScheduleFieldMap = mappingList(slaughterScheduleFieldMap);
    ProducerInvoiceFieldMap = mappingList(producerInvoiceFieldMap);
    CarcassFieldMap = mappingList(carcassFieldMap);
    CarcassWeightBatchFieldMap = mappingList(carcassWeightBatchFieldMap);
    CarcassWeightFieldMap = mappingList(carcassWeightFieldMap);
    CarcassBatchFieldMap = mappingList(carcassBatchFieldMap);
    SupplierBatchFieldMap = mappingList(supplierBatchFieldMap);
    CarcassSideFieldMap = mappingList(carcassSideFieldMap);
}

// reset on an empty pointer does nothing, so freeing a list twice does nothing the second time.
void FreeMappingList(std::unique_ptr<MappingList>& mappingList) { mappingList.reset(); }

// Frees the lists in the order BuildApiFieldMaps builds them. Each list releases its entries
// through unique_ptr.
void FreeApiFieldMaps() {
    FreeMappingList(SlaughterScheduleFieldMap);
    FreeMappingList(ProducerInvoiceFieldMap);
    FreeMappingList(CarcassFieldMap);
    FreeMappingList(CarcassWeightBatchFieldMap);
    FreeMappingList(CarcassWeightFieldMap);
    FreeMappingList(CarcassBatchFieldMap);
    FreeMappingList(SupplierBatchFieldMap);
    FreeMappingList(CarcassSideFieldMap);
}

}  // namespace traceplugin
