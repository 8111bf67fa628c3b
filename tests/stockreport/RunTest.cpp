#include <cmath>
#include <map>
#include <stdexcept>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/Exceptions.h"
#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Database.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "stockreport/Est03Fontes.h"
#include "stockreport/Est03Painel.h"
#include "stockreport/Est03Run.h"
#include "tests/report/support/DocumentText.h"
#include "tests/stockreport/support/Est03LayoutFixture.h"
#include "tests/support/TestDatabase.h"

using namespace stockreport;
using stockreport::test::Est03LayoutFixture;

namespace {

class RecordingPainel : public Est03Painel {
public:
    void setDiasEstoqueFim(const std::string& text) override { escritas.push_back("EdtDiasEstoqueFim=" + text); }
    void setAlmoxarifado(const std::string& text) override { escritas.push_back("Edt_Almoxarifado=" + text); }
    void focusControl(const std::string& name) override { focos.push_back(name); }

    std::vector<std::string> escritas;
    std::vector<std::string> focos;
};

// The fixture's in-memory summary and box lists stand for the break's queries.
class FontesFixas : public Est03Fontes {
public:
    explicit FontesFixas(Est03LayoutFixture& dados) : dados_(dados) {}
    sql::Dataset& abreResumo(int quebra) override {
        aberturas.push_back(quebra);
        dados_.principal.close();
        dados_.principal.open();
        return dados_.principal;
    }
    sql::Dataset* lista(int, bool enderecadas) override { return enderecadas ? &dados_.enderecadas : &dados_.lista; }
    std::vector<int> aberturas;

private:
    Est03LayoutFixture& dados_;
};

// A run on a test database, with the dialogs, the screen and the output recorded.
class Est03RunTest : public ::testing::Test {
protected:
    Est03RunTest() : database_("Data_Base"), fontes_(dados_) {
        session_ = db_.connect();
        database_.adoptHandle(session_->handle());
        db_.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 101}, {"CODIGO_LINHA", "1"}, {"DESCRICAO", "BOVINOS"}});
        for (int produto : {11, 12})
            db_.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 4}, {"SEQUENCIAL_PRODUTO", produto}});
        db_.insert("KIRVO_VEN.PRODUTO_MIX_ITEM", {{"ID_PRODUTO_MIX", 5}, {"SEQUENCIAL_PRODUTO", 21}});
        for (int almoxarifado : {1, 2})
            db_.insert("KIRVO_MAT.ALMOXARIFADO",
                       {{"CODIGO_ALMOXARIFADO", almoxarifado}, {"CODIGO_EMPRESA", 1}, {"NOME", "ALMOX"}});
        filtro_.quebra = 0;
        filtro_.tipoRelatorio = 1;
    }

    void executa(bool visualiza = true) {
        Est03Run::Servicos servicos;
        servicos.eventos = dados_.servicos();
        servicos.visualiza = [this](report::Report& relatorio) { emitido(relatorio, "preview"); };
        servicos.imprime = [this](report::Report& relatorio) { emitido(relatorio, "printer"); };
        Est03Run(filtro_, execucao_, painel_, fontes_, servicos).executa(visualiza);
    }

    void emitido(report::Report& relatorio, const std::string& saida) {
        saidas_.push_back(saida + " " + relatorio.name());
        report::Generator generator(relatorio);
        documento_ = generator.generate();
    }

    std::vector<std::string> mensagens() const {
        std::vector<std::string> textos;
        for (const widgets::MessageSpec& message : dialogs_.messages())
            textos.push_back(message.text);
        return textos;
    }

    // Values staged under a key, numbers or texts, in the order written.
    std::vector<std::string> chave(int chave) {
        sql::Query query("Data_Base");
        query.addLine("SELECT NUMERO, CARACTER FROM KIRVO.CLAUSULA_IN WHERE CHAVE = :CHAVE ORDER BY ROWID");
        query.paramByName("CHAVE").setAsFloat(chave);
        query.open();
        std::vector<std::string> valores;
        for (; !query.eof(); query.next())
            valores.push_back(query.fieldByName("NUMERO").isNull() ? query.fieldByName("CARACTER").asString()
                                                                   : query.fieldByName("NUMERO").asString());
        return valores;
    }

    void etiqueta(int id, int almoxarifado, bool expedido, double diasAtras) {
        db_.insert("KIRVO_PCP.LOTE_ENTRADA",
                   {{"ID_LOTE_ENTRADA", id},
                    {"NUMERO_CAIXA", std::to_string(id)},
                    {"SEQUENCIAL_PRODUTO", 11},
                    {"DATA_PRODUCAO", core::Variant::date(testsupport::TestDatabase::now() - diasAtras)},
                    {"CODIGO_ALMOXARIFADO", almoxarifado},
                    {"EXPEDIDO", expedido ? 1 : 0}});
    }

    testsupport::TestDatabase db_;
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
    widgets::RecordingDialogs dialogs_;
    Est03LayoutFixture dados_;
    FontesFixas fontes_;
    Est03Filtro& filtro_ = dados_.filtro;
    Est03Execucao& execucao_ = dados_.execucao;
    RecordingPainel painel_;
    std::vector<std::string> saidas_;
    report::Document documento_;
};

