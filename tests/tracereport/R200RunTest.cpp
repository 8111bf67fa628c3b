// The R200 run without a form: its checks and messages, the defaults it writes into the panel, the lists it
// stages, the parameters it binds and what it hands to the preview or the printer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/report/support/DocumentText.h"
#include "tests/tracereport/R200Fixture.h"
#include "tracereport/Conexao.h"
#include "tracereport/R200Consultas.h"
#include "tracereport/R200Layout.h"
#include "tracereport/R200Painel.h"
#include "tracereport/R200Run.h"

namespace {

using r200test::R200Fixture;
using tracereport::R200Consultas;
using tracereport::R200Execucao;
using tracereport::R200Filtro;
using tracereport::R200Run;

double dia(int diasAtras) { return std::floor(testsupport::TestDatabase::now()) - diasAtras; }

// What the run does to the panel, in order.
class PainelGravado : public tracereport::R200Painel {
public:
    std::vector<std::string> escritas;
    std::vector<std::string> focos;
    double dias = -1;

    void setDiasEstoqueFim(double d) override {
        dias = d;
        escritas.push_back("edtDiasEstoqueFim");
    }
    void setDataBase(core::TDateTime) override { escritas.push_back("edtDataBase"); }
    void setDataProducaoIni(core::TDateTime) override { escritas.push_back("edtDataProducaoIni"); }
    void setDataProducaoFim(core::TDateTime) override { escritas.push_back("edtDataProducaoFim"); }
    void setDataAbateIni(core::TDateTime) override { escritas.push_back("edtDataAbateIni"); }
    void setDataAbateFim(core::TDateTime) override { escritas.push_back("edtDataAbateFim"); }
    void focusControl(const std::string& name) override { focos.push_back(name); }
};

class R200RunTest : public ::testing::Test {
protected:
    // Runs once; returns the texts of the messages shown.
    std::vector<std::string> executa(bool visualiza = true) {
        R200Consultas consultas(filtro, execucao);
        R200Run::Servicos servicos;
        servicos.visualiza = [&](report::Report& r) {
            ++previas;
            onScreen = r.output().device() == report::OutputSettings::Device::Screen && r.output().allowPrintToFile();
            documento = report::Generator(r).generate();
        };
        servicos.imprime = [&](report::Report&) { ++impressos; };
        R200Run(filtro, execucao, painel, consultas, servicos).executa(visualiza);
        std::vector<std::string> textos;
        for (const auto& m : dialogs.messages())
            textos.push_back(m.text);
        return textos;
    }
    std::vector<double> staged(int chave) {
        sql::Query q(tracereport::DBXConnection);
        q.setSqlText("SELECT NUMERO FROM KIRVO.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO");
        q.paramByName("C").setAsInteger(chave);
        q.open();
        std::vector<double> v;
        for (q.first(); !q.eof(); q.next())
            v.push_back(q.field(0).asFloat());
        return v;
    }

