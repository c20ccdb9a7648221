// Drawing one scene object: its colour, transparency and highlight, its
// rendering cache (rebuilt only when asked, made static after 60 unchanged
// frames), its elements, and their planar reflections and shadows.
#include "GlHeaders.h"

#include <algorithm>
#include <cmath>

#include "MatrixUtil.h"
#include "OglRendererBase.h"
#include "RenderCacheBuild.h"
#include "RenderColours.h"
#include "VrnDB.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspPickIndex.h"
#include "VrnDspTransformControl.h"
#include "VrnDspViewFrame.h"
#include "attr.h"
#include "vg.h"
#include "vp.h"

namespace gr
{

namespace
{

// Draws a scene object through DrawObject: colour, opacity and highlight go into the shared
// Context, then the texture, then the object's cache is brought up to date, and last its elements
// are drawn with their reflections and shadows. The order matters, because animated settings mark
// the cache stale before UpdateObjectCache looks at it, and DrawObjectElements draws whatever
// cache the object then holds. Reflections and shadows redraw the same element under another
// matrix, so the plain transform has to be set again before the next element.
// DrawTransformController sends the parts of the transform controller down the same path.
constexpr int kAttrTransparency = 620;
constexpr int kFramesUntilStatic = 60;

// Walks from the object itself up through its parents, so selecting a group marks everything below
// it as well.
bool SelectedOrUnderSelection(const VrnDspDbObjectClass *Object)
{
    for (const VrnDspDbObjectClass *o = Object; o != nullptr; o = o->Parent)
        if (o->Selected)
            return true;
    return false;
}

bool IsEmpty(const VPObjectStruct *Kernel)
{
    return Kernel == nullptr ||
           (Kernel->ObjType == VP_OBJ_LIST_OBJ && VPListObjectLength(Kernel) == 0);
}

// The world-space extent of the object's geometry along Axis.
bool WorldExtent(VrnDspDbObjectClass *Object, int Axis, double *Low, double *High)
{
    VPObjectStruct *kernel = Object->KernelObj;
    if (kernel == nullptr || !VrnDspRefreshKernelBox(kernel))
        return false;
    VornHmgnMatType world;
    Object->GetWorldMatrix(world);
    *Low = VORN_INFINITY;
    *High = -VORN_INFINITY;
    // The bits of corner pick the low or high row of the box for x, y and z: corner 5 (binary 101)
    // takes row 1 for x, row 0 for y and row 1 for z. All eight are mapped because a rotation can
    // make a different corner the outermost one.
    for (int corner = 0; corner < 8; corner++) {
        const double p[3] = {kernel->BBox[corner & 1][0], kernel->BBox[(corner >> 1) & 1][1],
                             kernel->BBox[(corner >> 2) & 1][2]};
        double mapped[3];
        MatMultPtby4by4(mapped, p, world);
        *Low = std::min(*Low, mapped[Axis]);
        *High = std::max(*High, mapped[Axis]);
    }
    return true;
}

// A light's position as a point: (x/w, y/w, z/w), or (x, y, z) for w = 0.
void LightPoint(const VrnDspDbObjectLightClass &Light, double Out[3])
{
    const double *p = Light.Params.Position;
    const double w = p[3] != 0.0 ? p[3] : 1.0;
    for (int i = 0; i < 3; i++)
        Out[i] = p[i] / w;
}

} // namespace

// Builds dot * I - l * plane^T, row by row for column vectors, which sends a point to where its
// line from the light meets the plane. With the light at (0, 0, 10), a z normal, NormalSign 1 and
// Position 2, dot is 8. The point (1, 0, 5) gives plane * p = 3 and maps to (8, 0, 10, 5), which
// is (1.6, 0, 2) after the division by w.
void OglRendererBaseClass::ShadowMatrix(const double Light[3], int PlaneAxis, double NormalSign,
                                        double Position, float Out[16])
{
    double plane[4] = {0.0, 0.0, 0.0, -Position};
    plane[kPlaneNormalAxis[PlaneAxis]] = NormalSign;
    const double l[4] = {Light[0], Light[1], Light[2], 1.0};
    const double dot = plane[0] * l[0] + plane[1] * l[1] + plane[2] * l[2] + plane[3] * l[3];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            Out[r * 4 + c] = static_cast<float>((r == c ? dot : 0.0) - l[r] * plane[c]);
}

void OglRendererBaseClass::DrawObject(VrnDspDbObjectClass *Object, bool Rebuild,
                                      int *PrimitiveCount)
{
    const VrnDspOglObjectPropsClass &p = Object->OglProps;
    VPObjectStruct *kernel = Object->KernelObj;
    // An animated colour is written back to the kernel object on each draw, so the kernel's
    // attribute follows the clock too.
    if (p.FFaceClr.IsAnimated() && kernel != nullptr) {
        const VrnDspRGBColorStruct colour = p.FFaceClr.GetValue();
        AttrIDSetObjectRGBColor(kernel, colour.Red, colour.Green, colour.Blue);
    }
    const double transparency = p.ObjTransp.GetValue();
    if (p.ObjTransp.IsAnimated() && kernel != nullptr)
        AttrIDSetObjectRealAttrib(kernel, kAttrTransparency, transparency);
    IOglObjectRenderingContext &context = *Context;
    context.SetOpacity(static_cast<float>(1.0 - transparency));

    VrnDBClass *db = VrnDspGetDB();
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    const VrnDspConfigPanelPropsStruct *config = db != nullptr ? &db->ConfigPanelSettings : nullptr;
    const bool marks = config != nullptr && config->HighlightSelection;
    float colour[4];
    // A selection wins over a highlight, and a highlight is shown only while the window is active.
    // In the other cases the last branch resets the hierarchy colour to white and the highlight
    // state, which would otherwise stay in the shared context from the object drawn before.
    if (marks && SelectedOrUnderSelection(Object)) {
        const VrnDspRGBColorStruct &selection = config->SelectionColor[0];
        if (frame != nullptr)
            frame->SetHierarchyItemColour(Object, selection.Red, selection.Green, selection.Blue);
        ToColour4f(selection, colour);
        context.SetHighlight(true);
        context.SetHighlightStyle(colour, static_cast<float>(config->SelectionLineWidth[0]));
    } else if (marks && Object->Highlighted >= 1 && Object->Highlighted <= 3 && WindowActive) {
        // Highlighted values 1, 2 and 3 use entries 0, 1 and 2 of the colour and width tables.
        const int k = (Object->Highlighted == 2 || Object->Highlighted == 3) ? Object->Highlighted - 1 : 0;
        ToColour4f(config->HighlightColor[k], colour);
        context.SetHighlight(true);
        context.SetHighlightStyle(colour, static_cast<float>(config->HighlightLineWidth[k]));
    } else {
        if (frame != nullptr)
            frame->SetHierarchyItemColour(Object, 255, 255, 255);
        if (p.Shading.GetValue() == 1 && WindowProps != nullptr) {
            // Faces and isolines in the background colour hide what lies behind.
            ToColour4f(WindowProps->BgClr.GetValue(), colour);
            context.SetHighlight(true);
            context.SetHighlightStyle(colour, 1.0f);
        } else {
            context.SetHighlight(false);
        }
    }

    // These values shape the cached geometry, so while one is animated the cache is marked stale
    // on every draw. This must come before UpdateObjectCache, which reads the mark and clears it.
    if (p.NrmlLen.IsAnimated() || p.PlgnFnns.IsAnimated()) {
        Object->DrawState.LstNeedsUpd = true;
        VGActiveFreePolyIsoAttribute(kernel, 1, 0, 0, 0);
    }
    if (p.PtSize.IsAnimated() || p.PllnFnns.IsAnimated()) {
        Object->DrawState.LstNeedsUpd = true;
        VGActiveFreePolyIsoAttribute(kernel, 0, 1, 0, 0);
    }
    UpdateObjectTexture(Object);
    UpdateObjectCache(Object, Rebuild);
    DrawObjectElements(Object);
    if (PrimitiveCount != nullptr)
        *PrimitiveCount += Object->RenderedPolygons;
}

// Rebuilds the cache if it is new, marked for an update, view dependent or forced; otherwise it
// only counts the call. An empty object returns before its cache is touched.
void OglRendererBaseClass::UpdateObjectCache(VrnDspDbObjectClass *Object, bool Rebuild)
{
    if (IsEmpty(Object->KernelObj)) {
        VrnDspShowStatus("Request to render an empty object ignored.", 0);
        return;
    }
    auto *cache = dynamic_cast<OglRenderingCacheBase *>(Object->RenderCache.get());
    if (cache == nullptr || !CacheFits(*cache)) {
        std::unique_ptr<OglRenderingCacheBase> fresh = NewRenderingCache();
        // The raw pointer stays valid after the move below, since only the ownership passes to the
        // object. A new cache holds nothing yet, hence the forced rebuild.
        cache = fresh.get();
        Object->RenderCache = std::move(fresh);
        Rebuild = true;
    }
    // One element that must be rebuilt every frame causes the whole cache to be rebuilt, as
    // elements are not refreshed singly.
    bool viewDependent = false;
    for (const auto &element : cache->Elements)
        viewDependent = viewDependent || element->GetInfo().RebuildEveryFrame;
    if (!viewDependent && !Object->DrawState.LstNeedsUpd && !Rebuild) {
        // The test is for equality, so the move to static storage is tried once, on the 60th
        // unchanged call after a build. The buffer is dropped only if the commit really left the
        // cache static.
        if (++cache->FrameCounter == kFramesUntilStatic && cache->Usage != kGlStaticDraw) {
            cache->Commit(kGlStaticDraw);
            if (cache->Usage == kGlStaticDraw)
                cache->Buffer.Reset();
        }
        return;
    }
    // Only a marked object has its kernel attributes freed here. A rebuild that is merely forced
    // keeps them and fills the cache from what the kernel already has.
    if (Object->DrawState.LstNeedsUpd) {
        Object->DrawState.LstNeedsUpd = false;
        VGActiveFreePolyIsoAttribute(Object->KernelObj, 1, 1, 1, 1);
    }
    cache->Buffer.Reset();
    if (WindowProps != nullptr)
        VrnDspBuildRenderCache(Object, GridPlanes, *WindowProps, cache->Buffer);
    // The count is taken before the buffer may be reset below, and is capped because
    // RenderedPolygons is an int while the count has 64 bits.
    Object->RenderedPolygons = static_cast<int>(std::min<int64_t>(cache->Buffer.PrimitiveCount, INT32_MAX));
    cache->Commit(cache->PrefersStatic() ? kGlStaticDraw : kGlDynamicDraw);
    // A dynamic cache keeps its buffer, because the later static commit runs without filling it
    // again.
    if (cache->Usage == kGlStaticDraw)
        cache->Buffer.Reset();
    cache->FrameCounter = 0;
}

void OglRendererBaseClass::DrawObjectElements(VrnDspDbObjectClass *Object)
{
    auto *cache = dynamic_cast<OglRenderingCacheBase *>(Object->RenderCache.get());
    if (cache == nullptr)
        return;
    IOglObjectRenderingContext &context = *Context;
    const VrnDspOglObjectPropsClass &p = Object->OglProps;
    // Starts true so that the first element sets the plain transform; after that it is set again
    // only when reflections or shadows have replaced it.
    bool transformed = true;
    for (const auto &element : cache->Elements) {
        RenderElementInfo info = element->GetInfo();
        if (transformed)
            context.SetIdentityTransform(Object);
        transformed = false;
        // A highlight width of exactly 1 leaves the element its own line width.
        if (context.IsHighlighted() && context.GetHighlightWidth() != 1.0f)
            info.LineWidth = context.GetHighlightWidth();
        context.BindElement(*element);
        context.ApplyElementState(Object, info);
        // Mirror silhouettes appear only in the reflection and shadow step, while ordinary
        // silhouettes appear only here and are left out of that step.
        if (info.Kind != kElementMirrorSilhouettes) {
            // Subtracts the element's colour from the picture: 0.8 in the frame buffer and 0.3
            // drawn leave 0.5. Depth is ignored meanwhile. The state is then put back to fixed
            // values, not to what was set before, so the code around it must expect GL_LESS and
            // blending off.
            if (p.SbtrctBlnd.GetValue()) {
                glDepthFunc(GL_ALWAYS);
                glEnable(GL_BLEND);
                glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
                glBlendFunc(GL_ONE, GL_ONE);
                context.Draw(*element);
                glDepthFunc(GL_LESS);
                glDisable(GL_BLEND);
                glBlendEquation(GL_FUNC_ADD);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                context.Draw(*element);
            }
        }
        if ((p.DrwRflctn.GetValue() || p.DrwShdw.GetValue()) && info.Kind != kElementSilhouettes &&
            !p.IgnrTrns.GetValue()) {
            DrawReflectionsAndShadows(Object, *element, info);
            transformed = true;
        }
    }
}

// Expects the element to be bound already with its state applied, since it changes only the
// transform and redraws. Stencil test and face orientation are put back at the end.
void OglRendererBaseClass::DrawReflectionsAndShadows(VrnDspDbObjectClass *Object,
                                                     IOglRenderingCacheElement &Element,
                                                     const RenderElementInfo &Info)
{
    IOglObjectRenderingContext &context = *Context;
    const VrnDspOglObjectPropsClass &p = Object->OglProps;
    glEnable(GL_STENCIL_TEST);
    // Mirror images turn the orientation of every face around.
    glFrontFace(GL_CW);
    if (p.DrwRflctn.GetValue()) {
        for (int plane = 0; plane < 3; plane++) {
            const GridPlane &gp = GridPlanes.Planes[plane];
            if (!gp.Enabled)
                continue;
            const int axis = kPlaneNormalAxis[plane];
            float mirror[16];
            // Maps the coordinate a along the normal to 2 * position - a: with the plane at 2, a
            // point at 5 lands at -1. The other two coordinates stay as they are.
            SetIdentity(mirror);
            mirror[axis * 4 + axis] = -1.0f;
            mirror[axis * 4 + 3] = 2.0f * gp.Position(plane);
            context.SetTransform(Object, mirror);
            context.Draw(Element);
        }
    }
    if (p.DrwShdw.GetValue() && Info.CastsShadows)
        DrawShadows(Object, Element);
    glFrontFace(GL_CCW);
    glDisable(GL_STENCIL_TEST);
}

// Draws the element flattened onto each enabled plane, either once straight along the normal or
// once for each light that casts.
void OglRendererBaseClass::DrawShadows(VrnDspDbObjectClass *Object,
                                       IOglRenderingCacheElement &Element)
{
    IOglObjectRenderingContext &context = *Context;
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || db->GetActiveScene() == nullptr)
        return;
    VrnDspDbObjectClass *lights = db->GetActiveScene()->Lights.get();
    context.BeginShadow();
    for (int plane = 0; plane < 3; plane++) {
        const GridPlane &gp = GridPlanes.Planes[plane];
        if (!gp.Enabled)
            continue;
        const int axis = kPlaneNormalAxis[plane];
        const double position = gp.Position(plane);
        for (VrnDspDbObjectClass *child : lights->Children) {
            auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(child);
            if (light == nullptr)
                break;
            float matrix[16];
            // Without shadows from lights, the normal coordinate is replaced by the plane's
            // position. The result does not depend on the light, so one draw per plane is enough
            // and the loop ends.
            if (!GridPlanes.ShadowsFromLights) {
                SetIdentity(matrix);
                matrix[axis * 4 + axis] = 0.0f;
                matrix[axis * 4 + 3] = static_cast<float>(position);
                context.SetTransform(Object, matrix);
                context.Draw(Element);
                break;
            }
            double point[3], low, high;
            LightPoint(*light, point);
            // A box that cannot be had would be missing for the other lights too, so the plane is
            // given up.
            if (!WorldExtent(Object, axis, &low, &high))
                break;
            const bool below = point[axis] < 0.0;
            // For a light at a coordinate of zero or more, some of the object must reach above the
            // plane: with the plane at 0, an extent of -1 to 3 casts and one of -3 to -1 does not.
            // For a negative coordinate the test is turned around.
            const bool casts = below ? (low < position || high < position)
                                     : (low > position || high > position);
            if (!casts)
                continue;
            ShadowMatrix(point, plane, below ? -1.0 : 1.0, position, matrix);
            context.SetTransform(Object, matrix);
            context.Draw(Element);
        }
    }
}

void OglRendererBaseClass::DrawTransformController()
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    // The refit runs even when the controller turns out to be hidden or absent.
    db->TransformControl.RefitToTransformSet();
    if (db->TransformController == nullptr ||
        (db->ConfigPanelSettings.ControllerHideOnStart && !db->TransformControl.ControllerVisible))
        return;
    int count = 0;
    VrnDspDbObjectList leaves;
    VrnDspDbCollectLeaves(db->TransformController.get(), leaves);
    // Each part is drawn with a forced rebuild, so its cache never grows old enough to become
    // static. The primitive count is not passed on.
    for (VrnDspDbObjectClass *part : leaves)
        DrawObject(part, true, &count);
}

} // namespace gr
