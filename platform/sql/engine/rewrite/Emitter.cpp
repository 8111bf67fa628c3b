/*
 * Writes the node tree of an Oracle statement as SQLite text through a Writer, recursing level by
 * level. level splits at set operators into blocks, and block turns the (+) markers of a comma
 * FROM list into LEFT JOINs. expression appends NULLS FIRST or LAST to ORDER BY terms. plain
 * writes the nodes, turning || chains into ORA_CONCAT, DECODE into CASE, NVL into IFNULL, / into
 * real division and numeric binds into casts. It also opens and closes the type pass's wraps
 * around them. node recurses into parentheses and CASE. Markers are blanked in the tree as they
 * are moved, so emission changes its input.
 */
#include "platform/sql/engine/rewrite/Emitter.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/sql/engine/rewrite/ConcatChains.h"

namespace sql::engine::rewrite {

namespace {

// ---------------------------------------------------------------------------------------------------------
// Outer-join markers.

struct Mark {
    // Points into the condition's nodes, and outerJoins later blanks the marker through it. The
    // node lists must not be resized while marks are held.
    Node* node;
    std::string alias;
};

// The alias of the column a (+) follows: ALIAS.COLUMN(+).
std::string markedAlias(const Nodes& v, std::size_t b, std::size_t mark) {
    // Steps back over significant nodes only, within the condition that starts at b. b.id(+) gives
    // column id, then the dot, then alias b. Anything shorter, or not shaped NAME . NAME, fails.
    const std::size_t column = prevSig(v, mark, b);
    const std::size_t dot = column == npos ? npos : prevSig(v, column, b);
    const std::size_t alias = dot == npos ? npos : prevSig(v, dot, b);
    if (alias == npos || !isName(v[column]) || !isPunct(v[dot], '.') || !isName(v[alias]))
        fail("Outer-join marker (+) must follow a column qualified by its table alias: " +
             trimmedSource(v, b, mark + 1));
    return nameOf(v[alias]);
}

// Markers of one condition; those of a sub-select belong to the sub-select.
void collectMarks(Nodes& v, std::size_t b, std::size_t e, std::vector<Mark>& marks) {
    // Parentheses that are not sub-selects, and CASE nodes, are searched inside. Pointers to the
    // marker nodes are stored, so v must stay in place until they are used.
    for (std::size_t i = b; i < e; ++i) {
        Node& n = v[i];
        if (isOuterMark(n))
            marks.push_back({&n, markedAlias(v, b, i)});
        else if (n.type == Node::Type::Case || (n.type == Node::Type::Paren && !isSubSelect(n)))
            collectMarks(n.kids, 0, n.kids.size(), marks);
    }
}

// The name a FROM entry is known by: its alias, else its table name.
std::string entryAlias(const Nodes& v, Span s) {
    // Gathers the significant nodes of the entry. For hr.emp e the name walks to emp and the
    // trailing e is returned. For emp alone the result is emp, and for a parenthesised sub-select
    // followed by x it is x.
    std::vector<std::size_t> sig;
    for (std::size_t i = s.b; i < s.e; ++i)
        if (!isTrivia(v[i]))
            sig.push_back(i);
    if (sig.empty())
        fail("Empty entry in the FROM list");
    const Node& first = v[sig[0]];
    // A leaf's object text, when set, wins over its spelling and stops the walk over qualifiers.
    std::string name = first.type == Node::Type::Leaf && !first.atom.object.empty() ? std::string(first.atom.object)
                       : isName(first)                                              ? nameOf(first)
                                                                                    : std::string();
    std::size_t j = 0;
    while (first.atom.object.empty() && j + 2 < sig.size() && isPunct(v[sig[j + 1]], '.') && isName(v[sig[j + 2]])) {
        j += 2;
        name = nameOf(v[sig[j]]);
    }
    // When anything follows the name part and the entry's last node is a name, that name is the
    // alias.
    if (j + 1 < sig.size() && isName(v[sig.back()]))
        return nameOf(v[sig.back()]);
    return name;
}

// ---------------------------------------------------------------------------------------------------------
// Emission of SQLite text, level by level.

class Emitter {
public:
    explicit Emitter(const Typing& typing) : typing_(typing) {}

