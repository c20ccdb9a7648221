// What a cache build makes of each polygon object the kernel draws: face,
// edge and point batches sharing one vertex array, normals as lines, the
// curves derived from the polygons, and the glyphs of points and boxes.
#include <strings.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "RenderCacheBuildInternal.h"
#include "RenderColours.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspPickIndex.h"
#include "geom.h"
#include "vg.h"
#include "vp.h"

namespace gr
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Lists of this name, compared without regard to case, get special element kinds in
// AddPolygonObject.
constexpr const char *kSurfacePolylinesName = "SrfPolylines";

int PolyKind(const VPObjectStruct *PolyObj)
{
    return PolyObj->Tags & VP_POLY_TAG_MASK;
}

// The point size factor is looked up on the polygon object, then on the scene object's kernel
// object, and is 1 if neither has it. A missing attribute reads at or above the test value. PtSize
// 0.05 gives 0.1 with factor 2 and stays 0.05 without one.
MeshOptions OptionsOf(const CacheBuild &Build, const VPObjectStruct *PolyObj)
{
    const VrnDspOglObjectPropsClass &p = Build.Props();
    MeshOptions options;
    double factor = AttrIDGetObjectRealAttrib(PolyObj, kAttrPointSizeFactor);
    if (!(factor < VORN_ATTR_MISSING_REAL_TEST))
        factor = AttrIDGetObjectRealAttrib(Build.SceneObject->KernelObj, kAttrPointSizeFactor);
    options.CrossSize = p.PtSize.GetValue() * (factor < VORN_ATTR_MISSING_REAL_TEST ? factor : 1.0);
    options.FlatShading = p.Shading.GetValue() == 2;
    options.ReverseNormals = p.RvrsNrml.GetValue();
    return options;
}

// Segment pairs (i, i + 1) within each polyline.
void MakePolylineIndices(const PolygonMesh &Mesh, std::vector<int32_t> &Indices)
{
    // Polylines stay open and ignore edge flags: four vertices at 10 give (10, 11), (11, 12), (12,
    // 13).
    Indices.clear();
    for (const PolygonRecord &polygon : Mesh.Polygons)
        for (int32_t i = 0; i + 1 < polygon.VertexCount; i++) {
            Indices.push_back(polygon.FirstVertex + i);
            Indices.push_back(polygon.FirstVertex + i + 1);
        }
}

// A batch of the current mesh. Batches of the geometry pass draw the shared
// array, to which each polygon object's vertices were appended at
// SharedBase: their indices are shifted there, and a batch without indices
// gets one index per vertex of its object.
void AddMeshVertices(CacheBuild &Build, const int32_t *Indices, size_t IndexCount, bool Indexed)
{
    RenderBuildBuffer &buffer = *Build.Buffer;
    const PolygonMesh &mesh = Build.Mesh;
    // Outside the shared phase the batch carries the mesh's own vertices and its indices need no
    // shift. In the shared phase, with SharedBase 100, index 3 becomes 103.
    if (!buffer.UseShared) {
        buffer.AddBatch(mesh.Vertices.data(), mesh.Vertices.size(), Indexed ? Indices : nullptr,
                        Indexed ? IndexCount : 0);
        return;
    }
    std::vector<int32_t> &shifted = Build.SharedIndices;
    shifted.clear();
    if (Indexed) {
        shifted.reserve(IndexCount);
        for (size_t i = 0; i < IndexCount; i++)
            shifted.push_back(Indices[i] + Build.SharedBase);
    } else {
        // Without these indices the batch would not say which part of the shared array it covers.
        shifted.reserve(mesh.Vertices.size());
        for (size_t i = 0; i < mesh.Vertices.size(); i++)
            shifted.push_back(Build.SharedBase + static_cast<int32_t>(i));
    }
    buffer.AddBatch(nullptr, 0, shifted.data(), shifted.size());
}

