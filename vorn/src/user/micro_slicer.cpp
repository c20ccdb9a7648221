// Plane sections of a regular micro-structure, cell by cell: a cell whose
// piece of the volume reaches the plane is composed once, its surfaces
// polygonised and kept; each height cuts those triangles and chains the
// cuts into outlines.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "micro_compose_cells.h"
#include "triv.h"
#include "user_micro_slicer.h"
#include "vg.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles its files in batches.
namespace vorn_micro_slicer
{

// unique_ptr calls its deleter only for a pointer that is not null, so the three free functions
// are not reached from an empty handle.
struct ObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjFree>;
struct MVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVFree>;
struct TVFree {
    void operator()(TrivTVStruct *TV) const { TrivTVFree(TV); }
};
using TVPtr = std::unique_ptr<TrivTVStruct, TVFree>;

using P3 = std::array<double, 3>;
struct Triangle {
    P3 V[3];
};

// A level whose Tile is empty has no tile of its own; CellTriangles then falls back to the nearest
// lower level that has one. Exact is handed on when the tile is composed.
struct LevelTile {
    ObjPtr Tile;
    bool Exact = true;
};

// One tile's place in the volume. Piece says which part between breaks holds the cell and also
// serves as the key into Pieces; Scale and Shift place the tile within it.
struct Cell {
    int Piece[3];
    int Layer; // along the third direction
    double Scale[3], Shift[3];
    double ZMin, ZMax; // of the piece's control points: the cell stays within
};

} // namespace vorn_micro_slicer

// State kept between calls. Triangles runs parallel to Cells, and a null entry means the cell has
// not been polygonised under the present tiles and ZTol. Whatever changes either of these must
// clear the entries, or GetOutline would cut stale triangles.
struct UserMicroSlicerStruct {
    using Cell = vorn_micro_slicer::Cell;
    using LevelTile = vorn_micro_slicer::LevelTile;
    using Triangle = vorn_micro_slicer::Triangle;
    using MVPtr = vorn_micro_slicer::MVPtr;
    using TVPtr = vorn_micro_slicer::TVPtr;
    TVPtr Volume;
    std::vector<double> Breaks[3];
    std::vector<Cell> Cells;
    std::vector<LevelTile> Levels;
    // Filled by UserMicroSlicerInit with one entry per piece that holds a cell, so that cells in
    // the same piece share it.
    std::map<std::array<int, 3>, MVPtr> Pieces;
    // Per cell, its composed surfaces as triangles (made on first need).
    std::vector<std::unique_ptr<std::vector<Triangle>>> Triangles;
    // ZTol sets how finely surfaces are polygonised, JoinTol how near in X and Y two cut points
    // must be to count as one, and AngleTol, in radians, which bends Simplify drops; 0 keeps them
    // all.
    double ZTol = 1e-3, JoinTol = 1e-6, AngleTol = 0;
};

