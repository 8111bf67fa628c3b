#include "tests/support/MasterRows.h"

#include "tests/support/TestDatabase.h"

namespace testsupport {

void writeMasterRows(TestDatabase& db) {
    db.addCompany(1, "KIRVO ALIMENTOS");
    db.addCompany(2, "FILIAL");
    db.allowCompany(1);
    db.allowCompany(2);
    db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 1}, {"CODIGO_EMPRESA", 1}, {"NOME", "CENTRAL"}});
    db.insert("KIRVO_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 2}, {"CODIGO_EMPRESA", 2}, {"NOME", "FILIAL"}});
    db.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 11},
                                   {"CODIGO_CAMARA", 1},
                                   {"NUMERO_CAMARA", 1},
                                   {"DESCRICAO", "RESFRIADOS"},
                                   {"NAO_DISPONIVEL_VENDA", 0}});
    db.insert("KIRVO_MAT.CAMARA", {{"ID_CAMARA", 12},
                                   {"CODIGO_CAMARA", 2},
                                   {"NUMERO_CAMARA", 2},
                                   {"DESCRICAO", "BLOQUEIO"},
                                   {"NAO_DISPONIVEL_VENDA", 1}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 101}, {"CODIGO_LINHA", "1"}, {"DESCRICAO", "BOVINOS"}});
    db.insert("KIRVO_VEN.LINHA", {{"SEQUENCIAL_LINHA", 102}, {"CODIGO_LINHA", "2"}, {"DESCRICAO", "MIUDOS"}});
}

}  // namespace testsupport
