#pragma once

#include <memory>
#include <string>
#include <vector>

#include "traceplugin/TDeDadosParaJSON.h"

namespace traceplugin {

// A mapping list: its entries in order, each line named by its dataset column. Duplicates are allowed;
// a look-up ignores letter case and finds the first line of the name. The list owns its entries.
class MappingList {
public:
    void Add(const std::string& column, const std::string& api, TJSONTipoCampo kind);
    int Count() const { return static_cast<int>(entries_.size()); }
    const TDeDadosParaJSON& Objects(int index) const { return *entries_.at(index); }
    int IndexOf(const std::string& column) const;                   // -1 when absent
    const TDeDadosParaJSON* Find(const std::string& column) const;  // null when absent

private:
    std::vector<std::unique_ptr<TDeDadosParaJSON>> entries_;
};

// How the host's dataset columns map onto the outside traceability service's API fields. Built at
// load, freed at unload, read-only in between; nothing else in this library reads them.
extern std::unique_ptr<MappingList> SlaughterScheduleFieldMap;
extern std::unique_ptr<MappingList> ProducerInvoiceFieldMap;
extern std::unique_ptr<MappingList> CarcassFieldMap;
extern std::unique_ptr<MappingList> CarcassWeightBatchFieldMap;
extern std::unique_ptr<MappingList> CarcassWeightFieldMap;
extern std::unique_ptr<MappingList> CarcassBatchFieldMap;
extern std::unique_ptr<MappingList> SupplierBatchFieldMap;
extern std::unique_ptr<MappingList> CarcassSideFieldMap;

// Builds the eight lists, in this order (replacing lists left from before).
void BuildApiFieldMaps();
// Frees a list with its entries and clears the variable; nothing when it holds none.
void FreeMappingList(std::unique_ptr<MappingList>& list);
// Frees the eight lists.
void FreeApiFieldMaps();

}  // namespace traceplugin
