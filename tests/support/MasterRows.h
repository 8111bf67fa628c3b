#pragma once

namespace testsupport {

class TestDatabase;

// The host's master rows the report fixtures stand on, written by the owner:
//   companies 1 "KIRVO ALIMENTOS" and 2 "FILIAL", both allowed to the test user;
//   warehouses 1 "CENTRAL" of company 1 and 2 "FILIAL" of company 2;
//   cold rooms id 11 (code and number 1, "RESFRIADOS", for sale, no address structure) and id 12 (code and
//   number 2, "BLOQUEIO", not for sale);
//   product lines 101 (code "1", "BOVINOS") and 102 (code "2", "MIUDOS").
void writeMasterRows(TestDatabase& db);

}  // namespace testsupport
