// The groupings' own columns and order blocks on the hand-worked stock (Est03Fixture.h).

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/core/Exceptions.h"
#include "stockreport/Est03Consultas.h"
#include "tests/stockreport/Est03Fixture.h"

namespace {

using est03test::Est03Fixture;
using stockreport::Est03Consultas;
using stockreport::Est03Execucao;
using stockreport::Est03Filtro;

// Members initialize in declaration order, so fixture_ builds the stock and the session before
// consultas_ is constructed from filtro_ and execucao_.
class Est03Quebras : public ::testing::Test {
protected:
    Est03Quebras() : filtro_(Est03Fixture::filtroAberto()), consultas_(filtro_, execucao_) {}

    // A column down the break's summary rows, repeated neighbours once, joined by ",".
    std::string sequencia(int quebra, const std::string& coluna) {
        // The break is written into the filter before the summary opens, so the filter and the
        // requested break agree.
        filtro_.quebra = quebra;
        sql::Query& q = consultas_.abreResumo(quebra);
        std::string texto, anterior;
        for (q.first(); !q.eof(); q.next()) {
            const std::string valor = q.fieldByName(coluna).asString();
            // Only adjacent repeats are dropped: 5,5,9,5 gives "5,9,5". The recNo() > 0 test keeps
            // a first row whose value is empty, which would otherwise equal the initial empty
            // anterior.
            if (q.recNo() > 0 && valor == anterior)
                continue;
            // An empty value still adds its comma, which is why a break ending in unroomed labels
            // reads "1,2,".
            texto += (texto.empty() ? "" : ",") + valor;
            anterior = valor;
        }
        return texto;
    }

    // A set ignores row order and repeats, for checks on which values appear at all.
    std::set<std::string> valores(int quebra, const std::string& coluna) {
        filtro_.quebra = quebra;
        sql::Query& q = consultas_.abreResumo(quebra);
        std::set<std::string> r;
        for (q.first(); !q.eof(); q.next())
            r.insert(q.fieldByName(coluna).asString());
        return r;
    }

