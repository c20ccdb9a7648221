// What the two halves of the cache build share: the build in progress,
// which the kernel's polygon callback reaches, and the per-object steps.
#ifndef KELMO_RENDER_RENDER_CACHE_BUILD_INTERNAL_H
#define KELMO_RENDER_RENDER_CACHE_BUILD_INTERNAL_H

#include <cstdint>
#include <vector>

#include "GridPlanes.h"
#include "PolygonMesh.h"
#include "RenderTypes.h"

struct VPObjectStruct;
class VrnDspDbObjectClass;
class VrnDspOglWindowPropsClass;
class VrnDspOglObjectPropsClass;

namespace gr
{

// Kernel attribute ids the build reads and writes.
inline constexpr int kAttrPolygonalForm = 12;      // a multivariate's curve, surface or trivariate
inline constexpr int kAttrBlendedNormals = 135;    // the outline copy of a tessellation
inline constexpr int kAttrSurfacesOnly = 142;      // draw a trivariate's boundary surfaces only
inline constexpr int kAttrPointDrawn = 173;        // a light point marks that it was drawn
inline constexpr int kAttrLineWidthFactor = 285;   // "width"
inline constexpr int kAttrLightMark = 400;         // a point that is a light
inline constexpr int kAttrPointSizeFactor = 511;
inline constexpr int kAttrCurveDrawn = 554;

// Draw modes, as the kernel's graphics state names them.
inline constexpr char kDrawModeFaces = 'H';
inline constexpr char kDrawModeEdges = 'I';
inline constexpr char kDrawModePoints = 'J';

struct CacheBuild {
    VrnDspDbObjectClass *SceneObject = nullptr;
    const GridPlanesRecord *GridPlanes = nullptr;
    const VrnDspOglWindowPropsClass *WindowProps = nullptr;
    RenderBuildBuffer *Buffer = nullptr;
    bool Nested = false; // pass 1, and the derived curves of the geometry pass
    int ShadingStyle = 0;
    PolygonMesh Mesh;    // reused between polygon objects
    std::vector<int32_t> Indices;
    std::vector<int32_t> SharedIndices;
    int32_t SharedBase = 0; // where the current object's vertices start in the shared array

    const VrnDspOglObjectPropsClass &Props() const;
    int KernelType() const; // of the scene object's kernel object
};

// The kernel's polygon callback hands what it draws here.
void OnKernelPolygons(VPObjectStruct *PolyObj);
void AddPolygonObject(CacheBuild &Build, VPObjectStruct *PolyObj);
void AddPointGlyph(CacheBuild &Build, const VPObjectStruct *PointObj);
void AddBoundingBox(CacheBuild &Build);
// The line-drawing shading's fields of the record, from the object's properties.
void FillLineDrawing(RenderElementInfo &Info, const VrnDspOglObjectPropsClass &Props, int WireType);
// The build's line width: LineWidth times the kernel object's "width" attribute.
float BuildLineWidth(const CacheBuild &Build);

// The build the callback serves; null outside a build.
CacheBuild *CurrentBuild();

} // namespace gr

#endif
