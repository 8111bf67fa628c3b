/*
 * Checks TranslationTable and LanguageDispatcher. A table holds one text per language for each
 * control name and kind (caption, hint, font name, message text). It is applied to its form when
 * the form is created, and again whenever the dispatcher's active language changes. PrintForm
 * builds such a table for a toolbar form, and StockForm derives from it under another form class.
 * Message rows also set the titles and button captions of dialogs, which RecordingDialogs
 * captures.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/LanguageDispatcher.h"
#include "platform/widgets/MessageTexts.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TranslationTable.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

// A report form of the base class with its toolbar table, linked to a dispatcher.
class PrintForm : public Form {
public:
    // Each row lists its texts in the column order Portuguese, Spanish, English. A row is keyed by
    // a control's name or, for the form itself, by its form class.
    explicit PrintForm(LanguageDispatcher* dispatcher) {
        setFormClass("TF_Print_Form5");
        setCaption("Relatorio");
        auto* layout = new QHBoxLayout(this);
        view = new SpeedButton(this, "B_Visualiza", "&Visualiza");
        view->setHint("Exibir o relatório em vídeo");
        exit = new SpeedButton(this, "B_Sair", "&Sair");
        exit->setHint("Fechar a janela");
        layout->addWidget(view);
        layout->addWidget(exit);
        table = new TranslationTable(*this, "siLang_F_Print_Form5");
        using Kind = TranslationTable::Kind;
        table->add(Kind::Caption, "TF_Print_Form5", {"Relatorio", "Reporte", "Report"});
        table->add(Kind::Caption, "B_Visualiza", {"&Visualiza", "&Ver", "&View"});
        table->add(Kind::Caption, "B_Sair", {"&Sair", "&Salir", "E&xit"});
        table->add(Kind::Hint, "B_Visualiza",
                   {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
        table->add(Kind::Hint, "B_Sair", {"Fechar a janela", "Cierre la ventana", "Close the window"});
        table->add(Kind::FontName, "B_Sair", {"Liberation Sans", "", ""});
        table->add(Kind::Caption, "B_Envia", {"&Envia", "&Envia", "&Send"});  // not on this form
        // MessageText rows use fixed keys; add refuses any other key, as
        // UnknownMessageKeysAreRefused checks.
        table->add(Kind::MessageText, "Warning", {"Warning", "Advertencia", "Warning"});
        table->add(Kind::MessageText, "Yes", {"&Yes", "&Sí", "&Yes"});
        table->add(Kind::MessageText, "No", {"&No", "&No", "&No"});
        table->add(Kind::MessageText, "Cancel", {"Cancel", "Cancelar", "Cancel"});
        table->setDispatcher(dispatcher);
    }
    SpeedButton* view;
    SpeedButton* exit;
    TranslationTable* table;
};

// A descendant keeps its own caption: the form entry is keyed by the base class.
class StockForm : public PrintForm {
public:
    // The base table keys the form caption row by TF_Print_Form5. Once setFormClass changes the
    // class, no row matches the form, so this caption stays the same in every language.
    explicit StockForm(LanguageDispatcher* dispatcher) : PrintForm(dispatcher) {
        setFormClass("TF_REstoqueGeral");
        setCaption("EST03 - Estoque Físico de Produto Acabado");
    }
};

class TranslationTest : public ::testing::Test {
protected:
    // The tables' message rows change the MessageTexts singleton, so it is reset here to keep
    // dialog captions from carrying over into the next test.
    void TearDown() override {
        MessageTexts::instance().reset();
        test::flushEvents();
    }
    LanguageDispatcher dispatcher;
};

TEST_F(TranslationTest, SwitchingTheLanguageUpdatesExistingFormsAtOnce) {
    PrintForm* form = makeForm<PrintForm>(&dispatcher);
    EXPECT_EQ(form->view->caption(), "&Visualiza");
    // The table is applied to a form that already exists as soon as the language changes, with no
    // need to create the form again.
    dispatcher.setActiveLanguage(LanguageDispatcher::English);
    EXPECT_EQ(form->caption(), "Report");
    EXPECT_EQ(form->view->caption(), "&View");
    EXPECT_EQ(form->exit->caption(), "E&xit");
    EXPECT_EQ(form->exit->hint(), "Close the window");
    // language() reports 3 for English, the third column of each row.
    EXPECT_EQ(form->table->language(), 3);
    // An empty cell leaves the text: the font set in Portuguese stays.
    EXPECT_EQ(form->exit->font().family().toStdString(), "Liberation Sans");
    dispatcher.setActiveLanguage(LanguageDispatcher::Portuguese);
    EXPECT_EQ(form->view->caption(), "&Visualiza");
    EXPECT_EQ(form->caption(), "Relatorio");
    form->free();
}

TEST_F(TranslationTest, FormsCreatedLaterTakeTheActiveLanguageWhenCreated) {
    dispatcher.setActiveLanguage(LanguageDispatcher::Spanish);
    StockForm* form = makeForm<StockForm>(&dispatcher);
    EXPECT_EQ(form->view->caption(), "&Ver");
    EXPECT_EQ(form->exit->caption(), "&Salir");
    EXPECT_EQ(form->view->hint(), "Vea el informe en video");
    EXPECT_EQ(form->caption(), "EST03 - Estoque Físico de Produto Acabado");

    RecordingDialogs dialogs;
    // The Spanish message rows replace the dialog title and all three button captions; the buttons
    // are recorded in the order Yes, No, Cancel.
    messageDlg("Deseja continuar?", MessageKind::Warning, mbYes | mbNo | mbCancel);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageSpec shown = dialogs.messages()[0];
    EXPECT_EQ(shown.title, "Advertencia");
    ASSERT_EQ(shown.buttons.size(), 3u);
    EXPECT_EQ(shown.buttons[0].second, "&Sí");
    EXPECT_EQ(shown.buttons[1].second, "&No");
    EXPECT_EQ(shown.buttons[2].second, "Cancelar");
    form->free();
}

TEST_F(TranslationTest, ATableIsAppliedOnlyOnceItsFormIsCreated) {
    dispatcher.setActiveLanguage(LanguageDispatcher::English);
    auto* form = new PrintForm(&dispatcher);  // built, creation handlers not run yet
    EXPECT_EQ(form->view->caption(), "&Visualiza");
    // runCreate runs the creation handlers, which apply the table in the language already active.
    form->runCreate();
    EXPECT_EQ(form->view->caption(), "&View");
    form->free();
}

TEST_F(TranslationTest, LanguagesOutsideTheTableSelectPortuguese) {
    PrintForm* form = makeForm<PrintForm>(&dispatcher);
    dispatcher.setActiveLanguage(2);
    // 7 is outside the table, so the active language falls back to Portuguese and the captions
    // return to the first column.
    dispatcher.setActiveLanguage(7);
    EXPECT_EQ(dispatcher.activeLanguage(), LanguageDispatcher::Portuguese);
    EXPECT_EQ(form->view->caption(), "&Visualiza");
    // Calling apply directly with a number outside the table raises an exception instead of
    // falling back.
    EXPECT_THROW(form->table->apply(0), core::Exception);
    form->free();
}

TEST_F(TranslationTest, TablesAndDispatchersMayDieInEitherOrder) {
    auto early = std::make_unique<LanguageDispatcher>();
    PrintForm* form = makeForm<PrintForm>(early.get());
    // Destroying the dispatcher first is expected to clear the table's link, so the form can still
    // be freed afterwards.
    early.reset();
    EXPECT_EQ(form->table->dispatcher(), nullptr);
    form->free();
    // Freeing this form before the fixture's dispatcher dies checks that a freed table leaves the
    // dispatcher, which the language change below then exercises.
    PrintForm* second = makeForm<PrintForm>(&dispatcher);
    second->free();
    dispatcher.setActiveLanguage(3);  // no table left to reach
}

TEST_F(TranslationTest, UnknownMessageKeysAreRefused) {
    PrintForm* form = makeForm<PrintForm>(&dispatcher);
    // "Whatever" is not one of the fixed message keys.
    EXPECT_THROW(form->table->add(TranslationTable::Kind::MessageText, "Whatever", {"a", "b", "c"}), core::Exception);
    form->free();
}

TEST_F(TranslationTest, MessageBoxesKeepTheirOwnTitleAndThePlatformsCaptions) {
    dispatcher.setActiveLanguage(LanguageDispatcher::Spanish);
    PrintForm* form = makeForm<PrintForm>(&dispatcher);
    RecordingDialogs dialogs;
    // The explicit title is kept as given. OK has no row in the table and keeps the platform
    // caption, while Cancel still takes the table's "Cancelar".
    messageBox("Almoxarifado não localizado!", "..:: Atenção ::..", MessageKind::Warning, mbOK);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "..:: Atenção ::..");
    EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs.messages()[0].buttons[0].second, "OK");
    messageDlg("x", MessageKind::Confirmation, mbCancel);
    EXPECT_EQ(dialogs.messages()[1].buttons[0].second, "Cancelar");
    form->free();
}

}  // namespace
