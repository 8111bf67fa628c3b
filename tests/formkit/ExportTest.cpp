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

Cell number(double v, std::string format = "") { return {Cell::Kind::Number, {}, v, std::move(format)}; }
Cell text(std::string t) { return {Cell::Kind::Text, std::move(t), 0, ""}; }

void expectCell(const XlsxContents& workbook, const std::string& ref, const std::optional<Cell>& expected) {
    SCOPED_TRACE(ref);
    const std::optional<Cell> read = workbook.cell(ref);
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (!expected)
        return;
    EXPECT_EQ(read->kind, expected->kind);
    EXPECT_EQ(read->text, expected->text);
    EXPECT_NEAR(read->number, expected->number, 1e-9);
    EXPECT_EQ(read->format, expected->format);
}

TEST_F(ExportTest, AWorkbookHoldsOneSheetWithTheLabelsAndTypedCellsAndNullsLeaveCellsEmpty) {
    const std::string path = caminho("pesagem.xlsx");
    dialogs.answer(widgets::ModalResult::No);  // do not open it
    form->exportar_excel2(query, path);

    const XlsxContents workbook(path);
    EXPECT_EQ(workbook.sheetNames(), std::vector<std::string>{"Relatório"});
    EXPECT_EQ(workbook.lastRow(), 4);  // the labels and three records
    // 45356 is 05/03/2024 as a spreadsheet counts days; 13:04:05 is 47045 of the day's 86400 seconds.
    const double day = 45356;
    const double hour = 47045.0 / 86400;
    const struct {
        const char* ref;
        std::optional<Cell> cell;
    } expected[] = {
        {"A1", text("CODIGO")},  // no label: the field name
        {"B1", text("Peso (kg)")},
        {"C1", text("Produção")},
        {"D1", text("ABATE")},
        {"E1", text("Lote")},
        {"F1", text("OBS")},
        {"A2", number(1)},
        {"B2", number(1234.5)},
        {"C2", number(day, "dd/mm/yyyy")},
        {"D2", number(day + hour, "dd/mm/yyyy hh:mm:ss")},
        {"E2", text("00123")},  // digits keep their leading zeros
        {"F2", text("Câmara 2")},
        {"A3", number(2)},
        {"B3", std::nullopt},                   // null number: empty, not 0
        {"C3", std::nullopt},                   // null date: empty, not 30/12/1899
        {"D3", number(day + 1, "dd/mm/yyyy")},  // a date-time at midnight reads as a date
        {"E3", text("0042")},
        {"F3", std::nullopt},
        {"B4", number(-0.125)},
        {"E4", text("=1+1")},  // a text that looks like a formula stays a text
        {"F4", text("0")},
    };
    for (const auto& e : expected)
        expectCell(workbook, e.ref, e.cell);
    EXPECT_EQ(workbook.cellCount(), 21);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    const widgets::MessageSpec question = dialogs.messages()[0];
    EXPECT_EQ(question.text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    EXPECT_EQ(question.title, ".:: Processo Concluído ::.");
    EXPECT_EQ(question.kind, widgets::MessageKind::Confirmation);
    ASSERT_EQ(question.buttons.size(), 2u);
    EXPECT_EQ(question.buttons[0].first, widgets::mbYes);
    EXPECT_EQ(question.buttons[1].first, widgets::mbNo);
    EXPECT_EQ(dialogs.count(What::OpenDocument), 0);
    EXPECT_EQ(leftovers(), QStringList{"pesagem.xlsx"});
}

// The form keeps no workbook between exports: the second file has one sheet too, and a shorter result
// leaves no rows of the first behind. Yes opens the file with the desktop's program.
TEST_F(ExportTest, EveryExportStartsAFreshWorkbookAndYesOpensIt) {
    const std::string path = caminho("relatorio.xlsx");
    dialogs.answer(widgets::ModalResult::No);
    form->exportar_excel2(query, path);
    openWhere("WHERE CODIGO = 3");
    dialogs.answer(widgets::ModalResult::Yes);
    form->exportar_excel2(query, path);

    const XlsxContents workbook(path);
    EXPECT_EQ(workbook.sheetNames(), std::vector<std::string>{"Relatório"});
    EXPECT_EQ(workbook.lastRow(), 2);
    expectCell(workbook, "A2", number(3));
    ASSERT_EQ(dialogs.count(What::OpenDocument), 1);
    EXPECT_EQ(dialogs.shown().back().path, path);
}

// A dialogs stand-in on which no program can be started.
class NoProgramDialogs : public widgets::RecordingDialogs {
public:
    void openDocument(const std::string& path) override {
        RecordingDialogs::openDocument(path);
        throw core::Exception("No application could open the file '" + path + "'");
    }
};

TEST_F(ExportTest, WhenNoProgramCanOpenTheWorkbookTheUserIsWarned) {
    NoProgramDialogs noProgram;
    form->exportar_excel2(query, caminho("r.xlsx"));  // Yes, the default answer: open it

    const std::vector<widgets::MessageSpec> messages = noProgram.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].title, ".:: Advertência ::.");
    EXPECT_EQ(messages[1].text,
              "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
              "Verifique se algum destes softwares estão instalado!");
    EXPECT_EQ(messages[1].kind, widgets::MessageKind::Warning);
    EXPECT_EQ(noProgram.count(What::OpenDocument), 1);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(caminho("r.xlsx"))));
}

