// The configuration graph of two-contact motions: built from the kernel's
// motion polylines as a list object that can be saved, its search
// structures rebuilt from any such list (a stored one included, checked
// index by index), and shortest routes through it.
#ifndef KELMO_DLL_TWO_CONTACT_GRAPH_H
#define KELMO_DLL_TWO_CONTACT_GRAPH_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mvar.h"
#include "vp.h"

// Attributes of the graph's objects.
inline constexpr int kTwoContactAttrX = 259, kTwoContactAttrY = 260, kTwoContactAttrTheta = 261;
inline constexpr int kTwoContactAttrIndex = 669;  // vertex index
inline constexpr int kTwoContactAttrTwin = 208;   // position of the twin vertex
inline constexpr int kTwoContactAttrStart = 586;  // edge: index of its first vertex
inline constexpr int kTwoContactAttrEnd = 397;    // edge: index of its last vertex
inline constexpr int kTwoContactAttrFresh = 601;  // graph: built and not yet committed
inline constexpr int kTwoContactMaxVertices = 1000;
// Below this an edge is no motion at all.
inline constexpr double kTwoContactMinWeight = 0.001;

// Members of the graph list, in order.
enum { TWO_CONTACT_VERTICES = 0, TWO_CONTACT_EDGES, TWO_CONTACT_TRACES, TWO_CONTACT_MOVING, TWO_CONTACT_OBSTACLES };

// The graph list of Name from the moving curve and the obstacle copies
// (both taken over: they become members) and the kernel's polylines (the
// caller's). Null, with Error set, when the graph would pass
// kTwoContactMaxVertices vertices.
VPObjectStruct *TwoContactBuildGraph(CagdCrvStruct *Moving, const std::vector<CagdCrvStruct *> &Obstacles,
                                     const MvarPolylineStruct *Motions, const char *Name,
                                     const double Translation[3], std::string &Error);

// Length of a configuration curve: planar steps plus turns weighted by the
// radius R of the moving curve (turns of pi or more are wrap jumps, free).
double TwoContactEdgeWeight(const CagdCrvStruct *Config, double R);

// The largest distance of a control point of the (centred) moving curve from
// the origin.
double TwoContactRadius(const CagdCrvStruct *Moving);

struct TwoContactEdgeEntry {
    VPObjectStruct *Edge = nullptr;
    CagdCrvStruct *Config = nullptr, *Trace1 = nullptr, *Trace2 = nullptr;
};

// The search structures of one graph (pointers into it: valid while it is).
class TwoContactSearch
{
  public:
    // Filled from Graph; false, with Error set, for a graph not of this
    // layout or with an index out of range (nothing is kept then).
    bool Build(const VPObjectStruct *Graph, std::string &Error);
    void Clear();
    // Predecessors of every vertex on shortest routes from Source (-1 none).
    std::vector<int> ShortestPath(int Source) const;
    // The vertices from the start to Goal and the edge of each step; fewer
    // than two vertices when Goal cannot be reached.
    std::vector<int> Path(int Goal, const std::vector<int> &Pred, std::vector<VPObjectStruct *> *Edges) const;
    // The entry of the edge between A and B and whether it is walked
    // backwards (stored from B to A); null when there is none.
    const TwoContactEdgeEntry *Between(int A, int B, bool &Backwards) const;
    int NumVertices() const { return static_cast<int>(Adjacency.size()); }
    const std::vector<std::pair<int, double>> &Neighbours(int V) const { return Adjacency[V]; }

  private:
    std::vector<std::vector<std::pair<int, double>>> Adjacency;
    std::map<std::pair<int, int>, TwoContactEdgeEntry> EdgeTable;
};

// The member of "Vertices" with vertex index Index, or null.
VPObjectStruct *TwoContactFindVertexByIndex(const VPObjectStruct *Graph, int Index);
// Whether Obj is a member of the graph's "Vertices" (or "Edges").
bool TwoContactIsVertex(const VPObjectStruct *Graph, const VPObjectStruct *Obj);
bool TwoContactIsEdge(const VPObjectStruct *Graph, const VPObjectStruct *Obj);

#endif
