// Unstructured grids kept by ID: points, cells of curve, surface or
// trivariate geometry on some of them, attributes of both, refinement by
// splitting cells, and the grid's text file (unstrct_grid_file.cpp).
#include "user_unstrct_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "cagd.h"
#include "misc.h"
#include "triv.h"
#include "unstrct_grid_store.h"
#include "common/exception_guard.h"

namespace vorn::ugrid
{

// Keeps the table of grids by ID, with its lock and ID counter, and holds the operations that
// build and refine one grid. A cell owns one curve, surface or trivariate and lists the IDs of the
// points on it. AddCellOnCorners evaluates the corners and matches them to points within the
// grid's tolerance, so neighbouring cells come to share IDs. For refinement, SplitAll cuts
// geometry at given parameters, such as those from InteriorKnots, and ReplaceCellByPieces puts
// pieces in a cell's place. Nothing here takes the lock, so callers that share the table between
// threads must hold it.
std::mutex &Lock()
{
    static std::mutex lock;
    return lock;
}

std::map<int, UgGrid> &Grids()
{
    static std::map<int, UgGrid> grids;
    return grids;
}

// IDs start at 1 and are not handed out twice; the increment itself is not guarded.
int NewGridId()
{
    static int next = 1;
    return next++;
}

void ObjDeleter::operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }

ObjPtr CopyObj(const VPObjectStruct *Obj)
{
    return ObjPtr(Obj != nullptr ? VPCopyObject(nullptr, Obj, FALSE) : nullptr);
}

// Cells own their geometry, so each one is copied in turn. Cell and point IDs stay the same, which
// keeps the copied attributes and PtIds valid, and NextCell carries over so that new cells get
// fresh IDs.
UgGrid CopyGrid(const UgGrid &G)
{
    UgGrid out;
    out.Tol = G.Tol;
    out.Pts = G.Pts;
    out.PtAttrs = G.PtAttrs;
    out.CellAttrs = G.CellAttrs;
    out.NextCell = G.NextCell;
    for (const auto &[id, c] : G.Cells) {
        UgCell copy;
        copy.Geom = CopyObj(c.Geom.get());
        copy.PtIds = c.PtIds;
        out.Cells.emplace(id, std::move(copy));
    }
    return out;
}

// The result is also the number of parameter directions, and Corners and Split use it as such.
// Null, empty or other geometry gives 0.
int Kind(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return 0;
    if (VP_IS_CRV_OBJ(Obj) && Obj->U.Crvs != nullptr)
        return 1;
    if (VP_IS_SRF_OBJ(Obj) && Obj->U.Srfs != nullptr)
        return 2;
    if (VP_IS_TRIVAR_OBJ(Obj) && Obj->U.Trivars != nullptr)
        return 3;
    return 0;
}

namespace
{

// Euclidean coordinates of an evaluation result (the weight first when rational).
Pt3 FromEval(const double *R, CagdPointType PType)
{
    Pt3 p = {0.0, 0.0, 0.0};
    if (R == nullptr)
        return p;
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    // Types with fewer than three coordinates leave the rest at 0.
    const int dim = std::min(3, CAGD_NUM_OF_PT_COORD(PType));
    for (int c = 0; c < dim; ++c)
        p[c] = rational ? R[c + 1] / R[0] : R[c];
    return p;
}

} // namespace

bool Domain(const VPObjectStruct *Obj, double Lo[3], double Hi[3])
{
    // Unused directions stay 0, so Corners and Centre can fill all three parameters whatever the
    // kind.
    for (int d = 0; d < 3; ++d)
        Lo[d] = Hi[d] = 0.0;
    switch (Kind(Obj)) {
    case 1: return CagdCrvDomain(Obj->U.Crvs, &Lo[0], &Hi[0]) != FALSE;
    case 2: return CagdSrfDomain(Obj->U.Srfs, &Lo[0], &Hi[0], &Lo[1], &Hi[1]) != FALSE;
    case 3:
        return TrivTVDomain(Obj->U.Trivars, &Lo[0], &Hi[0], &Lo[1], &Hi[1], &Lo[2], &Hi[2]) !=
               FALSE;
    default: return false;
    }
}

Pt3 Eval(const VPObjectStruct *Obj, const double Uvw[3])
{
    switch (Kind(Obj)) {
    case 1: return FromEval(CagdCrvEval(Obj->U.Crvs, Uvw[0]), Obj->U.Crvs->PType);
    case 2: return FromEval(CagdSrfEval(Obj->U.Srfs, Uvw[0], Uvw[1]), Obj->U.Srfs->PType);
    case 3:
        return FromEval(TrivTVEval(Obj->U.Trivars, Uvw[0], Uvw[1], Uvw[2]),
                        Obj->U.Trivars->PType);
    default: return {0.0, 0.0, 0.0};
    }
}

