// A surface's knot lines: polylines to look at, or the iso-curves themselves
// (u lines, then v lines) in one curve object.
#include "VornBindKnotLines.h"

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "srf_knot_lines.h"

namespace {

// Polylines no farther than this from the lines they draw.
constexpr double kKnotLineTol = 0.001;

VPObjectStruct *NoLines()
{
    VornNonFatalError("FFKntLns: unable to compute knot lines for given object");
    return nullptr;
}

} // namespace

VPObjectStruct *Freeform2KnotLinesCurves(VPObjectStruct *FreeForm, const double *AsPolylines)
{
    if (!VP_IS_SRF_OBJ(FreeForm))
        return NoLines();
    if (VornBindRound(*AsPolylines) != 0) {
        VPPolygonStruct *lines = CagdSrf2KnotLines(FreeForm->U.Srfs, kKnotLineTol);
        if (lines == nullptr)
            return NoLines();
        VPObjectStruct *obj = VPGenPOLYLINEObject(lines);
        return obj;
    }
    CagdCrvStruct *u = nullptr, *v = nullptr;
    if (!CagdSrf2KnotCurves(FreeForm->U.Srfs, &u, &v))
        return NoLines();
    CagdCrvStruct *all = static_cast<CagdCrvStruct *>(CagdListAppend(u, v));
    if (all == nullptr)
        return NoLines();
    return VPGenCRVObject(all);
}