void AddMeshBatch(CacheBuild &Build, const VPObjectStruct *PolyObj, char Selector)
{
    RenderBuildBuffer &buffer = *Build.Buffer;
    const PolygonMesh &mesh = Build.Mesh;
    std::vector<int32_t> &indices = Build.Indices;
    indices.clear();
    const int kind = PolyKind(PolyObj);
    bool useIndices = true;
    if (kind == VP_POLYGON_OBJ || kind == VP_POLYSTRIP_OBJ) {
        if (Selector == kDrawModeFaces) {
            MakeFanIndices(mesh, indices);
            buffer.Mode = kGlTriangles;
            buffer.Info.CastsShadows = 1;
            buffer.Info.Lit = Build.Props().Shading.GetValue() != 0 ? 1 : 0;
        } else if (Selector == kDrawModeEdges) {
            MakeEdgeIndices(mesh, Build.Props().DrwIEdge.GetValue(), true, indices);
            buffer.Mode = kGlLines;
        } else {
            buffer.Mode = kGlPoints;
            useIndices = false;
        }
    } else if (Selector == kDrawModePoints) {
        buffer.Mode = kGlPoints;
        useIndices = false;
    } else if (kind == VP_POLYLINE_OBJ) {
        MakePolylineIndices(mesh, indices);
        buffer.Mode = kGlLines;
    } else {
        buffer.Mode = kGlLines; // the crosses of a point list, vertex pairs
        useIndices = false;
    }
    AddMeshVertices(Build, indices.data(), indices.size(), useIndices);
    // Counts polygons, not the triangles or segments they were cut into.
    buffer.PrimitiveCount += static_cast<int64_t>(mesh.Polygons.size());
    // Cleared again so that lines and points added after a face batch do not inherit lighting or
    // shadows.
    buffer.Info.Lit = 0;
    buffer.Info.CastsShadows = 0;
}

// The range test relies on the numeric order of the kernel's type constants from trimmed surface
// to VMODEL; a type placed between them counts as freeform too.
bool IsFreeformType(int Type)
{
    return Type == VP_OBJ_CURVE || Type == VP_OBJ_SURFACE ||
           (Type >= VP_OBJ_TRIMSRF && Type <= VP_OBJ_VMODEL);
}

void AddEdges(CacheBuild &Build, const VPObjectStruct *PolyObj)
{
    RenderBuildBuffer &buffer = *Build.Buffer;
    const int kind = PolyKind(PolyObj);
    std::vector<int32_t> &indices = Build.Indices;
    buffer.Mode = kGlLines;
    if (kind == VP_POINTLIST_OBJ) {
        AddMeshVertices(Build, nullptr, 0, false);
    } else {
        if (kind == VP_POLYLINE_OBJ)
            MakePolylineIndices(Build.Mesh, indices);
        else
            MakeEdgeIndices(Build.Mesh, Build.Props().DrwIEdge.GetValue(), true, indices);
        AddMeshVertices(Build, indices.data(), indices.size(), true);
    }
    buffer.PrimitiveCount += static_cast<int64_t>(Build.Mesh.Polygons.size());
    buffer.Info.Lit = 0;
    buffer.Info.CastsShadows = 0;
}

// Draws the same triangles up to twice, once with back faces culled and once with front faces
// culled, so each side is an element of its own and can be switched alone. Objects in the second
// branch are added once, without culling.
void AddFaces(CacheBuild &Build, VPObjectStruct *PolyObj)
{
    RenderBuildBuffer &buffer = *Build.Buffer;
    const VrnDspOglObjectPropsClass &p = Build.Props();
    buffer.Info.VertexColours = Build.Mesh.HasColours ? 1 : 0;
    buffer.Info.DepthOffset = 0.0f;
    const int kind = PolyKind(PolyObj);
    const int type = Build.KernelType();
    const bool surfaceLike = type == VP_OBJ_SURFACE ||
                             (type >= VP_OBJ_TRIMSRF && type <= VP_OBJ_MODEL) ||
                             type == VP_OBJ_VMODEL;
    if (kind == VP_POLYGON_OBJ || surfaceLike) {
        buffer.Info.Culling = 1;
        if (p.DrwFFace.GetValue()) {
            buffer.Info.Kind = kElementFrontFaces;
            buffer.Info.CullMode = kGlBack;
            AddMeshBatch(Build, PolyObj, kDrawModeFaces);
        }
        if (p.DrwBFace.GetValue()) {
            buffer.Info.Kind = kElementBackFaces;
            buffer.Info.CullMode = kGlFront;
            AddMeshBatch(Build, PolyObj, kDrawModeFaces);
        }
        buffer.Info.Culling = 0;
        buffer.Info.CullMode = kGlBack;
    } else if (kind == VP_POLYLINE_OBJ || kind == VP_POINTLIST_OBJ || type == VP_OBJ_CURVE ||
               type == VP_OBJ_POINT || type == VP_OBJ_VECTOR || type == VP_OBJ_CTLPT) {
        buffer.Info.Kind = kElementFrontFaces;
        AddMeshBatch(Build, PolyObj, kDrawModeFaces);
    }
    // Left set for the line batches that follow the faces, which themselves are drawn at offset 0.
    buffer.Info.DepthOffset = static_cast<float>(p.PlnZOff.GetValue());
    buffer.Info.VertexColours = 0;
}

