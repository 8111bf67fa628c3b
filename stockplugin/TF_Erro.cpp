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
#include "stockplugin/SemCredencial.h"
#include "stockplugin/TF_ProcessarContabilizacaoInconsistencia.h"
#include "stockreport/Connection.h"

namespace stockplugin {

TF_Erro* F_Erro = nullptr;

namespace {

constexpr int largura = 479;
constexpr int altura = 208;
constexpr int alturaRodape = 46;

// The background: white, a navy frame (the dialog has no border of its own) and a pale strip under a
// rule at the bottom, where the OK button stands.
QPixmap fundo() {
    QPixmap imagem(largura, altura);
    imagem.fill(widgets::clWhite());
    QPainter pintor(&imagem);
    pintor.fillRect(QRect(0, altura - alturaRodape, largura, alturaRodape), QColor(232, 238, 248));
    pintor.setPen(QColor(176, 190, 214));
    pintor.drawLine(1, altura - alturaRodape, largura - 2, altura - alturaRodape);
    pintor.setPen(QPen(widgets::clNavy(), 2));
    pintor.drawRect(QRectF(1, 1, largura - 2, altura - 2));
    return imagem;
}

// The lines of a text as a memo takes them: CR LF, LF and CR each end a line.
std::vector<std::string> linhasDe(const std::string& texto) {
    std::vector<std::string> linhas;
    if (texto.empty())
        return linhas;
    std::string linha;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c != '\r' && c != '\n') {
            linha += c;
            continue;
        }
        if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
            ++i;
        linhas.push_back(std::move(linha));
        linha.clear();
    }
    if (!linha.empty())
        linhas.push_back(std::move(linha));
    return linhas;
}

void executa(const std::string& bloco) {
    sql::Query query(stockreport::Data_Base);
    query.addLine(bloco);
    query.execSQL();
}

// The form is released and the session's inconsistencies cleared: they are listed once.
void encerraInconsistencias(TF_ProcessarContabilizacaoInconsistencia* form) {
    if (form)
        form->release();
    if (F_ProcessarContabilizacaoInconsistencia == form)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
    executa(std::string("BEGIN") + "  KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
            "  DELETE KIRVO_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : widgets::Form(owner) {
    setName("F_Erro");
    setFormClass("TF_Erro");
    setCaption("Mensagem");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(largura, altura);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, widgets::clWhite());
    setPalette(cores);
    setAutoFillBackground(true);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, largura, altura);
    Image1->setPixmap(fundo());

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 16, 32, 32);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    Memo1 = new widgets::Memo(this, "Memo1");
    Memo1->setGeometry(60, 16, largura - 60 - 16, altura - alturaRodape - 16 - 8);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette texto = Memo1->palette();
    texto.setColor(QPalette::Base, widgets::clWhite());
    texto.setColor(QPalette::Text, widgets::clNavy());
    Memo1->setPalette(texto);

    SpeedButton1 = new widgets::SpeedButton(this, "SpeedButton1", "&OK");
    SpeedButton1->setGeometry(largura - 16 - 88, altura - alturaRodape + 9, 88, 28);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->onClick = [this](QObject& sender) { SpeedButton1Click(sender); };

    PopupMenu1 = new widgets::PopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 = &PopupMenu1->addItem("Copiarinformaestcnicas1", "Copiar informações técnicas", {},
                                                   [this](QObject& sender) { Copiarinformaestcnicas1Click(sender); });
    Fechar1 = &PopupMenu1->addItem("Fechar1", "Fechar", QKeySequence(Qt::Key_Return),
                                   [this](QObject& sender) { SpeedButton1Click(sender); });
    Memo1->popupMenu = PopupMenu1;
}

TF_Erro::~TF_Erro() {
    if (F_Erro == this)
        F_Erro = nullptr;
}

void TF_Erro::Translate(const std::exception& E) {
    const std::string mensagem = E.what();
    // Only that spelling announces inconsistencies; when none was recorded the text is an ordinary error.
    if (mensagem.find("CTB_ONLINE") != std::string::npos && ProcessaInconsistencias())
        return;
    ExibeMensagem(SemCredencial(mensagem));
}

void TF_Erro::ExibeMensagem(const std::string& mensagem) {
    sMensagemTecnica = mensagem;
    std::string mostrada;
    try {
        sql::Query query(stockreport::Data_Base);
        query.addLine("select kirvo.pkg_erro.mensagem_erro(:1) mensagem from dual");
        query.paramByName("1").setAsString(mensagem);
        query.open();
        mostrada = query.fieldByName("mensagem").asString();
    } catch (const std::exception&) {
        // Without its translation the error is still shown, as it came.
        mostrada = mensagem;
    }
    Memo1->setLines(linhasDe(SemCredencial(mostrada)));
    showModal();
}

bool TF_Erro::ProcessaInconsistencias() {
    executa(std::string("BEGIN") + "  KIRVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");
    TF_ProcessarContabilizacaoInconsistencia* form = nullptr;
    bool listadas = false;
    try {
        widgets::Application::instance().createForm(form);
        F_ProcessarContabilizacaoInconsistencia = form;
        // Reopened, so that it sees the rows just recorded.
        form->Q_Inconsistencia.close();
        form->Q_Inconsistencia.open();
        listadas = !form->Q_Inconsistencia.isEmpty();
        if (listadas)
            form->showModal();
    } catch (...) {
        encerraInconsistencias(form);
        throw;
    }
    encerraInconsistencias(form);
    return listadas;
}

void TF_Erro::SpeedButton1Click(QObject&) { setModalResult(widgets::ModalResult::OK); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject&) {
    std::string exibida;
    for (const std::string& linha : Memo1->lines())
        exibida += linha + "\r\n";
    std::string texto;
    for (const std::string& item : {std::string("****** Mensagem Exibida ******"), exibida, std::string(),
                                    std::string("****** Mensagem Técnica ******"), sMensagemTecnica})
        texto += item + "\r\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(texto));
}

}  // namespace stockplugin
