// The polygonal mesh editor: its local data, the helpers its handler and
// both editing modes share, and each mode's entry points.
#ifndef KELMO_DLL_POLY_MESH_EDIT_H
#define KELMO_DLL_POLY_MESH_EDIT_H

#include <array>
#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "VrnMdlrPolyTriangles.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrPickFilters.h"

// Kernel attribute ids the editor reads and writes.
inline constexpr VornAttrIDType kMeshEditWeightAttr = 269;     // vertex weight, real
inline constexpr VornAttrIDType kMeshEditZoneAttr = 340;       // vertex zone 0 or 1, int
inline constexpr VornAttrIDType kMeshEditTransparencyAttr = 620;
inline constexpr VornAttrIDType kMeshEditUnselectableAttr = 25;

inline constexpr int kMeshEditParamMesh = 1;
inline constexpr int kMeshEditParamZone = 3;
inline constexpr int kMeshEditParamSmooth = 6;
inline constexpr int kMeshEditParamSymmetry = 9;

using MeshEditPoint = std::array<double, 3>;

class VrnMdlrPolyMeshEditLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrPolyMeshEditLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrPolyMeshEditLclClass() override;
    VrnMdlrPolyMeshEditLclClass(const VrnMdlrPolyMeshEditLclClass &) = delete;
    VrnMdlrPolyMeshEditLclClass &operator=(const VrnMdlrPolyMeshEditLclClass &) = delete;

    VrnMdlrObjParamStruct PolyMesh;
    VrnMdlrOptionsParamStruct EditMode{"Clip Mesh;Deform Mesh", 1};
    double DeformZone = 0.2;
    int DecayFactor = 1;
    int ScreenDefDir = 0;
    int SmoothNormalsAngle = 180;
    double RefineTol = 0.05;
    double MaxEdgeLength = 0.3333333333;
    int SymmetryMode = 0;
    double SymPlaneNormal[3] = {1, 0, 0};
    double SymPlaneOffset = 0;

    VrnMdlrPickFilters PickFilters;
    std::string OrigObjName;
    CagdSrfStruct *SymPlaneSrf = nullptr;
    CagdCrvStruct *ClipCrv = nullptr;
    int Sketching = 0;
    int Dragging = 0;
    std::vector<MeshEditPoint> SketchPts;
    double DragVec[2][3] = {};
    double DeformDir[3][3] = {};
    double HitPos[2][3] = {};
    double DragStart[2] = {};
    double Displacement[3] = {};
    VPObjectStruct *LocalObject = nullptr;
    VPObjectStruct *ObjectStart = nullptr;
};

VrnMdlrPolyMeshEditLclClass *PolyMeshEditData(VrnMdlrFuncInfoStruct *FI);

// ---- The function and its shared helpers.
void VrnMdlrPolyMeshEdit(VrnMdlrFuncInfoStruct *FI);
int PolyMeshEditKeyCallBack(VrnMdlrKeyEventStruct *Key);
int PolyMeshEditMouseCallBack(VrnMdlrMouseEventStruct *Event);
// Weights dropped, planes and (when asked) vertex normals recomputed.
void PolyMeshEditFinishEdit(VrnMdlrFuncInfoStruct *FI);

// ---- Clipping by a sketched stroke.
int PolyMeshEditClipMouse(VrnMdlrMouseEventStruct *Event);
// The curve fitted to the stroke (order min(N, 4), max(order, N / 5) control
// points, fewer when a fit fails), its points first flattened onto the
// plane across ViewDir (when given) through Through (when given, else through
// the nearest point); null for fewer than two points or no fit.
CagdCrvStruct *PolyMeshEditFitStroke(const std::vector<MeshEditPoint> &Points,
                                     const double *ViewDir, const double *Through = nullptr);
// The wall through Crv (a polyline within Tol), reaching Depth in front of and
// behind it along the unit ViewDir; null when the curve gives no polyline.
VPObjectStruct *PolyMeshEditMakeWall(const CagdCrvStruct *Crv, double Tol, double Depth,
                                     const double ViewDir[3]);
// Mesh less Wall, worked in the unit box; null (with the status messages)
// when the Boolean fails or leaves nothing.
VPObjectStruct *PolyMeshEditSubtract(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Mesh,
                                     const VPObjectStruct *Wall);

// ---- Deformation.
// The weight at Distance from the pressed point in a zone of Radius with
// decay Decay (0 conical, 1 half cosine, larger flatter and steeper).
double PolyMeshEditWeightOf(double Distance, double Radius, int Decay);
int PolyMeshEditDeformMouse(VrnMdlrMouseEventStruct *Event);
void PolyMeshEditComputeWeights(VrnMdlrFuncInfoStruct *FI);
double PolyMeshEditVertexWeight(VPVertexStruct *V, void *FI);
const double *PolyMeshEditVertexDisplacement(VPVertexStruct *V, void *FI);
void PolyMeshEditDeformMesh(VrnMdlrFuncInfoStruct *FI);
// The refinement's midpoints inserted into the neighbours' edges they lie in
// (those polygons triangulated again), so the mesh stays closed.
void PolyMeshEditCloseSplitEdges(VPObjectStruct *Mesh);

#endif
