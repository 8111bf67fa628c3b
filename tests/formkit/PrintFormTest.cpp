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
class RelatorioTeste : public Base {
public:
    template <class... Args>
    explicit RelatorioTeste(Args&&... args) : Base(std::forward<Args>(args)...) {
        this->setName("F_RTeste");
        this->setFormClass("TF_RTeste");
        this->setCaption("R999 - Relatório de Teste");

        pnlFiltro = new widgets::Panel(this, "pnlFiltro");
        auto* grade = new QGridLayout(pnlFiltro);
        grade->addWidget(new widgets::Label(pnlFiltro, "lblCodigo", "Código Produto"), 0, 0, Qt::AlignRight);
        edtCodigo = new widgets::Edit(pnlFiltro, "edtCodigo");
        edtCodigo->setText("0");
        grade->addWidget(edtCodigo, 0, 1);
        auto* busca = new widgets::SpeedButton(pnlFiltro, "SpeedButton1", "...");
        grade->addWidget(busca, 0, 2);
        lblProduto = new widgets::Label(pnlFiltro, "Label8", "<Todos>");
        lblProduto->setBold(true);
        lblProduto->setFontColor(widgets::clNavy());
        grade->addWidget(lblProduto, 0, 3);
        grade->addWidget(new widgets::Label(pnlFiltro, "lblSIF", "SIF"), 1, 0, Qt::AlignRight | Qt::AlignTop);
        MemoSIF = new widgets::Memo(pnlFiltro, "MemoSIF");
        MemoSIF->setFixedHeight(48);
        grade->addWidget(MemoSIF, 1, 1, 1, 3);
        rgTipoRelatorio = new widgets::RadioGroup(pnlFiltro, "rgTipoRelatorio", "Opção");
        rgTipoRelatorio->setItems({"Analítico", "Sintético"});
        rgTipoRelatorio->setColumns(2);
        rgTipoRelatorio->setItemIndex(1);
        grade->addWidget(rgTipoRelatorio, 2, 1, 1, 3);
        grade->setColumnStretch(3, 1);
        this->barra().conteudo().addWidget(pnlFiltro);
        this->barra().conteudo().addStretch(1);
        this->resize(480, 230);

        ppRelatorio.detail().setHeight(10);
        ppRelatorio.detail().template add<report::Label>("lblTitulo", 10, 2, 120, 6).setText("Relatório de teste");

        this->B_Visualiza->onClick = [this](QObject& sender) { Imprime_Visualiza(sender); };
        this->B_Imprime->onClick = [this](QObject& sender) { Imprime_Visualiza(sender); };
    }

    void Imprime_Visualiza(QObject& sender) {
        cliques.push_back(sender.objectName().toStdString());
        dentroDoGuarda = this->BotaoClicado();
        if (acao)
            acao(sender);
    }

    widgets::Panel* pnlFiltro;
    widgets::Edit* edtCodigo;
    widgets::Label* lblProduto;
    widgets::Memo* MemoSIF;
    widgets::RadioGroup* rgTipoRelatorio;
    report::Report ppRelatorio{"ppRelatorio"};

    std::vector<std::string> cliques;
    bool dentroDoGuarda = false;
    std::function<void(QObject& sender)> acao;
};

// The two base report forms and the preview window each one creates.
struct Print5 {
    using Form = RelatorioTeste<TF_Print_Form5>;
    static TF_Preview* janela() { return F_Preview; }
};
struct Print7 {
    using Form = RelatorioTeste<TCF_Print_Form7>;
    static TF_Preview* janela() { return CF_Preview7; }
};

