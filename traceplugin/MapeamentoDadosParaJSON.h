#pragma once

#include <memory>
#include <string>
#include <vector>

#include "traceplugin/TDeDadosParaJSON.h"

namespace traceplugin {

// A mapping list: its entries in order, each line named by its dataset column. Duplicates are allowed;
// a look-up ignores letter case and finds the first line of the name. The list owns its entries.
class ListaMapeamento {
public:
    void Add(const std::string& coluna, const std::string& api, TJSONTipoCampo tipo);
    int Count() const { return static_cast<int>(entradas_.size()); }
    const TDeDadosParaJSON& Objects(int index) const { return *entradas_.at(index); }
    int IndexOf(const std::string& coluna) const;                      // -1 when absent
    const TDeDadosParaJSON* Procura(const std::string& coluna) const;  // null when absent

private:
    std::vector<std::unique_ptr<TDeDadosParaJSON>> entradas_;
};

// How the host's dataset columns map onto the outside traceability service's API fields. Built at
// load, freed at unload, read-only in between; nothing else in this library reads them.
extern std::unique_ptr<ListaMapeamento> SlaughterScheduleFieldMap;
extern std::unique_ptr<ListaMapeamento> ProducerInvoiceFieldMap;
extern std::unique_ptr<ListaMapeamento> CarcassFieldMap;
extern std::unique_ptr<ListaMapeamento> CarcassWeightBatchFieldMap;
extern std::unique_ptr<ListaMapeamento> CarcassWeightFieldMap;
extern std::unique_ptr<ListaMapeamento> CarcassBatchFieldMap;
extern std::unique_ptr<ListaMapeamento> SupplierBatchFieldMap;
extern std::unique_ptr<ListaMapeamento> CarcassSideFieldMap;

// Builds the eight lists, in this order (replacing lists left from before).
void BuildApiFieldMaps();
// Frees a list with its entries and clears the variable; nothing when it holds none.
void FreeMappingList(std::unique_ptr<ListaMapeamento>& lista);
// Frees the eight lists.
void FreeApiFieldMaps();

}  // namespace traceplugin
