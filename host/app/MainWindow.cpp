/*
 * Builds the host's main window: a label that sums up the session, a Reports menu that opens each
 * report through PluginHost with the chosen modal setting, and a Language menu whose choice goes
 * to PluginHost::synchronise. Each menu action catches the failure of its export and passes it to
 * showFailure, which shows it or, in a scripted run, rethrows it. updateSummary redraws the label
 * and the language ticks from PluginHost's state after each language choice.
 */
#include "host/app/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <array>

#include "host/app/PluginHost.h"

namespace host {

namespace {

struct Language {
    const char* code;
    const char* caption;
};
constexpr std::array<Language, 3> languages = {{{"1", "&1 - Português"}, {"2", "&2 - Español"}, {"3", "&3 - English"}}};

// Drops the menu mnemonic, so code "3" shows as "3 - English"; a code not in the table is shown as
// it stands.
QString languageCaption(const std::string& code) {
    for (const Language& language : languages)
        if (code == language.code)
            return QString::fromUtf8(language.caption).remove('&');
    return QString::fromStdString(code);
}

}  // namespace

MainWindow::MainWindow(PluginHost& host, QWidget* parent) : QMainWindow(parent), host_(host) {
    setWindowTitle("KIRVO");
    resize(720, 420);
    summary_ = new QLabel(this);
    summary_->setAlignment(Qt::AlignCenter);
    summary_->setMargin(24);
    setCentralWidget(summary_);
    // buildMenus fills languageActions_ before updateSummary ticks the current language among
    // them.
    buildMenus();
    updateSummary();
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&Arquivo");
    file->addAction("Sai&r", this, &QWidget::close);

    QMenu* reports = menuBar()->addMenu("&Relatórios");
    reports->addAction("EST03 - Estoque Físico de Produto Acabado", this, [this] { runEst03(); });
    // Disabled, not left out, when no trace plug-in was loaded.
    reports->addAction("R200 - Rastreabilidade - Estoque Físico Produto", this, [this] { runR200(); })
        ->setEnabled(host_.hasTracePlugin());
    reports->addSeparator();
    modal_ = reports->addAction("Abrir em janela &modal");
    modal_->setCheckable(true);
    modal_->setChecked(true);

    QMenu* language = menuBar()->addMenu("&Idioma");
    // The group makes the language entries exclusive.
    auto* group = new QActionGroup(this);
    for (const Language& entry : languages) {
        QAction* action = language->addAction(QString::fromUtf8(entry.caption));
        action->setCheckable(true);
        group->addAction(action);
        const std::string code = entry.code;
        languageActions_.emplace_back(code, action);
        connect(action, &QAction::triggered, this, [this, code] { chooseLanguage(code); });
    }
}

void MainWindow::runEst03() {
    try {
        host_.showEst03(modal_->isChecked());
    } catch (const std::exception& e) {
        showFailure(e);
    }
}

void MainWindow::runR200() {
    try {
        host_.showR200(modal_->isChecked());
    } catch (const std::exception& e) {
        showFailure(e);
    }
}

void MainWindow::chooseLanguage(const std::string& language) {
    try {
        host_.synchronise(language);
    } catch (const std::exception& e) {
        showFailure(e);
    }
    // Runs even after a shown failure: language_ changes only once DBSync succeeds, so the label
    // keeps the last language that took. A rethrow in a scripted run skips it.
    updateSummary();
}

void MainWindow::showFailure(const std::exception& e) {
    // throw; rethrows the exception being handled, so this works only when called from inside a
    // catch block.
    if (!interactive_)
        throw;
    QMessageBox::critical(this, "KIRVO", QString::fromUtf8(e.what()));
}

void MainWindow::updateSummary() {
    const ConnectionSettings& settings = host_.settings();
    summary_->setText(
        QString("<h2>KIRVO</h2>"
                "<p>Banco de dados: %1<br>Usuário: %2<br>Plug-in: %3<br>Idioma: %4</p>"
                "<p>Os relatórios estão no menu Relatórios.</p>")
            .arg(QString::fromStdString(settings.database).toHtmlEscaped(),
                 QString::fromStdString(settings.user).toHtmlEscaped(),
                 QString::fromStdString(host_.pluginPath()).toHtmlEscaped(),
                 host_.language().empty() ? QString("-") : languageCaption(host_.language()).toHtmlEscaped()));
    for (const auto& [code, action] : languageActions_)
        action->setChecked(code == host_.language());
    statusBar()->showMessage(QString::fromStdString(settings.user + " @ " + settings.database));
}

}  // namespace host
