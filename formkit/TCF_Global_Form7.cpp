/*
 * Provides the traceability base form and two static helpers. The constructor gives the form its
 * names, caption and divider. It turns key preview on and routes key presses through EnterKey, so
 * Enter moves the focus on. SetFlagField and SetFlagKey set provider flags on dataset fields.
 */
#include "formkit/TCF_Global_Form7.h"

#include <algorithm>

#include "formkit/EnterKey.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Dataset.h"

namespace formkit {

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner)
    : widgets::Form(owner), strip_(*this),
      border_(new FormBorder(*this, FormBorder::Style::Single,
                             FormBorder::biSystemMenu | FormBorder::biMinimize | FormBorder::biMaximize)) {
    setName("CF_Global_Form7");
    setFormClass("TCF_Global_Form7");
    setCaption("<Inserir um Título>");
    // Key preview lets FormKeyPress see Enter before the focused control does.
    keyPreview = true;
    Template_Separator1 = strip_.addDivider("Template_Separator1");
    onKeyPress = [this](QObject& sender, QChar& key) { FormKeyPress(sender, key); };
}

void TCF_Global_Form7::FormKeyPress(QObject&, QChar& key) { EnterKey(*this, key, EnterNoMemo::NextControl); }

void TCF_Global_Form7::SetFlagField(sql::Dataset& DataSet, const std::vector<std::string>& Field,
                                    sql::ProviderFlags Flags) {
    for (const std::string& name : Field) {
        // A missing name raises here; the fields earlier in the list have already been changed.
        sql::Field& field = DataSet.fieldByName(name);
        field.providerFlags = Flags;
        field.required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(sql::Dataset& DataSet, const std::vector<std::string>& Keys) {
    // The first pass only checks that every key exists, so a missing key raises before any flag is
    // touched.
    for (const std::string& key : Keys) {
        bool found = false;
        for (int i = 0; i < DataSet.fieldCount() && !found; ++i)
            found = DataSet.field(i).fieldName() == key;
        if (!found)
            throw core::EDatabaseError("Field '" + key + "' not found");
    }
    // Example: with Keys {"ID"}, field ID gets exactly pfInUpdate, pfInWhere and pfInKey, and any
    // other flags it had are dropped; field NOME only loses pfInWhere.
    for (int i = 0; i < DataSet.fieldCount(); ++i) {
        sql::Field& field = DataSet.field(i);
        if (std::find(Keys.begin(), Keys.end(), field.fieldName()) != Keys.end())
            field.providerFlags = sql::pfInUpdate | sql::pfInWhere | sql::pfInKey;
        else
            field.providerFlags &= ~static_cast<sql::ProviderFlags>(sql::pfInWhere);
    }
}

}  // namespace formkit
