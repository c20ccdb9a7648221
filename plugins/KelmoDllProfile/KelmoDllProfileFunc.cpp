// The profile function on the host: its table row, local data, the run of
// one build against the panel's state, the Ctrl+Shift corner dragging and
// the per-corner menu.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KelmoDllProfile.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllProfileCrvProfileIcon.xpm"

namespace
{

constexpr int kMouseEventMask = 4851;
constexpr int kMouseFlags = 6;
constexpr int kPolygonGeom = 1;
// Named once because the parameter table, the list constructors and the resets in StoreState must
// agree on these types.
constexpr VrnMdlrExprType kSegmentsType = VRN_MDLR_PT_VEC_TABLE_EXPR;
constexpr VrnMdlrExprType kVerticesType = VRN_MDLR_CTLPT_TABLE_EXPR;
constexpr VrnMdlrExprType kNumbersType = VRN_MDLR_NUMERIC_TABLE_EXPR;

#define PROFILE_HELP                                                                               \
    "A profile is a closed region bounded by intersecting curves of the XY plane, each crossing "  \
    "its two neighbours. The curve list is edited with the host's list keys ('a' appends, 'i' "    \
    "inserts, 'd' deletes, 'D' deletes all). Vertex editing: Shift-Ctrl-left-click drags a "       \
    "vertex and pins it (best with grid snapping on); Shift-Ctrl-right-click opens the vertex "    \
    "menu to pin or unpin it and to enable or disable its fillet or chamfer."

// Row order is a contract: row 0 is the name, and rows 1 to 7 match the arguments of PointParams
// in the constructor. The last four rows carry the state bit, since the function fills them
// itself.
constexpr VrnMdlrParam kCrvProfileParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
    {VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, "Profile Curves",
     "The curves of the profile; the list is edited with the host's list keys"},
    {VRN_MDLR_NUMERIC_EXPR, "Fillet\nChamfer\nRadius",
     "Fillet radius or Chamfer distance from vertex"},
    {VRN_MDLR_SELECT_EXPR, "Apply\nFillet\nChamfer", "Fillets/chamfers to all vertices"},
    {kProfileStateBit | kSegmentsType, "Intersection Parameters", "-"},
    {kProfileStateBit | kVerticesType, "Profile Vertices", "-"},
    {kProfileStateBit | kNumbersType, "Vertices Attrs", "-"},
    {kProfileStateBit | kNumbersType, "Specific Vertices Radius", "-"},
};

constexpr VrnMdlrRowStyle kCurveRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON |
                                         VRN_MDLR_FLAG_NO_CTL_MESH | VRN_MDLR_FLAG_POINT_SIZE,
                                     VRN_MDLR_CURVE_EXPR};

// clang-format off
const VrnMdlrKitRow ProfileFunctions[] = {
    VrnMdlrRow(kCurveRows, "VRN_MDLR_CRV_PROFILE", "Crv Profile",
               "Construct a Crv Profile",
               kProfileCrvProfileIcon, VrnMdlrCrvProfile, "CrvProf", kCrvProfileParams,
               PROFILE_HELP),
};
// clang-format on

VrnMdlrCrvProfileLclClass *LocalOf(VrnMdlrFuncInfoStruct *FI)
{
    // Yields null also when the local data belongs to another class, so callers need a single
    // test.
    return FI != nullptr && FI->_LclData != nullptr
               ? dynamic_cast<VrnMdlrCrvProfileLclClass *>(FI->_LclData)
               : nullptr;
}