    // A level: query blocks joined by set operators, or any expression list.
    void level(Nodes& v, std::size_t b, std::size_t e, Writer& w) {
        // Each set operator, with an ALL or DISTINCT right after it, is written as it stands
        // between the blocks it separates. i = end - 1 resumes the scan just after it.
        std::size_t start = b;
        for (std::size_t i = b; i < e; ++i) {
            if (!isSetOperator(v[i]))
                continue;
            block(v, start, i, w);
            std::size_t end = i + 1;
            const std::size_t next = nextSig(v, end, e);
            if (next < e && (isWord(v[next], "ALL") || isWord(v[next], "DISTINCT")))
                end = next + 1;
            plain(v, i, end, w);
            start = end;
            i = end - 1;
        }
        block(v, start, e, w);
    }

private:
    void block(Nodes& v, std::size_t b, std::size_t e, Writer& w) {
        const Clauses c = findClauses(v, b, e);
        // Only a block whose WHERE holds (+) markers and whose FROM list has no JOIN is rewritten.
        // Every other block goes through expression unchanged.
        if (c.where == npos || isAnsiFromList(v, c.from + 1, c.fromEnd) || !hasMarks(v, c.where + 1, c.whereEnd)) {
            expression(v, b, e, w);
            return;
        }
        // The blanks that closed the WHERE clause still separate it from what follows.
        const Span where = trimSpaces(v, {c.where + 1, c.whereEnd});
        // Everything before FROM is written as usual. outerJoins then writes FROM and the rebuilt
        // WHERE, which vanishes when every condition has moved into an ON.
        expression(v, b, c.from, w);
        outerJoins(v, c, w);
        // Trailing blanks of the clause are written back; without any, one space keeps it apart
        // from a following clause.
        if (where.e < c.whereEnd)
            plain(v, where.e, c.whereEnd, w);
        else if (c.whereEnd < e)
            w.text(" ");
        expression(v, c.whereEnd, e, w);
    }

    static bool hasMarks(Nodes& v, std::size_t b, std::size_t e) {
        std::vector<Mark> marks;
        collectMarks(v, b, e, marks);
        return !marks.empty();
    }

    // One comma-separated FROM entry. It is outer when a marked condition names it, and it
    // collects the conditions moved to its ON and the qualifiers those conditions use.
    struct Entry {
        Span span;
        std::string alias;
        bool outer = false;
        std::vector<Span> conditions;
        std::set<std::string> references;
    };

