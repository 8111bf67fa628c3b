/*
 * Translates host-dialect text into SQLite text. rewrite turns away NUL characters, handles role
 * switches itself, hands text opening with BEGIN to the block rewriter, and sends anything else
 * through rewriteStatement. That function tokenizes, refuses triggers, builds one syntax tree,
 * runs the tree passes in a fixed order, and emits the text with its parameter slots. The Rewriter
 * holds only the lookups it was given and passes them on to every statement.
 */
#include "platform/sql/engine/Rewriter.h"

#include <string>
#include <vector>

#include "platform/sql/engine/Tokenizer.h"
#include "platform/sql/engine/rewrite/Blocks.h"
#include "platform/sql/engine/rewrite/ColumnNames.h"
#include "platform/sql/engine/rewrite/DerivedTables.h"
#include "platform/sql/engine/rewrite/Emitter.h"
#include "platform/sql/engine/rewrite/GroupKeyPass.h"
#include "platform/sql/engine/rewrite/JoinColumns.h"
#include "platform/sql/engine/rewrite/SyntaxTree.h"
#include "platform/sql/engine/rewrite/TableNames.h"
#include "platform/sql/engine/rewrite/TokenPass.h"
#include "platform/sql/engine/rewrite/TypePass.h"

namespace sql::engine {

using namespace rewrite;

namespace {

// One statement per text: anything after a ';' but blanks and comments is refused, as the host's
// database refuses it, instead of being dropped without a word.
void checkSingleStatement(const Nodes& root) {
    // Reaching root.size() means only blanks and comments follow the ';', so 'SELECT 1;' passes
    // and 'SELECT 1; SELECT 2' fails.
    for (std::size_t i = 0; i < root.size(); ++i)
        if (isPunct(root[i], ';') && nextSig(root, i + 1, root.size()) < root.size())
            fail("ORA-00933: SQL command not properly ended");
}

// A trigger's body is a block of the host's procedural language, which this dialect does not speak.
void refuseTrigger(const std::vector<Token>& tokens) {
    std::size_t i = 0;
    const auto skipTrivia = [&] {
        while (i < tokens.size() && isTriviaToken(tokens[i]))
            ++i;
    };
    skipTrivia();
    if (i == tokens.size() || !isWordToken(tokens[i], "CREATE"))
        return;
    // Only OR, REPLACE, TEMP and TEMPORARY may stand between CREATE and TRIGGER: CREATE OR REPLACE
    // TRIGGER fails, while CREATE TABLE returns at TABLE.
    for (++i, skipTrivia(); i < tokens.size(); ++i, skipTrivia()) {
        if (isWordToken(tokens[i], "TRIGGER"))
            fail("ORA-00900: invalid SQL statement: CREATE TRIGGER (the database has no triggers of its own)");
        if (!isWordToken(tokens[i], "OR") && !isWordToken(tokens[i], "REPLACE") && !isWordToken(tokens[i], "TEMP") &&
            !isWordToken(tokens[i], "TEMPORARY"))
            return;
    }
}

RewrittenStatement rewriteStatement(std::string_view sql, const NameCheck& isSchema, const NameCheck& isRoutine,
                                    const ColumnLookup& columns, const BindTypes& binds, bool keyGroups) {
    RewrittenStatement statement;
    const std::vector<Token> tokens = Tokenizer::tokenize(sql);
    refuseTrigger(tokens);
    Arena arena;
    Nodes root = buildTree(TokenTranslator(tokens, isSchema, isRoutine, statement, arena).run());
    checkSingleStatement(root);
    // Each pass changes the tree in place for the next; typing comes after the naming passes
    // because grouping and emission both read it.
    fixDmlTarget(root);
    addTableAliases(root);
    statement.joinedColumns = joinedColumns(root, columns);
    nameSelectList(root, statement);
    keepCorrelatedDerivedTables(root);
    Typing typing = TypePass(columns, binds).run(root, statement.columnTypes);
    if (keyGroups)
        keyGroupBy(root, typing);
    // Sized from the input length plus a quarter: 320 characters give 400.
    Writer w(sql.size() + sql.size() / 4);
    emit(root, typing, w);
    statement.sql = w.take();
    statement.slots = w.takeSlots();
    return statement;
}

}  // namespace

Rewriter::Rewriter(NameCheck isSchema, NameCheck isRoutine, ColumnLookup columns,
                   std::function<bool()> binaryCollations)
    : isSchema_(std::move(isSchema)), isRoutine_(std::move(isRoutine)), columns_(std::move(columns)),
      binaryCollations_(std::move(binaryCollations)) {}

std::string Rewriter::functionName(const std::string& qualifiedName) {
    std::string name;
    // Upper-cases, then widens each dot: 'hr.pkg.f' becomes 'HR__PKG__F'.
    for (char c : upper(qualifiedName)) {
        if (c == '.')
            name += "__";
        else
            name += c;
    }
    return name;
}

// The position counts from 1: a NUL at offset 4 is reported as character 5.
Rewritten Rewriter::rewrite(std::string_view oracleSql, const BindTypes& binds) const {
    // SQLite stops reading at a NUL: what follows would be dropped without a word.
    if (const std::size_t nul = oracleSql.find('\0'); nul != std::string_view::npos)
        fail("ORA-00911: invalid character NUL at character " + std::to_string(nul + 1) + " of the statement");
    // Answered before tokenizing, so a role's password never reaches the statement passes.
    if (isSetRole(oracleSql))
        return setRole(oracleSql);
    const std::vector<Token> tokens = Tokenizer::tokenize(oracleSql);
    std::size_t first = 0;
    while (first < tokens.size() && isTriviaToken(tokens[first]))
        ++first;
    // Read once per request, so every statement of a block gets the same answer; without a
    // callback there is no grouping key.
    const bool keyGroups = binaryCollations_ && binaryCollations_();
    auto statement = [&](std::string_view text) {
        return rewriteStatement(text, isSchema_, isRoutine_, columns_, binds, keyGroups);
    };
    if (first < tokens.size() && isWordToken(tokens[first], "BEGIN"))
        return rewriteBlock(oracleSql, tokens, first, statement);
    Rewritten r;
    r.statement = statement(oracleSql);
    return r;
}

}  // namespace sql::engine
