#include "tracereport/R200Caixas.h"

#include <cstdio>

#include "platform/sql/Field.h"

namespace tracereport {

namespace {

// A value as the statement compares it with a bound one: numbers and dates by their number, text by its
// characters. NULL equals nothing (false).
bool parte(std::string& chave, const core::Variant& valor) {
    if (valor.isNumeric() || valor.isDate()) {
        char numero[40];
        std::snprintf(numero, sizeof numero, "#%.17g", valor.toDouble());
        chave += numero;
    } else if (valor.isText()) {
        chave += '\'';
        chave += valor.toString();
    } else {
        return false;
    }
    chave += '\x1f';
    return true;
}

// A key of the blocks that test a value when the master row has one and IS NULL when it has none.
void nuloOuParte(std::string& chave, const core::Variant& valor) {
    if (valor.isNullOrEmpty())
        chave += "N\x1f";
    else
        parte(chave, valor);
}

core::Variant numero(double valor) { return core::Variant(valor); }

// The columns of a fetch a box's key is made of, found once per fetch.
struct ColunasDaChave {
    explicit ColunasDaChave(sql::Dataset& d) {
        for (const char* campo :
             {"DATA_PRODUCAO", "CHAVE_VALIDADE", "CHAVE_ETIQUETA", "CHAVE_SIF", "HABILITACAO", "CHAVE_LINHA"})
            iguais.push_back(&d.fieldByName(campo));
        idCamara = &d.fieldByName("CHAVE_ID_CAMARA");
        camara = &d.fieldByName("CHAVE_CAMARA");
        for (const char* campo : {"CHAVE_RASTREABILIDADE", "CHAVE_PAIS", "CHAVE_DATA_ABATE"})
            nulosOuIguais.push_back(&d.fieldByName(campo));
    }
    std::vector<sql::Field*> iguais;
    sql::Field* idCamara;
    sql::Field* camara;
    std::vector<sql::Field*> nulosOuIguais;
};

// The key of a fetched box: the values its list's conditions test. None when no master row can match it.
std::optional<std::string> chaveDaCaixa(const ColunasDaChave& colunas) {
    std::string chave;
    for (sql::Field* f : colunas.iguais)
        if (!parte(chave, f->value()))
            return std::nullopt;
    // P_CAMARA compares the chamber's code, P_SEM_CAMARA that the box has no chamber.
    if (colunas.idCamara->isNull())
        chave += "N\x1f";
    else if (!parte(chave, colunas.camara->value()))
        return std::nullopt;
    for (sql::Field* f : colunas.nulosOuIguais)
        nuloOuParte(chave, f->value());
    return chave;
}

// The key of a master row, from the values Q_RastreabilidadeAnaBeforeOpen binds. An empty string when the
// list's query can find nothing (a NULL compared with =); none when the row has no product line.
std::optional<std::string> chaveDoMestre(sql::Dataset& m) {
    if (m.fieldByName("SEQUENCIAL_LINHA").isNull())
        return std::nullopt;
    std::string chave;
    for (const char* campo : {"DATA_PRODUCAO", "DATA_VALIDADE", "DATA_ETIQUETA"})
        if (!parte(chave, m.fieldByName(campo).value()))
            return std::string();
    parte(chave, numero(R200Caixas::codigoSif(m.fieldByName("CODIGO_SIF").value())));
    if (!parte(chave, m.fieldByName("HABILITACAO").value()))
        return std::string();
    parte(chave, numero(m.fieldByName("SEQUENCIAL_LINHA").asFloat()));
    const auto numeroOuNulo = [&m, &chave](const char* campo) {
        sql::Field& f = m.fieldByName(campo);
        nuloOuParte(chave, f.isNull() ? core::Variant::null() : numero(f.asFloat()));
    };
    numeroOuNulo("CODIGO_CAMARA");
    sql::Field& rastreabilidade = m.fieldByName("RASTREABILIDADE_ORIGINAL");
    nuloOuParte(chave, rastreabilidade.isNull() ? core::Variant::null() : core::Variant(rastreabilidade.asString()));
    numeroOuNulo("CODIGO_PAIS");
    nuloOuParte(chave, m.fieldByName("DATA_ABATE").value());
    return chave;
}

}  // namespace

void R200Lista::mostra(const Colunas& colunas, Linhas linhas) { setResult(colunas, std::move(linhas)); }

void R200Lista::copia(sql::Dataset& consulta) {
    Colunas colunas;
    for (int c = 0; c < consulta.fieldCount(); ++c)
        colunas.emplace_back(consulta.field(c).fieldName(), consulta.field(c).dataType());
    Linhas linhas;
    for (int r = 0; r < consulta.recordCount(); ++r) {
        std::vector<core::Variant> linha;
        for (int c = 0; c < consulta.fieldCount(); ++c)
            linha.push_back(consulta.valueAt(r, c));
        linhas.push_back(std::move(linha));
    }
    setResult(std::move(colunas), std::move(linhas));
}

double R200Caixas::codigoSif(const core::Variant& sif) { return sif.isNullOrEmpty() ? 0 : sif.toDouble(); }

std::string R200Caixas::recorte(sql::Dataset& mestre) {
    std::string chave;
    parte(chave, numero(mestre.fieldByName("SEQUENCIAL_PRODUTO").asFloat()));
    sql::Field& pais = mestre.fieldByName("CODIGO_PAIS");
    nuloOuParte(chave, pais.isNull() ? core::Variant::null() : numero(pais.asFloat()));
    return chave;
}

void R200Caixas::guarda(const std::string& recorte, sql::Dataset& porProduto) {
    recorte_ = recorte;
    colunas_.clear();
    grupos_.clear();
    for (int c = 0; porProduto.field(c).fieldName() != "CHAVE_VALIDADE"; ++c)
        colunas_.emplace_back(porProduto.field(c).fieldName(), porProduto.field(c).dataType());
    const int colunas = static_cast<int>(colunas_.size());
    const ColunasDaChave daChave(porProduto);
    for (porProduto.first(); !porProduto.eof(); porProduto.next()) {
        const std::optional<std::string> chave = chaveDaCaixa(daChave);
        if (!chave)
            continue;
        std::vector<core::Variant> linha;
        linha.reserve(colunas);
        for (int c = 0; c < colunas; ++c)
            linha.push_back(porProduto.field(c).value());
        grupos_[*chave].push_back(std::move(linha));
    }
}

bool R200Caixas::mostra(sql::Dataset& mestre, R200Lista& lista) const {
    const std::optional<std::string> chave = chaveDoMestre(mestre);
    if (!chave)
        return false;
    const auto grupo = chave->empty() ? grupos_.end() : grupos_.find(*chave);
    lista.mostra(colunas_, grupo == grupos_.end() ? R200Lista::Linhas{} : grupo->second);
    return true;
}

}  // namespace tracereport
