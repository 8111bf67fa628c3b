// The R200 report written by kirvo-host without a person, on the demo database: a PDF per option read back
// with pdftotext, and the preview's first page saved as a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "host/demo/DemoBuilder.h"
#include "tests/support/ScratchFolder.h"

namespace {

using testsupport::ScratchFolder;

struct Saida {
    int codigo = -1;
    std::string texto;
};

Saida executa(const QString& programa, const QStringList& argumentos, const host::DemoSettings* logon = nullptr) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    if (logon) {
        ambiente.insert("KIRVO_PASSWORD", QString::fromStdString(logon->password));
        ambiente.insert("KIRVO_ROLE_PASSWORD", QString::fromStdString(logon->rolePassword));
    }
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    p.waitForFinished(300000);
    return {p.exitCode(), (p.readAllStandardOutput() + p.readAllStandardError()).toStdString()};
}

class R200Scripted : public ::testing::Test {
protected:
    R200Scripted() : demo(folder.path() + "/demo.db") { credenciais = host::buildDemo(demo, {}); }

    Saida host(const std::vector<std::string>& extra) {
        QStringList args{"--database", QString::fromStdString(demo),
                         "--user",     QString::fromStdString(credenciais.user),
                         "--report",   "r200",
                         "--modal"};
        for (const std::string& a : extra)
            args << QString::fromStdString(a);
        return executa(KIRVO_HOST_PROGRAM, args, &credenciais);
    }

    ScratchFolder folder;
    std::string demo;
    host::DemoSettings credenciais;
};

TEST_F(R200Scripted, EachOptionPrintsToAPdfThatReadsBack) {
    const std::pair<const char*, const char*> opcoes[] = {
        {"0", "Rastreabilidade - Estoque Físico Produto (Analítico)"},
        {"1", "Rastreabilidade - Estoque Físico Produto (Sintético)"},
        {"2", "Rastreabilidade - Estoque Físico Produto (Sintético por Seq. Abate)"}};
    for (const auto& [opcao, titulo] : opcoes) {
        SCOPED_TRACE(opcao);
        const std::string pdf = folder.path() + "/r200_" + opcao + ".pdf";
        const Saida s = host({"--set", std::string("rgOpcaoRelatorio=") + opcao, "--print-to", pdf});
        ASSERT_EQ(s.codigo, 0) << s.texto;
        const std::string texto = executa("pdftotext", {QString::fromStdString(pdf), "-"}).texto;
        EXPECT_NE(texto.find(titulo), std::string::npos) << texto.substr(0, 400);
        EXPECT_NE(texto.find("KALUMBRA Software"), std::string::npos);
        EXPECT_NE(texto.find("Linha"), std::string::npos);
        EXPECT_NE(texto.find("Destino"), std::string::npos);
        EXPECT_EQ(texto.find("Etiquetas") != std::string::npos, std::string(opcao) == "0");
        EXPECT_EQ(texto.find("Seq. Abate") != std::string::npos, std::string(opcao) != "1");
    }
}

TEST_F(R200Scripted, ThePreviewSavesItsFirstPage) {
    const std::string png = folder.path() + "/r200.png";
    const Saida s = host({"--set", "rgOpcaoRelatorio=0", "--preview-to", png});
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const QImage imagem(QString::fromStdString(png));
    EXPECT_GE(imagem.width(), 400);
    EXPECT_GE(imagem.height(), 300);
}

}  // namespace
