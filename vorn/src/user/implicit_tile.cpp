// Implicit tiles: the field over a cell, the cells of a tile's map, and the
// public evaluator of a whole tile at the map's parameters.
#include "implicit_tile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "misc.h"
#include "user_implicit_tile.h"
#include "common/exception_guard.h"

namespace vorn::implicit_tile
{

// Evaluates a tile whose cells are laid out over the domain of a trivariate map.
// UserImplicitTileNew copies the input list, takes the map, field and cell bounds from that copy,
// and samples the map on a grid. EvalAtParam then turns a map parameter into a cell and a local
// coordinate, and TileField::At gives the field there. A query by model point first goes through
// Invert, which searches for the map parameter from the caller's guess or from the nearest grid
// sample. The handle owns all of this state, so it has to be built before a query and freed after
// the last one.
double Periodic(int Kind, double X, double Y, double Z)
{
    const double a = 2.0 * M_PI * X, b = 2.0 * M_PI * Y, c = 2.0 * M_PI * Z;
    switch (Kind) {
    case 1: // gyroid
        return std::sin(a) * std::cos(b) + std::sin(b) * std::cos(c) + std::sin(c) * std::cos(a);
    case 2: // Schwarz P
        return std::cos(a) + std::cos(b) + std::cos(c);
    default: // Schwarz D (diamond)
        return std::sin(a) * std::sin(b) * std::sin(c) + std::sin(a) * std::cos(b) * std::cos(c) +
               std::cos(a) * std::sin(b) * std::cos(c) + std::cos(a) * std::cos(b) * std::sin(c);
    }
}

// The tree is released before the context it was built in. TV is not released, because it is
// borrowed from the object given to TileFieldInit.
TileField::~TileField()
{
    VornE2TFreeTree(Tree);
    VornE2TExpr2TreeFree(Ctx);
}

bool TileField::At(double X, double Y, double Z, double &F) const
{
    // TileFieldInit sets up one of three representations, tried here as number, expression,
    // trivariate. The last branch reads TV unchecked, so At may be called only after TileFieldInit
    // has succeeded.
    if (Kind > 0) {
        // A cell's far face reads as the next cell's near face, so the
        // values there agree bit for bit (sin(2 pi) is not sin(0)).
        F = Periodic(Kind, X - std::floor(X), Y - std::floor(Y), Z - std::floor(Z));
        return true;
    }
    if (Tree != nullptr) {
        const double xyz[3] = {X, Y, Z};
        // The variables are addressed by their letter's distance from 'a', so x, y and z are 23,
        // 24 and 25. They are stored in the context, and all three must be set before the tree is
        // evaluated.
        for (int c = 0; c < 3; c++)
            VornE2TSetParamValue(Ctx, xyz[c], 'x' - 'a' + c);
        F = VornE2TEvalTree(Tree);
        // An infinite or NaN result counts as no value, although F has already been overwritten by
        // then.
        return std::isfinite(F);
    }
    double lo[3], hi[3];
    TrivTVDomain(TV, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
    // Local coordinates run from 0 to 1 and are stretched to the trivariate's own domain: X = 0.25
    // on a domain of 2 to 4 evaluates at 2.5.
    const double *p = TrivTVEval(TV, lo[0] + X * (hi[0] - lo[0]), lo[1] + Y * (hi[1] - lo[1]),
                                 lo[2] + Z * (hi[2] - lo[2]));
    if (p == nullptr)
        return false;
    // A rational point carries its weight first, so weight 2 and stored value 3 give 1.5.
    F = CAGD_IS_RATIONAL_PT(TV->PType) ? p[1] / p[0] : p[0];
    return true;
}

bool TileFieldInit(const VPObjectStruct *Tile, TileField &Field, const char *Who)
{
    if (Tile != nullptr && Tile->ObjType == VP_OBJ_NUMERIC) {
        // The number is rounded before the range test: 1.6 selects tile 2, while 0.4 becomes 0 and
        // is refused.
        const long kind = std::lround(Tile->U.R);
        if (kind < 1 || kind > 3) {
            VornWarningMsgPrintf("%s: implicit tiles are 1 (gyroid), 2 (Schwarz P) and 3 "
                                 "(Schwarz D).",
                                 Who);
            return false;
        }
        Field.Kind = static_cast<int>(kind);
        return true;
    }
    if (Tile != nullptr && Tile->ObjType == VP_OBJ_STRING) {
        // The context goes into Field before parsing, so the destructor still releases it when the
        // expression is refused.
        Field.Ctx = VornE2TExpr2TreeInit();
        Field.Tree = Field.Ctx != nullptr ? VornE2TExpr2Tree(Field.Ctx, Tile->U.Str) : nullptr;
        if (Field.Tree == nullptr) {
            VornWarningMsgPrintf("%s: the implicit tile's expression does not parse.", Who);
            return false;
        }
        return true;
    }
    if (Tile != nullptr && Tile->ObjType == VP_OBJ_TRIVAR && Tile->U.Trivars != nullptr) {
        Field.TV = Tile->U.Trivars;
        return true;
    }
    VornWarningMsgPrintf("%s: an implicit tile is a number, an expression in x, y, z or a "
                         "scalar trivariate.",
                         Who);
    return false;
}

bool CellBounds(const VPObjectStruct *Steps, std::vector<double> Cells[3])
{
    // Anything but a list leaves dirs at 0 and is refused by the range test, so a bare number is
    // not accepted as steps.
    const int dirs = Steps != nullptr && Steps->ObjType == VP_OBJ_LIST_OBJ
                         ? VPListObjectLength(Steps)
                         : 0;
    if (dirs < 1 || dirs > 3)
        return false;
    for (int d = 0; d < 3; d++) {
        std::vector<double> widths;
        const VPObjectStruct *m = d < dirs ? VPListObjectGet(Steps, d) : nullptr;
        if (m == nullptr) {
            widths.push_back(1.0);
        } else if (m->ObjType == VP_OBJ_NUMERIC) {
            const long n = std::lround(m->U.R);
            if (n < 1 || n > kMaxCells)
                return false;
            widths.assign(static_cast<size_t>(n), 1.0);
        } else if (m->ObjType == VP_OBJ_LIST_OBJ) {
            const int n = VPListObjectLength(m);
            for (int i = 0; i < n; i++) {
                const VPObjectStruct *w = VPListObjectGet(m, i);
                // The negated comparison refuses NaN as well as zero and negative widths.
                if (w == nullptr || w->ObjType != VP_OBJ_NUMERIC || !(w->U.R > 0.0))
                    return false;
                widths.push_back(w->U.R);
            }
            // A single number in a list still counts cells.
            if (n == 1)
                widths.assign(static_cast<size_t>(std::max(1L, std::lround(widths[0]))), 1.0);
            // Tested after the expansion above, so a list holding just 300 is refused as 300
            // cells. An empty list has to stop here too, since its widths would sum to 0 and be
            // divided by.
            if (n == 0 || widths.size() > static_cast<size_t>(kMaxCells))
                return false;
        } else {
            return false;
        }
        double sum = 0.0;
        for (double w : widths)
            sum += w;
        // Bounds are running sums over the total: widths 1, 2, 1 give 0, 0.25, 0.75, 1. There is
        // one more bound than cells, so EvalAtParam finds at least two.
        Cells[d].assign(1, 0.0);
        double at = 0.0;
        for (double w : widths) {
            at += w;
            Cells[d].push_back(at / sum);
        }
        Cells[d].back() = 1.0;
    }
    return true;
}

} // namespace vorn::implicit_tile

namespace
{

namespace itile = vorn::implicit_tile;

// Samples per direction of the map for the starting points of the inversion.
constexpr int kSeeds = 9;
// Limit for one start. EvalAtPoint may spend it twice, once from the caller's guess and once from
// a seed.
constexpr int kNewtonSteps = 40;

} // namespace

namespace vorn::implicit_tile
{
struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
} // namespace vorn::implicit_tile

// Map, and Field.TV for a trivariate tile, point into Copy. Copy is declared first and so
// destroyed last, after everything that refers to it.
struct UserImplicitTileStruct {
    std::unique_ptr<VPObjectStruct, vorn::implicit_tile::ObjFree> Copy;
    const TrivTVStruct *Map = nullptr;
    itile::TileField Field;
    std::vector<double> Cells[3];
    double Lo[3] = {0, 0, 0}, Hi[3] = {1, 1, 1};
    double Tol = 1e-10; // of the inversion, in model units
    // Parallel arrays: SeedPt[i] is the map's point at SeedUVW[i]. Nine samples in three
    // directions make 729 entries.
    std::vector<std::array<double, 3>> SeedUVW, SeedPt;
};

namespace
{

// Coordinates the map lacks are set to 0 and those past the third are dropped, so callers get a
// plain 3D point with the weight divided out.
bool MapAt(const UserImplicitTileStruct &T, const double UVW[3], double P[3])
{
    const double *r = TrivTVEval(T.Map, UVW[0], UVW[1], UVW[2]);
    if (r == nullptr)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(T.Map->PType);
    const int dim = CAGD_NUM_OF_PT_COORD(T.Map->PType);
    for (int c = 0; c < 3; ++c)
        P[c] = c < dim ? (rational ? r[c + 1] / r[0] : r[c]) : 0.0;
    return true;
}

// Newton steps on Map(UVW) = Pt, the Jacobian by central differences,
// UVW kept in the domain.
bool Invert(const UserImplicitTileStruct &T, const double Pt[3], double UVW[3])
{
    for (int step = 0; step < kNewtonSteps; ++step) {
        double p[3];
        if (!MapAt(T, UVW, p))
            return false;
        const double r[3] = {p[0] - Pt[0], p[1] - Pt[1], p[2] - Pt[2]};
        if (std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]) <= T.Tol)
            return true;
        double J[3][3];
        for (int d = 0; d < 3; ++d) {
            // The step is relative to the domain: a width of 10 gives 1e-5. At a domain edge one
            // side is cut off, so the quotient below divides by the distance really used.
            const double h = 1e-6 * (T.Hi[d] - T.Lo[d]);
            double a[3] = {UVW[0], UVW[1], UVW[2]}, b[3] = {UVW[0], UVW[1], UVW[2]};
            a[d] = std::max(T.Lo[d], UVW[d] - h);
            b[d] = std::min(T.Hi[d], UVW[d] + h);
            double pa[3], pb[3];
            if (!MapAt(T, a, pa) || !MapAt(T, b, pb) || !(b[d] > a[d]))
                return false;
            for (int c = 0; c < 3; ++c)
                J[c][d] = (pb[c] - pa[c]) / (b[d] - a[d]);
        }
        const double det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
                           J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
                           J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
        // The negated test also catches a NaN determinant. A map with fewer than three coordinates
        // has a zero row in J and stops here.
        if (!(std::fabs(det) > 1e-300))
            return false;
        double dx[3];
        // Cramer's rule for J dx = -r: column d is replaced by -r and the determinant is divided
        // by det.
        for (int d = 0; d < 3; ++d) {
            double M[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    M[i][j] = j == d ? -r[i] : J[i][j];
            dx[d] = (M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
                     M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                     M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0])) /
                    det;
        }
        for (int d = 0; d < 3; ++d)
            UVW[d] = std::clamp(UVW[d] + dx[d], T.Lo[d], T.Hi[d]);
    }
    return false;
}