    // FROM a, b, c WHERE ... with (+) markers -> FROM a, b LEFT JOIN c ON (...) WHERE ...
    void outerJoins(Nodes& v, const Clauses& c, Writer& w) {
        // Example: FROM a, b WHERE a.id = b.id(+) AND a.x = 1 becomes FROM a LEFT JOIN b ON (a.id
        // = b.id) WHERE a.x = 1.
        std::vector<Entry> entries;
        for (const Span& s : splitAtCommas(v, c.from + 1, c.fromEnd)) {
            entries.emplace_back();
            entries.back().span = trimSpaces(v, s);
            entries.back().alias = entryAlias(v, s);
        }
        // Linear search by alias: the first entry wins when two share one, and npos means no entry
        // matches.
        auto entryOf = [&](const std::string& alias) {
            for (std::size_t k = 0; k < entries.size(); ++k)
                if (entries[k].alias == alias)
                    return k;
            return npos;
        };

        bool hasOr = false;
        // hasOr covers an OR anywhere at the top of the WHERE, so a single OR rejects every marked
        // condition, not only the one it sits in.
        const std::vector<Span> conjuncts = splitConjuncts(v, c.where + 1, c.whereEnd, hasOr);
        std::vector<Span> remaining;
        for (const Span& conjunct : conjuncts) {
            std::vector<Mark> marks;
            collectMarks(v, conjunct.b, conjunct.e, marks);
            if (marks.empty()) {
                remaining.push_back(conjunct);
                continue;
            }
            const std::string text = trimmedSource(v, conjunct.b, conjunct.e);
            if (hasOr)
                fail("Outer-join marker (+) in a WHERE clause joined by OR: " + text);
            // Every marker of one condition must name the same table, the one that becomes outer.
            for (const Mark& m : marks)
                if (m.alias != marks[0].alias)
                    fail("Outer-join markers (+) on two tables in one condition: " + text);
            const std::size_t k = entryOf(marks[0].alias);
            if (k == npos)
                fail("Outer-join marker (+) on " + marks[0].alias + ", which is no table of the FROM list");
            Entry& entry = entries[k];
            entry.outer = true;
            entry.conditions.push_back(conjunct);
            collectQualifiers(v, conjunct.b, conjunct.e, entry.references);
            // Markers become empty blank atoms, so they write nothing in the ON and node() no
            // longer rejects them.
            for (const Mark& m : marks)
                m.node->atom = makeAtom(AtomKind::Space, "", "");
        }

        std::vector<std::size_t> inner;
        std::vector<std::size_t> pending;
        for (std::size_t k = 0; k < entries.size(); ++k)
            (entries[k].outer ? pending : inner).push_back(k);
        // At least one table must stay inner to stand first in the FROM list.
        if (inner.empty())
            fail("Outer-join markers (+) on every table of the FROM list");
        const std::vector<std::size_t> joined = joinOrder(entries, pending, entryOf);

        // The FROM and WHERE keywords keep their own spelling. Inner entries keep FROM order,
        // joined by commas, and come before all LEFT JOINs.
        w.text(v[c.from].atom.text);
        w.text(" ");
        for (std::size_t k = 0; k < inner.size(); ++k) {
            if (k > 0)
                w.text(", ");
            expression(v, entries[inner[k]].span.b, entries[inner[k]].span.e, w);
        }
        for (std::size_t k : joined) {
            w.text(" LEFT JOIN ");
            expression(v, entries[k].span.b, entries[k].span.e, w);
            w.text(" ON ");
            conjunction(v, entries[k].conditions, true, w);
        }
        // Conditions without markers stay in the WHERE; with none left, the WHERE is dropped.
        if (!remaining.empty()) {
            w.text(" ");
            w.text(v[c.where].atom.text);
            w.text(" ");
            conjunction(v, remaining, false, w);
        }
    }

    // Outer tables after every table their conditions name; otherwise in FROM order.
    template <typename EntryOf>
    static std::vector<std::size_t> joinOrder(const std::vector<Entry>& entries, std::vector<std::size_t> pending,
                                              const EntryOf& entryOf) {
        // Each round takes the first pending entry whose references to other outer entries are
        // already placed. Names of inner entries, of the entry itself or of no entry are ignored.
        // With b(+) naming c, c(+) naming only a, and b before c, c goes first and then b. If no
        // entry is ready, the remaining ones form a cycle.
        std::vector<std::size_t> order;
        while (!pending.empty()) {
            auto ready = std::find_if(pending.begin(), pending.end(), [&](std::size_t k) {
                for (const std::string& name : entries[k].references) {
                    const std::size_t other = entryOf(name);
                    if (other == npos || other == k || !entries[other].outer)
                        continue;
                    if (std::find(order.begin(), order.end(), other) == order.end())
                        return false;
                }
                return true;
            });
            if (ready == pending.end()) {
                std::string names;
                for (std::size_t k : pending)
                    names += (names.empty() ? "" : ", ") + entries[k].alias;
                fail("Outer joins (+) form a cycle between " + names);
            }
            order.push_back(*ready);
            pending.erase(ready);
        }
        return order;
    }

    // Terms are joined by AND, each one trimmed. ON conditions are each put in parentheses; WHERE
    // terms are not.
    void conjunction(Nodes& v, const std::vector<Span>& parts, bool parenthesise, Writer& w) {
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k > 0)
                w.text(" AND ");
            const Span s = trimSpaces(v, parts[k]);
            if (parenthesise)
                w.text("(");
            expression(v, s.b, s.e, w);
            if (parenthesise)
                w.text(")");
        }
    }

