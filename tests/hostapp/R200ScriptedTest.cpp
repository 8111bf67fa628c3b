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

struct ProcessOutput {
    int code = -1;
    std::string text;
};

ProcessOutput runProgram(const QString& program, const QStringList& arguments,
                         const host::DemoSettings* logon = nullptr) {
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (logon) {
        environment.insert("KIRVO_PASSWORD", QString::fromStdString(logon->password));
        environment.insert("KIRVO_ROLE_PASSWORD", QString::fromStdString(logon->rolePassword));
    }
    p.setProcessEnvironment(environment);
    p.start(program, arguments);
    p.waitForFinished(300000);
    return {p.exitCode(), (p.readAllStandardOutput() + p.readAllStandardError()).toStdString()};
}

class R200Scripted : public ::testing::Test {
protected:
    R200Scripted() : demo(folder.path() + "/demo.db") { credentials = host::buildDemo(demo, {}); }

    ProcessOutput host(const std::vector<std::string>& extra) {
        QStringList args{"--database", QString::fromStdString(demo),
                         "--user",     QString::fromStdString(credentials.user),
                         "--report",   "r200",
                         "--modal"};
        for (const std::string& a : extra)
            args << QString::fromStdString(a);
        return runProgram(KIRVO_HOST_PROGRAM, args, &credentials);
    }

    ScratchFolder folder;
    std::string demo;
    host::DemoSettings credentials;
};

TEST_F(R200Scripted, EachOptionPrintsToAPdfThatReadsBack) {
    const std::pair<const char*, const char*> options[] = {
        {"0", "Rastreabilidade - Estoque Físico Produto (Analítico)"},
        {"1", "Rastreabilidade - Estoque Físico Produto (Sintético)"},
        {"2", "Rastreabilidade - Estoque Físico Produto (Sintético por Seq. Abate)"}};
    for (const auto& [option, title] : options) {
        SCOPED_TRACE(option);
        const std::string pdf = folder.path() + "/r200_" + option + ".pdf";
        const ProcessOutput s = host({"--set", std::string("rgOpcaoRelatorio=") + option, "--print-to", pdf});
        ASSERT_EQ(s.code, 0) << s.text;
        const std::string text = runProgram("pdftotext", {QString::fromStdString(pdf), "-"}).text;
        EXPECT_NE(text.find(title), std::string::npos) << text.substr(0, 400);
        EXPECT_NE(text.find("KALUMBRA Software"), std::string::npos);
        EXPECT_NE(text.find("Linha"), std::string::npos);
        EXPECT_NE(text.find("Destino"), std::string::npos);
        EXPECT_EQ(text.find("Etiquetas") != std::string::npos, std::string(option) == "0");
        EXPECT_EQ(text.find("Seq. Abate") != std::string::npos, std::string(option) != "1");
    }
}

TEST_F(R200Scripted, ThePreviewSavesItsFirstPage) {
    const std::string png = folder.path() + "/r200.png";
    const ProcessOutput s = host({"--set", "rgOpcaoRelatorio=0", "--preview-to", png});
    ASSERT_EQ(s.code, 0) << s.text;
    const QImage image(QString::fromStdString(png));
    EXPECT_GE(image.width(), 400);
    EXPECT_GE(image.height(), 300);
}

// Codes the report cannot use stop the run with the box's warning, and no file is written: a warehouse of the
// company the demo user may not see (company 3) while the company box says "Todas", a product its look-up no
// longer finds once the line changed, and a text that is no code, named with its field in Portuguese.
TEST_F(R200Scripted, CodesTheReportCannotUseStopTheRunWithTheBoxsWarning) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--set", "edtAlmoxarifado=5"}, "ATENÇÃO! Almoxarifado não localizada.Por favor verifique."},
        {{"--set", "edtProduto=101", "--set", "edtLinhaProduto=1"},
         "ATENÇÃO! Produto não localizada.Por favor verifique."},
        {{"--set", "edtPallet=abc"}, "O código 'abc' do campo Pallet não é um número inteiro."},
    };
    for (const auto& [settings, message] : cases) {
        SCOPED_TRACE(settings[1]);
        const std::string pdf = folder.path() + "/recusa.pdf";
        std::vector<std::string> arguments = settings;
        arguments.insert(arguments.end(), {"--print-to", pdf});
        const ProcessOutput s = host(arguments);
        EXPECT_EQ(s.code, 1) << s.text;
        EXPECT_NE(s.text.find(message), std::string::npos) << s.text;
        EXPECT_EQ(s.text.find("is not a valid integer value"), std::string::npos) << s.text;
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

}  // namespace
