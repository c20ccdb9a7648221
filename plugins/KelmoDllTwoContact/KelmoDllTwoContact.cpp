// "Two-Contact": Solve has the kernel trace the motions of the moving curve
// touching two obstacles and shows their configuration graph beside the
// scene; Ctrl-click picks the start vertex (or an edge: both its ends),
// Shift-click the goal; the shortest route is highlighted and Animate plays
// it, one control point an idle step, until it ends or Cancel, OK, Solve or
// another Animate stops it.
#include "KelmoDllTwoContact.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VrnMdlrFrameData.h"
#include "VrnDspColor.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "mvar_two_contact.h"
#include "prim.h"

namespace
{

constexpr int kAttrTempPreview = 92;
constexpr int kAttrDbObjPtr = 479;
constexpr int kAttrParams = 382;
constexpr int kKindGeometry = 2, kKindTempGeometry = 2048, kQueryMask = 0x40000000;
constexpr int kCtrl = 2, kShift = 4;

struct Rgb {
    int R, G, B;
};
constexpr Rgb kVertexColour{0, 255, 255}, kTwinColour{255, 128, 0}, kEdgeColour{100, 200, 255},
    kMovingColour{255, 255, 100}, kObstacleColour{100, 200, 150}, kStartColour{0, 0, 132}, kGoalColour{255, 0, 0},
    kPathColour{255, 128, 192}, kMarkerColour{255, 204, 0}, kContactColour{0, 100, 0}, kStartCrvColour{0, 0, 255},
    kEndCrvColour{255, 0, 0};
// The names match Markers[0] to Markers[2]. The moving curve that ShowFrame puts in Markers[3] is
// named there instead.
const char *const kMarkerNames[3] = {"moving_000001", "contact_000001", "contact_000002"};

// The shown properties of Obj; null while the program does not show it.
VrnDspOglObjectPropsClass *ShownProps(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    // The database pointer attribute is the test for being shown. Code that takes an object off
    // the display and frees that attribute must show it again before the colour and width setters
    // below can reach its properties.
    return Obj != nullptr && AttrIDGetObjectRefPtrAttrib(Obj, kAttrDbObjPtr) != nullptr
               ? KelmoMdlrDllGetObjectOGLProps(FI, Obj)
               : nullptr;
}

// The kernel colour, and the shown colours when the program shows Obj.
void SetColour(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, Rgb C)
{
    if (Obj == nullptr)
        return;
    AttrIDSetObjectRGBColor(Obj, C.R, C.G, C.B);
    VrnDspOglObjectPropsClass *props = ShownProps(FI, Obj);
    if (props == nullptr)
        return;
    const VrnDspRGBColorStruct colour(static_cast<unsigned char>(C.R), static_cast<unsigned char>(C.G),
                                      static_cast<unsigned char>(C.B));
    // The view draws curves and wire meshes in the wire colour.
    for (const char *name : {"BFaceClr", "FFaceClr", "IsoSClr", "WireClr"})
        KelmoMdlrDllSetOGLProp(FI, props, name, VRN_MDLR_OGL_PROP_COLOR, &colour);
    const bool update = true;
    // LstNeedsUpd is set last, after the four colours, so that one update covers them all.
    KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &update);
}

VPObjectStruct *Member(const VPObjectStruct *Graph, int I)
{
    // An index past the end gives null, and the loops over graph members use that as their end
    // condition. An Obj that is no list also gives null, so callers need no check of their own
    // before asking for a member.
    return Graph != nullptr && VP_IS_OLST_OBJ(Graph) ? VPListObjectGet(Graph, I) : nullptr;
}

// A curve of the graph drawn in C, three pixels wide.
void SetCurveLook(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, Rgb C)
{
    SetColour(FI, Obj, C);
    if (VrnDspOglObjectPropsClass *props = ShownProps(FI, Obj)) {
        const double width = 3.0;
        const bool update = true;
        KelmoMdlrDllSetOGLProp(FI, props, "LineWidth", VRN_MDLR_OGL_PROP_REAL, &width);
        KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &update);
    }
}

// The contact traces serve the animation only: never drawn.
void HideShown(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    if (VrnDspOglObjectPropsClass *props = ShownProps(FI, Obj)) {
        const bool hidden = false, update = true;
        KelmoMdlrDllSetOGLProp(FI, props, "Visible", VRN_MDLR_OGL_PROP_BOOL, &hidden);
        KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &update);
    }
}

// The graph being worked on: the last Solve's, else the scene's result of
// Name, else a temporary of that name.
VPObjectStruct *CurrentGraph(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data)
{
    // The unsaved graph of the last Solve wins over a scene object of the same name. Commit has to
    // clear Data->Graph before this lookup can find the stored result.
    if (Data->Graph != nullptr)
        return Data->Graph;
    const char *name = Data->GetName();
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    VPObjectStruct *g = KelmoMdlrDllGetObjByName(FI, name, kKindGeometry, true);
    if (g == nullptr)
        g = KelmoMdlrDllGetObjByName(FI, name, kKindTempGeometry, true);
    // An object that merely bears the name is refused unless it is a list with an edges member, so
    // other geometry is not taken for a graph.
    return g != nullptr && Member(g, TWO_CONTACT_EDGES) != nullptr ? g : nullptr;
}

