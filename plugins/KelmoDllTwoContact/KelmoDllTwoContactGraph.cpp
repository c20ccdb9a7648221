// The configuration graph: configurations (x, y, th) of the moving curve,
// turned by th about the origin and moved by (x, y), drawn with th as z.
#include "KelmoDllTwoContactGraph.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "attr.h"
#include "prim.h"

namespace
{

// Name counters of the plug-in's life, each raised before use.
int VertexCounter = 0, EdgeCounter = 0, TraceCounter = 0;

struct Rgb {
    int R, G, B;
};
// Vertices are drawn in the first of these colours until PairTwins repaints the ones it pairs. The
// link edges made across an angle jump get no colour here.
constexpr Rgb kVertexColour{0, 255, 255}, kTwinColour{255, 128, 0}, kEdgeColour{100, 200, 255},
    kMovingColour{255, 255, 100}, kObstacleColour{100, 200, 150};

void Colour(VPObjectStruct *Obj, Rgb C)
{
    AttrIDSetObjectRGBColor(Obj, C.R, C.G, C.B);
}

// The counter is raised before it is printed, so the first name ends in 000001. It is not reset
// between graphs, so a second Solve goes on counting and its names differ from those of the first.
std::string Numbered(const char *Prefix, int &Counter)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s%06d", Prefix, ++Counter);
    return name;
}

struct Pt3 {
    double X, Y, Z;
};

// A linear curve through the points, one control point each.
CagdCrvStruct *Linear(const std::vector<Pt3> &Pts)
{
    // At order 2 with open uniform knots the curve passes through its control points, so control
    // point i is sample i of the motion. That order needs at least two points: endSegment checks
    // the size and the link edge passes its point twice.
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(n, 2, crv->KnotVector);
    for (int i = 0; i < n; i++) {
        crv->Points[1][i] = Pts[i].X;
        crv->Points[2][i] = Pts[i].Y;
        crv->Points[3][i] = Pts[i].Z;
    }
    return crv;
}

Pt3 CtlPt(const CagdCrvStruct *Crv, int I)
{
    // Coercing by the curve's point type lets planar and rational curves be read alike, with any
    // weight divided out.
    double p[3];
    CagdCoerceToE3(p, Crv->Points, I, Crv->PType);
    return {p[0], p[1], p[2]};
}

void Eval2(const CagdCrvStruct *Crv, double T, double P[2])
{
    double p[3] = {0, 0, 0};
    CagdCrvEvalToE3(Crv, T, p);
    P[0] = p[0];
    P[1] = p[1];
}

VPObjectStruct *Member(const VPObjectStruct *Graph, int I)
{
    return Graph != nullptr && VP_IS_OLST_OBJ(Graph) ? VPListObjectGet(Graph, I) : nullptr;
}

bool Contains(const VPObjectStruct *List, const VPObjectStruct *Obj)
{
    // Members are compared by address, so a copy of a vertex or edge does not count as a member.
    if (List == nullptr || Obj == nullptr || !VP_IS_OLST_OBJ(List))
        return false;
    for (int i = 0; const VPObjectStruct *m = VPListObjectGet(List, i); i++)
        if (m == Obj)
            return true;
    return false;
}

