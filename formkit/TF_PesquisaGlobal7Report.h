#pragma once

#include <string>

#include "formkit/TF_PesquisaGlobal5Report.h"

namespace formkit {

// The grid search dialog as the trace plug-in builds it in: the same dialog on the plug-in's own
// connection, whose grid shows a buffered copy of the rows (marks never reach the database). The column
// the list receives is its own `ResultField`, counted from 0 among the data columns (0: the first), not
// the parameter record's. A change of either situation box, the user's too, re-filters without picking
// a row by itself, so the window never closes on it.
class TF_PesquisaGlobal7Report : public TF_PesquisaGlobal5Report {
public:
    explicit TF_PesquisaGlobal7Report(const std::string& databaseName, QWidget* owner = nullptr);

    int ResultField = 0;

protected:
    int resultPosition() const override { return ResultField + 1; }
    bool noAutoPick() const override;
    void FormShow() override;

private:
    void statusClick();

    bool vAtualizandoCheck = false;
};

// The long-lived instance of the trace plug-in.
extern TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report;

}  // namespace formkit
