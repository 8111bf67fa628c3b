/*
 * Finds the runs of operands joined by || in one level of nodes, so the emitter can write each run
 * as a single call. ChainFinder keeps the positions of the significant nodes and scans them for ||
 * operators. For each operator it reaches back for the left operand and forward for the right one.
 * An operator that follows the previous operand directly extends the same Chain; any other opens a
 * new one. Operand bounds take in qualified names, routine calls with an optional OVER window, a
 * unary sign and a trailing (+) marker. A missing operand, or a chain next to arithmetic, aborts
 * through fail.
 */
#pragma once

#include <vector>

#include "platform/sql/engine/rewrite/Syntax.h"

namespace sql::engine::rewrite {

// Concatenation chains of one level: the runs of operands joined by ||, which the emitter writes as one
// ORA_CONCAT call (NULL counts as empty text, as in Oracle).
struct Chain {
    std::size_t begin = 0;  // node index of the first operand
    std::size_t end = 0;    // node index after the last operand
    // Each operand is a node span [b, e). Trivia inside an operand, such as blanks around a dot,
    // stays in its span. Trivia between an operand and the operator falls outside it.
    std::vector<Span> operands;
};

class ChainFinder {
public:
    // Keeps only the indices of the non-trivia nodes of [b, e), in ascending order. Every position
    // used below (p, q, firstPos, lastPos, floor) counts within this list, not within the nodes.
    ChainFinder(const Nodes& v, std::size_t b, std::size_t e) : v_(v) {
        for (std::size_t i = b; i < e; ++i)
            if (!isTrivia(v[i]))
                sig_.push_back(i);
    }

    // floor is the first position a new chain's left operand may reach, so it never takes back an
    // operand of the chain before. For a || b || c the positions are 0..4. The operator at 1 opens
    // a chain with a and b. The one at 3 directly follows lastPos 2 and adds c, giving one chain
    // of three operands.
    std::vector<Chain> run() {
        std::vector<Chain> chains;
        std::size_t floor = 0;
        std::size_t firstPos = 0;
        std::size_t lastPos = npos;
        for (std::size_t p = 0; p < sig_.size(); ++p) {
            if (!isConcat(at(p)))
                continue;
            // An operator right after the last operand keeps extending the current chain. Any
            // other operator closes that chain and starts a new one.
            if (chains.empty() || lastPos + 1 != p) {
                if (!chains.empty())
                    close(chains.back(), firstPos, lastPos);
                firstPos = operandStart(p, floor);
                chains.emplace_back();
                chains.back().operands.push_back({sig_[firstPos], sig_[p - 1] + 1});
            }
            lastPos = operandEnd(p + 1);
            chains.back().operands.push_back({sig_[p + 1], sig_[lastPos] + 1});
            floor = lastPos + 1;
            // The loop's increment then lands on the node after the right operand, which is where
            // the next || of the same chain would stand.
            p = lastPos;
        }
        if (!chains.empty())
            close(chains.back(), firstPos, lastPos);
        return chains;
    }

private:
    const Node& at(std::size_t p) const { return v_[sig_[p]]; }

    static bool isConcat(const Node& n) {
        return n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Operator && n.atom.text == "||";
    }

    // Leaves that can stand as an operand by themselves; operators, punctuation and trivia cannot.
    static bool isPrimaryLeaf(const Node& n) {
        if (n.type != Node::Type::Leaf)
            return false;
        switch (n.atom.kind) {
        case AtomKind::Word:
        case AtomKind::Quoted:
        case AtomKind::Bind:
        case AtomKind::String:
        case AtomKind::Number:
            return true;
        default:
            return false;
        }
    }

    // Where a sign may stand only as a unary one.
    static bool isOperatorContext(const Node& n) {
        if (n.type != Node::Type::Leaf)
            return false;
        if (n.atom.kind == AtomKind::Operator)
            return true;
        if (n.atom.kind == AtomKind::Punct)
            return n.atom.text.find_first_of(",=<>+-*/") != std::string::npos;
        return isKeywordNode(n);
    }

    std::string chainText(std::size_t firstPos, std::size_t lastPos) const {
        return trimmedSource(v_, sig_[firstPos], sig_[lastPos] + 1);
    }

