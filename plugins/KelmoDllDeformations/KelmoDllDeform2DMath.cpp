// The arithmetic of the planar deformation, apart from the host.
#include "KelmoDllDeform2DMath.h"

#include <cmath>
#include <vector>

#include "geom_map_pts.h"

// Finds the handle nearest to a point, limits a drag to one direction, and carries points into the
// parameter form and back. KelmoDeform2DPtToParam turns P into (u, v, h) over the corner
// quadrilateral, and KelmoDeform2DParamToPt reads that triple through the deformed surface, so
// moved handles move the object. Both work in place; the first expects P and the corners in a
// frame whose z axis is the plane normal.
int KelmoDeform2DClosestHandle(const double Pt[3], const std::vector<const double *> &Handles)
{
    int best = -1;
    double bestDist = VORN_INFINITY;
    for (size_t i = 0; i < Handles.size(); i++) {
        double d = 0;
        for (int c = 0; c < 3; c++)
            d += (Handles[i][c] - Pt[c]) * (Handles[i][c] - Pt[c]);
        // The strict comparison keeps the first of equally near handles, and an empty list leaves
        // -1.
        if (d < bestDist)
            bestDist = d, best = static_cast<int>(i);
    }
    return best;
}

bool KelmoDeform2DDragTarget(int Mode, const double Press[3], const double P[3],
                             const double Up[3], const double ProjDir[3], double Result[3])
{
    if (Mode != kDeform2DModeX && Mode != kDeform2DModeY) {
        for (int c = 0; c < 3; c++)
            Result[c] = P[c];
        return true;
    }
    // Mode Y moves along Up, mode X along Up x ProjDir. With Up (0, 1, 0) and ProjDir (0, 0, 1), X
    // gives (1, 0, 0), so a drag from (1, 1, 0) to (4, 6, 0) ends at (4, 1, 0).
    double d[3] = {Up[0], Up[1], Up[2]};
    if (Mode == kDeform2DModeX) {
        d[0] = Up[1] * ProjDir[2] - Up[2] * ProjDir[1];
        d[1] = Up[2] * ProjDir[0] - Up[0] * ProjDir[2];
        d[2] = Up[0] * ProjDir[1] - Up[1] * ProjDir[0];
    }
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Reached for a zero Up or, in mode X, for Up parallel to ProjDir; Result is not written.
    if (len < 1e-30) {
        VornWarningMsg("Attempt to normalize a zero length vector\n");
        return false;
    }
    double along = 0;
    for (int c = 0; c < 3; c++) {
        d[c] /= len;
        along += d[c] * (P[c] - Press[c]);
    }
    for (int c = 0; c < 3; c++)
        Result[c] = Press[c] + d[c] * along;
    return true;
}

void KelmoDeform2DPtToParam(KelmoDeform2DMapStruct &Map, double P[3])
{
    const double q[3] = {P[0], P[1], -Map.Plane[3]};
    const double h = P[2] + Map.Plane[3];
    double uv[2][2];
    const int n = GMInverseBilinearMap(Map.Pt00, Map.Pt10, Map.Pt01, Map.Pt11, q, uv);
    double u = 0, v = 0;
    // Without a solution (u, v) stays (0, 0), which does not count as outside. Both flags are set
    // here but not cleared, so one Map collects them over many points.
    if (n == 0)
        Map.InverseFailed = true;
    else
        u = uv[0][0], v = uv[0][1];
    if (u < 0 || u > 1 || v < 0 || v > 1)
        Map.Outside = true;
    P[0] = u, P[1] = v, P[2] = h;
}

namespace
{

// A Bezier surface of E3 (or E2) points at any (u, v), also outside the unit
// square (the kernel's evaluator refuses that): de Casteljau, which
// extrapolates the polynomial.
bool EvalBezierAnywhere(const CagdSrfStruct *Srf, double u, double v, double Pt[3])
{
    if (Srf == nullptr || Srf->GType != CAGD_SBEZIER_TYPE || CAGD_IS_RATIONAL_PT(Srf->PType))
        return Srf != nullptr && CagdSrfEvalToE3(Srf, u, v, Pt);
    const int nu = Srf->ULength, nv = Srf->VLength;
    const int coords = CAGD_NUM_OF_PT_COORD(Srf->PType);
    std::vector<double> row(static_cast<size_t>(nu)), col(static_cast<size_t>(nv));
    for (int c = 0; c < 3; c++) {
        if (c >= coords) {
            Pt[c] = 0;
            continue;
        }
        // Points[0] is kept for weights, so coordinate c is at c + 1. Each row in u shrinks to one
        // value, leaving a control polygon in v.
        for (int j = 0; j < nv; j++) {
            for (int i = 0; i < nu; i++)
                row[i] = Srf->Points[c + 1][j * nu + i];
            for (int k = nu - 1; k > 0; k--)
                for (int i = 0; i < k; i++)
                    row[i] = (1 - u) * row[i] + u * row[i + 1];
            col[j] = row[0];
        }
        for (int k = nv - 1; k > 0; k--)
            for (int j = 0; j < k; j++)
                col[j] = (1 - v) * col[j] + v * col[j + 1];
        Pt[c] = col[0];
    }
    return true;
}

} // namespace

void KelmoDeform2DParamToPt(const KelmoDeform2DMapStruct &Map, double P[3])
{
    // The borders 0 and 1 count as inside. With InteriorOnly, points beyond them follow the
    // bilinear surface instead of the extrapolated deformation.
    const bool outside = P[0] < 0 || P[0] > 1 || P[1] < 0 || P[1] > 1;
    const CagdSrfStruct *srf = Map.InteriorOnly && outside ? Map.Bilinear : Map.Deform;
    double s[3];
    if (!EvalBezierAnywhere(srf, P[0], P[1], s))
        return;
    const double h = P[2];
    // Height is added along the plane's normal, not the surface's own: s = (2, 1, -3), h = 2 and
    // normal (0, 0, 1) give (2, 1, -1).
    for (int c = 0; c < 3; c++)
        P[c] = s[c] + h * Map.Plane[c];
}
