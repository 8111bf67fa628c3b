/*
 * Generates pseudo-random demo labels. The constructor sorts the labelled products into one
 * carcass product and a list of box products, and groups active addresses by storage location.
 * Each call to next draws product, dates, storage, room, plan, order, movement kind, weight and
 * flags from one random stream, then hands the label to completeLabel for the rest. Every draw
 * advances that stream, so the count and order of draws fix every later label for a seed,
 * including draws skipped by short-circuits; moving any call changes the whole spread.
 */
#include "host/demo/LabelSpread.h"

#include <cmath>

#include "host/demo/DemoMasters.h"
#include "host/demo/LabelDetails.h"
#include "platform/core/Exceptions.h"

namespace host {

namespace {

// Dates are day counts, so an hour is 1/24 of a day and a second 1/86400 of it.
constexpr double hour = 1.0 / 24;
constexpr double second = hour / 3600;

}  // namespace

LabelSpread::LabelSpread(const DemoMasters& masters, uint64_t seed) : masters_(masters), random_(seed) {
    for (const DemoProduct& p : masters.products()) {
        if (!p.labelled)
            continue;
        // With several labelled carcass products, the last one seen is the one used.
        if (p.carcass)
            carcassProduct_ = &p;
        else
            boxProducts_.push_back(&p);
    }
    // Both kinds are needed: next picks a carcass product on some draws and indexes boxProducts_
    // on the others.
    if (!carcassProduct_ || boxProducts_.empty())
        throw core::Exception("Demo data: no products to label");
    // Only active addresses are candidates, so a box is never placed at an inactive one.
    for (const DemoAddress& a : masters.addresses())
        if (a.ativo)
            activeAddresses_[a.almoxarifado].push_back(&a);
}

DemoLabel LabelSpread::next(int64_t id) {
    DemoLabel label;
    label.id = id;
    // About 8 labels in 100 are carcasses.
    label.carcass = random_.percent(8);
    label.product =
        label.carcass ? carcassProduct_ : boxProducts_[random_.below(static_cast<int>(boxProducts_.size()))];
    const DemoProduct& product = *label.product;

    // Most of the stock is recent; a long tail reaches five months back.
    const int daysBack = random_.percent(60) ? random_.below(31) : random_.below(151);
    const double day = masters_.today() - daysBack;
    // Production falls five hours after the start of `day`, plus a whole number of seconds within
    // 17 hours.
    label.dataProducao = day + 5 * hour + random_.below(17 * 3600) * second;
    // Some older labels are printed the next morning, within six hours. The rest keep dataEtiqueta
    // at 0, so completeLabel sets it 20 minutes after production.
    if (daysBack > 0 && random_.percent(5))
        label.dataEtiqueta = day + 1 + random_.below(6 * 3600) * second;

    label.almoxarifado = pickStorage(label.carcass);
    const int64_t company = masters_.storage(label.almoxarifado).empresa;
    // percent(25) is drawn only for company 1 because the && stops early. Company 2 always gets
    // 4507, company 1 gets 1751 a quarter of the time and 226 otherwise, and any other company
    // gets 226.
    label.sif = company == 2 ? 4507 : company == 1 && random_.percent(25) ? 1751 : 226;
    placeInRoom(label);
    pickPlanAndOrder(label, company);

    const int kind = random_.below(100);
    // A roll of 90, for example, fails below 86 and passes below 93, giving "TRF".
    label.movementKind = kind < 86 ? "PRD" : kind < 93 ? "TRF" : kind < 97 ? "DEV " : "RPC";

    // This is the weight range in hundredths: 18.00 to 22.50 kg gives 450, so the weight lands on
    // a whole hundredth between the bounds. lround keeps 449.9999 from truncating to 449.
    const int cents = static_cast<int>(std::lround((product.maxWeight - product.minWeight) * 100));
    double weight = product.minWeight + random_.below(cents + 1) / 100.0;
    if (random_.percent(15))
        weight = std::round(weight);
    label.peso = weight;
    label.quantidade = product.tipoClassificacao == "CSO"   ? 1 + random_.below(6)
                       : product.tipoClassificacao == "MIU" ? 1 + random_.below(3)
                                                            : 1;
    pickFlags(label, daysBack);

    if (label.carcass) {
        const int release = random_.below(100);
        // A release below 80 frees entry only, 80 to 89 frees entry and exit, and 90 or more frees
        // neither.
        label.liberadoEntrada = release < 90;
        label.liberadoSaida = release >= 80 && release < 90;
        label.carcassQuality = 1 + random_.below(DemoMasters::qualities);
        if (!random_.percent(5))
            label.nomenclatura = 1 + random_.below(DemoMasters::nomenclatures);
    }
    // Pre-labels are attached only to boxes of plan 1.
    if (label.tabelaPcp == 1 && random_.percent(20))
        label.preEtiqueta = masters_.preLabel(product);
    // About 8 boxes in 100 are left without the animal and carcass side they were cut from.
    completeLabel(label, masters_, !random_.percent(8));
    return label;
}

int64_t LabelSpread::pickStorage(bool carcass) {
    const int roll = random_.below(100);
    // Carcasses go only to locations 1 or 4. Boxes split 72/8/2/13/5 in 100 over locations 1 to 5:
    // a roll of 85 fails below 82 and passes below 95, giving 4.
    if (carcass)
        return roll < 90 ? 1 : 4;
    return roll < 72 ? 1 : roll < 80 ? 2 : roll < 82 ? 3 : roll < 95 ? 4 : 5;
}

void LabelSpread::placeInRoom(DemoLabel& label) {
    if (label.carcass) {
        // Outside storage 1, or on the other 30 percent, a carcass gets no room.
        if (label.almoxarifado == 1 && random_.percent(70))
            label.camara = 11;  // carcasses hang in the chilled room
        return;
    }
    auto candidates = activeAddresses_.find(label.almoxarifado);
    // A box gets a room and address only if its location has active addresses, is itself active
    // and wins a 55 percent draw. That draw is not taken when an earlier test fails.
    if (candidates == activeAddresses_.end() || !masters_.storage(label.almoxarifado).ativo || !random_.percent(55))
        return;
    const auto& list = candidates->second;
    const DemoAddress& address = *list[random_.below(static_cast<int>(list.size()))];
    label.camara = address.idCamara;
    label.endereco = address.id;
    // Pallet numbers start at firstPallet.
    if (random_.percent(70))
        label.pallet = DemoMasters::firstPallet + random_.below(DemoMasters::pallets);
}

void LabelSpread::pickPlanAndOrder(DemoLabel& label, int64_t company) {
    // This roll is drawn even for carcasses and inactive storage, as is orderRoll below, so every
    // label consumes both.
    const int roll = random_.below(100);
    const bool tendal = label.product->tipoClassificacao == "CCO";
    if (!label.carcass && masters_.storage(label.almoxarifado).ativo) {
        if (company == 1) {
            // For company 1, Tendal boxes take plan 3 below 65, plan 1 from 65 to 84 and none from
            // 85 up. Other boxes take plan 1 below 45, plan 2 from 45 to 74 and none above.
            // Company 2 takes plan 4 below 85, and other companies get no plan.
            if (tendal)
                label.tabelaPcp = roll < 65   ? std::optional<int64_t>(3)
                                  : roll < 85 ? std::optional<int64_t>(1)
                                              : std::nullopt;
            else
                label.tabelaPcp = roll < 45   ? std::optional<int64_t>(1)
                                  : roll < 75 ? std::optional<int64_t>(2)
                                              : std::nullopt;
        } else if (company == 2 && roll < 85) {
            label.tabelaPcp = 4;
        }
    }
    const int orderRoll = random_.below(100);
    if (label.tabelaPcp) {
        // With a plan, rolls below 6 give order 0, 6 to 17 give no order, and the rest take the
        // plan's order; order 0 survives only for company 1.
        label.ordemVenda = orderRoll < 6    ? std::optional<int64_t>(0)
                           : orderRoll < 18 ? std::nullopt
                                            : masters_.plan(*label.tabelaPcp).ordemVenda;
        if (company != 1 && label.ordemVenda == 0)
            label.ordemVenda.reset();
    } else if (orderRoll < 40) {
        std::vector<int64_t> orders = masters_.salesOrders(company);
        if (!orders.empty())
            label.ordemVenda = orders[random_.below(static_cast<int>(orders.size()))];
    }
}

void LabelSpread::pickFlags(DemoLabel& label, int daysBack) {
    // Drawn before the today check, so every label consumes this draw.
    label.bloqueado = random_.percent(3);
    if (daysBack == 0)
        return;  // what was produced today is still in stock
    const int roll = random_.below(100);
    // Only rolls 0 to 7 leave the stock: 0 and 1 are cancelled, and 2 to 7 are shipped.
    if (roll >= 8)
        return;
    // Every label that left the stock has its exit date: the Data Base case without one is hand-made.
    const double exit =
        std::floor(label.dataProducao) + 1 + random_.below(daysBack) + 7 * hour + random_.below(10 * 3600) * second;
    label.exitDate = exit;
    if (roll < 2)
        label.cancelado = true;
    else
        label.expedido = true;
}

}  // namespace host
