// Multivariates as grids of Bezier patches: the form in which products, sums,
// rational derivatives and the zero solver work. A grid holds, per direction,
// the sorted breaks of the domain and whether the function may jump at each
// break, and per cell one Bezier patch of the common orders.
#ifndef VORN_MVAR_MV_GRID_H
#define VORN_MVAR_MV_GRID_H

#include <vector>

#include "mvar/mv_util.h"

namespace vorn::mvar {

struct Grid {
    int Dim = 0;
    CagdPointType PType = CAGD_PT_E1_TYPE;
    // Every source was one Bezier (or power) piece: the result may be Bezier.
    bool Bezier = false;
    int Orders[kMaxDim] = {0};
    std::vector<double> Breaks[kMaxDim];
    // Discont[d][b]: the function may jump at break b of direction d.
    std::vector<char> Discont[kMaxDim];
    // Cell after cell (direction 0 fastest), in each cell the stored
    // coordinates one after another, each a patch with direction 0 fastest.
    std::vector<double> Data;

    int Size() const { return CAGD_PT_SIZE(PType); }
    int Cells(int d) const { return static_cast<int>(Breaks[d].size()) - 1; }
    int NumCells() const;
    int PatchPoints() const;
    double *Coef(int Cell, int Coord) { return Data.data() + (static_cast<size_t>(Cell) * Size() + Coord) * PatchPoints(); }
    const double *Coef(int Cell, int Coord) const
    {
        return Data.data() + (static_cast<size_t>(Cell) * Size() + Coord) * PatchPoints();
    }
    // The same breaks and flags, no data.
    void CopyLayout(const Grid &Other);
};

// The domain breaks of every direction of MV (after opening its ends).
bool MVBreaks(const MvarMVStruct *MV, std::vector<double> *Breaks);
// Sorted union of breaks, values within a relative 1e-12 taken as one.
std::vector<double> UnionBreaks(const std::vector<double> &A, const std::vector<double> &B);

// The cell of Breaks holding x (an end cell when x lies outside) and x's
// local parameter in it (outside [0, 1] when x lies outside).
int LocateCell(const std::vector<double> &Breaks, double x, double &Local);

// MV as a grid over its own breaks and, when Extra is not null, Extra[d]
// too (which must span the same domain). False (reported) on failure.
bool ToGrid(const MvarMVStruct *MV, const std::vector<double> *Extra, Grid &Out);
// Back to a record: C0 knots (multiplicity Order - 1) at the breaks where no
// jump is allowed, Order where it is. Bezier when the grid is one Bezier
// cell from Bezier sources.
MvarMVStruct *FromGrid(const Grid &G);

// Two multivariates as grids over the union of their breaks (same dimension
// and domain, else reported).
bool ToGrids(const MvarMVStruct *A, const MvarMVStruct *B, Grid &GA, Grid &GB);

// The same function over finer breaks: every cell of G cut at the values of
// Breaks[d] inside it (Breaks[d] must hold G's breaks and span its domain).
Grid CutAtBreaks(const Grid &G, const std::vector<double> *Breaks);
// The first and last cells of every direction extended by Ext times the
// domain's size beyond it (the polynomial pieces continued).
Grid ExtendDomain(const Grid &G, double Ext);

// The grid of Dim - 1 directions at the constant t (inside the domain) of Dir.
Grid IsoGrid(const Grid &G, int Dir, double t);

// ---- Scalar grids (point type E1) and their algebra. Both operands share
// the breaks. Orders of sums are raised to the larger ones.
Grid ExtractCoord(const Grid &G, int Coord);
Grid MultScalars(const Grid &A, const Grid &B);
// A + Scale * B.
Grid AddScalars(const Grid &A, const Grid &B, double Scale);
// The same function of orders NewOrders (each at least the current).
Grid RaiseScalar(const Grid &A, const int *NewOrders);
// Partial derivative along Dir (order one less; jumps allowed at Dir's breaks).
Grid DeriveScalar(const Grid &A, int Dir);
// The same scalar grid with order 1 along every direction it is constant
// along on every cell (its coefficients within RelTol of its largest one
// apart): the patches of a function that does not depend on a parameter.
Grid DropConstantDirs(Grid G, double RelTol);
// A grid of point type PType from scalar grids: Coords[0] the weight when
// rational (else ignored), Coords[c] coordinate c. Orders are raised to the
// largest among them.
Grid Assemble(CagdPointType PType, const Grid *Coords);

// The rational derivative (w X' - w' X) / w^2 of a rational multivariate.
MvarMVStruct *DeriveRational(const MvarMVStruct *MV, int Dir);

} // namespace vorn::mvar

#endif
