// The column-to-API mapping lists: their entries, look-ups without regard to letter case, the blank
// columns reached by position, and their release.
#include <gtest/gtest.h>

#include "traceplugin/MapeamentoDadosParaJSON.h"

using namespace traceplugin;

namespace {

TEST(MapeamentoDadosParaJSON, TheEightListsWithTheirEntries) {
    BuildApiFieldMaps();
    const struct {
        const char* name;
        std::unique_ptr<MappingList>& list;
        int count;
    } lists[] = {
        {"SlaughterScheduleFieldMap", SlaughterScheduleFieldMap, 36},
        {"ProducerInvoiceFieldMap", ProducerInvoiceFieldMap, 3},
        {"CarcassFieldMap", CarcassFieldMap, 23},
        {"CarcassWeightBatchFieldMap", CarcassWeightBatchFieldMap, 5},
        {"CarcassWeightFieldMap", CarcassWeightFieldMap, 4},
        {"CarcassBatchFieldMap", CarcassBatchFieldMap, 4},
        {"SupplierBatchFieldMap", SupplierBatchFieldMap, 8},
        {"CarcassSideFieldMap", CarcassSideFieldMap, 4},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        ASSERT_NE(l.list, nullptr);
        EXPECT_EQ(l.list->Count(), l.count);
    }

    // Letter case does not matter in a look-up.
    for (const char* column : {"DATA_ABATE", "data_abate", "Data_Abate"}) {
        const TDeDadosParaJSON* entry = CarcassWeightBatchFieldMap->Find(column);
        ASSERT_NE(entry, nullptr) << column;
        EXPECT_EQ(entry->NomeColunaAPI(), "in_dt_abate");
        EXPECT_EQ(entry->TipoDoCampoJSON(), TJSONTipoCampo::tpDate);
        EXPECT_EQ(entry->NomeColunaDataSet(), "DATA_ABATE");
    }
    // The first of the five blank columns; the others by position.
    EXPECT_EQ(SlaughterScheduleFieldMap->Find(" ")->NomeColunaAPI(), "faz_num_lar_lau");
    EXPECT_EQ(SlaughterScheduleFieldMap->Objects(7).NomeColunaAPI(), "faz_num_licenca_ambiental");
    EXPECT_EQ(SlaughterScheduleFieldMap->Objects(34).NomeColunaAPI(), "dt_alteracao_escala");
    EXPECT_EQ(SlaughterScheduleFieldMap->Objects(34).TipoDoCampoJSON(), TJSONTipoCampo::tpDate);
    EXPECT_EQ(CarcassFieldMap->Find("PESO")->TipoDoCampoJSON(), TJSONTipoCampo::tpNumeric);
    EXPECT_EQ(SlaughterScheduleFieldMap->Find("QUANTIDADE")->TipoDoCampoJSON(), TJSONTipoCampo::tpInteger);
    EXPECT_EQ(CarcassSideFieldMap->Objects(3).NomeColunaAPI(), "in_nr_lado");
    EXPECT_EQ(ProducerInvoiceFieldMap->Find("COLUNA_QUE_NAO_HA"), nullptr);

    FreeApiFieldMaps();
    for (const auto& l : lists)
        EXPECT_EQ(l.list, nullptr) << l.name;
    // Freeing what is already free does nothing.
    FreeMappingList(CarcassFieldMap);
    EXPECT_EQ(CarcassFieldMap, nullptr);
}

}  // namespace