int VertexIndex(const VPObjectStruct *V)
{
    // The index comes from the vertex's attribute and not from its position in the list. Null
    // gives -1, which is no vertex index.
    return V != nullptr ? AttrIDGetObjectIntAttrib(V, kTwoContactAttrIndex) : -1;
}

VPObjectStruct *TwinOf(const VPObjectStruct *Graph, const VPObjectStruct *V)
{
    const VPObjectStruct *vertices = Member(Graph, TWO_CONTACT_VERTICES);
    const int twin = V != nullptr ? AttrIDGetObjectIntAttrib(V, kTwoContactAttrTwin) : VORN_ATTR_MISSING_INT;
    // The twin attribute is an index into the same vertices list. The range check turns a missing,
    // negative or too large value into "no twin", so callers only have to test for null.
    return vertices != nullptr && twin >= 0 && twin < VPListObjectLength(vertices) ? VPListObjectGet(vertices, twin)
                                                                                 : nullptr;
}

// A vertex and its twin back in their plain colour, or in C.
void ColourVertex(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Graph, VPObjectStruct *V, const Rgb *C)
{
    if (V == nullptr)
        return;
    VPObjectStruct *twin = TwinOf(Graph, V);
    // A null C means the plain colour, which depends on whether there is a twin. Both twins are
    // always coloured together, so putting one back to plain also takes a start or goal colour off
    // the other.
    SetColour(FI, V, C != nullptr ? *C : twin != nullptr ? kTwinColour : kVertexColour);
    if (twin != nullptr)
        SetColour(FI, twin, C != nullptr ? *C : kTwinColour);
}

void ColourGraph(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data, VPObjectStruct *Graph)
{
    if (Graph == nullptr)
        return;
    const VPObjectStruct *vertices = Member(Graph, TWO_CONTACT_VERTICES);
    // Later steps paint over earlier ones: plain vertices and edges first, then the path, and
    // start and goal last. With another order the highlights would be lost under the plain
    // colours.
    for (int i = 0; VPObjectStruct *v = VPListObjectGet(vertices, i); i++)
        SetColour(FI, v, TwinOf(Graph, v) != nullptr ? kTwinColour : kVertexColour);
    for (int i = 0; VPObjectStruct *e = VPListObjectGet(Member(Graph, TWO_CONTACT_EDGES), i); i++)
        SetCurveLook(FI, e, kEdgeColour);
    // Only the colour changes here, because the loop over the edges has already set the width of
    // those on the path.
    for (VPObjectStruct *e : Data->PathEdges)
        SetColour(FI, e, kPathColour);
    SetCurveLook(FI, Member(Graph, TWO_CONTACT_MOVING), kMovingColour);
    for (int i = 0; VPObjectStruct *o = VPListObjectGet(Member(Graph, TWO_CONTACT_OBSTACLES), i); i++)
        SetCurveLook(FI, o, kObstacleColour);
    VPObjectStruct *traces = Member(Graph, TWO_CONTACT_TRACES);
    HideShown(FI, traces);
    for (int i = 0; VPObjectStruct *t = VPListObjectGet(traces, i); i++)
        HideShown(FI, t);
    ColourVertex(FI, Graph, Data->StartVertex, &kStartColour);
    ColourVertex(FI, Graph, Data->GoalVertex, &kGoalColour);
}

void EnableParams(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data)
{
    VPObjectStruct *graph = CurrentGraph(FI, Data);
    // Solve needs a moving curve and at least one obstacle, translation needs a graph, and Animate
    // needs a graph with both ends chosen. These conditions change with each solve or pick, so
    // this has to run again after either.
    KelmoMdlrDllEnableInputParameter(FI, Data->MovingCrv.Obj != nullptr && Data->Obstacles->GetLength() > 0,
                                     TWO_CONTACT_SOLVE, -1);
    KelmoMdlrDllEnableInputParameter(FI, graph != nullptr, TWO_CONTACT_TRANSLATION, -1);
    KelmoMdlrDllEnableInputParameter(
        FI, graph != nullptr && Data->StartVertex != nullptr && Data->GoalVertex != nullptr, TWO_CONTACT_ANIMATE, -1);
}

// The scene object that was given Name, gone; Name emptied.
void DeleteSceneObject(VrnMdlrFuncInfoStruct *FI, std::string &Name)
{
    // The object is looked up by name each time and no pointer is kept, so one that has already
    // gone from the scene is simply passed over.
    if (!Name.empty())
        if (VPObjectStruct *obj = KelmoMdlrDllGetObjByName(FI, Name.c_str(), kKindGeometry, true))
            KelmoMdlrDllDeleteModelingFuncObj(FI, obj);
    Name.clear();
}

