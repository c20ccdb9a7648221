// The frame sequence, and the gathering, classification and ordering of the
// objects drawn in it.
#include "GlHeaders.h"

#include "OglRendererBase.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "MatrixUtil.h"
#include "RenderColours.h"
#include "VrnDB.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspPickIndex.h"
#include "VrnDspSelectionList.h"
#include "VrnDspViewFrame.h"
#include "attr.h"
#include "vg.h"
#include "vp.h"

namespace gr
{

namespace
{

// The visibility animation evaluation leaves on kernel objects.
constexpr int kAttrAnimationVisibility = 66;
constexpr int kAttrSortDepth = 172;

// Children up to the first empty entry.
void AppendChildren(const VrnDspDbObjectClass *Parent, VrnDspDbObjectList &Out)
{
    if (Parent == nullptr)
        return;
    for (VrnDspDbObjectClass *child : Parent->Children) {
        if (child == nullptr)
            break;
        Out.push_back(child);
    }
}

// Fills Out with borrowed pointers in a fixed order: scene objects, temporaries, previews. The
// order matters, because GatherLeaves and the replay test in DrawObjectLists compare this list
// element by element with the one kept from before.
void CollectGeometry(VrnDBClass &Db, VrnDspDbObjectSceneClass *Scene, VrnDspDbObjectList &Out)
{
    Out.clear();
    if (Scene != nullptr)
        AppendChildren(Scene->GeomRoot.get(), Out);
    // A temporary object stands in for the scene object of the same name.
    for (const auto &temporary : Db.TempDisplayObjects) {
        if (temporary == nullptr)
            break;
        const std::string name = temporary->GetName();
        const auto same = std::find_if(Out.begin(), Out.end(), [&](VrnDspDbObjectClass *o) {
            return strcasecmp(o->GetName().c_str(), name.c_str()) == 0;
        });
        // Erases the first match, ignoring case: scene objects Body and LID with a temporary named
        // lid end up as Body, lid.
        if (same != Out.end())
            Out.erase(same);
    }
    // Appended in a second loop, so the name search above runs over scene objects alone and two
    // temporaries of the same name both stay.
    for (const auto &temporary : Db.TempDisplayObjects) {
        if (temporary == nullptr)
            break;
        Out.push_back(temporary.get());
    }
    for (const auto &preview : Db.ListParamPreviews) {
        if (preview == nullptr)
            break;
        Out.push_back(preview.get());
    }
}

// The display record's own flag is tested first and hides the leaf whatever the animation says.
// After that, an attribute value above either threshold is enough to show it.
bool LeafShown(const VrnDspDbObjectClass *Leaf)
{
    if (!PropNow(Leaf->OglProps->Visible))
        return false;
    const double animated = AttrIDGetObjectRealAttrib(Leaf->KernelObj, kAttrAnimationVisibility);
    return animated > VORN_ATTR_MISSING_REAL_TEST || animated > 0.0;
}

using ObjectGroups = FrameGroups;

// Puts a shown leaf into its group; true when it went to Opaque.
bool Place(VrnDspDbObjectClass *Leaf, ObjectGroups &Groups)
{
    if (!LeafShown(Leaf))
        return false;
    const VrnDspOglObjectPropsClass &p = Leaf->OglProps;
    // The box's transparency counts only while the box is drawn: ObjTransp 0 with BBTransp 0.5 is
    // opaque when DrwBBox is off and transparent when it is on. ReadLeafKey repeats this test for
    // the gathered leaves, so the two must change together.
    const bool opaque = PropNow(p.ObjTransp) == 0.0 && (!PropNow(p.DrwBBox) || PropNow(p.BBTransp) == 0.0);
    const bool fixed = PropNow(p.IgnrTrns);
    (opaque ? (fixed ? Groups.OpaqueFixed : Groups.Opaque) : (fixed ? Groups.TransparentFixed : Groups.Transparent))
        .push_back(Leaf);
    return opaque && !fixed;
}

// Used for the auxiliary objects, whose display records are read afresh on each call, with no
// stored key.
void Classify(const VrnDspDbObjectList &Collected, ObjectGroups &Groups)
{
    VrnDspDbObjectList leaves;
    for (VrnDspDbObjectClass *object : Collected) {
        // A hidden top-level object takes its whole subtree with it, whatever the leaves' own
        // flags say.
        if (object->KernelObj == nullptr || !PropNow(object->OglProps->Visible))
            continue;
        VrnDspDbCollectLeaves(object, leaves);
        for (VrnDspDbObjectClass *leaf : leaves)
            Place(leaf, Groups);
    }
}

// The leaves of the collected top-level objects, with what only a change
// to the tree, a kernel object or a matrix alters; kept from the last frame
// while the scene's change count and the top-level objects are the same.
void GatherLeaves(ObjectBatchStore &Store, const VrnDspDbObjectList &Collected)
{
    const uint64_t generation = VrnDspSceneGeneration();
    if (Store.GatheredGeneration == generation && Store.GatheredTop == Collected)
        return;
    Store.Gathered.clear();
    // Copied so that the next call can detect a changed list even when the scene's change count
    // has stayed the same.
    Store.GatheredTop = Collected;
    Store.GatheredGeneration = generation;
    VrnDspDbObjectList leaves;
    for (size_t top = 0; top < Collected.size(); top++) {
        VrnDspDbObjectClass *object = Collected[top];
        if (object->KernelObj == nullptr)
            continue;
        if (object->IsLeaf()) {
            leaves.assign(1, object);
        } else {
            VrnDspDbCollectLeaves(object, leaves);
        }
        for (VrnDspDbObjectClass *leaf : leaves) {
            VornHmgnMatType world;
            const bool transformed = leaf->GetWorldMatrix(world);
            GatheredLeaf gathered{};
            gathered.Object = leaf;
            // Indexes GatheredTop, which equals Collected. Objects skipped above still use up a
            // number: if entry 0 has no kernel object, the leaves of entry 1 carry Top 1.
            // ClassifyGathered relies on this to find the top-level object again.
            gathered.Top = static_cast<uint32_t>(top);
            gathered.WorldUnit = !transformed;
            gathered.SmallKind = IsSmallBatchKind(leaf->KernelObj);
            // The key fields are not filled here; ClassifyGathered has ReadLeafKey do that once it
            // sees that the stamp or kernel object differs.
            Store.Gathered.push_back(gathered);
        }
    }
}

// Reads what the frame needs of Leaf's display record into its key.
void ReadLeafKey(GatheredLeaf &Leaf)
{
    VrnDspDbObjectClass *object = Leaf.Object;
    const VrnDspOglObjectPropsClass &p = object->OglProps;
    uint8_t flags = 0;
    if (LeafShown(object))
        flags |= kLeafShown;
    if (PropNow(p.ObjTransp) == 0.0 && (!PropNow(p.DrwBBox) || PropNow(p.BBTransp) == 0.0))
        flags |= kLeafOpaque;
    if (PropNow(p.IgnrTrns))
        flags |= kLeafFixed;
    if (PropsFitBatch(p))
        flags |= kLeafPropsFit;
    // Marks the leaf for a fresh read in each classification, since the current value of an
    // animated member can vary with time.
    if (object->OglProps.HasAnimatedMembers())
        flags |= kLeafAnimated;
    Leaf.KeyFlags = flags;
    // The stamp and kernel pointer record what the flags were read from; ClassifyGathered compares
    // both to decide whether the flags still hold.
    Leaf.KeyStamp = object->OglProps.Stamp();
    Leaf.KeyKernel = object->KernelObj;
}

// Classify for the scene's geometry, from the gathered leaves; the leaf
// record of each Opaque object goes to Store.OpaqueLeaves. A leaf's display
// record is read only when it changed since the last frame (its key's
// stamp), so a frame of an unchanged scene reads each object's own fields
// and the dense leaf array, not the records.
void ClassifyGathered(ObjectBatchStore &Store, ObjectGroups &Groups)
{
    // OpaqueLeaves holds pointers into Store.Gathered, so GatherLeaves has to run before this
    // method; refilling that vector afterwards would leave the pointers dangling.
    Store.OpaqueLeaves.clear();
    size_t read = 0;
    constexpr size_t kAhead = 8;
    std::vector<GatheredLeaf> &gathered = Store.Gathered;
    // Leaves of one top-level object lie next to each other, so remembering the last shown and
    // last hidden index saves repeated look-ups. For Top values 0, 0, 1, 1 with object 1 hidden,
    // object 0 is examined at the first leaf, object 1 at the third, and the fourth is skipped on
    // its index alone.
    size_t shownTop = SIZE_MAX, hiddenTop = SIZE_MAX;
    for (size_t i = 0; i < gathered.size(); i++) {
        // Asks for the record eight leaves ahead to be loaded into the cache early; the bound
        // keeps the look-ahead inside the array.
        if (i + kAhead < gathered.size())
            __builtin_prefetch(&gathered[i + kAhead].Object->OglProps);
        GatheredLeaf &leaf = gathered[i];
        if (leaf.Top != shownTop) {
            if (leaf.Top == hiddenTop)
                continue;
            const VrnDspDbObjectClass *top = Store.GatheredTop[leaf.Top];
            // Tested anew on each classification, because a leaf's stamp covers the leaf's own
            // record and not that of a parent above it.
            if (top->KernelObj == nullptr || !PropNow(top->OglProps->Visible)) {
                hiddenTop = leaf.Top;
                continue;
            }
            shownTop = leaf.Top;
        }
        VrnDspDbObjectClass *object = leaf.Object;
        if (leaf.KeyStamp != object->OglProps.Stamp() || leaf.KeyKernel != object->KernelObj ||
            (leaf.KeyFlags & kLeafAnimated) != 0) {
            ReadLeafKey(leaf);
            read++;
        }
        const uint8_t flags = leaf.KeyFlags;
        if ((flags & kLeafShown) == 0)
            continue;
        const bool opaque = (flags & kLeafOpaque) != 0, fixed = (flags & kLeafFixed) != 0;
        (opaque ? (fixed ? Groups.OpaqueFixed : Groups.Opaque) : (fixed ? Groups.TransparentFixed : Groups.Transparent))
            .push_back(object);
        // Pushed in step with Groups.Opaque, so entry i of both lists is the same object, provided
        // the caller cleared the groups first.
        if (opaque && !fixed)
            Store.OpaqueLeaves.push_back(&leaf);
    }
    CountRecordsRead(read);
}

} // namespace

OglRendererBaseClass::OglRendererBaseClass() = default;

// The companions are deleted in the Part's order: grid, selected polygons,
// context, then the anti-aliasing objects.
OglRendererBaseClass::~OglRendererBaseClass()
{
    BatchStore.reset();
    Grid.reset();
    SelectedPolygons.reset();
    Context.reset();
    for (auto &antiAliasing : AntiAliasings)
        antiAliasing.reset();
}

int OglRendererBaseClass::SelectAntiAliasing(int Samples)
{
    switch (Samples) {
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    case 12:
        return 4;
    case 16:
        return 5;
    default:
        return 0;
    }
}

// Sets up the state shared by the whole frame once, then repeats background, auxiliary objects,
// geometry and border for each anti-aliasing pass. The arguments stored in members are read by the
// drawing methods further down, and WindowProps stays a pointer to the caller's Props. A GL
// context must be current.
void OglRendererBaseClass::RenderFrame(const VrnDspOglWindowPropsClass &Props, int Width,
                                       int Height, const float ViewMatrix[16],
                                       const float ProjectionMatrix[16], const float EyePoint[3],
                                       const float ViewDirection[3], bool Active, bool IsDragging,
                                       bool Rebuild, int *PrimitiveCount)
{
    WindowActive = Active;
    Dragging = IsDragging;
    ForceRebuild = Rebuild;
    WindowProps = &Props;
    // Advances once per frame, not per pass, which lets DrawObjectLists recognise later passes of
    // the same frame and replay its plan.
    FrameNumber++;
    glEnable(GL_DEPTH_TEST);
    // glClear respects the depth mask, so a mask left off by earlier drawing would keep the depth
    // buffer from being cleared.
    glDepthMask(GL_TRUE);
    // The kernel orients faces counter-clockwise about their outward normals.
    glFrontFace(GL_CCW);

    BeginFrame();

    const int samples = Props.AntiAlias.GetValue();
    const int slot = SelectAntiAliasing(samples);
    // Made on first use and kept in its slot for later frames. A count without a slot, such as 6,
    // goes to slot 0 and asks for 0 samples while passing 6 as the requested number.
    if (AntiAliasings[slot] == nullptr)
        AntiAliasings[slot] = NewAntiAliasing(slot == 0 ? 0 : samples, samples);
    IOglAntiAliasing &antiAliasing = *AntiAliasings[slot];
    antiAliasing.Resize(Width, Height);

    glViewport(0, 0, Width, Height);
    // The lower bound of 1 avoids a division by zero for a collapsed window: 800 by 0 gives an
    // aspect of 800.
    const float aspect = static_cast<float>(Width) / static_cast<float>(std::max(Height, 1));

    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectList lights;
    if (db != nullptr && db->GetActiveScene() != nullptr)
        AppendChildren(db->GetActiveScene()->Lights.get(), lights);
    SetCamera(ViewMatrix, ProjectionMatrix, EyePoint, ViewDirection, aspect,
              Props.Persp.GetValue());
    SetLights(lights);
    SetFog();

    for (int pass = 0; pass < antiAliasing.GetPassCount(); pass++) {
        antiAliasing.BeginPass(pass);
        DrawBackground(Props.GradientBgClr.GetValue(), Props.BgClr.GetValue(),
                       Props.TopRightBgClr.GetValue(), Props.BotLeftBgClr.GetValue(),
                       Props.BotRightBgClr.GetValue());
        RenderScene(ViewMatrix, aspect, PrimitiveCount);
        DrawObjectLists(ViewMatrix, aspect, PrimitiveCount, false);
        static constexpr float kInactive[4] = {0.0f, 1.0f, 1.0f, 1.0f};
        static constexpr float kDragging[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        static constexpr float kActive[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        // Inactivity wins over dragging: an inactive window gets cyan even during a drag, an
        // active one red while dragging and blue otherwise.
        DrawBorder(!WindowActive ? kInactive : (Dragging ? kDragging : kActive));
        antiAliasing.EndPass();
    }
    antiAliasing.Finish();
}

void OglRendererBaseClass::RenderScene(const float ViewMatrix[16], float Aspect,
                                       int *PrimitiveCount)
{
    DrawObjectLists(ViewMatrix, Aspect, PrimitiveCount, true);
}

void OglRendererBaseClass::PublishViewToKernel(const float ViewMatrix[16],
                                               const float ProjectionMatrix[16])
{
    float combined[16];
    // Projection stands on the left because the matrices act on column vectors: the view is
    // applied first.
    Multiply(ProjectionMatrix, ViewMatrix, combined);
    VGGraphicsStateStruct state;
    // The state is fetched, changed in one field and written back, so the kernel's other graphics
    // settings survive.
    VGGraphicsStateGet(&state);
    ToKernelMatrix(combined, state.ViewMat);
    VGGraphicsStateSet(&state);
}

void OglRendererBaseClass::ComputeFrameGridPlanes(const float ViewMatrix[16])
{
    VrnDBClass *db = VrnDspGetDB();
    // Without a database GridPlanes keeps its previous content.
    if (db != nullptr)
        GridPlanes = ComputeGridPlanes(db->GridShadowSettings, db->GetActiveScene(), ViewMatrix);
}

// Runs twice per anti-aliasing pass. The auxiliary call classifies lights, cameras and axes into
// local groups. The geometry call uses the groups kept in BatchStore, which can outlive the frame,
// and adds the grid and the transform controller. Both then draw opaque objects before transparent
// ones and finish with the polygon selection.
void OglRendererBaseClass::DrawObjectLists(const float ViewMatrix[16], float Aspect,
                                           int *PrimitiveCount, bool Auxiliary)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    VrnDspDbObjectSceneClass *scene = db->GetActiveScene();
    VrnDspDbObjectList collected;
    ObjectGroups auxiliary;
    ObjectGroups &groups = Auxiliary ? auxiliary : BatchStore->Groups;
    bool replay = false;
    if (!Auxiliary) {
        ObjectBatchStore &store = *BatchStore;
        CollectGeometry(*db, scene, store.Collected);
        // The collected list is compared as well as the change count, so a temporary object or
        // preview that comes or goes also ends the replay.
        const bool sameScene = store.PlanValid && store.PlanGeneration == VrnDspSceneGeneration() &&
                               store.GatheredTop == store.Collected;
        // With three passes, the first classifies and the other two replay. Across frames a replay
        // needs a plan made while dragging, so the first frame of a drag still classifies;
        // ForceRebuild prevents replay from an earlier frame, but not between passes of one frame.
        replay = sameScene && (store.PlanFrame == FrameNumber || (Dragging && store.PlanDragged && !ForceRebuild));
        if (!replay) {
            GatherLeaves(store, store.Collected);
            groups.Clear();
            ClassifyGathered(store, groups);
            store.PlanFrame = FrameNumber;
            store.PlanGeneration = VrnDspSceneGeneration();
            store.PlanDragged = Dragging;
            store.PlanValid = true;
        }
    } else {
        if (scene != nullptr) {
            AppendChildren(scene->Lights.get(), collected);
            AppendChildren(scene->Cameras.get(), collected);
        }
        if (db->Axes != nullptr)
            collected.push_back(db->Axes);
        else
            VrnDspShowStatus("No axes were found to display.", 0);
        Classify(collected, groups);
    }

    if (!Auxiliary) {
        // Has to come first, as both MarkStencil and the later DrawGrid take their planes from
        // GridPlanes.
        ComputeFrameGridPlanes(ViewMatrix);
        Grid->MarkStencil(GridPlanes);
    }

    IOglObjectRenderingContext &context = *Context;
    auto drawAll = [&](const VrnDspDbObjectList &Objects) {
        for (VrnDspDbObjectClass *object : Objects)
            DrawObject(object, ForceRebuild, PrimitiveCount);
    };
    auto beginContext = [&](bool Blending) {
        context.Begin();
        context.SetWindowProps(WindowProps);
        context.SetAspectRatio(Aspect);
        context.SetBlending(Blending);
    };
    context.SetPass(-1);
    for (int pass = 0; pass < context.GetPassCount(); pass++) {
        context.SetPass(pass);
        beginContext(false);
        context.SetIgnoreTransform(true);
        drawAll(groups.OpaqueFixed);
        // Switched back before the remaining objects, which must follow the view's transformation
        // again.
        context.SetIgnoreTransform(false);
        if (Auxiliary)
            drawAll(groups.Opaque);
        else
            DrawOpaqueObjects(groups.Opaque, PrimitiveCount, replay);
        if (!Auxiliary)
            DrawTransformController();
        context.End();

        // Drawn in the first context pass alone, after the opaque objects and before the blended
        // ones, so that transparent objects blend over the grid.
        if (!Auxiliary && context.GetPass() == 0)
            Grid->DrawGrid(GridPlanes);

        beginContext(true);
        context.SetIgnoreTransform(true);
        // Sorted even on a replay: the stored groups may come from an earlier drag frame, and the
        // view has moved since.
        SortByDepth(groups.TransparentFixed, ViewMatrix);
        drawAll(groups.TransparentFixed);
        context.SetIgnoreTransform(false);
        SortByDepth(groups.Transparent, ViewMatrix);
        drawAll(groups.Transparent);
        context.End();
    }

    float colour[4];
    ToColour4f(db->ConfigPanelSettings.SelectionColor[0], colour);
    if (db->PolygonSelection != nullptr)
        SelectedPolygons->Draw(*db->PolygonSelection, colour);
}

void OglRendererBaseClass::SortByDepth(VrnDspDbObjectList &Objects, const float ViewMatrix[16])
{
    std::vector<std::pair<double, VrnDspDbObjectClass *>> keyed;
    keyed.reserve(Objects.size());
    for (VrnDspDbObjectClass *object : Objects) {
        VornHmgnMatType world;
        object->GetWorldMatrix(world);
        const double *origin = world[3]; // the origin mapped by the world matrix
        // The third row of the row-major view matrix applied to the origin. With the row 0, 0, 1,
        // -5, an origin at z = 2 gets depth -3 and one at z = -4 gets -9, so the second is drawn
        // first.
        const double depth = ViewMatrix[8] * origin[0] + ViewMatrix[9] * origin[1] +
                             ViewMatrix[10] * origin[2] + ViewMatrix[11];
        if (object->KernelObj != nullptr)
            AttrIDSetObjectRealAttrib(object->KernelObj, kAttrSortDepth, depth);
        // An object without a kernel object has no attribute to store a depth on and sorts ahead
        // of the finite depths.
        keyed.emplace_back(object->KernelObj != nullptr ? depth : -VORN_INFINITY, object);
    }
    // Compares depths alone; std::sort is not stable, so objects at equal depth may come out in
    // either order.
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &A, const auto &B) { return A.first < B.first; });
    for (size_t i = 0; i < keyed.size(); i++)
        Objects[i] = keyed[i].second;
}

} // namespace gr