using Strings = std::vector<std::string>;

TEST_F(Est03RunTest, PreviewsTheBreaksLayoutAndPrintingNeverPreviews) {
    executa(true);
    EXPECT_EQ(saidas_, Strings{"preview ppReport_Linha"});
    EXPECT_TRUE(mensagens().empty());
    EXPECT_EQ(painel_.focos, Strings{"edtEspecieMovimento"});
    EXPECT_NE(reporttest::findText(documento_, "Estoque Físico por Linha de Produto (Sintético)"), nullptr);

    saidas_.clear();
    executa(false);
    EXPECT_EQ(saidas_, Strings{"printer ppReport_Linha"});

    filtro_.quebra = 14;
    saidas_.clear();
    executa(true);
    filtro_.tipoRelatorio = 0;
    executa(true);
    EXPECT_EQ(saidas_, (Strings{"preview ppR_CamaraEnderecoSintetico", "preview ppR_CamaraEnderecoAnalitico"}));
}

// Each check stops the run with its message and focus, and no report.
TEST_F(Est03RunTest, ChecksStopTheRun) {
    db_.addCompany(1, "FRIGORIFICO UM");
    db_.addCompany(3, "FRIGORIFICO TRES");  // not the user's
    db_.allowCompany(1);
    const struct Case {
        const char* nome;
        std::function<void(Est03Filtro&)> ajusta;
        const char* mensagem;
        widgets::MessageKind tipo;
        const char* foco;  // after edtEspecieMovimento; null when unchanged
    } cases[] = {
        {"mix without code", [](Est03Filtro& f) { f.mixProduto = true; },
         "ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.", widgets::MessageKind::Warning,
         nullptr},
        {"break 11 without Tendal alone",
         [](Est03Filtro& f) {
             f.quebra = 11;
             f.tendal = true;
         },
         "ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal.",
         widgets::MessageKind::Warning, nullptr},
        {"production period without start",
         [](Est03Filtro& f) {
             f.periodoProducao = true;
             f.dataFinal = core::EncodeDate(2024, 1, 10);
         },
         "Período de Produção inválido!", widgets::MessageKind::Error, "DT_Inicial"},
        {"production period reversed",
         [](Est03Filtro& f) {
             f.periodoProducao = true;
             f.dataInicial = core::EncodeDate(2024, 1, 10);
             f.dataFinal = core::EncodeDate(2024, 1, 9);
         },
         "Período de Produção inválido!", widgets::MessageKind::Error, "DT_Inicial"},
        {"packing period without end",
         [](Est03Filtro& f) {
             f.periodoEmbalagem = true;
             f.dataEmbalagemInicio = core::EncodeDate(2024, 1, 10);
         },
         "Período de Embalagem inválido!", widgets::MessageKind::Error, "DT_EmbalagemInicio"},
        {"no minimum days",
         [](Est03Filtro& f) {
             f.diasEstoqueIni = " ";
             f.minimumDays = std::nullopt;
         },
         "ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique.",
         widgets::MessageKind::Warning, "EdtDiasEstoqueIni"},
        {"no maximum days",
         [](Est03Filtro& f) {
             f.diasEstoqueFim = "";
             f.maximumDays = std::nullopt;
         },
         "ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique.",
         widgets::MessageKind::Warning, "EdtDiasEstoqueFim"},
        {"maximum below minimum",
         [](Est03Filtro& f) {
             f.diasEstoqueIni = "30";
             f.diasEstoqueFim = "7";
             f.minimumDays = 30;
             f.maximumDays = 7;
         },
         "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque Inicial. "
         "Por favor verifique.",
         widgets::MessageKind::Warning, "EdtDiasEstoqueFim"},
        {"a company the user may not see",
         [](Est03Filtro& f) {
             f.empresa = "3";
             f.companyCode = 3;
         },
         "Empresa não cadastrada ou sem permissão de acesso!", widgets::MessageKind::Warning, "edt_empresa"},
        {"an unknown company",
         [](Est03Filtro& f) {
             f.empresa = "9";
             f.companyCode = 9;
         },
         "Empresa não cadastrada ou sem permissão de acesso!", widgets::MessageKind::Warning, "edt_empresa"},
        {"an unknown line", [](Est03Filtro& f) { f.linha = "00"; },
         "Linha de Produto não encontrada ou não cadastrada no sistema!", widgets::MessageKind::Warning, "edLinha"},
        {"base date without date", [](Est03Filtro& f) { f.dataBase = true; },
         "ATENÇÃO! É necessário informar a Data Base. Por favor verifique.", widgets::MessageKind::Warning, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        Est03LayoutFixture limpo;
        filtro_ = limpo.filtro;
        filtro_.tipoRelatorio = 1;
        c.ajusta(filtro_);
        dialogs_.clear();
        painel_.focos.clear();
        painel_.escritas.clear();
        saidas_.clear();
        executa();
        ASSERT_EQ(dialogs_.messages().size(), 1u);
        EXPECT_EQ(dialogs_.messages()[0].text, c.mensagem);
        EXPECT_EQ(dialogs_.messages()[0].kind, c.tipo);
        Strings focos{"edtEspecieMovimento"};
        if (c.foco)
            focos.push_back(c.foco);
        EXPECT_EQ(painel_.focos, focos);
        EXPECT_TRUE(saidas_.empty());
        EXPECT_TRUE(fontes_.aberturas.empty());
    }
}

// The production period's start rewrites the maximum days before any check, and it stays when a check stops.
TEST_F(Est03RunTest, ProductionPeriodRewritesMaximumDays) {
    filtro_.periodoProducao = true;
    filtro_.dataInicial = std::floor(testsupport::TestDatabase::now()) - 10;
    filtro_.dataFinal = std::floor(testsupport::TestDatabase::now());
    filtro_.diasEstoqueIni = "20";
    filtro_.diasEstoqueFim = "9999";
    filtro_.minimumDays = 20;
    filtro_.maximumDays = 9999;
    executa();
    EXPECT_EQ(filtro_.diasEstoqueFim, "10");
    EXPECT_EQ(filtro_.maximumDays, 10);
    EXPECT_EQ(painel_.escritas, Strings{"EdtDiasEstoqueFim=10"});
    EXPECT_EQ(mensagens(),
              Strings{"ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
                      "Inicial. Por favor verifique."});
}

TEST_F(Est03RunTest, ListsAreStagedLineByLine) {
    filtro_.linhasSif = {"12", "", "abc", "34"};
    filtro_.linhasEspecieMovimento = {"TRF ", " PRD"};
    filtro_.linhasLoteAbate = {"77"};
    executa();
    EXPECT_EQ(chave(2), (Strings{"12", "34"}));
    EXPECT_EQ(mensagens(), Strings{"Campo Inválido: abc"});
    EXPECT_EQ(execucao_.cabecalhoSIF, "12, 34");
    EXPECT_EQ(execucao_.vUtilizaFiltroSIF, 1);
    // Movement kinds as typed, blanks kept; the header trims every line but the first.
    EXPECT_EQ(chave(3), (Strings{"TRF ", " PRD"}));
    EXPECT_EQ(execucao_.cabecalhoEspecieMovimento, "TRF , PRD");
    EXPECT_EQ(chave(1), Strings{"77"});
    EXPECT_EQ(execucao_.vUtilizaFiltroLote, 1);
    EXPECT_EQ(saidas_.size(), 1u);

    // A new run starts from nothing: blank lines stage nothing and read "<Todos>"; a list of bad lines only
    // keeps its flag and an empty header, so the report shows no box.
    filtro_.linhasSif = {" ", ""};
    filtro_.linhasEspecieMovimento = {"abc"};
    filtro_.linhasLoteAbate = {};
    dialogs_.clear();
    executa();
    EXPECT_TRUE(chave(2).empty());
    EXPECT_EQ(execucao_.vUtilizaFiltroSIF, 0);
    EXPECT_EQ(execucao_.cabecalhoSIF, "<Todos>");
    EXPECT_TRUE(chave(1).empty());
    EXPECT_EQ(execucao_.vUtilizaFiltroLote, 0);
    filtro_.linhasSif = {"abc"};
    executa();
    EXPECT_EQ(execucao_.vUtilizaFiltroSIF, 1);
    EXPECT_EQ(execucao_.cabecalhoSIF, "");
    EXPECT_TRUE(chave(2).empty());
}

// Only a line that is not a number is skipped with a warning: a database error while staging ends the run
// with that error, for the application's error dialog.
TEST_F(Est03RunTest, ADatabaseErrorWhileStagingEndsTheRun) {
    // A second equal SIF number breaks a unique index planted behind the session's authorizer, which allows
    // no such thing: LimpaClausulaIn still works, GravaClausulaIn fails on the second line.
    sqlite3_set_authorizer(session_->raw(), nullptr, nullptr);
    ASSERT_EQ(
        sqlite3_exec(session_->raw(), "CREATE UNIQUE INDEX temp.\"SIF_ONCE\" ON \"KIRVO.CLAUSULA_IN\" (CHAVE, NUMERO)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(session_->raw());
    filtro_.linhasSif = {"12", "12", "34"};
    EXPECT_THROW(executa(), core::EDatabaseError);
    EXPECT_TRUE(mensagens().empty());
    EXPECT_TRUE(saidas_.empty());
}

TEST_F(Est03RunTest, ProductMixStagesItsItemsAndZeroStagesEveryMix) {
    filtro_.mixProduto = true;
    filtro_.mixProdutoCodigo = "4";
    filtro_.mixCode = 4;
    filtro_.mixProdutoDescricao = "CHURRASCO";
    executa();
    EXPECT_EQ(chave(4), (Strings{"11", "12"}));
    EXPECT_EQ(execucao_.cabecalhoMixProduto, "4 - CHURRASCO");
    EXPECT_EQ(execucao_.vUtilizaFiltroMixProduto, 1);
    filtro_.mixProdutoCodigo = "0";
    filtro_.mixCode = 0;
    executa();
    EXPECT_EQ(chave(4).size(), 3u);
}

// A box of the last 100 days shipped without an exit date refuses the Data Base option in its storage
// location (or in every one for 0), not in another.
TEST_F(Est03RunTest, DataBaseRefusedByShippedBoxesWithoutExit) {
    etiqueta(1, 1, true, 5);
    filtro_.dataBase = true;
    filtro_.dataBaseValor = core::EncodeDate(2024, 1, 16);
    const std::string recusa =
        "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas expedidas "
        "ou canceladas sem registro no campo data movimentação saída";
    filtro_.almoxarifado = "1";
    filtro_.warehouseCode = 1;
    executa();
    EXPECT_EQ(mensagens(), Strings{recusa});
    EXPECT_TRUE(saidas_.empty());

    dialogs_.clear();
    filtro_.almoxarifado = "2";
    filtro_.warehouseCode = 2;
    executa();
    EXPECT_TRUE(mensagens().empty());
    EXPECT_EQ(saidas_.size(), 1u);
    EXPECT_EQ(execucao_.vUtilizaFiltroDataBase, 1);

    // An empty storage code reads as every location, and the box shows "0".
    dialogs_.clear();
    filtro_.almoxarifado = " ";
    filtro_.warehouseCode = 0;
    executa();
    EXPECT_EQ(mensagens(), Strings{recusa});
    EXPECT_EQ(filtro_.almoxarifado, "0");
    EXPECT_EQ(painel_.escritas.back(), "Edt_Almoxarifado=0");
}

TEST_F(Est03RunTest, EmptySummaries) {
    dados_.principal.setRows({});
    executa();
    EXPECT_EQ(saidas_, Strings{"preview ppReport_Linha"});  // an empty report
    EXPECT_EQ(documento_.pageCount(), 1);

    saidas_.clear();
    filtro_.quebra = 12;
    executa();
    EXPECT_EQ(mensagens(), Strings{"Não existe dados para Impressão"});
    filtro_.quebra = 14;
    dialogs_.clear();
    executa();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].text,
              "Atenção! Para os parâmetros informados não existe dados para ser impresso!");
    EXPECT_EQ(dialogs_.messages()[0].kind, widgets::MessageKind::Information);
    EXPECT_TRUE(saidas_.empty());
}

TEST_F(Est03RunTest, LineCodeLooksUpItsKeyAndAnUnknownCodeIsRefused) {
    filtro_.linha = "1";
    executa();
    EXPECT_EQ(execucao_.v_sequencialLinha, 101);
    filtro_.linha = "9";
    executa();
    EXPECT_EQ(mensagens(), Strings{"Linha de Produto não encontrada ou não cadastrada no sistema!"});
    EXPECT_EQ(painel_.focos.back(), "edLinha");
    EXPECT_TRUE(fontes_.aberturas.size() == 1);
}

}  // namespace
