#pragma once

#include <cstdint>

#include "host/demo/RowInserter.h"

struct sqlite3;

namespace host {

struct DemoLabel;

// Writes labels into the stock tables KIRVO.V_POSICAO_ETIQUETA (every label) and
// KIRVO.V_POSICAO_ETIQUETA_R200 (boxes), the box table KIRVO_PCP.LOTE_ENTRADA (boxes, same values),
// and a box's quarter (KIRVO_PCP.QUARTEIO) and pre-label link (KIRVO_PCP.PRODUCAO_AUTOMATICA).
// Statements are prepared once; the caller holds the transaction.
class LabelWriter {
public:
    explicit LabelWriter(sqlite3* db);

    void write(const DemoLabel& label);

private:
    RowInserter labelPosition_;
    RowInserter labelPositionR200_;
    RowInserter loteEntrada_;
    RowInserter quarteio_;
    RowInserter producaoAutomatica_;
    int64_t nextQuarteio_ = 1;
    int64_t nextProducaoAutomatica_ = 1;
};

}  // namespace host
