/*
 * Turns a flat atom sequence into a tree without recursion, in three steps. shapes marks each atom
 * as a leaf, an opener ("(" or CASE) or one of two closers. levelSizes then counts the nodes each
 * nesting level will hold, in the order the levels open, and refuses nesting that is too deep.
 * buildTree walks the atoms with an explicit stack of open groups and reserves each group's kids
 * from those counts. All three steps read the same atoms in the same order, which is what lets a
 * running level counter match each opener to its precomputed size.
 */
#include "platform/sql/engine/rewrite/SyntaxTree.h"

namespace sql::engine::rewrite {

namespace {

// How an atom shapes the tree.
enum class Shape { Leaf, Open, CloseParen, CloseCase };

// Returns one Shape per atom, index for index, so buildTree can read shape[i] beside atoms[i].
std::vector<Shape> shapes(const std::vector<Atom>& atoms) {
    std::vector<Shape> out;
    out.reserve(atoms.size());
    bool afterDot = false;  // T.END is a column, not the end of a CASE
    for (const Atom& atom : atoms) {
        // dotted is the state before this atom, because afterDot is overwritten just below. Spaces
        // and comments leave afterDot as it was, so in "T . END" the END is still dotted and
        // becomes a Leaf.
        const bool dotted = afterDot;
        if (atom.kind != AtomKind::Space && atom.kind != AtomKind::Comment && atom.kind != AtomKind::LineComment)
            afterDot = atom.kind == AtomKind::Punct && atom.text == ".";
        // An opener is "(" or an undotted CASE. A dotted CASE or END is a column name and falls
        // through to Leaf.
        if ((atom.kind == AtomKind::Punct && atom.text == "(") ||
            (atom.kind == AtomKind::Word && !dotted && equalsUpper(atom.text, "CASE")))
            out.push_back(Shape::Open);
        else if (atom.kind == AtomKind::Punct && atom.text == ")")
            out.push_back(Shape::CloseParen);
        else if (atom.kind == AtomKind::Word && !dotted && equalsUpper(atom.text, "END"))
            out.push_back(Shape::CloseCase);
        else
            out.push_back(Shape::Leaf);
    }
    return out;
}

// The number of nodes of each level, in the order the levels open (the statement's own level first),
// so that every level is allocated once. The passes recurse once per level: a statement nested deeper
// than they may go is refused here, before any of them runs.
std::vector<std::size_t> levelSizes(const std::vector<Shape>& shapes) {
    // sizes[0] counts the statement's own level. open holds indices into sizes for the levels
    // currently open, with the root always at the bottom.
    std::vector<std::size_t> sizes = {0};
    std::vector<std::size_t> open = {0};
    for (Shape shape : shapes) {
        if (shape == Shape::Leaf || shape == Shape::Open)
            ++sizes[open.back()];
        if (shape == Shape::Open) {
            // open.size() includes the root. Refusal therefore comes when maxNesting levels are
            // already open and one more opens: with 200 levels open, open.size() is 201 and the
            // 201st opener fails.
            if (open.size() > maxNesting)
                fail("ORA-01706: expression nested too deeply (more than " + std::to_string(maxNesting) +
                     " levels of parentheses, CASE or function calls)");
            open.push_back(sizes.size());
            sizes.push_back(0);
        } else if (shape != Shape::Leaf && open.size() > 1) {
            open.pop_back();
        }
    }
    return sizes;
}

}  // namespace

// level steps through sizes in the same order levelSizes appended them, because both advance once
// per Open shape in atom order.
Nodes buildTree(std::vector<Atom>&& atoms) {
    const std::vector<Shape> shape = shapes(atoms);
    const std::vector<std::size_t> sizes = levelSizes(shape);
    std::size_t level = 0;
    Nodes root;
    root.reserve(sizes[level++]);
    std::vector<Node> open;
    // current is the kids list of the innermost open group, or root when no group is open.
    auto current = [&]() -> Nodes& { return open.empty() ? root : open.back().kids; };
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        Atom& atom = atoms[i];
        switch (shape[i]) {
        case Shape::Leaf: {
            // Leaves are appended to whichever list is open. That list's reserve already counted
            // them, so there is no reallocation.
            Node& leaf = current().emplace_back();
            leaf.atom = atom;
            continue;
        }
        case Shape::Open:
            open.emplace_back();
            // An Open atom is either "(" (Punct) or CASE, so the kind alone picks the node type.
            open.back().type = atom.kind == AtomKind::Punct ? Node::Type::Paren : Node::Type::Case;
            open.back().atom = atom;
            // An opener counts as one node of its parent level and also starts a level of its own,
            // taking the next size.
            open.back().kids.reserve(sizes[level++]);
            continue;
        case Shape::CloseParen:
            if (open.empty())
                fail("Closing parenthesis without an opening one");
            // A ")" met while a CASE is innermost means that CASE never got its END.
            if (open.back().type != Node::Type::Paren)
                fail("CASE without END");
            break;
        case Shape::CloseCase:
            if (open.empty() || open.back().type != Node::Type::Case)
                fail("END without CASE");
            break;
        }
        // Reached only after a matching closer. The finished group moves into its parent's list
        // with its closing atom kept.
        Node group = std::move(open.back());
        open.pop_back();
        group.close = atom;
        current().push_back(std::move(group));
    }
    // Any group still open at the end reports the innermost one's kind.
    if (!open.empty())
        fail(open.back().type == Node::Type::Paren ? "Missing closing parenthesis" : "CASE without END");
    return root;
}

}  // namespace sql::engine::rewrite
