#include "stockplugin/DataModuleLibrary.h"

#include <filesystem>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/sql/Query.h"
#include "hostdb/HostRoutines.h"
#include "hostdb/RolePassword.h"
#include "stockplugin/PackTranslator.h"
#include "stockreport/Connection.h"

namespace stockplugin {

std::unique_ptr<TDataModule_Library> DataModule_Library;

namespace {

using hostdb::runSetEmpresa;

// The company an own connection selects: "DEFAULT COMPANY" in the library's number format, else 1.
double defaultCompany(const core::StringList& params) {
    double company = 0;
    return core::TryStrToFloat(params.value("DEFAULT COMPANY"), company) ? company : 1;
}

}  // namespace

TDataModule_Library::TDataModule_Library(std::string translationFile) : translationFile_(std::move(translationFile)) {
    Database1.afterConnect = [this](sql::Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate();
}

std::string TDataModule_Library::hostTranslationFile() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw core::Exception("Cannot find the host's executable: " + error.message());
    return (executable.parent_path() / "traducaodevexpress.ini").string();
}

void TDataModule_Library::DataModuleCreate() { cxLocalizer.loadOptionalFile(translationFile_); }

void TDataModule_Library::serveQtTexts() {
    if (qtTexts_ || !cxLocalizer.active())
        return;
    qtTexts_ = std::make_unique<widgets::TranslatorWhileShown>(std::make_unique<PackTranslator>(cxLocalizer));
}

void TDataModule_Library::Database1AfterConnect(sql::Database& sender) {
    sql::Query query(stockreport::Data_Base);
    hostdb::EnableRole(query);
    query.addLine("BEGIN KIRVO.SET_NLS_PARAMETERS; END;");
    query.execSQL();
    runSetEmpresa(query, defaultCompany(sender.params()));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    sql::Query query(stockreport::Data_Base);
    runSetEmpresa(query, codigo_empresa);
}

}  // namespace stockplugin
