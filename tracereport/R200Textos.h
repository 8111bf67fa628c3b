#pragma once

#include <string>
#include <vector>

namespace tracereport {

// The texts of the three R200 queries as designed, every optional block live, and the names of their
// blocks (each handler switches all of its own off before it switches on the ones in use).
struct R200Textos {
    static std::string rastreabilidade();            // Q_Rastreabilidade, the master
    static std::string analitico(bool enderecadas);  // Q_RastreabilidadeAna / ...AnaEnderecadas
    // A box list for all master rows of one product (and destination), their keys as columns (R200Caixas).
    static std::string analiticoPorProduto(bool enderecadas);

    static const std::vector<std::string>& blocosMestre();
    static const std::vector<std::string>& blocosAnalitico(bool enderecadas);
};

}  // namespace tracereport