    // Fixes the chain's node bounds from its first and last positions, then rejects a chain that
    // touches arithmetic on either side.
    void close(Chain& chain, std::size_t firstPos, std::size_t lastPos) const {
        chain.begin = sig_[firstPos];
        chain.end = sig_[lastPos] + 1;
        // Oracle ranks || with + and -, SQLite above *: the two would group such an expression differently.
        const bool before = firstPos > 0 && isArithmetic(at(firstPos - 1));
        const bool after = lastPos + 1 < sig_.size() && isArithmetic(at(lastPos + 1));
        if (before || after) {
            const std::size_t from = before ? firstPos - 1 : firstPos;
            const std::size_t to = after ? lastPos + 1 : lastPos;
            fail("Concatenation next to an arithmetic operator must be parenthesised: " + chainText(from, to));
        }
    }

    // Steps back over NAME . pairs so that s.t.col starts at s, never going below floor.
    std::size_t backOverQualifiers(std::size_t q, std::size_t floor) const {
        while (q >= floor + 2 && isPunct(at(q - 1), '.') && isName(at(q - 2)))
            q -= 2;
        return q;
    }

    // First position of the operand that ends just before the operator at p.
    std::size_t operandStart(std::size_t p, std::size_t floor) const {
        if (p == floor)
            fail("Concatenation operator || without a left operand");
        std::size_t q = p - 1;
        // A left operand may end with an outer-join marker, as in t.col(+) || 'x'.
        if (isOuterMark(at(q)) && q > floor)
            --q;
        const Node& n = at(q);
        // For a window call f(x) OVER (w), the scan steps back to the argument parenthesis and
        // then takes the routine name and its qualifiers. A parenthesis with no name before it is
        // the operand by itself.
        if (n.type == Node::Type::Paren) {
            if (q >= floor + 2 && isWord(at(q - 1), "OVER") && at(q - 2).type == Node::Type::Paren)
                q -= 2;
            if (q > floor && isName(at(q - 1)) && !isKeywordNode(at(q - 1)))
                q = backOverQualifiers(q - 1, floor);
        } else if (isPrimaryLeaf(n) && !isKeywordNode(n)) {
            q = backOverQualifiers(q, floor);
        } else if (n.type != Node::Type::Case) {
            // A CASE node is an operand as a whole; anything else, such as a keyword, leaves the
            // operator without a left operand.
            fail("Concatenation operator || without a left operand: " + chainText(q, p));
        }
        // A sign joins the operand only when it is unary: at position 0, or after an operator,
        // punctuation or keyword. In x - y || z the minus follows the name x, so y alone is the
        // left operand, and close then rejects the chain for the adjacent minus.
        if (q > floor && isSign(at(q - 1)) && (q - 1 == 0 || isOperatorContext(at(q - 2))))
            --q;
        return q;
    }

    // Last position of the operand that starts at p.
    std::size_t operandEnd(std::size_t p) const {
        // An operator at the last position has no right operand.
        if (p >= sig_.size())
            fail("Concatenation operator || without a right operand");
        std::size_t q = p;
        // A leading sign becomes part of the operand, but only if something follows it.
        if (isSign(at(q)) && q + 1 < sig_.size())
            ++q;
        const Node& n = at(q);
        // A parenthesis or CASE node is the whole operand.
        if (n.type != Node::Type::Leaf)
            return q;
        if (!isPrimaryLeaf(n) || isKeywordNode(n))
            fail("Concatenation operator || without a right operand: " + chainText(p - 1, q));
        // Moves forward over . NAME or . * pairs, so t.col and t.* end at their last part.
        while (q + 2 < sig_.size() && isPunct(at(q + 1), '.') && (isName(at(q + 2)) || isPunct(at(q + 2), '*')))
            q += 2;
        // A routine call takes in its argument parenthesis and then an optional OVER window.
        if (isName(at(q)) && !isKeywordNode(at(q)) && q + 1 < sig_.size() && at(q + 1).type == Node::Type::Paren) {
            ++q;
            if (q + 2 < sig_.size() && isWord(at(q + 1), "OVER") && at(q + 2).type == Node::Type::Paren)
                q += 2;
        }
        // A trailing (+) belongs to the operand.
        if (q + 1 < sig_.size() && isOuterMark(at(q + 1)))
            ++q;
        return q;
    }

    // Borrowed: the nodes must outlive the finder and stay unchanged while run() works.
    const Nodes& v_;
    std::vector<std::size_t> sig_;
};

}  // namespace sql::engine::rewrite
