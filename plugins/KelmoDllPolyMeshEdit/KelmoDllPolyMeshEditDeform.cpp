// Deformation mode: a Ctrl press on the mesh and a drag pull a zone around
// the pressed point (and its mirror, in symmetry mode) with a decaying
// weight; every motion rebuilds the mesh from its state at the press,
// refined where the pull needs it.
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <strings.h>

#include "KelmoDllPolyMeshEdit.h"
#include "VrnMdlrHostWords.h"
#include "geom_deform.h"

namespace
{

constexpr double kMinSymNormal = 1e-5;
// Weights read back as more than this are the kernel's "missing" value.
constexpr double kMissingRealAbove = 1e29;
// Rounds of refinement any one triangle gets during one motion.
constexpr int kMaxRefineRounds = 64;

bool IsZero(const double V[3]) { return V[0] == 0.0 && V[1] == 0.0 && V[2] == 0.0; }

// The mirror through n . X = d, n = N / |N|: of a point (with the plane's
// offset) or of a direction (without).
void Mirror(const double N[3], double D, const double In[3], double Out[3], bool Point)
{
    double n[3] = {N[0], N[1], N[2]};
    GMVecNormalize(n);
    const double t = GMVecDotProd(n, In) - (Point ? D : 0.0);
    for (int k = 0; k < 3; k++)
        Out[k] = In[k] - 2.0 * t * n[k];
}

bool SameName(const char *A, const char *B)
{
    return strcasecmp(A != nullptr ? A : "", B != nullptr ? B : "") == 0;
}

template <typename VisitFunc> void ForEachVertex(VPObjectStruct *Obj, VisitFunc Visit)
{
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        VPVertexStruct *v = pl->PVertex;
        do {
            Visit(v);
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
}

void EndDrag(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data,
             VrnMdlrMouseEventStruct *Event)
{
    PolyMeshEditFinishEdit(FI);
    Data->Dragging = 0;
    KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
    if (Data->ObjectStart != nullptr)
        VPFreeObject(Data->ObjectStart);
    Data->ObjectStart = nullptr;
}

void SetMirrors(VrnMdlrPolyMeshEditLclClass *Data, bool WithPoint)
{
    if (Data->SymmetryMode != 0) {
        Mirror(Data->SymPlaneNormal, Data->SymPlaneOffset, Data->DeformDir[0], Data->DeformDir[1],
               false);
        Mirror(Data->SymPlaneNormal, Data->SymPlaneOffset, Data->DragVec[0], Data->DragVec[1],
               false);
        if (WithPoint)
            Mirror(Data->SymPlaneNormal, Data->SymPlaneOffset, Data->HitPos[0], Data->HitPos[1],
                   true);
    } else {
        std::memset(Data->DeformDir[1], 0, sizeof(Data->DeformDir[1]));
        std::memset(Data->DragVec[1], 0, sizeof(Data->DragVec[1]));
        if (WithPoint)
            std::memset(Data->HitPos[1], 0, sizeof(Data->HitPos[1]));
    }
    std::memset(Data->DeformDir[2], 0, sizeof(Data->DeformDir[2]));
}

bool Press(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data,
           VrnMdlrMouseEventStruct *Event)
{
    // Only a press on the edited mesh's polygons: any other click is the host's.
    if (Event->PObj == nullptr || Event->PPoly == nullptr)
        return false;
    // The scene may keep the name on its own record: the object it holds
    // under the working copy's name counts as well.
    const char *name = Data->LocalObject->ObjName != nullptr ? Data->LocalObject->ObjName : "";
    if (!SameName(Event->PObj->ObjName, name) &&
        KelmoMdlrDllGetObjByName(FI, name, 2, false) != Event->PObj)
        return false;
    PolyMeshEditFinishEdit(FI);
    FI->PushUndo(Data->LocalObject);
    Data->Dragging = 1;
    KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
    if (Data->ObjectStart != nullptr)
        VPFreeObject(Data->ObjectStart);
    Data->ObjectStart = VPCopyObject(nullptr, Data->LocalObject, TRUE);
    for (int k = 0; k < 3; k++) {
        Data->HitPos[0][k] = Event->Coord[k];
        Data->DeformDir[0][k] = Event->PPoly->Plane[k];
    }
    // A picked polygon without a plane: its own from the vertices.
    if (IsZero(Data->DeformDir[0]) || !(Event->PPoly->Tags & VP_POLY_PLANE_TAG)) {
        VPPolygonStruct probe = *Event->PPoly;
        if (VPUpdatePolyPlane(&probe))
            for (int k = 0; k < 3; k++)
                Data->DeformDir[0][k] = probe.Plane[k];
    }
    std::memset(Data->DragVec, 0, sizeof(Data->DragVec));
    Data->DragStart[0] = Event->WinX;
    Data->DragStart[1] = Event->WinY;
    SetMirrors(Data, true);
    PolyMeshEditComputeWeights(FI);
    return true;
}

bool EnsureInverse(VrnMdlrMouseEventStruct *Event)
{
    if (!Event->InvViewMatValid)
        Event->InvViewMatValid = MatInverseMatrix(Event->ViewMat, Event->InvViewMat) ? 1 : 0;
    return Event->InvViewMatValid != 0;
}

void Motion(VrnMdlrFuncInfoStruct *FI, VrnMdlrPolyMeshEditLclClass *Data,
            VrnMdlrMouseEventStruct *Event)
{
    double drag[3] = {Event->WinX - Data->DragStart[0], Event->WinY - Data->DragStart[1], 0.0};
    if (EnsureInverse(Event))
        MatMultVecby4by4(drag, drag, Event->InvViewMat);
    std::memcpy(Data->DragVec[0], drag, sizeof(drag));
    if (Data->ScreenDefDir != 0) {
        std::memcpy(Data->DeformDir[0], drag, sizeof(drag));
        GMVecNormalize(Data->DeformDir[0]);
    }
    SetMirrors(Data, false);
    if (Data->LocalObject != nullptr && Data->ObjectStart != nullptr) {
        VPFreePolygonList(Data->LocalObject->U.Pl);
        Data->LocalObject->U.Pl = VPCopyPolygonList(Data->ObjectStart->U.Pl);
        PolyMeshEditDeformMesh(FI);
    }
    KelmoMdlrDllRequestIntermediateUpdate(FI, true);
    Data->Dragging = 1;
}


// A vertex position, exactly: the refinement's midpoints are computed the
// same way on both sides of an edge, so equal positions are equal bits.
struct MeshEditPos {
    double X, Y, Z;
    bool operator==(const MeshEditPos &O) const { return X == O.X && Y == O.Y && Z == O.Z; }
};
struct MeshEditPosHash {
    size_t operator()(const MeshEditPos &P) const
    {
        const std::hash<double> h;
        return h(P.X) ^ (h(P.Y) * 0x9e3779b97f4a7c15ULL) ^ (h(P.Z) * 0xc2b2ae3d27d4eb4fULL);
    }
};
MeshEditPos PosOf(const VPVertexStruct *V) { return {V->Coord[0], V->Coord[1], V->Coord[2]}; }

bool HasWeight(const VPVertexStruct *V)
{
    return AttrIDGetRealAttrib(V->Attr, kMeshEditWeightAttr) <= kMissingRealAbove;
}

template <typename VisitFunc> void ForEachPolyVertex(VPPolygonStruct *Pl, VisitFunc Visit)
{
    VPVertexStruct *v = Pl->PVertex;
    do {
        Visit(v);
        v = v->Pnext;
    } while (v != nullptr && v != Pl->PVertex);
}

} // namespace

// Inserts into every polygon edge near the deformed zone the refinement's
// midpoints that lie inside it, and triangulates the polygons that got any.
// Only polygons sharing a vertex with a weighted polygon are looked at: the
// halved edges all belong to those.
void PolyMeshEditCloseSplitEdges(VPObjectStruct *Mesh)
{
    std::unordered_map<MeshEditPos, int, MeshEditPosHash> ids;
    std::vector<VPVertexStruct *> byId;
    auto idOf = [&](VPVertexStruct *V) {
        auto [it, added] = ids.emplace(PosOf(V), static_cast<int>(byId.size()));
        if (added)
            byId.push_back(V);
        return it->second;
    };
    for (VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext) {
        bool weighted = false;
        ForEachPolyVertex(pl, [&](VPVertexStruct *v) { weighted = weighted || HasWeight(v); });
        if (weighted)
            ForEachPolyVertex(pl, [&](VPVertexStruct *v) { idOf(v); });
    }
    std::vector<VPPolygonStruct *> near;
    std::unordered_set<uint64_t> edges;
    auto key = [](int A, int B) { return (static_cast<uint64_t>(A) << 32) | static_cast<uint32_t>(B); };
    for (VPPolygonStruct *pl = Mesh->U.Pl; pl != nullptr; pl = pl->Pnext) {
        bool touches = false;
        ForEachPolyVertex(pl, [&](VPVertexStruct *v) { touches = touches || ids.count(PosOf(v)); });
        if (!touches)
            continue;
        near.push_back(pl);
        std::vector<int> ring;
        ForEachPolyVertex(pl, [&](VPVertexStruct *v) { ring.push_back(idOf(v)); });
        for (size_t i = 0; i < ring.size(); i++)
            edges.insert(key(ring[i], ring[(i + 1) % ring.size()]));
    }
    // The midpoints inside A -> B, in order, when its other side was halved.
    std::function<void(int, int, std::vector<int> &)> inside = [&](int A, int B,
                                                                   std::vector<int> &Out) {
        if (edges.count(key(B, A)))
            return;
        const VPVertexStruct *a = byId[A], *b = byId[B];
        const MeshEditPos mid = {0.5 * (a->Coord[0] + b->Coord[0]),
                                 0.5 * (a->Coord[1] + b->Coord[1]),
                                 0.5 * (a->Coord[2] + b->Coord[2])};
        auto found = ids.find(mid);
        if (found == ids.end())
            return;
        inside(A, found->second, Out);
        Out.push_back(found->second);
        inside(found->second, B, Out);
    };
    for (VPPolygonStruct *pl : near) {
        std::vector<VPVertexStruct *> ring;
        ForEachPolyVertex(pl, [&](VPVertexStruct *v) { ring.push_back(v); });
        bool grew = false;
        for (size_t i = 0; i < ring.size(); i++) {
            std::vector<int> added;
            inside(ids.at(PosOf(ring[i])), ids.at(PosOf(ring[(i + 1) % ring.size()])), added);
            VPVertexStruct *after = ring[i];
            for (int id : added) {
                VPVertexStruct *copy = VPCopyVertex(byId[id]);
                copy->Tags = after->Tags & VP_VRTX_INTERNAL_TAG;
                copy->Pnext = after->Pnext;
                after->Pnext = copy;
                after = copy;
                grew = true;
            }
        }
        if (!grew)
            continue;
        // Back to triangles, in the polygon's place in the list.
        VPPolygonStruct single = *pl;
        single.Pnext = nullptr;
        VPPolygonStruct *triangles = GMTriangulatePolygonList(&single);
        if (triangles == nullptr)
            continue;
        VPPolygonStruct *last = triangles;
        while (last->Pnext != nullptr)
            last = last->Pnext;
        last->Pnext = pl->Pnext;
        VPFreeVertexList(pl->PVertex);
        AttrFreeAttributes(&pl->Attr);
        *pl = *triangles; // the first triangle takes the polygon's place
        triangles->PVertex = nullptr;
        triangles->Attr = nullptr;
        triangles->Pnext = nullptr;
        VPFreePolygon(triangles);
    }
}

int PolyMeshEditDeformMouse(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    if (data->LocalObject == nullptr)
        return 0;
    if (!(Event->Modifiers & VRN_MDLR_MOD_CTRL)) {
        if (data->Dragging) {
            EndDrag(FI, data, Event);
            KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        }
        return 1;
    }
    if (data->SymmetryMode != 0 && GMVecLength(data->SymPlaneNormal) < kMinSymNormal)
        return 0;
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN:
        return Press(FI, data, Event) ? 1 : 0;
    case VRN_MDLR_MOUSE_OTHER:
        if (!data->Dragging)
            return 0;
        Motion(FI, data, Event);
        return 1;
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (!data->Dragging)
            return 0;
        EndDrag(FI, data, Event);
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        return 1;
    default:
        return 0;
    }
}

