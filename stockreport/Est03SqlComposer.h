#pragma once

#include <string>
#include <vector>

#include "stockreport/Est03Summary.h"

namespace stockreport {

// Writes the SQL texts of the stock family from their definitions, with every optional block live.
// Every query shares one skeleton: the stock view V joined to the storage location A and the cold
// room, a box branch UNION ALL a carcass branch, the fixed conditions on product type, days in stock,
// product, SIF list and blocked production, and the family's optional blocks.
class Est03SqlComposer {
public:
    // The summary query: branches wrapped as the definition's inline view, the measures, the company
    // caption P_EMPRESA, the echo columns and USUARIO, GROUP BY and the order blocks.
    static std::string summary(const Est03Summary& definition);

    // A box list of the summary's rows: the summary's branches with the product fixed by
    // :P_SEQUENCIAL_PRODUTO and the row's keys as blocks; the addressed list keeps only labels in a
    // cold room, the other one holds the block P_QUEBRA_ENDERECAMENTO (labels outside any room).
    static std::string boxList(const Est03Summary& definition, bool addressed);

    // Names of the optional blocks of summary(definition) and boxList(definition, addressed), each once, in the
    // order of their first occurrence: what the before-open handlers switch.
    static std::vector<std::string> summaryBlocks(const Est03Summary& definition);
    static std::vector<std::string> listBlocks(const Est03Summary& definition, bool addressed);

    // The family's optional blocks, in the order its texts carry them. chamber: the cold room's alias; dated:
    // P_DATA holds the production day in place of the period; packingDate: the text has P_DATA_EMBALAGEM.
    static std::vector<OptionalBlock> familyBlocks(const std::string& chamber, bool dated, bool packingDate);

    // A complete live block.
    static std::string block(const std::string& name, const std::string& content);
};

}  // namespace stockreport
