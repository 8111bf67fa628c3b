// The base report form's exports, read back as a person's programs would read the files: workbooks by
// unzipping them, PDF files through pdftotext. Messages go to a recorder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QPointer>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/formkit/ExportSupport.h"
#include "tests/formkit/XlsxContents.h"
#include "formkit/ReportExport.h"
#include "formkit/TF_Print_Form5.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PartialFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace formkit;
using Cell = XlsxContents::Cell;
using What = widgets::RecordingDialogs::What;

namespace {

class ExportTest : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        form = widgets::makeForm<TF_Print_Form5>();
    }
    void TearDown() override {
        if (form)
            form->free();
        ExportFixture::TearDown();
    }

    QPointer<TF_Print_Form5> form;
};

Cell numero(double v, std::string formato = "") { return {Cell::Kind::Number, {}, v, std::move(formato)}; }
Cell texto(std::string t) { return {Cell::Kind::Text, std::move(t), 0, ""}; }

void esperarCelula(const XlsxContents& planilha, const std::string& ref, const std::optional<Cell>& esperada) {
    SCOPED_TRACE(ref);
    const std::optional<Cell> lida = planilha.cell(ref);
    ASSERT_EQ(lida.has_value(), esperada.has_value());
    if (!esperada)
        return;
    EXPECT_EQ(lida->kind, esperada->kind);
    EXPECT_EQ(lida->text, esperada->text);
    EXPECT_NEAR(lida->number, esperada->number, 1e-9);
    EXPECT_EQ(lida->format, esperada->format);
}

TEST_F(ExportTest, AWorkbookHoldsOneSheetWithTheLabelsAndTypedCellsAndNullsLeaveCellsEmpty) {
    const std::string path = caminho("pesagem.xlsx");
    dialogs.answer(widgets::ModalResult::No);  // do not open it
    form->exportar_excel2(query, path);

    const XlsxContents planilha(path);
    EXPECT_EQ(planilha.sheetNames(), std::vector<std::string>{"Relatório"});
    EXPECT_EQ(planilha.lastRow(), 4);  // the labels and three records
    // 45356 is 05/03/2024 as a spreadsheet counts days; 13:04:05 is 47045 of the day's 86400 seconds.
    const double dia = 45356;
    const double hora = 47045.0 / 86400;
    const struct {
        const char* ref;
        std::optional<Cell> cell;
    } esperadas[] = {
        {"A1", texto("CODIGO")},  // no label: the field name
        {"B1", texto("Peso (kg)")},
        {"C1", texto("Produção")},
        {"D1", texto("ABATE")},
        {"E1", texto("Lote")},
        {"F1", texto("OBS")},
        {"A2", numero(1)},
        {"B2", numero(1234.5)},
        {"C2", numero(dia, "dd/mm/yyyy")},
        {"D2", numero(dia + hora, "dd/mm/yyyy hh:mm:ss")},
        {"E2", texto("00123")},  // digits keep their leading zeros
        {"F2", texto("Câmara 2")},
        {"A3", numero(2)},
        {"B3", std::nullopt},                   // null number: empty, not 0
        {"C3", std::nullopt},                   // null date: empty, not 30/12/1899
        {"D3", numero(dia + 1, "dd/mm/yyyy")},  // a date-time at midnight reads as a date
        {"E3", texto("0042")},
        {"F3", std::nullopt},
        {"B4", numero(-0.125)},
        {"E4", texto("=1+1")},  // a text that looks like a formula stays a text
        {"F4", texto("0")},
    };
    for (const auto& e : esperadas)
        esperarCelula(planilha, e.ref, e.cell);
    EXPECT_EQ(planilha.cellCount(), 21);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    const widgets::MessageSpec pergunta = dialogs.messages()[0];
    EXPECT_EQ(pergunta.text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    EXPECT_EQ(pergunta.title, ".:: Processo Concluído ::.");
    EXPECT_EQ(pergunta.kind, widgets::MessageKind::Confirmation);
    ASSERT_EQ(pergunta.buttons.size(), 2u);
    EXPECT_EQ(pergunta.buttons[0].first, widgets::mbYes);
    EXPECT_EQ(pergunta.buttons[1].first, widgets::mbNo);
    EXPECT_EQ(dialogs.count(What::OpenDocument), 0);
    EXPECT_EQ(sobras(), QStringList{"pesagem.xlsx"});
}

// The form keeps no workbook between exports: the second file has one sheet too, and a shorter result
// leaves no rows of the first behind. Yes opens the file with the desktop's program.
TEST_F(ExportTest, EveryExportStartsAFreshWorkbookAndYesOpensIt) {
    const std::string path = caminho("relatorio.xlsx");
    dialogs.answer(widgets::ModalResult::No);
    form->exportar_excel2(query, path);
    abrir("WHERE CODIGO = 3");
    dialogs.answer(widgets::ModalResult::Yes);
    form->exportar_excel2(query, path);

    const XlsxContents planilha(path);
    EXPECT_EQ(planilha.sheetNames(), std::vector<std::string>{"Relatório"});
    EXPECT_EQ(planilha.lastRow(), 2);
    esperarCelula(planilha, "A2", numero(3));
    ASSERT_EQ(dialogs.count(What::OpenDocument), 1);
    EXPECT_EQ(dialogs.shown().back().path, path);
}

// A dialogs stand-in on which no program can be started.
class SemPrograma : public widgets::RecordingDialogs {
public:
    void openDocument(const std::string& path) override {
        RecordingDialogs::openDocument(path);
        throw core::Exception("No application could open the file '" + path + "'");
    }
};

TEST_F(ExportTest, WhenNoProgramCanOpenTheWorkbookTheUserIsWarned) {
    SemPrograma semPrograma;
    form->exportar_excel2(query, caminho("r.xlsx"));  // Yes, the default answer: open it

    const std::vector<widgets::MessageSpec> messages = semPrograma.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].title, ".:: Advertência ::.");
    EXPECT_EQ(messages[1].text,
              "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
              "Verifique se algum destes softwares estão instalado!");
    EXPECT_EQ(messages[1].kind, widgets::MessageKind::Warning);
    EXPECT_EQ(semPrograma.count(What::OpenDocument), 1);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(caminho("r.xlsx"))));
}

