// The boundary of solids as triangles: each freeform is turned into polygons
// within a tolerance by the converter every renderer uses, then fanned.
#include "vmdl/solid_boundary.h"

#include <algorithm>

#include "vg.h"

namespace vorn::vmdl
{

namespace
{

// Flattens solids into triangles and finds the box of a set of triangles. SolidBoundaryTriangles
// hands its object to Walk, which opens nested lists and converts each solid it meets;
// CollectTriangles then fans the resulting polygons into the caller's vector before the converted
// list is freed. Triangles are only ever appended, so one vector can gather several objects.
void CollectTriangles(const VPObjectStruct *Obj, std::vector<Triangle> &Out)
{
    for (; Obj != nullptr; Obj = Obj->Pnext) {
        if (Obj->ObjType != VP_OBJ_POLY || !VP_IS_POLYGON_OBJ(Obj))
            continue;
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
            const VPVertexStruct *first = pl->PVertex;
            if (first == nullptr)
                continue;
            std::vector<const VPVertexStruct *> ring;
            const VPVertexStruct *v = first;
            // The vertex list may end in null or lead back to its first vertex; either ends the
            // ring.
            do {
                ring.push_back(v);
                v = v->Pnext;
            } while (v != nullptr && v != first);
            // Every triangle shares ring[0]: a ring of 5 gives (0,1,2), (0,2,3) and (0,3,4), and
            // one of fewer than 3 gives none.
            for (size_t i = 1; i + 1 < ring.size(); ++i) {
                Triangle t;
                const VPVertexStruct *corner[3] = {ring[0], ring[i], ring[i + 1]};
                for (int k = 0; k < 3; ++k)
                    for (int c = 0; c < 3; ++c)
                        t.P[k][c] = corner[k]->Coord[c];
                Out.push_back(t);
            }
        }
    }
}

void Walk(const VPObjectStruct *Obj, double Tol, std::vector<Triangle> &Out, int Depth)
{
    // The depth limit bounds the recursion; anything nested more than 64 lists deep is left out
    // without a report.
    if (Obj == nullptr || Depth > 64)
        return;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); ++i)
            Walk(m, Tol, Out, Depth + 1);
        return;
    }
    if (Obj->ObjType != VP_OBJ_TRIVAR && Obj->ObjType != VP_OBJ_MODEL &&
        Obj->ObjType != VP_OBJ_VMODEL)
        return;
    VPFFCState state{};
    state.DrawFFGeom = TRUE;
    state.FineNess = Tol;
    state.OptimalPolygons = TRUE;
    state.CrvApproxTolSamples = 16;
    VPObjectStruct *polys = VPConvertFreeForm(Obj, &state);
    if (polys == nullptr)
        return;
    CollectTriangles(polys, Out);
    VPFreeObjectList(polys);
}

} // namespace

bool SolidBoundaryTriangles(const VPObjectStruct *Obj, double Tol, std::vector<Triangle> &Out)
{
    // Out may already hold triangles, so success is judged by its growth.
    const size_t before = Out.size();
    Walk(Obj, Tol, Out, 0);
    return Out.size() > before;
}

bool TrianglesBox(const std::vector<Triangle> &Tris, double Lo[3], double Hi[3])
{
    if (Tris.empty())
        return false;
    // Starting from a real vertex needs no extreme start values.
    for (int c = 0; c < 3; ++c)
        Lo[c] = Hi[c] = Tris[0].P[0][c];
    for (const Triangle &t : Tris)
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c) {
                Lo[c] = std::min(Lo[c], t.P[k][c]);
                Hi[c] = std::max(Hi[c], t.P[k][c]);
            }
    return true;
}

} // namespace vorn::vmdl
