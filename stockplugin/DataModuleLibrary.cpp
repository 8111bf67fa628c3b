/*
 * Sets up the plug-in's data module. It wires Database1's after-connect handler and loads the
 * localizer's optional translation file. On request, it wraps the localizer in a translator that
 * is installed only while the plug-in's forms show. The after-connect step enables the role, sets
 * the national-language parameters and selects the company on each connection of the module's own.
 * SetEmpresa selects a company on the shared session.
 */
#include "stockplugin/DataModuleLibrary.h"

#include <filesystem>

#include "platform/core/Exceptions.h"
#include "platform/sql/Query.h"
#include "hostdb/HostRoutines.h"
#include "hostdb/RolePassword.h"
#include "stockplugin/PackTranslator.h"
#include "stockreport/Connection.h"

namespace stockplugin {

std::unique_ptr<TDataModule_Library> DataModule_Library;

using hostdb::runSetEmpresa;

TDataModule_Library::TDataModule_Library(std::string translationFile) : translationFile_(std::move(translationFile)) {
    // The handler captures this; the module cannot be copied, so the pointer stays valid for as
    // long as Database1 lives.
    Database1.afterConnect = [this](sql::Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

std::string TDataModule_Library::hostTranslationFile() {
    std::error_code error;
    // /proc/self/exe names the running process's executable, which is the host's and not this
    // shared library's.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw core::Exception("Cannot find the host's executable: " + error.message());
    return (executable.parent_path() / "traducaodevexpress.ini").string();
}

void TDataModule_Library::DataModuleCreate() { cxLocalizer.loadOptionalFile(translationFile_); }

void TDataModule_Library::serveQtTexts() {
    // At most one translator is made; while the localizer is inactive none is made, and a later
    // call checks again.
    if (qtTexts_ || !cxLocalizer.active())
        return;
    qtTexts_ = std::make_unique<widgets::TranslatorWhileShown>(std::make_unique<PackTranslator>(cxLocalizer));
}

void TDataModule_Library::Database1AfterConnect(sql::Database& sender) {
    sql::Query query(stockreport::Data_Base);
    // The role is enabled first, so the statements that follow run with it.
    hostdb::EnableRole(query);
    query.addLine("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    query.execSQL();
    // An own connection selects company 1 when "DEFAULT COMPANY" is missing, empty or not a number.
    runSetEmpresa(query, hostdb::DefaultCompany(sender.params(), 1));
}

// The code is passed as given; the default-company rule of an own connection does not apply here.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    sql::Query query(stockreport::Data_Base);
    runSetEmpresa(query, codigo_empresa);
}

}  // namespace stockplugin
