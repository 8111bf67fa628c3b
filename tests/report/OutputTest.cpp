/*
 * Checks that a generated report reaches each output device intact, reading the results back with
 * command-line PDF tools (pdftotext, pdfinfo, pdffonts, pdfimages) and with the archive loader.
 * The OutputTest fixture builds one report over a 60-row table. Its page header, detail and footer
 * bands lay it out on two A4 pages. Each test generates a Document from it and sends it through
 * PdfDevice, ArchiveFile or ReportOutput, working in a fresh temporary folder. Failure cases use a
 * missing folder, /dev/full, a file size limit and a partial file left by a forked child, and
 * check that errors name the file and that an incomplete file never replaces a good one.
 * PdfPaintDeviceTest paints straight onto the PDF device with a QPainter.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/core/PartialFile.h"
#include "platform/report/ArchiveFile.h"
#include "platform/report/CheckBox.h"
#include "platform/report/DataText.h"
#include "platform/report/FontMapper.h"
#include "platform/report/FontSpec.h"
#include "platform/report/Generator.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/PdfPaintDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/Rule.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemValue.h"
#include "tests/report/support/DocumentText.h"
#include "tests/report/support/TableDataset.h"
#include "tests/support/FileSizeLimit.h"

using namespace report;
using namespace reporttest;

namespace {

// Returns the tool's standard output. If the tool does not finish within 30 seconds or exits
// non-zero, it returns a bracketed message holding its standard error instead, so the containment
// checks that follow fail and print why.
std::string run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "<" + program.toStdString() + " failed: " + process.readAllStandardError().toStdString() + ">";
    return process.readAllStandardOutput().toStdString();
}

bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Two pages of weights with a title, a filled rectangle, a rule, a check box and a logo.
class OutputTest : public ::testing::Test {
protected:
    // Builds the report once per test: rows of product and weight, a 25-high page header, a 5-high
    // detail line and an 8-high footer. The header holds the logo, a bold right-aligned title, a
    // grey box behind "EST03", a check box, a caption and a rule; the footer holds a mark and the
    // page-of-pages text. The tests rely on this giving two A4 portrait pages.
    OutputTest() : data_({{"PRODUTO", sql::FieldType::String}, {"PESO", sql::FieldType::Float}}, rows()) {
        // The dataset is opened before the pipeline is made over it.
        data_.open();
        report_.setPipeline(Pipeline("p", data_));
        report_.output().setDocumentName("Estoque");
        Band& header = report_.pageHeader();
        header.setHeight(25);
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        // The logo is 40 by 20 pixels, and the pdfimages checks find it by that size.
        header.add<Image>("logo", 0, 0, 46.6, 14.6).setImage(logo);
        auto& title = header.add<Label>("titulo", 100, 0, 97.3, 7);
        title.setText("Estoque Físico por Linha de Produto (Sintético)");
        title.setFont({"Arial", 14, true});
        title.setAlignment(Alignment::Right);
        header.add<Shape>("fundo", 170, 16, 27.3, 6).setFill(Color{215, 215, 215});
        header.add<Label>("est03", 172, 16, 20, 6).setText("EST03");
        header.add<CheckBox>("disponivel", 0, 17, 3, 3).setChecked(true);
        header.add<Label>("legenda", 4, 17, 120, 4).setText("Listar Somente Caixas em Câmaras Disponíveis para Venda");
        header.add<Rule>("linha", 0, 24, 197.3, 0);
        report_.detail().setHeight(5);
        report_.detail().add<DataText>("produto", 0, 0, 80, 5).setField("PRODUTO");
        auto& weight = report_.detail().add<DataText>("peso", 100, 0, 30, 5);
        weight.setField("PESO");
        // The PDF tests expect the first weight, 1234.5 + 1 = 1235.5, to appear as "1.235,500",
        // and the last, 1234.5 + 60 = 1294.5, as "1.294,500".
        weight.setDisplayFormat("#,0.000;-#,0.000");
        weight.setAlignment(Alignment::Right);
        report_.pageFooter().setHeight(8);
        report_.pageFooter().add<Label>("marca", 0, 1, 50, 5).setText("KALUMBRA Software");
        auto& page = report_.pageFooter().add<SystemValue>("pagina", 147.3, 1, 50, 5);
        // Renders as "Página N de M", which the tests search for to tell the two pages apart.
        page.setKind(SystemValue::Kind::PageSetDescription);
        page.setAlignment(Alignment::Right);
    }

    static Rows rows() {
        Rows rows;
        // Sixty detail lines of height 5 are what push the report onto a second page.
        for (int i = 1; i <= 60; ++i)
            rows.push_back({core::Variant("Coxão Mole " + std::to_string(i)), core::Variant(1234.5 + i)});
        return rows;
    }

    // Every file a test writes sits in dir_, a temporary folder removed along with the fixture.
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
    TableDataset data_;
    Report report_{"ppReport_Linha"};
};

TEST_F(OutputTest, PdfFileHoldsTheTextsWithEmbeddedFonts) {
    const Document document = Generator(report_).generate();
    ASSERT_EQ(document.pageCount(), 2);
    const std::string file = path("estoque.pdf");
    // Generates the document and writes it under the title "Estoque", then reads the texts, page
    // info and fonts back from the file.
    PdfDevice::write(document, file, "Estoque");

    // -layout keeps a line's words in order, so a whole label can be found as one string.
    const std::string text = run("pdftotext", {"-layout", QString::fromStdString(file), "-"});
    EXPECT_TRUE(contains(text, "Estoque Físico por Linha de Produto (Sintético)")) << text;
    EXPECT_TRUE(contains(text, "Coxão Mole 1 ")) << text;
    EXPECT_TRUE(contains(text, "1.235,500")) << text;
    EXPECT_TRUE(contains(text, "1.294,500")) << text;
    EXPECT_TRUE(contains(text, "Listar Somente Caixas em Câmaras Disponíveis para Venda")) << text;
    EXPECT_TRUE(contains(text, "Página 1 de 2")) << text;
    EXPECT_TRUE(contains(text, "Página 2 de 2")) << text;

    const std::string info = run("pdfinfo", {QString::fromStdString(file)});
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+2\n)"))) << info;
    // 595 x 842 pt is A4: 210 mm and 297 mm each times 72/25.4.
    EXPECT_TRUE(contains(info, "595 x 842 pts (A4)")) << info;

    const std::string fonts = run("pdffonts", {QString::fromStdString(file)});
    EXPECT_TRUE(contains(fonts, "LiberationSans")) << fonts;
    // Columns after the encoding: embedded, subset, Unicode map.
    const std::regex fontLine(R"(\n(\S+)\s.*Identity-H\s+(yes|no)\s+(yes|no)\s+(yes|no))");
    int fontCount = 0;
    for (std::sregex_iterator it(fonts.begin(), fonts.end(), fontLine), end; it != end; ++it) {
        ++fontCount;
        // Group 2 is the embedded column and group 4 the Unicode map column; the map is what lets
        // text be extracted.
        EXPECT_EQ((*it)[2], "yes") << "embedded: " << (*it)[1];
        EXPECT_EQ((*it)[4], "yes") << "text extractable: " << (*it)[1];
    }
    // The title is bold and every other text regular, so exactly two fonts are expected.
    EXPECT_EQ(fontCount, 2) << "regular and bold: " << fonts;
}

// Each word's box as pdftotext reads it back, in points from the top left corner of page 1.
std::map<std::string, std::pair<double, double>> wordsOnFirstPage(const std::string& bbox) {
    std::map<std::string, std::pair<double, double>> words;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]+)</word>)re");
    // If no "</page>" is found, find returns npos and substr keeps the whole output.
    const std::string firstPage = bbox.substr(0, bbox.find("</page>"));
    for (std::sregex_iterator it(firstPage.begin(), firstPage.end(), word), end; it != end; ++it)
        words.emplace((*it)[3], std::make_pair(std::stod((*it)[1]), std::stod((*it)[2])));
    return words;
}

TEST_F(OutputTest, PdfPagesPlaceTheTextsInTheirBoxesAndShareOneLogo) {
    const Document document = Generator(report_).generate();
    const std::string file = path("estoque.pdf");
    PdfDevice::write(document, file, "Estoque");

    const auto words =
        wordsOnFirstPage(run("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(file), "-"}));
    // A left aligned text starts at its box's left edge, a right aligned one ends at its right edge.
    const double pointsPerMm = 72 / 25.4;
    const struct {
        const char* text;
        const char* word;
        bool fromLeft;
    } cases[] = {
        {"EST03", "EST03", true},
        {"Estoque Físico por Linha de Produto (Sintético)", "(Sintético)", false},
        {"Listar Somente Caixas em Câmaras Disponíveis para Venda", "Listar", true},
        {"1.235,500", "1.235,500", false},
        {"KALUMBRA Software", "KALUMBRA", true},
    };
    for (const auto& c : cases) {
        // The box comes from the generated document, so this compares the layout with where the
        // PDF actually draws the word, to within 0.05 pt.
        const TextItem* item = document.page(0).findText(c.text);
        ASSERT_NE(item, nullptr) << c.text;
        const auto found = words.find(c.word);
        ASSERT_NE(found, words.end()) << c.word;
        // For a right-aligned text, the last word's xMax is compared with the box's right edge;
        // for a left-aligned one, the first word's xMin is compared with the left edge.
        const double edge = c.fromLeft ? found->second.first : found->second.second;
        const double expected = c.fromLeft ? item->box.left : item->box.left + item->box.width;
        EXPECT_NEAR(edge, expected * pointsPerMm, 0.05) << c.text;
    }

    // The logo of every page header is one picture in the file, drawn on both pages.
    const std::string images = run("pdfimages", {"-list", QString::fromStdString(file)});
    // Captures the page column and the object number column of each 40 by 20 image row; equal
    // object numbers mean both pages draw one stored picture.
    const std::regex image(R"(\n\s*(\d+)\s+\d+\s+image\s+40\s+20\s.*?\s(\d+)\s+0\s+\d+)");
    std::vector<std::string> pages, objects;
    for (std::sregex_iterator it(images.begin(), images.end(), image), end; it != end; ++it) {
        pages.push_back((*it)[1]);
        objects.push_back((*it)[2]);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2"})) << images;
    ASSERT_EQ(objects.size(), 2u) << images;
    EXPECT_EQ(objects[0], objects[1]) << images;
}

TEST_F(OutputTest, PdfFileThatCannotBeCreatedIsAnError) {
    const Document document = Generator(report_).generate();
    try {
        // A path under a folder that does not exist cannot be created, and the error must name
        // that path.
        PdfDevice::write(document, "/nonexistent-folder/x/estoque.pdf");
        FAIL() << "expected an error";
    } catch (const core::Exception& e) {
        EXPECT_TRUE(contains(e.what(), "/nonexistent-folder/x/estoque.pdf")) << e.what();
    }
}

// /dev/full takes the file but no byte of it, as a disk that has filled up.
TEST_F(OutputTest, APdfFileThatCannotBeWrittenToTheEndIsAnError) {
    const Document document = Generator(report_).generate();
    try {
        PdfDevice::write(document, "/dev/full");
        FAIL() << "expected an error";
    } catch (const core::Exception& e) {
        // The message must say the write was incomplete, not merely fail.
        EXPECT_TRUE(contains(e.what(), "'/dev/full' could not be written completely")) << e.what();
    }
}

// A disk that fills while the file is written: the error names the file and says why, the last good file
// is still there, whole, and nothing else is left in the folder. A link keeps pointing at the new file.
TEST_F(OutputTest, APdfFileIsReplacedOnlyByACompleteOne) {
    const Document document = Generator(report_).generate();
    const std::string file = path("estoque.pdf");
    // The first write, with no limit in place, makes the good file kept for comparison.
    PdfDevice::write(document, file, "Estoque");
    const QByteArray good = [&] {
        QFile read(QString::fromStdString(file));
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }();
    // The good file must be well over the 4096-byte limit set next, so the second write fails
    // partway through rather than fitting.
    ASSERT_GT(good.size(), 8000);
    try {
        // Declared inside the try, so it is destroyed before the checks after the catch and before
        // the later writes.
        const testsupport::FileSizeLimit fullDisk(4096);
        PdfDevice::write(document, file, "Estoque");
        ADD_FAILURE() << "expected an error";
    } catch (const core::Exception& e) {
        EXPECT_TRUE(contains(e.what(), "The PDF file '" + file + "' could not be written completely: ")) << e.what();
        // "File too large" is the system's text for a write that goes past the process's file size
        // limit.
        EXPECT_TRUE(contains(e.what(), "File too large")) << e.what();
    }
    QFile after(QString::fromStdString(file));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The failed write must leave the earlier bytes exactly as they were.
    EXPECT_TRUE(after.readAll() == good);
    // Hidden entries are listed too, so a leftover dot-named partial file would also make this
    // fail.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"estoque.pdf"});

    // The file that takes the name keeps what its owner allowed.
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(file), QFile::ReadOwner | QFile::WriteOwner));
    PdfDevice::write(document, file, "Estoque");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const std::string link = path("ultimo.pdf");
    // ultimo.pdf is a symbolic link to estoque.pdf. Writing through it must replace the target's
    // content and leave the link a link, and the title "Outro" in the target's metadata shows
    // that.
    ASSERT_TRUE(QFile::link(QString::fromStdString(file), QString::fromStdString(link)));
    report_.output().setDocumentName("Outro");
    PdfDevice::write(Generator(report_).generate(), link, "Outro");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    EXPECT_TRUE(contains(run("pdfinfo", {QString::fromStdString(file)}), "Outro"))
        << run("pdfinfo", {QString::fromStdString(file)});
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"estoque.pdf", "ultimo.pdf"}));
}

// The partial file of a PDF writer that was killed mid-write, in `folder`: the name its writer gave it, with
// half a file in it; the writer (a child process) has ended. Returns the path.
std::string partialOfAKilledWriter(const std::string& folder) {
    // nameFile carries the partial file's name from the child to the parent, since the name is
    // computed in the child.
    const std::string nameFile = folder + "/killed-writer";
    // The partial file is made in a child process so that its writer has ended by the time the
    // report prints, unlike the test process itself.
    const pid_t writer = ::fork();
    // The child ends with _exit, so it runs none of the exit handlers or static destructors it
    // copied from the parent.
    if (writer == 0) {
        const std::string partial = core::partialFilePath(folder + "/estoque.pdf", core::kPartialTag);
        std::ofstream(partial) << "%PDF-1.4 meio";
        std::ofstream(nameFile) << partial;
        ::_exit(0);
    }
    ::waitpid(writer, nullptr, 0);
    std::ifstream in(nameFile);
    std::string partial;
    std::getline(in, partial);
    // The name file is removed so that only the partial file is left in the folder.
    std::filesystem::remove(nameFile);
    return partial;
}

// The next PDF written in that folder, by either device that writes one, removes what the killed writer left
// and tells the user which files went; one that a running writer is still writing stays.
TEST_F(OutputTest, ThePartialFilesOfAKilledPdfWriterAreRemovedAndTheUserIsTold) {
    const std::string documents = path("Documentos");
    QDir().mkpath(QString::fromStdString(documents));
    const struct {
        const char* name;
        OutputSettings::Device device;
        std::string pdf;
    } cases[] = {
        {"the PDF device", OutputSettings::Device::PdfFile, documents + "/estoque.pdf"},
        {"a print without a printer", OutputSettings::Device::Printer, documents + "/Report.pdf"},
    };
    // A partial file made by this test process, which is still running, stands for a writer still
    // at work; it must survive both prints.
    const std::string running = core::partialFilePath(documents + "/outro.pdf", core::kPartialTag);
    std::ofstream(running) << "sendo escrito";
    // Each case makes a fresh orphan, since the previous print removed the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string orphan = partialOfAKilledWriter(documents);
        ASSERT_TRUE(QFile::exists(QString::fromStdString(orphan))) << orphan;
        std::vector<std::string> messages;
        OutputServices services;
        services.documentsFolder = documents;
        // No printer is installed, so the Printer device writes Report.pdf in the documents
        // folder, which is the path the second case expects.
        services.printersInstalled = [] { return false; };
        services.notify = [&](const std::string& message) { messages.push_back(message); };
        report_.output().setDevice(c.device);
        report_.output().setOutputFileName(c.pdf);

        EXPECT_TRUE(ReportOutput(services).print(report_));

        ASSERT_FALSE(messages.empty());
        // The first message is the removal notice followed by the removed path, the lines joined
        // with CR LF.
        EXPECT_EQ(messages[0], std::string(ReportOutput::kOrphansRemoved) + "\r\n" + orphan);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(c.pdf)));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(orphan)));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(running)));
    }
}

TEST_F(OutputTest, LandscapePagesKeepTheirShapeInThePdf) {
    // Landscape swaps width and height, so pdfinfo must report 842 x 595.
    report_.pageSetup().setOrientation(PageSetup::Orientation::Landscape);
    const std::string file = path("landscape.pdf");
    PdfDevice::write(Generator(report_).generate(), file);
    const std::string info = run("pdfinfo", {QString::fromStdString(file)});
    EXPECT_TRUE(contains(info, "842 x 595 pts")) << info;
}

TEST_F(OutputTest, ArchiveReadsBackTheSameDocument) {
    const Document document = Generator(report_).generate();
    const std::string file = path("ReportArchive.raf");
    // Round trip through a file on disk, then every page and item is compared.
    ArchiveFile::save(document, file);
    const Document back = ArchiveFile::load(file);

    ASSERT_EQ(back.pageCount(), document.pageCount());
    EXPECT_EQ(back.fonts(), document.fonts());
    ASSERT_EQ(back.images().size(), 1u);
    EXPECT_EQ(back.images()[0].size(), QSize(40, 20));
    for (int p = 0; p < document.pageCount(); ++p) {
        const Page& a = document.page(p);
        const Page& b = back.page(p);
        EXPECT_EQ(b.width(), a.width());
        EXPECT_EQ(b.number(), a.number());
        EXPECT_EQ(b.sectionPageCount(), a.sectionPageCount());
        ASSERT_EQ(b.items().size(), a.items().size());
        for (size_t i = 0; i < a.items().size(); ++i) {
            // index() is the variant's alternative, so each item must keep its kind at its
            // position.
            EXPECT_EQ(a.items()[i].index(), b.items()[i].index());
            if (const auto* text = std::get_if<TextItem>(&a.items()[i])) {
                const auto& other = std::get<TextItem>(b.items()[i]);
                EXPECT_EQ(other.text, text->text);
                EXPECT_EQ(other.box, text->box);
                EXPECT_EQ(other.font, text->font);
                EXPECT_EQ(other.alignment, text->alignment);
            }
        }
    }
    EXPECT_EQ(allTexts(back), allTexts(document));
    // The third item on page 0 is expected to be the grey filled rectangle behind "EST03", with
    // its colour kept.
    const auto* fill = std::get_if<RectItem>(&back.page(0).items()[2]);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->fill, (Color{215, 215, 215}));
}

TEST_F(OutputTest, DamagedArchivesAreRefusedWithTheFileName) {
    const Document document = Generator(report_).generate();
    QByteArray bytes;
    {
        // The buffer's scope closes it before bytes is used.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ArchiveFile::write(document, buffer);
    }
    struct Case {
        const char* name;
        QByteArray content;
    };
    QByteArray wrongVersion = bytes;
    // Changes one header byte to 9 for the case named "other version".
    wrongVersion[5] = 9;
    const Case cases[] = {
        {"not an archive", QByteArray("%PDF-1.4 something else")},
        {"empty", QByteArray()},
        {"cut short", bytes.left(bytes.size() / 2)},
        {"other version", wrongVersion},
    };
    // Each case is written over the same file, and the error must name that file.
    for (const Case& c : cases) {
        const std::string file = path("damaged.raf");
        QFile out(QString::fromStdString(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();
        try {
            ArchiveFile::load(file);
            ADD_FAILURE() << c.name << ": expected an error";
        } catch (const core::Exception& e) {
            EXPECT_TRUE(contains(e.what(), file)) << c.name << ": " << e.what();
        }
    }
    // A file that does not exist is refused as well.
    EXPECT_THROW(ArchiveFile::load(path("missing.raf")), core::Exception);
}

TEST_F(OutputTest, WithoutAPrinterPrintingGoesToReportPdfInTheDocumentsFolder) {
    std::vector<std::string> messages;
    OutputServices services;
    // The folder is not created first, so print must create it.
    services.documentsFolder = dir_.filePath("Documentos").toStdString();  // not made yet
    services.printersInstalled = [] { return false; };
    services.notify = [&](const std::string& message) { messages.push_back(message); };
    // Fails the test if called, since no printer means no dialog.
    services.printDialog = [](QPrinter&, const OutputSettings&) -> bool {
        ADD_FAILURE() << "no dialog without a printer";
        return false;
    };
    report_.output().setDevice(OutputSettings::Device::Printer);

    EXPECT_TRUE(ReportOutput(services).print(report_));

    const std::string expected = path("Documentos/Report.pdf");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(expected)));
    ASSERT_EQ(messages.size(), 1u);
    // The one message tells the user where the PDF went.
    EXPECT_TRUE(contains(messages[0], expected)) << messages[0];
    // The last row's text shows that every page was written.
    EXPECT_TRUE(contains(run("pdftotext", {QString::fromStdString(expected), "-"}), "Coxão Mole 60"));
}

TEST_F(OutputTest, PrinterPrintsWhatTheDialogChose) {
    const std::string target = path("printed.pdf");
    int dialogs = 0;
    OutputServices services;
    services.printersInstalled = [] { return true; };
    // Acts as the user: it checks that printing to a file was offered and that the document name
    // was passed on, then picks PDF output of page 2 only.
    services.printDialog = [&](QPrinter& printer, const OutputSettings& settings) {
        ++dialogs;
        EXPECT_TRUE(settings.allowPrintToFile());
        EXPECT_EQ(printer.docName(), "Estoque");
        // The user picks page 2 only, printing to a file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    };
    report_.output().setDevice(OutputSettings::Device::Printer);

    EXPECT_TRUE(ReportOutput(services).print(report_));
    EXPECT_EQ(dialogs, 1);
    const std::string text = run("pdftotext", {QString::fromStdString(target), "-"});
    EXPECT_TRUE(contains(text, "Página 2 de 2")) << text;
    EXPECT_FALSE(contains(text, "Página 1 de 2")) << text;

    // Cancelling the dialog prints nothing; without the dialog the printer takes every page.
    services.printDialog = [](QPrinter&, const OutputSettings&) { return false; };
    // A cancelled dialog makes print return false.
    EXPECT_FALSE(ReportOutput(services).print(report_));
    // With no dialog and the PdfFile device, the whole document goes to direct.pdf, so page 1's
    // footer must be there.
    report_.output().setShowPrintDialog(false);
    services.printDialog = nullptr;
    services.printersInstalled = [] { return true; };
    report_.output().setDevice(OutputSettings::Device::PdfFile);
    report_.output().setOutputFileName(path("direct.pdf"));
    EXPECT_TRUE(ReportOutput(services).print(report_));
    EXPECT_TRUE(contains(run("pdftotext", {QString::fromStdString(path("direct.pdf")), "-"}), "Página 1 de 2"));
}

TEST_F(OutputTest, DevicesWriteTheirDefaultFilesInTheDocumentsFolder) {
    OutputServices services;
    // Only documentsFolder is set and no output file name is given, so each device writes its
    // default name there.
    services.documentsFolder = dir_.path().toStdString();
    struct Case {
        OutputSettings::Device device;
        const char* file;
    };
    const Case cases[] = {{OutputSettings::Device::PdfFile, "Report.pdf"},
                          {OutputSettings::Device::ArchiveFile, "ReportArchive.raf"}};
    for (const Case& c : cases) {
        report_.output().setDevice(c.device);
        EXPECT_TRUE(ReportOutput(services).print(report_));
        EXPECT_TRUE(QFile::exists(dir_.filePath(c.file))) << c.file;
    }
    EXPECT_EQ(ArchiveFile::load(path("ReportArchive.raf")).pageCount(), 2);
    // The Screen device is expected to throw with these services.
    report_.output().setDevice(OutputSettings::Device::Screen);
    EXPECT_THROW(ReportOutput(services).print(report_), core::Exception);
}

}  // namespace

namespace {

// The device as any painter uses it: laid out texts (not only PageRenderer's glyph runs), shapes, one picture
// on two pages of different paper.
class PdfPaintDeviceTest : public ::testing::Test {
protected:
    // Paints two pages through a QPainter onto a PdfPaintDevice that writes into an open QFile,
    // and returns the file's path. Page 1 is A4 portrait with text, a red rectangle, a cubic curve
    // and the logo; page 2 is A4 landscape with text and the same logo.
    std::string paint() {
        const std::string file = dir_.filePath("pintura.pdf").toStdString();
        QFile out(QString::fromStdString(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The device writes into out, which stays open until the painter ends.
        PdfPaintDevice device(out, file);
        device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        QPainter painter;
        EXPECT_TRUE(painter.begin(&device));
        QFont font = qtFont(FontSpec{}, 12);
        // The pixel size replaces the size qtFont set.
        font.setPixelSize(200);
        painter.setFont(font);
        painter.drawText(QPointF(500, 1000), QStringLiteral("Câmara 01 - Resfriados"));
        painter.setBrush(Qt::red);
        painter.drawRect(QRectF(500, 1200, 800, 400));
        QPainterPath tick;
        tick.moveTo(500, 2000);
        tick.cubicTo(700, 1800, 900, 2200, 1100, 2000);
        painter.drawPath(tick);
        painter.drawImage(QRectF(500, 2500, 800, 400), logo);
        // The new layout is set before newPage so that it applies to page 2 while page 1 stays
        // portrait.
        device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        EXPECT_TRUE(device.newPage());
        painter.drawText(QPointF(500, 1000), QStringLiteral("Página 2"));
        painter.drawImage(QRectF(500, 2500, 800, 400), logo);
        // end() finishes the file; if it fails, the device's error text is shown.
        EXPECT_TRUE(painter.end()) << device.error();
        return file;
    }

    QTemporaryDir dir_;
};

TEST_F(PdfPaintDeviceTest, PaintedPagesHoldTheTextsAtTheirPaperAndThePictureOnce) {
    const std::string file = paint();
    const std::string text = run("pdftotext", {QString::fromStdString(file), "-"});
    EXPECT_TRUE(contains(text, "Câmara 01 - Resfriados")) << text;
    EXPECT_TRUE(contains(text, "Página 2")) << text;

    // -f and -l make pdfinfo print each page's size, which differs between the two pages.
    const std::string info = run("pdfinfo", {"-f", "1", "-l", "2", QString::fromStdString(file)});
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page\s+1 size:\s+595 x 842 pts)"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page\s+2 size:\s+842 x 595 pts)"))) << info;

    const std::string fonts = run("pdffonts", {QString::fromStdString(file)});
    // The '+' before the name marks a subset font; the three yes columns are embedded, subset and
    // Unicode map.
    EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(\+LiberationSans\s+CID TrueType\s+Identity-H\s+yes yes yes)")))
        << fonts;

    // One image object, shown on both pages.
    const std::string images = run("pdfimages", {"-list", QString::fromStdString(file)});
    // Matches the same page and object columns as the OutputTest image check.
    const std::regex row(R"(\n\s+(\d+)\s+\d+\s+image\s+40\s+20\s.*?\s(\d+)\s+0\s+\d+\s+\d+)");
    std::vector<std::pair<std::string, std::string>> shown;
    for (std::sregex_iterator it(images.begin(), images.end(), row), end; it != end; ++it)
        shown.emplace_back((*it)[1], (*it)[2]);
    ASSERT_EQ(shown.size(), 2u) << images;
    EXPECT_EQ(shown[0].first, "1");
    EXPECT_EQ(shown[1].first, "2");
    // The same object number on both rows means one stored picture.
    EXPECT_EQ(shown[0].second, shown[1].second) << images;
}

}  // namespace
