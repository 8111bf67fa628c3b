/*
 * Checks the test helpers. ModalDriver runs queued actions, in order, against each form that
 * enters showModal, and records failures. saveWidgetImage writes a form's picture as a PNG. Each
 * test makes its forms with makeForm and frees them itself.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/testing/FormImage.h"
#include "platform/widgets/testing/ModalDriver.h"
#include "tests/widgets/support/WidgetTestSupport.h"

using namespace widgets;

namespace {

class TestHelpersTest : public ::testing::Test {
protected:
    // Runs pending events after each test, so work queued by the forms just freed is handled
    // before the next test starts.
    void TearDown() override { test::flushEvents(); }
};

TEST_F(TestHelpersTest, ModalDriverActsOnNestedModalFormsInTurn) {
    Form* outer = makeForm<Form>();
    Form* inner = makeForm<Form>();
    ModalDriver driver;
    ModalResult innerResult = ModalResult::None;
    // The first form to enter showModal takes this action. The inner showModal called here takes
    // the second action and returns before the outer form's result is set.
    driver.next([&](Form& f) {
        EXPECT_EQ(&f, outer);
        innerResult = inner->showModal();  // a search dialog opened from the report form
        f.setModalResult(ModalResult::OK);
    });
    driver.next([&](Form& f) {
        EXPECT_EQ(&f, inner);
        EXPECT_TRUE(f.isVisible());
        f.setModalResult(ModalResult::Yes);
    });
    // The outer form returns OK only after the inner one has returned Yes. Both actions count as
    // handled and none stays queued.
    EXPECT_EQ(outer->showModal(), ModalResult::OK);
    EXPECT_EQ(innerResult, ModalResult::Yes);
    EXPECT_EQ(driver.handled(), 2);
    EXPECT_EQ(driver.pending(), 0);
    inner->free();
    outer->free();
}

TEST_F(TestHelpersTest, ModalDriverCancelsTheFormWhenItsActionFails) {
    Form* form = makeForm<Form>();
    ModalDriver driver;
    // A throwing action is expected to end the form with Cancel and keep the exception's message
    // in errors(), instead of letting it leave showModal.
    driver.next([](Form&) { throw core::Exception("botão não encontrado"); });
    EXPECT_EQ(form->showModal(), ModalResult::Cancel);
    ASSERT_EQ(driver.errors().size(), 1u);
    EXPECT_EQ(driver.errors()[0], "botão não encontrado");
    form->free();
}

TEST_F(TestHelpersTest, ModalDriverIsNotUsedByAFormEndedWhileShowing) {
    Form* form = makeForm<Form>();
    // onShow ends the form while it is being shown. The result is onShow's OK, and the queued
    // action is left pending, unused.
    form->onShow = [](QObject& sender) { static_cast<Form&>(sender).setModalResult(ModalResult::OK); };
    ModalDriver driver;
    driver.next([](Form& f) { f.setModalResult(ModalResult::Cancel); });
    EXPECT_EQ(form->showModal(), ModalResult::OK);
    EXPECT_EQ(driver.pending(), 1);
    form->free();
}

TEST_F(TestHelpersTest, FormImageWritesAPngOfTheForm) {
    Form* form = makeForm<Form>();
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(new Label(form, "lbl", "EST03 - Estoque Físico de Produto Acabado"));
    form->resize(320, 120);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("form.png").toStdString();
    saveWidgetImage(*form, path);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG"));
    // Dividing by devicePixelRatio compares the logical size, so the check also holds on
    // high-density screens.
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(320, 120));
    // A path in a missing directory is expected to raise core::Exception.
    EXPECT_THROW(saveWidgetImage(*form, "/nonexistent/dir/form.png"), core::Exception);
    form->free();
}

}  // namespace
