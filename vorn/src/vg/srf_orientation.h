// The "SrfPolylines" list in which surface isolines reach the draw callback:
// the isolines first, then (when the state asks for orientation) coloured
// marks showing each surface's u, v and normal directions.
#ifndef VORN_VG_SRF_ORIENTATION_H
#define VORN_VG_SRF_ORIENTATION_H

#include "vg/srf_grid_eval.h"
#include "vp.h"

namespace vorn::vg {

// Name of the list (the program compares it without case).
constexpr const char *kSrfPolylinesName = "SrfPolylines";

// Three polylines from the middle of E's domain: along Su (red), along Sv
// (green) and along the unit normal (blue), each a tenth of the control
// mesh's extent long, with RGB colours on every vertex. Appended to List as
// three polyline objects; nothing when the point or a direction is undefined.
void AppendOrientationMarks(const SrfEvaluator &E, VPObjectStruct *List);

// The list: Isolines (owned; an empty polyline object stands in for none, so
// that the marks never come first) followed by the marks of every evaluator
// when Orientation. Null when there is nothing to show.
template <typename EvalRange>
VPObjectStruct *SrfPolylinesList(VPObjectStruct *Isolines, const EvalRange &Evals,
                                 bool Orientation);

// ---- Implementation of the template.
template <typename EvalRange>
VPObjectStruct *SrfPolylinesList(VPObjectStruct *Isolines, const EvalRange &Evals,
                                 bool Orientation)
{
    if (Isolines == nullptr && !Orientation)
        return nullptr;
    VPObjectStruct *list = VPGenListObject(kSrfPolylinesName, nullptr, nullptr);
    if (list == nullptr) {
        VPFreeObject(Isolines);
        return nullptr;
    }
    VPListObjectAppend(list, Isolines != nullptr ? Isolines : VPGenPOLYLINEObject(nullptr));
    if (Orientation)
        for (const SrfEvaluator *e : Evals)
            AppendOrientationMarks(*e, list);
    if (Isolines == nullptr && VPListObjectLength(list) < 2) {
        VPFreeObject(list);
        return nullptr;
    }
    return list;
}

} // namespace vorn::vg

#endif
