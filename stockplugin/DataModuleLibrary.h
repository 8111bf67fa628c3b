#pragma once

#include <memory>
#include <string>

#include "platform/sql/Database.h"
#include "platform/widgets/LanguageDispatcher.h"
#include "platform/widgets/TranslatorWhileShown.h"
#include "stockplugin/PackLocalizer.h"
#include "stockreport/Connection.h"

namespace stockplugin {

// The plug-in's data module: the database "Data_Base" through which every query of the plug-in runs
// (detached until DBSync attaches it to the host's session), the language dispatcher of the translated
// forms, and the component pack's localizer fed from the optional translation file.
class TDataModule_Library {
public:
    // Runs the creation handler, which loads the translation file at that path when it exists.
    explicit TDataModule_Library(std::string translationFile);
    ~TDataModule_Library() = default;
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    // Languages 1 Portuguese, 2 Spanish, 3 English; 1 at creation.
    widgets::LanguageDispatcher siLangDispatcher_Main;
    // No server, user or password of its own: DBSync gives it the host's session and parameters.
    sql::Database Database1{stockreport::Data_Base};
    PackLocalizer cxLocalizer;

    // From now on, while a form of the plug-in is shown, Qt's own texts come from the translation file
    // (nothing when the localizer is inactive). Needs Qt's application object; a second call does nothing.
    void serveQtTexts();

    // Selects the company of the database session.
    void SetEmpresa(double codigo_empresa);

    // The folder of the host's executable (the process's, not this library's) and the file name.
    static std::string hostTranslationFile();

private:
    void DataModuleCreate();
    // Runs only when Database1 opens a connection of its own: role, national-language settings, company.
    void Database1AfterConnect(sql::Database& sender);

    std::string translationFile_;
    std::unique_ptr<widgets::TranslatorWhileShown> qtTexts_;
};

// Created at load, freed by LibExit.
extern std::unique_ptr<TDataModule_Library> DataModule_Library;

}  // namespace stockplugin