namespace vorn_micro_slicer
{

// Callers still return an error value after this call, so they do not depend on whether it comes
// back.
void SlicerFail(const char *Msg)
{
    VornFatalError(Msg);
}

void AddSrfTriangles(const CagdSrfStruct *Srf, int Fineness, std::vector<Triangle> &Out)
{
    VPPolygonStruct *pls = CagdSrf2Polygons(Srf, Fineness, FALSE, FALSE, FALSE);
    for (const VPPolygonStruct *pl = pls; pl != nullptr; pl = pl->Pnext) {
        // Fan the polygon into triangles.
        const VPVertexStruct *v0 = pl->PVertex;
        if (v0 == nullptr || v0->Pnext == nullptr)
            continue;
        // Each step makes a triangle of the first vertex and two successive ones: a quad 0 1 2 3
        // gives 0 1 2 and 0 2 3. The loop ends both at a null link and on coming round to the
        // first vertex, so open and circular lists work, and two vertices give nothing. A fan
        // fills the polygon properly only if it is convex.
        for (const VPVertexStruct *v = v0->Pnext; v->Pnext != nullptr && v->Pnext != v0;
             v = v->Pnext) {
            Triangle t;
            for (int c = 0; c < 3; ++c) {
                t.V[0][c] = v0->Coord[c];
                t.V[1][c] = v->Coord[c];
                t.V[2][c] = v->Pnext->Coord[c];
            }
            Out.push_back(t);
        }
    }
    VPFreePolygonList(pls);
}

// Appends to Out whatever the object holds: lists are walked recursively, volumes give their six
// boundary faces, and polygons go in as they are, without regard to Fineness. Other kinds of
// object add nothing and raise no error.
void AddObjTriangles(const VPObjectStruct *Obj, int Fineness, std::vector<Triangle> &Out)
{
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); ++i)
            AddObjTriangles(m, Fineness, Out);
    } else if (VP_IS_TRIVAR_OBJ(Obj)) {
        for (const TrivTVStruct *tv = Obj->U.Trivars; tv != nullptr; tv = tv->Pnext) {
            CagdSrfStruct *faces[6] = {};
            if (!TrivBndrySrfsFromTV(tv, faces))
                continue;
            // The faces belong to this loop, so each is freed once its triangles have been copied
            // out.
            for (CagdSrfStruct *f : faces) {
                AddSrfTriangles(f, Fineness, Out);
                CagdSrfFree(f);
            }
        }
    } else if (VP_IS_SRF_OBJ(Obj)) {
        for (const CagdSrfStruct *s = Obj->U.Srfs; s != nullptr; s = s->Pnext)
            AddSrfTriangles(s, Fineness, Out);
    } else if (VP_IS_POLY_OBJ(Obj) && VP_IS_POLYGON_OBJ(Obj)) {
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const VPVertexStruct *v0 = pl->PVertex;
            if (v0 == nullptr || v0->Pnext == nullptr)
                continue;
            for (const VPVertexStruct *v = v0->Pnext; v->Pnext != nullptr && v->Pnext != v0;
                 v = v->Pnext) {
                Triangle t;
                for (int c = 0; c < 3; ++c) {
                    t.V[0][c] = v0->Coord[c];
                    t.V[1][c] = v->Coord[c];
                    t.V[2][c] = v->Pnext->Coord[c];
                }
                Out.push_back(t);
            }
        }
    }
}

// Segments per direction of a polygonised surface: enough that a chord of
// a unit-sized quadratic arc stays within ZTol.
int FinenessOf(double ZTol)
{
    // A chord over 1/n of such an arc strays by about 1/(8 n^2), which is solved here for n. ZTol
    // 0.001 gives 11.18, hence 12 segments. The floor of 1e-8 keeps the divisor away from zero.
    const double n = std::ceil(1.0 / std::sqrt(8 * std::max(ZTol, 1e-8)));
    // The upper limit bounds time and memory: below a ZTol of about 0.00003 the count stays at 64,
    // so a smaller tolerance no longer refines the surfaces. The lower limit keeps at least 4
    // segments for coarse tolerances.
    return static_cast<int>(std::clamp(n, 4.0, 64.0));
}

// Returns the cell's triangles, composing them on first use. The slicer owns the result, which
// lasts until a new level or another ZTol clears it. Null means composing failed; nothing is
// stored then, so a later call tries again.
const std::vector<Triangle> *CellTriangles(UserMicroSlicerStruct &S, size_t Index)
{
    if (S.Triangles[Index])
        return S.Triangles[Index].get();
    const Cell &cell = S.Cells[Index];
    const LevelTile *level = nullptr;
    // Layers beyond the last level use the last one, and the search goes down from there to a
    // level with a tile. With three levels of which only 0 and 2 are set, layer 1 takes level 0
    // and layer 5 takes level 2.
    for (int l = std::min(cell.Layer, static_cast<int>(S.Levels.size()) - 1); l >= 0; --l)
        if (S.Levels[static_cast<size_t>(l)].Tile) {
            level = &S.Levels[static_cast<size_t>(l)];
            break;
        }
    auto tris = std::make_unique<std::vector<Triangle>>();
    if (level != nullptr) {
        // A reference into the map, so a piece built here stays for the other cells that lie in
        // it.
        MVPtr &mv = S.Pieces[{cell.Piece[0], cell.Piece[1], cell.Piece[2]}];
        if (!mv)
            mv.reset(micro_compose::PieceMV(S.Volume.get(), S.Breaks, cell.Piece));
        if (!mv)
            return nullptr;
        ObjPtr composed(UserMicroComposeObjectInCell(level->Tile.get(), mv.get(), cell.Scale,
                                                     cell.Shift, level->Exact));
        if (!composed)
            return nullptr;
        // The triangles hold copies of the coordinates, so the composed object can be freed when
        // this block ends.
        AddObjTriangles(composed.get(), FinenessOf(S.ZTol), *tris);
    }
    S.Triangles[Index] = std::move(tris);
    return S.Triangles[Index].get();
}