void PolyMeshEditComputeWeights(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    if (data->LocalObject == nullptr || data->ObjectStart == nullptr)
        return;
    bool nonTriangle = false;
    for (VPPolygonStruct *pl = data->ObjectStart->U.Pl; pl != nullptr; pl = pl->Pnext)
        nonTriangle = nonTriangle || VPVrtxListLen(pl->PVertex) > 3;
    ForEachVertex(data->ObjectStart, [&](VPVertexStruct *v) { PolyMeshEditVertexWeight(v, FI); });
    if (nonTriangle) {
        KelmoMdlrDllPrintf(FI, 2, "%s",
                           "Non triangle detected in model - result might be incorrect. Models "
                           "with triangles only are expected for proper manipulations.\n");
        KelmoMdlrDllStatusPrintf(FI, 0, "%s",
                                 "Non triangle detected in model - result might be incorrect.");
    }
}

double PolyMeshEditVertexWeight(VPVertexStruct *V, void *Info)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Info);
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    AttrIDFreeOneAttribute(&V->Attr, kMeshEditWeightAttr);
    auto distance = [&](const double *P) {
        const double d[3] = {V->Coord[0] - P[0], V->Coord[1] - P[1], V->Coord[2] - P[2]};
        return GMVecLength(d);
    };
    double a = distance(data->HitPos[0]);
    int zone = 0;
    if (!IsZero(data->HitPos[1])) {
        const double b = distance(data->HitPos[1]);
        if (a > b) {
            a = b;
            zone = 1;
        }
    }
    const double w = PolyMeshEditWeightOf(a, data->DeformZone, data->DecayFactor);
    if (w <= 0.0) {
        AttrIDFreeOneAttribute(&V->Attr, kMeshEditZoneAttr);
        return 0.0;
    }
    AttrIDSetRealAttrib(&V->Attr, kMeshEditWeightAttr, w);
    AttrIDSetIntAttrib(&V->Attr, kMeshEditZoneAttr, zone);
    return w;
}