bool EvalAtParam(const UserImplicitTileStruct &T, const double UVW[3], double &Value)
{
    double local[3];
    for (int d = 0; d < 3; ++d) {
        // The cell bounds live on 0 to 1, so the parameter is normalised first: 3.5 on a domain of
        // 2 to 4 becomes 0.75. Parameters outside the domain are read at its edge.
        const double s = std::clamp((UVW[d] - T.Lo[d]) / (T.Hi[d] - T.Lo[d]), 0.0, 1.0);
        const std::vector<double> &c = T.Cells[d];
        // The cell below a shared face, as the iso-surface reads it.
        size_t k = static_cast<size_t>(std::lower_bound(c.begin(), c.end(), s) - c.begin());
        // With bounds 0, 0.25, 0.75, 1, s = 0.75 finds index 2 and so cell 1 with local coordinate
        // 1. For s = 0 the index is 0, which must not be lowered.
        k = std::clamp<size_t>(k == 0 ? 0 : k - 1, 0, c.size() - 2);
        local[d] = (s - c[k]) / (c[k + 1] - c[k]);
    }
    return T.Field.At(local[0], local[1], local[2], Value);
}

} // namespace

// Returns a handle to be released with UserImplicitTileFree, or null when the input is refused.
UserImplicitTileStruct *UserImplicitTileNew(const VPObjectStruct *ImplicitTile)
try {
    const int members = ImplicitTile != nullptr && ImplicitTile->ObjType == VP_OBJ_LIST_OBJ
                            ? VPListObjectLength(ImplicitTile)
                            : 0;
    if (members != 3 && members != 4) {
        VornWarningMsg("Implicit tile: list(map, tile, [trivariate,] steps) expected.");
        return nullptr;
    }
    auto t = std::make_unique<UserImplicitTileStruct>();
    t->Copy.reset(VPCopyObject(nullptr, ImplicitTile, TRUE));
    if (!t->Copy)
        return nullptr;
    const VPObjectStruct *map = VPListObjectGet(t->Copy.get(), 0);
    if (map == nullptr || map->ObjType != VP_OBJ_TRIVAR || map->U.Trivars == nullptr) {
        VornWarningMsg("Implicit tile: the map must be a trivariate.");
        return nullptr;
    }
    t->Map = map->U.Trivars;
    if (!itile::TileFieldInit(VPListObjectGet(t->Copy.get(), 1), t->Field, "Implicit tile"))
        return nullptr;
    // The steps are the last member, index 2 or 3. In a list of four, the member at index 2 is not
    // read here.
    if (!itile::CellBounds(VPListObjectGet(t->Copy.get(), members - 1), t->Cells)) {
        VornWarningMsg("Implicit tile: the tiling steps are a list of one to three numbers or "
                       "lists of positive numbers.");
        return nullptr;
    }
    if (!TrivTVDomain(t->Map, &t->Lo[0], &t->Hi[0], &t->Lo[1], &t->Hi[1], &t->Lo[2], &t->Hi[2]))
        return nullptr;
    // The inverted infinite box makes the first sample set both corners.
    double box[2][3] = {{HUGE_VAL, HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL}};
    for (int k = 0; k < kSeeds; ++k)
        for (int j = 0; j < kSeeds; ++j)
            for (int i = 0; i < kSeeds; ++i) {
                const int idx[3] = {i, j, k};
                std::array<double, 3> uvw, p;
                for (int d = 0; d < 3; ++d)
                    uvw[d] = t->Lo[d] + (t->Hi[d] - t->Lo[d]) * idx[d] / (kSeeds - 1);
                if (!MapAt(*t, uvw.data(), p.data()))
                    return nullptr;
                for (int d = 0; d < 3; ++d) {
                    box[0][d] = std::min(box[0][d], p[d]);
                    box[1][d] = std::max(box[1][d], p[d]);
                }
                t->SeedUVW.push_back(uvw);
                t->SeedPt.push_back(p);
            }
    const double diag = std::hypot(box[1][0] - box[0][0], box[1][1] - box[0][1],
                                   box[1][2] - box[0][2]);
    // The tolerance grows with the model: a diagonal of 500 gives 5e-8, and below 1 it stays at
    // 1e-10.
    t->Tol = 1e-10 * std::max(1.0, diag);
    return t.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void UserImplicitTileFree(UserImplicitTileStruct *Tile)
try {
    delete Tile;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// The map still belongs to the handle and is gone once that is freed.
const TrivTVStruct *UserImplicitTileMap(const UserImplicitTileStruct *Tile)
{
    return Tile != nullptr ? Tile->Map : nullptr;
}

VornBType UserImplicitTileEvalAtParam(const UserImplicitTileStruct *Tile, const double UVW[3],
                                      double *Value)
try {
    if (Tile == nullptr || UVW == nullptr || Value == nullptr)
        return FALSE;
    return EvalAtParam(*Tile, UVW, *Value) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// UVW is both the first guess and the result. Neighbouring queries can pass the last answer back
// in and skip the seed search.
VornBType UserImplicitTileEvalAtPoint(const UserImplicitTileStruct *Tile, const double Pt[3],
                                      double UVW[3], double *Value)
try {
    if (Tile == nullptr || Pt == nullptr || UVW == nullptr || Value == nullptr)
        return FALSE;
    // A NaN in UVW fails these comparisons, so an unset guess of that kind leads to the seeds.
    bool inDomain = true;
    for (int d = 0; d < 3; ++d)
        inDomain = inDomain && UVW[d] >= Tile->Lo[d] && UVW[d] <= Tile->Hi[d];
    // Newton works on a copy, so the caller's guess survives a failed inversion.
    double uvw[3] = {UVW[0], UVW[1], UVW[2]};
    bool found = inDomain && Invert(*Tile, Pt, uvw);
    if (!found) {
        size_t best = 0;
        double bestD = HUGE_VAL;
        for (size_t s = 0; s < Tile->SeedPt.size(); ++s) {
            const auto &p = Tile->SeedPt[s];
            const double d = std::hypot(p[0] - Pt[0], p[1] - Pt[1], p[2] - Pt[2]);
            if (d < bestD) {
                bestD = d;
                best = s;
            }
        }
        std::copy(Tile->SeedUVW[best].begin(), Tile->SeedUVW[best].end(), uvw);
        found = Invert(*Tile, Pt, uvw);
    }
    if (!found)
        return FALSE;
    // UVW is stored before the field is read, so it holds the parameter found even when the field
    // has no value there and FALSE is returned.
    std::copy(uvw, uvw + 3, UVW);
    return EvalAtParam(*Tile, uvw, *Value) ? TRUE : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