// A click the user makes while a handler runs: it waits in the queue until messages are processed.
void enfileirarClique(QWidget& botao) {
    const QPointF local = QRectF(botao.rect()).center();
    const QPointF global = botao.mapToGlobal(local);
    QCoreApplication::postEvent(&botao, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&botao, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

template <class T>
class GuardaTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgets::Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };
        form = widgets::makeForm<typename T::Form>();
        ASSERT_TRUE(widgets::showActive(*form));
    }
    void TearDown() override {
        widgets::Application::instance().onException = nullptr;
        if (form)
            form->free();
        widgets::flushEvents();
    }

    // Shows the form's report in its preview window, and runs `acao` on the window once it shows the
    // generated report (or the report's error). Returns the window, released by now.
    QPointer<TF_Preview> previsualizar(const std::function<void(TF_Preview& janela)>& acao) {
        QPointer<TF_Preview> janela;
        widgets::ModalDriver driver;
        driver.next([&](widgets::Form& shown) {
            janela = dynamic_cast<TF_Preview*>(&shown);
            ASSERT_NE(janela, nullptr);
            EXPECT_EQ(janela, T::janela());
            shown.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            EXPECT_TRUE(QTest::qWaitFor([&] { return janela->ppViewer1->document() || !handled.empty(); }, 10000));
            acao(*janela);
            shown.close();
        });
        form->acao = [this](QObject& sender) {
            if (sender.objectName() == "B_Visualiza")
                form->Preview(sender, form->ppRelatorio);
        };
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
        form->acao = nullptr;
        EXPECT_EQ(driver.handled(), 1);
        EXPECT_TRUE(driver.errors().empty());
        widgets::flushEvents();
        return janela;
    }

    QPointer<typename T::Form> form;
    std::vector<std::string> handled;
};

using Formularios = ::testing::Types<Print5, Print7>;
TYPED_TEST_SUITE(GuardaTest, Formularios);

TYPED_TEST(GuardaTest, ClicksDeliveredWhileAHandlerRunsAreDroppedAndTheSenderTellsViewFromPrint) {
    auto& f = *this->form;
    f.acao = [&f](QObject&) {
        if (f.cliques.size() > 1)
            return;
        enfileirarClique(*f.B_Visualiza);
        enfileirarClique(*f.B_Imprime);
        widgets::Application::instance().processMessages();
    };
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(f.cliques, std::vector<std::string>{"B_Visualiza"});
    EXPECT_TRUE(f.dentroDoGuarda);
    EXPECT_FALSE(f.BotaoClicado());

    // The same queued click, once the handler has ended, runs it.
    enfileirarClique(*f.B_Imprime);
    widgets::Application::instance().processMessages();
    EXPECT_EQ(f.cliques, (std::vector<std::string>{"B_Visualiza", "B_Imprime"}));
    EXPECT_TRUE(this->handled.empty());
}

TYPED_TEST(GuardaTest, ThePreviewShowsTheGeneratedReportAndClicksMeanwhileDoNothing) {
    auto& f = *this->form;
    std::string texto;
    const QPointer<TF_Preview> janela = this->previsualizar([&](TF_Preview& shown) {
        ASSERT_NE(shown.ppViewer1->document(), nullptr);
        const report::TextItem* item = shown.ppViewer1->document()->page(0).findText("Relatório de teste");
        texto = item ? "Relatório de teste" : "";
        EXPECT_TRUE(f.BotaoClicado());
        QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
        QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    });
    EXPECT_EQ(texto, "Relatório de teste");
    EXPECT_EQ(f.cliques, std::vector<std::string>{"B_Visualiza"});
    EXPECT_TRUE(janela.isNull());  // released after the showing
    EXPECT_FALSE(f.BotaoClicado());
    EXPECT_TRUE(this->handled.empty());

    QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(f.cliques, (std::vector<std::string>{"B_Visualiza", "B_Imprime"}));
}

TYPED_TEST(GuardaTest, APreviewWhoseReportFailsIsReleasedToo) {
    auto& f = *this->form;
    f.ppRelatorio.beforePrint = [](report::Report&) { throw core::Exception("Consulta inválida"); };
    const QPointer<TF_Preview> janela = this->previsualizar([](TF_Preview&) {});
    EXPECT_EQ(this->handled, std::vector<std::string>{"Consulta inválida"});
    EXPECT_TRUE(janela.isNull());
    EXPECT_FALSE(f.BotaoClicado());
}

