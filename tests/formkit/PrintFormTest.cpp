// The base report forms through real descendants offscreen: the view and print guard (both forms share it),
// the preview operation with the real preview window, the trace form's menu, the three-language table of
// TF_Print_Form5 and a picture of a descendant.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "formkit/TCF_Preview7.h"
#include "formkit/TCF_Print_Form7.h"
#include "formkit/TF_Preview.h"
#include "formkit/TF_Print_Form5.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/LanguageDispatcher.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/MessageTexts.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "platform/widgets/testing/WindowActivation.h"

using namespace formkit;

namespace {

// A report form as a descendant builds one: its own class and caption, a filter panel, one handler bound to
// both buttons that tells them apart by the sender, and a report to preview.
template <class Base>
class TestReportForm : public Base {
public:
    // Constructor arguments go straight to Base, which lets a test pass a language dispatcher. The
    // name, class and caption set here are kept through later language switches, as the language
    // tests check.
    template <class... Args>
    explicit TestReportForm(Args&&... args) : Base(std::forward<Args>(args)...) {
        this->setName("F_RTeste");
        this->setFormClass("TF_RTeste");
        this->setCaption("R999 - Relatório de Teste");

        // The filter panel is a grid. Row 0 holds the code label, edit, search button and product
        // label; row 1 holds the SIF memo across three columns; row 2 holds the report-type radio
        // group. Column 3 takes the spare width.
        pnlFiltro = new widgets::Panel(this, "pnlFiltro");
        auto* gridLayout = new QGridLayout(pnlFiltro);
        gridLayout->addWidget(new widgets::Label(pnlFiltro, "lblCodigo", "Código Produto"), 0, 0, Qt::AlignRight);
        codeEdit = new widgets::Edit(pnlFiltro, "edtCodigo");
        // The code starts as "0", the only value the exit check in a later test accepts.
        codeEdit->setText("0");
        gridLayout->addWidget(codeEdit, 0, 1);
        auto* search = new widgets::SpeedButton(pnlFiltro, "SpeedButton1", "...");
        gridLayout->addWidget(search, 0, 2);
        lblProduct = new widgets::Label(pnlFiltro, "Label8", "<Todos>");
        lblProduct->setBold(true);
        lblProduct->setFontColor(widgets::clNavy());
        gridLayout->addWidget(lblProduct, 0, 3);
        gridLayout->addWidget(new widgets::Label(pnlFiltro, "lblSIF", "SIF"), 1, 0, Qt::AlignRight | Qt::AlignTop);
        MemoSIF = new widgets::Memo(pnlFiltro, "MemoSIF");
        MemoSIF->setFixedHeight(48);
        gridLayout->addWidget(MemoSIF, 1, 1, 1, 3);
        rgTipoRelatorio = new widgets::RadioGroup(pnlFiltro, "rgTipoRelatorio", "Opção");
        rgTipoRelatorio->setItems({"Analítico", "Sintético"});
        rgTipoRelatorio->setColumns(2);
        // Item 1, Sintético, is selected at start.
        rgTipoRelatorio->setItemIndex(1);
        gridLayout->addWidget(rgTipoRelatorio, 2, 1, 1, 3);
        gridLayout->setColumnStretch(3, 1);
        // The panel goes into the base form's strip content, with a stretch after it that takes
        // the remaining space.
        this->strip().content().addWidget(pnlFiltro);
        this->strip().content().addStretch(1);
        this->resize(480, 230);

        // The preview tests search for this label's text on the first generated page.
        ppRelatorio.detail().setHeight(10);
        ppRelatorio.detail().template add<report::Label>("lblTitulo", 10, 2, 120, 6).setText("Relatório de teste");

        // Both buttons share one handler, which tells them apart by the sender's objectName.
        this->B_Visualiza->onClick = [this](QObject& sender) { Imprime_Visualiza(sender); };
        this->B_Imprime->onClick = [this](QObject& sender) { Imprime_Visualiza(sender); };
    }