    // Top-level AND terms; the AND of BETWEEN x AND y separates nothing.
    static std::vector<Span> splitConjuncts(const Nodes& v, std::size_t b, std::size_t e, bool& hasOr) {
        // Nested parentheses are single nodes, so only the top level is split, and the first AND
        // after BETWEEN is skipped. hasOr is only ever set, so the caller starts it false. At
        // least one span is returned, even for an empty range.
        std::vector<Span> parts;
        std::size_t start = b;
        bool between = false;
        for (std::size_t i = b; i < e; ++i) {
            if (isWord(v[i], "BETWEEN")) {
                between = true;
            } else if (isWord(v[i], "OR")) {
                hasOr = true;
            } else if (isWord(v[i], "AND")) {
                if (between) {
                    between = false;
                    continue;
                }
                parts.push_back({start, i});
                start = i + 1;
            }
        }
        parts.push_back({start, e});
        return parts;
    }

    // An expression list that may hold an ORDER BY clause.
    void expression(Nodes& v, std::size_t b, std::size_t e, Writer& w) {
        // Only the first ORDER followed by BY is handled here, and the range after its terms goes
        // through expression again. An ORDER with no BY after it does not stop the scan.
        for (std::size_t i = b; i < e; ++i) {
            if (!isWord(v[i], "ORDER"))
                continue;
            const std::size_t by = nextSig(v, i + 1, e);
            if (by == e || !isWord(v[by], "BY"))
                continue;
            plain(v, b, by + 1, w);
            std::size_t end = by + 1;
            // The terms run up to the first node that endsOrderBy accepts, or to the end of the
            // range.
            while (end < e && !endsOrderBy(v[end]))
                ++end;
            const std::vector<Span> terms = splitAtCommas(v, by + 1, end);
            for (std::size_t k = 0; k < terms.size(); ++k) {
                if (k > 0)
                    w.text(",");
                orderTerm(v, terms[k], w);
            }
            expression(v, end, e, w);
            return;
        }
        plain(v, b, e, w);
    }

    // Oracle sorts NULL as the largest value.
    void orderTerm(Nodes& v, Span s, Writer& w) {
        // sal becomes sal NULLS LAST, and sal DESC becomes sal DESC NULLS FIRST. A term that
        // already has NULLS FIRST or LAST, or an empty one, is left as it is. Trivia after the
        // last word is written after the added words.
        const std::size_t last = prevSig(v, s.e, s.b);
        if (last == npos) {
            plain(v, s.b, s.e, w);
            return;
        }
        if (isWord(v[last], "FIRST") || isWord(v[last], "LAST")) {
            const std::size_t nulls = prevSig(v, last, s.b);
            if (nulls != npos && isWord(v[nulls], "NULLS")) {
                plain(v, s.b, s.e, w);
                return;
            }
        }
        plain(v, s.b, last + 1, w);
        w.text(isWord(v[last], "DESC") ? " NULLS FIRST" : " NULLS LAST");
        plain(v, last + 1, s.e, w);
    }

    // One ORA_CONCAT call of the operands [from, to). SQLite takes at most 127 arguments in a call, so a
    // longer chain is written as a call of calls; NULL and '' are the same empty text at every level.
    void concat(Nodes& v, const std::vector<Span>& operands, std::size_t from, std::size_t to, Writer& w) {
        // The limit of 100 stays below SQLite's 127. group is the number of operands per inner
        // call: 250 operands give group 3, so 84 inner calls of at most three operands, the last
        // holding one. Up to 100 operands group is 1 and each operand is written directly. Past
        // 10000 operands the nesting goes one level deeper.
        constexpr std::size_t maxArguments = 100;
        const std::size_t group = (to - from + maxArguments - 1) / maxArguments;
        w.text("ORA_CONCAT(");
        for (std::size_t k = from; k < to; k += group) {
            if (k > from)
                w.text(", ");
            if (group == 1)
                plain(v, operands[k].b, operands[k].e, w);
            else
                concat(v, operands, k, std::min(k + group, to), w);
        }
        w.text(")");
    }