// Collects the vertices, edges and traces while the polylines are walked. There is no destructor:
// on success the three lists become members of the graph list, and on failure Free has to be
// called.
class Builder
{
  public:
    Builder(const double Translation[3]) : Shift{Translation[0], Translation[1], Translation[2]}
    {
        Vertices = VPGenListObject("Vertices", nullptr, nullptr);
        Edges = VPGenListObject("Edges", nullptr, nullptr);
        Traces = VPGenListObject("ContactTraces", nullptr, nullptr);
    }
    // The vertex of a configuration, made when there is none within 1e-5;
    // null when the graph is full.
    VPObjectStruct *Vertex(const Pt3 &C)
    {
        // The attributes hold the configuration without the translation, so C is compared
        // unshifted. Angles are compared as plain numbers, so 0 and 2 pi at one place stay two
        // vertices, which PairTwins joins later.
        for (int i = 0; VPObjectStruct *v = VPListObjectGet(Vertices, i); i++) {
            const double dx = AttrIDGetObjectRealAttrib(v, kTwoContactAttrX) - C.X,
                         dy = AttrIDGetObjectRealAttrib(v, kTwoContactAttrY) - C.Y,
                         dz = AttrIDGetObjectRealAttrib(v, kTwoContactAttrTheta) - C.Z;
            if (std::sqrt(dx * dx + dy * dy + dz * dz) < 1e-5)
                return v;
        }
        // The index is the position the vertex will take in the list. TwoContactSearch::Build
        // refuses a graph where the two differ.
        const int index = VPListObjectLength(Vertices);
        if (index >= kTwoContactMaxVertices)
            return nullptr;
        const double centre[3] = {C.X + Shift.X, C.Y + Shift.Y, C.Z + Shift.Z};
        // The resolution is a global setting of the primitives, so the old value is put back once
        // the sphere is made.
        const int old = PrimSetResolution(10);
        VPObjectStruct *v = PrimGenSPHEREObject(centre, 0.08);
        PrimSetResolution(old);
        if (v == nullptr)
            return nullptr;
        VPSetObjectName(v, Numbered("VERTEX_", VertexCounter).c_str());
        Colour(v, kVertexColour);
        AttrIDSetObjectRealAttrib(v, kTwoContactAttrX, C.X);
        AttrIDSetObjectRealAttrib(v, kTwoContactAttrY, C.Y);
        AttrIDSetObjectRealAttrib(v, kTwoContactAttrTheta, C.Z);
        AttrIDSetObjectIntAttrib(v, kTwoContactAttrIndex, index);
        VPListObjectAppend(Vertices, v);
        return v;
    }
    // Adds an edge and its trace together, which keeps edge i and trace i at the same position in
    // their lists, as Build expects. The translation moves the drawn edge, while the traces stay
    // at the true contact points.
    void Edge(const std::vector<Pt3> &Config, const std::vector<Pt3> &T1, const std::vector<Pt3> &T2, int From,
              int To, bool Coloured)
    {
        CagdCrvStruct *config = Linear(Config);
        const double shift[3] = {Shift.X, Shift.Y, Shift.Z};
        CagdCrvTransform(config, shift, 1.0);
        VPObjectStruct *edge = VPGenCrvObject(Numbered("EDGE_", EdgeCounter).c_str(), config, nullptr);
        AttrIDSetObjectIntAttrib(edge, kTwoContactAttrStart, From);
        AttrIDSetObjectIntAttrib(edge, kTwoContactAttrEnd, To);
        if (Coloured)
            Colour(edge, kEdgeColour);
        VPListObjectAppend(Edges, edge);
        CagdCrvStruct *first = Linear(T1);
        // Both contact curves share one object, the second chained behind the first. Build finds
        // it through Pnext.
        first->Pnext = Linear(T2);
        VPListObjectAppend(Traces, VPGenCrvObject(Numbered("CONTACT_TRACE", TraceCounter).c_str(), first, nullptr));
    }
    // Turns of 0 and 2 pi are the same pose, yet they are two vertices at different heights. Each
    // gets the other's list position as its twin attribute and both are recoloured.
    void PairTwins()
    {
        const int n = VPListObjectLength(Vertices);
        for (int i = 0; i < n - 1; i++) {
            VPObjectStruct *vi = VPListObjectGet(Vertices, i);
            const double ti = AttrIDGetObjectRealAttrib(vi, kTwoContactAttrTheta);
            // Passes over a vertex that already has a twin and one whose angle is not within 1e-5
            // of 0 or 2 pi.
            if (AttrIDGetObjectIntAttrib(vi, kTwoContactAttrTwin) != VORN_ATTR_MISSING_INT ||
                (std::fabs(ti) >= 1e-5 && std::fabs(ti - 2 * M_PI) >= 1e-5))
                continue;
            for (int j = i + 1; j < n; j++) {
                VPObjectStruct *vj = VPListObjectGet(Vertices, j);
                const double tj = AttrIDGetObjectRealAttrib(vj, kTwoContactAttrTheta);
                const double dx = AttrIDGetObjectRealAttrib(vi, kTwoContactAttrX) -
                                  AttrIDGetObjectRealAttrib(vj, kTwoContactAttrX),
                             dy = AttrIDGetObjectRealAttrib(vi, kTwoContactAttrY) -
                                  AttrIDGetObjectRealAttrib(vj, kTwoContactAttrY);
                // As ti is close to 0 or 2 pi, a sum of 2 pi means that tj lies at the other end.
                // Two vertices both at 0 sum to 0 and are not paired.
                if (std::fabs(ti + tj - 2 * M_PI) < 1e-5 && std::hypot(dx, dy) < 1e-5) {
                    AttrIDSetObjectIntAttrib(vi, kTwoContactAttrTwin, j);
                    AttrIDSetObjectIntAttrib(vj, kTwoContactAttrTwin, i);
                    Colour(vi, kTwinColour);
                    Colour(vj, kTwinColour);
                }
            }
        }
    }
    // Meant for lists that have not been appended to a graph list, since from then on the graph
    // holds them.
    void Free()
    {
        VPFreeObject(Vertices);
        VPFreeObject(Edges);
        VPFreeObject(Traces);
    }