// A copy of the moving curve turned by Theta and moved to (X, Y, Z).
CagdCrvStruct *Placed(const CagdCrvStruct *Crv, double X, double Y, double Theta, double Z)
{
    // The input curve stays untouched, and the caller owns the copy that is returned.
    CagdCrvStruct *c = CagdCrvCopy(Crv);
    const bool rational = CAGD_IS_RATIONAL_PT(c->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(c->PType);
    const double co = std::cos(Theta), si = std::sin(Theta);
    for (int i = 0; i < c->Length; i++) {
        const double w = rational ? c->Points[0][i] : 1.0;
        const double x = c->Points[1][i], y = coords > 1 ? c->Points[2][i] : 0.0;
        // Rational control points are stored multiplied by their weight, so the shift must be
        // multiplied by it too, while the rotation needs no such care. With Theta 0, X 3, w 2 and
        // a stored x of 4 (the point 2), the result is 4 + 3 * 2 = 10, which is 10 / 2 = 5 after
        // division.
        c->Points[1][i] = co * x - si * y + X * w;
        if (coords > 1)
            c->Points[2][i] = si * x + co * y + Y * w;
        // Z replaces the old height instead of being added to it. A curve with only x and y
        // coordinates has nowhere to store it, so Z has no effect there.
        if (coords > 2)
            c->Points[3][i] = Z * w;
    }
    return c;
}

void ShowStartGoal(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data, VPObjectStruct *Graph)
{
    const VPObjectStruct *moving = Member(Graph, TWO_CONTACT_MOVING);
    if (moving == nullptr || moving->ObjType != VP_OBJ_CURVE)
        return;
    // Given is a reference to the name kept in Data, so emptying or setting it in the loop updates
    // the panel's own record of which curve to delete next time.
    struct {
        VPObjectStruct *Vertex;
        const char *Name;
        Rgb Colour;
        std::string &Given;
    } ends[2] = {{Data->StartVertex, "StartCrv_000001", kStartCrvColour, Data->StartCrvName},
                 {Data->GoalVertex, "EndCrv_000001", kEndCrvColour, Data->EndCrvName}};
    for (auto &e : ends) {
        if (e.Vertex == nullptr)
            continue;
        DeleteSceneObject(FI, e.Given);
        // The placement is read from the vertex's attributes, which ApplyTranslation leaves alone.
        // The curves therefore stay at the true configuration in the scene however far the graph
        // has been moved.
        CagdCrvStruct *crv = Placed(moving->U.Crvs, AttrIDGetObjectRealAttrib(e.Vertex, kTwoContactAttrX),
                                    AttrIDGetObjectRealAttrib(e.Vertex, kTwoContactAttrY),
                                    AttrIDGetObjectRealAttrib(e.Vertex, kTwoContactAttrTheta), -0.01);
        VPObjectStruct *obj = VPGenCrvObject(e.Name, crv, nullptr);
        SetColour(FI, obj, e.Colour);
        // The scene may rename it: the name it keeps finds it again.
        if (KelmoMdlrDllInsertModelingNewObj(FI, obj))
            e.Given = VPGetObjectName(obj);
        else
            VPFreeObject(obj);
    }
}

void StopAnimation(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data);

void Reset(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data)
{
    // The animation ends first, while the data it plays from is still in place.
    StopAnimation(FI, Data);
    VPObjectStruct *graph = CurrentGraph(FI, Data);
    ColourVertex(FI, graph, Data->StartVertex, nullptr);
    ColourVertex(FI, graph, Data->GoalVertex, nullptr);
    DeleteSceneObject(FI, Data->StartCrvName);
    DeleteSceneObject(FI, Data->EndCrvName);
    // Only a panel without a result name forgets its graph, picks and translation. One that edits
    // a stored result keeps them. Data->Graph is let go here without being freed, so a caller that
    // must free it has to remember the pointer before calling Reset.
    if (!FI->HasResultName()) {
        Data->StartVertex = Data->GoalVertex = Data->SelectedEdge = nullptr;
        Data->Graph = nullptr;
        Data->PathEdges.clear();
        for (int k = 0; k < 3; k++)
            Data->Translation[k] = 0.0;
    }
    ColourGraph(FI, Data, CurrentGraph(FI, Data));
}

// The graph's vertices and edges moved so that they carry Translation.
void ApplyTranslation(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data, VPObjectStruct *Graph)
{
    // Only the difference from what the geometry already carries is added. With Applied (0, 0, 1)
    // and Translation (0, 0, 1.5) the graph moves by 0.5 in the third coordinate, and a second
    // call with the same values moves it by nothing.
    const double d[3] = {Data->Translation[0] - Data->Applied[0], Data->Translation[1] - Data->Applied[1],
                         Data->Translation[2] - Data->Applied[2]};
    // The moving curve, the obstacles and the traces are left where they are, as they lie in the
    // scene and not in the configuration space of the graph.
    for (int m : {TWO_CONTACT_VERTICES, TWO_CONTACT_EDGES})
        for (int i = 0; VPObjectStruct *o = VPListObjectGet(Member(Graph, m), i); i++) {
            if (o->ObjType == VP_OBJ_CURVE)
                CagdCrvTransform(o->U.Crvs, d, 1.0);
            else if (VP_IS_POLY_OBJ(o))
                for (VPPolygonStruct *pl = o->U.Pl; pl != nullptr; pl = pl->Pnext)
                    for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                        for (int k = 0; k < 3; k++)
                            v->Coord[k] += d[k];
                        // A closed polygon links its last vertex back to the first. Without this
                        // test the loop would go round for ever and add the shift again on each
                        // turn.
                        if (v->Pnext == pl->PVertex)
                            break;
                    }
        }
    for (int k = 0; k < 3; k++)
        Data->Applied[k] = Data->Translation[k];
    if (Data->Graph != nullptr) {
        // Shown again, so the display takes up the moved geometry.
        KelmoMdlrDllRemoveTempDisplayObject(FI, Data->Graph, false);
        // The link to the old display object has to go before the graph is added again. Colouring
        // comes after the adding, because the shown properties can only be reached once the object
        // has its new link.
        AttrIDFreeObjectAttribute(Data->Graph, kAttrDbObjPtr);
        KelmoMdlrDllAddTempDisplayObject(FI, Data->Graph, false, 2, 0, false);
        ColourGraph(FI, Data, Data->Graph);
    }
    ShowStartGoal(FI, Data, Graph);
    KelmoMdlrDllRedrawScreen(FI);
}

