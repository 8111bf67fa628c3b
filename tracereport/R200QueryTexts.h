#pragma once

#include <string>
#include <vector>

namespace tracereport {

// The texts of the three R200 queries as designed, every optional block live, and the names of their
// blocks (each handler switches all of its own off before it switches on the ones in use).
struct R200QueryTexts {
    static std::string traceability();            // Q_Rastreabilidade, the master
    static std::string analytic(bool addressed);  // Q_RastreabilidadeAna / ...AnaEnderecadas
    // A box list for all master rows of one product (and destination), their keys as columns (R200Boxes).
    static std::string analyticPerProduct(bool addressed);

    static const std::vector<std::string>& masterBlocks();
    static const std::vector<std::string>& analyticBlocks(bool addressed);
};

}  // namespace tracereport