const double *PolyMeshEditVertexDisplacement(VPVertexStruct *V, void *Info)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Info);
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    const double w = AttrIDGetRealAttrib(V->Attr, kMeshEditWeightAttr);
    if (w > kMissingRealAbove)
        return nullptr;
    // A vertex without a zone is in the pressed one.
    const int zone = AttrIDGetIntAttrib(V->Attr, kMeshEditZoneAttr) == 1 ? 1 : 0;
    const double t = w * GMVecDotProd(data->DragVec[zone], data->DeformDir[zone]);
    for (int k = 0; k < 3; k++)
        data->Displacement[k] = t * data->DeformDir[zone][k];
    return data->Displacement;
}

void PolyMeshEditDeformMesh(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrPolyMeshEditLclClass *data = PolyMeshEditData(FI);
    VPObjectStruct *mesh = data->LocalObject;
    bool refined = false;
    for (VPPolygonStruct *pl = mesh->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (int round = 0; round < kMaxRefineRounds; round++) {
            if (!GMRefineDeformedTriangle(pl, PolyMeshEditVertexWeight,
                                          PolyMeshEditVertexDisplacement, FI, data->RefineTol,
                                          data->MaxEdgeLength))
                break;
            refined = true;
        }
    // Halved edges leave their neighbours with a vertex inside an edge:
    // inserted there (with its weight) before anything moves, so no crack
    // opens between the moved and the unmoved side.
    if (refined)
        PolyMeshEditCloseSplitEdges(mesh);
    ForEachVertex(mesh, [&](VPVertexStruct *v) {
        if (const double *d = PolyMeshEditVertexDisplacement(v, FI))
            for (int k = 0; k < 3; k++)
                v->Coord[k] += d[k];
    });
}