void UpdatePath(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data, VPObjectStruct *Graph)
{
    if (Data->StartVertex == nullptr || Data->GoalVertex == nullptr)
        return;
    // The old route goes back to the edge colour while its edges are still listed; once the list
    // is cleared they could no longer be told apart.
    for (VPObjectStruct *e : Data->PathEdges)
        SetColour(FI, e, kEdgeColour);
    Data->PathEdges.clear();
    // A picked edge is the route itself, with no search, even where a shorter way between its two
    // ends exists.
    if (Data->SelectedEdge != nullptr)
        Data->PathEdges.push_back(Data->SelectedEdge);
    else {
        const auto pred = Data->Search.ShortestPath(VertexIndex(Data->StartVertex));
        std::vector<VPObjectStruct *> edges;
        // A route needs at least two vertices, so a shorter answer is reported as no path. The
        // edge list may hold null entries for steps without an edge object, and these are left out
        // of the highlight.
        if (Data->Search.Path(VertexIndex(Data->GoalVertex), pred, &edges).size() < 2)
            KelmoMdlrDllStatusPrintf(FI, 0, "No path found.");
        for (VPObjectStruct *e : edges)
            if (e != nullptr)
                Data->PathEdges.push_back(e);
    }
    ColourGraph(FI, Data, Graph);
    KelmoMdlrDllRedrawScreen(FI);
}

void TwoContactIdle(void *UserData);

void RemoveMarkers(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data)
{
    // The loop variable is a reference, so clearing it empties the slot in Data and no marker is
    // removed twice. Passing true lets the host free the marker, unlike the graph, which is
    // removed with false and stays alive.
    for (VPObjectStruct *&m : Data->Markers)
        if (m != nullptr) {
            KelmoMdlrDllRemoveTempDisplayObject(FI, m, true);
            m = nullptr;
        }
}

void StopAnimation(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data)
{
    // Calling this with nothing playing does nothing, so callers need not ask first. It also means
    // that Playing must be true whenever AnimCurve or the idle function is to be cleaned up here.
    if (!Data->Playing)
        return;
    Data->Playing = false;
    Data->Frames.clear();
    CagdCrvFree(Data->AnimCurve);
    // The pointer is cleared after the free because the destructor frees AnimCurve as well.
    Data->AnimCurve = nullptr;
    KelmoMdlrDllRegisterIdleFunc(FI, TwoContactIdle, true, Data);
    RemoveMarkers(FI, Data);
    KelmoMdlrDllRedrawScreen(FI);
}

// The markers of one frame: a ball at the configuration beside the scene,
// one at each contact and the moving curve in its place, the host's to free
// when they are removed.
void ShowFrame(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data, const TwoContactFrame &F)
{
    // Each frame replaces the markers of the one before, so at most four are on display at a time.
    RemoveMarkers(FI, Data);
    // Frames hold configurations without translation, and the ball adds the current one so that it
    // stays on the graph even if the graph is moved during play. The contact points and the moving
    // curve belong to the scene and are not shifted.
    const double at[3][3] = {{F.X + Data->Translation[0], F.Y + Data->Translation[1], F.Theta + Data->Translation[2]},
                             {F.Contact1[0], F.Contact1[1], 0.0},
                             {F.Contact2[0], F.Contact2[1], 0.0}};
    const double radii[3] = {0.08, 0.045, 0.045};
    for (int k = 0; k < 3; k++) {
        VPObjectStruct *s = PrimGenSPHEREObject(at[k], radii[k]);
        if (s == nullptr)
            continue;
        VPSetObjectName(s, kMarkerNames[k]);
        SetColour(FI, s, k == 0 ? kMarkerColour : kContactColour);
        KelmoMdlrDllAddTempDisplayObject(FI, s, false, 2, 0, false);
        Data->Markers[k] = s;
    }
    // The moving curve itself, touching both obstacles.
    if (Data->AnimCurve != nullptr) {
        VPObjectStruct *c =
            VPGenCrvObject("moving_curve_000001", Placed(Data->AnimCurve, F.X, F.Y, F.Theta, 0.0), nullptr);
        SetColour(FI, c, kMarkerColour);
        KelmoMdlrDllAddTempDisplayObject(FI, c, false, 2, 0, false);
        Data->Markers[3] = c;
    }
    KelmoMdlrDllRedrawScreen(FI);
}