    // Concatenation chains, DECODE, NVL and single nodes, with the type pass's wraps of this level.
    void plain(Nodes& v, std::size_t b, std::size_t e, Writer& w) {
        // Chains are found once per call, in ascending order, and next consumes each one as i
        // reaches its first node.
        const std::vector<Chain> chains = ChainFinder(v, b, e).run();
        // Wraps are looked up for this node list; a null result means no wraps are written.
        const std::vector<Wrap>* wraps = typing_.wrapsOf(v);
        std::vector<const Wrap*> open;  // opened in this call, innermost last
        // Wraps that start at i and end by `limit`, outermost first; of equal runs the later is the outer.
        auto openAt = [&](std::size_t i, std::size_t least) {
            if (!wraps)
                return;
            std::vector<const Wrap*> starting;
            for (const Wrap& wrap : *wraps)
                if (wrap.b == i && wrap.e <= e && wrap.e >= least)
                    starting.push_back(&wrap);
            std::stable_sort(starting.begin(), starting.end(),
                             [](const Wrap* x, const Wrap* y) { return x->e > y->e; });
            for (std::size_t k = 0; k < starting.size(); ++k) {
                std::size_t last = k;
                while (last + 1 < starting.size() && starting[last + 1]->e == starting[k]->e)
                    ++last;
                // Sorting by end, longest first, opens outer wraps first. Within a run of equal
                // ends the loop writes from the last wrap back to the first, so the later wrap
                // encloses the earlier.
                for (std::size_t m = last + 1; m-- > k;) {
                    w.text(starting[m]->open);
                    open.push_back(starting[m]);
                }
                k = last;
            }
        };
        // Pops every open wrap that ends by i, innermost first, writing its close, its bind marker
        // if any, and its tail.
        auto closeUpTo = [&](std::size_t i) {
            while (!open.empty() && open.back()->e <= i) {
                const Wrap& wrap = *open.back();
                w.text(wrap.close);
                if (!wrap.bind.empty())
                    w.bind(wrap.bind);
                w.text(wrap.tail);
                open.pop_back();
            }
        };
        std::size_t next = 0;
        for (std::size_t i = b; i < e;) {
            if (next < chains.size() && chains[next].begin == i) {
                const Chain& chain = chains[next++];
                // A chain is written whole, so only wraps that start at its first node and reach
                // at least its end are opened here.
                openAt(i, chain.end);
                concat(v, chain.operands, 0, chain.operands.size(), w);
                i = chain.end;
                closeUpTo(i);
                continue;
            }
            openAt(i, 0);
            Node& n = v[i];
            if (n.type == Node::Type::Leaf && n.atom.kind == AtomKind::Word) {
                const std::size_t before = prevSig(v, i, b);
                const std::size_t args = nextSig(v, i + 1, e);
                // A word that does not follow a dot and is followed by a parenthesis is a call.
                // Qualified names such as P.DECODE are left alone.
                if ((before == npos || !isPunct(v[before], '.')) && args < e && v[args].type == Node::Type::Paren) {
                    if (equalsUpper(n.atom.text, "DECODE")) {
                        // DECODE consumes both its name and its argument parenthesis.
                        decode(v[args], w);
                        i = args + 1;
                        closeUpTo(i);
                        continue;
                    }
                    if (equalsUpper(n.atom.text, "NVL")) {
                        // Only the name changes; the argument parenthesis is written on a later
                        // turn of the loop.
                        w.text("IFNULL");
                        ++i;
                        closeUpTo(i);
                        continue;
                    }
                }
            }
            node(n, w);
            ++i;
            closeUpTo(i);
        }
        // Closes every wrap this call opened that is still open.
        closeUpTo(npos);
    }

    static bool isLiteral(const Nodes& v, Span s, bool numericOnly) {
        // True for an optional sign followed by a single leaf: a number, or, when numericOnly is
        // false, also a string or NULL. -5 and 'x' qualify; a + 1 does not.
        std::size_t i = nextSig(v, s.b, s.e);
        if (i < s.e && isSign(v[i]))
            i = nextSig(v, i + 1, s.e);
        if (i == s.e || v[i].type != Node::Type::Leaf || nextSig(v, i + 1, s.e) != s.e)
            return false;
        const AtomKind kind = v[i].atom.kind;
        if (numericOnly)
            return kind == AtomKind::Number;
        return kind == AtomKind::Number || kind == AtomKind::String || isWord(v[i], "NULL");
    }

