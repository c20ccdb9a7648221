// Planar curves on the zero solver: what the tangent-circle and skeleton
// functions share (curves as E2 B-splines, the centre's coordinate lines,
// boxes, and the solver's points as a point chain).
#ifndef VORN_MVAR_PLANAR_COMMON_H
#define VORN_MVAR_PLANAR_COMMON_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "mvar/inter_common.h"

namespace vorn::mvar::inter
{

// The curve as a planar (E2) B-spline.
inline CrvPtr PlanarBsp(const CagdCrvStruct *Crv)
{
    CrvPtr bsp = CrvPtr(CAGD_IS_BEZIER_CRV(Crv) ? CagdCnvrtBzr2BspCrv(Crv) : CagdCrvCopy(Crv));
    if (bsp == nullptr)
        return CrvPtr(nullptr);
    return CrvPtr(CagdCoerceCrvTo(bsp.get(), CAGD_PT_E2_TYPE, FALSE));
}

// The linear E2 curve s -> (s, 0) (Axis 1) or (0, s) (Axis 2) over [Lo, Hi].
inline CrvPtr Coordinate(int Axis, double Lo, double Hi)
{
    CrvPtr line = CrvPtr(BspCrvNew(2, 2, CAGD_PT_E2_TYPE));
    if (line == nullptr)
        return line;
    line->Points[1][0] = line->Points[2][0] = line->Points[1][1] = line->Points[2][1] = 0.0;
    line->Points[Axis][0] = Lo;
    line->Points[Axis][1] = Hi;
    line->KnotVector[0] = line->KnotVector[1] = Lo;
    line->KnotVector[2] = line->KnotVector[3] = Hi;
    return line;
}

inline void PlanarBox(const CagdCrvStruct *Crv, double Lo[2], double Hi[2])
{
    Lo[0] = Lo[1] = HUGE_VAL;
    Hi[0] = Hi[1] = -HUGE_VAL;
    for (int i = 0; i < Crv->Length; ++i)
        for (int c = 0; c < 2; ++c) {
            Lo[c] = std::min(Lo[c], Crv->Points[c + 1][i]);
            Hi[c] = std::max(Hi[c], Crv->Points[c + 1][i]);
        }
}

// Points of a solve as a chain of Dim-coordinate points (Extra more, zeroed).
inline MvarPtStruct *ToPtList(const std::vector<zeros::Point> &Pts, int Dim, int Extra)
{
    MvarPtStruct *head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        MvarPtStruct *p = MvarPtNew(Dim + Extra);
        if (p == nullptr)
            break;
        std::fill(p->Pt, p->Pt + Dim + Extra, 0.0);
        std::copy(it->begin(), it->begin() + Dim, p->Pt);
        p->Pnext = head;
        head = p;
    }
    return head;
}

} // namespace vorn::mvar::inter

#endif