// The point where the plane cuts the edge A-B, computed from the ends in a
// fixed order so that the two triangles sharing the edge get the same point.
P3 Cut(const P3 &A, const P3 &B, double Z)
{
    // The arrays compare by x, then y, then z. Either order of the arguments therefore runs the
    // same arithmetic and gives exactly the same result, not merely a close one.
    const bool swap = B < A;
    const P3 &p = swap ? B : A, &q = swap ? A : B;
    // The divisor is not zero, because Outline passes only edges with one end at or above Z and
    // the other below it. For ends at heights 0 and 2 and Z 0.5, t is 0.25.
    const double t = (Z - p[2]) / (q[2] - p[2]);
    return {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), Z};
}

// Gives nearby cut points a common index, so that segments from different triangles and cells can
// be chained. The first point seen stands for those that later fall on it; positions are not
// averaged. Tol must be above zero, since Key divides by it.
struct Joiner {
    double Tol;
    std::vector<P3> Pts;
    std::map<std::pair<long long, long long>, std::vector<int>> Grid;

    std::pair<long long, long long> Key(const P3 &P) const
    {
        // floor, not a plain cast: with Tol 0.5, x -0.2 goes to square -1 and x 0.2 to square 0,
        // whereas a cast would put both in 0 and make that square twice as wide.
        return {static_cast<long long>(std::floor(P[0] / Tol)),
                static_cast<long long>(std::floor(P[1] / Tol))};
    }
    int Index(const P3 &P)
    {
        const auto k = Key(P);
        // The squares are Tol wide, so a point within Tol lies in the same square or one of its
        // eight neighbours. The first match found is taken, which need not be the nearest.
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = Grid.find({k.first + dx, k.second + dy});
                if (it == Grid.end())
                    continue;
                for (int i : it->second)
                    if (std::hypot(Pts[static_cast<size_t>(i)][0] - P[0],
                                   Pts[static_cast<size_t>(i)][1] - P[1]) <= Tol)
                        return i;
            }
        Pts.push_back(P);
        const int i = static_cast<int>(Pts.size()) - 1;
        Grid[k].push_back(i);
        return i;
    }
};

// Puts the new vertex in front of Next, so a chain has to be built from its last point backwards.
VPVertexStruct *MakeVertex(const P3 &P, VPVertexStruct *Next)
{
    VPVertexStruct *v = VPAllocVertex2(Next);
    v->Coord[0] = P[0], v->Coord[1] = P[1], v->Coord[2] = P[2];
    return v;
}

// Drops the vertices of a chain where it turns by less than Angle.
void Simplify(std::vector<int> &Chain, const std::vector<P3> &Pts, double Angle, bool Closed)
{
    if (Angle <= 0 || Chain.size() < 4)
        return;
    std::vector<int> kept;
    // A closed chain repeats its first index at the end; the repeat is left out here so that the
    // modulo steps below wrap round correctly.
    const size_t n = Chain.size() - (Closed ? 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        // The two ends of an open chain have no turn to measure and are kept.
        const bool end = !Closed && (i == 0 || i + 1 == n);
        if (!end) {
            // The turn is taken from the last kept vertex, not the one just before, so small bends
            // add up instead of vanishing one by one. With equal segments bending 1 degree each
            // and an Angle of 2.9 degrees, the fifth vertex after a kept one shows a turn of 3 and
            // is kept.
            const P3 &a = Pts[static_cast<size_t>(kept.empty() ? Chain[(i + n - 1) % n] : kept.back())];
            const P3 &b = Pts[static_cast<size_t>(Chain[i])];
            const P3 &c = Pts[static_cast<size_t>(Chain[(i + 1) % n])];
            const double t1 = std::atan2(b[1] - a[1], b[0] - a[0]);
            const double t2 = std::atan2(c[1] - b[1], c[0] - b[0]);
            double turn = std::fabs(t2 - t1);
            // Directions wrap at half a turn: 179 and -179 degrees differ by 358 as numbers but
            // only by 2 as a bend.
            turn = std::min(turn, 2 * M_PI - turn);
            if (turn < Angle)
                continue;
        }
        kept.push_back(Chain[i]);
    }
    // The chain is left whole when dropping vertices would reduce it to fewer than three.
    if (kept.size() < 3)
        return;
    if (Closed)
        kept.push_back(kept.front());
    Chain = kept;
}

