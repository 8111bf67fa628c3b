/*
 * Converts lengths between points, 72 per inch, and millimetres, 25.4 per inch: 36 points give
 * 12.7 mm.
 */
#pragma once

namespace report {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

constexpr double pointsToMillimetres(double points) { return points * kMillimetresPerInch / kPointsPerInch; }
constexpr double millimetresToPoints(double mm) { return mm * kPointsPerInch / kMillimetresPerInch; }

}  // namespace report