    Pt3 Shift;
    VPObjectStruct *Vertices, *Edges, *Traces;
};

double Weight(const std::vector<Pt3> &Pts, double R)
{
    // A turn counts as the arc drawn at distance R. With R = 1, going from (1, 0, 6.0) to (3, 0,
    // 6.2) weighs 2 + 0.2 = 2.2, while a step from 2 pi to 0 in one place weighs nothing because
    // its turn is not below pi.
    double w = 0.0;
    for (size_t i = 1; i < Pts.size(); i++) {
        w += std::hypot(Pts[i].X - Pts[i - 1].X, Pts[i].Y - Pts[i - 1].Y);
        const double dth = std::fabs(Pts[i].Z - Pts[i - 1].Z);
        if (dth < M_PI)
            w += dth * R;
    }
    return w;
}

} // namespace

double TwoContactRadius(const CagdCrvStruct *Moving)
{
    double r = 0.0;
    // A null curve gives 0. Control points are measured instead of points on the curve, so the
    // result can be larger than the curve's real reach.
    for (int i = 0; Moving != nullptr && i < Moving->Length; i++) {
        const Pt3 p = CtlPt(Moving, i);
        r = std::max(r, std::hypot(p.X, p.Y));
    }
    return r;
}

double TwoContactEdgeWeight(const CagdCrvStruct *Config, double R)
{
    // Shares Weight with the graph's construction, so an edge is measured by the same rule that
    // decided whether to keep it. A null curve or a single point weighs 0.
    std::vector<Pt3> pts;
    for (int i = 0; Config != nullptr && i < Config->Length; i++)
        pts.push_back(CtlPt(Config, i));
    return Weight(pts, R);
}