void TwoContactIdle(void *UserData)
{
    auto *data = static_cast<VrnMdlrTwoContactLclClass *>(UserData);
    if (data == nullptr || !data->Playing)
        return;
    // The end is noticed one idle step after the last frame was shown, so that frame stays up
    // until then. StopAnimation empties Frames, hence the return before it is indexed.
    if (data->NextFrame >= data->Frames.size()) {
        StopAnimation(data->Record, data);
        return;
    }
    ShowFrame(data->Record, data, data->Frames[data->NextFrame++]);
}

void Animate(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data, VPObjectStruct *Graph)
{
    StopAnimation(FI, Data);
    if (Data->StartVertex == nullptr || Data->GoalVertex == nullptr || Graph == nullptr)
        return;
    std::string error;
    // Build can succeed and still leave a message, so the text is printed in both cases, and play
    // goes on as long as there are vertices to search. The rebuild must come before UpdatePath and
    // Path, which both read Search.
    if (!Data->Search.Build(Graph, error) || !error.empty()) {
        KelmoMdlrDllPrintf(FI, 2, "%s", error.c_str());
        if (Data->Search.NumVertices() == 0)
            return;
    }
    std::vector<int> path;
    // For a picked edge the path is just its two end vertices. Otherwise UpdatePath refreshes the
    // highlight, and the vertex sequence is then asked for again, because UpdatePath keeps only
    // the edges.
    if (Data->SelectedEdge != nullptr)
        path = {VertexIndex(Data->StartVertex), VertexIndex(Data->GoalVertex)};
    else {
        UpdatePath(FI, Data, Graph);
        path = Data->Search.Path(VertexIndex(Data->GoalVertex), Data->Search.ShortestPath(VertexIndex(Data->StartVertex)),
                                 nullptr);
    }
    if (path.size() < 2) {
        KelmoMdlrDllStatusPrintf(FI, 0, "No path found.");
        return;
    }
    Data->Frames.clear();
    for (size_t i = 0; i + 1 < path.size(); i++) {
        bool backwards = false;
        const TwoContactEdgeEntry *e = Data->Search.Between(path[i], path[i + 1], backwards);
        // Two neighbours on the path with no edge entry between them add no frames, so play goes
        // straight on to the next edge.
        if (e == nullptr)
            continue;
        const int n = e->Config->Length;
        for (int j = 0; j < n; j++) {
            // An edge stored from the other end is read in reverse. With n = 4, j = 0, 1, 2, 3
            // gives k = 3, 2, 1, 0, so the motion runs on without jumping to the far end.
            const int k = backwards ? n - 1 - j : j;
            double p[3], c1[3], c2[3];
            // The same k indexes the configuration and both traces, so the three curves must have
            // matching control points, and the traces no fewer than Config.
            CagdCoerceToE3(p, e->Config->Points, k, e->Config->PType);
            CagdCoerceToE3(c1, e->Trace1->Points, k, e->Trace1->PType);
            CagdCoerceToE3(c2, e->Trace2->Points, k, e->Trace2->PType);
            // The edge geometry may have been moved by ApplyTranslation, so Applied is taken off
            // to get the real configuration. An edge point with x = 12 and an applied shift of 10
            // is stored as 2: the curve is placed at 2 and the ball is drawn at 2 + 10 = 12.
            Data->Frames.push_back({p[0] - Data->Applied[0], p[1] - Data->Applied[1], p[2] - Data->Applied[2],
                                    {c1[0], c1[1], c1[2]}, {c2[0], c2[1], c2[2]}});
        }
    }
    if (Data->Frames.empty())
        return;
    const VPObjectStruct *moving = Member(Graph, TWO_CONTACT_MOVING);
    // The animation plays with a copy of its own, which StopAnimation or the destructor frees.
    // ShowFrame allows for null and then shows the balls alone.
    Data->AnimCurve = moving != nullptr && moving->ObjType == VP_OBJ_CURVE ? CagdCrvCopy(moving->U.Crvs) : nullptr;
    Data->NextFrame = 0;
    Data->Playing = true;
    Data->Record = FI;
    // Registered last, since the idle function reads Playing, Record, Frames and NextFrame. The
    // third argument is false to add the function and true to take it off again.
    KelmoMdlrDllRegisterIdleFunc(FI, TwoContactIdle, false, Data);
}

// The old graph gone from view: the plug-in's own (Own) freed, a scene one
// hidden.
void DropGraph(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data, VPObjectStruct *Graph, bool Own)
{
    if (Own) {
        // The graph must leave the display before it is freed, or the display would still refer to
        // it.
        KelmoMdlrDllRemoveTempDisplayObject(FI, Graph, false);
        VPFreeObject(Graph);
        if (Data->Graph == Graph)
            Data->Graph = nullptr;
    }
    else
        KelmoMdlrDllSetObjectVisible(FI, Graph, false);
    // Search was built from the dropped graph and has to be built again before it is used.
    Data->Search.Clear();
}

