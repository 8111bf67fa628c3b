#include "formkit/ReportDelivery.h"

#include <QBuffer>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <string>

#include "formkit/ReplacingFile.h"
#include "formkit/RunPreview.h"
#include "formkit/TF_Preview.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PartialFile.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Dialogs.h"

namespace formkit {

namespace {

std::string environment(const char* name) { return qEnvironmentVariable(name).toStdString(); }

// The window as shown, as a PNG file that is whole or not there (a full disk leaves what the name held).
// Empty when saved, else why not.
std::string savePicture(QWidget& window, const std::string& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!window.grab().save(&buffer, "PNG"))
        return "a imagem da janela não pôde ser gerada";
    try {
        core::replaceFileWith(path, png.toStdString());
    } catch (const core::Exception& e) {
        return e.message();
    }
    return {};
}

void tell(const std::string& message) {
    widgets::messageDlg(message, widgets::MessageKind::Information, widgets::mbOK);
}

// Waits in the window's own modal loop until the viewer holds the generated pages, then saves the window as
// shown and closes it. A generation that fails leaves its message box to whoever watches the script.
void captureWhenShown(TF_Preview& previewForm, const std::string& path, const std::string& zoom) {
    auto* timer = new QTimer(&previewForm);
    QPointer<TF_Preview> target(&previewForm);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, &previewForm, [target, timer, path, zoom] {
        // A long report shows its first pages while the rest generates: the picture waits for the last page.
        if (!target || !target->isVisible() || !target->ppViewer1->document() || target->ppViewer1->generating())
            return;
        timer->stop();
        if (!zoom.empty()) {
            const std::vector<std::string> items = target->AdrockComboBox1->items();
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i] == zoom) {
                    target->AdrockComboBox1->setItemIndex(static_cast<int>(i));
                    target->AdrockComboBox1Change(*target);
                }
        }
        target->repaint();
        const std::string failure = savePicture(*target, path);
        target->close();
        if (!failure.empty())
            widgets::messageDlg(ReplacingFile::failure(path, failure), widgets::MessageKind::Error, widgets::mbOK);
    });
    timer->start();
}

}  // namespace

void printReport(report::Report& report) {
    const std::string pdf = environment("KIRVO_PRINT_TO");
    if (!pdf.empty()) {
        report.output().setDevice(report::OutputSettings::Device::PdfFile);
        report.output().setOutputFileName(pdf);
        report::OutputServices services;
        services.notify = tell;
        report::ReportOutput(services).print(report);
        return;
    }
    report::OutputServices services;
    services.notify = tell;
    services.printDialog = [](QPrinter& printer, const report::OutputSettings&) {
        return widgets::dialogs().printSetup(printer, widgets::PrintSetupOptions{});
    };
    report.output().setDevice(report::OutputSettings::Device::Printer);
    report::ReportOutput(services).print(report);
}

void previewReport(report::Report& report, QWidget* owner) {
    widgets::Application::instance().createForm(F_Preview, owner);
    const std::string picture = environment("KIRVO_PREVIEW_TO");
    if (!picture.empty())
        captureWhenShown(*F_Preview, picture, environment("KIRVO_PREVIEW_ZOOM"));
    RunPreview(*F_Preview, report);
}

void deliverReport(report::Report& report, bool preview, const std::function<void(report::Report&)>& show,
                   const std::function<void(report::Report&)>& print) {
    if (preview)
        show(report);
    else
        print(report);
}

}  // namespace formkit