// Raw vertices of a point list, one GL point each.
void AddPointListPoints(CacheBuild &Build, const VPObjectStruct *PolyObj)
{
    // The options have no effect here, because BuildPolygonMesh returns for polylines before it
    // uses them. A separate mesh keeps the crosses in Build.Mesh for the steps after this one.
    MeshOptions options;
    PolygonMesh raw;
    // Built as a polyline object would be, so that no crosses are made.
    VPObjectStruct view = *PolyObj;
    // Just the copied header changes its kind; the vertex list is shared with the original and
    // must not be freed through the copy.
    view.Tags = (view.Tags & ~VP_POLY_TAG_MASK) | VP_POLYLINE_OBJ;
    if (!BuildPolygonMesh(&view, options, raw))
        return;
    RenderBuildBuffer &buffer = *Build.Buffer;
    const bool shared = buffer.UseShared;
    buffer.UseShared = false;
    buffer.Mode = kGlPoints;
    buffer.AddBatch(raw.Vertices.data(), raw.Vertices.size(), nullptr, 0);
    buffer.UseShared = shared;
}

// Each unit normal becomes a segment of the NrmlLen property's length: from (1, 0, 0) along (0, 0,
// 1) with 0.1 it ends at (1, 0, 0.1). Polygon normals start at the mean of the polygon's vertices,
// and empty polygons are skipped. The lines bring their own vertices, so the caller turns
// UseShared off first.
void AddNormalLines(CacheBuild &Build, ElementKind Kind)
{
    const PolygonMesh &mesh = Build.Mesh;
    const float length = static_cast<float>(Build.Props().NrmlLen.GetValue());
    std::vector<Vertex> lines;
    auto addSegment = [&](const float From[3], const float Normal[3]) {
        Vertex a{}, b{};
        for (int i = 0; i < 3; i++) {
            a.Position[i] = From[i];
            b.Position[i] = From[i] + length * Normal[i];
        }
        lines.push_back(a);
        lines.push_back(b);
    };
    if (Kind == kElementVertexNormals) {
        lines.reserve(mesh.Vertices.size() * 2);
        for (const Vertex &v : mesh.Vertices)
            addSegment(v.Position, v.Normal);
    } else {
        lines.reserve(mesh.Polygons.size() * 2);
        for (const PolygonRecord &polygon : mesh.Polygons) {
            if (polygon.VertexCount <= 0)
                continue;
            float centre[3] = {0.0f, 0.0f, 0.0f};
            for (int32_t i = 0; i < polygon.VertexCount; i++)
                for (int c = 0; c < 3; c++)
                    centre[c] += mesh.Vertices[polygon.FirstVertex + i].Position[c];
            for (float &c : centre)
                c /= static_cast<float>(polygon.VertexCount);
            addSegment(centre, polygon.Normal);
        }
    }
    RenderBuildBuffer &buffer = *Build.Buffer;
    buffer.Info.Kind = Kind;
    buffer.Mode = kGlLines;
    buffer.AddBatch(lines.data(), lines.size(), nullptr, 0);
}