    // DECODE(e, s1, r1, ..., [default]) -> CASE WHEN (e) IS (s1) THEN (r1) ... ELSE (default) END.
    void decode(Node& args, Writer& w) {
        Nodes& k = args.kids;
        // Each argument is trimmed and must hold a significant node. The subject is written once
        // into its own Writer and then copied into every WHEN.
        std::vector<Span> parts = splitAtCommas(k, 0, k.size());
        auto text = [&]() { return "DECODE(" + sourceOf(k, 0, k.size()) + ")"; };
        if (parts.size() < 3)
            fail("DECODE needs at least three arguments: " + text());
        for (Span& part : parts) {
            part = trimSpaces(k, part);
            if (nextSig(k, part.b, part.e) == part.e)
                fail("Empty argument in " + text());
        }
        Writer subject;
        plain(k, parts[0].b, parts[0].e, subject);
        // Oracle compares as numbers when the first search value is one, so digit text matches it.
        const bool numeric = isLiteral(k, parts[1], true) && !isLiteral(k, parts[0], false);
        // IS matches NULL with NULL, as DECODE does. DECODE(x, 1, 'a', 'b') becomes CASE WHEN
        // CAST((x) AS NUMERIC) IS (1) THEN ('a') ELSE ('b') END.
        w.text("CASE");
        for (std::size_t p = 1; p + 1 < parts.size(); p += 2) {
            w.text(numeric ? " WHEN CAST((" : " WHEN (");
            w.append(subject);
            w.text(numeric ? ") AS NUMERIC) IS (" : ") IS (");
            plain(k, parts[p].b, parts[p].e, w);
            w.text(") THEN (");
            plain(k, parts[p + 1].b, parts[p + 1].e, w);
            w.text(")");
        }
        // An even count of parts leaves one part past the search and result pairs, and that part
        // is the default.
        if (parts.size() % 2 == 0) {
            w.text(" ELSE (");
            plain(k, parts.back().b, parts.back().e, w);
            w.text(")");
        }
        w.text(" END");
    }

    // A parenthesis recurses as a level, so set operators inside it are split. A CASE node
    // recurses as an expression between its opening and closing words.
    void node(Node& n, Writer& w) {
        switch (n.type) {
        case Node::Type::Paren:
            w.text(n.atom.text);
            level(n.kids, 0, n.kids.size(), w);
            w.text(n.close.text);
            return;
        case Node::Type::Case:
            w.text(n.atom.text);
            expression(n.kids, 0, n.kids.size(), w);
            w.text(n.close.text);
            return;
        case Node::Type::Leaf:
            break;
        }
        // Line comments go through the writer's own call. A (+) that reaches this point was not
        // blanked by outerJoins, so it is rejected.
        if (n.atom.kind == AtomKind::LineComment)
            w.lineComment(n.atom.text);
        else if (n.atom.kind == AtomKind::OuterMark)
            fail("Outer-join marker (+) is understood only in the WHERE clause of a query whose FROM list has no JOIN");
        else if (isPunct(n, '/'))
            w.division();  // real division: 55/3 is 18.33, not 18
        else if (n.atom.kind == AtomKind::Bind)
            bind(n.atom.text, w);
        else
            w.text(n.atom.text);
    }

    void bind(std::string_view marker, Writer& w) const {
        // Binds that the type pass marked as numeric are cast; all others are written as they are.
        if (!typing_.numericBinds.count(marker)) {
            w.bind(marker);
            return;
        }
        w.text("CAST(");
        w.bind(marker);
        w.text(" AS NUMERIC)");
    }

    // Borrowed: the Typing must outlive the emitter.
    const Typing& typing_;
};

}  // namespace

// Takes the root as mutable because the outer-join rewrite blanks markers in place.
void emit(Nodes& root, const Typing& typing, Writer& w) { Emitter(typing).level(root, 0, root.size(), w); }

}  // namespace sql::engine::rewrite