    // Records who clicked and whether the base form's BotaoClicado flag was set while the handler
    // ran, then passes the sender to the test's action. clicks grows only when a click actually
    // reaches this handler.
    void Imprime_Visualiza(QObject& sender) {
        clicks.push_back(sender.objectName().toStdString());
        insideGuard = this->BotaoClicado();
        if (action)
            action(sender);
    }

    // Child widgets, owned by the panel through their Qt parents.
    widgets::Panel* pnlFiltro;
    widgets::Edit* codeEdit;
    widgets::Label* lblProduct;
    widgets::Memo* MemoSIF;
    widgets::RadioGroup* rgTipoRelatorio;
    // The report a preview renders; setting beforePrint on it lets a test make generation fail.
    report::Report ppRelatorio{"ppRelatorio"};

    // Sender names, in the order the handler saw them.
    std::vector<std::string> clicks;
    // Value of BotaoClicado at the latest handler call.
    bool insideGuard = false;
    // Optional test hook, run inside the handler after the click got through.
    std::function<void(QObject& sender)> action;
};

// The two base report forms and the preview window each one creates.
struct Print5 {
    using Form = TestReportForm<TF_Print_Form5>;
    // The preview window global each base form uses, checked against the window that actually
    // opens.
    static TF_Preview* previewForm() { return F_Preview; }
};
struct Print7 {
    using Form = TestReportForm<TCF_Print_Form7>;
    static TF_Preview* previewForm() { return CF_Preview7; }
};

// A click the user makes while a handler runs: it waits in the queue until messages are processed.
void queueClick(QWidget& button) {
    // Press and release are placed at the button's centre, in both local and global coordinates.
    const QPointF local = QRectF(button.rect()).center();
    const QPointF global = button.mapToGlobal(local);
    // postEvent takes ownership of each event and queues it. Nothing happens until the event loop,
    // or processMessages, delivers it.
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

// Every test runs once for each base form, through Print5 and Print7.
template <class T>
class ReportButtonsGuardTest : public ::testing::Test {
protected:
    // onException collects messages, and the form must be active before any test clicks or moves
    // the focus.
    void SetUp() override {
        widgets::Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };
        form = widgets::makeForm<typename T::Form>();
        ASSERT_TRUE(widgets::showActive(*form));
    }
    // The hook is removed first because it captures this. The form is freed only if it is still
    // alive.
    void TearDown() override {
        widgets::Application::instance().onException = nullptr;
        if (form)
            form->free();
        widgets::flushEvents();
    }

    // Shows the form's report in its preview window, and runs `action` on the window once it shows the
    // generated report (or the report's error). Returns the window, released by now.
    QPointer<TF_Preview> runPreview(const std::function<void(TF_Preview& previewForm)>& action) {
        // QPointer, so the caller can tell whether the window was deleted after it was shown.
        QPointer<TF_Preview> previewForm;
        widgets::ModalDriver driver;
        // Runs when Preview shows the window modally.
        driver.next([&](widgets::Form& shown) {
            previewForm = dynamic_cast<TF_Preview*>(&shown);
            ASSERT_NE(previewForm, nullptr);
            // The window that opened is the global of the base form's preview class.
            EXPECT_EQ(previewForm, T::previewForm());
            shown.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            // Rendering may finish after activation. The wait ends when a document exists or an
            // error has arrived, for at most ten seconds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return previewForm->ppViewer1->document() || !handled.empty(); }, 10000));
            action(*previewForm);
            shown.close();
        });
        // Only B_Visualiza previews. The action is cleared after the click, so later clicks only
        // record.
        form->action = [this](QObject& sender) {
            if (sender.objectName() == "B_Visualiza")
                form->Preview(sender, form->ppRelatorio);
        };
        // The click returns only after the preview window closed, because Preview runs the modal
        // loop inside the handler.
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
        form->action = nullptr;
        EXPECT_EQ(driver.handled(), 1);
        // Failures the driver caught inside its callback would show up here.
        EXPECT_TRUE(driver.errors().empty());
        // Lets deferred deletion of the preview window happen before the pointer is returned.
        widgets::flushEvents();
        return previewForm;
    }

    // Guarded pointer, so TearDown skips a form that a test already freed.
    QPointer<typename T::Form> form;
    std::vector<std::string> handled;
};

using PrintForms = ::testing::Types<Print5, Print7>;
TYPED_TEST_SUITE(ReportButtonsGuardTest, PrintForms);

TYPED_TEST(ReportButtonsGuardTest, ClicksDeliveredWhileAHandlerRunsAreDroppedAndTheSenderTellsViewFromPrint) {
    auto& f = *this->form;
    // On the first click only, queue another view click and a print click, and process them while
    // the handler is still running. The size check stops a click that did get through from
    // queueing more.
    f.action = [&f](QObject&) {
        if (f.clicks.size() > 1)
            return;
        queueClick(*f.B_Visualiza);
        queueClick(*f.B_Imprime);
        widgets::Application::instance().processMessages();
    };
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    // Both queued clicks were dropped. The flag was set during the handler and is clear
    // afterwards.
    EXPECT_EQ(f.clicks, std::vector<std::string>{"B_Visualiza"});
    EXPECT_TRUE(f.insideGuard);
    EXPECT_FALSE(f.BotaoClicado());

    // The same queued click, once the handler has ended, runs it.
    queueClick(*f.B_Imprime);
    // processMessages delivers the queued press and release.
    widgets::Application::instance().processMessages();
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"B_Visualiza", "B_Imprime"}));
    EXPECT_TRUE(this->handled.empty());
}

