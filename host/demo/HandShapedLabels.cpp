#include "host/demo/HandShapedLabels.h"

#include "host/demo/DemoMasters.h"
#include "host/demo/LabelDetails.h"

namespace host {

namespace {

constexpr double hour = 1.0 / 24;
constexpr double minute = hour / 60;
constexpr double second = minute / 60;

// Builds the list one label at a time: box() or carcass() starts a label with the defaults of its
// product and storage location, the other calls change the current one.
class Shaper {
public:
    explicit Shaper(const DemoMasters& masters) : masters_(masters), today_(masters.today()) {}

    Shaper& box(const char* code, int daysBack, int hh, int mm = 0, int ss = 0) {
        start(masters_.product(code), daysBack, hh, mm, ss);
        const bool tendal = current().product->tipoClassificacao == "CCO";
        plan(tendal ? 3 : 1);
        return *this;
    }
    Shaper& carcass(int daysBack, int hh, int mm = 0, int ss = 0) {
        start(masters_.product("5"), daysBack, hh, mm, ss);
        DemoLabel& l = current();
        l.carcass = true;
        l.quantidade = 1;
        l.carcassQuality = 1;
        l.nomenclatura = 1;
        return *this;
    }
    Shaper& weight(double kg) {
        current().peso = kg;
        return *this;
    }
    Shaper& noWeight() {
        current().peso.reset();
        return *this;
    }
    Shaper& pieces(int n) {
        current().quantidade = n;
        return *this;
    }
    Shaper& storage(int64_t code) {
        DemoLabel& l = current();
        l.almoxarifado = code;
        switch (masters_.storage(code).empresa) {
        case 2:
            l.sif = 4507;
            plan(4);
            break;
        case 3:
            noPlan().order(1005);
            break;
        default:
            break;
        }
        if (!masters_.storage(code).ativo)
            noPlan();
        return *this;
    }
    // Addressed to a storage address, hence to its cold room (and its storage location).
    Shaper& at(int64_t addressId) {
        const DemoAddress& a = masters_.address(addressId);
        if (current().almoxarifado != a.almoxarifado)
            storage(a.almoxarifado);
        current().camara = a.idCamara;
        current().endereco = a.id;
        return *this;
    }
    Shaper& room(int64_t idCamara) {
        current().camara = idCamara;
        return *this;
    }
    Shaper& pallet(int64_t id) {
        current().pallet = id;
        return *this;
    }
    Shaper& plan(int64_t id) {
        current().tabelaPcp = id;
        current().ordemVenda = masters_.plan(id).ordemVenda;
        return *this;
    }
    Shaper& noPlan() {
        current().tabelaPcp.reset();
        current().ordemVenda.reset();
        return *this;
    }
    Shaper& order(int64_t id) {
        current().ordemVenda = id;
        return *this;
    }
    Shaper& noOrder() {
        current().ordemVenda.reset();
        return *this;
    }
    Shaper& sif(int64_t n) {
        current().sif = n;
        return *this;
    }
    Shaper& kind(const char* movementKind) {
        current().movementKind = movementKind;
        return *this;
    }
    Shaper& blocked() {
        current().bloqueado = true;
        return *this;
    }
    Shaper& shipped(std::optional<core::TDateTime> exit) {
        current().expedido = true;
        current().exitDate = exit;
        return *this;
    }
    Shaper& cancelled(core::TDateTime exit) {
        current().cancelado = true;
        current().exitDate = exit;
        return *this;
    }
    Shaper& labelled(core::TDateTime date) {
        current().dataEtiqueta = date;
        return *this;
    }
    Shaper& released(bool input, bool output) {
        current().liberadoEntrada = input;
        current().liberadoSaida = output;
        return *this;
    }
    Shaper& quality(int64_t id) {
        current().carcassQuality = id;
        return *this;
    }
    Shaper& nomenclature(std::optional<int64_t> id) {
        current().nomenclatura = id;
        return *this;
    }
    Shaper& noQuarter() {
        withQuarter_.back() = false;
        return *this;
    }
    // Produced from a pre-label of a separation lot; pre-labels belong to production order 1.
    Shaper& fromPreLabel() {
        plan(1);
        current().preEtiqueta = masters_.preLabel(*current().product);
        return *this;
    }

    std::vector<DemoLabel> finish() {
        for (size_t i = 0; i < labels_.size(); ++i)
            completeLabel(labels_[i], masters_, withQuarter_[i]);
        return std::move(labels_);
    }

private:
    void start(const DemoProduct& product, int daysBack, int hh, int mm, int ss) {
        DemoLabel l;
        l.id = static_cast<int64_t>(labels_.size()) + 1;
        l.product = &product;
        l.dataProducao = today_ - daysBack + hh * hour + mm * minute + ss * second;
        l.peso = (product.minWeight + product.maxWeight) / 2;
        l.quantidade = product.tipoClassificacao == "CSO" ? 3 : 1;
        labels_.push_back(std::move(l));
        withQuarter_.push_back(true);
    }
    DemoLabel& current() { return labels_.back(); }

