/*
 * Copies the points that pass Keep into new polylines, cutting at each rejected point, then frees
 * the input.
 */
#include "polyline_split.h"

namespace vorn
{

MvarPolylineStruct *SplitPolylinesWhere(MvarPolylineStruct *Curves,
                                        const std::function<bool(const MvarPtStruct *)> &Keep)
{
    MvarPolylineStruct *kept = nullptr, **tail = &kept;
    for (const MvarPolylineStruct *pl = Curves; pl != nullptr; pl = pl->Pnext) {
        MvarPtStruct *run = nullptr, **runTail = &run;
        const auto flush = [&]() {
            // A lone point is freed, not kept: pass, pass, fail, pass gives one polyline of two
            // points.
            if (run != nullptr && run->Pnext != nullptr) {
                *tail = MvarPolylineNew(run);
                tail = &(*tail)->Pnext;
            } else {
                MvarPtFreeList(run);
            }
            run = nullptr;
            // Otherwise the next copy would be linked onto the finished run.
            runTail = &run;
        };
        for (const MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext) {
            if (!Keep(p)) {
                flush();
                continue;
            }
            *runTail = MvarPtCopy(p);
            runTail = &(*runTail)->Pnext;
        }
        // No rejected point closes a run that reaches the polyline's end.
        flush();
    }
    MvarPolylineFreeList(Curves);
    return kept;
}

} // namespace vorn