    Est03Fixture fixture_;
    Est03Filtro filtro_;
    Est03Execucao execucao_;
    Est03Consultas consultas_;
};

TEST_F(Est03Quebras, OrderBlocks) {
    struct Caso {
        int quebra;
        int ordenacao;  // 0 Ordem Código, 1 Ordem Alfabética
        const char* coluna;
        const char* esperado;
    };
    const Caso casos[] = {
        {0, 0, "CODIGO_PRODUTO", "5,9,101,3001"},
        {0, 1, "CODIGO_PRODUTO", "101,5,9,3001"},  // BOVINOS: ALCATRA, CARCACA, TRASEIRO; MIUDOS: SEBO
        {4, 0, "N_CODIGO_PRODUTO", "5,9,0101,3001"},
        {7, 0, "N_CODIGO_PRODUTO", "0101,3001,5,9"},  // the digits as text
        {7, 1, "DESCRICAO_PRODUTO", "ALCATRA,CARCACA,SEBO,TRASEIRO"},
        {5, 0, "CODIGO_CAMARA", "1,2,"},  // labels outside any room last
        {5, 1, "DESCRICAO_CAMARA", " Sem Câmara,1 RESFRIADOS,2 BLOQUEIO"},
        {14, 0, "DESCRICAO_CAMARA", "Sem Câmara,1 RESFRIADOS,2 BLOQUEIO"},  // outside any room first
        {15, 0, "CODIGO_ALMOXARIFADO", "1,2"},
        {15, 1, "NOME_ALMOXARIFADO", "CENTRAL,FILIAL"},
        {1, 1, "ORDEM_VENDA", " SEM CONTRATO,CONTRATO A,"},
    };
    for (const Caso& c : casos) {
        // The order is set here, and sequencia sets the break, before each summary opens.
        filtro_.ordenacao = c.ordenacao;
        EXPECT_EQ(sequencia(c.quebra, c.coluna), c.esperado) << "break " << c.quebra << ", order " << c.ordenacao;
    }
}

TEST_F(Est03Quebras, SpecialRowsAndHostFormats) {
    // Rows without traceability show "-". The plan item's digits come back grouped by threes with
    // dots.
    EXPECT_EQ(valores(6, "RASTREABILIDADE"), (std::set<std::string>{"-", "240.117.012.345"}));
    EXPECT_EQ(valores(12, "NOMENCLATURA"), (std::set<std::string>{"NOVILHO", "Não Identificada"}));
    EXPECT_EQ(valores(13, "ETIQUETA_LOTE"), (std::set<std::string>{"16/01/24-0101-003"}));
    // Only the tendal flag stays ticked, so only the products of classification CCO remain for
    // break 11.
    filtro_.desossa = filtro_.miudos = filtro_.subProduto = false;
    EXPECT_EQ(valores(11, "DESCRICAO_LINHA"), (std::set<std::string>{"A", "Não Identificada"}));

    // Resets the flags changed above before the analytic checks.
    filtro_ = Est03Fixture::filtroAberto();
    filtro_.tipoRelatorio = 0;  // Analítico: one row per box position
    EXPECT_EQ(valores(14, "DESCRICAO_ENDERECO"), (std::set<std::string>{"Sem Endereço", "7 01.02.03"}));
    EXPECT_EQ(valores(14, "DESCRICAO_PALLET"), (std::set<std::string>{"Sem Pallet", "7001"}));
    sql::Query& q = consultas_.consulta("Q_CamaraEndereco");
    EXPECT_EQ(q.recordCount(), 8);  // the eight boxes in stock
    EXPECT_EQ(q.fieldByName("TOTAL_GERAL_CAIXA").asInteger(), 8);
    filtro_.tipoRelatorio = 1;  // Sintético: a room and a product
    // The synthetic summary of break 14 gives room totals 5, 2 and 1, adjacent repeats removed.
    EXPECT_EQ(sequencia(14, "TOTAL_CAIXA_CAMARA"), "5,2,1");
}

TEST_F(Est03Quebras, ProductionSplitsBySifOnlyUnderBreak8) {
    // 3001 is the one product of SIF 1751: breaks 4 and 8 count the same boxes.
    EXPECT_EQ(valores(4, "CODIGO_SIF"), (std::set<std::string>{""}));
    EXPECT_EQ(valores(8, "CODIGO_SIF"), (std::set<std::string>{"226", "1751"}));
    EXPECT_EQ(valores(7, "DATA_VALIDADE").size(),
              6u);  // one validity day per production day: T, T-1, T-2, T-3, T-5, T-10
}

// Break 0 cannot convert the empty day texts and throws. Break 12 reads them as 0 and 9999 and
// lists every stock label except 4 (cancelled), 5 (shipped), 10 (released out) and 11 (not
// released in).
TEST_F(Est03Quebras, NomenclatureBreakReadsDaysNotGivenAs0And9999) {
    filtro_.diasEstoqueIni = "";
    filtro_.diasEstoqueFim = "";
    filtro_.minimumDays = std::nullopt;
    filtro_.maximumDays = std::nullopt;
    EXPECT_THROW(consultas_.abreResumo(0), core::EConvertError);
    filtro_.quebra = 12;
    // The break is set to 12 so the filter matches the break that idsListados opens.
    EXPECT_EQ(Est03Fixture::idsListados(consultas_, 12, false), (std::set<int64_t>{1, 2, 3, 6, 7, 8, 9, 12, 13}));
}

TEST_F(Est03Quebras, ParametersOfTheCompanyShowTheSlaughterLotPanel) {
    fixture_.db().insert("KIRVO_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_LOTE_ABATE_TESTEIRA", 1}});
    fixture_.db().insert("KIRVO_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"IMPRIME_LOTE_ABATE_TESTEIRA", 0}});
    EXPECT_EQ(consultas_.imprimeLoteAbateTesteira(1), 1);
    EXPECT_EQ(consultas_.imprimeLoteAbateTesteira(2), 0);
    EXPECT_EQ(consultas_.imprimeLoteAbateTesteira(3), 0);  // no row reads as 0
}

TEST_F(Est03Quebras, StorageAddressBlocksOfTheRoomAndAddressBreak) {
    struct Caso {
        const char* nome;
        std::function<void(Est03Filtro&)> prepara;
        int caixas;  // boxes of the break's rows
    };
    const Caso casos[] = {
        {"no address filter", [](Est03Filtro&) {}, 8},
        {"address 7 (id 501)",
         [](Est03Filtro& f) {
             // The code, the typed text and the address id together narrow break 14 to label 13's
             // single box at address 501.
             f.endereco = "7";
             f.addressCode = 7;
             f.idEnderecoAlmoxarifado = 501;
         },
         1},
        {"street typed between blanks",
         [](Est03Filtro& f) {
             // The blanks around " 01 " do not stop it from matching street "01".
             f.estruturaEndereco = true;
             f.camaraRua = " 01 ";
         },
         1},
        {"street and level",
         [](Est03Filtro& f) {
             f.estruturaEndereco = true;
             f.camaraRua = "01";
             f.camaraNivel = "03";
         },
         1},
        {"another column",
         [](Est03Filtro& f) {
             f.estruturaEndereco = true;
             f.camaraColuna = "09";
         },
         0},
        {"structure panel hidden: its edits are not read", [](Est03Filtro& f) { f.camaraColuna = "09"; }, 8},
    };
    for (const Caso& c : casos) {
        // Each case starts from a fresh open filter, so no edit carries over from the case before.
        filtro_ = Est03Fixture::filtroAberto();
        c.prepara(filtro_);
        sql::Query& q = consultas_.abreResumo(14);
        int caixas = 0;
        for (q.first(); !q.eof(); q.next())
            caixas += static_cast<int>(q.fieldByName("CAIXAS").asInteger());
        EXPECT_EQ(caixas, c.caixas) << c.nome;
    }
}

}  // namespace
