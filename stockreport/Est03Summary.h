#pragma once

#include <string>
#include <vector>

namespace stockreport {

// An optional condition of a query text, switched by name ("/*NAME(I)*/ content /*NAME(F)*/" when live).
struct OptionalBlock {
    std::string name;
    std::string content;
};

// One branch of a stock query: a box branch (TIPO 'E') or a carcass branch (TIPO 'G') over the
// stock view V, the storage location A and the cold room, with the grouping's own columns and joins.
// The fixed conditions and the optional blocks of the family are added by the composer.
struct Est03Branch {
    bool carcass = false;
    std::vector<std::string> columns;     // the grouping's own columns, between V.ID_CAMARA and the product
    std::vector<std::string> joins;       // joins after V, A and the cold room
    std::vector<std::string> conditions;  // extra fixed conditions, each "AND ..."
    // Box branches of the slaughter grouping: Tendal boxes only, in place of the product-type test.
    bool tendalOnly = false;
    // Carcass branch of the slaughter grouping: never released for exit, whatever the Data Base filter.
    bool exitNotReleased = false;
    bool withoutPackingDate = false;  // no P_DATA_EMBALAGEM block
    // Conditions of the row keys a box list adds to this branch, each an optional block; filled by the
    // table for keys that differ per branch.
    std::vector<OptionalBlock> keyBlocks;
};

// What a box list takes from its summary row besides the product. Each key restricts the list to the
// labels the row counts.
enum class Est03RowKey {
    Line,              // SEQUENCIAL_LINHA -> P_LINHA
    SalesOrder,        // ID_ORDEM_VENDA -> P_ORDEM_VENDA / SEM_ORDEM_VENDA (the order as found in the order table)
    Chamber,           // ID_CAMARA, CODIGO_CAMARA -> P_CAMARA / P_SEM_CAMARA
    Warehouse,         // CODIGO_ALMOXARIFADO -> P_ALMOXARIFADO
    ConservationType,  // ID_TIPO_CONSERVACAO -> P_ID_TIPO_CONSERVACAO
    ProductionDate,    // DATA_PRODUCAO -> P_DATA (the production day)
    PackingDate,       // DATA_ETIQUETA -> P_DATA_ETIQUETA (the packaging day)
    Sif,               // CODIGO_SIF -> P_CODIGO_SIF, P_QUEBRA_SIF
    ValidityDate,      // DATA_VALIDADE -> P_DATA_VALIDADE
    ValidityDays,      // DIAS_VALIDADE -> P_DIAS_VALIDADE / SEM_DIAS_VALIDADE
    Traceability,      // RASTREABILIDADE_ORIGINAL -> P_RASTREABILIDADE / SEM_RASTREABILIDADE
    CarcassQuality,    // ID_QUALIDADE_CARCACA -> P_QUALIDADE_CARCACA
    LotLabel,          // ETIQUETA_LOTE -> P_ETIQUETA_LOTE / SEM_ETIQUETA_LOTE
    Nomenclature,      // CODIGO_NOMENCLATURA -> P_CODIGO_NOMENCLATURA
    Family,            // CODIGO_FAMILIA -> P_CODIGO_FAMILIA (the family of the label's material)
    Group,             // CODIGO_GRUPO -> P_CODIGO_GRUPO (the group of the label's material)
};

// The shape of a box list's rows.
enum class Est03ListShape {
    UndatedRow,  // ID, PESO, NUMERO_CAIXA, DATA_PRODUCAO, USUARIO, by production date
    DatedRow,    // ID, PESO, NUMERO_CAIXA, USUARIO: the row carries the production day; bare union
    Slaughter,   // PESO, NUMERO_CAIXA, DATA_PRODUCAO, USUARIO, DESCRICAO_LINHA (quality class)
};

// A summary query of the stock family and the two box lists of its rows.
struct Est03Summary {
    std::string name;                   // Q_Linha, ...
    std::vector<int> groupings;         // cmbQuebra items it serves
    std::string alias = "TM";           // the inline view of the outer select
    std::string chamberAlias = "CA";    // alias of the cold-room table
    bool warehouseOuterJoined = false;  // the storage location outer-joined
    std::vector<Est03Branch> branches;
    // The branches aggregate first, on their own columns (plain integer keys) and the product key,
    // with the product's code and description as the MIN of its labels' and partial measures; the
    // outer select joins the descriptions (outerJoins) and adds the partial measures up. The
    // labels are then sorted once on integers instead of on texts, with the same rows as a result.
    bool preAggregated = false;
    std::vector<std::string> outerJoins;
    std::vector<std::string> columns;  // outer select: keys and own columns
    std::vector<std::string> measures;
    std::vector<std::string> groupBy;  // GROUP BY
    // Order blocks: name and the complete ORDER BY clause.
    std::vector<std::pair<std::string, std::string>> orderBlocks;

    std::string boxList;                      // box list, empty when none
    std::string addressedList;                // addressed-box list, empty when none
    bool boxListWithoutAddressBreak = false;  // the box list always holds every label of the row
    bool addressedWithoutId = false;          // the addressed-box list selects no label id
    Est03ListShape listShape = Est03ListShape::UndatedRow;
    std::vector<Est03RowKey> keys;
};

}  // namespace stockreport
