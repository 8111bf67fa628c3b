#pragma once

#include "stockreport/Est03Fontes.h"

namespace stockreport {

class Est03Consultas;

// The run's queries taken from the report's query set: the break's summary query opened with the run's
// parameters, its box lists by name.
class Est03FontesConsultas : public Est03Fontes {
public:
    explicit Est03FontesConsultas(Est03Consultas& consultas) : consultas_(consultas) {}

    sql::Dataset& abreResumo(int quebra) override;
    sql::Dataset* lista(int quebra, bool enderecadas) override;

private:
    Est03Consultas& consultas_;
};

}  // namespace stockreport
