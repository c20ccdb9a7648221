// Picking the displayed control points and knot marks, dragging knots, and
// the pick filters around a drag.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "SplineEdit.h"
#include "VrnMdlrHostWords.h"
#include "vp.h"

namespace SplineEdit
{
namespace
{

// Finds the control point or knot nearest a position, drags a knot along its axis, and switches
// the host's pick masks around a drag. The knot domain maps linearly onto a straight axis:
// NearestKnot goes from knot value to position, and DragKnot inverts that. DragKnot also hands
// back the knot's new index, which the next move needs. SavePickFilters has to run before the
// other filter functions overwrite the masks.
constexpr int kPolygonalGeom = 1;
constexpr double kInfinity = 2.3197171528332553e25;

// The domain [T0, T1] of a knot table: false when it is empty.
bool Domain(const KelmoMdlrDllListValsClass &Knots, int Order, double &T0, double &T1)
{
    const int n = Knots.GetLength();
    // The domain runs from knot Order - 1 to knot n - Order: indices 2 and 4 for order 3 and 7
    // knots. With fewer than 2 * Order knots the end would not come after the start.
    if (Order < 1 || n < 2 * Order)
        return false;
    T0 = Knots.GetNumber(Order - 1);
    T1 = Knots.GetNumber(n - Order);
    return T1 > T0;
}

double Dist2(const double A[3], const double B[3])
{
    return (A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
           (A[2] - B[2]) * (A[2] - B[2]);
}

} // namespace

int NearestTablePoint(KelmoMdlrDllListValsClass &Table, const double Coord[3],
                      double PickDistance)
{
    int best = -1;
    double bestDist = PickDistance * PickDistance;
    for (int i = 0; i < Table.GetLength(); i++) {
        const CagdCtlPtStruct *p = Table.GetCtlPt(i);
        const bool rational = CAGD_IS_RATIONAL_PT(p->PtType);
        const int coords = CAGD_NUM_OF_PT_COORD(p->PtType);
        // Rational points hold weighted coordinates, so the position needs the division; a zero
        // weight leaves them undivided.
        const double w = rational && p->Coords[0] != 0 ? p->Coords[0] : 1.0;
        double at[3] = {0, 0, 0};
        for (int c = 0; c < 3 && c < coords; c++)
            at[c] = p->Coords[c + 1] / w;
        const double d = Dist2(at, Coord);
        // Strict, so a point exactly PickDistance away is not picked, and the first of equally
        // near points wins.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

int NearestKnot(const KelmoMdlrDllListValsClass &Knots, int Order, const KnotAxis &Axis,
                const double Coord[3])
{
    double t0, t1;
    if (!Domain(Knots, Order, t0, t1))
        return -1;
    int best = -1;
    double bestDist = kInfinity;
    // Only knots between the two domain ends are candidates: order 3 with 7 knots leaves index 3,
    // with 6 knots none, giving -1.
    for (int i = Order; i <= Knots.GetLength() - Order - 1; i++) {
        const double f = (Knots.GetNumber(i) - t0) / (t1 - t0);
        double at[3];
        for (int c = 0; c < 3; c++)
            at[c] = Axis.Start[c] + f * (Axis.End[c] - Axis.Start[c]);
        const double d = Dist2(at, Coord);
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

bool DragKnot(KelmoMdlrDllListValsClass *Knots, int Order, int &Index, const KnotAxis &Axis,
              const double Coord[3], double PickDistance)
{
    double t0, t1;
    double a[3], r[3];
    for (int c = 0; c < 3; c++) {
        a[c] = Axis.End[c] - Axis.Start[c];
        r[c] = Coord[c] - Axis.Start[c];
    }
    const double aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
    // A zero-length axis would divide by zero below; each refusal comes before the table is
    // touched.
    if (aa <= 0 || !Domain(*Knots, Order, t0, t1) || Index < 0 || Index >= Knots->GetLength())
        return false;
    // Projects Coord onto the axis: with an axis from x = 0 to 10, domain [0, 2] and Coord at x =
    // 5, t = 0 + 2 * 50 / 100 = 1, whatever its y and z.
    double t = t0 + (t1 - t0) * (a[0] * r[0] + a[1] * r[1] + a[2] * r[2]) / aa;
    for (int i = 0; i < Knots->GetLength(); i++)
        if (i != Index && std::fabs(t - Knots->GetNumber(i)) < PickDistance) {
            // PickDistance is compared with knot values here, not lengths. Taking the first close
            // knot's exact value makes a multiple knot.
            t = Knots->GetNumber(i);
            break;
        }
    Knots->SetNumber(Index, t);
    Knots->Sort(sizeof(double), CompareReals);
    // The dragged knot may have passed a neighbour: follow its value, or the
    // next move would overwrite that neighbour and lose a knot. Among equal
    // values the last is taken, the one nearest to where it came from above.
    int moved = -1;
    for (int i = 0; i < Knots->GetLength(); i++)
        if (Knots->GetNumber(i) == t && (moved < 0 || std::abs(i - Index) < std::abs(moved - Index)))
            moved = i;
    Index = moved;
    return true;
}

PickFilters SavePickFilters(VrnMdlrFuncInfoStruct *FI)
{
    PickFilters saved;
    saved.Geom = KelmoMdlrDllPickGeomObjTypeMask(FI, VRN_MDLR_PICK_QUERY_GEOM);
    saved.Kind = KelmoMdlrDllPickKelmoObjTypeMask(FI, VRN_MDLR_PICK_QUERY_KIND);
    // Saved keeps the kind mask from before this bit is added, so a restore brings back the
    // original.
    KelmoMdlrDllPickKelmoObjTypeMask(FI, saved.Kind | VRN_MDLR_KIND_TEMPORARY);
    return saved;
}

void RestorePickFilters(VrnMdlrFuncInfoStruct *FI, const PickFilters &Saved)
{
    KelmoMdlrDllPickKelmoObjTypeMask(FI, Saved.Kind);
    KelmoMdlrDllPickGeomObjTypeMask(FI, Saved.Geom);
}

void PickDisplayedOnly(VrnMdlrFuncInfoStruct *FI)
{
    KelmoMdlrDllPickKelmoObjTypeMask(FI, VRN_MDLR_KIND_TEMPORARY);
    KelmoMdlrDllPickGeomObjTypeMask(FI, kPolygonalGeom);
}

void PickWhileDragging(VrnMdlrFuncInfoStruct *FI, const PickFilters &Saved, int EditedGeomBit)
{
    KelmoMdlrDllPickKelmoObjTypeMask(FI, Saved.Kind);
    // Taking out the edited geometry's bit keeps the drag from picking geometry of that type.
    KelmoMdlrDllPickGeomObjTypeMask(FI, Saved.Geom & ~EditedGeomBit);
}

} // namespace SplineEdit
