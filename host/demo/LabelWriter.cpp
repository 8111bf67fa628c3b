/*
 * Writes one demo label as rows in up to five tables, through inserts prepared in the constructor.
 * Every label goes to the position table. A box also goes to the R200 position and entry-lot
 * tables, plus a quarter row when it has a slaughter record and a production row when it has a
 * pre-label. Each column list must match the cell list in write value for value and in order,
 * because RowInserter binds by position and rejects a count mismatch.
 */
#include "host/demo/LabelWriter.h"

#include "host/demo/DemoLabel.h"
#include "host/demo/DemoMasters.h"

namespace host {

// The column order here is the binding order, so a new column needs its value at the same place in
// write.
LabelWriter::LabelWriter(sqlite3* db)
    : posicao_(db, "KIRVO.V_POSICAO_ETIQUETA",
               {"ID", "TIPO", "TIPO_CLASSIFICACAO", "DATA_PRODUCAO", "DATA_ETIQUETA", "DATA_VALIDADE",
                "DATA_MOVIMENTACAO_SAIDA", "CANCELADO", "EXPEDIDO", "BLOQUEADO", "LIBERADO_ENTRADA", "LIBERADO_SAIDA",
                "CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO", "SEQUENCIAL_LINHA", "CODIGO_ALMOXARIFADO",
                "ID_CAMARA", "ID_ORDEM_VENDA", "ID_TIPO_CONSERVACAO", "CODIGO_SIF", "ESPECIE_MOVIMENTO", "PESO",
                "QUANTIDADE", "CODIGO_MATERIAL", "ID_ITEM_TABELA_PCP", "ID_TABELA_PCP", "ID_NOMENCLATURA_ABATE",
                "ID_QUALIDADE_CARCACA", "ID_ENDERECO_ALMOXARIFADO", "NUMERO_CAIXA", "ID_PALLET"}),
      posicaoR200_(db, "KIRVO.V_POSICAO_ETIQUETA_R200",
                   {"ID", "TIPO", "TIPO_CLASSIFICACAO", "ID_CAMARA", "SEQUENCIAL_LINHA", "SEQUENCIAL_PRODUTO",
                    "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "PESO", "QUANTIDADE", "NUMERO_CAIXA", "DATA_ABATE",
                    "DATA_PRODUCAO", "DATA_MOVIMENTO", "DATA_ETIQUETA", "DATA_VALIDADE", "DATA_MOVIMENTACAO_SAIDA",
                    "CODIGO_SIF", "SEQUENCIA_ABATE", "ID_ORDEM_VENDA", "CODIGO_ALMOXARIFADO", "ID_ITEM_TABELA_PCP",
                    "ID_TABELA_PCP", "ID_PALLET", "ID_TIPO_CONSERVACAO", "CANCELADO", "EXPEDIDO", "BLOQUEADO"}),
      loteEntrada_(db, "KIRVO_PCP.LOTE_ENTRADA",
                   {"ID_LOTE_ENTRADA", "NUMERO_CAIXA", "SEQUENCIAL_PRODUTO", "PESO", "QUANTIDADE", "DATA_PRODUCAO",
                    "DATA_ETIQUETA", "DATA_VALIDADE", "DATA_MOVIMENTACAO_SAIDA", "CODIGO_ALMOXARIFADO", "ID_CAMARA",
                    "ID_ENDERECO_ALMOXARIFADO", "ID_PALLET", "ID_TABELA_PCP", "ID_ITEM_TABELA_PCP", "EXPEDIDO",
                    "CANCELADO", "BLOQUEADO"}),
      quarteio_(db, "KIRVO_PCP.QUARTEIO", {"ID_QUARTEIO", "ID_LOTE_ENTRADA", "ID_REGISTRO_ABATE", "BANDA"}),
      producaoAutomatica_(db, "KIRVO_PCP.PRODUCAO_AUTOMATICA",
                          {"ID_PRODUCAO_AUTOMATICA", "ID_LOTE_ENTRADA", "ID_PRE_ETIQUETA"}) {}

void LabelWriter::write(const DemoLabel& l) {
    const DemoProduct& p = *l.product;
    // Kept in a local because cells reference text without copying, so it must outlive the
    // inserts. An empty box number is stored as NULL.
    const std::string numeroCaixa = l.numeroCaixa();
    // "G" marks a carcass and "E" a box.
    const char* tipo = l.carcass ? "G" : "E";
    // Flags are written as 0 or 1.
    const int cancelado = l.cancelado ? 1 : 0, expedido = l.expedido ? 1 : 0, bloqueado = l.bloqueado ? 1 : 0;

    // Unset optional fields such as room, order, plan, address and pallet bind as NULL.
    posicao_.insert({l.id, tipo, p.tipoClassificacao, l.dataProducao, l.dataEtiqueta, l.dataValidade, l.dataSaida,
                     cancelado, expedido, bloqueado, l.liberadoEntrada ? 1 : 0, l.liberadoSaida ? 1 : 0, p.codigo,
                     p.sequencial, p.descricao, p.sequencialLinha, l.almoxarifado, l.camara, l.ordemVenda,
                     p.idTipoConservacao, l.sif, l.especie, l.peso, l.quantidade, p.codigoMaterial, l.itemTabelaPcp,
                     l.tabelaPcp, l.nomenclatura, l.qualidade, l.endereco, numeroCaixa, l.pallet});
    // A carcass gets only the position row.
    if (l.carcass) return;

    // DATA_MOVIMENTO and DATA_ETIQUETA both take the label date.
    posicaoR200_.insert({l.id, tipo, p.tipoClassificacao, l.camara, p.sequencialLinha, p.sequencial, p.codigo,
                         p.descricao, l.peso, l.quantidade, numeroCaixa, l.dataAbate, l.dataProducao, l.dataEtiqueta,
                         l.dataEtiqueta, l.dataValidade, l.dataSaida, l.sif, l.sequenciaAbate,
                         l.ordemVenda, l.almoxarifado, l.itemTabelaPcp, l.tabelaPcp, l.pallet, p.idTipoConservacao,
                         cancelado, expedido, bloqueado});
    loteEntrada_.insert({l.id, numeroCaixa, p.sequencial, l.peso, l.quantidade, l.dataProducao, l.dataEtiqueta,
                         l.dataValidade, l.dataSaida, l.almoxarifado, l.camara, l.endereco, l.pallet, l.tabelaPcp,
                         l.itemTabelaPcp, expedido, cancelado, bloqueado});
    // Quarter and production ids count up from 1 within this writer and advance only when a row is
    // written.
    if (l.registroAbate) quarteio_.insert({nextQuarteio_++, l.id, l.registroAbate, l.banda});
    if (l.preEtiqueta) producaoAutomatica_.insert({nextProducaoAutomatica_++, l.id, l.preEtiqueta});
}

}  // namespace host