void Solve(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data)
{
    StopAnimation(FI, Data);
    CagdCrvStruct *movingCopy = nullptr;
    if (VPObjectStruct *old = CurrentGraph(FI, Data)) {
        // Declining keeps the old graph, its translation and its picks; only a running animation
        // has ended by then.
        if (!KelmoMdlrDllGetAsyncInputConfirm(FI, "There already exist a solution.",
                                             "Do you want to purge the existing solution?"))
            return;
        for (double &t : Data->Translation)
            t = 0.0;
        const VPObjectStruct *moving = Member(old, TWO_CONTACT_MOVING);
        // Copied now because DropGraph may free the old graph, and with it this curve.
        if (moving != nullptr && moving->ObjType == VP_OBJ_CURVE)
            movingCopy = CagdCrvCopy(moving->U.Crvs);
        // Reset first, while the vertices it recolours are alive.
        const bool own = old == Data->Graph;
        // Ownership is settled just above because Reset may clear Data->Graph, after which the
        // plug-in's own graph would look like one of the scene and would be hidden instead of
        // freed.
        Reset(FI, Data);
        // Reset keeps these for a panel with a result name, yet they point into the graph that is
        // about to be dropped, so they are cleared here in either case.
        Data->StartVertex = Data->GoalVertex = Data->SelectedEdge = nullptr;
        Data->PathEdges.clear();
        DropGraph(FI, Data, old, own);
        Data->Graph = nullptr;
        // The next graph is built without a shift, so what has been applied has to start again
        // from zero along with Translation.
        for (double &a : Data->Applied)
            a = 0.0;
    }
    if (movingCopy == nullptr && Data->MovingCrv.Obj != nullptr)
        movingCopy = CagdCrvCopy(static_cast<const CagdCrvStruct *>(Data->MovingCrv.Obj));
    if (movingCopy == nullptr)
        return;
    CagdCrvStruct *obstacles = KelmoMdlrDllFetchCurveList(FI, "TwoContacts", Data->Obstacles);
    if (obstacles == nullptr) {
        // The host named the object that is no curve; no obstacles, no motion.
        CagdCrvFree(movingCopy);
        return;
    }
    Reset(FI, Data);
    KelmoMdlrDllSetCursorShape(FI, 7);
    MvarPolylineStruct *motion = Mvar2CntctCompute2CntctMotion(movingCopy, obstacles, Data->Tolerances[0],
                                                               Data->Tolerances[1], Data->Tolerances[2]);
    // The normal cursor comes back before the result is looked at, so the early return below does
    // not leave the busy one on.
    KelmoMdlrDllSetCursorShape(FI, 0);
    if (motion == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "No solution found.");
        CagdCrvFree(movingCopy);
        CagdCrvFreeList(obstacles);
        return;
    }
    std::vector<CagdCrvStruct *> copies;
    while (obstacles != nullptr) {
        CagdCrvStruct *next = obstacles->Pnext;
        // Each curve is cut from the list so that it stands alone as one obstacle. The next
        // pointer is saved first, as cutting the link would otherwise lose the rest.
        obstacles->Pnext = nullptr;
        copies.push_back(obstacles);
        obstacles = next;
    }
    std::string error;
    const double none[3] = {0.0, 0.0, 0.0};
    // The moving copy and the obstacle copies are handed over here and are not freed afterwards in
    // this function, whether or not a graph comes back. The motion list remains this function's to
    // free.
    Data->Graph = TwoContactBuildGraph(movingCopy, copies, motion, Data->GetName(), none, error);
    MvarPolylineFreeList(motion);
    if (Data->Graph == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "%s", error.c_str());
        return;
    }
    if (!Data->Search.Build(Data->Graph, error) || !error.empty())
        KelmoMdlrDllPrintf(FI, 2, "%s", error.c_str());
    AttrIDSetObjectIntAttrib(Data->Graph, kAttrTempPreview, 1);
    KelmoMdlrDllAddTempDisplayObject(FI, Data->Graph, false, 2, 0, false);
    // The inputs are hidden because the graph holds and shows its own moving curve and obstacles
    // in the same place.
    for (int i = 0; i < Data->Obstacles->GetLength(); i++)
        if (VPObjectStruct *o = KelmoMdlrDllGetObjByName(FI, Data->Obstacles->GetString(i), kKindGeometry, true))
            KelmoMdlrDllSetObjectVisible(FI, o, false);
    if (Data->MovingCrv.Name != nullptr)
        if (VPObjectStruct *o = KelmoMdlrDllGetObjByName(FI, Data->MovingCrv.Name, kKindGeometry, true))
            KelmoMdlrDllSetObjectVisible(FI, o, false);
    // The inner call with kQueryMask fetches the present mask, and the outer one sets it with
    // temporary geometry added. The new graph is only a temporary display object, so its vertices
    // and edges could not be picked without this.
    KelmoMdlrDllPickKelmoObjTypeMask(FI, KelmoMdlrDllPickKelmoObjTypeMask(FI, kQueryMask) | kKindTempGeometry);
    ColourGraph(FI, Data, Data->Graph);
    KelmoMdlrDllRedrawScreen(FI);
}

