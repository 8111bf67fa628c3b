/*
 * Tests the dialog layer through two implementations. RecordingDialogs, while it lives, replaces
 * the object that dialogs() returns; it scripts answers and logs each request. QtDialogs shows
 * real boxes and opens documents through the desktop's opener. Free functions such as messageDlg
 * go through dialogs(), so a test only needs a recorder in scope to capture them. The opener test
 * swaps PATH with PathFor and uses a fake opener script.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/QtDialogs.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

TEST(DialogsTest, RecorderAnswersScriptedButtonsAndDefaultsToTheDefaultButton) {
    RecordingDialogs dialogs;
    // A scripted answer serves only the next message. The second message has none left and gets
    // its button set's default: Yes for Yes/No, as OK and Abort are for the later sets.
    dialogs.answer(ModalResult::No);
    EXPECT_EQ(messageDlg("Apagar?", MessageKind::Confirmation, mbYesNo), ModalResult::No);
    EXPECT_EQ(messageDlg("Apagar?", MessageKind::Confirmation, mbYesNo), ModalResult::Yes);
    EXPECT_EQ(messageDlg("Pronto", MessageKind::Information, mbOKCancel), ModalResult::OK);
    EXPECT_EQ(messageDlg("Parar?", MessageKind::Warning, mbAbort | mbRetry | mbIgnore), ModalResult::Abort);
    const auto shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Apagar?");
    // With no title given, the title comes from the kind: Confirmation gives "Confirm", and
    // Information and Warning give their own names.
    EXPECT_EQ(shown[0].title, "Confirm");
    EXPECT_EQ(shown[0].kind, MessageKind::Confirmation);
    // Buttons are recorded as pairs whose second part is the caption, accelerator mark included.
    EXPECT_EQ(shown[0].buttons[0].second, "&Yes");
    EXPECT_EQ(shown[2].title, "Information");
    EXPECT_EQ(shown[3].title, "Warning");
    EXPECT_EQ(shown[3].buttons.size(), 3u);
}

TEST(DialogsTest, RecorderRecordsFilePrintBeepAndOpen) {
    RecordingDialogs dialogs;
    SaveFileOptions save;
    save.fileName = "relatorio.xlsx";
    // With no scripted path, the save dialog counts as cancelled.
    EXPECT_FALSE(dialogs.saveFile(save));
    dialogs.answerSave(std::string("/tmp/x.xlsx"));
    EXPECT_TRUE(dialogs.saveFile(save));
    // The scripted path is written back into fileName, where the caller reads the chosen file.
    EXPECT_EQ(save.fileName, "/tmp/x.xlsx");
    QPrinter printer;
    dialogs.answerPrint(true);
    EXPECT_TRUE(dialogs.printSetup(printer, PrintSetupOptions{}));
    // answerPrint(true) covered only one call, so the second print setup refuses.
    EXPECT_FALSE(dialogs.printSetup(printer, PrintSetupOptions{}));
    dialogs.beep();
    dialogs.openDocument("/tmp/x.xlsx");
    // Refused calls are logged too, so both save attempts and both print setups count.
    EXPECT_EQ(dialogs.count(RecordingDialogs::What::SaveFile), 2);
    EXPECT_EQ(dialogs.count(RecordingDialogs::What::PrintSetup), 2);
    EXPECT_EQ(dialogs.count(RecordingDialogs::What::Beep), 1);
    ASSERT_EQ(dialogs.count(RecordingDialogs::What::OpenDocument), 1);
    EXPECT_EQ(dialogs.shown().back().path, "/tmp/x.xlsx");
    // The first record kept the name as it was passed in, before the scripted answer replaced it.
    EXPECT_EQ(dialogs.shown().front().path, "relatorio.xlsx");
}

TEST(DialogsTest, TheRecorderIsInstalledWhileItLives) {
    // Recorders stack: each installs itself on construction and, on destruction, puts back
    // whatever it replaced.
    Dialogs* before = &dialogs();
    {
        RecordingDialogs recorder;
        EXPECT_EQ(&dialogs(), &recorder);
        {
            RecordingDialogs inner;
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &recorder);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST(DialogsTest, AMessageWithoutButtonsIsRefused) {
    RecordingDialogs dialogs;
    // An empty button set raises before any dialog is recorded or shown.
    EXPECT_THROW(messageDlg("x", MessageKind::Error, 0), core::Exception);
}

TEST(DialogsTest, OpeningAMissingDocumentRaisesAClearError) {
    QtDialogs real;
    try {
        real.openDocument("/nonexistent/relatorio.xlsx");
        FAIL() << "no error";
    } catch (const core::Exception& e) {
        // The error must name the path so the user can see which document failed.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/relatorio.xlsx"), std::string::npos);
    }
}

// Sets PATH for one scope.
class PathFor {
public:
    // The old value is captured before the new one is set, so the destructor can restore it.
    // Copying is deleted so the restore runs once.
    explicit PathFor(const QString& path) : before_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathFor() { qputenv("PATH", before_); }
    PathFor(const PathFor&) = delete;
    PathFor& operator=(const PathFor&) = delete;

private:
    QByteArray before_;
};

// The desktop's opener gets the path as one argument, never read by a shell; without an opener the
// call raises, so that the caller can tell the user.
TEST(DialogsTest, ADocumentOpensThroughTheDesktopsOpenerWithThePathAsOneArgument) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    // The name holds spaces, a semicolon, a command substitution and an ampersand, which a shell
    // would split or run. The opener must still receive it whole.
    const QString document = dir.filePath("a b; echo $(id) &.xlsx");
    // The document must exist, or openDocument raises the missing-document error before it looks
    // for an opener.
    QFile(document).open(QIODevice::WriteOnly);
    const QString opener = dir.filePath("xdg-open");
    {
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its argument count and each argument, each followed by "|", to a
        // temporary file and then renames it, so the test never reads a half-written file.
        script.write(("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + dir.filePath("argumentos") + ".tmp'\nmv '" +
                      dir.filePath("argumentos") + ".tmp' '" + dir.filePath("argumentos") + "'\n")
                         .toLocal8Bit());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QtDialogs real;
    {
        // The fake opener's folder comes first so it is found ahead of any real one. /usr/bin and
        // /bin stay on the path for sh and mv.
        const PathFor path(folder.path() + ":/usr/bin:/bin");
        real.openDocument(document.toStdString());
    }
    // Polling for up to ten seconds keeps the check valid whether or not openDocument waits for
    // the opener.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("argumentos")); }, 10000));
    QFile arguments(dir.filePath("argumentos"));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The leading "1|" proves that exactly one argument arrived; the rest shows it is the
    // unchanged path.
    EXPECT_EQ(QString::fromLocal8Bit(arguments.readAll()), "1|" + document + "|");

    // A PATH holding only a folder with no opener makes the lookup fail.
    const PathFor none(dir.filePath("vazia"));
    EXPECT_THROW(real.openDocument(document.toStdString()), core::Exception);
}

TEST(DialogsTest, RealMessageDialogShowsTheTextsAndReturnsTheClickedButton) {
    QtDialogs real;
    MessageSpec message;
    message.text = "Data/hora do servidor é muito diferente do computador local.";
    message.title = "Warning";
    message.kind = MessageKind::Warning;
    message.buttons = {{mbYes, "&Sí"}, {mbNo, "&No"}};
    message.defaultButton = mbYes;
    std::string seenTitle;
    std::string seenText;
    // Click the second button of the box once it is up.
    QTimer::singleShot(0, [&] {
        // Only a visible QMessageBox is used, so other top-level widgets are skipped.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            seenTitle = box->windowTitle().toStdString();
            seenText = box->text().toStdString();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "&No")
                    b->click();
        }
    });
    // The result is the one bound to the clicked button, here mbNo's.
    EXPECT_EQ(real.showMessage(message), ModalResult::No);
    EXPECT_EQ(seenTitle, "Warning");
    EXPECT_EQ(seenText, message.text);
}

}  // namespace