// Copies the panel lists into a plain state that the build may change freely. If a vertex list
// does not have N items, all three stay empty, which makes the build reset them. Segments are
// copied whatever their number, because the build compares the count itself.
VrnMdlrProfileState StateOf(VrnMdlrCrvProfileLclClass *Data, int N)
{
    VrnMdlrProfileState state;
    state.DefaultRadius = Data->DefaultRadius;
    state.ApplyAll = Data->ApplyAll.GetSelected();
    for (int i = 0; i < Data->Segments->GetLength(); i++) {
        const double *s = Data->Segments->GetPtVec(i);
        state.Segments.push_back({s[0], s[1], s[2]});
    }
    // The three vertex lists are one item per vertex or not kept at all.
    if (Data->Flags->GetLength() == N && Data->Vertices->GetLength() == N &&
        Data->Radii->GetLength() == N)
        for (int i = 0; i < N; i++) {
            const CagdCtlPtStruct *p = Data->Vertices->GetCtlPt(i);
            // Vertices may come back in a rational type, so the weight is divided out before the
            // build sees them.
            const double w = CAGD_IS_RATIONAL_PT(p->PtType) ? p->Coords[0] : 1.0;
            state.Vertices.push_back({p->Coords[1] / w, p->Coords[2] / w, p->Coords[3] / w});
            state.Flags.push_back(static_cast<int>(Data->Flags->GetNumber(i)));
            state.Radii.push_back(Data->Radii->GetNumber(i));
        }
    return state;
}

// Resizes each list before filling it. It runs only after a successful build, so a failed one
// leaves the stored segments, flags and radii as they were.
void StoreState(VrnMdlrCrvProfileLclClass *Data, const VrnMdlrProfileState &State)
{
    const int segments = static_cast<int>(State.Segments.size());
    Data->Segments->Reset(segments, kSegmentsType);
    for (int i = 0; i < segments; i++)
        Data->Segments->SetPtVec(i, State.Segments[i].data());
    const int n = static_cast<int>(State.Flags.size());
    Data->Vertices->Reset(n, kVerticesType);
    Data->Flags->Reset(n, kNumbersType);
    Data->Radii->Reset(n, kNumbersType);
    for (int i = 0; i < n; i++) {
        // Stored as a non-rational E3 point with x, y and z in Coords[1] to Coords[3]. The weight
        // slot stays zero, so readers must check the type before dividing by it.
        CagdCtlPtStruct point{};
        point.PtType = CAGD_PT_E3_TYPE;
        for (int j = 0; j < 3; j++)
            point.Coords[j + 1] = State.Vertices[i][j];
        Data->Vertices->SetCtlPt(i, &point);
        Data->Flags->SetNumber(i, State.Flags[i]);
        Data->Radii->SetNumber(i, State.Radii[i]);
    }
}

// One build on the host: false (the message on the status line) when it
// failed.
bool Build(VrnMdlrFuncInfoStruct *FI, VrnMdlrCrvProfileLclClass *Data)
{
    // Fewer than two curves is the normal state while the list is being filled, so no message is
    // shown.
    const int n = Data->Curves->GetLength();
    if (n < 2)
        return false;
    CagdCrvStruct *fetched = KelmoMdlrDllFetchCurveList(FI, "CrvProf", Data->Curves);
    if (fetched == nullptr)
        return false;
    // The host gives the curves in the order of the names; the computation
    // keeps them reversed (stored segment items depend on that order), so
    // curve i is the object named at n - 1 - i.
    fetched = static_cast<CagdCrvStruct *>(CagdListReverse(fetched));
    // These pointers borrow from the fetched list, which must therefore stay alive until the build
    // returns.
    std::vector<const CagdCrvStruct *> curves;
    for (const CagdCrvStruct *c = fetched; c != nullptr; c = c->Pnext)
        curves.push_back(c);
    // An entry holding several curves, for example, would shift the pairing of curves, names and
    // segment items, so any mismatch ends the build.
    if (static_cast<int>(curves.size()) != n) {
        CagdCrvFreeList(fetched);
        KelmoMdlrDllStatusPrintf(FI, 0, "Each profile curve must hold one curve.");
        return false;
    }
    std::vector<std::string> names;
    for (int i = 0; i < n; i++) {
        // Undoes the reversal for the names: with three curves, curve 0 is named by list entry 2.
        const char *name = Data->Curves->GetString(n - 1 - i);
        names.push_back(name != nullptr ? name : "");
    }
    VrnMdlrProfileState state = StateOf(Data, n);
    // A negative selection counts as no choice.
    const int choice = state.ApplyAll < 0 ? 0 : state.ApplyAll;
    // On the first build, "None" leaves existing corner flags alone. Later only a change of choice
    // rewrites them: going from 1 to 0 strips all fillets, while staying at 1 keeps a corner that
    // was switched off in the menu.
    state.RewriteFlags = Data->AppliedChoice == -2 ? choice != 0 : choice != Data->AppliedChoice;
    // A drag reuses the stored segments, so it needs a valid vertex and one segment item per
    // curve. If either is missing, the build runs the full analysis instead.
    const bool dragging = Data->Dragging && Data->CurrentVertex >= 0 &&
                          Data->CurrentVertex < static_cast<int>(state.Flags.size()) &&
                          static_cast<int>(state.Segments.size()) == n;
    // The pin is set on the copy and reaches the panel through StoreState, so it lasts only if
    // this build succeeds.
    if (dragging)
        state.Flags[Data->CurrentVertex] |= kProfilePinned;
    std::string message;
    CagdCrvStruct *result = VrnMdlrProfileBuild(curves, names, !dragging, state, message);
    // The outline is a new curve, so the fetched ones can go before the result is examined.
    CagdCrvFreeList(fetched);
    if (result == nullptr) {
        if (!message.empty())
            KelmoMdlrDllStatusPrintf(FI, 0, "%s", message.c_str());
        return false;
    }
    // Recorded only on success, so a choice whose build failed is applied again on the next run.
    Data->AppliedChoice = choice;
    StoreState(Data, state);
    KelmoMdlrDllSetInputParameters(FI);
    VPObjectStruct *obj = VPGenCRVObject(result);
    VrnMdlrInsertResult(FI, obj, Data->GetName(),
                        {.LineWidth = FI->Event == VRN_MDLR_EVENT_INTERMEDIATE ? 3 : 2});
    return true;
}