// Whatever goes wrong, the user reads one error naming the file, nothing half-written takes the chosen
// name, a file already there keeps its content, and no temporary file is left beside it.
TEST_F(ExportTest, AFailedWorkbookExportNamesTheFileAndLeavesNothingHalfWritten) {
    QDir(QString::fromStdString(caminho(""))).mkdir("pasta.xlsx");
    writeFile(caminho("antigo.xlsx"), "conteúdo anterior");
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
        form->exporter.beforeReplace = [&c](const std::string& temporary) {
            if (c.diskFills)
                throw core::Exception("Error writing '" + temporary + "': No space left on device");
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
    EXPECT_EQ(content(caminho("antigo.xlsx")), "conteúdo anterior");
    EXPECT_EQ(leftovers(), (QStringList{"antigo.xlsx", "pasta.xlsx"}));
}

// A text longer than a spreadsheet cell holds: the error says where it is, and nothing is left behind.
TEST_F(ExportTest, AValueTheWorkbookCannotHoldIsNamedByFieldAndRow) {
    widgets::test::MemoryDataset dataset({{"NOME", sql::FieldType::String}},
                                         {{core::Variant("curto")}, {core::Variant(std::string(40000, 'x'))}});
    dataset.open();
    form->exportar_excel2(dataset, caminho("longo.xlsx"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string text = dialogs.messages()[0].text;
    EXPECT_NE(text.find("\"" + caminho("longo.xlsx") + "\""), std::string::npos) << text;
    EXPECT_NE(text.find("(campo NOME, linha 3)"), std::string::npos) << text;
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

// Values from outside the shipped forms: texts in the older programs' code page or holding a NUL, and a
// logo, which has no cell form. The workbook reads back strictly and holds the cleaned texts.
TEST_F(ExportTest, TextsAreWrittenAsValidUtf8WithoutNulsAndBlobsLeaveTheirCellsEmpty) {
    widgets::test::MemoryDataset dataset(
        {{"NOME", sql::FieldType::String}, {"LOGO", sql::FieldType::Blob}, {"PESO", sql::FieldType::Float}},
        {{core::Variant("A\xe7\xe3o \x93"
                        "fria\x94"),
          core::Variant::bytes(std::string("BM6\x06\0\0\0", 7)), core::Variant(1.5)},
         {core::Variant(std::string("ab\0cd", 5)), core::Variant::bytes("\x89PNG\r\n"), core::Variant(2.0)}});
    dataset.open();
    dialogs.answer(widgets::ModalResult::No);
    form->exportar_excel2(dataset, caminho("limpa.xlsx"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, ReportExport::kAskOpen);

    const XlsxContents workbook(caminho("limpa.xlsx"));
    expectCell(workbook, "A2", text("Ação “fria”"));
    expectCell(workbook, "A3", text("abcd"));
    expectCell(workbook, "B2", std::nullopt);
    expectCell(workbook, "B3", std::nullopt);
    expectCell(workbook, "C3", number(2));
    EXPECT_EQ(workbook.cellCount(), 3 + 2 * 2);
}

// A number or a date a spreadsheet cannot show is refused, naming the field and the row, and nothing is
// left behind.
TEST_F(ExportTest, NumbersThatAreNoNumbersAndDatesPastTheLastDayAreRefusedByFieldAndRow) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::string outOfRange = "a data está fora do intervalo que a planilha aceita (até 31/12/9999)";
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
        {"01/01/10000", sql::FieldType::DateTime, core::Variant::date(2958466), outOfRange},
        {"an infinite date", sql::FieldType::Date, core::Variant::date(inf), outOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.clear();
        widgets::test::MemoryDataset dataset({{"VALOR", c.type}}, {{core::Variant(45356.0)}, {c.value}});
        dataset.open();
        form->exportar_excel2(dataset, caminho("recusada.xlsx"));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Error);
        EXPECT_EQ(dialogs.messages()[0].text, "Erro ao Gerar Arquivo!\r\nNão foi possível gravar o arquivo \"" +
                                                  caminho("recusada.xlsx") + "\": " + c.reason +
                                                  " (campo VALOR, linha 3)");
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
    }
}

// A disk that fills up while the workbook is written: the user reads the file and the system's reason,
// and the file that was there keeps its content.
TEST_F(ExportTest, AFullDiskIsToldWithTheFileAndTheSystemsReason) {
    const std::string path = caminho("cheia.xlsx");
    writeFile(path, "anterior");
    {
        const testsupport::FileSizeLimit diskFull(1024);
        form->exportar_excel2(query, path);
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Erro ao Gerar Arquivo!\r\nNão foi possível gravar o arquivo \"" + path + "\": File too large");
    EXPECT_EQ(content(path), "anterior");
    EXPECT_EQ(leftovers(), QStringList{"cheia.xlsx"});
}

// An export that was killed left its temporary file; the next export in that folder removes it and says
// so, and leaves alone the one another export is still writing.
TEST_F(ExportTest, TheTemporaryFilesOfAKilledExportAreRemovedAndTheUserIsTold) {
    const pid_t killed = ::fork();
    if (killed == 0)
        ::_exit(0);
    ::waitpid(killed, nullptr, 0);
    const std::string orphan = caminho(".velha.xlsx.partial-" + std::to_string(killed) + "-1-0badf00d");
    writeFile(orphan, "meio");
    const std::string inProgress = core::partialFilePath(caminho("outra.xlsx"), core::kPartialTag);
    writeFile(inProgress, "sendo escrito");

    dialogs.answer(widgets::ModalResult::No);
    form->exportar_excel2(query, caminho("nova.xlsx"));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, std::string(ReportExport::kOrphansRemoved) + "\r\n" + orphan);
    EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Information);
    EXPECT_EQ(dialogs.messages()[1].text, ReportExport::kAskOpen);
    EXPECT_EQ(XlsxContents(caminho("nova.xlsx")).lastRow(), 4);
    EXPECT_EQ(leftovers(), (QStringList{QFileInfo(QString::fromStdString(inProgress)).fileName(), "nova.xlsx"}));
}

// The workbook that the automation path filled: the first N columns, widened to their contents, asked
// before an existing file is replaced, offered to open like the other path.
TEST_F(ExportTest, TheFittedWorkbookTakesTheFirstColumnsWidensThemAndAsksBeforeReplacing) {
    const std::string path = caminho("ajustada.xlsx");
    writeFile(path, "anterior");
    dialogs.answer(widgets::ModalResult::No);  // keep the existing file
    form->exportar_excel(query, path, 3);
    EXPECT_EQ(content(path), "anterior");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Warning);

    dialogs.clear();
    dialogs.answer(widgets::ModalResult::Yes);  // replace it
    dialogs.answer(widgets::ModalResult::Yes);  // and open it
    form->exportar_excel(query, path, 3);
    const XlsxContents workbook(path);
    EXPECT_EQ(workbook.sheetNames(), std::vector<std::string>{"Relatório"});
    expectCell(workbook, "C1", text("Produção"));
    expectCell(workbook, "C2", number(45356, "dd/mm/yyyy"));
    expectCell(workbook, "D1", std::nullopt);
    EXPECT_EQ(workbook.cellCount(), 3 + 3 * 3 - 2);  // two nulls
    // Stored widths carry the spreadsheet's padding of less than one character.
    const struct {
        int column;
        double width;
        const char* why;
    } widths[] = {
        {1, 8.43, "\"CODIGO\" and the codes fit the default width"},
        {2, 12, "\"Peso (kg)\" is 9 characters: 9 + 3"},
        {3, 20, "\"05/03/2024\" is 10 characters: 10 + 10"},
    };
    for (const auto& l : widths) {
        SCOPED_TRACE(l.why);
        const double read = workbook.columnWidth(l.column).value_or(8.43);
        EXPECT_GE(read, l.width);
        EXPECT_LT(read, l.width + 1);
    }
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, ReportExport::kAskOpen);
    EXPECT_EQ(dialogs.count(What::OpenDocument), 1);
    EXPECT_EQ(leftovers(), QStringList{"ajustada.xlsx"});
}

