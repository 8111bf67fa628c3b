/*
 * These tests check the two report delivery paths when environment variables steer them instead of
 * a printer or screen. The fixture builds one label into a report's detail band. printReport is
 * expected to write a PDF whose text pdftotext can read back. previewReport is expected to save a
 * PNG of its window and then release that window. The destructor clears all three variables, so no
 * test leaks its redirection into the next.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <string>

#include "formkit/ReportDelivery.h"
#include "formkit/TF_Preview.h"
#include "platform/report/Build.h"
#include "platform/report/Report.h"
#include "platform/widgets/testing/WindowActivation.h"

namespace {

// A one-page report whose text the checks look for.
class ReportDeliveryTest : public ::testing::Test {
protected:
    ReportDeliveryTest() {
        // The band is given a height before the label is placed, because the label's box is 6
        // units tall and must fit inside it.
        layout_.detail().setHeight(10);
        report::build::label(layout_.detail(), "texto", "Relatório de teste", {0, 0, 100, 6}, report::build::font(12));
    }
    ~ReportDeliveryTest() override {
        qunsetenv("KIRVO_PRINT_TO");
        qunsetenv("KIRVO_PREVIEW_TO");
        qunsetenv("KIRVO_PREVIEW_ZOOM");
    }
    std::string path(const char* name) const { return (folder_.path() + "/" + name).toStdString(); }

    QTemporaryDir folder_;
    report::Report layout_{"teste"};
};

// Pipes the PDF through the external pdftotext command and collects its output. If the command
// cannot be started, it returns an empty string, so the find checks fail instead of crashing.
std::string pdfText(const std::string& pdf) {
    const std::string command = "pdftotext -layout '" + pdf + "' -";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, read);
        pclose(pipe);
    }
    return text;
}

TEST_F(ReportDeliveryTest, PrintToWritesThePdfInsteadOfThePrinter) {
    const std::string pdf = path("saida.pdf");
    qputenv("KIRVO_PRINT_TO", QByteArray::fromStdString(pdf));
    formkit::printReport(layout_);
    EXPECT_NE(pdfText(pdf).find("Relatório de teste"), std::string::npos);
}

// The scripted preview saves the window once its page shows, closes it, and the window is released.
TEST_F(ReportDeliveryTest, PreviewToSavesTheWindowAndCloses) {
    const std::string png = path("janela.png");
    qputenv("KIRVO_PREVIEW_TO", QByteArray::fromStdString(png));
    qputenv("KIRVO_PREVIEW_ZOOM", "Página Inteira");
    formkit::previewReport(layout_, nullptr);
    // The guard is taken right after previewReport returns. Because the window closes itself, the
    // check after flushEvents expects the guard to have gone null.
    const QPointer<formkit::TF_Preview> previewForm(formkit::F_Preview);
    widgets::flushEvents();
    const QImage picture(QString::fromStdString(png));
    ASSERT_FALSE(picture.isNull());
    // A width above 300 pixels shows that a real window was captured rather than an empty or
    // placeholder image.
    EXPECT_GT(picture.width(), 300);
    EXPECT_TRUE(previewForm.isNull());
}

}  // namespace