// The stored vertex nearest Coord, or -1.
int NearestVertex(VrnMdlrCrvProfileLclClass *Data, const double Coord[3])
{
    // Compares squared distances, which order the same way as distances. There is no distance
    // limit, so a click far from every vertex still finds one. Equal distances keep the lower
    // index.
    int best = -1;
    double bestDist = VORN_INFINITY;
    for (int i = 0; i < Data->Vertices->GetLength(); i++) {
        const CagdCtlPtStruct *p = Data->Vertices->GetCtlPt(i);
        const double w = CAGD_IS_RATIONAL_PT(p->PtType) ? p->Coords[0] : 1.0;
        double d = 0;
        for (int j = 0; j < 3; j++)
            d += (p->Coords[j + 1] / w - Coord[j]) * (p->Coords[j + 1] / w - Coord[j]);
        if (d < bestDist)
            best = i, bestDist = d;
    }
    return best;
}

bool OnPointList(const VrnMdlrMouseEventStruct *Event)
{
    // PObj is tested first because the macros after it look into the object.
    return Event->PObj != nullptr && VP_IS_POLY_OBJ(Event->PObj) &&
           VP_IS_POINTLIST_OBJ(Event->PObj);
}

} // namespace

VrnMdlrCrvProfileLclClass::VrnMdlrCrvProfileLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI),
      Curves(new KelmoMdlrDllListValsClass(VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, 0)),
      ApplyAll("None;Fillet All;Chamfer All", 0),
      Segments(new KelmoMdlrDllListValsClass(kSegmentsType, 0)),
      Vertices(new KelmoMdlrDllListValsClass(kVerticesType, 0)),
      Flags(new KelmoMdlrDllListValsClass(kNumbersType, 0)),
      Radii(new KelmoMdlrDllListValsClass(kNumbersType, 0))
{
    // Ties the members to parameters 1 to 7 in the order of kCrvProfileParams. A new or moved row
    // has to be changed in both places.
    PointParams(1, Curves, &DefaultRadius, &ApplyAll, Segments, Vertices, Flags, Radii);
}

VrnMdlrCrvProfileLclClass::~VrnMdlrCrvProfileLclClass()
{
    // The lists were allocated in the constructor and belong to this object.
    delete Curves;
    delete Segments;
    delete Vertices;
    delete Flags;
    delete Radii;
}