TYPED_TEST(ReportButtonsGuardTest, ThePreviewShowsTheGeneratedReportAndClicksMeanwhileDoNothing) {
    auto& f = *this->form;
    std::string text;
    // Inside the preview the report form is still in its handler, so the flag is set and both
    // clicks are dropped.
    const QPointer<TF_Preview> previewForm = this->runPreview([&](TF_Preview& shown) {
        ASSERT_NE(shown.ppViewer1->document(), nullptr);
        // The label from the detail band must appear on the first generated page.
        const report::TextItem* item = shown.ppViewer1->document()->page(0).findText("Relatório de teste");
        text = item ? "Relatório de teste" : "";
        EXPECT_TRUE(f.BotaoClicado());
        QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
        QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    });
    EXPECT_EQ(text, "Relatório de teste");
    EXPECT_EQ(f.clicks, std::vector<std::string>{"B_Visualiza"});
    EXPECT_TRUE(previewForm.isNull());  // released after the showing
    EXPECT_FALSE(f.BotaoClicado());
    EXPECT_TRUE(this->handled.empty());

    // Once the handler has ended, clicks are delivered again.
    QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"B_Visualiza", "B_Imprime"}));
}

TYPED_TEST(ReportButtonsGuardTest, APreviewWhoseReportFailsIsReleasedToo) {
    auto& f = *this->form;
    // Generation fails. The error reaches onException, and the wait in runPreview ends on it.
    f.ppRelatorio.beforePrint = [](report::Report&) { throw core::Exception("Consulta inválida"); };
    const QPointer<TF_Preview> previewForm = this->runPreview([](TF_Preview&) {});
    EXPECT_EQ(this->handled, std::vector<std::string>{"Consulta inválida"});
    // The window is released even though its report failed.
    EXPECT_TRUE(previewForm.isNull());
    EXPECT_FALSE(f.BotaoClicado());
}