// Whatever goes wrong, the user reads one error naming the file, nothing half-written takes the chosen
// name, a file already there keeps its content, and no temporary file is left beside it.
TEST_F(ExportTest, AFailedWorkbookExportNamesTheFileAndLeavesNothingHalfWritten) {
    QDir(QString::fromStdString(caminho(""))).mkdir("pasta.xlsx");
    gravar(caminho("antigo.xlsx"), "conteúdo anterior");
    struct Case {
        const char* name;
        std::string path;
        std::string reason;      // in the message after the file's name
        bool diskFills = false;  // the last write fails
    };
    const Case cases[] = {
        {"a folder that does not exist", caminho("nada/r.xlsx"), "não existe"},
        {"a folder no one may write to", "/proc/r.xlsx", "sem permissão"},
        {"a folder under the chosen name", caminho("pasta.xlsx"), "já existe uma pasta"},
        {"a disk that fills, over an older file", caminho("antigo.xlsx"), "No space left on device", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        form->exportacao.beforeReplace = [&c](const std::string& temporario) {
            if (c.diskFills)
                throw core::Exception("Error writing '" + temporario + "': No space left on device");
        };
        form->exportar_excel2(query, c.path);
        const std::vector<widgets::MessageSpec> messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, widgets::MessageKind::Error);
        EXPECT_EQ(messages[0].text.rfind(
                      "Erro ao Gerar Arquivo!\r\nNão foi possível gravar o arquivo \"" + c.path + "\": ", 0),
                  0u)
            << messages[0].text;
        EXPECT_NE(messages[0].text.find(c.reason), std::string::npos) << messages[0].text;
        EXPECT_EQ(dialogs.count(What::OpenDocument), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(caminho("nada"))));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(caminho("pasta.xlsx"))).isDir());
    EXPECT_EQ(conteudo(caminho("antigo.xlsx")), "conteúdo anterior");
    EXPECT_EQ(sobras(), (QStringList{"antigo.xlsx", "pasta.xlsx"}));
}