// The kernel's view matrix, as it was, and combined with the object's world matrix.
struct ViewMatrixScope {
    // Replaces the kernel's view matrix by world times view for the life of the scope, so that
    // view-dependent curves can be computed from the object's untransformed polygons. Saved is
    // filled before the matrix is overwritten.
    explicit ViewMatrixScope(const VrnDspDbObjectClass *Object)
    {
        VGGraphicsStateStruct s;
        VGGraphicsStateGet(&s);
        std::memcpy(Saved, s.ViewMat, sizeof(Saved));
        VornHmgnMatType world;
        Object->GetWorldMatrix(world);
        MatMultTwo4by4(s.ViewMat, world, Saved);
        VGGraphicsStateSet(&s);
        std::memcpy(ObjectView, s.ViewMat, sizeof(ObjectView));
    }
    ~ViewMatrixScope()
    {
        VGGraphicsStateStruct s;
        VGGraphicsStateGet(&s);
        std::memcpy(s.ViewMat, Saved, sizeof(Saved));
        VGGraphicsStateSet(&s);
    }
    VornHmgnMatType Saved;
    VornHmgnMatType ObjectView;
};

// Sets one switch of the graphics state around Draw(PolyObj).
template <typename SetFn, typename DrawFn>
void DerivedCurves(CacheBuild &Build, VPObjectStruct *PolyObj, ElementKind Kind, SetFn &&Set,
                   DrawFn &&Draw)
{
    // Draw sends its curves back through OnKernelPolygons, which files them under the kind set
    // here. Putting s back afterwards undoes whatever Set changed, including directions, counts
    // and the view matrix.
    Build.Buffer->Info.Kind = Kind;
    VGGraphicsStateStruct s;
    VGGraphicsStateGet(&s);
    VGGraphicsStateStruct on = s;
    Set(on);
    VGGraphicsStateSet(&on);
    Draw(PolyObj);
    VGGraphicsStateSet(&s);
}

void AddDerivedCurves(CacheBuild &Build, VPObjectStruct *PolyObj)
{
    const VrnDspOglObjectPropsClass &p = Build.Props();
    RenderBuildBuffer &buffer = *Build.Buffer;
    const bool wasNested = Build.Nested;
    // The curves come back through the callback while this object is still being handled. Nested
    // makes them plain batches; otherwise they would enter AddGeometry and derive curves from
    // curves. They also overwrite Build.Mesh, so nothing after this may count on the mesh of
    // PolyObj.
    Build.Nested = true;
    if (p.DrwBndry.GetValue())
        DerivedCurves(Build, PolyObj, kElementBoundary,
                      [](VGGraphicsStateStruct &s) { s.DrawBoundary = 1; }, VGDrawPolyBoundary);
    if (p.DrwDiscnt.GetValue())
        DerivedCurves(Build, PolyObj, kElementDiscontinuities,
                      [](VGGraphicsStateStruct &s) { s.DrawDiscontinuities = 1; },
                      VGDrawPolyDiscontinuities);
    if (p.DrwKnotLns.GetValue())
        DerivedCurves(Build, PolyObj, kElementKnotLines,
                      [](VGGraphicsStateStruct &s) { s.DrawKnotLines = 1; }, VGDrawPolyKnotLines);
    if (p.DrwCont.GetValue())
        DerivedCurves(
            Build, PolyObj, kElementContours,
            [&](VGGraphicsStateStruct &s) {
                s.DrawContours = 1;
                s.ContoursDir[0] = p.CntrsXDir.GetValue();
                s.ContoursDir[1] = p.CntrsYDir.GetValue();
                s.ContoursDir[2] = p.CntrsZDir.GetValue();
                s.ContoursNum = static_cast<int>(p.CntrsNum.GetValue());
            },
            VGDrawPolyContours);

    if (p.DrwIsoph.GetValue() || p.DrwSilh.GetValue()) {
        // Isophotes and silhouettes are computed against the current view, so batches from here on
        // are marked for rebuilding until AddGeometry clears the flag.
        buffer.Info.RebuildEveryFrame = 1;
        ViewMatrixScope view(Build.SceneObject);
        if (p.DrwIsoph.GetValue())
            DerivedCurves(
                Build, PolyObj, kElementIsophotes,
                [&](VGGraphicsStateStruct &s) {
                    s.DrawIsophotes = 1;
                    s.IsophotesDir[0] = p.IsophXDir.GetValue();
                    s.IsophotesDir[1] = p.IsophYDir.GetValue();
                    s.IsophotesDir[2] = p.IsophZDir.GetValue();
                    s.IsophotesNum = static_cast<int>(p.IsophNum.GetValue());
                },
                VGDrawPolyIsophotes);
        // Silhouettes and their mirror images get eight times the line offset: 0.005 becomes 0.04.
        buffer.Info.DepthOffset = static_cast<float>(8.0 * p.PlnZOff.GetValue());
        if (p.DrwSilh.GetValue()) {
            DerivedCurves(Build, PolyObj, kElementSilhouettes,
                          [](VGGraphicsStateStruct &s) { s.DrawSilhouettes = 1; },
                          VGDrawPolySilhouette);
            if (p.DrwRflctn.GetValue())
                for (int plane = 0; plane < 3; plane++) {
                    const GridPlane &gp = Build.GridPlanes->Planes[plane];
                    if (!gp.Enabled)
                        continue;
                    // Builds the reflection that takes c to 2p - c along the plane's normal axis,
                    // with the translation in the last row as row vectors need: at p = -1,
                    // coordinate 3 goes to -5. It is applied after the world matrix, so the
                    // mirroring happens in world coordinates.
                    const int axis = kPlaneNormalAxis[plane];
                    VornHmgnMatType world, mirror, mirrored;
                    Build.SceneObject->GetWorldMatrix(world);
                    MatGenUnitMat(mirror);
                    mirror[axis][axis] = -1.0;
                    mirror[3][axis] = 2.0 * gp.Position(plane);
                    MatMultTwo4by4(mirrored, world, mirror);
                    DerivedCurves(
                        Build, PolyObj, kElementMirrorSilhouettes,
                        [&](VGGraphicsStateStruct &s) {
                            s.DrawSilhouettes = 1;
                            // Starts from view.Saved because the current matrix already includes
                            // the world matrix, which mirrored contains too.
                            MatMultTwo4by4(s.ViewMat, mirrored, view.Saved);
                        },
                        VGDrawPolySilhouette);
                }
        }
    }
    Build.Nested = wasNested;
}

