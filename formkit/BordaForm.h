#pragma once

#include <QObject>

namespace widgets {
class Form;
}

namespace formkit {

// The window frame of a form of the kit: its style and the icons of its title bar. A single-line border
// keeps the size the form has when it is first shown: the user cannot resize it, while the form's own code
// still can (setFixedHeight, setFixedSize). A sizeable border lets the user resize.
class BordaForm : public QObject {
public:
    enum class Estilo { Simples, Redimensionavel };
    enum Icone : unsigned { biSystemMenu = 1u << 0, biMinimize = 1u << 1, biMaximize = 1u << 2 };

    BordaForm(widgets::Form& form, Estilo estilo, unsigned icones);

    // Changes the frame; meant for the constructors of the form's descendants, before it is shown.
    void definir(Estilo estilo, unsigned icones);
    Estilo estilo() const { return estilo_; }
    unsigned icones() const { return icones_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    widgets::Form& form_;
    Estilo estilo_;
    unsigned icones_;
};

}  // namespace formkit