// A text longer than a spreadsheet cell holds: the error says where it is, and nothing is left behind.
TEST_F(ExportTest, AValueTheWorkbookCannotHoldIsNamedByFieldAndRow) {
    widgets::test::MemoryDataset dados({{"NOME", sql::FieldType::String}},
                                       {{core::Variant("curto")}, {core::Variant(std::string(40000, 'x'))}});
    dados.open();
    form->exportar_excel2(dados, caminho("longo.xlsx"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string texto = dialogs.messages()[0].text;
    EXPECT_NE(texto.find("\"" + caminho("longo.xlsx") + "\""), std::string::npos) << texto;
    EXPECT_NE(texto.find("(campo NOME, linha 3)"), std::string::npos) << texto;
    EXPECT_TRUE(sobras().isEmpty()) << sobras().join(", ").toStdString();
}

// Values from outside the shipped forms: texts in the older programs' code page or holding a NUL, and a
// logo, which has no cell form. The workbook reads back strictly and holds the cleaned texts.
TEST_F(ExportTest, TextsAreWrittenAsValidUtf8WithoutNulsAndBlobsLeaveTheirCellsEmpty) {
    widgets::test::MemoryDataset dados(
        {{"NOME", sql::FieldType::String}, {"LOGO", sql::FieldType::Blob}, {"PESO", sql::FieldType::Float}},
        {{core::Variant("A\xe7\xe3o \x93"
                        "fria\x94"),
          core::Variant::bytes(std::string("BM6\x06\0\0\0", 7)), core::Variant(1.5)},
         {core::Variant(std::string("ab\0cd", 5)), core::Variant::bytes("\x89PNG\r\n"), core::Variant(2.0)}});
    dados.open();
    dialogs.answer(widgets::ModalResult::No);
    form->exportar_excel2(dados, caminho("limpa.xlsx"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, ReportExport::kAskOpen);

    const XlsxContents planilha(caminho("limpa.xlsx"));
    esperarCelula(planilha, "A2", texto("Ação “fria”"));
    esperarCelula(planilha, "A3", texto("abcd"));
    esperarCelula(planilha, "B2", std::nullopt);
    esperarCelula(planilha, "B3", std::nullopt);
    esperarCelula(planilha, "C3", numero(2));
    EXPECT_EQ(planilha.cellCount(), 3 + 2 * 2);
}

// A number or a date a spreadsheet cannot show is refused, naming the field and the row, and nothing is
// left behind.
TEST_F(ExportTest, NumbersThatAreNoNumbersAndDatesPastTheLastDayAreRefusedByFieldAndRow) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::string foraDoIntervalo = "a data está fora do intervalo que a planilha aceita (até 31/12/9999)";
    const struct {
        const char* why;
        sql::FieldType type;
        core::Variant value;
        std::string reason;
    } cases[] = {
        {"+infinity", sql::FieldType::Float, core::Variant(inf), "o valor +INF não é um número que a planilha aceite"},
        {"-infinity", sql::FieldType::Float, core::Variant(-inf), "o valor -INF não é um número que a planilha aceite"},
        {"not a number", sql::FieldType::Float, core::Variant(std::nan("")),
         "o valor NaN não é um número que a planilha aceite"},
        {"01/01/10000", sql::FieldType::DateTime, core::Variant::date(2958466), foraDoIntervalo},
        {"an infinite date", sql::FieldType::Date, core::Variant::date(inf), foraDoIntervalo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.clear();
        widgets::test::MemoryDataset dados({{"VALOR", c.type}}, {{core::Variant(45356.0)}, {c.value}});
        dados.open();
        form->exportar_excel2(dados, caminho("recusada.xlsx"));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Error);
        EXPECT_EQ(dialogs.messages()[0].text, "Erro ao Gerar Arquivo!\r\nNão foi possível gravar o arquivo \"" +
                                                  caminho("recusada.xlsx") + "\": " + c.reason +
                                                  " (campo VALOR, linha 3)");
        EXPECT_TRUE(sobras().isEmpty()) << sobras().join(", ").toStdString();
    }
}

// A disk that fills up while the workbook is written: the user reads the file and the system's reason,
// and the file that was there keeps its content.
TEST_F(ExportTest, AFullDiskIsToldWithTheFileAndTheSystemsReason) {
    const std::string path = caminho("cheia.xlsx");
    gravar(path, "anterior");
    {
        const testsupport::FileSizeLimit discoCheio(1024);
        form->exportar_excel2(query, path);
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Erro ao Gerar Arquivo!\r\nNão foi possível gravar o arquivo \"" + path + "\": File too large");
    EXPECT_EQ(conteudo(path), "anterior");
    EXPECT_EQ(sobras(), QStringList{"cheia.xlsx"});
}

// An export that was killed left its temporary file; the next export in that folder removes it and says
// so, and leaves alone the one another export is still writing.
TEST_F(ExportTest, TheTemporaryFilesOfAKilledExportAreRemovedAndTheUserIsTold) {
    const pid_t morto = ::fork();
    if (morto == 0)
        ::_exit(0);
    ::waitpid(morto, nullptr, 0);
    const std::string orfao = caminho(".velha.xlsx.partial-" + std::to_string(morto) + "-1-0badf00d");
    gravar(orfao, "meio");
    const std::string emAndamento = core::partialFilePath(caminho("outra.xlsx"), core::kPartialTag);
    gravar(emAndamento, "sendo escrito");

    dialogs.answer(widgets::ModalResult::No);
    form->exportar_excel2(query, caminho("nova.xlsx"));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, std::string(ReportExport::kOrphansRemoved) + "\r\n" + orfao);
    EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Information);
    EXPECT_EQ(dialogs.messages()[1].text, ReportExport::kAskOpen);
    EXPECT_EQ(XlsxContents(caminho("nova.xlsx")).lastRow(), 4);
    EXPECT_EQ(sobras(), (QStringList{QFileInfo(QString::fromStdString(emAndamento)).fileName(), "nova.xlsx"}));
}

