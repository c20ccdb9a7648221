// The passes of a cache build and the hand-over of each kernel object kind to
// the kernel's drawing functions.
#include "RenderCacheBuild.h"

#include <cmath>

#include "RenderCacheBuildInternal.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspOglWindowProps.h"
#include "vg.h"
#include "vp.h"

namespace gr
{

namespace
{

// The kernel's callback receives just the polygon object, so it finds its build through this
// pointer. It is set for the length of one build and also blocks a second build from starting
// inside it.
CacheBuild *ActiveBuild = nullptr;

// The nine drawing switches a pass turns on one at a time.
void ClearDrawingSwitches(VGGraphicsStateStruct &State)
{
    State.DrawSurfaceWire = 0;
    State.DrawOrientation = 0;
    State.DrawKnotLines = 0;
    State.DrawSurfaceMesh = 0;
    State.DrawBoundary = 0;
    State.DrawDiscontinuities = 0;
    State.DrawContours = 0;
    State.DrawIsophotes = 0;
    State.DrawSilhouettes = 0;
}

// The kernel draws faces whenever a face switch is on, whatever the draw
// mode; passes of edges and points therefore switch the faces off.
void SetFaceSwitches(VGGraphicsStateStruct &State, bool On)
{
    State.DrawPolygons = On ? 1 : 0;
    State.DrawSurfacePoly = On ? 1 : 0;
    State.DrawSolid = 0;
}

void FreeCachedPolylinesIf(VPObjectStruct *Kernel, bool Rebuild, bool Isolines)
{
    if (Rebuild)
        VGActiveListFreePolyIsoAttribute(Kernel, 0, Isolines ? 1 : 0, 0, 0);
}

// One read-modify-write of the kernel's graphics state with the object's
// drawing settings.
void SetKernelDrawState(VrnDspDbObjectClass *Object, const VrnDspOglWindowPropsClass &Window)
{
    const VrnDspOglObjectPropsClass &p = Object->OglProps;
    VPObjectStruct *kernel = Object->KernelObj;
    VGGraphicsStateStruct s;
    VGGraphicsStateGet(&s);
    s.Draw4PerFlat = p.TwoPlsFlt.GetValue() ? 0 : 1;
    // This setting is kept apart from the graphics state read above, so the caller saves and
    // restores it separately.
    Cagd2PolyClipPolysAtPoles(p.ClipPoles.GetValue() ? 1 : 0);
    s.NormalLength = p.NrmlLen.GetValue();
    s.LineWidth = static_cast<int>(p.LineWidth.GetValue());
    s.NumberOfIsolines[0] = static_cast<int>(p.NumIsosU.GetValue());
    s.NumberOfIsolines[1] = static_cast<int>(p.NumIsosV.GetValue());
    s.NumberOfIsolines[2] = static_cast<int>(p.NumIsosW.GetValue());
    // RbPgns is a one-shot request, cleared when it is carried out; while polygons are hidden it
    // stays pending. RbAlws drops the cached polygons on each build that draws them.
    if (p.DrwPgns.GetValue()) {
        if (Object->DrawState.RbPgns) {
            Object->DrawState.RbPgns = false;
            VGActiveListFreePolyIsoAttribute(kernel, 1, 0, 0, 0);
        } else if (p.RbAlws.GetValue()) {
            VGActiveListFreePolyIsoAttribute(kernel, 1, 0, 0, 0);
        }
        s.PolygonFineness = p.PlgnFnns.GetValue();
        s.PolygonOptimal = p.PgnOAprx.GetValue() ? 1 : 0;
    }
    // Read once before RbPln is cleared below, since two separate places act on it.
    const bool rebuildLines = Object->DrawState.RbPln || p.RbAlws.GetValue();
    if (p.DrwSIsos.GetValue() || p.DrwKnotLns.GetValue()) {
        FreeCachedPolylinesIf(kernel, rebuildLines, p.DrwSIsos.GetValue());
        s.PolylineFineness = p.PllnFnns.GetValue();
        s.PolylineOptimal = p.PlnOAprx.GetValue() ? 1 : 0;
    }
    if (p.DrwCont.GetValue() || p.DrwIsoph.GetValue() || Window.ShadingStyle.GetValue() == 1)
        FreeCachedPolylinesIf(kernel, rebuildLines, true);
    // The request counts as done only under the condition that also passed the new line fineness
    // to the kernel.
    if (p.DrwSIsos.GetValue() || p.DrwKnotLns.GetValue())
        Object->DrawState.RbPln = false;
    s.ShadingModel = p.Shading.GetValue();
    VGGraphicsStateSet(&s);
}

// Declared ahead because control points, untrimmed surfaces and multivariates are converted and
// then dispatched again through it.
void DrawKernelObject(CacheBuild &Build, VPObjectStruct *Kernel);

// Draws the control point through a temporary point object, freed right after. Coords[0] is
// skipped, so x comes from Coords[1], and axes the point type lacks stay 0: a planar point lands
// at z = 0.
void DrawControlPoint(CacheBuild &Build, VPObjectStruct *Kernel)
{
    CagdCtlPtStruct *point = CagdCoercePointTo(&Kernel->U.CtlPt);
    if (point == nullptr)
        return;
    double xyz[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3 && i < CAGD_NUM_OF_PT_COORD(point->PtType); i++)
        xyz[i] = point->Coords[i + 1];
    CagdCtlPtFree(point);
    VPObjectStruct *asPoint = VPGenPtObject(VPGetObjectName(Kernel), xyz, nullptr);
    if (asPoint == nullptr)
        return;
    DrawKernelObject(Build, asPoint);
    VPFreeObject(asPoint);
}

// A power basis curve is replaced by its Bezier form in the kernel object itself, so later passes
// find it converted; if the conversion fails, the original is drawn. A scalar curve gets a warning
// but is still handed to the kernel.
void DrawCurve(VPObjectStruct *Kernel)
{
    CagdCrvStruct *curve = Kernel->U.Crvs;
    if (curve == nullptr)
        return;
    if (CAGD_IS_POWER_CRV(curve)) {
        if (CagdCrvStruct *bezier = CagdCnvrtPwr2BzrCrv(curve)) {
            CagdCrvFree(curve);
            Kernel->U.Crvs = curve = bezier;
        }
    }
    if (CAGD_NUM_OF_PT_COORD(curve->PType) == 1)
        KelmoLogWarnPrintf("Aims to render a scalar curve...\n");
    AttrIDSetObjectIntAttrib(Kernel, kAttrCurveDrawn, 1);
    AttrIDSetIntAttrib(&curve->Attr, kAttrCurveDrawn, 1);
    VGDrawCurve(Kernel);
}

// The pointer is taken by reference because the converted surface replaces the old one in its
// owner. The old one is freed only once the new one exists.
void ToBezierSurface(CagdSrfStruct *&Surface)
{
    if (Surface == nullptr || !CAGD_IS_POWER_SRF(Surface))
        return;
    if (CagdSrfStruct *bezier = CagdCnvrtPwr2BzrSrf(Surface)) {
        CagdSrfFree(Surface);
        Surface = bezier;
    }
}

void DrawSurface(VPObjectStruct *Kernel)
{
    ToBezierSurface(Kernel->U.Srfs);
    if (Kernel->U.Srfs != nullptr && CAGD_NUM_OF_PT_COORD(Kernel->U.Srfs->PType) == 1)
        KelmoLogWarnPrintf("Aims to render a scalar surface...\n");
    VGDrawSurface(Kernel);
}

void DrawTrimmedSurface(CacheBuild &Build, VPObjectStruct *Kernel)
{
    TrimSrfStruct *trimmed = Kernel->U.TrimSrfs;
    if (trimmed == nullptr)
        return;
    ToBezierSurface(trimmed->Srf);
    if (trimmed->TrimCrvList != nullptr) {
        VGDrawTrimSrf(Kernel);
        return;
    }
    // Nothing trims it: it becomes its plain surface for good.
    CagdSrfStruct *surface = trimmed->Srf;
    // Detached first, otherwise TrimSrfFree would free the surface that the kernel object is about
    // to own.
    trimmed->Srf = nullptr;
    TrimSrfFree(trimmed);
    Kernel->ObjType = VP_OBJ_SURFACE;
    Kernel->U.Srfs = surface;
    DrawKernelObject(Build, Kernel);
}

// Converts a multivariate of one, two or three parameters to a curve, surface or trivariate and
// keeps the result as an attribute, so the conversion is done once and later passes reuse it.
// Other dimensions draw nothing.
void DrawMultivariate(CacheBuild &Build, VPObjectStruct *Kernel)
{
    MvarMVStruct *mv = Kernel->U.MultiVars;
    if (mv == nullptr || mv->Dim < 1 || mv->Dim > 3)
        return;
    VPObjectStruct *form = AttrIDGetObjectObjAttrib(Kernel, kAttrPolygonalForm);
    if (form == nullptr) {
        if (mv->Dim == 1) {
            if (CagdCrvStruct *curve = MvarCnvrtMVToCrv(mv))
                form = VPGenCrvObject(VPGetObjectName(Kernel), curve, nullptr);
        } else if (mv->Dim == 2) {
            if (CagdSrfStruct *surface = MvarCnvrtMVToSrf(mv, TRUE))
                form = VPGenSrfObject(VPGetObjectName(Kernel), surface, nullptr);
        } else if (TrivTVStruct *tv = MvarCnvrtMVToTV(mv)) {
            form = VPGenTrivarObject(VPGetObjectName(Kernel), tv, nullptr);
        }
        if (form == nullptr)
            return;
        // Copied before the form is attached to Kernel, so the copy does not contain the form
        // itself.
        form->Attr = AttrCopyAttributes(Kernel->Attr);
        VGUpdateObjectBBox(form);
        AttrIDSetObjectObjAttrib(Kernel, kAttrPolygonalForm, form, FALSE);
    }
    // These two bits follow the kernel object on each draw, since the stored form may be older
    // than their last change: form 0x41 with kernel 0x20 becomes 0x21.
    form->Tags = (form->Tags & ~0x60) | (Kernel->Tags & 0x60);
    DrawKernelObject(Build, form);
}

// Dispatches by object type with OnKernelPolygons installed as the draw callback. Calls nest: an
// inner call saves and restores the outer one's callback, so each branch must reach the restore at
// the end instead of returning.
void DrawKernelObject(CacheBuild &Build, VPObjectStruct *Kernel)
{
    if (Kernel == nullptr)
        return;
    const VGDrawPolyFuncType previous = VGDSetDrawPolyFunc(OnKernelPolygons);
    switch (Kernel->ObjType) {
    case VP_OBJ_POLY:
        OnKernelPolygons(Kernel);
        break;
    case VP_OBJ_POINT:
        // A point marked as a light gets no glyph, just a one-time mark that it was drawn.
        if (AttrIDGetObjectIntAttrib(Kernel, kAttrLightMark) == VORN_ATTR_MISSING_INT)
            AddPointGlyph(Build, Kernel);
        else if (AttrIDGetObjectIntAttrib(Kernel, kAttrPointDrawn) == VORN_ATTR_MISSING_INT)
            AttrIDSetObjectIntAttrib(Kernel, kAttrPointDrawn, 1);
        break;
    case VP_OBJ_VECTOR:
        AddPointGlyph(Build, Kernel);
        break;
    case VP_OBJ_CURVE:
        DrawCurve(Kernel);
        break;
    case VP_OBJ_SURFACE:
        DrawSurface(Kernel);
        break;
    case VP_OBJ_STRING:
        VGDrawString(Kernel);
        break;
    case VP_OBJ_LIST_OBJ:
        KelmoLogWarnPrintf("Should not have lists at this time.\n");
        break;
    case VP_OBJ_CTLPT:
        DrawControlPoint(Build, Kernel);
        break;
    case VP_OBJ_TRIMSRF:
        DrawTrimmedSurface(Build, Kernel);
        break;
    case VP_OBJ_TRIVAR:
        // Scalar trivariates, below the E2 point type, are skipped. The surfaces-only attribute is
        // removed after the draw so that it does not outlive the property.
        if (Kernel->U.Trivars != nullptr && Kernel->U.Trivars->PType >= CAGD_PT_E2_TYPE) {
            if (Build.Props().SrfsOnly.GetValue())
                AttrIDSetObjectIntAttrib(Kernel, kAttrSurfacesOnly, 1);
            VGDrawTrivar(Kernel);
            AttrIDFreeObjectAttribute(Kernel, kAttrSurfacesOnly);
        }
        break;
    case VP_OBJ_TRISRF:
        if (Kernel->U.TriSrfs != nullptr && Kernel->U.TriSrfs->GType == TRNG_TRISRF_GREGORY_TYPE) {
            if (TrngTriangSrfStruct *bezier = TrngCnvrtGregory2BzrTriSrf(Kernel->U.TriSrfs)) {
                TrngTriSrfFree(Kernel->U.TriSrfs);
                Kernel->U.TriSrfs = bezier;
            }
        }
        VGDrawTriangSrf(Kernel);
        break;
    case VP_OBJ_MODEL:
        VGDrawModel(Kernel, 0);
        break;
    case VP_OBJ_MULTIVAR:
        DrawMultivariate(Build, Kernel);
        break;
    case VP_OBJ_VMODEL:
        VGDrawVModel(Kernel, 0);
        break;
    default:
        break;
    }
    VGDSetDrawPolyFunc(previous);
}

bool DrawsCurvePasses(int Type)
{
    switch (Type) {
    case VP_OBJ_CURVE:
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
    case VP_OBJ_TRIVAR:
    case VP_OBJ_INSTANCE:
    case VP_OBJ_TRISRF:
    case VP_OBJ_MODEL:
    case VP_OBJ_MULTIVAR:
    case VP_OBJ_VMODEL:
        return true;
    default:
        return false;
    }
}

// One curve pass: its switch on (Set), the kind, an optional draw mode.
template <typename SetFn>
void CurvePass(CacheBuild &Build, ElementKind Kind, char DrawMode, SetFn &&Set)
{
    // Draws the whole object again with faces off and one kind of line on. The caller must have
    // set Build.Nested, so that what the kernel returns becomes a plain batch under Kind instead
    // of another geometry pass.
    RenderBuildBuffer &buffer = *Build.Buffer;
    buffer.Info.Kind = Kind;
    buffer.Info.DepthOffset = static_cast<float>(Build.Props().PlnZOff.GetValue());
    VGGraphicsStateStruct s;
    VGGraphicsStateGet(&s);
    ClearDrawingSwitches(s);
    SetFaceSwitches(s, false);
    s.DrawMode = DrawMode;
    // Runs after the switches are cleared, or its choice would be wiped out.
    Set(s);
    VGGraphicsStateSet(&s);
    DrawKernelObject(Build, Build.SceneObject->KernelObj);
    // The state is read afresh so that other changes made during the draw survive; just the
    // switches go off.
    VGGraphicsStateGet(&s);
    ClearDrawingSwitches(s);
    VGGraphicsStateSet(&s);
    buffer.Info.DepthOffset = 0.0f;
}

// A fourth position component of 0 means a direction, drawn as a line from the origin two units
// along it: (0, 0, 5, 0) ends at (0, 0, 2). Lights with a position and zero directions add
// nothing.
void AddDirectionalLightArrow(CacheBuild &Build)
{
    auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(Build.SceneObject);
    if (light == nullptr || light->Params.Position[3] != 0.0)
        return;
    const double *d = light->Params.Position;
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(length > 0.0))
        return;
    Vertex ends[2] = {};
    for (int i = 0; i < 3; i++)
        ends[1].Position[i] = static_cast<float>(2.0 * d[i] / length);
    for (Vertex &v : ends)
        v.Colour[0] = v.Colour[1] = v.Colour[2] = v.Colour[3] = 1.0f;
    RenderBuildBuffer &buffer = *Build.Buffer;
    buffer.Info.Kind = kElementFrontFaces;
    buffer.Mode = kGlLines;
    buffer.AddBatch(ends, 2, nullptr, 0);
}

} // namespace

