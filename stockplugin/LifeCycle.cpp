#include "stockplugin/LifeCycle.h"

#include <string>

#include "hostdb/HostRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"
#include "platform/widgets/Application.h"
#include "stockplugin/DataModuleLibrary.h"

namespace stockplugin {

namespace {

// Where the library stands between the host's calls.
enum class Stage { NotLoaded, Loaded, StartFailed, Exited };
Stage stage = Stage::NotLoaded;
std::string startFailure;

void requireStarted() {
    switch (stage) {
    case Stage::Loaded:
        return;
    case Stage::NotLoaded:
        throw core::Exception("stockplugin has not been loaded");
    case Stage::StartFailed:
        throw core::Exception("stockplugin could not start: " + startFailure);
    case Stage::Exited:
        throw core::Exception("stockplugin has been shut down by LibExit; load it again to use it");
    }
}

// "LANGUAGE" read as a whole number; 1 (Portuguese) when missing, not a whole number or not a language.
int interfaceLanguage(const core::StringList& params) {
    int64_t language = 0;
    if (!core::TryStrToInt(params.value("LANGUAGE"), language) || language < widgets::LanguageDispatcher::Portuguese ||
        language > widgets::LanguageDispatcher::English)
        return widgets::LanguageDispatcher::Portuguese;
    return static_cast<int>(language);
}

}  // namespace

void CarregaBiblioteca() noexcept {
    startFailure.clear();
    try {
        IniciaBiblioteca();
        stage = Stage::Loaded;
    } catch (const std::exception& e) {
        startFailure = e.what();
        stage = Stage::StartFailed;
    } catch (...) {
        startFailure = "unknown error";
        stage = Stage::StartFailed;
    }
}

void IniciaBiblioteca() {
    // The long-lived objects, created in this order and freed by LibExit in the same order.
    DataModule_Library = std::make_unique<TDataModule_Library>(TDataModule_Library::hostTranslationFile());

    core::formatSettings().shortDateFormat = "dd/mm/yyyy";
}

void DBSync(const KirvoHostHandle* hostHandle) {
    requireStarted();
    widgets::Application& application = widgets::Application::instance();
    application.createHandle();
    // Unhandled exceptions of the forms go to the application's plain error box.
    application.onException = nullptr;

    sql::Database& database = DataModule_Library->Database1;
    database.close();
    database.adoptHandle(hostHandle);
    const std::string parameters = hostdb::LeParametrosSessao();
    // Parameters can be replaced only while detached.
    database.close();
    database.setParams(core::StringList(parameters));
    database.adoptHandle(hostHandle);

    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(interfaceLanguage(database.params()));
}

void Ex_F_REstoqueGeral([[maybe_unused]] bool modal) {
    requireStarted();
    throw core::Exception("EST03 report form is not available in this build");
}

void LibExit() {
    // In the order the start-up block created them.
    DataModule_Library.reset();
    stage = Stage::Exited;
}

void DescarregaBiblioteca() noexcept { DataModule_Library.reset(); }

}  // namespace stockplugin