    const DemoMasters& masters_;
    core::TDateTime today_;
    std::vector<DemoLabel> labels_;
    std::vector<bool> withQuarter_;
};

}  // namespace

std::vector<DemoLabel> handShapedLabels(const DemoMasters& masters) {
    const core::TDateTime today = masters.today();
    const core::TDateTime base = today - 5 + 12 * hour;  // the Data Base cases sit around this moment
    Shaper s(masters);

    // Tendal boxes (quarters), production order 3 with traceability codes.
    s.box("9", 0, 1, 10).weight(62.4).at(101).pallet(7001).fromPreLabel();
    s.box("9", 1, 8).weight(58).at(102).pallet(7001).fromPreLabel();
    s.box("9", 3, 9, 30).weight(61.25);
    s.box("10", 10, 10).weight(48.7).at(103);
    s.box("10", 45, 14).weight(51).blocked();
    s.box("10", 120, 7, 45).weight(49.35).at(104).noQuarter();  // no carcass known: "Não Identificada"

    // Deboned cuts.
    s.box("0101", 0, 2).weight(14.83).pieces(4).at(201).pallet(7002).fromPreLabel();
    s.box("0101", 1, 6).weight(15.2).at(201).pallet(7002).fromPreLabel();
    s.box("0101", 3, 7).weight(16).plan(2);                        // order without traceability codes
    s.box("0101", 10, 9, 15).weight(13.9).at(301);                 // a room not available for sale
    s.box("0101", 45, 11).weight(15.55).at(105).plan(2).order(0);  // sales order 0 " SEM CONTRATO"
    s.box("0101", 120, 16, 20).weight(14.1).noPlan().noQuarter();  // no sales order, no slaughter date
    s.box("0205", 0, 3).weight(24.6).at(202).fromPreLabel();
    s.box("0205", 1, 13).weight(25).at(202).order(1002);                  // the sales order with the long description
    s.box("0205", 3, 15, 40).noWeight();                                  // the one label without weight
    s.box("0205", 10, 8, 5).weight(23.75).room(12).pallet(7003).plan(2);  // in a room, no address
    s.box("0205", 45, 17).weight(22.2).at(204);                           // storage location "EXPEDIÇÃO"
    s.box("0205", 120, 9).weight(26).blocked().noOrder();
    s.box("0310", 0, 4, 30).weight(19.35).kind("TRF");
    s.box("0310", 3, 10).weight(20.1).kind("DEV ").order(1003);  // movement kind with a trailing blank
    s.box("0310", 10, 12).weight(18).kind("RPC").noOrder();
    s.box("0310", 45, 6).weight(21.4).at(302);

    // Offal and by-products.
    s.box("2001", 0, 5).weight(18.5).at(203).fromPreLabel();
    s.box("2001", 1, 7).weight(20).pieces(2);
    s.box("2001", 10, 14).weight(19.7).blocked().plan(2);
    s.box("2002", 3, 11).weight(12.25).at(203).pieces(6);
    s.box("2002", 120, 10).weight(11).noPlan();
    s.box("3001", 1, 9).weight(25.5).plan(2);
    s.box("3001", 45, 13).weight(27).noPlan().sif(1751);
    s.box("3002", 10, 15).weight(28.75).sif(1751);
    s.box("3002", 120, 8).weight(30).kind("TRF").noPlan().noOrder();

    // The branch company (2) and the company the demo user may not see (3); the inactive storage location.
    s.box("0101", 1, 8).storage(4).weight(15.8).at(501);
    s.box("0205", 10, 9).storage(4).weight(24);
    s.box("9", 3, 10).storage(4).weight(60.5).at(502);
    s.box("0310", 3, 11).storage(5).weight(20);
    s.box("2001", 10, 12).storage(5).weight(19);
    s.box("0205", 120, 13).storage(3).weight(25.3);

    // Around the base date: in stock at the base date or not.
    s.box("0101", 10, 8).weight(15.1).labelled(today - 10 + 9 * hour).shipped(base + 1);      // left after it
    s.box("0101", 10, 8, 30).weight(14.9).labelled(today - 10 + 9 * hour).shipped(base - 1);  // left before it
    s.box("0205", 10, 9).weight(24.4).cancelled(base + 2 * hour);                             // cancelled after it
    s.box("0205", 10, 9, 30).weight(23.1).cancelled(base - 2 * hour);                         // cancelled before it
    s.box("0310", 3, 8).weight(19.9).at(205);                                                 // labelled after it
    s.box("9", 45, 9).weight(63).shipped(today - 1 + 10 * hour);
    s.box("10", 45, 9, 20).weight(47.5).cancelled(today - 44 + 11 * hour);
    // Shipped without an exit date, in storage location 2 only: the Data Base option is refused there.
    s.box("0310", 3, 9).storage(2).weight(20.5).shipped(std::nullopt);
    // Produced late in the evening, labelled (packed) the next day.
    s.box("0101", 10, 23).weight(15.35).labelled(today - 9 + 1 * hour);

    // Carcasses, released into the stock and not out of it unless said otherwise.
    s.carcass(0, 0, 0, 30).weight(128.4).room(11);                             // just after midnight today
    s.carcass(1, 23, 59, 30).weight(131).room(11).quality(2).nomenclature(2);  // just before it
    s.carcass(1, 10).weight(125.75).released(true, true);
    s.carcass(3, 9).weight(119.2).released(false, false).quality(3).nomenclature(3);
    s.carcass(3, 9, 5).weight(122).quality(4).nomenclature(std::nullopt).room(11);
    s.carcass(10, 11).weight(135.5).quality(2).blocked();
    s.carcass(45, 12).weight(140).room(11).nomenclature(2);
    s.carcass(120, 13).weight(118.65).quality(3).nomenclature(3);
    s.carcass(0, 8).weight(127).released(true, true).room(11);
    s.carcass(10, 14).weight(126.3).released(false, false);

    // A box whose sales order is missing from the order table.
    s.box("0205", 3, 14).weight(24.9).order(kMissingOrder);
    return s.finish();
}

}  // namespace host
