/*
 * Holds the fifteen EST03 layout rows as one fixed table and maps each item of the grouping list
 * onto a row. A row holds only names and flags: the report, its summary and box-list queries, the
 * sub-reports, the band events, the titles, the header kind and two header rules.
 * est03LayoutForGrouping is the only lookup by grouping item. It rejects items outside 0 to 15,
 * resolves item 14 by mode and sends every other item through kLayoutByGrouping, so several items
 * can land on one row.
 */
#include "stockreport/Est03Layout.h"

namespace stockreport {

namespace {

using C = Est03Layout::Header;

// Row order matters because kLayoutByGrouping and the item 14 branch index into this array by
// position, so inserting or moving a row changes what those items print. Rows 12 and 13 share the
// summary query Q_CamaraEndereco and have no box lists, so their list queries, sub-reports and
// detail event are null. Row 5 (Q_Camara) has a first list but no addressed one.
const std::array<Est03Layout, 15> kLayouts{{
    {"ppReport_Linha", "Q_Linha", "Q_LinhaAna", "Q_LinhaAnaEnderecadas", "ppSRL", "ppSubReportEnderecadas",
     "ppHeaderBand2BeforePrint", "ppDetailBand2BeforePrint", "Estoque Físico por Linha de Produto",
     "Estoque Físico por Linha de Produto (Sintético)", C::Standard, true, false},
    {"ppReport_Contrato", "Q_Contrato", "Q_ContratoAna", "Q_ContratoAnaEnderecadas", "ppSROP",
     "ppSubReportContratoEnderecados", "ppHeaderBand1BeforePrint", "ppDetailBand1BeforePrint",
     "Estoque Físico por Contrato", "Estoque Físico por Contrato (Sintético)", C::Standard, true, false},
    {"ppReport_Data", "Q_Data", "Q_DataAna", "Q_DataAnaEnderecadas", "ppSRData", "ppSubReportDataEnderecadas",
     "ppHeaderBand4BeforePrint", "ppDetailBand4BeforePrint", "Estoque Físico por Data de Produção",
     "Estoque Físico por Data de Produção (Sintético)", C::Standard, true, false},
    {"ppReport_DataEmbalagem", "Q_DataEmbalagem", "Q_DataEmbalagemAna", "Q_DataEmbalagemAnaEnderecadas", "ppSubReport7",
     "ppSubReport8", "ppHeaderBand14BeforePrint", "ppDetailBand35BeforePrint",
     "Estoque Físico por Data de Embalagem / Produção", "Estoque Físico por Data de Produção (Sintético)", C::Standard,
     true, true},
    {"ppReport_Produto", "Q_Produto", "Q_ProdutoAna", "Q_ProdutoAnaEnderecadas", "ppSRProdutoAna",
     "ppSRProdutoAnaEnderecadas", "ppHeaderBand6BeforePrint", "ppDetailBand15BeforePrint", nullptr,
     "Estoque Físico por Produto e Data de Produção (Sintético)", C::ProductSheet, false, false},
    {"ppReport_Camara", "Q_Camara", "Q_CamaraAna", nullptr, "ppSRCamara", nullptr, "ppHeaderBand3BeforePrint",
     "ppDetailBand3BeforePrint", "Estoque Físico por Câmara", "Estoque Físico por Câmara (Sintético)", C::Standard,
     false, false},
    {"ppReport_Rastreabilidade", "Q_Rastreabilidade", "Q_RastreabilidadeAna", "Q_RastreabilidadeAnaEnderecadas",
     "ppSRR", "ppSubReportRastreabilidadeEnderecadas", "ppHeaderBand5BeforePrint", "ppDetailBand5BeforePrint",
     "Estoque Físico por Código de Rastreabilidade", "Estoque Físico por Código de Rastreabilidade (Sintético)",
     C::Standard, true, false},
    {"ppReport_Grupo", "Q_Grupo", "Q_GrupoAna", "Q_GrupoAnaEnderecadas", "ppSubReport1", "ppSubReport2",
     "ppHeaderBand7BeforePrint", "ppDetailBand18BeforePrint", "Estoque Físico por Família e Grupo",
     "Estoque Físico por Família e Grupo (Sintético)", C::Standard, true, false},
    {"ppReport_TipoConservacao", "Q_TipoConservacao", "Q_TipoConservacaoAna", "Q_TipoConservacaoAnaEnderecadas",
     "ppSubReport3", "ppSubReport4", "ppHeaderBand8BeforePrint", "ppDetailBand21BeforePrint",
     "Estoque Físico por Tipo Conservação", "Estoque Físico por Tipo Conservação (Sintético)", C::Standard, true,
     false},
    {"ppReport_LinhaAbate", "qryLinhaAbate", "qryLinhaAbateAnalitico", "qryLinhaAbateAnaliticoEnd", "ppSubReport5",
     "ppSubReport6", "ppHeaderBand9BeforePrint", "ppDetailBand24BeforePrint", "Estoque Físico por Classificação Abate",
     "Estoque Físico por Classificação Abate (Sintético)", C::Standard, true, false},
    {"ppReport_Nomenclatura", "Q_Nomenclatura", "Q_NomenclaturaAna", "Q_NomenclaturaAnaEnderecada",
     "ppSRL_Nomenclatura", "ppSubReportEnderecadas_Nomenclatura", "ppHeaderBand10BeforePrint",
     "ppDetailBand27BeforePrint", "Estoque Físico por Nomenclatura e Linha Produto",
     "Estoque Físico por Nomenclatura e Linha Produto (Sintético)", C::Standard, true, false},
    {"ppReport_LoteSeparacao", "Q_LoteSeparacao", "Q_LoteSeparacaoAna", "Q_LoteSeparacaoAnaEnderecadas",
     "ppSRLoteSeparacaoAna", "ppSRLoteSeparacaoAnaEnderecadas", "ppHeaderBand11BeforePrint",
     "ppDetailBand30BeforePrint", "Lote Separação", "Lote Separação (Sintético)", C::Standard, false, false},
    {"ppR_CamaraEnderecoSintetico", "Q_CamaraEndereco", nullptr, nullptr, nullptr, nullptr, "ppHeaderBand12BeforePrint",
     nullptr, nullptr, "Estoque Físico por Câmara e Endereço (Sintético)", C::Address, false, false},
    {"ppR_CamaraEnderecoAnalitico", "Q_CamaraEndereco", nullptr, nullptr, nullptr, nullptr, "ppHeaderBand13BeforePrint",
     nullptr, nullptr, "Estoque Físico por Câmara e Endereço (Analítico)", C::Address, false, false},
    {"ppReportAlmoxarifado", "Q_Almoxarifado", "Q_AlmoxarifadoAna", "Q_AlmoxarifadoAnaEnderecadas",
     "ppSubReportAlmoxarifadoAna", "ppSubReportAlmoxarifadoAnaEnderecadas", "ppHeaderBand15BeforePrint",
     "ppDetailBand38BeforePrint", "Estoque Físico por Almoxarifado", "Estoque Físico por Almoxarifado (Sintético)",
     C::Standard, true, false},
}};

// cmbQuebra item -> layout, in the table's order; items 7 and 8 print item 4's layout.
constexpr std::array<int, 16> kLayoutByGrouping{0, 1, 2, 3, 4, 5, 6, 4, 4, 7, 8, 9, 10, 11, 12, 14};

}  // namespace

// Returns the whole table by reference; the array has static storage, so the reference stays valid
// for the life of the program.
const std::array<Est03Layout, 15>& est03Layouts() { return kLayouts; }

const Est03Layout* est03LayoutForGrouping(int grouping, bool analytic) {
    // Items are cmbQuebra indices 0 to 15; anything else, including -1, gives null, which callers
    // have to check.
    if (grouping < 0 || grouping > 15)
        return nullptr;
    // Item 14 has two rows, so the mode decides: analytic gives row 13
    // (ppR_CamaraEnderecoAnalitico) and synthetic gives row 12 (ppR_CamaraEnderecoSintetico).
    if (grouping == 14)
        return &kLayouts[analytic ? 13 : 12];
    // Every other item goes through the map. For example, item 9 reads kLayoutByGrouping[9] = 7,
    // which is ppReport_Grupo, and item 15 reads 14, which is ppReportAlmoxarifado. Items 4, 7 and
    // 8 all read 4 and so get ppReport_Produto.
    return &kLayouts[kLayoutByGrouping[grouping]];
}

}  // namespace stockreport
