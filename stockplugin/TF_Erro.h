#pragma once

#include <exception>
#include <string>

#include "platform/widgets/Form.h"

class QLabel;

namespace widgets {
class Memo;
class MenuItem;
class PopupMenu;
class SpeedButton;
}  // namespace widgets

namespace stockplugin {

// The application's error dialog: a small borderless window "Mensagem" that shows the user-facing text the
// host's database gives for an error, and keeps the raw text as the technical message the user can copy.
// An error announcing accounting inconsistencies ("CTB_ONLINE") lists them instead.
class TF_Erro : public widgets::Form {
public:
    explicit TF_Erro(QWidget* owner = nullptr);
    // Clears F_Erro when it designates this dialog, whoever frees it (LibExit, or the application at unload).
    ~TF_Erro() override;

    QLabel* Image1;
    widgets::SpeedButton* SpeedButton1;
    QLabel* Image2;
    widgets::Memo* Memo1;
    widgets::PopupMenu* PopupMenu1;
    widgets::MenuItem* Copiarinformaestcnicas1;
    widgets::MenuItem* Fechar1;

    // The application's exception handler (from DBSync on). A text holding "CTB_ONLINE" (that case)
    // records, lists and clears the session's accounting inconsistencies; when none was recorded, or for
    // any other text, the dialog shows the database's translation of the text, or the text itself when the
    // translation fails. A password quoted in the text never reaches the dialog or the clipboard.
    void Translate(const std::exception& E);

    // Closes the dialog with the OK result (also Enter and "Fechar").
    void SpeedButton1Click(QObject& sender);
    // Puts the shown and the technical message on the clipboard.
    void Copiarinformaestcnicas1Click(QObject& sender);

private:
    void ShowMessage(const std::string& message);
    // True when the inconsistencies were listed; false when none was recorded.
    bool ProcessInconsistencies();

    std::string sMensagemTecnica;
};

// Created at load, freed by LibExit.
extern TF_Erro* F_Erro;

}  // namespace stockplugin