// Adds a copy of the tessellation with blended vertex normals as the outline element. The copy is
// made on the first request and found again as an attribute later. Adding it overwrites
// Build.Mesh.
void AddOutlineCopy(CacheBuild &Build, VPObjectStruct *PolyObj)
{
    VPObjectStruct *blended = AttrIDGetObjectObjAttrib(PolyObj, kAttrBlendedNormals);
    if (blended == nullptr) {
        blended = VPCopyObject(nullptr, PolyObj, FALSE);
        if (blended == nullptr)
            return;
        // 180 degrees is the largest angle two normals can form, so sharp edges are blended as
        // well.
        GMBlendNormalsToVertices(blended->U.Pl, 180.0);
        // Kept with the tessellation, so it goes when the tessellation is rebuilt.
        AttrIDSetObjectObjAttrib(PolyObj, kAttrBlendedNormals, blended, FALSE);
    }
    RenderBuildBuffer &buffer = *Build.Buffer;
    buffer.Info.Kind = kElementOutline;
    buffer.Info.OutlineSize = static_cast<float>(Build.Props().CrtnOtLnSz.GetValue());
    buffer.Info.QuantLevel = static_cast<float>(Build.Props().CrtnQntLvl.GetValue());
    const bool wasNested = Build.Nested;
    // Nested keeps the copy to one batch; on the geometry route it would ask for an outline of its
    // own.
    Build.Nested = true;
    AddPolygonObject(Build, blended);
    Build.Nested = wasNested;
}

void SetHatchTransform(RenderElementInfo &Info, const VrnDspOglObjectPropsClass &p)
{
    // Read by rows, the matrix works on (x, y, 1): scale, then translate, then rotate, so the
    // translation turns with the pattern but is not scaled. With 90 degrees, scale 2 and
    // translation (1, 0), the point (1, 0) goes to (0, 3).
    const double r = p.HtchngRt.GetValue() * kPi / 180.0, s = p.HtchngScl.GetValue();
    const double tx = p.HtchngTrnsX.GetValue(), ty = p.HtchngTrnsY.GetValue();
    const double c = std::cos(r), n = std::sin(r);
    const double m[16] = {s * c, -s * n, tx * c - ty * n, 0, s * n, s * c, tx * n + ty * c, 0,
                          0,     0,      1,               0, 0,     0,     0,               1};
    for (int i = 0; i < 16; i++)
        Info.HatchTransform[i] = static_cast<float>(m[i]);
}

