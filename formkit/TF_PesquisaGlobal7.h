#pragma once

#include <string>

#include "formkit/TF_PesquisaGlobal5.h"

namespace formkit {

// The single-select search dialog as the trace plug-in builds it in: the same dialog on the plug-in's
// own connection, whose grid shows a buffered copy of the query's rows, reopened after every rewrite.
class TF_PesquisaGlobal7 : public TF_PesquisaGlobal5 {
public:
    explicit TF_PesquisaGlobal7(const std::string& databaseName, QWidget* owner = nullptr);
};

// The long-lived instance of the trace plug-in.
extern TF_PesquisaGlobal7* F_PesquisaGlobal7;

}  // namespace formkit
