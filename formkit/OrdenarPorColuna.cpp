#include "formkit/OrdenarPorColuna.h"

#include <utility>
#include <vector>

#include "formkit/SearchContract.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/sql/Query.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/HourglassCursor.h"

namespace formkit {

namespace {

constexpr const char* ascendente = " ASC /* ORDER ASC */";
constexpr const char* descendente = " DESC /* ORDER DESC */";

// The text from `inicio` to the end, without the text's final line break.
std::string ateOFim(const std::string& texto, size_t inicio) {
    size_t fim = texto.size();
    if (fim >= 2 && texto.compare(fim - 2, 2, "\r\n") == 0)
        fim -= 2;
    else if (fim >= 1 && (texto[fim - 1] == '\n' || texto[fim - 1] == '\r'))
        fim -= 1;
    return inicio >= fim ? std::string() : texto.substr(inicio, fim - inicio);
}

std::vector<std::pair<std::string, core::Variant>> valores(sql::Query& query) {
    std::vector<std::pair<std::string, core::Variant>> saida;
    for (int i = 0; i < query.paramCount(); ++i)
        saida.emplace_back(query.param(i).name(), query.param(i).value());
    return saida;
}

void devolver(sql::Query& query, const std::vector<std::pair<std::string, core::Variant>>& salvos) {
    for (const auto& [nome, valor] : salvos)
        if (sql::Param* param = query.findParam(nome))
            param->setValue(valor);
}

}  // namespace

std::string TextoOrdenadoPorColuna(const std::string& texto, const std::string& coluna) {
    const std::string minusculo = core::LowerCaseAscii(texto);
    const size_t w = minusculo.find("where");
    const size_t o = minusculo.find("order by");
    const size_t corte = w != std::string::npos ? w : o;

    std::string cabeca = corte == std::string::npos ? texto : texto.substr(0, corte);
    std::string condicao;
    if (w != std::string::npos) {
        const size_t inicio = w + 6;
        if (o != std::string::npos && o > w)
            condicao = inicio < o ? texto.substr(inicio, o - inicio) : std::string();
        else
            condicao = ateOFim(texto, inicio);
    }
    const std::string ordemAntiga = o == std::string::npos ? std::string() : ateOFim(texto, o + 9);

    const std::string citada = SearchContract::quoted(coluna);
    std::string novo = cabeca;
    if (!core::Trim(condicao).empty())
        novo += " where " + core::Trim(condicao);
    const bool jaAscendente = texto.find(" order by " + citada + ascendente) != std::string::npos;
    if (ordemAntiga != citada)
        novo += " order by " + citada + (jaAscendente ? descendente : ascendente);
    return novo;
}

void OrdenarPorColuna(widgets::DataGrid& grid, const std::string& campo) {
    widgets::HourglassCursor ampulheta;
    auto* query = dynamic_cast<sql::Query*>(grid.dataset());
    if (!query)
        return;
    std::vector<std::string> colunas;
    for (int c = 0; c < grid.columnCount(); ++c)
        colunas.push_back(grid.fieldName(c));
    SearchContract::checkField(colunas, campo);
    const std::string antigo = query->sqlText();
    const auto salvos = valores(*query);
    query->setSqlText(TextoOrdenadoPorColuna(antigo, campo));
    devolver(*query, salvos);
    try {
        query->close();
        query->open();
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception&) {
        widgets::messageDlg("Erro no filtro!", widgets::MessageKind::Error, widgets::mbOK);
        query->setSqlText(antigo);
        devolver(*query, salvos);
        query->close();
        query->open();
        throw core::EAbort();
    }
}

}  // namespace formkit