std::string VrnMdlrProfileMenuText(int Flags, double Radius, double DefaultRadius)
{
    char text[256];
    // The item order fixes the numbers that VrnMdlrProfileMenuChoice expects: 0 to 2 are the
    // toggles, and the separator is not counted, so Set Radius is 3. The star marks a corner with
    // its own radius. Flags 3 with radius 0 and default 0.05 read "+ Pinned;+ Fillet;-
    // Chamfer;-;Set Radius (0.05)" and no star.
    std::snprintf(text, sizeof(text), "%s;%s;%s;-;Set Radius (%.2f) %c",
                  Flags & kProfilePinned ? "+ Pinned" : "- Unpinned",
                  Flags & kProfileFillet ? "+ Fillet" : "- Fillet",
                  Flags & kProfileChamfer ? "+ Chamfer" : "- Chamfer",
                  Radius != 0 ? Radius : DefaultRadius, Radius != 0 ? '*' : ' ');
    return text;
}

bool VrnMdlrProfileMenuChoice(int Choice, const char *Answer, double DefaultRadius, int *Flags,
                              double *Radius)
{
    // Kept so that the caller can skip a rebuild when nothing changed, for instance when the
    // default is typed for a corner that already follows it.
    const int oldFlags = *Flags;
    const double oldRadius = *Radius;
    switch (Choice) {
    case 0:
        *Flags ^= kProfilePinned;
        break;
    // Fillet and chamfer exclude each other, so the other bit is cleared before this one is
    // toggled; the pin is untouched. Flags 4 become 2, and choosing the item again gives 0. Choice
    // 2 mirrors this.
    case 1:
        *Flags = (*Flags & ~kProfileChamfer) ^ kProfileFillet;
        break;
    case 2:
        *Flags = (*Flags & ~kProfileFillet) ^ kProfileChamfer;
        break;
    case 3: {
        // Zero is the stored mark for following the default. The test is written as !(value > 0)
        // so that a typed NaN is caught too.
        double value = 0;
        // Anything but a positive radius other than the default follows the
        // default again.
        if (Answer == nullptr || std::sscanf(Answer, "%lf", &value) != 1 || !(value > 0) ||
            value == DefaultRadius)
            value = 0;
        *Radius = value;
        break;
    }
    default:
        break;
    }
    return *Flags != oldFlags || *Radius != oldRadius;
}

bool VrnMdlrCrvProfileRegister()
{
    return VrnMdlrRegisterGroup(ProfileFunctions, "Crv Profile", kProfileCrvProfileIcon);
}

// Runs on each host event. The first run sets up the mouse handler, pick filters and radius range,
// and every run that was not cancelled then rebuilds the outline from the panel, including the
// final OK.
void VrnMdlrCrvProfile(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvProfileLclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr || data->PickFilters.RestoreOnCancel(FI))
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetListSemanticSize(FI, 5, -1, -1);
        // The last argument comes back as Event->Data, which is how the mouse handler reaches this
        // function's local data.
        KelmoMdlrDllPushMouseEventFunc(FI, VrnMdlrCrvProfileMouseCB, kMouseEventMask, kMouseFlags,
                                       FI);
        // The user's filters are saved here, before the mouse handler starts narrowing them, so
        // that OK or cancel can bring them back.
        data->PickFilters.SaveAddingTemporaries(FI);
        // Applies to parameter 2, the default radius, which therefore has to stay above zero.
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, VORN_INFINITY, 2, 0);
    }
    const bool built = Build(FI, data);
    if (FI->Event == VRN_MDLR_EVENT_OK) {
        if (built && FI->Status == 0)
            KelmoMdlrDllPrintf(FI, 0, "Crv Profile '%s' updated\n",
                               data->GetName() != nullptr ? data->GetName() : "");
        // Done whether or not the build succeeded, otherwise the changed filters would outlive the
        // function.
        data->PickFilters.Restore(FI);
    }
}