void Commit(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data, VPObjectStruct *Graph)
{
    const bool fresh = Graph == Data->Graph;
    if (fresh) {
        // Stored as solved: the translation is a way of looking at it.
        for (double &t : Data->Translation)
            t = 0.0;
        // With Translation at zero this moves the geometry back by what was applied: an Applied of
        // (5, 0, 0) gives a shift of (-5, 0, 0). It has to run while Data->Graph is still set and
        // the graph still on display.
        ApplyTranslation(FI, Data, Graph);
        KelmoMdlrDllRemoveTempDisplayObject(FI, Graph, false);
        AttrIDFreeObjectAttribute(Graph, kAttrDbObjPtr);
        AttrIDFreeObjectAttribute(Graph, kAttrTempPreview);
        AttrIDFreeObjectAttribute(Graph, kTwoContactAttrFresh);
        // The plug-in lets go of the graph before it is inserted as the result. The lookup after
        // the insertion then goes by name and finds the object in the scene, or null if there is
        // none.
        Data->Graph = nullptr;
        Data->Search.Clear();
        VrnMdlrInsertResultAsNamed(FI, Graph, {.PropagateNames = false});
        Graph = CurrentGraph(FI, Data);
    }
    if (Graph == nullptr)
        return;
    const char *coding = AttrIDGetObjectStrAttrib(Graph, kAttrParams);
    std::string text = coding != nullptr ? coding : "";
    // A fresh graph gets zeros here, while a stored one gets the translation its geometry has been
    // moved by, so the parameters and the geometry agree when the result is edited again.
    if (TwoContactRewriteCoding(text, Data->Translation))
        AttrIDSetObjectStrAttrib(Graph, kAttrParams, text.c_str());
    else
        KelmoMdlrDllPrintf(FI, 1, "The parameters of \"%s\" could not be updated with the translation.\n",
                           Data->GetName());
}

// The panel edits a stored graph: its search structures and the parameters
// it was made from.
void TakeUp(VrnMdlrFuncInfoStruct *FI, VrnMdlrTwoContactLclClass *Data)
{
    VPObjectStruct *graph = CurrentGraph(FI, Data);
    if (graph == nullptr)
        return;
    std::string error;
    if (!Data->Search.Build(graph, error)) {
        KelmoMdlrDllPrintf(FI, 2, "%s", error.c_str());
        return;
    }
    if (!error.empty())
        KelmoMdlrDllPrintf(FI, 2, "%s", error.c_str());
    // The geometry of a stored graph already carries its translation. Without this the first
    // change would add the whole of it again: a stored shift of 5 changed to 6 must move the graph
    // by 1 and not by 6.
    for (int k = 0; k < 3; k++)
        Data->Applied[k] = Data->Translation[k];
    VPObjectStruct *moving = Member(graph, TWO_CONTACT_MOVING);
    if (moving != nullptr && moving->ObjType == VP_OBJ_CURVE) {
        VornFree(Data->MovingCrv.Name);
        // The name is a copy owned by the data, which is why the old one is freed first. Obj,
        // however, points straight at the curve inside the graph and is valid only as long as the
        // graph is.
        Data->MovingCrv.Name = VornStrdup(VPGetObjectName(moving));
        Data->MovingCrv.Obj = moving->U.Crvs;
    }
    VPObjectStruct *obstacles = Member(graph, TWO_CONTACT_OBSTACLES);
    // The list is emptied first, so that the names are exactly those of the graph's obstacles and
    // in the same order.
    Data->Obstacles->Reset(0, VRN_MDLR_CURVE_EXPR | VRN_MDLR_TABLE_EXPR);
    for (int i = 0; VPObjectStruct *o = VPListObjectGet(obstacles, i); i++)
        Data->Obstacles->Insert(i, VPGetObjectName(o));
}

} // namespace

bool TwoContactRewriteCoding(std::string &Coding, const double Translation[3])
{
    // Five items ending in a semicolon are kept and whatever follows them is replaced by the
    // translation. With (1, 2, 3), "a;b;c;d;e;Vx;" becomes "a;b;c;d;e;V1.000000 2.000000
    // 3.000000;". With fewer than five semicolons the result is false and Coding is unchanged.
    size_t at = 0;
    for (int found = 0; found < 5; found++) {
        const size_t semi = Coding.find(';', at);
        if (semi == std::string::npos)
            return false;
        at = semi + 1;
    }
    char item[128];
    std::snprintf(item, sizeof(item), "V%f %f %f;", Translation[0], Translation[1], Translation[2]);
    Coding = Coding.substr(0, at) + item;
    return true;
}

VrnMdlrTwoContactLclClass::VrnMdlrTwoContactLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI), Obstacles(new KelmoMdlrDllListValsClass(VRN_MDLR_CURVE_EXPR | VRN_MDLR_TABLE_EXPR, 0))
{
    // Each binding ties a panel parameter to a member, which is how the functions above find the
    // input in Data. Obstacles must exist by then, so it is created in the initializer list.
    Bind(TWO_CONTACT_MOVING_CRV, &MovingCrv);
    Bind(TWO_CONTACT_OBSTACLE_NAMES, Obstacles);
    Bind(TWO_CONTACT_TOLERANCES, &Tolerances);
    Bind(TWO_CONTACT_TRANSLATION, &Translation);
}

