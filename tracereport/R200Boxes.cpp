#include "tracereport/R200Boxes.h"

#include <cstdio>

#include "platform/sql/Field.h"

namespace tracereport {

namespace {

// A value as the statement compares it with a bound one: numbers and dates by their number, text by its
// characters. NULL equals nothing (false).
bool addressPart(std::string& key, const core::Variant& value) {
    if (value.isNumeric() || value.isDate()) {
        char number[40];
        std::snprintf(number, sizeof number, "#%.17g", value.toDouble());
        key += number;
    } else if (value.isText()) {
        key += '\'';
        key += value.toString();
    } else {
        return false;
    }
    key += '\x1f';
    return true;
}

// A key of the blocks that test a value when the master row has one and IS NULL when it has none.
void nullOrPart(std::string& key, const core::Variant& value) {
    if (value.isNullOrEmpty())
        key += "N\x1f";
    else
        addressPart(key, value);
}

core::Variant number(double value) { return core::Variant(value); }

// The columns of a fetch a box's key is made of, found once per fetch.
struct KeyColumns {
    explicit KeyColumns(sql::Dataset& d) {
        for (const char* field :
             {"DATA_PRODUCAO", "CHAVE_VALIDADE", "CHAVE_ETIQUETA", "CHAVE_SIF", "HABILITACAO", "CHAVE_LINHA"})
            equalFields.push_back(&d.fieldByName(field));
        chamberId = &d.fieldByName("CHAVE_ID_CAMARA");
        chamber = &d.fieldByName("CHAVE_CAMARA");
        for (const char* field : {"CHAVE_RASTREABILIDADE", "CHAVE_PAIS", "CHAVE_DATA_ABATE"})
            nullOrEqual.push_back(&d.fieldByName(field));
    }
    std::vector<sql::Field*> equalFields;
    sql::Field* chamberId;
    sql::Field* chamber;
    std::vector<sql::Field*> nullOrEqual;
};

// The key of a fetched box: the values its list's conditions test. None when no master row can match it.
std::optional<std::string> boxKey(const KeyColumns& columns) {
    std::string key;
    for (sql::Field* f : columns.equalFields)
        if (!addressPart(key, f->value()))
            return std::nullopt;
    // P_CAMARA compares the chamber's code, P_SEM_CAMARA that the box has no chamber.
    if (columns.chamberId->isNull())
        key += "N\x1f";
    else if (!addressPart(key, columns.chamber->value()))
        return std::nullopt;
    for (sql::Field* f : columns.nullOrEqual)
        nullOrPart(key, f->value());
    return key;
}

// The key of a master row, from the values Q_RastreabilidadeAnaBeforeOpen binds. An empty string when the
// list's query can find nothing (a NULL compared with =); none when the row has no product line.
std::optional<std::string> masterKey(sql::Dataset& m) {
    if (m.fieldByName("SEQUENCIAL_LINHA").isNull())
        return std::nullopt;
    std::string key;
    for (const char* field : {"DATA_PRODUCAO", "DATA_VALIDADE", "DATA_ETIQUETA"})
        if (!addressPart(key, m.fieldByName(field).value()))
            return std::string();
    addressPart(key, number(R200Boxes::sifCode(m.fieldByName("CODIGO_SIF").value())));
    if (!addressPart(key, m.fieldByName("HABILITACAO").value()))
        return std::string();
    addressPart(key, number(m.fieldByName("SEQUENCIAL_LINHA").asFloat()));
    const auto numberOrNull = [&m, &key](const char* field) {
        sql::Field& f = m.fieldByName(field);
        nullOrPart(key, f.isNull() ? core::Variant::null() : number(f.asFloat()));
    };
    numberOrNull("CODIGO_CAMARA");
    sql::Field& traceability = m.fieldByName("RASTREABILIDADE_ORIGINAL");
    nullOrPart(key, traceability.isNull() ? core::Variant::null() : core::Variant(traceability.asString()));
    numberOrNull("CODIGO_PAIS");
    nullOrPart(key, m.fieldByName("DATA_ABATE").value());
    return key;
}

}  // namespace

void R200BoxListRows::show(const Columns& columns, Rows lines) { setResult(columns, std::move(lines)); }

void R200BoxListRows::copyFrom(sql::Dataset& query) {
    Columns columns;
    for (int c = 0; c < query.fieldCount(); ++c)
        columns.emplace_back(query.field(c).fieldName(), query.field(c).dataType());
    Rows lines;
    for (int r = 0; r < query.recordCount(); ++r) {
        std::vector<core::Variant> line;
        for (int c = 0; c < query.fieldCount(); ++c)
            line.push_back(query.valueAt(r, c));
        lines.push_back(std::move(line));
    }
    setResult(std::move(columns), std::move(lines));
}

double R200Boxes::sifCode(const core::Variant& sif) { return sif.isNullOrEmpty() ? 0 : sif.toDouble(); }

std::string R200Boxes::fetchKey(sql::Dataset& master) {
    std::string key;
    addressPart(key, number(master.fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
    sql::Field& country = master.fieldByName("CODIGO_PAIS");
    nullOrPart(key, country.isNull() ? core::Variant::null() : number(country.asFloat()));
    return key;
}

void R200Boxes::keep(const std::string& fetchKey, sql::Dataset& perProduct) {
    fetchKey_ = fetchKey;
    columns_.clear();
    groups_.clear();
    for (int c = 0; perProduct.field(c).fieldName() != "CHAVE_VALIDADE"; ++c)
        columns_.emplace_back(perProduct.field(c).fieldName(), perProduct.field(c).dataType());
    const int columns = static_cast<int>(columns_.size());
    const KeyColumns ofKey(perProduct);
    for (perProduct.first(); !perProduct.eof(); perProduct.next()) {
        const std::optional<std::string> key = boxKey(ofKey);
        if (!key)
            continue;
        std::vector<core::Variant> line;
        line.reserve(columns);
        for (int c = 0; c < columns; ++c)
            line.push_back(perProduct.field(c).value());
        groups_[*key].push_back(std::move(line));
    }
}

bool R200Boxes::show(sql::Dataset& master, R200BoxListRows& list) const {
    const std::optional<std::string> key = masterKey(master);
    if (!key)
        return false;
    const auto group = key->empty() ? groups_.end() : groups_.find(*key);
    list.show(columns_, group == groups_.end() ? R200BoxListRows::Rows{} : group->second);
    return true;
}

}  // namespace tracereport