// Cuts the triangles of all the given cells at Z and returns the chains as a new polygon list, or
// null when nothing is cut. The segments are pooled before chaining, so an outline can run on from
// one cell into the next where their points join.
VPPolygonStruct *Outline(const std::vector<const std::vector<Triangle> *> &Sets, double Z,
                         double JoinTol, double AngleTol)
{
    Joiner join{JoinTol, {}, {}};
    std::vector<std::array<int, 2>> segs;
    for (const std::vector<Triangle> *set : Sets)
        for (const Triangle &t : *set) {
            // A vertex on the plane counts as above it, so a cut never
            // passes through a vertex and every cut crosses two edges.
            bool above[3];
            // For corner heights 0, 1, 2 and Z 1 the flags are below, above, above: edges 0-1 and
            // 2-0 are cut. A triangle lying flat at Z has all three above and gives no segment.
            for (int i = 0; i < 3; ++i)
                above[i] = t.V[i][2] >= Z;
            std::vector<P3> cuts;
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                if (above[i] != above[j])
                    cuts.push_back(Cut(t.V[i], t.V[j], Z));
            }
            if (cuts.size() != 2)
                continue;
            const int a = join.Index(cuts[0]), b = join.Index(cuts[1]);
            // A cut shorter than the join tolerance may collapse to one index. Dropping it leaves
            // no gap, as its neighbours meet at that same index.
            if (a != b)
                segs.push_back({a, b});
        }
    if (segs.empty())
        return nullptr;
    // Chain the segments: walk from ends of odd degree first, then loops.
    std::vector<std::vector<size_t>> at(join.Pts.size());
    for (size_t s = 0; s < segs.size(); ++s) {
        at[static_cast<size_t>(segs[s][0])].push_back(s);
        at[static_cast<size_t>(segs[s][1])].push_back(s);
    }
    std::vector<bool> used(segs.size(), false);
    VPPolygonStruct *out = nullptr;
    // Follows unused segments from Start until it is back there or no unused segment is left at
    // the current point. Each step marks a segment as used, so the walk ends and no segment is
    // output twice.
    auto walk = [&](int Start) {
        std::vector<int> chain = {Start};
        int cur = Start;
        for (;;) {
            size_t next = segs.size();
            for (size_t s : at[static_cast<size_t>(cur)])
                if (!used[s]) {
                    next = s;
                    break;
                }
            if (next == segs.size())
                break;
            used[next] = true;
            cur = segs[next][0] == cur ? segs[next][1] : segs[next][0];
            chain.push_back(cur);
            if (cur == Start)
                break;
        }
        // Happens when an earlier walk has used up the segments at Start, as at the far end of an
        // open chain already followed from its other end.
        if (chain.size() < 2)
            return;
        // The smallest loop is a triangle, stored as A B C A, four entries. A B A, from two
        // segments between the same points, is handled as open.
        const bool closed = chain.size() > 3 && chain.back() == chain.front();
        Simplify(chain, join.Pts, AngleTol, closed);
        VPVertexStruct *head = nullptr;
        // Going backwards while adding in front restores the chain's order. A closed outline keeps
        // its first point repeated at the end.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            head = MakeVertex(join.Pts[static_cast<size_t>(*it)], head);
        out = VPAllocPolygon(0, head, out);
    };
    // Open chains come first because starting one at an inner point would split it into two
    // polygons.
    for (size_t p = 0; p < at.size(); ++p)
        if (at[p].size() % 2 == 1)
            walk(static_cast<int>(p));
    for (size_t s = 0; s < segs.size(); ++s)
        if (!used[s])
            walk(segs[s][0]);
    return out;
}