// The geometry pass of one polygon object.
void AddGeometry(CacheBuild &Build, VPObjectStruct *PolyObj)
{
    // Order matters: faces, edges, points and normals read Build.Mesh and so come before the
    // derived curves and the outline, which replace it.
    const VrnDspOglObjectPropsClass &p = Build.Props();
    RenderBuildBuffer &buffer = *Build.Buffer;
    RenderElementInfo &info = buffer.Info;
    info.LineWidth = BuildLineWidth(Build);
    info.RebuildEveryFrame = 0;
    const size_t base = buffer.SharedVertices.size();
    // Indices into the shared array are 32-bit, so an object that would push it past INT32_MAX is
    // logged and left out whole.
    if (base + Build.Mesh.Vertices.size() > static_cast<size_t>(INT32_MAX)) {
        KelmoLogErrPrintf("Cannot render more than %d vertices in one object.\n", INT32_MAX);
        return;
    }
    // The base is the array's length before the append; once UseShared is on, batches refer to
    // these vertices by index.
    Build.SharedBase = static_cast<int32_t>(base);
    buffer.SharedVertices.insert(buffer.SharedVertices.end(), Build.Mesh.Vertices.begin(),
                                 Build.Mesh.Vertices.end());
    buffer.UseShared = true;
    // Cleared because the outline of an earlier polygon object leaves its size in the record.
    info.OutlineSize = 0.0f;
    info.QuantLevel = static_cast<float>(p.CrtnQntLvl.GetValue());
    SetHatchTransform(info, p);
    FillLineDrawing(info, p, 0);

    if (p.DrwPgns.GetValue() && p.DrwSolid.GetValue())
        AddFaces(Build, PolyObj);
    if (p.DrwWrfrm.GetValue()) {
        info.Kind = kElementWireframe;
        info.DepthOffset = static_cast<float>(p.PlnZOff.GetValue());
        AddEdges(Build, PolyObj);
    }
    // Polygon objects get their line drawing from their edges; freeform ones get it in the isoline
    // pass of VrnDspBuildRenderCache.
    if (!IsFreeformType(Build.KernelType()) && Build.ShadingStyle == 3) {
        FillLineDrawing(info, p, 1);
        info.DepthOffset = static_cast<float>(p.PlnZOff.GetValue());
        AddEdges(Build, PolyObj);
    }
    if (p.DrwPts.GetValue()) {
        info.Kind = kElementPoints;
        if (PolyKind(PolyObj) == VP_POINTLIST_OBJ) {
            AddPointListPoints(Build, PolyObj);
        } else {
            buffer.Mode = kGlPoints;
            AddMeshVertices(Build, nullptr, 0, false);
        }
    }
    // Normals, derived curves and the outline bring vertices of their own, so sharing ends here.
    buffer.UseShared = false;
    if (p.DrwVNrml.GetValue())
        AddNormalLines(Build, kElementVertexNormals);
    if (p.DrwPNrml.GetValue())
        AddNormalLines(Build, kElementPolygonNormals);
    AddDerivedCurves(Build, PolyObj);
    // Undoes the offset, rebuild mark and line width set for the curves, so that the outline does
    // not inherit them.
    info.DepthOffset = 0.0f;
    info.RebuildEveryFrame = 0;
    info.LineWidth = 1.0f;
    if (p.DrwSolid.GetValue() && (Build.ShadingStyle == 1 || Build.ShadingStyle == 2))
        AddOutlineCopy(Build, PolyObj);
    info.DepthOffset = static_cast<float>(p.PlnZOff.GetValue());
}

} // namespace