// Cuts each polyline where its angle wraps, turns the pieces that really move into edges, and
// bridges a cut with a zero-weight link. Moving is changed in place by the centring, and later by
// nothing else here.
VPObjectStruct *TwoContactBuildGraph(CagdCrvStruct *Moving, const std::vector<CagdCrvStruct *> &Obstacles,
                                     const MvarPolylineStruct *Motions, const char *Name,
                                     const double Translation[3], std::string &Error)
{
    // Centre the moving curve on the mean of its control points.
    double cx = 0.0, cy = 0.0;
    for (int i = 0; i < Moving->Length; i++) {
        const Pt3 p = CtlPt(Moving, i);
        cx += p.X / Moving->Length;
        cy += p.Y / Moving->Length;
    }
    // Configurations turn the curve about the origin, so this puts its mean there. A curve that is
    // centred already, such as one taken from an earlier graph, moves by practically nothing.
    const double centre[3] = {-cx, -cy, 0.0};
    CagdCrvTransform(Moving, centre, 1.0);
    // Has to follow the centring, because distances are taken from the origin.
    const double R = TwoContactRadius(Moving);

    Builder b(Translation);
    bool full = false;
    for (const MvarPolylineStruct *poly = Motions; poly != nullptr && !full; poly = poly->Pnext) {
        // These two attributes are the positions in Obstacles of the curves touched at the first
        // and second contact. A polyline with either one out of range is skipped.
        const int ia = AttrIDGetIntAttrib(poly->Attr, 320), ib = AttrIDGetIntAttrib(poly->Attr, 563);
        if (ia < 0 || ib < 0 || ia >= static_cast<int>(Obstacles.size()) ||
            ib >= static_cast<int>(Obstacles.size()))
            continue;
        const CagdCrvStruct *A = Obstacles[ia], *B = Obstacles[ib];
        std::vector<Pt3> config, t1, t2;
        VPObjectStruct *pendingFrom = nullptr; // a kept segment ended at a jump
        Pt3 pendingT1{}, pendingT2{};
        double prevTheta = 0.0;
        // Closes the current piece. One with fewer than two points or a weight under 0.001 is
        // dropped before any vertex is made for it, and leaves no pending link. A piece kept at a
        // jump remembers its last vertex and contacts for the link to the next piece.
        auto endSegment = [&](bool AtJump) {
            if (config.size() >= 2 && Weight(config, R) >= kTwoContactMinWeight) {
                VPObjectStruct *from = b.Vertex(config.front()), *to = b.Vertex(config.back());
                // The flag ends the walk over points and polylines, and the partial graph is
                // thrown away below.
                if (from == nullptr || to == nullptr) {
                    full = true;
                    return;
                }
                b.Edge(config, t1, t2, AttrIDGetObjectIntAttrib(from, kTwoContactAttrIndex),
                       AttrIDGetObjectIntAttrib(to, kTwoContactAttrIndex), true);
                if (AtJump) {
                    pendingFrom = to;
                    pendingT1 = t1.back();
                    pendingT2 = t2.back();
                }
            }
            config.clear();
            t1.clear();
            t2.clear();
        };
        for (const MvarPtStruct *p = poly->Pl; p != nullptr && !full; p = p->Pnext) {
            // Pt[4] is read below, so a point with fewer than five coordinates must be passed
            // over.
            if (p->Dim < 5)
                continue;
            // The point holds the parameter t on the moving curve, s on the first obstacle, r on
            // the second and the angle th. Pt[2] is not used.
            const double t = p->Pt[0], s = p->Pt[1], r = p->Pt[3], th = p->Pt[4];
            // A change of more than pi between neighbouring points is taken as the angle wrapping,
            // as from 2 pi to 0. The cut comes before the new point is added, so that point starts
            // the next piece.
            if (!config.empty() && std::fabs(th - prevTheta) > M_PI)
                endSegment(true);
            if (full)
                break;
            double c[2], a[2], q[2];
            Eval2(Moving, t, c);
            Eval2(A, s, a);
            Eval2(B, r, q);
            // The position is the first contact point minus the turned moving point, which brings
            // the two together. With c = (-1, 0), a = (0, 0) and th = 0 it is (1, 0). The second
            // contact is not used for the position, only recorded in its trace.
            const Pt3 cfg{a[0] - (std::cos(th) * c[0] - std::sin(th) * c[1]),
                          a[1] - (std::sin(th) * c[0] + std::cos(th) * c[1]), th};
            if (config.empty() && pendingFrom != nullptr) {
                // The zero-weight link across the jump, to this segment's start.
                VPObjectStruct *to = b.Vertex(cfg);
                if (to == nullptr) {
                    full = true;
                    break;
                }
                // The attributes are unshifted, as Edge adds the translation itself.
                const Pt3 last{AttrIDGetObjectRealAttrib(pendingFrom, kTwoContactAttrX),
                               AttrIDGetObjectRealAttrib(pendingFrom, kTwoContactAttrY),
                               AttrIDGetObjectRealAttrib(pendingFrom, kTwoContactAttrTheta)};
                // Two equal points make a valid linear curve of weight 0, and the doubled contacts
                // give the traces the matching length.
                b.Edge({last, last}, {pendingT1, pendingT1}, {pendingT2, pendingT2},
                       AttrIDGetObjectIntAttrib(pendingFrom, kTwoContactAttrIndex),
                       AttrIDGetObjectIntAttrib(to, kTwoContactAttrIndex), false);
                pendingFrom = nullptr;
            }
            config.push_back(cfg);
            t1.push_back({a[0], a[1], 0.0});
            t2.push_back({q[0], q[1], 0.0});
            prevTheta = th;
        }
        if (!full)
            endSegment(false);
    }
    // The curves were handed over, so they are freed here on failure as well. Motions stays with
    // the caller.
    if (full) {
        b.Free();
        CagdCrvFree(Moving);
        for (CagdCrvStruct *o : Obstacles)
            CagdCrvFree(o);
        Error = "A graph of more than 1000 vertices cannot be held: try a larger step.\n";
        return nullptr;
    }
    // Waits until all polylines are walked, because a twin may come from a later one.
    b.PairTwins();
    VPObjectStruct *graph = VPGenListObject(Name, nullptr, nullptr);
    // The appends from here on follow the order of the member enum in the header, by which Build
    // and the lookups read the graph.
    VPListObjectAppend(graph, b.Vertices);
    VPListObjectAppend(graph, b.Edges);
    VPListObjectAppend(graph, b.Traces);
    VPObjectStruct *moving = VPGenCrvObject("Moving_Curve", Moving, nullptr);
    Colour(moving, kMovingColour);
    VPListObjectAppend(graph, moving);
    VPObjectStruct *obstacles = VPGenListObject("Obstacle_Curves", nullptr, nullptr);
    for (size_t i = 0; i < Obstacles.size(); i++) {
        char name[32];
        // The name starts with the obstacle's position in the list, as in 0Obstacle and 1Obstacle.
        std::snprintf(name, sizeof(name), "%dObstacle", static_cast<int>(i));
        VPObjectStruct *o = VPGenCrvObject(name, Obstacles[i], nullptr);
        Colour(o, kObstacleColour);
        VPListObjectAppend(obstacles, o);
    }
    VPListObjectAppend(graph, obstacles);
    AttrIDSetObjectIntAttrib(graph, kTwoContactAttrFresh, 1);
    return graph;
}

