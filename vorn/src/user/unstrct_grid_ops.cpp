// UserTopoUnstrctGeomMain: one operation on the grid store per call, its
// answer in a result record the caller frees.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "attr.h"
#include "cagd.h"
#include "misc.h"
#include "triv.h"
#include "unstrct_grid_store.h"
#include "user_unstrct_grid.h"
#include "common/exception_guard.h"

namespace vorn::ugrid
{

namespace
{

using Result = UserTopoUnstrctGeomReturnStruct;
using Params = UserTopoUnstrctGeomParamStruct;

// Refinement stops after this many rounds (op 37) or halvings (op 36).
constexpr int kMaxRounds = 16;

// The copy comes from malloc, so it outlives the vector and passes to the caller with the record.
// An empty list gives a null pointer and a Count of 0.
int *IntArray(const std::vector<int> &V, int &Count)
{
    Count = static_cast<int>(V.size());
    if (V.empty())
        return nullptr;
    auto *a = static_cast<int *>(std::malloc(V.size() * sizeof(int)));
    if (a != nullptr)
        std::memcpy(a, V.data(), V.size() * sizeof(int));
    return a;
}

// A snapshot of the keys, in the map's order. Loops that replace cells walk over it instead of the
// live map, so they neither lose their place nor visit pieces they have just added.
template <class Map> std::vector<int> Keys(const Map &M)
{
    std::vector<int> out;
    for (const auto &kv : M)
        out.push_back(kv.first);
    return out;
}

// Returns false so that a case in Run can warn and end in one statement; UserTopoUnstrctGeomMain
// turns that into Status 0.
bool Fail(const char *Why)
{
    VornWarningMsgPrintf("Unstructured grid: %s.", Why);
    return false;
}

UgGrid *Find(int Id)
{
    auto it = Grids().find(Id);
    if (it == Grids().end()) {
        VornWarningMsg("Unstructured grid: no such grid.");
        return nullptr;
    }
    return &it->second;
}

// The cells whose corner edges (neighbouring corners in one direction) are
// longer than Max, with the direction of their longest one.
std::vector<std::pair<int, int>> LongCells(const UgGrid &G, double Max)
{
    std::vector<std::pair<int, int>> out;
    for (const auto &[id, c] : G.Cells) {
        const std::vector<Pt3> k = Corners(c.Geom.get());
        const int dims = Kind(c.Geom.get());
        // Starting at Max means that only a strictly longer edge sets dir; an edge of exactly Max
        // leaves the cell out.
        double best = Max;
        int dir = -1;
        for (int d = 0; d < dims; ++d)
            for (size_t a = 0; a < k.size(); ++a) {
                // Bit d of a corner's index tells its end in direction d, so flipping it gives the
                // neighbour: for a = 1 and d = 1, b is 3. Taking only b > a measures each edge
                // once, and the size test keeps b inside the list.
                const size_t b = a ^ (size_t(1) << d);
                if (b > a && b < k.size() && Dist(k[a], k[b]) > best) {
                    best = Dist(k[a], k[b]);
                    dir = d;
                }
            }
        if (dir >= 0)
            out.emplace_back(id, dir);
    }
    return out;
}

// Cuts at the middle of the parameter range, not of the length: a domain from 0 to 4 is cut at 2.
// If the cell is missing, has no domain or cannot be split, it returns false before touching the
// grid.
bool HalveCell(UgGrid &G, int CellId, int Dir)
{
    auto it = G.Cells.find(CellId);
    if (it == G.Cells.end())
        return false;
    double lo[3], hi[3];
    if (!Domain(it->second.Geom.get(), lo, hi))
        return false;
    std::vector<ObjPtr> two = Split(it->second.Geom.get(), Dir, (lo[Dir] + hi[Dir]) / 2);
    return !two.empty() && ReplaceCellByPieces(G, CellId, std::move(two));
}

// Every cell of G replaced by its Bezier pieces.
void ToBezier(UgGrid &G)
{
    for (int id : Keys(G.Cells)) {
        // Works on a copy, so a cell that turns out to have no interior knots keeps its own
        // geometry and ID.
        ObjPtr geom = CopyObj(G.Cells[id].Geom.get());
        std::vector<ObjPtr> pieces;
        pieces.push_back(std::move(geom));
        // Each direction cuts all pieces left by the one before. A surface with one interior knot
        // in the first direction and two in the second goes from 1 piece to 2 and then to 6.
        for (int d = 0; d < 3; ++d) {
            std::vector<ObjPtr> next;
            for (ObjPtr &p : pieces) {
                // The knots must be read before p is moved into SplitAll, as p is empty
                // afterwards.
                std::vector<double> knots = InteriorKnots(p.get(), d);
                for (ObjPtr &q : SplitAll(std::move(p), d, knots))
                    next.push_back(std::move(q));
            }
            pieces = std::move(next);
        }
        if (pieces.size() > 1)
            ReplaceCellByPieces(G, id, std::move(pieces));
    }
}

// Type decides how the untyped array is read: 0 as int, 1 as double, 2 as char pointers. A string
// is copied into V, so the caller's array is not needed later. V.Type is set even when the result
// is false.
bool GetAttrValue(int Type, const void *Values, int Index, AttrValue &V)
{
    V.Type = Type;
    if (Values == nullptr)
        return false;
    switch (Type) {
    case 0: V.I = static_cast<const int *>(Values)[Index]; return true;
    case 1: V.R = static_cast<const double *>(Values)[Index]; return true;
    case 2: {
        const char *s = static_cast<char *const *>(Values)[Index];
        if (s == nullptr)
            return false;
        V.S = s;
        return true;
    }
    default: return false;
    }
}

// A missing filter, or one without a string name and a value, lets every cell pass. With a usable
// filter, a cell that lacks the attribute is left out.
bool AttrMatches(const UgGrid &G, int CellId, const VPObjectStruct *Filter)
{
    if (Filter == nullptr || !VP_IS_OLST_OBJ(Filter))
        return true;
    const VPObjectStruct *name = VPListObjectGet(Filter, 0), *value = VPListObjectGet(Filter, 1);
    if (name == nullptr || value == nullptr || name->ObjType != VP_OBJ_STRING)
        return true;
    auto table = G.CellAttrs.find(name->U.Str);
    if (table == G.CellAttrs.end())
        return false;
    auto v = table->second.find(CellId);
    if (v == table->second.end())
        return false;
    if (value->ObjType == VP_OBJ_STRING)
        return v->second.Type == 2 && v->second.S == value->U.Str;
    // An integer attribute is compared with the rounded number, so a filter value of 2.6 matches
    // 3. A real attribute may differ by up to the grid's tolerance.
    if (value->ObjType == VP_OBJ_NUMERIC)
        return (v->second.Type == 0 && v->second.I == std::lround(value->U.R)) ||
               (v->second.Type == 1 && std::fabs(v->second.R - value->U.R) <= G.Tol);
    return false;
}

// Whether (X, Y) lies inside the closed polygon Poly (even-odd).
bool InsidePolygon(const std::vector<std::array<double, 2>> &Poly, double X, double Y)
{
    bool in = false;
    // j trails i and starts at the last vertex, so the closing edge is tested too. An edge counts
    // only if its ends lie on different sides of Y, which leaves out level edges and with them a
    // division by zero. For the square from (0,0) to (2,2) and the point (1,1), only the edge at x
    // = 2 lies to the right, so the flag flips once and the point is inside.
    for (size_t i = 0, j = Poly.size() - 1; i < Poly.size(); j = i++)
        if ((Poly[i][1] > Y) != (Poly[j][1] > Y) &&
            X < Poly[j][0] + (Poly[i][0] - Poly[j][0]) * (Y - Poly[j][1]) /
                                 (Poly[i][1] - Poly[j][1]))
            in = !in;
    return in;
}

// A frame (U, V) of the plane normal to Dir.
void PlaneFrame(const double Dir[3], Pt3 &U, Pt3 &V)
{
    // Dir must not have zero length, as it is divided by n; op 35 checks that before calling.
    const double n = std::sqrt(Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2]);
    const Pt3 d = {Dir[0] / n, Dir[1] / n, Dir[2] / n};
    // The helper axis must not be nearly parallel to d, or the cross product below would be close
    // to zero. For Dir (0,0,2), d is (0,0,1), the axis is (1,0,0), U becomes (0,-1,0) and V
    // (1,0,0).
    const Pt3 a = std::fabs(d[0]) < 0.9 ? Pt3{1, 0, 0} : Pt3{0, 1, 0};
    U = {a[1] * d[2] - a[2] * d[1], a[2] * d[0] - a[0] * d[2], a[0] * d[1] - a[1] * d[0]};
    const double l = std::sqrt(U[0] * U[0] + U[1] * U[1] + U[2] * U[2]);
    for (double &c : U)
        c /= l;
    // Needs no scaling, since d and U are unit vectors at right angles.
    V = {d[1] * U[2] - d[2] * U[1], d[2] * U[0] - d[0] * U[2], d[0] * U[1] - d[1] * U[0]};
}

double Dot(const Pt3 &A, const Pt3 &B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

// Carries out one operation and returns what becomes Status. Ops 0 and 39 make a grid and so come
// before the lookup; all others need P.ID to name a stored one. Which fields of R are filled, and
// what they mean, depends on the operation. The caller must hold the store's lock and pass a
// zeroed R, because some cases count up in its fields.
bool Run(int Op, const Params &P, Result &R)
{
    // Op 7 takes its geometry over whatever happens.
    ObjPtr handed(Op == 7 ? P.Geom : nullptr);
    if (Op == 0) {
        R.ID = NewGridId();
        // Indexing with the new ID is what creates the empty grid in the store.
        Grids()[R.ID];
        return true;
    }
    if (Op == 39) {
        // Loads into a local grid, so a file that fails halfway leaves no trace in the store and
        // uses up no ID.
        UgGrid g;
        if (!LoadGrid(P.FileName, g))
            return false;
        R.ID = NewGridId();
        R.Count = static_cast<int>(g.Cells.size());
        Grids()[R.ID] = std::move(g);
        return true;
    }
    UgGrid *gp = Find(P.ID);
    if (gp == nullptr)
        return false;
    UgGrid &G = *gp;
    switch (Op) {
    // G refers to the erased grid from here on, so the case must return without touching it.
    case 1: Grids().erase(P.ID); return true;
    case 2:
    case 3: {
        if (P.NumPts < 0 || (P.NumPts > 0 && P.Pts == nullptr))
            return Fail("points expected");
        std::vector<int> ids;
        // Op 2 stores each point under its given ID and overwrites one already there. Op 3 looks
        // for a close point first, and that search includes points added earlier in the same call.
        for (int i = 0; i < P.NumPts; ++i) {
            const Pt3 p = {P.Pts[i].Pt[0], P.Pts[i].Pt[1], P.Pts[i].Pt[2]};
            int id = P.Pts[i].ID;
            if (Op == 3) {
                // A point within the tolerance keeps its ID; a new point keeps
                // the one given when it is free.
                bool near = false;
                for (const auto &[q, at] : G.Pts)
                    if (Dist(at, p) <= G.Tol) {
                        // The first point in ID order within the tolerance wins, even if a later
                        // one is nearer.
                        id = q;
                        near = true;
                        break;
                    }
                if (!near) {
                    // A taken ID is replaced by one above the highest: with points 1 and 4 stored,
                    // a new point given as 4 becomes 5.
                    if (G.Pts.count(id) != 0)
                        id = G.Pts.rbegin()->first + 1;
                    G.Pts[id] = p;
                }
            } else {
                G.Pts[id] = p;
            }
            // One entry per input point, in input order, so op 3's caller can translate its own
            // IDs. The same ID appears twice if two inputs fell on one point.
            ids.push_back(id);
        }
        if (Op == 3) {
            R.ID = P.ID;
            R.List2 = IntArray(ids, R.Count);
        }
        return true;
    }
    case 4: {
        if (P.NumNames < 0 || (P.NumNames > 0 && (P.AttrNames == nullptr ||
                                                  P.AttrValues == nullptr ||
                                                  P.NumValues == nullptr)))
            return Fail("attribute names and values expected");
        if (P.AttrType < 0 || P.AttrType > 2)
            return Fail("attribute type 0 (integer), 1 (real) or 2 (string) expected");
        // Values carry no IDs here: the i-th value goes to the i-th point in ID order. With points
        // 2, 5 and 9 and two values, points 2 and 5 are set and 9 is left alone; values beyond the
        // number of points are ignored.
        const std::vector<int> pts = Keys(G.Pts);
        std::set<int> got;
        for (int n = 0; n < P.NumNames; ++n) {
            // AttrValues is an array of arrays here, one for each name, all of the same AttrType.
            const void *values = static_cast<void *const *>(P.AttrValues)[n];
            const int count = std::min<int>(P.NumValues[n], static_cast<int>(pts.size()));
            if (P.AttrNames[n] == nullptr)
                return Fail("attribute names and values expected");
            for (int i = 0; i < count; ++i) {
                AttrValue v;
                if (!GetAttrValue(P.AttrType, values, i, v))
                    return Fail("attribute values expected");
                G.PtAttrs[P.AttrNames[n]][pts[i]] = v;
                got.insert(pts[i]);
            }
        }
        R.List1 = IntArray(std::vector<int>(got.begin(), got.end()), R.Count2);
        return true;
    }
    case 5: {
        // Without a list of IDs, all points are compared.
        std::vector<int> which =
            P.NumIDs > 0 && P.IDs != nullptr ? std::vector<int>(P.IDs, P.IDs + P.NumIDs)
                                             : Keys(G.Pts);
        // Sorting makes the lowest ID of a group the one that stays. Removing repeats matters as
        // well: an ID listed twice would lie at distance 0 from itself and be taken for its own
        // duplicate.
        std::sort(which.begin(), which.end());
        which.erase(std::unique(which.begin(), which.end()), which.end());
        const double tol = P.Tol > 0.0 ? P.Tol : G.Tol;
        std::vector<int> dups;
        std::map<int, int> onto;
        for (size_t i = 0; i < which.size(); ++i) {
            auto a = G.Pts.find(which[i]);
            // A point already merged never becomes a target, so onto has no chains and one lookup
            // per reference is enough below. With points 1, 2 and 3 at x = 0, 1 and 2 and a
            // tolerance of 1, point 2 goes onto 1, while 3 is too far from 1 and stays.
            if (a == G.Pts.end() || onto.count(which[i]) != 0)
                continue;
            for (size_t j = i + 1; j < which.size(); ++j) {
                auto b = G.Pts.find(which[j]);
                if (b != G.Pts.end() && onto.count(which[j]) == 0 &&
                    Dist(a->second, b->second) <= tol) {
                    onto[which[j]] = which[i];
                    dups.push_back(which[j]);
                }
            }
        }
        // With Flag 0 the duplicates are only reported. Otherwise cells are pointed at the
        // surviving points, and the merged points go together with their attributes, so nothing is
        // left under a removed ID.
        if (P.Flag != 0) {
            for (auto &[id, c] : G.Cells)
                for (int &p : c.PtIds)
                    if (onto.count(p) != 0)
                        p = onto[p];
            for (int d : dups) {
                G.Pts.erase(d);
                for (auto &[name, values] : G.PtAttrs)
                    values.erase(d);
            }
        }
        // Duplicates were collected by surviving point, so they need sorting to come out in ID
        // order.
        std::sort(dups.begin(), dups.end());
        R.ID = P.ID;
        R.Count = static_cast<int>(G.Pts.size());
        R.List1 = IntArray(dups, R.Count2);
        return true;
    }
    case 6: {
        if (P.NumPts < 1 || P.Pts == nullptr || P.NumIDs < 1 || P.IDs == nullptr)
            return Fail("a point and its ID expected");
        auto it = G.Pts.find(P.IDs[0]);
        if (it == G.Pts.end())
            return Fail("no such point");
        // Only the stored point moves; the geometry of cells that use it is left as it is.
        it->second = {P.Pts[0].Pt[0], P.Pts[0].Pt[1], P.Pts[0].Pt[2]};
        return true;
    }
    case 7: {
        // Takes over the geometry held since the start of Run. Each failure below frees it, and
        // the caller must not use it after the call in any case.
        ObjPtr geom = std::move(handed);
        if (Kind(geom.get()) == 0)
            return Fail("a curve, surface or trivariate expected");
        std::vector<int> ids;
        for (int i = 0; i < P.NumIDs && P.IDs != nullptr; ++i) {
            if (G.Pts.count(P.IDs[i]) == 0)
                return Fail("the cell's points must be in the grid");
            ids.push_back(P.IDs[i]);
        }
        R.Value1 = AddCell(G, std::move(geom), std::move(ids));
        return true;
    }
    case 8: {
        std::vector<int> cells;
        // An ID that no cell uses, or that is not in the grid, gives an empty list and still
        // succeeds.
        for (const auto &[id, c] : G.Cells)
            if (std::find(c.PtIds.begin(), c.PtIds.end(), P.ID2) != c.PtIds.end())
                cells.push_back(id);
        R.ID = P.ID2;
        R.List2 = IntArray(cells, R.Count);
        R.Count2 = R.Count;
        return true;
    }
    case 9:
        // The negated comparison refuses values that are not numbers as well as negative ones;
        // infinity needs the second test.
        if (!(P.Tol >= 0.0) || !std::isfinite(P.Tol))
            return Fail("the tolerance must not be negative");
        G.Tol = P.Tol;
        return true;
    case 10: {
        // The copy is complete before a new ID is taken, and it enters the store as a grid of its
        // own.
        UgGrid copy = CopyGrid(G);
        R.ID = NewGridId();
        R.Count = static_cast<int>(copy.Cells.size());
        Grids()[R.ID] = std::move(copy);
        return true;
    }
    case 11:
    case 25: {
        // Op 11 takes the cell from the ID list and op 25 from ID3. An empty list falls back to 0,
        // which then has to pass the lookup like any other ID.
        const int cell = Op == 11 ? (P.NumIDs > 0 && P.IDs != nullptr ? P.IDs[0] : 0) : P.ID3;
        auto it = G.Cells.find(cell);
        if (it == G.Cells.end())
            return Fail("no such cell");
        // The release hands the copy to the caller; the grid keeps its own geometry.
        R.Obj = CopyObj(it->second.Geom.get()).release();
        if (Op == 25)
            R.List2 = IntArray(it->second.PtIds, R.Count);
        return R.Obj != nullptr;
    }
    case 12: {
        const int kind = Kind(P.Geom);
        // Only cells of the same kind are compared, because the kernel has a separate comparison
        // for each kind. The first match in ID order is returned, and finding none gives false
        // without a warning.
        for (const auto &[id, c] : G.Cells) {
            const VPObjectStruct *g = c.Geom.get();
            if (Kind(g) != kind)
                continue;
            const bool same =
                kind == 1   ? CagdCrvsSame(g->U.Crvs, P.Geom->U.Crvs, G.Tol) != FALSE
                : kind == 2 ? CagdSrfsSame(g->U.Srfs, P.Geom->U.Srfs, G.Tol) != FALSE
                : kind == 3 ? TrivTVsSame(g->U.Trivars, P.Geom->U.Trivars, G.Tol) != FALSE
                            : false;
            if (same) {
                R.Value1 = id;
                return true;
            }
        }
        return false;
    }
    case 15: {
        R.Count = static_cast<int>(G.Pts.size());
        R.Info1 = static_cast<int>(G.Cells.size());
        VPObjectStruct *list = VPGenLISTObject(nullptr);
        int n = 0;
        for (const auto &[id, c] : G.Cells) {
            // Counts up directly in the result, which works because the record starts zeroed.
            // Kinds other than 1 and 2 fall to Info4.
            const int kind = Kind(c.Geom.get());
            (kind == 1 ? R.Info2 : kind == 2 ? R.Info3 : R.Info4)++;
            VPListObjectInsert(list, n++, CopyObj(c.Geom.get()).release());
        }
        // The null entry marks the end of the list. It goes at index n, just after the last copy.
        VPListObjectInsert(list, n, nullptr);
        R.Obj = list;
        // The highest IDs in use, not the counts; they differ once there are gaps. An empty grid
        // gives 0.
        R.Info5 = G.Pts.empty() ? 0 : G.Pts.rbegin()->first;
        R.Info6 = G.Cells.empty() ? 0 : G.Cells.rbegin()->first;
        return true;
    }
    case 16:
        R.ID = G.Pts.empty() ? 0 : G.Pts.rbegin()->first;
        R.Count = static_cast<int>(G.Pts.size());
        return true;
    case 17:
        for (const auto &[id, c] : G.Cells) {
            // Here ID, ID2 and ID3 carry the numbers of curves, surfaces and other cells, not IDs.
            const int kind = Kind(c.Geom.get());
            (kind == 1 ? R.ID : kind == 2 ? R.ID2 : R.ID3)++;
        }
        R.Count = static_cast<int>(G.Cells.size());
        return true;
    case 18:
        // The lowest and highest cell ID in use, both 0 without cells, followed by the grid's
        // NextCell.
        R.ID = G.Cells.empty() ? 0 : G.Cells.begin()->first;
        R.ID2 = G.Cells.empty() ? 0 : G.Cells.rbegin()->first;
        R.ID3 = G.NextCell;
        R.Count = static_cast<int>(G.Cells.size());
        return true;
    case 19:
    case 21: {
        if (P.NumIDs < 1 || P.IDs == nullptr)
            return Fail("no IDs to set the attribute of");
        if (P.NumNames < 1 || P.AttrNames == nullptr || P.AttrNames[0] == nullptr)
            return Fail("an attribute name expected");
        // Ops 19 and 21 differ only in the table and in which IDs must exist. Only the first ID,
        // name and value are used, and AttrValues is the value array itself, not an array of
        // arrays as in op 4.
        const bool onPts = Op == 19;
        if (onPts ? G.Pts.count(P.IDs[0]) == 0 : G.Cells.count(P.IDs[0]) == 0)
            return Fail(onPts ? "no such point" : "no such cell");
        AttrValue v;
        if (P.AttrType < 0 || P.AttrType > 2 || !GetAttrValue(P.AttrType, P.AttrValues, 0, v))
            return Fail("an attribute value expected");
        (onPts ? G.PtAttrs : G.CellAttrs)[P.AttrNames[0]][P.IDs[0]] = v;
        return true;
    }
    case 20:
    case 22: {
        if (P.NumNames < 1 || P.AttrNames == nullptr || P.AttrNames[0] == nullptr ||
            P.AttrType < 0 || P.AttrType > 2)
            return Fail("an attribute name and type expected");
        const AttrTable &table = Op == 20 ? G.PtAttrs : G.CellAttrs;
        auto named = table.find(P.AttrNames[0]);
        const int n = P.IDs != nullptr ? std::max(0, P.NumIDs) : 0;
        // All IDs are looked up before anything is allocated, so one without the attribute, or
        // with another type, fails the call with nothing handed out.
        std::vector<const AttrValue *> found;
        for (int i = 0; i < n; ++i) {
            const AttrValue *v = nullptr;
            if (named != table.end()) {
                auto it = named->second.find(P.IDs[i]);
                if (it != named->second.end())
                    v = &it->second;
            }
            if (v == nullptr || v->Type != P.AttrType)
                return Fail("an ID without that attribute");
            found.push_back(v);
        }
        const size_t size = P.AttrType == 0 ? sizeof(int)
                            : P.AttrType == 1 ? sizeof(double)
                                              : sizeof(char *);
        // Asks for at least one element, because calloc may return null for a size of zero and
        // that would look like a lack of memory.
        void *values = std::calloc(static_cast<size_t>(std::max(n, 1)), size);
        if (values == nullptr)
            return false;
        R.Values = values;
        R.Count = n;
        // Each string is duplicated on its own, so the caller owns the strings as well as the
        // array and can keep them after the grid changes.
        for (int i = 0; i < n; ++i) {
            if (P.AttrType == 0)
                static_cast<int *>(values)[i] = found[i]->I;
            else if (P.AttrType == 1)
                static_cast<double *>(values)[i] = found[i]->R;
            else
                static_cast<char **>(values)[i] = strdup(found[i]->S.c_str());
        }
        return true;
    }
    case 23: {
        const int cell = P.NumIDs > 0 && P.IDs != nullptr ? P.IDs[0] : 0;
        auto it = G.Cells.find(cell);
        if (it == G.Cells.end())
            return Fail("no such cell");
        // Cells are neighbours when they share at least one point ID. Cells that merely touch in
        // space, with points of their own, are not found.
        const std::set<int> mine(it->second.PtIds.begin(), it->second.PtIds.end());
        std::vector<int> out;
        for (const auto &[id, c] : G.Cells)
            if (id != cell && std::any_of(c.PtIds.begin(), c.PtIds.end(),
                                          [&](int p) { return mine.count(p) != 0; }))
                out.push_back(id);
        R.List1 = IntArray(out, R.Count2);
        return true;
    }
    case 24:
        R.List2 = IntArray(Keys(G.Pts), R.Count);
        R.List3 = IntArray(Keys(G.Cells), R.Count2);
        return true;
    case 26: {
        R.NumCells = static_cast<int>(G.Cells.size());
        // A grid without cells succeeds with a null array.
        if (R.NumCells == 0)
            return true;
        R.Cells = static_cast<UserTopoUnstrctGeomCellStruct *>(
            std::calloc(G.Cells.size(), sizeof(UserTopoUnstrctGeomCellStruct)));
        if (R.Cells == nullptr)
            return false;
        int i = 0;
        for (const auto &[id, c] : G.Cells) {
            const Pt3 p = Centre(c.Geom.get());
            R.Cells[i].ID = id;
            // The index moves on in this statement, so the ID above must be stored first.
            std::copy(p.begin(), p.end(), R.Cells[i++].Pt);
        }
        return true;
    }
    // One above the highest ID, not the lowest free one: points 1 and 7 give 8. Nothing is
    // reserved, so asking again gives the same answer until a point is added.
    case 27: R.ID = G.Pts.empty() ? 1 : G.Pts.rbegin()->first + 1; return true;
    case 28: R.ID = G.NextCell; return true;
    case 29:
        // The status is itself the answer: false means that some cell names a point the grid does
        // not hold, and no warning is given.
        for (const auto &[id, c] : G.Cells)
            for (int p : c.PtIds)
                if (G.Pts.count(p) == 0)
                    return false;
        return true;
    case 31: {
        if (Kind(P.Geom) == 0)
            return Fail("a curve, surface or trivariate expected");
        int added = 0;
        std::vector<int> ids;
        // Turns each corner into a point ID, in corner order, and counts in added the points that
        // had to be made.
        for (const Pt3 &p : Corners(P.Geom))
            ids.push_back(FindOrAddPoint(G, p, &added));
        R.Count = added;
        if (P.UpdateGeom != 0) {
            // Compares the points without regard to order but with their repeats, so {1,2,2} and
            // {1,1,2} differ. This finds the cell even if the new geometry runs the other way.
            const std::multiset<int> want(ids.begin(), ids.end());
            for (auto &[id, c] : G.Cells)
                if (std::multiset<int>(c.PtIds.begin(), c.PtIds.end()) == want) {
                    c.Geom = CopyObj(P.Geom);
                    c.PtIds = ids;
                    R.Value1 = id;
                    return c.Geom != nullptr;
                }
        }
        // Also reached with UpdateGeom set when no cell has these points. The grid takes a copy
        // here and above, so P.Geom stays with the caller, unlike in op 7.
        R.Value1 = AddCell(G, CopyObj(P.Geom), ids);
        return true;
    }
    case 32:
    case 40: {
        // Op 40 converts the grid itself; op 32 converts a copy, stores it under a new ID and
        // leaves the original as it was.
        if (Op == 40) {
            ToBezier(G);
            R.ID = P.ID;
            R.Count = static_cast<int>(G.Cells.size());
            return true;
        }
        UgGrid copy = CopyGrid(G);
        ToBezier(copy);
        R.ID = NewGridId();
        R.Count = static_cast<int>(copy.Cells.size());
        Grids()[R.ID] = std::move(copy);
        return true;
    }
    case 33: {
        if (P.NumIDs < 2 || P.IDs == nullptr)
            return Fail("a cell and a direction expected");
        auto it = G.Cells.find(P.IDs[0]);
        if (it == G.Cells.end())
            return Fail("no such cell");
        const int dir = P.IDs[1];
        if (dir < 0 || dir >= Kind(it->second.Geom.get()))
            return Fail("the direction is not one of the cell's");
        // For this operation AttrValues holds the cutting parameters as doubles and NumNames is
        // their number.
        const double *t = static_cast<const double *>(P.AttrValues);
        std::vector<double> params;
        for (int i = 0; i < P.NumNames && t != nullptr; ++i)
            params.push_back(t[i]);
        std::vector<ObjPtr> pieces =
            SplitAll(CopyObj(it->second.Geom.get()), dir, std::move(params));
        // A single piece means that nothing was cut, and the cell stays with its ID.
        if (pieces.size() > 1)
            ReplaceCellByPieces(G, P.IDs[0], std::move(pieces));
        R.ID = P.ID;
        R.Count = static_cast<int>(G.Cells.size());
        return true;
    }
    case 34: {
        const Pt3 at = {P.Pt[0], P.Pt[1], P.Pt[2]};
        // A type out of range is treated as 0, and Value3 reports the type actually used. Type 0
        // measures to the cell's centre, 1 to its nearest stored point, and the others to the
        // nearest middle of a corner edge.
        const int type = P.SelectType < 0 || P.SelectType > 3 ? 0 : P.SelectType;
        double best = HUGE_VAL;
        for (const auto &[id, c] : G.Cells) {
            if (!AttrMatches(G, id, P.AttrFilter))
                continue;
            // Stays infinite if there is nothing to measure, for example for type 1 when none of
            // the cell's points are stored; such a cell can never be selected.
            double d = HUGE_VAL;
            if (type == 0) {
                d = Dist(at, Centre(c.Geom.get()));
            } else if (type == 1) {
                for (int p : c.PtIds)
                    if (G.Pts.count(p) != 0)
                        d = std::min(d, Dist(at, G.Pts.at(p)));
            } else {
                const std::vector<Pt3> k = Corners(c.Geom.get());
                for (size_t a = 0; a < k.size(); ++a)
                    for (int dd = 0; dd < Kind(c.Geom.get()); ++dd) {
                        const size_t b = a ^ (size_t(1) << dd);
                        if (b > a && b < k.size())
                            d = std::min(d, Dist(at, {(k[a][0] + k[b][0]) / 2,
                                                      (k[a][1] + k[b][1]) / 2,
                                                      (k[a][2] + k[b][2]) / 2}));
                    }
            }
            // The strict comparison keeps the earlier cell when two are equally near. Value2 is
            // worked out anew for each better cell: the ID of its point nearest to the place, or 0
            // if it has none.
            if (d < best) {
                best = d;
                R.Value1 = id;
                double near = HUGE_VAL;
                R.Value2 = 0;
                for (int p : c.PtIds)
                    if (G.Pts.count(p) != 0 && Dist(at, G.Pts.at(p)) < near) {
                        near = Dist(at, G.Pts.at(p));
                        R.Value2 = p;
                    }
            }
        }
        R.Value3 = type;
        return best < HUGE_VAL || Fail("no cell to select");
    }
    case 35: {
        // The negated test below refuses a zero direction and one that is not a number, either of
        // which would spoil PlaneFrame's division.
        const double len = std::sqrt(Dot({P.Pt[0], P.Pt[1], P.Pt[2]}, {P.Pt[0], P.Pt[1], P.Pt[2]}));
        if (P.Polyline == nullptr || !(len > 0.0))
            return Fail("a polyline and a direction expected");
        Pt3 u, v;
        PlaneFrame(P.Pt, u, v);
        std::vector<std::array<double, 2>> poly;
        for (const VPVertexStruct *x = P.Polyline->PVertex; x != nullptr; x = x->Pnext) {
            const Pt3 q = {x->Coord[0], x->Coord[1], x->Coord[2]};
            // Polyline and cell centres are projected onto the same two axes, which drops their
            // depth along the direction. A cell therefore counts if its centre is seen inside the
            // outline, however far away it is.
            poly.push_back({Dot(q, u), Dot(q, v)});
        }
        if (poly.size() < 3)
            return Fail("a polyline of three points or more expected");
        std::vector<int> out;
        for (const auto &[id, c] : G.Cells) {
            const Pt3 m = Centre(c.Geom.get());
            if (InsidePolygon(poly, Dot(m, u), Dot(m, v)))
                out.push_back(id);
        }
        R.List3 = IntArray(out, R.Count2);
        return true;
    }
    case 36: {
        const Pt3 at = {P.Pt[0], P.Pt[1], P.Pt[2]};
        if (!(P.EdgeRatio >= 0.0))
            return Fail("a distance of 0 or more expected");
        const int amounts[3] = {P.ID3, P.ID4, P.ID5};
        for (int d = 0; d < 3; ++d) {
            if (amounts[d] < 0 || amounts[d] > kMaxRounds)
                return Fail("refinement amounts 0 to 16 expected");
            // The IDs are taken afresh each round, so halves made in one round can be halved in
            // the next: an amount of 3 cuts a cell into as many as 8 parts in that direction.
            for (int round = 0; round < amounts[d]; ++round)
                for (int id : Keys(G.Cells)) {
                    // This reference is good only until HalveCell replaces the cell, so both tests
                    // on it come first.
                    const UgCell &c = G.Cells.at(id);
                    bool near = false;
                    for (int p : c.PtIds)
                        near = near || (G.Pts.count(p) != 0 && Dist(at, G.Pts.at(p)) <= P.EdgeRatio);
                    // Directions that the cell does not have are passed over, so a curve is halved
                    // only for the first amount.
                    if (near && d < Kind(c.Geom.get()))
                        HalveCell(G, id, d);
                }
        }
        R.ID = P.ID;
        R.Count = static_cast<int>(G.Cells.size());
        return true;
    }
    case 37: {
        if (!(P.MaxEdgeLen > 0.0))
            return Fail("a positive edge length expected");
        for (int round = 0; round < kMaxRounds; ++round) {
            // The list is made anew each round because the halves have other IDs and perhaps
            // another longest direction. An even edge of 10 with a limit of 3 goes to 5 and then
            // 2.5, after which the list is empty. Cells still too long after the last round are
            // left so, and the call succeeds.
            const std::vector<std::pair<int, int>> todo = LongCells(G, P.MaxEdgeLen);
            if (todo.empty())
                break;
            for (const auto &[id, dir] : todo)
                HalveCell(G, id, dir);
        }
        R.ID = P.ID;
        R.Count = static_cast<int>(G.Cells.size());
        return true;
    }
    // UserTopoUnstrctGeomMain has already made sure that the file name ends within its array.
    case 38: return SaveGrid(G, P.FileName);
    default: return Fail("no such operation");
    }
}

} // namespace

} // namespace vorn::ugrid

