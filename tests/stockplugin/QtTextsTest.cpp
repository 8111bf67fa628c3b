// Qt's own texts in the plug-in's windows come from the translation file while a window of the plug-in
// is shown, and the host's keep Qt's texts otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <string>

#include "platform/widgets/Application.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/testing/WindowActivation.h"
#include "stockplugin/DataModuleLibrary.h"
#include "tests/support/ScratchFolder.h"

using namespace stockplugin;

namespace {

// The second language of the list is the one selected.
const std::string testLanguage =
    "[Languages]\n"
    "Portuguese\n"
    "Teste\n"
    "[Portuguese]\n"
    "[Teste]\n"
    "QLineEdit.&Copy=Copiar (teste)\n"
    "QLineEdit.Select All=Selecionar tudo (teste)\n"
    "QPlatformTheme.Cancel=Cancelar (teste)\n"
    "GridGroupByBox=Arraste um cabeçalho aqui\n";

// The texts of the context menu a right click on the box opens, as the user sees them.
QStringList contextMenuOf(QWidget& box) {
    // The event is sent straight to the box, so its context menu opens without a real mouse, at
    // point 5,5 in the box's own coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &click);
    QStringList texts;
    // The menu the box opened is the active popup; if there is none, the empty list makes every
    // contains() check fail.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section('\t', 0, 0);  // without the shortcut
    // Closing and deleting the menu, then flushing events, leaves no popup open for the next call.
    menu->close();
    menu->deleteLater();
    widgets::flushEvents();
    return texts;
}

class QtTextsTest : public ::testing::Test {
protected:
    // One plug-in form holds an edit, a date edit and a Cancel button box stacked down it, so each
    // can be probed; the host's line edit stands outside any plug-in form.
    QtTextsTest() {
        form = widgets::makeForm<widgets::Form>();
        form->resize(300, 120);
        edit = new widgets::Edit(form, "Edit1");
        date = new widgets::DateEdit(form, "DateEdit1");
        date->move(0, 40);
        buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, form);
        buttons->move(0, 80);
        host.resize(200, 30);
    }
    ~QtTextsTest() override {
        // Freeing the form and then flushing events lets deferred deletion finish before the next
        // test.
        form->free();
        widgets::flushEvents();
    }

    testsupport::ScratchFolder folder;
    // Each test makes its own module, since its constructor takes the path of the translation
    // file.
    std::unique_ptr<TDataModule_Library> module;
    widgets::Form* form = nullptr;
    widgets::Edit* edit = nullptr;
    widgets::DateEdit* date = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QLineEdit host;  // a box of the host's
};

TEST_F(QtTextsTest, TheTestLanguageIsShownInThePluginsWindowsWhileTheyAreShown) {
    module = std::make_unique<TDataModule_Library>(folder.write("traducaodevexpress.ini", testLanguage));
    module->serveQtTexts();
    ASSERT_TRUE(widgets::showActive(host));
    // Only the host's box is active here, so its menu still shows Qt's text.
    EXPECT_TRUE(contextMenuOf(host).contains("&Copy")) << "no window of the plug-in shown yet";

    ASSERT_TRUE(widgets::showActive(*form));
    // Flushing lets the activation of the plug-in's form take effect before its menus are opened.
    widgets::flushEvents();
    const QStringList menu = contextMenuOf(*edit);
    EXPECT_TRUE(menu.contains("Copiar (teste)")) << menu.join('|').toStdString();
    EXPECT_TRUE(menu.contains("Selecionar tudo (teste)")) << menu.join('|').toStdString();
    EXPECT_TRUE(menu.contains("Cu&t")) << "a text the file leaves out stays as Qt has it";
    EXPECT_TRUE(contextMenuOf(*date).contains("Copiar (teste)"));
    // The Cancel button's text comes from the file's QPlatformTheme entry, not from a context
    // menu.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancelar (teste)");

    // Hiding the only plug-in window must also relabel texts already on screen, such as the
    // button, not only those made afterwards.
    form->hide();
    widgets::flushEvents();
    EXPECT_TRUE(contextMenuOf(host).contains("&Copy")) << "the host's boxes get Qt's texts back";
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
}

TEST_F(QtTextsTest, WithoutATranslationFileQtsTextsStay) {
    // The path names a file that is never written.
    module = std::make_unique<TDataModule_Library>(folder.path() + "/traducaodevexpress.ini");
    module->serveQtTexts();
    ASSERT_TRUE(widgets::showActive(*form));
    EXPECT_TRUE(contextMenuOf(*edit).contains("&Copy"));
}

}  // namespace
