// Measurements of polygon lists for the polygon-utility and primitive tests:
// vertices of a ring or chain, edge pairing, enclosed volume, areas and
// normals computed independently of the kernel.
#ifndef VORN_TESTS_POLY_TEST_SUPPORT_H
#define VORN_TESTS_POLY_TEST_SUPPORT_H

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "vp.h"

namespace poly_test
{

using Vec3 = std::array<double, 3>;

inline std::vector<VPVertexStruct *> Vertices(const VPPolygonStruct *Pl)
{
    std::vector<VPVertexStruct *> out;
    VPVertexStruct *first = Pl->PVertex, *v = first;
    while (v != nullptr) {
        out.push_back(v);
        v = v->Pnext == first ? nullptr : v->Pnext;
    }
    return out;
}

inline std::vector<const VPPolygonStruct *> Polygons(const VPObjectStruct *Obj)
{
    std::vector<const VPPolygonStruct *> out;
    for (const VPPolygonStruct *p = Obj->U.Pl; p != nullptr; p = p->Pnext)
        out.push_back(p);
    return out;
}

inline Vec3 Sub(const double *A, const double *B)
{
    return {A[0] - B[0], A[1] - B[1], A[2] - B[2]};
}

inline Vec3 Cross(const Vec3 &A, const Vec3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

inline double Dot(const double *A, const double *B)
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

inline double Norm(const Vec3 &A)
{
    return std::sqrt(Dot(A.data(), A.data()));
}

// Sum of the fan triangles' cross products: twice the area vector.
inline Vec3 AreaVector(const VPPolygonStruct *Pl)
{
    const std::vector<VPVertexStruct *> v = Vertices(Pl);
    Vec3 sum = {0.0, 0.0, 0.0};
    for (size_t i = 1; i + 1 < v.size(); i++) {
        const Vec3 c = Cross(Sub(v[i]->Coord, v[0]->Coord), Sub(v[i + 1]->Coord, v[0]->Coord));
        for (int k = 0; k < 3; k++)
            sum[k] += c[k];
    }
    return sum;
}

inline double Area(const VPPolygonStruct *Pl)
{
    return 0.5 * Norm(AreaVector(Pl));
}

inline Vec3 Centroid(const VPPolygonStruct *Pl)
{
    const std::vector<VPVertexStruct *> v = Vertices(Pl);
    Vec3 c = {0.0, 0.0, 0.0};
    for (const VPVertexStruct *x : v)
        for (int k = 0; k < 3; k++)
            c[k] += x->Coord[k] / v.size();
    return c;
}

// Divergence theorem over the fan triangles: V = 1/6 sum p0 . (p1 x p2).
inline double EnclosedVolume(const VPObjectStruct *Obj)
{
    double volume = 0.0;
    for (const VPPolygonStruct *p : Polygons(Obj)) {
        const std::vector<VPVertexStruct *> v = Vertices(p);
        for (size_t i = 1; i + 1 < v.size(); i++) {
            const Vec3 a = {v[i]->Coord[0], v[i]->Coord[1], v[i]->Coord[2]};
            const Vec3 b = {v[i + 1]->Coord[0], v[i + 1]->Coord[1], v[i + 1]->Coord[2]};
            volume += Dot(v[0]->Coord, Cross(a, b).data()) / 6.0;
        }
    }
    return volume;
}

// Directed edges keyed by their end positions. A closed, consistently
// oriented surface has every edge once in each direction.
struct EdgeCount {
    int Unpaired = 0; // edges whose reverse is missing (holes)
    int Repeated = 0; // directed edges used twice (inconsistent orientation)
    int Edges = 0;
};

inline EdgeCount CountEdges(const VPObjectStruct *Obj)
{
    using Key = std::pair<Vec3, Vec3>;
    std::map<Key, int> directed;
    for (const VPPolygonStruct *p : Polygons(Obj)) {
        const std::vector<VPVertexStruct *> v = Vertices(p);
        for (size_t i = 0; i < v.size(); i++) {
            const double *a = v[i]->Coord, *b = v[(i + 1) % v.size()]->Coord;
            directed[{{a[0], a[1], a[2]}, {b[0], b[1], b[2]}}]++;
        }
    }
    EdgeCount count;
    for (const auto &[edge, n] : directed) {
        count.Edges += n;
        if (n > 1)
            count.Repeated += n - 1;
        if (directed.find({edge.second, edge.first}) == directed.end())
            count.Unpaired += n;
    }
    return count;
}

// Each turn of the polygon agrees with its area vector (within Tol).
inline bool IsConvex(const VPPolygonStruct *Pl, double Tol)
{
    const std::vector<VPVertexStruct *> v = Vertices(Pl);
    const Vec3 n = AreaVector(Pl);
    for (size_t i = 0; i < v.size(); i++) {
        const Vec3 turn = Cross(Sub(v[i]->Coord, v[(i + v.size() - 1) % v.size()]->Coord),
                                Sub(v[(i + 1) % v.size()]->Coord, v[i]->Coord));
        if (Dot(turn.data(), n.data()) < -Tol)
            return false;
    }
    return true;
}

inline std::vector<std::string> MemberNames(const VPObjectStruct *List)
{
    std::vector<std::string> names;
    for (int i = 0; VPListObjectGet(List, i) != nullptr; i++)
        names.emplace_back(VPGetObjectName(VPListObjectGet(List, i)));
    return names;
}

} // namespace poly_test

#endif