// Gives 2, 4 or 8 points for a curve, surface or trivariate, and none for geometry without a
// domain. A surface yields (lo, lo), (hi, lo), (lo, hi), (hi, hi) in (u, v).
std::vector<Pt3> Corners(const VPObjectStruct *Obj)
{
    std::vector<Pt3> out;
    double lo[3], hi[3];
    const int dims = Kind(Obj);
    if (dims == 0 || !Domain(Obj, lo, hi))
        return out;
    // u fastest, then v, then w: a hexahedron's usual numbering.
    for (int k = 0; k < (dims > 2 ? 2 : 1); ++k)
        for (int j = 0; j < (dims > 1 ? 2 : 1); ++j)
            for (int i = 0; i < 2; ++i) {
                const double uvw[3] = {i ? hi[0] : lo[0], j ? hi[1] : lo[1], k ? hi[2] : lo[2]};
                out.push_back(Eval(Obj, uvw));
            }
    return out;
}

// This is the point at the middle of the parameter domain, which need not be the centroid of the
// shape.
Pt3 Centre(const VPObjectStruct *Obj)
{
    double lo[3], hi[3];
    if (!Domain(Obj, lo, hi))
        return {0.0, 0.0, 0.0};
    const double uvw[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    return Eval(Obj, uvw);
}

double Dist(const Pt3 &A, const Pt3 &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Returns two pieces or none. T must lie strictly inside the domain, since a cut at an end would
// leave an empty piece; a NaN fails the test too.
std::vector<ObjPtr> Split(const VPObjectStruct *Obj, int Dir, double T)
{
    std::vector<ObjPtr> out;
    double lo[3], hi[3];
    const int dims = Kind(Obj);
    if (Dir < 0 || Dir >= dims || !Domain(Obj, lo, hi) || !(T > lo[Dir] && T < hi[Dir]))
        return out;
    const CagdSrfDirType dir = static_cast<CagdSrfDirType>(CAGD_CONST_U_DIR + Dir);
    if (dims == 1) {
        CagdCrvStruct *two = CagdCrvSubdivAtParam(Obj->U.Crvs, T);
        // Each piece is unlinked before it is wrapped, so that each object holds just one of them.
        for (CagdCrvStruct *c = two; c != nullptr;) {
            CagdCrvStruct *next = c->Pnext;
            c->Pnext = nullptr;
            out.emplace_back(VPGenCRVObject(c));
            c = next;
        }
    } else if (dims == 2) {
        CagdSrfStruct *two = CagdSrfSubdivAtParam(Obj->U.Srfs, T, dir);
        for (CagdSrfStruct *s = two; s != nullptr;) {
            CagdSrfStruct *next = s->Pnext;
            s->Pnext = nullptr;
            out.emplace_back(VPGenSRFObject(s));
            s = next;
        }
    } else {
        TrivTVStruct *two = TrivTVSubdivAtParam(Obj->U.Trivars, T, dir);
        for (TrivTVStruct *t = two; t != nullptr;) {
            TrivTVStruct *next = t->Pnext;
            t->Pnext = nullptr;
            out.emplace_back(VPGenTRIVARObject(t));
            t = next;
        }
    }
    if (out.size() != 2)
        out.clear();
    return out;
}

// Lists the distinct knots strictly inside the domain in rising order, so each can serve as a cut
// for Split. Bezier and periodic geometry gives none. Dir is ignored for a curve.
std::vector<double> InteriorKnots(const VPObjectStruct *Obj, int Dir)
{
    const double *kv = nullptr;
    int len = 0, order = 0;
    bool periodic = false;
    switch (Kind(Obj)) {
    case 1:
        if (CAGD_IS_BEZIER_CRV(Obj->U.Crvs))
            return {};
        kv = Obj->U.Crvs->KnotVector;
        len = Obj->U.Crvs->Length;
        order = Obj->U.Crvs->Order;
        periodic = Obj->U.Crvs->Periodic;
        break;
    case 2: {
        const CagdSrfStruct *s = Obj->U.Srfs;
        if (!CAGD_IS_BSPLINE_SRF(s) || Dir > 1)
            return {};
        kv = Dir == 0 ? s->UKnotVector : s->VKnotVector;
        len = Dir == 0 ? s->ULength : s->VLength;
        order = Dir == 0 ? s->UOrder : s->VOrder;
        periodic = Dir == 0 ? s->UPeriodic : s->VPeriodic;
        break;
    }
    case 3: {
        const TrivTVStruct *t = Obj->U.Trivars;
        kv = Dir == 0 ? t->UKnotVector : Dir == 1 ? t->VKnotVector : t->WKnotVector;
        len = Dir == 0 ? t->ULength : Dir == 1 ? t->VLength : t->WLength;
        order = Dir == 0 ? t->UOrder : Dir == 1 ? t->VOrder : t->WOrder;
        periodic = Dir == 0 ? t->UPeriodic : Dir == 1 ? t->VPeriodic : t->WPeriodic;
        break;
    }
    default: return {};
    }
    std::vector<double> out;
    if (kv == nullptr || periodic)
        return out;
    // The domain runs from kv[order - 1] to kv[len]. With order 4, length 7 and knots 0 0 0 0 1 1
    // 2 3 3 3 3 it is 0 to 3, and the loop sees 1, 1, 2 and keeps 1 and 2.
    const double lo = kv[order - 1], hi = kv[len];
    for (int i = order; i < len; ++i)
        if (kv[i] > lo && kv[i] < hi && (out.empty() || kv[i] > out.back()))
            out.push_back(kv[i]);
    return out;
}

// The first point within Tol is reused and its position is kept. Added may be null; it is raised
// and not reset, so one counter can run over many calls.
int FindOrAddPoint(UgGrid &G, const Pt3 &P, int *Added)
{
    for (const auto &[id, q] : G.Pts)
        if (Dist(P, q) <= G.Tol)
            return id;
    // The new ID is one above the last, so IDs 1, 2 and 7 are followed by 8 and gaps stay open.
    const int id = G.Pts.empty() ? 1 : G.Pts.rbegin()->first + 1;
    G.Pts[id] = P;
    if (Added != nullptr)
        ++*Added;
    return id;
}

// Takes over the geometry and stores PtIds without checking that the points exist.
int AddCell(UgGrid &G, ObjPtr Geom, std::vector<int> PtIds)
{
    const int id = G.NextCell++;
    UgCell c;
    c.Geom = std::move(Geom);
    c.PtIds = std::move(PtIds);
    G.Cells.emplace(id, std::move(c));
    return id;
}

int AddCellOnCorners(UgGrid &G, ObjPtr Geom, int *Added)
{
    std::vector<int> ids;
    for (const Pt3 &p : Corners(Geom.get()))
        ids.push_back(FindOrAddPoint(G, p, Added));
    // The geometry may be moved away only now, after Corners has read it.
    return AddCell(G, std::move(Geom), std::move(ids));
}

// The pieces get new cell IDs and do not inherit the old cell's attribute values, which are erased
// with it. Its points stay in the grid. An unknown ID or an empty list of pieces changes nothing.
bool ReplaceCellByPieces(UgGrid &G, int CellId, std::vector<ObjPtr> Pieces)
{
    auto it = G.Cells.find(CellId);
    if (it == G.Cells.end() || Pieces.empty())
        return false;
    G.Cells.erase(it);
    for (auto &[name, values] : G.CellAttrs)
        values.erase(CellId);
    for (ObjPtr &p : Pieces)
        AddCellOnCorners(G, std::move(p), nullptr);
    return true;
}

// Consumes Obj and returns its pieces by rising parameter. Without a usable domain or direction,
// or without a cut that succeeds, the whole object comes back as the single piece.
std::vector<ObjPtr> SplitAll(ObjPtr Obj, int Dir, std::vector<double> Params)
{
    std::vector<ObjPtr> out;
    double lo[3], hi[3];
    if (!Domain(Obj.get(), lo, hi) || Dir < 0 || Dir > 2) {
        out.push_back(std::move(Obj));
        return out;
    }
    std::sort(Params.begin(), Params.end(), std::greater<double>());
    // Cut from the top down; the piece below keeps the smaller parameters.
    // A piece may come back reparametrised (a Bezier piece over [0, 1]), so
    // each parameter is carried from the original range [a, b] of the rest
    // into the rest's own domain.
    ObjPtr rest = std::move(Obj);
    const double a = lo[Dir];
    double b = hi[Dir];
    for (double t : Params) {
        // As b drops to each cut made, this test also skips a repeated parameter.
        if (!(t > a && t < b))
            continue;
        double rlo[3], rhi[3];
        if (!Domain(rest.get(), rlo, rhi))
            break;
        // Say the original range is [0, 4] with cuts at 3 and 1. After the first cut the rest
        // covers [0, 3]; if it came back over [0, 1], the cut at 1 falls at local 1/3.
        const double local = rlo[Dir] + (t - a) / (b - a) * (rhi[Dir] - rlo[Dir]);
        std::vector<ObjPtr> two = Split(rest.get(), Dir, local);
        // A failed cut leaves rest and b as they were, so the remaining parameters still map
        // correctly.
        if (two.empty())
            continue;
        out.push_back(std::move(two[1]));
        rest = std::move(two[0]);
        b = t;
    }
    out.push_back(std::move(rest));
    // The pieces were gathered from the top down, with the lowest added last.
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace vorn::ugrid
