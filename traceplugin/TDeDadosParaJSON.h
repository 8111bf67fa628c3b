#pragma once

#include <string>

namespace traceplugin {

// How a value is written in the outside traceability service's JSON record.
enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One mapping entry: a dataset column, the API field it fills and the JSON kind of its value.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)), FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const std::string& value) { FNomeColunaDataSet = value; }
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const std::string& value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

}  // namespace traceplugin
