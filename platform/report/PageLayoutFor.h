#pragma once

#include <QPageLayout>

namespace report {

class Page;

// The Qt page layout of a generated page: its paper size, the orientation its shape gives, no margins (the
// Document already places everything on the paper).
QPageLayout pageLayoutFor(const Page& page);

}  // namespace report
