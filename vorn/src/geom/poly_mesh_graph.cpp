/*
 * Builds a graph over the distinct vertex positions of a polygon list and answers queries on it.
 * The constructor does the whole build: it gives each coordinate triple an index, links the
 * consecutive corners of each polygon, settles one normal per position and sorts the table from
 * vertex pointers to indices. Points, normals and adjacency all share that index. IndexOf finds it
 * by binary search, and Neighbourhood walks the adjacency breadth first. The table holds raw
 * pointers into the list, so lookups make sense only for the vertices the graph was built from.
 */
#include "geom/poly_mesh_graph.h"

#include <algorithm>
#include <deque>
#include <map>

#include "common/poly_walk.h"
#include "geom.h"

namespace vorn::geom
{

PolyMeshGraph::PolyMeshGraph(const VPPolygonStruct *Pls, bool EstimateNormals)
{
    std::map<Vec3, int> index;
    std::vector<Vec3> estimated;
    std::vector<bool> own;
    for (const VPPolygonStruct *pl = Pls; pl != nullptr; pl = pl->Pnext) {
        std::vector<int> poly;
        vorn::ForEachVertex(static_cast<const VPVertexStruct *>(pl->PVertex),
                            [&](const VPVertexStruct *v) {
                                const Vec3 p = {v->Coord[0], v->Coord[1], v->Coord[2]};
                                // Positions match only when all three coordinates are equal, with
                                // no tolerance. Size() is read before Points grows, so a new
                                // position gets the next free index and the parallel arrays must
                                // grow together below.
                                auto [it, added] = index.try_emplace(p, Size());
                                if (added) {
                                    Points.push_back(p);
                                    Normals.push_back({0, 0, 0});
                                    estimated.push_back({0, 0, 0});
                                    own.push_back(false);
                                    Adjacent.emplace_back();
                                }
                                if (!EstimateNormals && (v->Tags & VP_VRTX_NORMAL_TAG) != 0) {
                                    own[it->second] = true;
                                    for (int k = 0; k < 3; ++k)
                                        Normals[it->second][k] += v->Normal[k];
                                }
                                VertexIndex.emplace_back(v, it->second);
                                poly.push_back(it->second);
                            });
        double normal[3];
        vorn::PolygonNewellNormal(pl, normal); // its length: twice the area
        for (size_t i = 0; i < poly.size(); ++i) {
            const int a = poly[i], b = poly[(i + 1) % poly.size()];
            if (a != b) {
                Adjacent[a].push_back(b);
                Adjacent[b].push_back(a);
            }
            // Adding the unnormalised normal is what weights the estimate by area.
            for (int k = 0; k < 3; ++k)
                estimated[a][k] += normal[k];
        }
    }
    for (std::vector<int> &adj : Adjacent) {
        // An edge shared by two polygons was entered twice, so duplicates go.
        std::sort(adj.begin(), adj.end());
        adj.erase(std::unique(adj.begin(), adj.end()), adj.end());
    }
    for (size_t i = 0; i < Normals.size(); ++i)
        if (!own[i])
            Normals[i] = estimated[i];
    for (Vec3 &n : Normals) {
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (length > 0)
            for (double &c : n)
                c /= length;
    }
    std::sort(VertexIndex.begin(), VertexIndex.end());
}

int PolyMeshGraph::IndexOf(const VPVertexStruct *V) const
{
    // Index -1 sorts before every stored index, so the search lands on the first entry of V.
    auto it = std::lower_bound(VertexIndex.begin(), VertexIndex.end(),
                               std::pair<const VPVertexStruct *, int>(V, -1));
    return it != VertexIndex.end() && it->first == V ? it->second : -1;
}

std::vector<int> PolyMeshGraph::Neighbourhood(int I, int Rings) const
{
    std::vector<int> depth(Points.size(), -1);
    std::vector<int> found;
    std::deque<int> queue{I};
    depth[I] = 0;
    while (!queue.empty()) {
        const int v = queue.front();
        queue.pop_front();
        // Positions at the last ring are reported but not expanded; Rings = 0 yields an empty
        // result.
        if (depth[v] == Rings)
            continue;
        for (int w : Adjacent[v])
            if (depth[w] < 0) {
                depth[w] = depth[v] + 1;
                found.push_back(w);
                queue.push_back(w);
            }
    }
    return found;
}

} // namespace vorn::geom