// Turns mouse events into edits of the stored lists and asks for an intermediate update; the
// outline itself is built by the run that follows. It returns true for events it has used and
// false for those it leaves alone.
int VrnMdlrCrvProfileMouseCB(VrnMdlrMouseEventStruct *Event)
{
    auto *fi = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    VrnMdlrCrvProfileLclClass *data = LocalOf(fi);
    if (data == nullptr)
        return false;
    // Only Ctrl+Shift events are the profile's; the view keeps the rest.
    const int both = VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT;
    // Both keys must be down; other modifiers may be held as well.
    if ((Event->Modifiers & both) != both)
        return false;
    // Outside a drag, picking is limited to temporary polygon objects, so that a click finds a
    // point list rather than a curve beneath it.
    if (!data->Dragging)
        data->PickFilters.Narrow(fi, VRN_MDLR_KIND_TEMPORARY, kPolygonGeom);
    const int n = data->Vertices->GetLength();
    switch (Event->Type) {
    case VRN_MDLR_MOUSE_LEFT_DOWN: {
        if (!OnPointList(Event))
            return false;
        const int k = NearestVertex(data, Event->Coord);
        if (k < 0)
            return false;
        data->CurrentVertex = k < n - 1 ? k : n - 1;
        // The narrowed filters are needed only for the click. While Dragging is set, the handler
        // does not narrow them again.
        data->PickFilters.Restore(fi);
        data->Dragging = 1;
        return true;
    }
    case VRN_MDLR_MOUSE_LEFT_UP:
        if (!data->Dragging)
            return false;
        // No rebuild is requested here. The last drag build has stored the pin, so later full
        // analyses leave the vertex where it was dropped.
        data->Dragging = 0;
        data->CurrentVertex = -1;
        return true;
    case VRN_MDLR_MOUSE_OTHER: {
        const int k = data->CurrentVertex;
        // The list can change length between events, so the remembered index is checked again
        // before use.
        if (!data->Dragging || k < 0 || k >= n)
            return false;
        CagdCtlPtStruct point = *data->Vertices->GetCtlPt(k);
        // The struct copy also took the attribute pointer of the stored point. Clearing it keeps
        // the two points from sharing it.
        point.Attr = nullptr;
        const double w = CAGD_IS_RATIONAL_PT(point.PtType) ? point.Coords[0] : 1.0;
        // Writes the position back in the point's own form: with weight 2, an x of 3 is stored as
        // 6.
        for (int j = 0; j < 3; j++)
            point.Coords[j + 1] = Event->Coord[j] * w;
        data->Vertices->SetCtlPt(k, &point);
        // Dragging and CurrentVertex are still set when this update builds, and that is what pins
        // the vertex and skips the crossing search.
        KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        return true;
    }
    case VRN_MDLR_MOUSE_RIGHT_DOWN: {
        if (!OnPointList(Event))
            return false;
        const int k = NearestVertex(data, Event->Coord);
        // All three lists are indexed by k, so each must reach that far.
        if (k < 0 || k >= data->Flags->GetLength() || k >= data->Radii->GetLength())
            return false;
        // Harmless to later builds, which look at CurrentVertex only while Dragging is set.
        data->CurrentVertex = k;
        int flags = static_cast<int>(data->Flags->GetNumber(k));
        double radius = data->Radii->GetNumber(k);
        const std::string menu = VrnMdlrProfileMenuText(flags, radius, data->DefaultRadius);
        const int choice = KelmoMdlrDllPopupMenu(fi, menu.c_str(), -1, -1);
        char *answer = nullptr;
        if (choice == 3) {
            // The prompt opens with the radius in effect, the corner's own or else the default.
            char initial[64];
            std::snprintf(initial, sizeof(initial), "%g",
                          radius != 0 ? radius : data->DefaultRadius);
            answer = KelmoMdlrDllPopupGetString(fi, "Enter fillet/chamfer radius", initial);
        }
        const bool changed =
            VrnMdlrProfileMenuChoice(choice, answer, data->DefaultRadius, &flags, &radius);
        // Freed only now because VrnMdlrProfileMenuChoice parses the text.
        VornFree(answer);
        if (changed) {
            // The edits were made on local copies and are written back only when something
            // changed. After unpinning, the next full analysis returns the vertex to its crossing.
            data->Flags->SetNumber(k, flags);
            data->Radii->SetNumber(k, radius);
            KelmoMdlrDllRequestIntermediateUpdate(fi, true);
        }
        return true;
    }
    default:
        return false;
    }
}
