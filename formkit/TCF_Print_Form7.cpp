/*
 * Builds the base report form. It narrows the border and adds the view, print and exit buttons to
 * the strip. It also adds a popup menu whose items click those buttons. The view and print
 * handlers are empty here, so descendants bind their own onClick. The guard is installed when the
 * form is created, and Preview opens a CF_Preview7 window for a report.
 */
#include "formkit/TCF_Print_Form7.h"

#include "formkit/RunPreview.h"
#include "formkit/TCF_Preview7.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

TCF_Print_Form7::TCF_Print_Form7(QWidget* owner) : TCF_Global_Form7(owner), guard_(*this) {
    setName("CF_Print_Form7");
    setFormClass("TCF_Print_Form7");
    setCaption("Relatorio");
    // Resetting the border drops the minimize and maximize buttons that the base form gave it.
    border().set(FormBorder::Style::Single, FormBorder::biSystemMenu);

    B_Visualiza = strip().addButton("B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo",
                                    QStyle::SP_FileDialogContentsView);
    B_Imprime = strip().addButton("B_Imprime", "&Imprime", "Imprimir o relatório", QStyle::SP_DriveFDIcon);
    Template_Separator2 = strip().addDivider("Template_Separator2");
    B_Sair = strip().addButton("B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton);
    B_Visualiza->onClick = [this](QObject& sender) { B_VisualizaClick(sender); };
    B_Imprime->onClick = [this](QObject& sender) { B_ImprimeClick(sender); };
    B_Sair->onClick = [this](QObject& sender) { B_SairClick(sender); };

    Print_PopupMenu = new widgets::PopupMenu(this, "Print_PopupMenu");
    Visualiza1 = &Print_PopupMenu->addItem("Visualiza1", "&Visualiza", QKeySequence(Qt::CTRL | Qt::Key_I),
                                           [this](QObject& sender) { Visualiza1Click(sender); });
    Imprime1 = &Print_PopupMenu->addItem("Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P),
                                         [this](QObject& sender) { Imprime1Click(sender); });
    N2 = &Print_PopupMenu->addSeparator("N2");
    Sair1 = &Print_PopupMenu->addItem("Sair1", "&Sair", QKeySequence(Qt::CTRL | Qt::Key_F4),
                                      [this](QObject& sender) { Sair1Click(sender); });

    onCreate = [this](QObject& sender) { FormCreate(sender); };
}

// This runs on create, after the whole constructor chain, so a descendant's onClick bindings are
// already in place when the guard is installed.
void TCF_Print_Form7::FormCreate(QObject&) {
    widgets::Application::instance().processMessages();
    guard_.install(*B_Visualiza, *B_Imprime);
}

void TCF_Print_Form7::B_VisualizaClick(QObject&) {}

void TCF_Print_Form7::B_ImprimeClick(QObject&) {}

void TCF_Print_Form7::B_SairClick(QObject&) { close(); }

// Each menu item clicks its button instead of calling the handler, so the menu takes the same path
// as the button.
void TCF_Print_Form7::Visualiza1Click(QObject&) { B_Visualiza->click(); }

void TCF_Print_Form7::Imprime1Click(QObject&) { B_Imprime->click(); }

void TCF_Print_Form7::Sair1Click(QObject&) { B_Sair->click(); }

void TCF_Print_Form7::ToolButton6Click(QObject&) { close(); }

void TCF_Print_Form7::B_ConfiguraClick(QObject&) { PrintDialog1.Execute(); }

void TCF_Print_Form7::Preview(QObject&, report::Report& Report) {
    // createForm sets CF_Preview7 for the window's lifetime; RunPreview shows the report in it.
    RunPreview(*widgets::Application::instance().createForm(CF_Preview7), Report);
}

}  // namespace formkit