// The order of the tests matters: each pointer is checked before a later test reads through it.
bool ComposeChecks(const UserMicroStructParamStruct *Prm)
{
    if (Prm == nullptr || Prm->TilingType != 1 || Prm->DeformMV == nullptr ||
        Prm->DeformMV->Dim != 3 || Prm->Regular.Tile == nullptr ||
        Prm->Regular.Tile->Geom == nullptr) {
        SlicerFail("UserMicroSlicerInit: a regular tiling of a volume of three directions and a "
                   "tile is expected\n");
        return false;
    }
    return true;
}

} // namespace vorn_micro_slicer

extern "C" {

// Builds the cells and their height bounds, but composes no tile yet; that waits for GetOutline.
// The caller owns the result and gives it back through UserMicroSlicerFree. Null is returned on
// failure, and exceptions are stopped here so that they do not cross the C interface.
UserMicroSlicerStruct *UserMicroSlicerInit(const UserMicroStructParamStruct *Prm, int NumLevels)
try {
    using namespace vorn_micro_slicer;
    if (!ComposeChecks(Prm))
        return nullptr;
    if (NumLevels < 1) {
        SlicerFail("UserMicroSlicerInit: at least one level is needed\n");
        return nullptr;
    }
    // Held by a unique_ptr until the end, so each early return frees what has been built so far.
    auto s = std::make_unique<UserMicroSlicerStruct>();
    s->Volume.reset(MvarCnvrtMVToTV(Prm->DeformMV));
    const TrivTVStruct *tv = s->Volume.get();
    if (tv == nullptr || CAGD_NUM_OF_PT_COORD(tv->PType) < 3 || tv->UPeriodic || tv->VPeriodic ||
        tv->WPeriodic) {
        SlicerFail("UserMicroSlicerInit: a non-periodic volume of three coordinates is expected\n");
        return nullptr;
    }
    double lo[3], hi[3];
    if (!TrivTVDomain(tv, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]))
        return nullptr;
    std::vector<micro_compose::Span> spans[3];
    for (int d = 0; d < 3; ++d) {
        std::vector<double> fractions;
        s->Breaks[d] = micro_compose::PieceBreaks(tv, d, lo[d], hi[d]);
        if (!micro_compose::CellFractions(Prm->Regular.TilingSteps[d], fractions) ||
            !micro_compose::Spans(s->Breaks[d], fractions, Prm->Regular.GlobalPlacement != 0,
                                  spans[d])) {
            SlicerFail("UserMicroSlicerInit: invalid tiling steps, or a global cell across an "
                       "interior knot of the volume\n");
            return nullptr;
        }
    }
    // Each piece's control points bound the cells in it.
    std::map<std::array<int, 3>, std::array<double, 2>> zRange;
    // The third direction is the outer loop, and its index k becomes the cell's Layer, which later
    // selects the tile level.
    for (size_t k = 0; k < spans[2].size(); ++k)
        for (const micro_compose::Span &j : spans[1])
            for (const micro_compose::Span &i : spans[0]) {
                const micro_compose::Span &w = spans[2][k];
                Cell c{{i.Piece, j.Piece, w.Piece}, static_cast<int>(k), {}, {}, 0, 0};
                const micro_compose::Span *sp[3] = {&i, &j, &w};
                for (int d = 0; d < 3; ++d) {
                    // A span from 0.25 to 0.75 gives Scale 0.5 and Shift 0.25.
                    c.Scale[d] = sp[d]->Hi - sp[d]->Lo;
                    c.Shift[d] = sp[d]->Lo;
                }
                const std::array<int, 3> key = {c.Piece[0], c.Piece[1], c.Piece[2]};
                auto it = zRange.find(key);
                // Only the first cell met in a piece extracts it and scans its points; the others
                // reuse the range. The range covers the whole piece, so it may be wider than the
                // cell itself.
                if (it == zRange.end()) {
                    MVPtr mv(micro_compose::PieceMV(tv, s->Breaks, c.Piece));
                    if (!mv)
                        return nullptr;
                    int n = 1;
                    for (int d = 0; d < mv->Dim; ++d)
                        n *= mv->Lengths[d];
                    const bool rational = CAGD_IS_RATIONAL_PT(mv->PType);
                    std::array<double, 2> r = {HUGE_VAL, -HUGE_VAL};
                    for (int p = 0; p < n; ++p) {
                        // Rational points are stored multiplied by their weight, so the height has
                        // to be divided out: a stored 3 with weight 2 is height 1.5. Control
                        // points bound the shape as long as the weights are positive.
                        const double z = mv->Points[3][p] / (rational ? mv->Points[0][p] : 1.0);
                        r[0] = std::min(r[0], z), r[1] = std::max(r[1], z);
                    }
                    it = zRange.emplace(key, r).first;
                    s->Pieces[key] = std::move(mv);
                }
                c.ZMin = it->second[0], c.ZMax = it->second[1];
                s->Cells.push_back(c);
            }
    s->Triangles.resize(s->Cells.size());
    s->Levels.resize(static_cast<size_t>(NumLevels));
    // Only level 0 gets a tile here, as the slicer's own copy. Until UserMicroSlicerSetLevel fills
    // others, this tile serves every layer.
    s->Levels[0].Tile.reset(VPCopyObject(nullptr, Prm->Regular.Tile->Geom, TRUE));
    s->Levels[0].Exact = Prm->Regular.ComposeExactly != 0;
    return s.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Replaces the tile of one level; the earlier copy is freed by the reset. FALSE is returned for
// bad arguments, before anything in the slicer has changed, and also after an exception.
VornBType UserMicroSlicerSetLevel(UserMicroSlicerStruct *Slicer,
                                  const UserMicroStructParamStruct *Prm, int Level)
try {
    using namespace vorn_micro_slicer;
    if (Slicer == nullptr || Prm == nullptr || Prm->Regular.Tile == nullptr ||
        Prm->Regular.Tile->Geom == nullptr || Level < 0 ||
        Level >= static_cast<int>(Slicer->Levels.size())) {
        SlicerFail("UserMicroSlicerSetLevel: a tile and a level within the slicer's levels are "
                   "expected\n");
        return FALSE;
    }
    LevelTile &l = Slicer->Levels[static_cast<size_t>(Level)];
    l.Tile.reset(VPCopyObject(nullptr, Prm->Regular.Tile->Geom, TRUE));
    l.Exact = Prm->Regular.ComposeExactly != 0;
    // Cells already polygonised may now take another tile.
    for (auto &t : Slicer->Triangles)
        t.reset();
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void UserMicroSlicerSetTolerances(UserMicroSlicerStruct *Slicer, double ZTol, double XTol,
                                  double YTol, double AngleTol)
try {
    if (Slicer == nullptr)
        return;
    // Values that are not positive leave the setting alone. A real change drops the stored
    // triangles, because their fineness was derived from the old value.
    if (ZTol > 0 && ZTol != Slicer->ZTol) {
        Slicer->ZTol = ZTol;
        for (auto &t : Slicer->Triangles)
            t.reset();
    }
    // One join distance serves both axes, so the larger is taken. It and the angle apply only when
    // cuts are chained, so the stored triangles stay valid.
    const double join = std::max(XTol, YTol);
    if (join > 0)
        Slicer->JoinTol = join;
    Slicer->AngleTol = AngleTol > 0 ? AngleTol : 0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Returns the outlines at height Z. Null can mean that the plane meets nothing, that Z is not
// finite, or that composing a cell failed.
VPPolygonStruct *UserMicroSlicerGetOutline(UserMicroSlicerStruct *Slicer, double Z)
try {
    using namespace vorn_micro_slicer;
    if (Slicer == nullptr || !std::isfinite(Z))
        return nullptr;
    std::vector<const std::vector<Triangle> *> sets;
    for (size_t i = 0; i < Slicer->Cells.size(); ++i) {
        const Cell &c = Slicer->Cells[i];
        // Cells out of reach of the plane are skipped before CellTriangles, which saves composing
        // them. Both bounds are inclusive.
        if (Z < c.ZMin || Z > c.ZMax)
            continue;
        const std::vector<Triangle> *t = CellTriangles(*Slicer, i);
        // One failing cell gives up the whole height, rather than returning outlines with a part
        // missing.
        if (t == nullptr)
            return nullptr;
        sets.push_back(t);
    }
    return Outline(sets, Z, Slicer->JoinTol, Slicer->AngleTol);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Null is accepted, as delete ignores it. The members release the volume, tiles, pieces and
// triangles they own.
void UserMicroSlicerFree(UserMicroSlicerStruct *Slicer)
try {
    delete Slicer;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