void TwoContactSearch::Clear()
{
    Adjacency.clear();
    EdgeTable.clear();
}

// Fills local containers and moves them in at the end, so a refused graph leaves the search empty
// after the Clear.
bool TwoContactSearch::Build(const VPObjectStruct *Graph, std::string &Error)
{
    Clear();
    const VPObjectStruct *vertices = Member(Graph, TWO_CONTACT_VERTICES), *edges = Member(Graph, TWO_CONTACT_EDGES),
                         *traces = Member(Graph, TWO_CONTACT_TRACES), *moving = Member(Graph, TWO_CONTACT_MOVING);
    if (vertices == nullptr || edges == nullptr || traces == nullptr || moving == nullptr ||
        !VP_IS_OLST_OBJ(vertices) || !VP_IS_OLST_OBJ(edges) || !VP_IS_OLST_OBJ(traces) ||
        moving->ObjType != VP_OBJ_CURVE) {
        Error = "Not a two-contact graph.\n";
        return false;
    }
    const int n = VPListObjectLength(vertices);
    if (n > kTwoContactMaxVertices) {
        Error = "A graph of more than 1000 vertices cannot be held.\n";
        return false;
    }
    for (int i = 0; i < n; i++) {
        const VPObjectStruct *v = VPListObjectGet(vertices, i);
        const int twin = AttrIDGetObjectIntAttrib(v, kTwoContactAttrTwin);
        // Adjacency is indexed by vertex index, so index and list position must agree. A twin may
        // be missing, but if present it must be a valid position.
        if (AttrIDGetObjectIntAttrib(v, kTwoContactAttrIndex) != i ||
            (twin != VORN_ATTR_MISSING_INT && (twin < 0 || twin >= n))) {
            Error = "Invalid graph - a vertex index is out of place.\n";
            return false;
        }
    }
    const double R = TwoContactRadius(moving->U.Crvs);
    std::vector<std::vector<std::pair<int, double>>> adjacency(n);
    std::map<std::pair<int, int>, TwoContactEdgeEntry> table;
    for (int i = 0; VPObjectStruct *e = VPListObjectGet(edges, i); i++) {
        const VPObjectStruct *trace = VPListObjectGet(traces, i);
        const int s = AttrIDGetObjectIntAttrib(e, kTwoContactAttrStart), t = AttrIDGetObjectIntAttrib(e, kTwoContactAttrEnd);
        // A missing end is milder than a wrong one: reading stops, Error is set and the result is
        // still true. A caller has to look at Error as well as at the result.
        if (s == VORN_ATTR_MISSING_INT || t == VORN_ATTR_MISSING_INT) {
            Error = "Invalid input - failed to find start/end indices on edges\n";
            break; // the edges read so far stay
        }
        // Traces and configuration must have equal lengths, so that one position k gives a
        // configuration and both of its contacts.
        if (s < 0 || s >= n || t < 0 || t >= n || e->ObjType != VP_OBJ_CURVE || trace == nullptr ||
            trace->ObjType != VP_OBJ_CURVE || trace->U.Crvs == nullptr || trace->U.Crvs->Pnext == nullptr ||
            trace->U.Crvs->Length != e->U.Crvs->Length || trace->U.Crvs->Pnext->Length != e->U.Crvs->Length) {
            Error = "Invalid graph - an edge does not fit its vertices or its contact traces.\n";
            return false;
        }
        const double w = TwoContactEdgeWeight(e->U.Crvs, R);
        // Entered from both ends, since a motion can be walked either way. The table keeps just
        // the stored direction and Between tries both orders.
        adjacency[s].push_back({t, w});
        adjacency[t].push_back({s, w});
        table[{s, t}] = {e, e->U.Crvs, trace->U.Crvs, trace->U.Crvs->Pnext};
    }
    Adjacency = std::move(adjacency);
    EdgeTable = std::move(table);
    return true;
}

