#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"

namespace sql {
class Query;
}

namespace hostdb {

// What a query's before-open handler does to it, as data: the optional blocks to switch on and the
// parameters to set afterwards (they live in those blocks, so they exist only once the blocks are on).
// Applied, every block of the query's list goes off and the planned ones on in one rewrite of the text,
// so the statement depends on the plan alone, never on an earlier open.
class BlockPlan {
public:
    void switchOn(const std::string& block) { on_.push_back(block); }
    // Takes back every switchOn of the block made so far (a later key replaces the panel's filter).
    void withdraw(const std::string& block);
    void set(const std::string& parameter, core::Variant value) {
        parameters_.emplace_back(parameter, std::move(value));
    }

    const std::vector<std::string>& blocksOn() const { return on_; }

    // blocks: every block name of the query's text (a name the text lacks changes nothing). Parameters
    // the switched text lacks are skipped; a parameter set twice keeps the later value.
    void apply(sql::Query& query, const std::vector<std::string>& blocks, const std::string& colonEscape = "::") const;

private:
    std::vector<std::string> on_;
    std::vector<std::pair<std::string, core::Variant>> parameters_;
};

// One rewrite of the query's text: every name of blocks off, then every name of on switched on. The text
// equals switching them off and then on in two calls of AlternaBlocoSQL; parameters present before and
// after keep their values.
void SwitchBlocks(sql::Query& query, const std::vector<std::string>& blocks, const std::vector<std::string>& on,
                  const std::string& colonEscape = "::");

}  // namespace hostdb
