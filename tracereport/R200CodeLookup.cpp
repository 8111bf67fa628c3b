/*
 * Resolves a code typed into one of the R200 filter boxes to its description and key. The box
 * table pairs each base name with a label and a filter member, and R200Lookups supplies the
 * look-up statement for the current filter. find binds the typed code as CHAVE and reads
 * DESCRICAO, SEQUENCIAL and CODIGO from the first row. notFoundMessage builds the warning for a
 * code that finds nothing.
 */
#include "tracereport/R200CodeLookup.h"

#include <cstdint>

#include "formkit/TypedValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "tracereport/Connection.h"
#include "tracereport/R200Lookups.h"

namespace tracereport {

const std::vector<R200CodeBox>& R200CodeLookup::boxes() {
    // A function-local static, built on the first call and then shared; box scans it in this
    // order.
    static const std::vector<R200CodeBox> all{
        {"Empresa", "Empresa", &R200Filter::company},
        {"Almoxarifado", "Almoxarifado", &R200Filter::warehouse},
        {"LinhaProduto", "Linha de Produto", &R200Filter::productLine},
        {"Camara", "Câmara", &R200Filter::chamber},
        {"Contrato", "Contrato", &R200Filter::contract},
        {"Conservacao", "Tipo Conservação", &R200Filter::conservation},
        {"Produto", "Código Produto", &R200Filter::product},
        {"MixProduto", "Mix de Produto", &R200Filter::mix},
        {"Pallet", "Pallet", &R200Filter::pallet},
        {"Etiqueta", "Etiqueta", &R200Filter::label},
        {"Destino", "Destino", &R200Filter::destination},
        {"OrdemProducao", "Ordem de Produção", &R200Filter::productionOrder},
        {"OrdemVenda", "Ordem de Venda", &R200Filter::salesOrder},
    };
    return all;
}

const R200CodeBox& R200CodeLookup::box(const std::string& base) {
    for (const R200CodeBox& b : boxes())
        if (base == b.base)
            return b;
    throw core::Exception("R200: no code box " + base);
}

std::optional<R200Found> R200CodeLookup::find(const std::string& base, const R200Filter& filter,
                                              const std::string& text) {
    const std::optional<R200Statement> lookup = R200Lookups::query(base, filter);
    if (!lookup)
        throw core::Exception("R200: no look-up for " + base);
    sql::Query query(DBXConnection);
    query.setSqlText(lookup->sql);
    for (const formkit::SqlParameter& parameter : lookup->parameters)
        query.paramByName(parameter.name).setValue(parameter.value);
    int64_t code = 0;
    if (base == "Etiqueta") {
        // A label number is looked up as typed: long numbers and leading zeros stay as they are.
        query.paramByName("CHAVE").setAsString(text);
        // Here the numeric code is only a fallback key: a label that is no number, or falls
        // outside the 32-bit range, leaves it at 0.
        if (!core::TryStrToInt(text, code) || code < INT32_MIN || code > INT32_MAX)
            code = 0;
    } else {
        // The boxes hold 32-bit codes: a longer number is no code either.
        const char* field = box(base).field;
        // box throws for a base that is not in the table.
        code = formkit::wholeCodeOf(text, field);
        // For example, 3000000000 exceeds INT32_MAX and raises a conversion error instead of being
        // bound.
        if (code < INT32_MIN || code > INT32_MAX)
            throw core::EConvertError(formkit::notANumberMessage("O código", text, field, true));
        query.paramByName("CHAVE").setAsInteger(code);
    }
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    R200Found found;
    found.description = query.fieldByName("DESCRICAO").asString();
    // When the statement has no SEQUENCIAL column, the typed code becomes the key (0 for a label
    // that is no 32-bit number).
    const sql::Field* keyField = query.findField("SEQUENCIAL");
    found.key = keyField ? keyField->asInteger() : code;
    // When the statement has no CODIGO column, stored keeps its default.
    if (const sql::Field* stored = query.findField("CODIGO"))
        found.stored = stored->asString();
    return found;
}

std::string R200CodeLookup::notFoundMessage(const std::string& base) {
    // No space follows the period: base "Camara" gives "ATENÇÃO! Camara não localizada.Por favor
    // verifique."
    return "ATENÇÃO! " + base + " não localizada" + ".Por favor verifique.";
}

}  // namespace tracereport