    R200Fixture fixture;
    widgets::RecordingDialogs dialogs;
    R200Filtro filtro = R200Fixture::filtroAberto();
    R200Execucao execucao;
    PainelGravado painel;
    report::Document documento;
    int previas = 0;
    int impressos = 0;
    bool onScreen = false;  // the previewed report on the screen device, printing to a file allowed
};

TEST_F(R200RunTest, PeriodChecksStopTheRunWithTheirWarningAndFocus) {
    struct Caso {
        const char* nome;
        void (*prepara)(R200Filtro&);
        std::string aviso;
        std::string foco;
    };
    const Caso casos[] = {
        {"slaughter start empty",
         [](R200Filtro& f) {
             f.dataAbate = true;
             f.dataAbateFim = dia(0);
         },
         "ATENÇÃO! É necessário informar a Data Abate Inicial. Por favor verifique.", "edtDataAbateIni"},
        {"slaughter end empty",
         [](R200Filtro& f) {
             f.dataAbate = true;
             f.dataAbateIni = dia(1);
         },
         "ATENÇÃO! É necessário informar a Data Abate Final. Por favor verifique.", "edtDataAbateFim"},
        {"slaughter start after end",
         [](R200Filtro& f) {
             f.dataAbate = true;
             f.dataAbateIni = dia(0);
             f.dataAbateFim = dia(1);
         },
         "ATENÇÃO! A Data Abate Final deverá ser maior ou igual a Data Abate Inicial. Por favor verifique.",
         "edtDataAbateFim"},
        {"base date empty", [](R200Filtro& f) { f.dataBase = true; },
         "ATENÇÃO! É necessário informar a Data Base. Por favor verifique.", "edtDataBase"},
        {"production start empty",
         [](R200Filtro& f) {
             f.dataProducao = true;
             f.dataProducaoFim = dia(0);
         },
         "ATENÇÃO! É necessário informar a Data Produção Inicial. Por favor verifique.", "edtDataProducaoIni"},
        {"production end empty",
         [](R200Filtro& f) {
             f.dataProducao = true;
             f.dataProducaoIni = dia(1);
         },
         "ATENÇÃO! É necessário informar a Data Produção Final. Por favor verifique.", "edtDataProducaoFim"},
        {"production start after end",
         [](R200Filtro& f) {
             f.dataProducao = true;
             f.dataProducaoIni = dia(0);
             f.dataProducaoFim = dia(1);
         },
         "ATENÇÃO! A Data Produção Final deverá ser maior ou igual a Data Produção Inicial. Por favor verifique.",
         "edtDataProducaoFim"},
        {"final days below initial days",
         [](R200Filtro& f) {
             f.diasEstoqueIni = 5;
             f.diasEstoqueFim = 4;
         },
         "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque Inicial. "
         "Por favor verifique.",
         "edtDiasEstoqueFim"},
        {"mix ticked without a code",
         [](R200Filtro& f) {
             f.mixProduto = true;
             f.mix.texto = "";
         },
         "ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        widgets::RecordingDialogs local;
        filtro = R200Fixture::filtroAberto();
        painel = PainelGravado();
        fixture.clearLists();
        fixture.stage(2, 1);
        caso.prepara(filtro);
        R200Consultas consultas(filtro, execucao);
        R200Run::Servicos servicos;
        servicos.visualiza = [&](report::Report&) { ++previas; };
        R200Run(filtro, execucao, painel, consultas, servicos).executa(true);
        ASSERT_EQ(local.messages().size(), 1u);
        EXPECT_EQ(local.messages()[0].text, caso.aviso);
        EXPECT_EQ(local.messages()[0].kind, widgets::MessageKind::Warning);
        EXPECT_EQ(painel.focos, caso.foco.empty() ? std::vector<std::string>{} : std::vector<std::string>{caso.foco});
        EXPECT_EQ(previas, 0);
        EXPECT_EQ(staged(2), std::vector<double>{1}) << "nothing staged, nothing cleared";
        EXPECT_FALSE(consultas.mestre().active());
    }
}

TEST_F(R200RunTest, EqualDaysAndAMixOfZeroPass) {
    filtro.diasEstoqueIni = filtro.diasEstoqueFim = 0;
    filtro.mixProduto = true;
    filtro.mix = R200Fixture::codigo(0, "TODOS");
    EXPECT_TRUE(executa().empty());
    EXPECT_EQ(previas, 1);
    // Mix 0 stages the items of every mix.
    EXPECT_EQ(staged(4), (std::vector<double>{1, 3}));
    EXPECT_EQ(execucao.cabecalhoMixProduto, "0 - TODOS");
}

TEST_F(R200RunTest, AProductionPeriodRewritesTheFinalDaysBeforeItsCheck) {
    filtro.dataProducao = true;
    filtro.dataProducaoIni = dia(3);
    filtro.dataProducaoFim = dia(0);
    EXPECT_TRUE(executa().empty());
    EXPECT_EQ(painel.dias, 3);
    EXPECT_EQ(filtro.diasEstoqueFimTexto, "3");

    // With the start empty the box is overwritten first and the check then stops the run.
    PainelGravado outro;
    painel = outro;
    filtro.dataProducaoIni.reset();
    const auto textos = executa();
    ASSERT_FALSE(textos.empty());
    EXPECT_EQ(textos.back(), "ATENÇÃO! É necessário informar a Data Produção Inicial. Por favor verifique.");
    EXPECT_EQ(painel.escritas.front(), "edtDiasEstoqueFim");
    EXPECT_GT(painel.dias, 40000);
}

TEST_F(R200RunTest, ABaseDateWithShippedOrCancelledBoxesWithoutExitIsRefused) {
    fixture.db().insert("KIRVO_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 99},
                                                   {"NUMERO_CAIXA", "9999"},
                                                   {"SEQUENCIAL_PRODUTO", 1},
                                                   {"DATA_PRODUCAO", core::Variant::date(dia(2))},
                                                   {"CODIGO_ALMOXARIFADO", 2},
                                                   {"EXPEDIDO", 1}});
    filtro.dataBase = true;
    filtro.dataBaseValor = dia(1);
    fixture.stage(2, 1);
    for (double almoxarifado : {0.0, 2.0}) {
        widgets::RecordingDialogs local;
        filtro.almoxarifado = R200Fixture::codigo(almoxarifado);
        R200Consultas consultas(filtro, execucao);
        R200Run(filtro, execucao, painel, consultas, {}).executa(true);
        ASSERT_EQ(local.messages().size(), 1u) << almoxarifado;
        EXPECT_EQ(local.messages()[0].text,
                  "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas "
                  "expedidas ou canceladas sem registro no campo data movimentação saída");
        EXPECT_EQ(staged(2), std::vector<double>{1});
    }
    // Another warehouse has no such box: the run goes on.
    filtro.almoxarifado = R200Fixture::codigo(1);
    EXPECT_TRUE(executa().empty());
    EXPECT_EQ(execucao.vUtilizaFiltroDataBase, 1);
    EXPECT_EQ(previas, 1);
}

TEST_F(R200RunTest, EmptyDateEditorsTakeTodayAndTheBaseDateNow) {
    EXPECT_TRUE(executa().empty());
    EXPECT_EQ(painel.escritas, (std::vector<std::string>{"edtDataBase", "edtDataProducaoIni", "edtDataProducaoFim",
                                                         "edtDataAbateIni", "edtDataAbateFim"}));
    ASSERT_TRUE(filtro.dataProducaoIni && filtro.dataBaseValor);
    EXPECT_EQ(*filtro.dataProducaoIni, core::Date());
    EXPECT_NEAR(*filtro.dataBaseValor, core::Now(), 5.0 / 86400);
    // A filled editor keeps its value.
    painel = PainelGravado();
    filtro.dataAbateIni = dia(9);
    filtro.dataAbateFim.reset();
    executa();
    EXPECT_EQ(painel.escritas, std::vector<std::string>{"edtDataAbateFim"});
    EXPECT_EQ(*filtro.dataAbateIni, dia(9));
}

TEST_F(R200RunTest, SifLinesAreStagedAndAWordIsSkippedWithAWarning) {
    filtro.linhasSif = {" 1751", "", "abc", "226 "};
    const auto textos = executa();
    EXPECT_EQ(textos, std::vector<std::string>{"Campo Inválido: abc"});
    EXPECT_EQ(staged(2), (std::vector<double>{226, 1751}));
    EXPECT_EQ(execucao.vUtilizaFiltroSIF, 1);
    EXPECT_EQ(execucao.cabecalhoSIF, " 1751, 226");
    EXPECT_EQ(previas, 1);

    // Only invalid lines: the flag stays on with nothing staged, so no row; the header is empty.
    widgets::RecordingDialogs local;
    filtro.linhasSif = {"x"};
    R200Consultas consultas(filtro, execucao);
    R200Run::Servicos servicos;
    servicos.visualiza = [](report::Report&) {};
    R200Run(filtro, execucao, painel, consultas, servicos).executa(true);
    EXPECT_EQ(execucao.vUtilizaFiltroSIF, 1);
    EXPECT_EQ(execucao.cabecalhoSIF, "");
    EXPECT_EQ(consultas.mestre().recordCount(), 0);

    // A blank memo: no filter, "<Todos>".
    filtro.linhasSif = {" ", ""};
    executa();
    EXPECT_EQ(execucao.vUtilizaFiltroSIF, 0);
    EXPECT_EQ(execucao.cabecalhoSIF, "<Todos>");
}

TEST_F(R200RunTest, ViewPreviewsOnScreenAndPrintSendsToThePrinter) {
    filtro.opcaoRelatorio = 2;
    EXPECT_TRUE(executa(true).empty());
    EXPECT_EQ(previas, 1);
    EXPECT_TRUE(onScreen);
    EXPECT_NE(reporttest::findText(documento, "Seq. Abate"), nullptr);
    EXPECT_EQ(reporttest::findText(documento, "Câmara"), nullptr);
    filtro.opcaoRelatorio = 1;
    EXPECT_TRUE(executa(false).empty());
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(previas, 1);
}

}  // namespace
