#include "stockplugin/LifeCycle.h"

#include <QApplication>
#include <QCoreApplication>
#include <exception>
#include <string>
#include <utility>

#include "hostdb/HostRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LibraryStage.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"
#include "platform/widgets/Application.h"
#include "stockplugin/DataModuleLibrary.h"
#include "stockplugin/ExibeFormulario.h"
#include "stockreport/Est03Run.h"
#include "stockreport/TF_REstoqueGeral.h"
#include "formkit/TF_PesquisaGlobal.h"
#include "formkit/TF_PesquisaGlobal2.h"
#include "formkit/TF_PesquisaGlobal5.h"
#include "formkit/TF_PesquisaGlobal5Report.h"
#include "stockplugin/TF_Erro.h"
#include "stockreport/Connection.h"

namespace stockplugin {

namespace {

core::LibraryStage stage("stockplugin");

void requireStarted() { stage.requireStarted(); }

// "LANGUAGE" read as a whole number; 1 (Portuguese) when missing, not a whole number or not a language.
int interfaceLanguage(const core::StringList& params) {
    int64_t language = 0;
    if (!core::TryStrToInt(params.value("LANGUAGE"), language) || language < widgets::LanguageDispatcher::Portuguese ||
        language > widgets::LanguageDispatcher::English)
        return widgets::LanguageDispatcher::Portuguese;
    return static_cast<int>(language);
}

// Frees a long-lived form and clears its global.
template <class T>
void freeForm(T*& form) {
    if (!form)
        return;
    form->free();
    form = nullptr;
}

// Creates a long-lived dialog owned by the application; its global is cleared whoever frees it.
template <class T, class... Args>
void createForm(T*& global, Args&&... args) {
    global = widgets::Application::instance().createOwnedForm<T>(std::forward<Args>(args)...);
    QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
}

// The long-lived dialogs, created once, in this order.
void createLongLivedForms() {
    if (F_Erro)
        return;
    createForm(formkit::F_PesquisaGlobal, std::string(stockreport::Data_Base));
    createForm(formkit::F_PesquisaGlobal2, std::string(stockreport::Data_Base));
    createForm(formkit::F_PesquisaGlobal5, std::string(stockreport::Data_Base));
    createForm(formkit::F_PesquisaGlobal5Report, std::string(stockreport::Data_Base));
    createForm(F_Erro);
}

// The long-lived dialogs, in the order they were created.
void freeLongLivedForms() {
    freeForm(formkit::F_PesquisaGlobal);
    freeForm(formkit::F_PesquisaGlobal2);
    freeForm(formkit::F_PesquisaGlobal5);
    freeForm(formkit::F_PesquisaGlobal5Report);
    freeForm(F_Erro);
}

}  // namespace

void OnLibraryLoad() noexcept {
    stage.start(
        [] {
            // The application object is made before the unload is booked, so that it outlives the unload.
            widgets::Application::instance();
            IniciaBiblioteca();
        },
        OnLibraryUnload);
}

void IniciaBiblioteca() {
    // The long-lived objects: the search dialogs, the error dialog, the data module. Dialogs need Qt's
    // application object; a host that has none yet may still create its own after loading us, so then
    // they are created by DBSync, when the library gets its window handle.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        createLongLivedForms();
    DataModule_Library = std::make_unique<TDataModule_Library>(TDataModule_Library::hostTranslationFile());

    core::formatSettings().shortDateFormat = "dd/mm/yyyy";
}

void DBSync(const KirvoHostHandle* hostHandle) {
    requireStarted();
    widgets::Application& application = widgets::Application::instance();
    application.createHandle();
    createLongLivedForms();
    DataModule_Library->serveQtTexts();
    // From here on, unhandled exceptions of the forms go to the error dialog, whatever fails later.
    application.onException = [](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(e);
        else
            widgets::Application::instance().showException(e);
    };

    sql::Database& database = DataModule_Library->Database1;
    database.close();
    database.adoptHandle(hostHandle);
    const std::string parameters = hostdb::LeParametrosSessao(stockreport::Data_Base);
    // Parameters can be replaced only while detached.
    database.close();
    database.setParams(core::StringList(parameters));
    database.adoptHandle(hostHandle);

    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(interfaceLanguage(database.params()));
}

void Ex_F_REstoqueGeral(bool modal) {
    requireStarted();
    using stockreport::F_REstoqueGeral;
    auto* form =
        widgets::Application::instance().createForm(F_REstoqueGeral, &DataModule_Library->siLangDispatcher_Main);
    // The reference names the latest form; nothing reads it once that form is gone.
    QObject::connect(form, &QObject::destroyed, [form] {
        if (F_REstoqueGeral == form)
            F_REstoqueGeral = nullptr;
    });
    form->runReport = [form](stockreport::Est03Filter& filter, stockreport::Est03Panel& panel, bool preview) {
        stockreport::runEst03(filter, panel, preview, form);
    };
    ExibeFormulario(form, modal);
}

void LibExit() {
    // The handler belongs to the error dialog, which goes now.
    widgets::Application::instance().onException = nullptr;
    freeLongLivedForms();
    DataModule_Library.reset();
    stage.exited();
}

void OnLibraryClose() noexcept { stage.closing(); }

void OnLibraryUnload() noexcept {
    widgets::Application::instance().onException = nullptr;
    // Forms can be freed only while Qt and its application object live; otherwise they go with the process.
    if (stage.closedByHost() && QCoreApplication::instance()) {
        freeLongLivedForms();
        widgets::Application::instance().shutdown();
    } else {
        widgets::Application::instance().leaveToProcess();
    }
    DataModule_Library.reset();
}

}  // namespace stockplugin
