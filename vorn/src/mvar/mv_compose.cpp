// Composition MV(Map(s)) of a one-piece Bezier multivariate with any
// multivariate: the Bernstein basis of each direction of MV is expanded in
// the (homogeneous) coordinates of Map, symbolically, patch by patch.
#include <algorithm>
#include <cmath>

#include "common/bzr_coeffs.h"
#include "mvar/mv_grid.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;

namespace {

Grid Constant(const Grid &Layout, double Value)
{
    Grid g;
    g.CopyLayout(Layout);
    g.PType = CAGD_PT_E1_TYPE;
    for (int d = 0; d < Layout.Dim; ++d)
        g.Orders[d] = 1;
    g.Data.assign(static_cast<size_t>(Layout.NumCells()), Value);
    return g;
}

Grid Scaled(const Grid &G, double Scale)
{
    Grid out = G;
    for (double &v : out.Data)
        v *= Scale;
    return out;
}

// The control points of coordinate Coord (Euclidean) of Map within [a, b].
bool MapInside(const MvarMVStruct *Map, int Coord, double a, double b)
{
    const double tol = 1e-10 * std::max({1.0, std::fabs(a), std::fabs(b)});
    const bool rational = CAGD_IS_RATIONAL_PT(Map->PType);
    for (int i = 0; i < MVAR_CTL_MESH_LENGTH(Map); ++i) {
        const double v = rational ? Map->Points[Coord][i] / Map->Points[0][i] : Map->Points[Coord][i];
        if (!(v >= a - tol && v <= b + tol))
            return false;
    }
    return true;
}

} // namespace

extern "C" {

MvarMVStruct *MvarMVCompose(const MvarMVStruct *MV, const MvarMVStruct *Map, const int *Axes,
                            VornBType CheckDomain)
try {
    if (!CheckMV(MV) || !CheckMV(Map))
        return nullptr;
    const int dim = MV->Dim, mapCoords = CAGD_NUM_OF_PT_COORD(Map->PType);
    int axes[kMaxDim];
    for (int d = 0; d < dim; ++d) {
        axes[d] = Axes != nullptr ? Axes[d] : d + 1;
        if (axes[d] < 1 || axes[d] > mapCoords) {
            VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
            return nullptr;
        }
    }
    Grid mvGrid, mapGrid;
    if (!ToGrid(MV, nullptr, mvGrid) || !ToGrid(Map, nullptr, mapGrid))
        return nullptr;
    if (mvGrid.NumCells() != 1) {
        VornMvarFatalError(CAGD_ERR_BSPLINE_NO_SUPPORT);
        return nullptr;
    }
    for (int d = 0; d < dim; ++d)
        if (CheckDomain && !MapInside(Map, axes[d], mvGrid.Breaks[d].front(), mvGrid.Breaks[d].back())) {
            VornMvarFatalError(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }

    const bool mapRational = CAGD_IS_RATIONAL_PT(Map->PType);
    const bool rational = mapRational || CAGD_IS_RATIONAL_PT(MV->PType);
    const Grid w = mapRational ? ExtractCoord(mapGrid, 0) : Constant(mapGrid, 1.0);
    // Per direction the factors U^i V^(n - i) C(n, i), with U = (x - a w) /
    // (b - a) and V = w - U: the Bernstein basis times w^n.
    std::vector<std::vector<Grid>> basis(dim);
    int totalDegree = 0;
    for (int d = 0; d < dim; ++d) {
        const double a = mvGrid.Breaks[d].front(), b = mvGrid.Breaks[d].back();
        const Grid x = ExtractCoord(mapGrid, axes[d] - FirstCoord(Map->PType));
        const Grid u = Scaled(AddScalars(x, w, -a), 1.0 / (b - a));
        const Grid v = AddScalars(w, u, -1.0);
        const int n = mvGrid.Orders[d] - 1;
        totalDegree += n;
        std::vector<Grid> upow(n + 1), vpow(n + 1);
        upow[0] = vpow[0] = Constant(mapGrid, 1.0);
        for (int i = 1; i <= n; ++i) {
            upow[i] = MultScalars(upow[i - 1], u);
            vpow[i] = MultScalars(vpow[i - 1], v);
        }
        for (int i = 0; i <= n; ++i)
            basis[d].push_back(Scaled(MultScalars(upow[i], vpow[n - i]), vorn::bzr::Binomial(n, i)));
    }
    // Contract the coefficients direction by direction: terms[c] holds, for
    // every index of the directions not yet summed, a scalar grid.
    const int size = mvGrid.Size();
    std::vector<std::vector<Grid>> terms(size);
    const int points = mvGrid.PatchPoints();
    for (int c = 0; c < size; ++c)
        for (int i = 0; i < points; ++i)
            terms[c].push_back(Constant(mapGrid, mvGrid.Coef(0, c)[i]));
    for (int d = 0; d < dim; ++d) {
        const int k = mvGrid.Orders[d];
        for (int c = 0; c < size; ++c) {
            std::vector<Grid> next;
            for (size_t rest = 0; rest < terms[c].size() / k; ++rest) {
                Grid sum = MultScalars(basis[d][0], terms[c][rest * k]);
                for (int i = 1; i < k; ++i)
                    sum = AddScalars(sum, MultScalars(basis[d][i], terms[c][rest * k + i]), 1.0);
                next.push_back(std::move(sum));
            }
            terms[c] = std::move(next);
        }
    }
    const int numCoords = CAGD_NUM_OF_PT_COORD(MV->PType);
    const CagdPointType pType = CAGD_MAKE_PT_TYPE(rational, numCoords);
    Grid coords[CAGD_MAX_PT_SIZE];
    const int first = FirstCoord(MV->PType);
    for (int c = first; c <= numCoords; ++c)
        coords[c] = terms[c - first][0];
    if (rational && !CAGD_IS_RATIONAL_PT(MV->PType)) {
        // A polynomial MV over a rational map: the common w^N is the weight.
        Grid wn = Constant(mapGrid, 1.0);
        for (int i = 0; i < totalDegree; ++i)
            wn = MultScalars(wn, w);
        coords[0] = wn;
    }
    Grid result = Assemble(pType, coords);
    result.Bezier = mapGrid.Bezier;
    return FromGrid(result);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