VrnMdlrTwoContactLclClass::~VrnMdlrTwoContactLclClass()
{
    // A panel closed while playing: no idle step may reach this data again.
    if (Playing)
        KelmoMdlrDllRegisterIdleFunc(Record, TwoContactIdle, true, this);
    CagdCrvFree(AnimCurve);
    delete Obstacles;
}

void VrnMdlrTwoContact(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrTwoContactLclClass>(FI, VrnMdlrFrame::Read);
    if (data == nullptr)
        return;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        // A fresh graph is still the plug-in's (Reset lets go of it): freed.
        VPObjectStruct *fresh = data->Graph;
        // Reset recolours vertices of the graph, so it has to run before the graph is freed.
        Reset(FI, data);
        data->PickFilters.Restore(FI);
        if (fresh != nullptr)
            DropGraph(FI, data, fresh, true);
        return;
    }
    // Set up once, on the first run. TakeUp comes before Reset, so that the final colouring sees
    // the loaded graph, and the pick filters are saved before they are changed, so that OK and
    // Cancel can put them back.
    if (FI->RunCount == 0) {
        if (FI->HasResultName())
            TakeUp(FI, data);
        data->PickFilters.Save(FI);
        data->PickFilters.NarrowKind(FI, data->PickFilters.Kind() | kKindGeometry);
        Reset(FI, data);
        KelmoMdlrDllPushMouseEventFunc(FI, TwoContactMouseEvent, 1, 7, FI);
    }
    EnableParams(FI, data);
    if (FI->Event == VRN_MDLR_EVENT_OK) {
        // Play ends before Commit changes the graph. With no graph at all, OK only puts the pick
        // filters back.
        StopAnimation(FI, data);
        if (VPObjectStruct *graph = CurrentGraph(FI, data)) {
            Commit(FI, data, graph);
            Reset(FI, data);
        }
        data->PickFilters.Restore(FI);
        return;
    }
    if (FI->IntermediateWidgetMajor == TWO_CONTACT_TRANSLATION) {
        if (VPObjectStruct *graph = CurrentGraph(FI, data))
            ApplyTranslation(FI, data, graph);
    }
    else if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && FI->IntermediateWidgetMajor == TWO_CONTACT_SOLVE)
        Solve(FI, data);
    else if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && FI->IntermediateWidgetMajor == TWO_CONTACT_ANIMATE)
        Animate(FI, data, CurrentGraph(FI, data));
    // Done a second time because the action just handled may have made or dropped a graph or
    // cleared the picks.
    EnableParams(FI, data);
}

int TwoContactMouseEvent(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    auto *fi = FI;
    // The cast gives null if the record holds no data or data of another kind, and the click is
    // then left alone.
    auto *data = fi != nullptr ? dynamic_cast<VrnMdlrTwoContactLclClass *>(fi->LclData()) : nullptr;
    if (data == nullptr)
        return 0;
    VPObjectStruct *graph = CurrentGraph(fi, data);
    if (graph == nullptr)
        return 0;
    VPObjectStruct *picked = Event->PObj;
    // Ctrl is tested first and wins if both keys are held. A Ctrl or Shift click returns 1 even
    // when it hits nothing usable, while a plain click returns 0.
    if ((Event->Modifiers & kCtrl) != 0) {
        if (TwoContactIsEdge(graph, picked)) {
            // The old ends go back to plain before their pointers are overwritten, since nothing
            // else remembers which vertices were coloured.
            ColourVertex(FI, graph, data->StartVertex, nullptr);
            ColourVertex(FI, graph, data->GoalVertex, nullptr);
            data->SelectedEdge = picked;
            data->StartVertex =
                TwoContactFindVertexByIndex(graph, AttrIDGetObjectIntAttrib(picked, kTwoContactAttrStart));
            data->GoalVertex = TwoContactFindVertexByIndex(graph, AttrIDGetObjectIntAttrib(picked, kTwoContactAttrEnd));
        }
        else if (!TwoContactIsVertex(graph, picked))
            return 1;
        else {
            // Picking a single vertex gives up the picked edge but keeps the other end. After
            // picking an edge from A to B, a Ctrl-click on C asks for the shortest route from C to
            // B.
            data->SelectedEdge = nullptr;
            ColourVertex(FI, graph, data->StartVertex, nullptr);
            data->StartVertex = picked;
        }
    }
    else if ((Event->Modifiers & kShift) != 0) {
        if (!TwoContactIsVertex(graph, picked))
            return 1;
        data->SelectedEdge = nullptr;
        ColourVertex(FI, graph, data->GoalVertex, nullptr);
        data->GoalVertex = picked;
    }
    else
        return 0;
    // Both ends are coloured again, even if only one has changed. If start and goal are twins,
    // putting the old start back to plain has also wiped the goal's colour.
    ColourVertex(FI, graph, data->StartVertex, &kStartColour);
    ColourVertex(FI, graph, data->GoalVertex, &kGoalColour);
    ShowStartGoal(fi, data, graph);
    // Until both ends are chosen this returns without doing anything, so the first pick changes no
    // route.
    UpdatePath(fi, data, graph);
    EnableParams(fi, data);
    return 1;
}