const VrnDspOglObjectPropsClass &CacheBuild::Props() const
{
    return SceneObject->OglProps;
}

int CacheBuild::KernelType() const
{
    return SceneObject->KernelObj != nullptr ? SceneObject->KernelObj->ObjType : VP_OBJ_UNDEF;
}

// A missing factor counts as 1; width 2 with factor 3 gives 6.
float BuildLineWidth(const CacheBuild &Build)
{
    const int factor = AttrIDGetObjectIntAttrib(Build.SceneObject->KernelObj, kAttrLineWidthFactor);
    return static_cast<float>(Build.Props().LineWidth.GetValue() *
                              (factor == VORN_ATTR_MISSING_INT ? 1 : factor));
}

CacheBuild *CurrentBuild()
{
    return ActiveBuild;
}

} // namespace gr

void VrnDspBuildRenderCache(VrnDspDbObjectClass *SceneObject, const gr::GridPlanesRecord &GridPlanes,
                            const VrnDspOglWindowPropsClass &WindowProps,
                            gr::RenderBuildBuffer &Buffer)
{
    using namespace gr;
    // An object without kernel data, or a build already running, returns with Buffer untouched.
    if (SceneObject == nullptr || SceneObject->KernelObj == nullptr || ActiveBuild != nullptr)
        return;
    CacheBuild build;
    build.SceneObject = SceneObject;
    build.GridPlanes = &GridPlanes;
    build.WindowProps = &WindowProps;
    build.Buffer = &Buffer;
    build.ShadingStyle = WindowProps.ShadingStyle.GetValue();
    ActiveBuild = &build;

    VGGraphicsStateStruct saved;
    VGGraphicsStateGet(&saved);
    // One function both reads and sets: the query value returns the setting, and the next call
    // puts it back in case the query altered it.
    const int savedClipAtPoles = Cagd2PolyClipPolysAtPoles(VORN_QUERY_INT_VALUE);
    Cagd2PolyClipPolysAtPoles(savedClipAtPoles);

    SetKernelDrawState(SceneObject, WindowProps);
    const VrnDspOglObjectPropsClass &p = SceneObject->OglProps;
    VGGraphicsStateStruct s;
    VGGraphicsStateGet(&s);
    // The geometry pass asks for faces only; each later pass for one kind of line.
    ClearDrawingSwitches(s);
    SetFaceSwitches(s, p.DrwPgns.GetValue());
    s.DrawInternalEdges = p.DrwIEdge.GetValue() ? 1 : 0;
    s.FlipNormalsOrientation = p.RvrsNrml.GetValue() ? 1 : 0;
    s.CacheGeom = 1;
    s.DrawMode = kDrawModeFaces;
    VGGraphicsStateSet(&s);

    // With Nested off, a polygon object reaching the callback takes the full AddGeometry route; in
    // the line passes further down it becomes a single batch.
    build.Nested = false;
    DrawKernelObject(build, SceneObject->KernelObj);

    Buffer.Info = RenderElementInfo::Fresh();
    Buffer.Info.LineWidth = BuildLineWidth(build);
    build.Nested = true;
    // Asked after the geometry pass, because DrawTrimmedSurface may have turned a trimmed surface
    // into a plain one.
    const int type = build.KernelType();
    if (DrawsCurvePasses(type)) {
        if (p.DrwSIsos.GetValue()) {
            if (build.ShadingStyle == 3)
                FillLineDrawing(Buffer.Info, p, 1);
            CurvePass(build, kElementIsolines, kDrawModeEdges, [&](VGGraphicsStateStruct &st) {
                st.DrawOrientation = p.DrwOrient.GetValue() ? 1 : 0;
                st.DrawSurfaceWire = 1;
            });
        }
        if (p.DrwKnotLns.GetValue())
            CurvePass(build, kElementKnotLines, kDrawModeEdges,
                      [](VGGraphicsStateStruct &st) { st.DrawKnotLines = 1; });
        if (p.DrwCtMsh.GetValue())
            CurvePass(build, kElementControlMesh, kDrawModeEdges,
                      [](VGGraphicsStateStruct &st) { st.DrawSurfaceMesh = 1; });
    } else if (type == VP_OBJ_POINT || type == VP_OBJ_VECTOR || type == VP_OBJ_CTLPT) {
        VGGraphicsStateGet(&s);
        ClearDrawingSwitches(s);
        s.DrawMode = kDrawModeFaces;
        VGGraphicsStateSet(&s);
        Buffer.Info.Kind = kElementFrontFaces;
        DrawKernelObject(build, SceneObject->KernelObj);
    }
    build.Nested = false;
    if (SceneObject->Kind == kVrnDspDbKindLight)
        AddDirectionalLightArrow(build);
    if (p.DrwBBox.GetValue())
        AddBoundingBox(build);
    Buffer.Info.LineWidth = 1.0f;

    VGGraphicsStateSet(&saved);
    Cagd2PolyClipPolysAtPoles(savedClipAtPoles);
    // The build is a local, so the pointer must be cleared before returning; a return added above
    // would leave it dangling and the kernel state changed.
    ActiveBuild = nullptr;
}