// Does nothing outside a build, for empty lists and for other object types. A list goes to
// AddPolygonObject, which calls back here for each member, so lists may nest.
void OnKernelPolygons(VPObjectStruct *PolyObj)
{
    CacheBuild *build = CurrentBuild();
    if (build == nullptr || PolyObj == nullptr)
        return;
    if (PolyObj->ObjType == VP_OBJ_LIST_OBJ) {
        if (VPListObjectLength(PolyObj) > 0)
            AddPolygonObject(*build, PolyObj);
        return;
    }
    if (PolyObj->ObjType != VP_OBJ_POLY || PolyObj->U.Pl == nullptr)
        return;
    AddPolygonObject(*build, PolyObj);
}

void AddPolygonObject(CacheBuild &Build, VPObjectStruct *PolyObj)
{
    RenderBuildBuffer &buffer = *Build.Buffer;
    if (PolyObj->ObjType == VP_OBJ_LIST_OBJ) {
        // In a list of this name the first member is filed as isolines and the later ones as
        // coloured polylines; members of other lists start from the kind already set.
        const bool surfacePolylines = strcasecmp(VPGetObjectName(PolyObj), kSurfacePolylinesName) == 0;
        const int32_t kind = buffer.Info.Kind;
        const bool wasNested = Build.Nested;
        // Members become single batches even when the list arrives in the geometry pass.
        Build.Nested = true;
        for (int i = 0;; i++) {
            VPObjectStruct *member = VPListObjectGet(PolyObj, i);
            if (member == nullptr)
                break;
            if (surfacePolylines) {
                buffer.Info.Kind = i == 0 ? kElementIsolines : kElementColouredPolylines;
                buffer.Info.VertexColours = i == 0 ? 0 : 1;
            }
            OnKernelPolygons(member);
        }
        buffer.Info.VertexColours = 0;
        buffer.Info.Kind = kind;
        Build.Nested = wasNested;
        return;
    }
    // Splits concave polygons in the object itself, because MakeFanIndices relies on convex ones.
    // Strips are cut into triangles later and need no split.
    if (PolyKind(PolyObj) == VP_POLYGON_OBJ)
        GMConvexPolyObject(PolyObj, TRUE);
    if (!BuildPolygonMesh(PolyObj, OptionsOf(Build, PolyObj), Build.Mesh))
        return;
    if (Build.Nested)
        AddMeshBatch(Build, PolyObj, kDrawModeFaces);
    else
        AddGeometry(Build, PolyObj);
}

// Makes a one-vertex mesh and lets MakePointCrosses turn it into a cross of eight vertices. A
// vector gets a line from the origin to the tip as well, ten vertices in total, drawn as unindexed
// pairs.
void AddPointGlyph(CacheBuild &Build, const VPObjectStruct *PointObj)
{
    const bool isVector = PointObj->ObjType == VP_OBJ_VECTOR;
    const double *xyz = isVector ? PointObj->U.Vec : PointObj->U.Pt;
    PolygonMesh &mesh = Build.Mesh;
    mesh.Clear();
    Vertex tip{};
    for (int i = 0; i < 3; i++)
        tip.Position[i] = static_cast<float>(xyz[i]);
    tip.Colour[0] = tip.Colour[1] = tip.Colour[2] = tip.Colour[3] = 1.0f;
    mesh.Vertices.push_back(tip);
    mesh.EdgeFlags.push_back(0);
    PolygonRecord point{};
    point.VertexCount = 1;
    mesh.Polygons.push_back(point);
    const double factor = AttrIDGetObjectRealAttrib(PointObj, kAttrPointSizeFactor);
    MakePointCrosses(mesh, Build.Props().PtSize.GetValue() *
                               (factor < VORN_ATTR_MISSING_REAL_TEST ? factor : 1.0));
    // Added after the crosses are made, or the segment's ends would become crosses too.
    if (isVector) {
        Vertex origin = tip;
        origin.Position[0] = origin.Position[1] = origin.Position[2] = 0.0f;
        PolygonRecord segment{};
        segment.FirstVertex = static_cast<int32_t>(mesh.Vertices.size());
        segment.VertexCount = 2;
        mesh.Vertices.push_back(origin);
        mesh.Vertices.push_back(tip);
        mesh.EdgeFlags.resize(mesh.Vertices.size(), 0);
        mesh.Polygons.push_back(segment);
    }
    RenderBuildBuffer &buffer = *Build.Buffer;
    buffer.Mode = kGlLines;
    buffer.AddBatch(mesh.Vertices.data(), mesh.Vertices.size(), nullptr, 0);
    buffer.PrimitiveCount += static_cast<int64_t>(mesh.Polygons.size());
}

