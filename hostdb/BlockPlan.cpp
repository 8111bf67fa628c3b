#include "hostdb/BlockPlan.h"

#include <algorithm>

#include "hostdb/SqlBlocks.h"
#include "platform/sql/Query.h"

namespace hostdb {

void BlockPlan::withdraw(const std::string& block) { on_.erase(std::remove(on_.begin(), on_.end(), block), on_.end()); }

void BlockPlan::apply(sql::Query& query, const std::vector<std::string>& blocks, const std::string& colonEscape) const {
    SwitchBlocks(query, blocks, on_, colonEscape);
    for (const auto& [name, value] : parameters_)
        if (sql::Param* p = query.findParam(name))
            p->setValue(value);
}

void SwitchBlocks(sql::Query& query, const std::vector<std::string>& blocks, const std::vector<std::string>& on,
                  const std::string& colonEscape) {
    // The result depends on the text, both lists and the escape alone: the query keeps it per text under a
    // key made of the other three, so a plan met before costs no rewrite and no parse.
    std::string key("plan");
    key += '\0';
    key += colonEscape;
    for (const auto* names : {&blocks, &on}) {
        key += '\1';
        for (const auto& name : *names) {
            key += '\0';
            key += name;
        }
    }
    query.rewriteSql(key, [&](const std::string& text) {
        return SwitchTextBlocks(SwitchTextBlocks(text, blocks, false, colonEscape), on, true, colonEscape);
    });
}

}  // namespace hostdb
