/*
 * Translates the tokens to atoms in order; translate may advance i past a qualified name, so
 * lastSignificant_ then marks that name's last part. createStatement_ is set before the loop
 * because namesTable reads it.
 */
#include "platform/sql/engine/rewrite/TokenPass.h"

namespace sql::engine::rewrite {

std::vector<Atom> TokenTranslator::run() {
    std::vector<Atom> atoms;
    atoms.reserve(tokens_.size());
    const std::size_t first = nextSignificant(0);
    createStatement_ = first < tokens_.size() && tokens_[first].kind == Token::Kind::Word &&
                       equalsUpper(tokens_[first].text, "CREATE");
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        atoms.push_back(translate(i));
        if (!isTrivia(tokens_[i].kind))
            lastSignificant_ = i;
    }
    return atoms;
}

}  // namespace sql::engine::rewrite