void AddBoundingBox(CacheBuild &Build)
{
    // Corners 0 to 3 ring the box at the second z bound and 4 to 7 at the first, in the opposite
    // order, so the uprights are 0-7, 1-6, 2-5 and 3-4. Twelve edges take 24 indices, twelve
    // triangles 36.
    static constexpr int32_t kWireIndices[24] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6,
                                                 6, 7, 7, 4, 0, 7, 1, 6, 2, 5, 3, 4};
    static constexpr int32_t kSolidIndices[36] = {0, 1, 2, 0, 2, 3, 1, 6, 5, 1, 5, 2,
                                                  2, 5, 4, 2, 4, 3, 4, 5, 6, 4, 6, 7,
                                                  0, 3, 4, 0, 4, 7, 0, 7, 6, 0, 6, 1};
    VPObjectStruct *kernel = Build.SceneObject->KernelObj;
    if (kernel == nullptr || !VrnDspRefreshKernelBox(kernel))
        return;
    const double(*b)[3] = kernel->BBox;
    const int corners[8][3] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1},
                               {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    Vertex vertices[8] = {};
    for (int i = 0; i < 8; i++) {
        // Each 0 or 1 in corners picks a row of the box for that axis: corner 4, {1, 0, 0}, takes
        // x from b[1], y and z from b[0].
        for (int c = 0; c < 3; c++)
            vertices[i].Position[c] = static_cast<float>(b[corners[i][c]][c]);
        vertices[i].Colour[0] = vertices[i].Colour[1] = vertices[i].Colour[2] = 1.0f;
        vertices[i].Colour[3] = 1.0f;
    }
    RenderBuildBuffer &buffer = *Build.Buffer;
    buffer.Info.Kind = kElementBoundingBox;
    const bool shared = buffer.UseShared;
    buffer.UseShared = false;
    if (Build.Props().DrwBBWrfrm.GetValue()) {
        buffer.Mode = kGlLines;
        buffer.AddBatch(vertices, 8, kWireIndices, 24);
    }
    if (Build.Props().DrwBBSolid.GetValue()) {
        buffer.Mode = kGlTriangles;
        buffer.AddBatch(vertices, 8, kSolidIndices, 36);
    }
    buffer.UseShared = shared;
}

// Near and Far hold a colour value in slot 0 and a width value in slot 1; the other two slots are
// zero. WireType is 0 for the geometry pass and 1 where edges or isolines serve as the line
// drawing.
void FillLineDrawing(RenderElementInfo &Info, const VrnDspOglObjectPropsClass &p, int WireType)
{
    Info.LineDrawWidth = static_cast<float>(p.LnDrwngLnWdth.GetValue());
    ToColour4f(p.LnDrwngClr1.GetValue(), 1.0f, Info.LineDrawColour1);
    ToColour4f(p.LnDrwngClr2.GetValue(), 1.0f, Info.LineDrawColour2);
    Info.LineDrawNear[0] = static_cast<float>(p.LnDrwngClrNr.GetValue());
    Info.LineDrawNear[1] = static_cast<float>(p.LnDrwngWdthNr.GetValue());
    Info.LineDrawNear[2] = Info.LineDrawNear[3] = 0.0f;
    Info.LineDrawFar[0] = static_cast<float>(p.LnDrwngClrFr.GetValue());
    Info.LineDrawFar[1] = static_cast<float>(p.LnDrwngWdthFr.GetValue());
    Info.LineDrawFar[2] = Info.LineDrawFar[3] = 0.0f;
    Info.LineDrawRadius = static_cast<float>(p.LnDrwngIntRd.GetValue());
    Info.LineDrawFade = p.LnDrwngUseFd.GetValue() ? 1 : 0;
    Info.WireType = WireType;
}

} // namespace gr
