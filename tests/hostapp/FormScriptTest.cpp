// The script driver reads each control back after setting it: a form that puts the old value back (an exit
// check, a click handler that refuses) ends the run with what the control reads, not with a silent success.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "host/app/FormScript.h"
#include "host/app/ScriptError.h"

namespace {

class FormScriptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "FormScriptTest";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        refusing = new QCheckBox("refuses", &form);
        refusing->setObjectName("ckbRefuses");
        QObject::connect(refusing, &QCheckBox::toggled, refusing, [this](bool on) {
            if (on)
                refusing->setChecked(false);
        });
        accepting = new QCheckBox("accepts", &form);
        accepting->setObjectName("ckbAccepts");
        code = new QLineEdit("1", &form);
        code->setObjectName("edtCodigo");
        // The exit check of a code box that knows only code 1 puts it back.
        QObject::connect(code, &QLineEdit::editingFinished, code, [this] {
            if (code->text() != "1")
                code->setText("1");
        });
        for (QWidget* w :
             {static_cast<QWidget*>(refusing), static_cast<QWidget*>(accepting), static_cast<QWidget*>(code)})
            layout->addWidget(w, 0, Qt::AlignLeft);  // a plain check box answers a click on its caption only
        form.show();
        form.activateWindow();
        QApplication::processEvents();
    }

    std::string failure(const std::string& name, const std::string& value) {
        try {
            host::FormScript(form).set(name, value);
        } catch (const host::ScriptError& e) {
            return e.what();
        }
        return "";
    }

    QWidget form;
    QCheckBox* refusing = nullptr;
    QCheckBox* accepting = nullptr;
    QLineEdit* code = nullptr;
};

TEST_F(FormScriptTest, AControlThatDoesNotKeepItsValueEndsTheRunWithWhatItReads) {
    const struct {
        const char* name;
        const char* value;
        std::string expected;  // empty: the value took
    } cases[] = {
        {"ckbAccepts", "1", ""},
        {"ckbRefuses", "1", "'ckbRefuses' did not take '1': it reads '0'"},
        {"edtCodigo", "1", ""},
        {"edtCodigo", "7", "'edtCodigo' did not take '7': it reads '1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        EXPECT_EQ(failure(c.name, c.value), c.expected);
    }
    EXPECT_TRUE(accepting->isChecked());
    EXPECT_FALSE(refusing->isChecked());
}

}  // namespace