TYPED_TEST(ReportButtonsGuardTest, AHandlerThatFailsOrAbortsClearsTheFlag) {
    // failure runs on the first click of a case; shown is what onException should have recorded.
    struct Case {
        const char* name;
        std::function<void()> failure;
        std::vector<std::string> shown;
    };
    // core::EAbort ends the handler without any message, so handled stays empty.
    const Case cases[] = {
        {"an error goes to the application's handler",
         [] { throw core::Exception("Falha ao gerar o relatório"); },
         {"Falha ao gerar o relatório"}},
        {"a silent abort shows nothing", [] { throw core::EAbort(); }, {}},
    };
    auto& f = *this->form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State is reset for each case because the form persists across the loop.
        f.clicks.clear();
        this->handled.clear();
        // clicks already holds the sender when action runs, so size 1 means the first click of
        // this case. The second click runs cleanly.
        f.action = [&](QObject&) {
            if (f.clicks.size() == 1)
                c.failure();
        };
        QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
        EXPECT_EQ(this->handled, c.shown);
        // The flag is cleared even though the handler left through an exception, so the next click
        // gets through.
        EXPECT_FALSE(f.BotaoClicado());
        QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
        EXPECT_EQ(f.clicks, (std::vector<std::string>{"B_Visualiza", "B_Imprime"}));
        // Set by the second click, showing that the flag was raised again for it.
        EXPECT_TRUE(f.insideGuard);
    }
}

TYPED_TEST(ReportButtonsGuardTest, AFailingExitCheckOfTheFocusedFieldEndsTheClickBeforeTheHandler) {
    auto& f = *this->form;
    std::vector<std::string> order;
    // The edit's exit check throws for any code other than "0".
    f.codeEdit->onExit = [&](QObject&) {
        order.push_back("saída");
        if (f.codeEdit->text() != "0")
            throw core::Exception("Produto não encontrado");
    };
    f.action = [&](QObject&) { order.push_back("relatório"); };
    f.codeEdit->setText("99");
    f.codeEdit->setFocus();
    // The click takes the focus off the edit, which runs its exit check first. The throw ends the
    // click before the handler runs, so clicks stays empty.
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(f.clicks.empty());
    EXPECT_EQ(this->handled, std::vector<std::string>{"Produto não encontrado"});
    EXPECT_FALSE(f.BotaoClicado());

    f.codeEdit->setText("0");
    f.codeEdit->setFocus();
    order.clear();
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    // With a valid code the exit check runs first, then the handler.
    EXPECT_EQ(order, (std::vector<std::string>{"saída", "relatório"}));
}

// Installing again would wrap the guarded handlers and drop every click.
TYPED_TEST(ReportButtonsGuardTest, TheGuardIsInstalledOnce) {
    auto& f = *this->form;
    // A second FormCreate throws, and the click afterwards is still recorded exactly once.
    EXPECT_THROW(f.FormCreate(f), core::Exception);
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(f.clicks, std::vector<std::string>{"B_Visualiza"});
}

// The two handlers the base forms offer for descendants to bind: the print dialog and closing.
TYPED_TEST(ReportButtonsGuardTest, TheSpareHandlersShowThePrintDialogAndClose) {
    auto& f = *this->form;
    widgets::RecordingDialogs dialogs;
    // The print setup dialog is answered as cancelled.
    dialogs.answerPrint(false);
    // Showing the dialog counts as one print setup and leaves the form open.
    f.B_ConfiguraClick(f);
    EXPECT_EQ(dialogs.count(widgets::RecordingDialogs::What::PrintSetup), 1);
    EXPECT_TRUE(f.isVisible());
    // Closes the form. Neither call goes through Imprime_Visualiza.
    f.ToolButton6Click(f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.clicks.empty());
}

// Fixture for tests that create their own forms, with or without a dispatcher.
class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgets::Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };
    }
    void TearDown() override {
        widgets::Application::instance().onException = nullptr;
        // Forms the test body already freed are null here and are skipped.
        for (QPointer<widgets::Form>& form : forms)
            if (form)
                form->free();
        // MessageTexts is a process-wide singleton that language changes rewrite, so it is reset
        // for later tests.
        widgets::MessageTexts::instance().reset();
        widgets::flushEvents();
    }
    template <class T, class... Args>
    T& create(Args&&... args) {
        // Each created form is tracked so that TearDown frees any still alive.
        T* form = widgets::makeForm<T>(std::forward<Args>(args)...);
        forms.emplace_back(form);
        return *form;
    }

    std::vector<QPointer<widgets::Form>> forms;
    std::vector<std::string> handled;
};

