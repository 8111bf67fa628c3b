#include "formkit/TCF_Global_Form7.h"

#include <algorithm>

#include "formkit/TeclaEnter.h"
#include "platform/core/Exceptions.h"
#include "platform/sql/Dataset.h"

namespace formkit {

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner)
    : widgets::Form(owner), barra_(*this),
      border_(new FormBorder(*this, FormBorder::Style::Single,
                             FormBorder::biSystemMenu | FormBorder::biMinimize | FormBorder::biMaximize)) {
    setName("CF_Global_Form7");
    setFormClass("TCF_Global_Form7");
    setCaption("<Inserir um Título>");
    keyPreview = true;
    Template_Separator1 = barra_.adicionarDivisor("Template_Separator1");
    onKeyPress = [this](QObject& sender, QChar& key) { FormKeyPress(sender, key); };
}

void TCF_Global_Form7::FormKeyPress(QObject&, QChar& key) { TeclaEnter(*this, key, EnterNoMemo::ProximoCampo); }

void TCF_Global_Form7::SetFlagField(sql::Dataset& DataSet, const std::vector<std::string>& Field,
                                    sql::ProviderFlags Flags) {
    for (const std::string& nome : Field) {
        sql::Field& campo = DataSet.fieldByName(nome);
        campo.providerFlags = Flags;
        campo.required = false;
    }
}

void TCF_Global_Form7::SetFlagKey(sql::Dataset& DataSet, const std::vector<std::string>& Keys) {
    for (const std::string& chave : Keys) {
        bool achou = false;
        for (int i = 0; i < DataSet.fieldCount() && !achou; ++i)
            achou = DataSet.field(i).fieldName() == chave;
        if (!achou)
            throw core::EDatabaseError("Field '" + chave + "' not found");
    }
    for (int i = 0; i < DataSet.fieldCount(); ++i) {
        sql::Field& campo = DataSet.field(i);
        if (std::find(Keys.begin(), Keys.end(), campo.fieldName()) != Keys.end())
            campo.providerFlags = sql::pfInUpdate | sql::pfInWhere | sql::pfInKey;
        else
            campo.providerFlags &= ~static_cast<sql::ProviderFlags>(sql::pfInWhere);
    }
}

}  // namespace formkit