// The workbook that the automation path filled: the first N columns, widened to their contents, asked
// before an existing file is replaced, offered to open like the other path.
TEST_F(ExportTest, TheFittedWorkbookTakesTheFirstColumnsWidensThemAndAsksBeforeReplacing) {
    const std::string path = caminho("ajustada.xlsx");
    gravar(path, "anterior");
    dialogs.answer(widgets::ModalResult::No);  // keep the existing file
    form->exportar_excel(query, path, 3);
    EXPECT_EQ(conteudo(path), "anterior");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Warning);

    dialogs.clear();
    dialogs.answer(widgets::ModalResult::Yes);  // replace it
    dialogs.answer(widgets::ModalResult::Yes);  // and open it
    form->exportar_excel(query, path, 3);
    const XlsxContents planilha(path);
    EXPECT_EQ(planilha.sheetNames(), std::vector<std::string>{"Relatório"});
    esperarCelula(planilha, "C1", texto("Produção"));
    esperarCelula(planilha, "C2", numero(45356, "dd/mm/yyyy"));
    esperarCelula(planilha, "D1", std::nullopt);
    EXPECT_EQ(planilha.cellCount(), 3 + 3 * 3 - 2);  // two nulls
    // Stored widths carry the spreadsheet's padding of less than one character.
    const struct {
        int column;
        double width;
        const char* why;
    } larguras[] = {
        {1, 8.43, "\"CODIGO\" and the codes fit the default width"},
        {2, 12, "\"Peso (kg)\" is 9 characters: 9 + 3"},
        {3, 20, "\"05/03/2024\" is 10 characters: 10 + 10"},
    };
    for (const auto& l : larguras) {
        SCOPED_TRACE(l.why);
        const double lida = planilha.columnWidth(l.column).value_or(8.43);
        EXPECT_GE(lida, l.width);
        EXPECT_LT(lida, l.width + 1);
    }
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, ReportExport::kAskOpen);
    EXPECT_EQ(dialogs.count(What::OpenDocument), 1);
    EXPECT_EQ(sobras(), QStringList{"ajustada.xlsx"});
}

TEST_F(ExportTest, TheFittedWorkbookOfAnEmptyQueryHasNoLabelsAndTooManyColumnsIsAnError) {
    abrir("WHERE CODIGO > 9");
    dialogs.answer(widgets::ModalResult::No);
    form->exportar_excel(query, caminho("vazia.xlsx"), 0);
    const XlsxContents vazia(caminho("vazia.xlsx"));
    EXPECT_EQ(vazia.sheetNames(), std::vector<std::string>{"Relatório"});
    EXPECT_EQ(vazia.cellCount(), 0);

    abrir("");
    try {
        form->exportar_excel(query, caminho("larga.xlsx"), 7);
        FAIL() << "no error";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find(caminho("larga.xlsx")), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("7 colunas"), std::string::npos) << e.what();
    }
    EXPECT_EQ(sobras(), QStringList{"vazia.xlsx"});
}

TEST_F(ExportTest, APdfExportAsksBeforeReplacingAndSaysWhenItIsDone) {
    const std::string path = caminho("relatorio.pdf");
    form->exportar_pdf(relatorio, path);
    EXPECT_NE(textoDoPdf(path).find("Relatório de teste"), std::string::npos);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Relatório exportado com sucesso");
    EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Information);

    gravar(path, "anterior");
    dialogs.clear();
    dialogs.answer(widgets::ModalResult::No);
    form->exportar_pdf(relatorio, path);
    EXPECT_EQ(conteudo(path), "anterior");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    EXPECT_EQ(dialogs.messages()[0].buttons.size(), 2u);

    dialogs.clear();
    dialogs.answer(widgets::ModalResult::Yes);
    form->exportar_pdf(relatorio, path);
    EXPECT_NE(textoDoPdf(path).find("Relatório de teste"), std::string::npos);
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(sobras(), QStringList{"relatorio.pdf"});
    EXPECT_EQ(relatorio.output().device(), report::OutputSettings::Device::Screen);  // left as it was
}

TEST_F(ExportTest, AFailedPdfExportReachesTheCallerAndLeavesNoFile) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string message;  // the start of the error
    };
    const std::string path = caminho("falha.pdf");
    const Case cases[] = {
        {"the report's own error, as it is",
         [this] { relatorio.beforePrint = [](report::Report&) { throw core::Exception("Consulta inválida"); }; },
         "Consulta inválida"},
        {"a disk that fills, naming the file",
         [this] {
             relatorio.beforePrint = nullptr;
             form->exportacao.beforeReplace = [](const std::string&) {
                 throw core::Exception("No space left on device");
             };
         },
         "Não foi possível gravar o arquivo \"" + path + "\": No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        c.prepare();
        try {
            form->exportar_pdf(relatorio, path);
            ADD_FAILURE() << "no error";
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_TRUE(sobras().isEmpty()) << sobras().join(", ").toStdString();
    }
}

}  // namespace