TYPED_TEST(GuardaTest, AHandlerThatFailsOrAbortsClearsTheFlag) {
    struct Case {
        const char* name;
        std::function<void()> falha;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"an error goes to the application's handler",
         [] { throw core::Exception("Falha ao gerar o relatório"); },
         {"Falha ao gerar o relatório"}},
        {"a silent abort shows nothing", [] { throw core::EAbort(); }, {}},
    };
    auto& f = *this->form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.cliques.clear();
        this->handled.clear();
        f.acao = [&](QObject&) {
            if (f.cliques.size() == 1)
                c.falha();
        };
        QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
        EXPECT_EQ(this->handled, c.shown);
        EXPECT_FALSE(f.BotaoClicado());
        QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
        EXPECT_EQ(f.cliques, (std::vector<std::string>{"B_Visualiza", "B_Imprime"}));
        EXPECT_TRUE(f.dentroDoGuarda);
    }
}

TYPED_TEST(GuardaTest, AFailingExitCheckOfTheFocusedFieldEndsTheClickBeforeTheHandler) {
    auto& f = *this->form;
    std::vector<std::string> ordem;
    f.edtCodigo->onExit = [&](QObject&) {
        ordem.push_back("saída");
        if (f.edtCodigo->text() != "0")
            throw core::Exception("Produto não encontrado");
    };
    f.acao = [&](QObject&) { ordem.push_back("relatório"); };
    f.edtCodigo->setText("99");
    f.edtCodigo->setFocus();
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(f.cliques.empty());
    EXPECT_EQ(this->handled, std::vector<std::string>{"Produto não encontrado"});
    EXPECT_FALSE(f.BotaoClicado());

    f.edtCodigo->setText("0");
    f.edtCodigo->setFocus();
    ordem.clear();
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(ordem, (std::vector<std::string>{"saída", "relatório"}));
}

// Installing again would wrap the guarded handlers and drop every click.
TYPED_TEST(GuardaTest, TheGuardIsInstalledOnce) {
    auto& f = *this->form;
    EXPECT_THROW(f.FormCreate(f), core::Exception);
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(f.cliques, std::vector<std::string>{"B_Visualiza"});
}

// The two handlers the base forms offer for descendants to bind: the print dialog and closing.
TYPED_TEST(GuardaTest, TheSpareHandlersShowThePrintDialogAndClose) {
    auto& f = *this->form;
    widgets::RecordingDialogs dialogs;
    dialogs.answerPrint(false);
    f.B_ConfiguraClick(f);
    EXPECT_EQ(dialogs.count(widgets::RecordingDialogs::What::PrintSetup), 1);
    EXPECT_TRUE(f.isVisible());
    f.ToolButton6Click(f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.cliques.empty());
}

class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgets::Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };
    }
    void TearDown() override {
        widgets::Application::instance().onException = nullptr;
        for (QPointer<widgets::Form>& form : forms)
            if (form)
                form->free();
        widgets::MessageTexts::instance().reset();
        widgets::flushEvents();
    }
    template <class T, class... Args>
    T& criar(Args&&... args) {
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
    const widgets::MessageButtons todos = widgets::mbYes | widgets::mbNo | widgets::mbOK | widgets::mbCancel |
                                          widgets::mbAbort | widgets::mbRetry | widgets::mbIgnore | widgets::mbAll |
                                          widgets::mbNoToAll | widgets::mbYesToAll | widgets::mbHelp;
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        widgets::MessageTexts::instance().reset();
        widgets::LanguageDispatcher dispatcher;
        dispatcher.setActiveLanguage(c.language);  // before the forms are created
        auto& f = criar<RelatorioTeste<TF_Print_Form5>>(&dispatcher);
        auto& base = criar<TF_Print_Form5>(&dispatcher);

        const std::vector<std::string> captions = {f.B_Visualiza->caption(), f.B_Imprime->caption(),
                                                   f.B_Envia->caption(), f.B_Sair->caption()};
        const std::vector<std::string> hints = {f.B_Visualiza->hint(), f.B_Imprime->hint(), f.B_Envia->hint(),
                                                f.B_Sair->hint()};
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(hints, c.hints);
        EXPECT_EQ(base.caption(), c.baseCaption);
        EXPECT_EQ(f.caption(), "R999 - Relatório de Teste");  // a descendant keeps its own
        EXPECT_EQ(f.B_Exportar->caption(), "E&xportar");      // not in the table

        widgets::RecordingDialogs dialogs;
        for (widgets::MessageKind kind : {widgets::MessageKind::Warning, widgets::MessageKind::Error,
                                          widgets::MessageKind::Information, widgets::MessageKind::Confirmation})
            widgets::messageDlg("Deseja continuar?", kind, todos);
        const std::vector<widgets::MessageSpec> messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 4u);
        std::vector<std::string> titles;
        for (const widgets::MessageSpec& message : messages)
            titles.push_back(message.title);
        EXPECT_EQ(titles, c.titles);
        std::vector<std::string> buttons;
        for (const auto& button : messages[0].buttons)
            buttons.push_back(button.second);
        EXPECT_EQ(buttons, c.buttons);
        f.free();
        base.free();
    }
}