TEST_F(PrintFormTest, TheActiveLanguageTranslatesTheToolbarAndTheMessageDialogs) {
    struct Case {
        int language;
        std::vector<std::string> captions;  // B_Visualiza, B_Imprime, B_Envia, B_Sair
        std::vector<std::string> hints;
        std::string baseCaption;           // of a form of the base class itself
        std::vector<std::string> titles;   // warning, error, information, confirmation
        std::vector<std::string> buttons;  // every button, in the order a dialog shows them
    };
    // Language 1 has its own toolbar and base caption texts but the same dialog titles and buttons
    // as language 3.
    const Case cases[] = {
        {1,
         {"&Visualiza", "&Imprime", "&Envia", "&Sair"},
         {"Exibir o relatório em vídeo", "Imprimir o relatório", "Enviar E-mail", "Fechar a janela"},
         "Relatorio",
         {"Warning", "Error", "Information", "Confirm"},
         {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"}},
        {2,
         {"&Ver", "&Imprime", "&Envia", "&Salir"},
         {"Vea el informe en video", "Imprimir el informe", "Enviar correo", "Cierre la ventana"},
         "Reporte",
         {"Advertencia", "Error", "Información", "Confirmar"},
         {"&Sí", "&No", "OK", "Cancelar", "&Abortar", "&Reintente", "&Pasar por alto", "&Todo", "N&o a todo",
          "Sí &a todo", "&Ayudar"}},
        {3,
         {"&View", "&Print", "&Send", "E&xit"},
         {"View the report on video", "Print the report", "Send E-mail", "Close the window"},
         "Report",
         {"Warning", "Error", "Information", "Confirm"},
         {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"}},
    };
    // Every button flag is set, so the recorded dialog lists all eleven captions.
    const widgets::MessageButtons all = widgets::mbYes | widgets::mbNo | widgets::mbOK | widgets::mbCancel |
                                        widgets::mbAbort | widgets::mbRetry | widgets::mbIgnore | widgets::mbAll |
                                        widgets::mbNoToAll | widgets::mbYesToAll | widgets::mbHelp;
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        // Reset so that dialog texts from the previous case do not carry over.
        widgets::MessageTexts::instance().reset();
        widgets::LanguageDispatcher dispatcher;
        dispatcher.setActiveLanguage(c.language);  // before the forms are created
        // Both the descendant and a plain base form are built with this dispatcher.
        auto& f = create<TestReportForm<TF_Print_Form5>>(&dispatcher);
        auto& base = create<TF_Print_Form5>(&dispatcher);

        const std::vector<std::string> captions = {f.B_Visualiza->caption(), f.B_Imprime->caption(),
                                                   f.B_Envia->caption(), f.B_Sair->caption()};
        const std::vector<std::string> hints = {f.B_Visualiza->hint(), f.B_Imprime->hint(), f.B_Envia->hint(),
                                                f.B_Sair->hint()};
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(base.caption(), c.baseCaption);
        EXPECT_EQ(f.caption(), "R999 - Relatório de Teste");  // a descendant keeps its own
        EXPECT_EQ(f.B_Exportar->caption(), "E&xportar");      // not in the table

        // Records the four messageDlg calls below.
        widgets::RecordingDialogs dialogs;
        for (widgets::MessageKind kind : {widgets::MessageKind::Warning, widgets::MessageKind::Error,
                                          widgets::MessageKind::Information, widgets::MessageKind::Confirmation})
            widgets::messageDlg("Deseja continuar?", kind, all);
        const std::vector<widgets::MessageSpec> messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 4u);
        std::vector<std::string> titles;
        for (const widgets::MessageSpec& message : messages)
            titles.push_back(message.title);
        EXPECT_EQ(titles, c.titles);
        std::vector<std::string> buttons;
        // Buttons are taken from the first message only. Each entry pairs a button with its
        // caption, and second is the caption.
        for (const auto& button : messages[0].buttons)
            buttons.push_back(button.second);
        EXPECT_EQ(buttons, c.buttons);
        // Freed at the end of each case so that the next language starts with new forms.
        f.free();
        base.free();
    }
}

TEST_F(PrintFormTest, SwitchingTheLanguageLaterTranslatesAnOpenFormAtOnce) {
    widgets::LanguageDispatcher dispatcher;
    // No language has been set yet, and the dispatcher's starting language gives the Visualiza
    // caption.
    auto& f = create<TestReportForm<TF_Print_Form5>>(&dispatcher);
    EXPECT_EQ(f.B_Visualiza->caption(), "&Visualiza");
    // Switching on the live dispatcher updates the open form's captions and hints at once.
    dispatcher.setActiveLanguage(widgets::LanguageDispatcher::Spanish);
    EXPECT_EQ(f.B_Visualiza->caption(), "&Ver");
    EXPECT_EQ(f.B_Sair->hint(), "Cierre la ventana");
    dispatcher.setActiveLanguage(widgets::LanguageDispatcher::English);
    EXPECT_EQ(f.B_Imprime->caption(), "&Print");
    // English also changes the shared dialog button texts.
    EXPECT_EQ(widgets::MessageTexts::instance().caption(widgets::mbCancel), "Cancel");
    dispatcher.setActiveLanguage(widgets::LanguageDispatcher::Portuguese);
    EXPECT_EQ(f.B_Visualiza->caption(), "&Visualiza");
    EXPECT_EQ(f.B_Sair->caption(), "&Sair");
    // The descendant's caption survives every switch.
    EXPECT_EQ(f.caption(), "R999 - Relatório de Teste");
}

// The trace form's menu items click the buttons, so they take the guarded path.
TEST_F(PrintFormTest, TheTraceFormsMenuItemsTakeTheGuardedPath) {
    // No dispatcher is passed here.
    auto& f = create<TestReportForm<TCF_Print_Form7>>();
    ASSERT_TRUE(widgets::showActive(f));
    const QKeySequence ctrlP(Qt::CTRL | Qt::Key_P);
    // While the view handler runs, the menu still consumes Ctrl+P, but the guard drops the print
    // click it makes.
    f.action = [&](QObject& sender) {
        if (sender.objectName() == "B_Visualiza") {
            EXPECT_TRUE(f.Print_PopupMenu->dispatchShortcut(ctrlP));  // dropped: a view is running
        }
    };
    EXPECT_TRUE(f.Print_PopupMenu->dispatchShortcut(QKeySequence(Qt::CTRL | Qt::Key_I)));
    EXPECT_EQ(f.clicks, std::vector<std::string>{"B_Visualiza"});
    // Outside the handler, Ctrl+P reaches the print button.
    EXPECT_TRUE(f.Print_PopupMenu->dispatchShortcut(ctrlP));
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"B_Visualiza", "B_Imprime"}));
    EXPECT_TRUE(handled.empty());

    // Ctrl+F4 hides the form.
    EXPECT_TRUE(f.Print_PopupMenu->dispatchShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4)));
    EXPECT_FALSE(f.isVisible());
}

// A picture of a report form for a person to look at: toolbar strip, filter panel.
TEST_F(PrintFormTest, AReportFormCanBeSavedAsAPicture) {
    widgets::LanguageDispatcher dispatcher;
    auto& f = create<TestReportForm<TF_Print_Form5>>(&dispatcher);
    // Two lines fill the memo so that the picture shows some content.
    f.MemoSIF->setLines({"1234", "5678"});
    ASSERT_TRUE(widgets::showActive(f));
    const std::string path = widgets::screenshotPath("TF_Print_Form5.png");
    widgets::saveWidgetImage(f, path);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // The saved image is in device pixels, so its width is the widget width times the ratio.
    EXPECT_EQ(image.width(), f.width() * image.devicePixelRatio());
    // The toolbar strip is white right of its buttons.
    EXPECT_EQ(image.pixelColor(image.width() - 4, 12), QColor(Qt::white));
}

}  // namespace
