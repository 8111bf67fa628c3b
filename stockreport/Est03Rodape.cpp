/*
 * Builds the shared footer on a 5.5 mm band: a rule, then one text row at 1.5 mm holding the
 * product name, the user, the print date and time, and the page description at the right edge.
 */
#include "stockreport/Est03Rodape.h"

#include "platform/report/Band.h"
#include "platform/report/Build.h"
#include "stockreport/Est03Elementos.h"
#include "stockreport/Est03Estilo.h"

namespace stockreport {

void Est03Rodape::monta(report::Band& rodape, const Opcoes& opcoes) {
    using namespace report::build;
    using report::Alignment;
    const double largura = opcoes.largura;
    rodape.setHeight(5.5);
    rule(rodape, "footerRule", 0, 0.5, largura);
    label(rodape, "footerProduct", "KALUMBRA Software", {0, 1.5, 35, 3.5}, font(8));
    label(rodape, "userCaption", "Usuário:", {40, 1.5, 13, 3.5}, font(8));
    // With usuarioTexto set, the user is an empty label filled later; otherwise it is bound to the
    // USUARIO data field.
    if (opcoes.usuarioTexto)
        label(rodape, elemento::kUsuario, "", {53, 1.5, 45, 3.5}, font(8));
    else
        dataText(rodape, elemento::kUsuario, "USUARIO", {53, 1.5, 45, 3.5}, font(8));
    label(rodape, "printCaption", opcoes.emissaoDoisPontos ? "Emissão:" : "Emissão", {100, 1.5, 14, 3.5}, font(8));
    systemValue(rodape, "printDateTime", report::SystemValue::Kind::PrintDateTime, {114, 1.5, 30, 3.5}, font(8),
                Alignment::Left, estilo::kEmissao);
    // The page text is right-aligned in the last 40 mm, starting at 157.3 for the default width.
    systemValue(rodape, "pageNumber", report::SystemValue::Kind::PageDescription, {largura - 40, 1.5, 40, 3.5}, font(8),
                Alignment::Right);
}

}  // namespace stockreport
