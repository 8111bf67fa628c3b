/*
 * Builds and drives the borderless error dialog. Translate chooses between two paths. A message
 * naming CTB_ONLINE first goes to ProcessInconsistencies, which records the session's
 * inconsistencies in the database, lists them in a separate form and clears them again. Any other
 * message, or one for which nothing was recorded, goes to ShowMessage. ShowMessage keeps the raw
 * text for the clipboard, asks the database for the user-facing text and shows it modally.
 * Passwords are masked before either text is stored or shown.
 */
#include "stockplugin/TF_Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <vector>

#include "platform/sql/Query.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/SpeedButton.h"
#include "stockplugin/MaskPasswords.h"
#include "stockplugin/TF_ProcessarContabilizacaoInconsistencia.h"
#include "stockreport/Connection.h"

namespace stockplugin {

TF_Erro* F_Erro = nullptr;

namespace {

constexpr int formWidth = 479;
constexpr int formHeight = 208;
constexpr int footerHeight = 46;

// The background: white, a navy frame (the dialog has no border of its own) and a pale strip under a
// rule at the bottom, where the OK button stands.
QPixmap backgroundPixmap() {
    // The footer strip covers y 162 to 208 (208 - 46), where the OK button sits.
    QPixmap image(formWidth, formHeight);
    image.fill(widgets::clWhite());
    QPainter painter(&image);
    painter.fillRect(QRect(0, formHeight - footerHeight, formWidth, footerHeight), QColor(232, 238, 248));
    painter.setPen(QColor(176, 190, 214));
    painter.drawLine(1, formHeight - footerHeight, formWidth - 2, formHeight - footerHeight);
    painter.setPen(QPen(widgets::clNavy(), 2));
    // The frame is drawn from 1,1 so that the 2-pixel pen stays inside the 479x208 image instead
    // of being cut off at its edges.
    painter.drawRect(QRectF(1, 1, formWidth - 2, formHeight - 2));
    return image;
}

// The lines of a text as a memo takes them: CR LF, LF and CR each end a line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // A CR directly followed by LF counts as one line end, so "a\r\nb" gives two lines, not
        // three.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    // A final line without a line break is kept, but a text ending in a line break adds no empty
    // last line: "a\n" gives just "a".
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

void executeBlock(const std::string& block) {
    sql::Query query(stockreport::Data_Base);
    query.addLine(block);
    query.execSQL();
}

// The form is released and the session's inconsistencies cleared: they are listed once.
void closeInconsistencies(TF_ProcessarContabilizacaoInconsistencia* form) {
    if (form)
        form->release();
    // The global is cleared only when it still points to this form.
    if (F_ProcessarContabilizacaoInconsistencia == form)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
    // This runs even when form is null, so the recorded inconsistencies are cleared however the
    // listing ended.
    executeBlock(std::string("BEGIN") + "  KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
                 "  DELETE KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : widgets::Form(owner) {
    setName("F_Erro");
    setFormClass("TF_Erro");
    setCaption("Mensagem");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(formWidth, formHeight);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, widgets::clWhite());
    setPalette(cores);
    setAutoFillBackground(true);
    // The dialog is centred on the primary screen's available area; without a screen, it stays
    // where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Created first, so the later children (icon, memo, button) are drawn above this full-size
    // background label.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, formWidth, formHeight);
    Image1->setPixmap(backgroundPixmap());

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 16, 32, 32);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    Memo1 = new widgets::Memo(this, "Memo1");
    // The memo sits right of the 32-pixel icon: 60 + 403 + 16 = 479 wide. Its height of 138 ends
    // at 154, 8 pixels above the footer's top at 162.
    Memo1->setGeometry(60, 16, formWidth - 60 - 16, formHeight - footerHeight - 16 - 8);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette text = Memo1->palette();
    text.setColor(QPalette::Base, widgets::clWhite());
    text.setColor(QPalette::Text, widgets::clNavy());
    Memo1->setPalette(text);

    SpeedButton1 = new widgets::SpeedButton(this, "SpeedButton1", "&OK");
    // Right-aligned with a 16-pixel margin (x = 375). It spans y 171 to 199, inside the footer
    // strip from 162 to 208.
    SpeedButton1->setGeometry(formWidth - 16 - 88, formHeight - footerHeight + 9, 88, 28);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->onClick = [this](QObject& sender) { SpeedButton1Click(sender); };

    PopupMenu1 = new widgets::PopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 = &PopupMenu1->addItem("Copiarinformaestcnicas1", "Copiar informações técnicas", {},
                                                   [this](QObject& sender) { Copiarinformaestcnicas1Click(sender); });
    // Enter runs the same handler as the button, closing the dialog with OK.
    Fechar1 = &PopupMenu1->addItem("Fechar1", "Fechar", QKeySequence(Qt::Key_Return),
                                   [this](QObject& sender) { SpeedButton1Click(sender); });
    Memo1->popupMenu = PopupMenu1;
}

TF_Erro::~TF_Erro() {
    if (F_Erro == this)
        F_Erro = nullptr;
}

void TF_Erro::Translate(const std::exception& E) {
    const std::string message = E.what();
    // Only that spelling announces inconsistencies; when none was recorded the text is an ordinary error.
    if (message.find("CTB_ONLINE") != std::string::npos && ProcessInconsistencies())
        return;
    ShowMessage(MaskPasswords(message));
}

void TF_Erro::ShowMessage(const std::string& message) {
    // The technical message is kept as received (Translate has already masked it) for the copy
    // menu item.
    sMensagemTecnica = message;
    std::string shown;
    try {
        sql::Query query(stockreport::Data_Base);
        query.addLine("select kirvo.pkg_erro.mensagem_erro(:1) mensagem from dual");
        query.paramByName("1").setAsString(message);
        query.open();
        shown = query.fieldByName("mensagem").asString();
    } catch (const std::exception&) {
        // Without its translation the error is still shown, as it came.
        shown = message;
    }
    // Masked again, because the database's translation may quote the password itself.
    Memo1->setLines(linesOf(MaskPasswords(shown)));
    showModal();
}

bool TF_Erro::ProcessInconsistencies() {
    // The rows are recorded before the form exists, because the form's constructor already opens
    // its query on them.
    executeBlock(std::string("BEGIN") + "  KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");
    TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
    bool listed = false;
    try {
        widgets::Application::instance().createForm(form);
        F_ProcessarContabilizacaoInconsistencia = form;
        // Reopened, so that it sees the rows just recorded.
        form->Q_Inconsistencia.close();
        form->Q_Inconsistencia.open();
        listed = !form->Q_Inconsistencia.isEmpty();
        if (listed)
            form->showModal();
    } catch (...) {
        // On any failure, the form is still released and the recorded rows cleared before the
        // exception goes on.
        closeInconsistencies(form);
        throw;
    }
    closeInconsistencies(form);
    return listed;
}

void TF_Erro::SpeedButton1Click(QObject&) { setModalResult(widgets::ModalResult::OK); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject&) {
    std::string shown;
    for (const std::string& line : Memo1->lines())
        shown += line + "\r\n";
    std::string text;
    // The empty item puts a blank line between the shown block and the technical block, each under
    // its own heading.
    for (const std::string& item : {std::string("****** Mensagem Exibida ******"), shown, std::string(),
                                    std::string("****** Mensagem Técnica ******"), sMensagemTecnica})
        text += item + "\r\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace stockplugin
