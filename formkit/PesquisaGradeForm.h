#pragma once

#include <string>

#include "formkit/PesquisaForm.h"

namespace widgets {
class DataGrid;
}

namespace formkit {

// What tells the grid dialogs apart, beyond the frame's differences.
struct ModeloGrade {
    ModeloPesquisa frame;
    bool esconderRowid = true;     // ROWID columns are hidden in the grid after every opening
    bool rowidForaDaLista = true;  // the field list leaves ROWID out
    bool autoEscolha = true;       // a search finding one row confirms, two or more stop silently
    bool multiplaSelecao = false;
};

// The search dialogs whose result is a data grid `DBGrid1`: the caller's SELECT wrapped by the search
// contract, the search from the panel, the sort by a clicked column title, confirmation by double click.
class PesquisaGradeForm : public PesquisaForm {
public:
    widgets::DataGrid* DBGrid1 = nullptr;

protected:
    PesquisaGradeForm(QWidget* owner, const std::string& databaseName, ModeloGrade modelo);

    QWidget& grade() override;
    void B_LocalizaClick() override;

    // The first steps of an `Open`: the query text, the statement parameters, the unfiltered opening, the
    // field and operator lists (with the search panel) and the Tag that the show handler reads. Raises
    // when the SELECT fails or a position is outside its list or the result.
    void preparar(const std::string& sql, int resultField, int defaultField, int defaultOperator, bool comBusca,
                  const std::string& orderField, const ParametrosSql& parametros);
    // Column `resultField` (1-based among all columns) of a row, as text (a null is empty).
    std::string textoDe(int linha, int resultField);

private:
    void DBGrid1TitleClick(const std::string& campo);
    void ligarGrade();

    ModeloGrade modelo_;
};

}  // namespace formkit
