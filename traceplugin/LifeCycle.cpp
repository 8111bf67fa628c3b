#include "traceplugin/LifeCycle.h"

#include <QApplication>
#include <QCoreApplication>
#include <exception>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include "formkit/ExibeFormulario.h"
#include "formkit/TF_PesquisaGlobal7.h"
#include "formkit/TF_PesquisaGlobal7Report.h"
#include "hostdb/HostRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LibraryStage.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/widgets/Application.h"
#include "tracereport/Connection.h"
#include "tracereport/R200Run.h"
#include "tracereport/TF_RRastreabilidadeEstoqueFisicoProduto.h"
#include "traceplugin/MapeamentoDadosParaJSON.h"
#include "traceplugin/TGlobal_Library.h"
#include "traceplugin/ParameterText.h"

namespace traceplugin {

namespace {

core::LibraryStage stage("traceplugin");

void requireStarted() { stage.requireStarted(); }

// The report call and SetEmpresa need the connection DBSyncXE opens: without it they would run on a
// connection with no server, user or password.
void requireConnected() {
    requireStarted();
    if (!Global_Library->DBXConnection.connected())
        throw core::EDatabaseError("traceplugin is not connected to the database: the host must call DBSyncXE first");
}

// The refused company as the host passed it: "nan", "inf", "-inf" or the number with its fraction.
std::string companyText(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::setprecision(17) << value;
    return text.str();
}

template <class T>
void freeForm(T*& form) {
    if (!form)
        return;
    form->free();
    form = nullptr;
}

// Creates a long-lived dialog owned by the application; its global is cleared whoever frees it.
template <class T>
void createForm(T*& global) {
    global = widgets::Application::instance().createOwnedForm<T>(tracereport::DBXConnection);
    QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
}

void createLongLivedForms() {
    if (formkit::F_PesquisaGlobal7)
        return;
    createForm(formkit::F_PesquisaGlobal7);
    createForm(formkit::F_PesquisaGlobal7Report);
}

void freeLongLivedForms() {
    freeForm(formkit::F_PesquisaGlobal7);
    freeForm(formkit::F_PesquisaGlobal7Report);
}

}  // namespace

void OnLibraryLoad() noexcept {
    stage.start(
        [] {
            // The application object is made before the unload is booked, so that it outlives the unload.
            widgets::Application::instance();
            BuildApiFieldMaps();
            IniciaBiblioteca();
        },
        OnLibraryUnload);
}

void IniciaBiblioteca() {
    Global_Library = std::make_unique<TGlobal_Library>();
    // Dialogs need Qt's application object; a host that has none yet gets them at DBSyncXE, when the
    // library gets its window handle.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        createLongLivedForms();
    core::formatSettings().shortDateFormat = "dd/mm/yyyy";
}

void DBSyncXE(const char* parameterText) {
    requireStarted();
    widgets::Application::instance().createHandle();
    createLongLivedForms();

    const ParameterText parameters(parameterText);
    sql::Database& connection = Global_Library->DBXConnection;
    core::StringList params = connection.params();
    params.setValue("SERVER NAME", parameters.valor("SERVER NAME"));
    params.setValue("USER NAME", parameters.valor("USER NAME"));
    params.setValue("PASSWORD", parameters.valor("PASSWORD"));
    const std::string company = parameters.valor("DEFAULT COMPANY");
    const int companyIndex = params.indexOfName("DEFAULT COMPANY");
    if (company.empty()) {
        if (companyIndex >= 0)
            params.remove(companyIndex);
    } else {
        params.setValue("DEFAULT COMPANY", company);
    }
    // A company the session cannot keep is refused before the connection is touched.
    hostdb::DefaultCompany(params, 0);
    // Changing the parameters of an open connection closes it first.
    connection.close();
    connection.setParams(params);

    const std::string server = params.value("SERVER NAME");
    const std::string user = params.value("USER NAME");
    try {
        connection.open();
    } catch (const std::exception& e) {
        // A session whose preparation failed is not used: the calls that follow say "not connected".
        connection.close();
        connection.forgetParam("PASSWORD");
        throw core::EDatabaseError("Cannot connect to the database '" + core::MessagePrefix(server) + "' as user '" +
                                   core::MessagePrefix(user) + "': " + e.what());
    }
    // Opening read the password; the open connection needs it no more.
    connection.forgetParam("PASSWORD");
}

void SetEmpresa(double codigo_empresa) {
    requireStarted();
    hostdb::RequireWholeCompany(codigo_empresa, "SetEmpresa", companyText(codigo_empresa));
    requireConnected();
    Global_Library->SetEmpresa(codigo_empresa);
}

void Ex_F_RRastreabilidadeEstoqueFisicoProduto(bool modal) {
    requireConnected();
    auto* form = widgets::Application::instance().createForm(tracereport::F_RRastreabilidadeEstoqueFisicoProduto);
    form->runReport = [form](tracereport::R200Filter& filter, tracereport::R200Panel& panel, bool preview) {
        tracereport::runR200(filter, panel, preview, form);
    };
    formkit::ExibeFormulario(form, modal, tracereport::DBXConnection);
}

void LibExit() {
    freeLongLivedForms();
    Global_Library.reset();
    stage.exited();
}

void OnLibraryClose() noexcept { stage.closing(); }

void OnLibraryUnload() noexcept {
    // Forms can be freed only while Qt and its application object live; otherwise they go with the process.
    if (stage.closedByHost() && QCoreApplication::instance()) {
        freeLongLivedForms();
        widgets::Application::instance().shutdown();
    } else {
        widgets::Application::instance().leaveToProcess();
    }
    Global_Library.reset();
    FreeApiFieldMaps();
}

}  // namespace traceplugin
