// Circular arcs from a start point, a centre and an end point, turning a
// stated way round the centre (seen from +Z).
#include <cmath>

#include "cagd_conics.h"
#include "common/exception_guard.h"

namespace {

constexpr double kToDegrees = 180.0 / M_PI;

// The counter-clockwise arc from angle A to angle B (degrees, B <= A wraps),
// at the radius of Start and the height of Center.
CagdCrvStruct *ArcBetween(const CagdPtStruct *Start, const CagdPtStruct *Center,
                          const CagdPtStruct *End, bool Clockwise)
{
    if (Start == nullptr || Center == nullptr || End == nullptr) {
        VornCagdFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    const double *s = Start->Pt, *c = Center->Pt, *e = End->Pt;
    const double radius = std::hypot(s[0] - c[0], s[1] - c[1]);
    const double startAngle = std::atan2(s[1] - c[1], s[0] - c[0]) * kToDegrees;
    const double endAngle = std::atan2(e[1] - c[1], e[0] - c[0]) * kToDegrees;
    // A clockwise arc is the counter-clockwise one from End back to Start,
    // reversed.
    CagdCrvStruct *arc = Clockwise ? CagdCrvCreateArc(c, radius, endAngle, startAngle)
                                   : CagdCrvCreateArc(c, radius, startAngle, endAngle);
    if (arc == nullptr || !Clockwise)
        return arc;
    CagdCrvStruct *reversed = CagdCrvReverse(arc);
    CagdCrvFree(arc);
    return reversed;
}

} // namespace

extern "C" {

CagdCrvStruct *CagdCrvCreateArcCW(const CagdPtStruct *Start, const CagdPtStruct *Center,
                                  const CagdPtStruct *End)
try {
    return ArcBetween(Start, Center, End, true);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdCrvCreateArcCCW(const CagdPtStruct *Start, const CagdPtStruct *Center,
                                   const CagdPtStruct *End)
try {
    return ArcBetween(Start, Center, End, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