// Dijkstra's algorithm, with an ordered set as the queue. A Source out of range gives -1
// throughout, as does a vertex that is not reached.
std::vector<int> TwoContactSearch::ShortestPath(int Source) const
{
    const int n = NumVertices();
    std::vector<int> pred(n, -1);
    if (Source < 0 || Source >= n)
        return pred;
    std::vector<double> dist(n, HUGE_VAL);
    dist[Source] = 0.0;
    std::set<std::pair<double, int>> queue{{0.0, Source}};
    while (!queue.empty()) {
        const auto [d, u] = *queue.begin();
        queue.erase(queue.begin());
        for (const auto &[v, w] : Adjacency[u])
            if (dist[v] > d + w) {
                // The old entry must go before dist changes, because the distance is part of its
                // key. For equal routes the strict comparison above keeps the one found first.
                queue.erase({dist[v], v});
                dist[v] = d + w;
                pred[v] = u;
                queue.insert({dist[v], v});
            }
    }
    return pred;
}

std::vector<int> TwoContactSearch::Path(int Goal, const std::vector<int> &Pred,
                                        std::vector<VPObjectStruct *> *Edges) const
{
    std::vector<int> path;
    if (Edges != nullptr)
        Edges->clear();
    if (Goal < 0 || Goal >= static_cast<int>(Pred.size()))
        return path;
    // Follows the predecessors back from Goal and inserts at the front. The size limit ends the
    // walk if Pred should contain a loop. An unreached Goal gives a path of itself alone.
    for (int v = Goal; v != -1 && path.size() <= Pred.size(); v = Pred[v]) {
        path.insert(path.begin(), v);
        // Step i joins path[i] and path[i + 1], and is null if the table has no such edge.
        if (Pred[v] != -1 && Edges != nullptr) {
            bool backwards;
            const TwoContactEdgeEntry *e = Between(v, Pred[v], backwards);
            Edges->insert(Edges->begin(), e != nullptr ? e->Edge : nullptr);
        }
    }
    return path;
}

const TwoContactEdgeEntry *TwoContactSearch::Between(int A, int B, bool &Backwards) const
{
    auto it = EdgeTable.find({A, B});
    Backwards = false;
    if (it != EdgeTable.end())
        return &it->second;
    // Backwards is also true when nothing is found, so it has a meaning only together with an
    // entry.
    it = EdgeTable.find({B, A});
    Backwards = true;
    return it != EdgeTable.end() ? &it->second : nullptr;
}

VPObjectStruct *TwoContactFindVertexByIndex(const VPObjectStruct *Graph, int Index)
{
    const VPObjectStruct *vertices = Member(Graph, TWO_CONTACT_VERTICES);
    if (vertices == nullptr || !VP_IS_OLST_OBJ(vertices))
        return nullptr;
    for (int i = 0; VPObjectStruct *v = VPListObjectGet(vertices, i); i++)
        if (AttrIDGetObjectIntAttrib(v, kTwoContactAttrIndex) == Index)
            return v;
    return nullptr;
}

bool TwoContactIsVertex(const VPObjectStruct *Graph, const VPObjectStruct *Obj)
{
    return Contains(Member(Graph, TWO_CONTACT_VERTICES), Obj);
}

bool TwoContactIsEdge(const VPObjectStruct *Graph, const VPObjectStruct *Obj)
{
    return Contains(Member(Graph, TWO_CONTACT_EDGES), Obj);
}
