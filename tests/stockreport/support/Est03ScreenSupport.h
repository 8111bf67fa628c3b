#pragma once

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "formkit/TF_PesquisaGlobal5.h"
#include "formkit/TF_PesquisaGlobal5Report.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComboBox.h"
#include "stockreport/TF_REstoqueGeral.h"

namespace stockreport::test {

// The long-lived search dialogs the EST03 screen opens, on "Data_Base", for one test, and the errors that
// reach the application's handler meanwhile. Free the form before this goes.
class ScreenSearches {
public:
    ScreenSearches() {
        formkit::F_PesquisaGlobal5 = widgets::makeForm<formkit::TF_PesquisaGlobal5>(std::string("Data_Base"));
        formkit::F_PesquisaGlobal5Report =
            widgets::makeForm<formkit::TF_PesquisaGlobal5Report>(std::string("Data_Base"));
        widgets::Application::instance().onException = [this](const std::exception& e) { handled.push_back(e.what()); };
    }
    ~ScreenSearches() {
        widgets::Application::instance().onException = nullptr;
        formkit::F_PesquisaGlobal5->free();
        formkit::F_PesquisaGlobal5 = nullptr;
        formkit::F_PesquisaGlobal5Report->free();
        formkit::F_PesquisaGlobal5Report = nullptr;
        widgets::flushEvents();
    }
    ScreenSearches(const ScreenSearches&) = delete;
    ScreenSearches& operator=(const ScreenSearches&) = delete;

    std::vector<std::string> handled;
};

// Types into a box as a person does (its key filter sees every character, so the old text is selected with
// the cursor keys); the box keeps the focus.
inline void typeKeys(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline void leaveFocusedBox() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

inline void clickOn(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
}

// Picks a break with the keyboard, as a person who scrolls the list does; false when it did not take.
inline bool chooseGrouping(TF_REstoqueGeral& form, int index) {
    form.cmbQuebra->setFocus();
    QTest::keyClick(form.cmbQuebra, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(form.cmbQuebra, Qt::Key_Down);
    return form.cmbQuebra->itemIndex() == index;
}

}  // namespace stockreport::test
