#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace host {

struct DemoProduct;

// One label of the demo stock: a box (TIPO 'E') or a carcass (TIPO 'G'), with everything the stock
// tables, the box table and the quarter and pre-label links hold for it.
struct DemoLabel {
    int64_t id = 0;
    const DemoProduct* product = nullptr;
    bool carcass = false;
    core::TDateTime dataProducao = 0;
    core::TDateTime dataEtiqueta = 0;
    core::TDateTime dataValidade = 0;
    std::optional<core::TDateTime> exitDate;
    bool cancelado = false, expedido = false, bloqueado = false;
    bool liberadoEntrada = true, liberadoSaida = false;  // carcasses: released into the stock, not out of it
    int64_t almoxarifado = 1;
    std::optional<int64_t> camara, endereco, pallet;
    std::optional<int64_t> ordemVenda;
    std::optional<int64_t> tabelaPcp, itemTabelaPcp;
    int64_t sif = 226;
    std::string movementKind = "PRD";
    std::optional<double> peso;
    int64_t quantidade = 1;
    std::optional<int64_t> nomenclatura, carcassQuality;  // carcasses
    // Boxes: the slaughtered animal and carcass side (1 or 2) the box was cut from, when known.
    std::optional<int64_t> registroAbate;
    int banda = 1;
    std::optional<core::TDateTime> dataAbate;
    std::optional<int64_t> sequenciaAbate;
    std::optional<int64_t> preEtiqueta;  // the separation lot's pre-label it was produced from

    std::string numeroCaixa() const { return std::to_string(100000000 + id); }
};

}  // namespace host