TEST_F(ExportTest, TheFittedWorkbookOfAnEmptyQueryHasNoLabelsAndTooManyColumnsIsAnError) {
    openWhere("WHERE CODIGO > 9");
    dialogs.answer(widgets::ModalResult::No);
    form->exportar_excel(query, caminho("vazia.xlsx"), 0);
    const XlsxContents empty(caminho("vazia.xlsx"));
    EXPECT_EQ(empty.sheetNames(), std::vector<std::string>{"Relatório"});
    EXPECT_EQ(empty.cellCount(), 0);

    openWhere("");
    try {
        form->exportar_excel(query, caminho("larga.xlsx"), 7);
        FAIL() << "no error";
    } catch (const core::Exception& e) {
        EXPECT_NE(std::string(e.what()).find(caminho("larga.xlsx")), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("7 colunas"), std::string::npos) << e.what();
    }
    EXPECT_EQ(leftovers(), QStringList{"vazia.xlsx"});
}

TEST_F(ExportTest, APdfExportAsksBeforeReplacingAndSaysWhenItIsDone) {
    const std::string path = caminho("relatorio.pdf");
    form->exportar_pdf(reportLayout, path);
    EXPECT_NE(pdfText(path).find("Relatório de teste"), std::string::npos);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Relatório exportado com sucesso");
    EXPECT_EQ(dialogs.messages()[0].kind, widgets::MessageKind::Information);

    writeFile(path, "anterior");
    dialogs.clear();
    dialogs.answer(widgets::ModalResult::No);
    form->exportar_pdf(reportLayout, path);
    EXPECT_EQ(content(path), "anterior");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    EXPECT_EQ(dialogs.messages()[0].buttons.size(), 2u);

    dialogs.clear();
    dialogs.answer(widgets::ModalResult::Yes);
    form->exportar_pdf(reportLayout, path);
    EXPECT_NE(pdfText(path).find("Relatório de teste"), std::string::npos);
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(leftovers(), QStringList{"relatorio.pdf"});
    EXPECT_EQ(reportLayout.output().device(), report::OutputSettings::Device::Screen);  // left as it was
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
         [this] { reportLayout.beforePrint = [](report::Report&) { throw core::Exception("Consulta inválida"); }; },
         "Consulta inválida"},
        {"a disk that fills, naming the file",
         [this] {
             reportLayout.beforePrint = nullptr;
             form->exporter.beforeReplace = [](const std::string&) {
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
            form->exportar_pdf(reportLayout, path);
            ADD_FAILURE() << "no error";
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
    }
}

}  // namespace