TEST_F(PrintFormTest, SwitchingTheLanguageLaterTranslatesAnOpenFormAtOnce) {
    widgets::LanguageDispatcher dispatcher;
    auto& f = criar<RelatorioTeste<TF_Print_Form5>>(&dispatcher);
    EXPECT_EQ(f.B_Visualiza->caption(), "&Visualiza");
    dispatcher.setActiveLanguage(widgets::LanguageDispatcher::Spanish);
    EXPECT_EQ(f.B_Visualiza->caption(), "&Ver");
    EXPECT_EQ(f.B_Sair->hint(), "Cierre la ventana");
    dispatcher.setActiveLanguage(widgets::LanguageDispatcher::English);
    EXPECT_EQ(f.B_Imprime->caption(), "&Print");
    EXPECT_EQ(widgets::MessageTexts::instance().caption(widgets::mbCancel), "Cancel");
    dispatcher.setActiveLanguage(widgets::LanguageDispatcher::Portuguese);
    EXPECT_EQ(f.B_Visualiza->caption(), "&Visualiza");
    EXPECT_EQ(f.B_Sair->caption(), "&Sair");
    EXPECT_EQ(f.caption(), "R999 - Relatório de Teste");
}

// The trace form's menu items click the buttons, so they take the guarded path.
TEST_F(PrintFormTest, TheTraceFormsMenuItemsTakeTheGuardedPath) {
    auto& f = criar<RelatorioTeste<TCF_Print_Form7>>();
    ASSERT_TRUE(widgets::showActive(f));
    const QKeySequence ctrlP(Qt::CTRL | Qt::Key_P);
    f.acao = [&](QObject& sender) {
        if (sender.objectName() == "B_Visualiza") {
            EXPECT_TRUE(f.Print_PopupMenu->dispatchShortcut(ctrlP));  // dropped: a view is running
        }
    };
    EXPECT_TRUE(f.Print_PopupMenu->dispatchShortcut(QKeySequence(Qt::CTRL | Qt::Key_I)));
    EXPECT_EQ(f.cliques, std::vector<std::string>{"B_Visualiza"});
    EXPECT_TRUE(f.Print_PopupMenu->dispatchShortcut(ctrlP));
    EXPECT_EQ(f.cliques, (std::vector<std::string>{"B_Visualiza", "B_Imprime"}));
    EXPECT_TRUE(handled.empty());

    EXPECT_TRUE(f.Print_PopupMenu->dispatchShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4)));
    EXPECT_FALSE(f.isVisible());
}

// A picture of a report form for a person to look at: toolbar strip, filter panel.
TEST_F(PrintFormTest, AReportFormCanBeSavedAsAPicture) {
    widgets::LanguageDispatcher dispatcher;
    auto& f = criar<RelatorioTeste<TF_Print_Form5>>(&dispatcher);
    f.MemoSIF->setLines({"1234", "5678"});
    ASSERT_TRUE(widgets::showActive(f));
    const std::string path = widgets::screenshotPath("TF_Print_Form5.png");
    widgets::saveWidgetImage(f, path);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), f.width() * image.devicePixelRatio());
    // The toolbar strip is white right of its buttons.
    EXPECT_EQ(image.pixelColor(image.width() - 4, 12), QColor(Qt::white));
}

}  // namespace
