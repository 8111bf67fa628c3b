#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

struct sqlite3;

namespace host {

struct DemoProduct {
    int64_t sequencial;
    std::string code;
    std::string descricao;
    int64_t sequencialLinha;
    int64_t idTipoConservacao;
    std::string tipoClassificacao;  // 'CCO', 'CSO', 'MIU', 'SUB'
    int64_t materialCode;
    int shelfLifeDays;
    double minWeight, maxWeight;  // kg
    bool carcass;                 // labelled as a carcass (TIPO 'G'), never boxed
    bool labelled;                // false: a product without stock
};

struct DemoStorage {
    int64_t code;
    int64_t empresa;
    bool ativo;
};

struct DemoAddress {
    int64_t id;
    int64_t idCamara;
    int64_t almoxarifado;
    int64_t busca;
    std::string descricao;
    bool ativo;
};

// A production order and what its items share.
struct DemoPlan {
    int64_t id;
    int64_t empresa;
    std::optional<int64_t> ordemVenda;
    bool traceable;  // items carry a traceability code
    bool carcasses;  // items for the Tendal products only
};

// A slaughtered animal, as a box cut from one of its quarters refers to it.
struct DemoSlaughter {
    int64_t idRegistroAbate;
    core::TDateTime dataAbate;
    int64_t sequenciaAbate;
};

// The demo's master data (companies, storage, rooms, products, orders, slaughter) and the keys the
// labels refer to. Dates are offsets from the creation day `today` (midnight).
class DemoMasters {
public:
    explicit DemoMasters(core::TDateTime today);

    // Inserts every master row into the tables of an empty host schema.
    void write(sqlite3* db) const;

    core::TDateTime today() const { return today_; }

    const std::vector<DemoProduct>& products() const { return products_; }
    const DemoProduct& product(std::string_view code) const;  // raises core::Exception when unknown
    const std::vector<DemoStorage>& storages() const { return storages_; }
    const DemoStorage& storage(int64_t code) const;
    const std::vector<DemoAddress>& addresses() const { return addresses_; }
    const DemoAddress& address(int64_t id) const;
    const std::vector<DemoPlan>& plans() const { return plans_; }
    const DemoPlan& plan(int64_t id) const;
    // The item of a production order for a product; nullopt when the order has no item for it.
    std::optional<int64_t> planItem(int64_t plan, const DemoProduct& product) const;
    // The sales orders of a company, the order 0 " SEM CONTRATO" included for company 1.
    std::vector<int64_t> salesOrders(int64_t company) const;
    // The pre-label of a separation lot printed for the product, if any.
    std::optional<int64_t> preLabel(const DemoProduct& product) const;
    // The animal `animal` (0 to 3) of the slaughter `daysBack` days before today (0 to slaughterDays - 1).
    DemoSlaughter slaughter(int daysBack, int animal) const;

    static constexpr int slaughterDays = 160;
    static constexpr int animalsPerDay = 4;
    static constexpr int qualities = 4;      // carcass quality classes 1 to 4; 4 is described by one blank
    static constexpr int nomenclatures = 3;  // slaughter nomenclatures 1 to 3
    static constexpr int64_t firstPallet = 7001;
    static constexpr int pallets = 40;

private:
    core::TDateTime today_;
    std::vector<DemoProduct> products_;
    std::vector<DemoStorage> storages_;
    std::vector<DemoAddress> addresses_;
    std::vector<DemoPlan> plans_;
};

}  // namespace host