// Runs one operation under the lock and always reports through Status. The result is null only if
// the record could not be allocated or an exception escaped outside the inner try; no exception
// crosses the C boundary.
extern "C" UserTopoUnstrctGeomReturnStruct *
UserTopoUnstrctGeomMain(int Op, const UserTopoUnstrctGeomParamStruct *Params)
try {
    // Zeroed memory makes Status 0, all counts 0 and all pointers null until Run fills them, so
    // the record can be read and freed after a failure too.
    auto *r = static_cast<UserTopoUnstrctGeomReturnStruct *>(
        std::calloc(1, sizeof(UserTopoUnstrctGeomReturnStruct)));
    if (r == nullptr)
        return nullptr;
    if (Params == nullptr) {
        // A geometry handed over for op 7 would be lost; there is none.
        VornWarningMsg("Unstructured grid: parameters expected.");
        return r;
    }
    // A terminator in the last place ensures that the name ends inside the array. Only saving and
    // loading read the name, so other operations may leave it unset.
    if (Params->FileName[USER_UNSTRCT_FILE_NAME_LEN - 1] != '\0' && (Op == 38 || Op == 39)) {
        VornWarningMsg("Unstructured grid: the file name is not ended.");
        return r;
    }
    // The inner try keeps the record when Run throws: the caller still gets it, with Status 0.
    // Without it the outer handler would return null and the record would be lost.
    try {
        // Held for the whole operation, because Run keeps references into the shared store that
        // another thread's call could otherwise erase.
        std::lock_guard<std::mutex> guard(vorn::ugrid::Lock());
        r->Status = vorn::ugrid::Run(Op, *Params, *r) ? 1 : 0;
    } catch (...) {
        vorn::ReportEscapingException(__func__);
        r->Status = 0;
    }
    return r;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
