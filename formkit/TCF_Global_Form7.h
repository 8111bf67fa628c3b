#pragma once

#include <string>
#include <vector>

#include "formkit/FormBorder.h"
#include "formkit/ToolBarStrip.h"
#include "platform/sql/Field.h"
#include "platform/widgets/Form.h"

class QFrame;

namespace sql {
class Dataset;
}

namespace formkit {

// The base form of the traceability plug-in: the toolbar strip with the divider `Template_Separator1`,
// caption "<Inserir um Título>", a single-line border, key preview on, and Enter handling that moves on
// from every control but a data grid, memos included. Its two flag operations serve descendants whose
// datasets feed a dataset provider.
class TCF_Global_Form7 : public widgets::Form {
public:
    explicit TCF_Global_Form7(QWidget* owner = nullptr);

    QFrame* Template_Separator1;

    ToolBarStrip& strip() { return strip_; }
    FormBorder& border() { return *border_; }

    // Enter: a data grid moves to its next column (wrapping); anywhere else the key is dropped and the
    // focus moves on.
    virtual void FormKeyPress(QObject& sender, QChar& key);

    // Gives each named field exactly these provider flags and clears its required mark, in order; a name
    // the dataset lacks raises its "not found" error, the fields before it keeping their new flags.
    static void SetFlagField(sql::Dataset& DataSet, const std::vector<std::string>& Field, sql::ProviderFlags Flags);
    // Makes the named fields (exact names) the record's key: each gets exactly pfInUpdate, pfInWhere and
    // pfInKey; every other field loses pfInWhere and keeps its other flags. A key the dataset lacks raises
    // before any flag changes, since updates would otherwise be written with no key in their WHERE clause.
    static void SetFlagKey(sql::Dataset& DataSet, const std::vector<std::string>& Keys);

private:
    ToolBarStrip strip_;
    FormBorder* border_;  // a child of the form
};

}  // namespace formkit
