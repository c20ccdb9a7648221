// The playback of "AM Sim": the idle step along the kernel's traversal, the
// part's orientation for multi-axis moves, swept cylinders for deposition,
// lines for fast moves, containers that keep each redraw small, running
// backward, the print bed and head cone, and the result.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KelmoDllAMSim.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"
#include "prim.h"

namespace
{

// Pi / 180: the rotation builders and std::tan take radians, while the orientation angles and
// ApexAngle are held in degrees.
constexpr double kDegToRad = 0.017453292519943295;

// The sentinel sits in the X component alone, so a vector counts as set as soon as X holds
// anything else; Y and Z are not consulted.
bool IsSet(const double V[3])
{
    return V[0] != kAMSimInfinity;
}

void Unset(double V[3])
{
    V[0] = kAMSimInfinity;
    V[1] = V[2] = 0.0;
}

// The products are gathered in a local first, so R may be the same array as A or B.
void Cross(double R[3], const double A[3], const double B[3])
{
    const double r[3] = {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2],
                         A[0] * B[1] - A[1] * B[0]};
    R[0] = r[0], R[1] = r[1], R[2] = r[2];
}

double Dot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

// A vector shorter than 1e-30 is left as it was, with a warning, so the caller cannot take a unit
// length for granted.
void Normalise(double V[3])
{
    const double len = std::sqrt(Dot(V, V));
    if (len < 1e-30) {
        VornWarningMsg("Attempt to normalize a zero length vector\n");
        return;
    }
    V[0] /= len, V[1] /= len, V[2] /= len;
}

void ContainerName(char *Buf, size_t Size, bool Deposition, int Number)
{
    std::snprintf(Buf, Size, "%s_%d", Deposition ? "G1Plgns" : "G0Pllns", Number);
}

VPObjectStruct *NewContainer(bool Deposition, int Number)
{
    char name[64];
    ContainerName(name, sizeof(name), Deposition, Number);
    return Deposition ? VPGenPolyObject(name, nullptr, nullptr)
                      : VPGenPolylineObject(name, nullptr, nullptr);
}

bool HasColour(const VPPolygonStruct *Pl)
{
    int r, g, b;
    return AttrIDGetRGBColor(Pl->Attr, &r, &g, &b);
}

// Being shown also decides ownership: an object in Sim->Shown is freed by the display when it is
// removed, any other one by this plug-in. Each free in this code therefore asks here first.
bool Shown(const VrnMdlrAMSimStruct *Sim, const VPObjectStruct *Obj)
{
    return std::find(Sim->Shown.begin(), Sim->Shown.end(), Obj) != Sim->Shown.end();
}

// Removes the first match and keeps the order of the rest; an object that is not in the list is no
// error.
void Forget(std::vector<VPObjectStruct *> &List, const VPObjectStruct *Obj)
{
    const auto it = std::find(List.begin(), List.end(), Obj);
    if (it != List.end())
        List.erase(it);
}

// Pops the polygons laid at or after Time from the head of Obj's list; true
// when an older one stopped it.
bool PopFrom(VPObjectStruct *Obj, double Time)
{
    // New polygons are put at the head, so the list runs from newest to oldest and the walk can
    // stop at the first older one. With laying times 5, 4, 3 and Time 4, the polygons of 5 and 4
    // are freed and 3 stops the loop.
    while (Obj->U.Pl != nullptr) {
        VPPolygonStruct *pl = Obj->U.Pl;
        if (AttrIDGetRealAttrib(pl->Attr, kAttrLaidAt) < Time)
            return true;
        Obj->U.Pl = pl->Pnext;
        pl->Pnext = nullptr;
        VPFreePolygon(pl);
    }
    return false;
}

// Running backward through the containers of one kind, newest first.
void PopContainers(VrnMdlrAMSimStruct *Sim, bool Deposition, double Time)
{
    std::vector<VPObjectStruct *> &list = Deposition ? Sim->G1Containers : Sim->G0Containers;
    int &count = Deposition ? Sim->G1Count : Sim->G0Count;
    // The count is the index of the newest container, so it ends at -1 once every container of the
    // kind is gone. Example: count 2, container 2 laid at 8 to 9, container 1 at 3 to 6, Time 5.
    // Container 2 empties and is removed, the count becomes 1, container 1 loses 5 and 6, and its
    // polygon of time 4 ends the loop.
    while (count >= 0 && static_cast<size_t>(count) < list.size()) {
        VPObjectStruct *obj = list[static_cast<size_t>(count)];
        if (obj == nullptr)
            break;
        const bool older = PopFrom(obj, Time);
        // Marks the shortened container for redrawing. An emptied one is skipped by that call and
        // removed below.
        AMSimShowTempObj(Sim, obj, true);
        if (obj->U.Pl != nullptr || older)
            break;
        // The display frees it: the record must not reach it again.
        if (obj == Sim->G1Geom)
            Sim->G1Geom = nullptr;
        if (obj == Sim->G0Geom)
            Sim->G0Geom = nullptr;
        AMSimRemoveTempObj(Sim, obj);
        list.pop_back();
        --count;
    }
}

// Forward steps need both current containers; running backward may have
// removed every one of a kind: a fresh one numbered 0 takes its place.
void EnsureContainers(VrnMdlrAMSimStruct *Sim)
{
    if (Sim->G1Geom == nullptr) {
        Sim->G1Count = 0;
        Sim->G1Geom = NewContainer(true, 0);
        Sim->G1Containers.assign(1, Sim->G1Geom);
        // Until a first tool is chosen CurToolIdx is -1, and index 7 gives the provisional look,
        // as in AMSimInitGeom.
        AMSimSetToolAttrs(Sim, Sim->G1Geom, Sim->CurToolIdx >= 0 ? Sim->CurToolIdx : 7);
    }
    if (Sim->G0Geom == nullptr) {
        Sim->G0Count = 0;
        Sim->G0Geom = NewContainer(false, 0);
        Sim->G0Containers.assign(1, Sim->G0Geom);
    }
}

// Polygons that already have a colour keep it. A container is passed here again at each step, so
// this is what limits a new colour to the polygons added since the last one.
void ColourPolygons(VPObjectStruct *Obj, int R, int G, int B, double Transp, bool WithTransp)
{
    for (VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
        if (!HasColour(pl)) {
            AttrIDSetRGBColor(&pl->Attr, R, G, B);
            if (WithTransp)
                AttrIDSetRealAttrib(&pl->Attr, kAttrTransp, Transp);
        }
}

// Finishes a step for the current container Cur: colours its new polygons, closes it when it is
// full or NewObj replaces it, shows the result and applies Mat to the part. Returns the container
// that the next step must add to, which the caller has to store. Number is that container's index,
// so the caller raises its count before a call that closes Cur.
VPObjectStruct *FlushContainer(VrnMdlrAMSimStruct *Sim, VPObjectStruct *NewObj,
                               VPObjectStruct *Cur, VPObjectStruct *All, bool Deposition,
                               int Number, VornHmgnMatType Mat, const double Orient[3], int Tool)
{
    if (Cur == nullptr)
        return Cur;
    VrnMdlrAMSimLclClass *data = Sim->Data;
    const int n = VPPolyListLen(Cur->U.Pl);
    if (data->RandomRGB)
        ColourPolygons(Cur, static_cast<int>(VornRandom(100, 255)),
                       static_cast<int>(VornRandom(100, 255)),
                       static_cast<int>(VornRandom(100, 255)), 0.0, false);
    // Runs after the random colouring and so finds nothing left to colour when RandomRGB is on.
    // The G0 lines got their colour when they were made and are passed over too.
    if (data->ExceedABC) {
        const AMSimDisplayRow row =
            data->Row(AMSimAnglesOutside(data->AAxisRange, data->BAxisRange, data->CAxisRange, Orient) ? kRowGG : std::clamp(Tool, 0, 7));
        ColourPolygons(Cur, static_cast<int>(row.R), static_cast<int>(row.G),
                       static_cast<int>(row.B), row.Transp, true);
    }
    VPObjectStruct *container = Cur;
    // A closed container stays on display unchanged and later steps touch a small new one, so a
    // redraw need not rebuild all the geometry. The copy goes to All, from which AMSimMakeResult
    // builds the result.
    if (NewObj != nullptr || n >= kAMSimContainerSize) {
        VPPolygonStruct *copy = VPCopyPolygonList(Cur->U.Pl);
        // Inside All the polygons of different containers are mixed, so the tool index moves from
        // the object to each polygon.
        const int tag = std::clamp(AttrIDGetObjectIntAttrib(Cur, kAttrToolIdx), 0, 7);
        for (VPPolygonStruct *pl = copy; pl != nullptr; pl = pl->Pnext)
            AttrIDSetIntAttrib(&pl->Attr, kAttrToolIdx, tag);
        // The newer copy goes in front, which keeps All ordered from newest to oldest as PopFrom
        // requires.
        All->U.Pl = VPAppendPolyLists(copy, All->U.Pl);
        if (NewObj != nullptr) {
            container = NewObj;
        } else {
            container = NewContainer(Deposition, Number);
            if (Sim->CurToolIdx >= 0 && Sim->CurToolIdx < VRN_MDLR_AM_SIM_NUM_OF_TOOLS &&
                Deposition)
                AMSimSetToolAttrs(Sim, container, Sim->CurToolIdx);
        }
        std::vector<VPObjectStruct *> &list = Deposition ? Sim->G1Containers : Sim->G0Containers;
        // Cuts or pads the list to Number entries so that the new container lands exactly at index
        // Number. After running backward this also drops stale entries; padding gives null
        // entries, at which PopContainers stops.
        list.resize(static_cast<size_t>(std::max(Number, 0)));
        list.push_back(container);
    }
    AMSimShowTempObj(Sim, container, true);
    if (Mat != nullptr) {
        // A container opened just now is empty, so AMSimShowTempObj has not put it in TempObjs and
        // the loop below would miss it. Its matrix is set directly.
        KelmoMdlrDllSetObjectMatrix(Sim->FI, container, &Mat[0][0], false);
        for (VPObjectStruct *obj : Sim->TempObjs)
            KelmoMdlrDllSetObjectMatrix(Sim->FI, obj, &Mat[0][0], false);
    }
    return container;
}

// Closes the seam between the new tube and the one before it by moving corners of both in place.
// The quads are paired from the heads of the two lists, so it must run while the previous tube is
// still at the head of Cur, before the new one is put in front.
void Stitch(VrnMdlrAMSimStruct *Sim, VPObjectStruct *New, VPObjectStruct *Cur)
{
    for (VPPolygonStruct *w = New->U.Pl, *v = Cur->U.Pl; w != nullptr && v != nullptr;
         w = w->Pnext, v = v->Pnext) {
        VPVertexStruct *W[4], *V[4];
        VPVertexStruct *a = w->PVertex, *b = v->PVertex;
        for (int k = 0; k < 4; k++) {
            if (a == nullptr || b == nullptr)
                return; // not quads: nothing to join
            W[k] = a, V[k] = b;
            a = a->Pnext, b = b->Pnext;
        }
        // The kernel's tube quads run start i, start i+1, end i+1, end i: the
        // new tube's start corners meet the previous tube's end corners of
        // the same index, each moved along its own generator.
        double t1[3], t2[3];
        // Each generator is measured before its corners move. The second join uses corners 0 and
        // 3, which the first join leaves alone.
        for (int k = 0; k < 3; k++) {
            t1[k] = W[2]->Coord[k] - W[1]->Coord[k];
            t2[k] = V[2]->Coord[k] - V[1]->Coord[k];
        }
        AMSimJoinEdgeEnds(Sim, W[1]->Coord, t1, V[2]->Coord, t2);
        for (int k = 0; k < 3; k++) {
            t1[k] = W[3]->Coord[k] - W[0]->Coord[k];
            t2[k] = V[3]->Coord[k] - V[0]->Coord[k];
        }
        AMSimJoinEdgeEnds(Sim, W[0]->Coord, t1, V[3]->Coord, t2);
    }
}

void Midpoint(double P1[3], double P2[3])
{
    for (int k = 0; k < 3; k++)
        P1[k] = P2[k] = (P1[k] + P2[k]) * 0.5;
}

} // namespace

// Tells whether a part orientation in degrees leaves the ranges of the machine's axes; the limits
// themselves count as inside. C alone is wrapped, by one turn: -90 is tested as 270 and so fits a
// range of 0 to 360, while A and B are compared as they come.
bool AMSimAnglesOutside(const double ARange[2], const double BRange[2], const double CRange[2],
                        const double Orient[3])
{
    const double c = Orient[2] < 0.0 ? Orient[2] + 360.0 : Orient[2];
    return Orient[0] < ARange[0] || Orient[0] > ARange[1] || Orient[1] < BRange[0] ||
           Orient[1] > BRange[1] || c < CRange[0] || c > CRange[1];
}

// Gives Obj the colour, transparency and index of a tool row. It also sets Sim->RelSpeed, so the
// call changes how far the next idle call advances, not just how Obj looks.
void AMSimSetToolAttrs(VrnMdlrAMSimStruct *Sim, VPObjectStruct *Obj, int ToolIdx)
{
    const AMSimDisplayRow row = Sim->Data->Row(ToolIdx);
    const int r = static_cast<int>(row.R), g = static_cast<int>(row.G), b = static_cast<int>(row.B);
    AttrIDSetObjectRGBColor(Obj, r, g, b);
    char text[48];
    std::snprintf(text, sizeof(text), "%d,%d,%d", r, g, b);
    AttrIDSetObjectStrAttrib(Obj, kAttrColourText, text);
    AttrIDSetObjectRealAttrib(Obj, kAttrTransp, row.Transp);
    AttrIDSetObjectIntAttrib(Obj, kAttrToolIdx, ToolIdx);
    Sim->RelSpeed = row.RelSpd;
}

void AMSimShowTempObj(VrnMdlrAMSimStruct *Sim, VPObjectStruct *Obj, bool Track)
{
    // An empty object is not handed to the display yet. Callers simply call again after adding
    // geometry, and the first call that finds polygons registers it.
    if (Obj == nullptr || Obj->U.Pl == nullptr)
        return;
    if (!Shown(Sim, Obj)) {
        KelmoMdlrDllAddTempDisplayObject(Sim->FI, Obj, true, 2, 1, false);
        Sim->Shown.push_back(Obj);
        // Tracked objects get the part's matrix in FlushContainer. The head cone is passed with
        // Track false and so does not turn with the part.
        if (Track)
            Sim->TempObjs.push_back(Obj);
    }
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(Sim->FI, Obj)) {
        const bool on = true;
        // The object's polygon list changes behind the display's back, so its cached drawing has
        // to be marked as out of date.
        KelmoMdlrDllSetOGLProp(Sim->FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
    }
}

// Takes Obj out of both lists and frees it, through the display if it was shown, directly if not.
// The caller must drop its own pointer afterwards.
void AMSimRemoveTempObj(VrnMdlrAMSimStruct *Sim, VPObjectStruct *Obj)
{
    Forget(Sim->TempObjs, Obj);
    if (Shown(Sim, Obj)) {
        Forget(Sim->Shown, Obj);
        KelmoMdlrDllRemoveTempDisplayObject(Sim->FI, Obj, true);
    } else {
        VPFreeObject(Obj);
    }
}

void AMSimClearTempObjs(VrnMdlrAMSimStruct *Sim)
{
    if (Sim->FI != nullptr)
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(Sim->FI, true);
    // What was never shown is still ours.
    for (VPObjectStruct **obj : {&Sim->G0Geom, &Sim->G1Geom, &Sim->G0GeomAll, &Sim->G1GeomAll,
                                 &Sim->PrintBed, &Sim->PrintHeadCone})
        if (*obj != nullptr && !Shown(Sim, *obj))
            VPFreeObject(*obj);
    // The current containers are in these lists too and were dealt with just above, so they are
    // skipped to avoid a second free. The comparison needs their old pointers, which is why the
    // members are cleared after this loop.
    for (std::vector<VPObjectStruct *> *list : {&Sim->G0Containers, &Sim->G1Containers})
        for (VPObjectStruct *obj : *list)
            if (obj != nullptr && obj != Sim->G0Geom && obj != Sim->G1Geom && !Shown(Sim, obj))
                VPFreeObject(obj);
    Sim->G0Geom = Sim->G1Geom = Sim->G0GeomAll = Sim->G1GeomAll = nullptr;
    Sim->PrintBed = Sim->PrintHeadCone = nullptr;
    Sim->G0Containers.clear();
    Sim->G1Containers.clear();
    Sim->Shown.clear();
    Sim->TempObjs.clear();
}

// Starts a playback with one empty container of each kind. It overwrites the container pointers
// without freeing them, so AMSimClearTempObjs has to come first if a playback exists. The bed and
// cone are sized from NCGeom and are left out while that is null.
void AMSimInitGeom(VrnMdlrAMSimStruct *Sim)
{
    VrnMdlrAMSimLclClass *data = Sim->Data;
    Sim->G0Geom = NewContainer(false, 0);
    Sim->G1Geom = NewContainer(true, 0);
    AMSimSetToolAttrs(Sim, Sim->G1Geom, 7);
    Sim->G0GeomAll = VPGenPolylineObject("G0PllnsAll", nullptr, nullptr);
    Sim->G1GeomAll = VPGenPolyObject("G1PlgnsAll", nullptr, nullptr);
    Sim->G0Containers.assign(1, Sim->G0Geom);
    Sim->G1Containers.assign(1, Sim->G1Geom);
    Sim->CurToolIdx = -1;
    Sim->PrevMotionType = 7;
    // Must follow the AMSimSetToolAttrs call above, which left the relative speed of row 7 here.
    Sim->RelSpeed = 1.0;
    Unset(Sim->PrevPos);
    Unset(Sim->PrevDir);
    std::fill(Sim->PrevNrml, Sim->PrevNrml + 3, 0.0);
    std::fill(Sim->PrevBiNrml, Sim->PrevBiNrml + 3, 0.0);
    Sim->G1Count = Sim->G0Count = 0;
    if (data->DrawPrintBed && Sim->PrintBed == nullptr)
        AMSimMakePrintBed(Sim);
    AMSimShowTempObj(Sim, Sim->PrintBed, true);
    if (data->DrawHeadCone && Sim->PrintHeadCone == nullptr)
        AMSimMakeHeadCone(Sim);
    AMSimShowTempObj(Sim, Sim->PrintHeadCone, false);
}

// Releases what belongs to the loaded file: its geometry, the parser and the line list. The
// containers are not freed here, so AMSimReset runs AMSimClearTempObjs before it.
void AMSimFreeAll(VrnMdlrAMSimStruct *Sim)
{
    if (Sim->NCGeom != nullptr)
        VPFreeObject(Sim->NCGeom);
    for (VPObjectStruct **obj : {&Sim->PrintBed, &Sim->PrintHeadCone})
        if (*obj != nullptr && !Shown(Sim, *obj))
            VPFreeObject(*obj);
    if (Sim->Parser != nullptr)
        VPNCGCodeParserFree(Sim->Parser);
    Sim->NCGeom = Sim->PrintBed = Sim->PrintHeadCone = nullptr;
    Sim->Parser = nullptr;
    Sim->NumLines = Sim->CurLine = Sim->G1Count = Sim->G0Count = 0;
    Sim->TempObjs.clear();
    Sim->Lines.clear();
}

// The display is emptied first, while Sim->Shown still tells which objects the display owns. State
// 2 keeps the idle function from advancing.
void AMSimReset(VrnMdlrAMSimStruct *Sim)
{
    AMSimClearTempObjs(Sim);
    Sim->Data->State = 2;
    Sim->Data->AnimCtrl = 0.0;
    Sim->Data->GCodeLines->Reset(0, VRN_MDLR_STRING_TABLE_EXPR);
    AMSimFreeAll(Sim);
}

void AMSimMakePrintBed(VrnMdlrAMSimStruct *Sim)
{
    if (Sim->NCGeom == nullptr)
        return;
    const double s = Sim->Data->ScaleXYZ;
    GMBBBboxStruct box{};
    GMBBComputeBboxObject(Sim->NCGeom, &box, 0);
    // The box is in file units and is scaled here. The disc starts 0.1 below the lowest point and
    // is 0.1 thick, so its top touches the bottom of the part.
    const double centre[3] = {(box.Min[0] + box.Max[0]) / 2 * s, (box.Min[1] + box.Max[1]) / 2 * s,
                              box.Min[2] * s - 0.1};
    // The wider of the X and Y extents plus 30 percent. A part of 100 by 60 at scale 0.03 gives
    // 100 * 0.03 * 1.3 = 3.9, hence a radius of 1.95.
    const double diameter = std::max(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]) * s * 1.3;
    const double axis[3] = {0.0, 0.0, 0.1};
    // The resolution is a setting shared by all primitives, so the old value is put back after the
    // call; otherwise the swept tubes would change their number of sides.
    const int old = PrimSetResolution(8);
    if (Sim->PrintBed != nullptr && !Shown(Sim, Sim->PrintBed))
        VPFreeObject(Sim->PrintBed);
    Sim->PrintBed = PrimGenCYLINObject(centre, axis, diameter / 2, 3);
    PrimSetResolution(old);
    if (Sim->PrintBed != nullptr) {
        const AMSimDisplayRow row = Sim->Data->Row(kRowBS);
        AttrIDSetObjectRGBColor(Sim->PrintBed, static_cast<int>(row.R), static_cast<int>(row.G),
                                static_cast<int>(row.B));
        AttrIDSetObjectRealAttrib(Sim->PrintBed, kAttrTransp, row.Transp);
    }
}

void AMSimMakeHeadCone(VrnMdlrAMSimStruct *Sim)
{
    if (Sim->NCGeom == nullptr)
        return;
    const double s = Sim->Data->ScaleXYZ;
    GMBBBboxStruct box{};
    GMBBComputeBboxObject(Sim->NCGeom, &box, 0);
    const double h = std::max({box.Max[0] - box.Min[0], box.Max[1] - box.Min[1],
                               box.Max[2] - box.Min[2]});
    // The angle is taken between the axis and the side. With a largest extent of 100, scale 0.03
    // and 30 degrees, the cone is 3 high and 100 * 0.577 * 0.03 = 1.73 in radius.
    const double radius = h * std::tan(Sim->Data->ApexAngle * kDegToRad) * s;
    // The base is at height s * h and the axis points down by the same amount, so the tip is at
    // the origin and a plain translation puts it on the tool position.
    const double centre[3] = {0.0, 0.0, s * h}, axis[3] = {0.0, 0.0, -s * h};
    const int old = PrimSetResolution(30);
    if (Sim->PrintHeadCone != nullptr && !Shown(Sim, Sim->PrintHeadCone))
        VPFreeObject(Sim->PrintHeadCone);
    Sim->PrintHeadCone = PrimGenCONEObject(centre, axis, radius, 3);
    PrimSetResolution(old);
    if (Sim->PrintHeadCone != nullptr) {
        const AMSimDisplayRow row = Sim->Data->Row(0);
        AttrIDSetObjectRGBColor(Sim->PrintHeadCone, static_cast<int>(row.R),
                                static_cast<int>(row.G), static_cast<int>(row.B));
        AttrIDSetObjectRealAttrib(Sim->PrintHeadCone, kAttrTransp, row.Transp);
    }
}

// Removes the bed and, if On, builds it anew, so the current scale and display row take effect.
// The pointer is cleared in between because AMSimMakePrintBed looks at the old one.
void AMSimShowPrintBed(VrnMdlrAMSimStruct *Sim, bool On)
{
    if (Sim->PrintBed != nullptr) {
        AMSimRemoveTempObj(Sim, Sim->PrintBed);
        Sim->PrintBed = nullptr;
    }
    if (On) {
        AMSimMakePrintBed(Sim);
        AMSimShowTempObj(Sim, Sim->PrintBed, true);
    }
}

// Pos is in scaled coordinates; with null the tip stays at the origin. AMSimIdleFunc rebuilds the
// cone this way at each move when the print location is not fixed.
void AMSimShowHeadCone(VrnMdlrAMSimStruct *Sim, bool On, const double *Pos)
{
    if (Sim->PrintHeadCone != nullptr) {
        AMSimRemoveTempObj(Sim, Sim->PrintHeadCone);
        Sim->PrintHeadCone = nullptr;
    }
    if (!On)
        return;
    AMSimMakeHeadCone(Sim);
    if (Sim->PrintHeadCone != nullptr && Pos != nullptr) {
        VornHmgnMatType m;
        MatGenMatTrans(Pos[0], Pos[1], Pos[2], m);
        GMTransformObjectInPlace(Sim->PrintHeadCone, m);
    }
    AMSimShowTempObj(Sim, Sim->PrintHeadCone, false);
}

// Builds the matrix that places the part for one tool position. Pos is in file units and is scaled
// here, unlike the positions given to AMSimAddMotion. With FixPrintLocation the tool position is
// carried to the origin and stays there; without it the part turns about that position where it
// is.
void AMSimOrientMatrix(VrnMdlrAMSimStruct *Sim, const double Pos[3], const double Orient[3],
                       VornHmgnMatType Mat)
{
    const VrnMdlrAMSimLclClass *data = Sim->Data;
    const double s = data->ScaleXYZ;
    VornHmgnMatType t, tmp;
    if (std::fabs(Orient[0]) < 1e-5 && std::fabs(Orient[1]) < 1e-5 && std::fabs(Orient[2]) < 1e-5) {
        if (data->FixPrintLocation)
            MatGenMatTrans(-Pos[0] * s, -Pos[1] * s, -Pos[2] * s, Mat);
        else
            MatGenUnitMat(Mat);
    } else {
        VornHmgnMatType rx, ry, rz;
        MatGenMatRotX1(Orient[0] * kDegToRad, rx);
        MatGenMatRotY1(Orient[1] * kDegToRad, ry);
        MatGenMatRotZ1(Orient[2] * kDegToRad, rz);
        // Stands for order AC, which the default case below relies on.
        double(*r1)[4] = rx, (*r2)[4] = rz;
        switch (data->RotOrder) {
        case 1: r1 = rx, r2 = ry; break;
        case 2: r1 = rx, r2 = rz; break;
        case 3: r1 = ry, r2 = rz; break;
        case 4: r1 = ry, r2 = rx; break;
        case 5: r1 = rz, r2 = rx; break;
        case 6: r1 = rz, r2 = ry; break;
        default:
            KelmoMdlrDllPrintf(Sim->FI, 1, "No rotation orders selected.  Default to AC.\n");
            break;
        }
        MatGenMatTrans(-Pos[0] * s, -Pos[1] * s, -Pos[2] * s, t);
        // The left factor acts first: the position moves to the origin, then come the first and
        // the second rotation of the chosen order.
        MatMultTwo4by4(tmp, t, r1);
        MatMultTwo4by4(Mat, tmp, r2);
        if (!data->FixPrintLocation) {
            MatGenMatTrans(Pos[0] * s, Pos[1] * s, Pos[2] * s, t);
            MatMultTwo4by4(tmp, Mat, t);
            std::copy(&tmp[0][0], &tmp[0][0] + 16, &Mat[0][0]);
        }
    }
    // Applied last, after the rotations, so the offset runs along the fixed Z axis and not along
    // the turned part's own.
    MatGenMatTrans(0.0, 0.0, -data->ZOffset * s, t);
    MatMultTwo4by4(tmp, Mat, t);
    std::copy(&tmp[0][0], &tmp[0][0] + 16, &Mat[0][0]);
}

// Moves P1 and P2 to one common point so that two tube edges meet. Normally this is the midpoint
// of the closest points of the two edge lines, which gives a mitred corner.
void AMSimJoinEdgeEnds(VrnMdlrAMSimStruct *Sim, double P1[3], const double T1[3], double P2[3],
                       const double T2[3])
{
    const double a = Sim->Data->Radius * Sim->Data->ScaleXYZ * 0.1;
    // Takes the plain midpoint for turns of 90 degrees or more and for edges shorter than a tenth
    // of the scaled radius, where the lines could meet far from the corner. Radius 0.5 at scale
    // 0.03 gives a limit of 0.0015.
    if (Dot(T1, T2) <= 0.0 || a * a > Dot(T1, T1) || a * a > Dot(T2, T2)) {
        Midpoint(P1, P2);
        return;
    }
    double t1[3] = {T1[0], T1[1], T1[2]}, t2[3] = {T2[0], T2[1], T2[2]};
    Normalise(t1);
    Normalise(t2);
    // Lines within about a quarter of a degree of each other have no well-defined closest points,
    // so the midpoint is used again.
    if (Dot(t1, t2) > 0.99999) {
        Midpoint(P1, P2);
        return;
    }
    double c1[3], c2[3], u1, u2;
    GM2PointsFromLineLine(P1, t1, P2, t2, c1, &u1, c2, &u2);
    for (int k = 0; k < 3; k++)
        P1[k] = P2[k] = (c1[k] + c2[k]) * 0.5;
}

// Lays the geometry of one move from PrevPos to Pos, both scaled, or takes geometry back when Dt
// is zero or negative. A move of type 3 becomes a tube, and one of type 2, or a vertical one of
// type 3, becomes a line. Returns a container opened for a new tool, otherwise null; the caller
// must pass it to AMSimCommitStep, which makes it current.
VPObjectStruct *AMSimAddMotion(VrnMdlrAMSimStruct *Sim, int MotionType, double Dt, double Time,
                               const double Pos[3], int ToolIdx)
{
    VrnMdlrAMSimLclClass *data = Sim->Data;
    if (Dt <= 0.0) {
        PopContainers(Sim, true, Time);
        if (data->DrawG0Lines)
            PopContainers(Sim, false, Time);
        // The collected copies carry the same laying times and are cut back to the same moment as
        // the containers.
        PopFrom(Sim->G1GeomAll, Time);
        PopFrom(Sim->G0GeomAll, Time);
        // Back at the start, so the whole playback is set up afresh. The G0 count is ignored when
        // lines are not drawn, since PopContainers did not run for them.
        if (Sim->G1Count < 0 && (!data->DrawG0Lines || Sim->G0Count < 0)) {
            AMSimClearTempObjs(Sim);
            AMSimInitGeom(Sim);
        } else {
            Sim->G1Geom = Sim->G1Count >= 0 ? Sim->G1Containers.back() : nullptr;
            Sim->G0Geom = Sim->G0Count >= 0 ? Sim->G0Containers.back() : nullptr;
        }
        return nullptr;
    }
    EnsureContainers(Sim);
    const double s = data->ScaleXYZ;
    // A type 3 move whose X and Y stay within 1e-5 is drawn as a line and not as a tube.
    const bool vertical = MotionType == 3 && std::fabs(Pos[0] - Sim->PrevPos[0]) < 1e-5 &&
                          std::fabs(Pos[1] - Sim->PrevPos[1]) < 1e-5;
    VPObjectStruct *opened = nullptr;
    if (MotionType == 3 && !vertical) {
        if (ToolIdx < 0 || ToolIdx >= VRN_MDLR_AM_SIM_NUM_OF_TOOLS) {
            KelmoMdlrDllPrintf(Sim->FI, 1, "NC parser: Invalid tool detected (t%d), using t0 instead.\n",
                               ToolIdx);
            ToolIdx = 0;
        }
        if (ToolIdx != Sim->CurToolIdx) {
            // For the first tool the open container has no tubes yet and just takes on the tool's
            // look. A later change needs a new container, as colour and tool index belong to the
            // object.
            if (Sim->CurToolIdx == -1) {
                AMSimSetToolAttrs(Sim, Sim->G1Geom, ToolIdx);
            } else {
                Sim->G1Count++;
                opened = NewContainer(true, Sim->G1Count);
                AMSimSetToolAttrs(Sim, opened, ToolIdx);
            }
            Sim->CurToolIdx = ToolIdx;
        }
        double dir[3] = {Pos[0] - Sim->PrevPos[0], Pos[1] - Sim->PrevPos[1], Pos[2] - Sim->PrevPos[2]};
        double tvec[3] = {0, 0, 0};
        // Makes a normal from scratch by crossing the coordinate axis least aligned with dir,
        // which cannot be parallel to a non-zero dir. For dir (3, 1, 0) that is Z, giving (-1, 3,
        // 0).
        const auto axisFrame = [&] {
            std::fill(tvec, tvec + 3, 0.0);
            tvec[GMVecMinAbsValueIndex(dir)] = 1.0;
            Cross(Sim->PrevNrml, tvec, dir);
        };
        if (!IsSet(Sim->PrevDir)) {
            axisFrame();
        } else {
            // The two products project the previous normal onto the plane across dir. The frame
            // thus turns as little as possible between tubes, and their corners line up for
            // Stitch.
            Cross(tvec, Sim->PrevNrml, dir);
            Cross(Sim->PrevNrml, dir, tvec);
        }
        // The projection vanishes when the old normal is parallel to the new direction; then a
        // fresh frame is made.
        if (Dot(Sim->PrevNrml, Sim->PrevNrml) > 1e-28)
            Normalise(Sim->PrevNrml);
        else
            axisFrame();
        const double length = std::sqrt(Dot(dir, dir));
        const double origin[3] = {0, 0, 0}, zdir[3] = {0, 0, length};
        VPObjectStruct *cyl = PrimGenCYLINObject(origin, zdir, data->Radius * s, 0);
        double binrml[3];
        Cross(binrml, dir, Sim->PrevNrml);
        // Keeps the binormal on the side of the previous one, so that the tube does not start half
        // a turn away.
        if (Dot(Sim->PrevBiNrml, binrml) < 0.0)
            binrml[0] = -binrml[0], binrml[1] = -binrml[1], binrml[2] = -binrml[2];
        std::copy(binrml, binrml + 3, Sim->PrevBiNrml);
        if (cyl != nullptr) {
            VornHmgnMatType frame, move, mat;
            // The tube was built along Z from the origin. It is first turned to dir and then moved
            // to the previous position.
            GMGenMatrixZ2Dir2(frame, dir, binrml);
            MatGenMatTrans(Sim->PrevPos[0], Sim->PrevPos[1], Sim->PrevPos[2], move);
            MatMultTwo4by4(mat, frame, move);
            GMTransformObjectInPlace(cyl, mat);
            for (VPPolygonStruct *pl = cyl->U.Pl; pl != nullptr; pl = pl->Pnext)
                AttrIDSetRealAttrib(&pl->Attr, kAttrLaidAt, Time);
            // A tube of a new tool goes straight into the opened container. G1Geom is still the
            // old tool's at this point, so no stitching is done across a tool change.
            VPObjectStruct *into = opened != nullptr ? opened : Sim->G1Geom;
            if (opened == nullptr && Sim->G1Geom->U.Pl != nullptr && Sim->PrevMotionType == 3 &&
                data->StitchPolys)
                Stitch(Sim, cyl, Sim->G1Geom);
            into->U.Pl = VPAppendPolyLists(cyl->U.Pl, into->U.Pl);
            // The polygons now belong to the container; without this, freeing the tube object
            // would free them too.
            cyl->U.Pl = nullptr;
            VPFreeObject(cyl);
        }
        std::copy(dir, dir + 3, Sim->PrevDir);
    } else if (data->DrawG0Lines && (vertical || MotionType == 2)) {
        VPVertexStruct *end = VPAllocVertex2(nullptr);
        VPVertexStruct *start = VPAllocVertex2(end);
        std::copy(Sim->PrevPos, Sim->PrevPos + 3, start->Coord);
        std::copy(Pos, Pos + 3, end->Coord);
        VPPolygonStruct *line = VPAllocPolygon(0, start, nullptr);
        // A line breaks the chain of tubes, so the next one starts with a fresh frame.
        Unset(Sim->PrevDir);
        const AMSimDisplayRow row = data->Row(vertical ? kRowFI : kRowFO);
        AttrIDSetRGBColor(&line->Attr, static_cast<int>(row.R), static_cast<int>(row.G),
                          static_cast<int>(row.B));
        Sim->RelSpeed = row.RelSpd;
        AttrIDSetRealAttrib(&line->Attr, kAttrLaidAt, Time);
        line->Pnext = Sim->G0Geom->U.Pl;
        Sim->G0Geom->U.Pl = line;
    }
    // After a vertical move the type of the move before it is kept, and the stitch test of the
    // next tube reads that.
    if (!vertical)
        Sim->PrevMotionType = MotionType;
    return opened;
}

// Closes a forward step after AMSimAddMotion. The counts are raised before FlushContainer, which
// uses them as the index of the new container; for NewG1 AMSimAddMotion has already done so. NewG1
// is installed first, so the size test and the last flush see the new tool's container.
void AMSimCommitStep(VrnMdlrAMSimStruct *Sim, VPObjectStruct *NewG1, VornHmgnMatType Mat,
                     const double Orient[3], int ToolIdx)
{
    EnsureContainers(Sim);
    if (VPPolyListLen(Sim->G0Geom->U.Pl) >= kAMSimContainerSize)
        Sim->G0Count++;
    Sim->G0Geom = FlushContainer(Sim, nullptr, Sim->G0Geom, Sim->G0GeomAll, false, Sim->G0Count,
                                 Mat, Orient, ToolIdx);
    if (NewG1 != nullptr)
        Sim->G1Geom = FlushContainer(Sim, NewG1, Sim->G1Geom, Sim->G1GeomAll, true, Sim->G1Count,
                                     Mat, Orient, ToolIdx);
    if (VPPolyListLen(Sim->G1Geom->U.Pl) >= kAMSimContainerSize)
        Sim->G1Count++;
    Sim->G1Geom = FlushContainer(Sim, nullptr, Sim->G1Geom, Sim->G1GeomAll, true, Sim->G1Count,
                                 Mat, Orient, ToolIdx);
}

// Builds the result from copies, so the playback can go on and keeps its own geometry. It holds
// one object of lines, if there are any, and one object for each tool that laid something.
VPObjectStruct *AMSimMakeResult(VrnMdlrAMSimStruct *Sim)
{
    VPObjectStruct *result = VPGenListObject(Sim->Data->GetName(), nullptr, nullptr);
    if (result == nullptr)
        return nullptr;
    VPPolygonStruct *lines = nullptr;
    if (Sim->G0Geom != nullptr)
        lines = VPCopyPolygonList(Sim->G0Geom->U.Pl);
    if (Sim->G0GeomAll != nullptr)
        lines = VPAppendPolyLists(lines, VPCopyPolygonList(Sim->G0GeomAll->U.Pl));
    if (lines != nullptr)
        VPListObjectAppend(result, VPGenPolylineObject("G0Pllns", lines, nullptr));

    VPObjectStruct *byTool[VRN_MDLR_AM_SIM_NUM_OF_TOOLS];
    for (VPObjectStruct *&obj : byTool)
        obj = VPGenPolyObject("G1Plgns", nullptr, nullptr);
    VPPolygonStruct *polys = nullptr;
    // The open container has not been copied to G1GeomAll by a flush, so it is added here and
    // tagged as FlushContainer would do.
    if (Sim->G1Geom != nullptr) {
        polys = VPCopyPolygonList(Sim->G1Geom->U.Pl);
        const int tag = std::clamp(AttrIDGetObjectIntAttrib(Sim->G1Geom, kAttrToolIdx), 0, 7);
        for (VPPolygonStruct *pl = polys; pl != nullptr; pl = pl->Pnext)
            AttrIDSetIntAttrib(&pl->Attr, kAttrToolIdx, tag);
    }
    if (Sim->G1GeomAll != nullptr)
        polys = VPAppendPolyLists(polys, VPCopyPolygonList(Sim->G1GeomAll->U.Pl));
    while (polys != nullptr) {
        VPPolygonStruct *pl = polys;
        polys = pl->Pnext;
        // The clamp keeps the tag a valid index into byTool whatever the attribute holds.
        const int tag = std::clamp(AttrIDGetIntAttrib(pl->Attr, kAttrToolIdx), 0, 7);
        pl->Pnext = byTool[tag]->U.Pl;
        byTool[tag]->U.Pl = pl;
    }
    for (int tool = 0; tool < VRN_MDLR_AM_SIM_NUM_OF_TOOLS; tool++) {
        if (byTool[tool]->U.Pl == nullptr) {
            VPFreeObject(byTool[tool]);
            continue;
        }
        AMSimSetToolAttrs(Sim, byTool[tool], tool);
        VPListObjectAppend(result, byTool[tool]);
    }
    return result;
}

// Called repeatedly while idle: advances the traversal, lays or removes geometry, and updates the
// panel. It does nothing until a parser exists, and a State other than 0 leaves the remaining
// rounds empty.
void AMSimIdleFunc(void *SimPtr)
{
    auto *sim = static_cast<VrnMdlrAMSimStruct *>(SimPtr);
    VrnMdlrAMSimLclClass *data = sim->Data;
    if (sim->Parser == nullptr)
        return;
    // Fixed for this call, so a tool change inside the loop affects the speed from the next call
    // on. Speed 100 at relative speed 1 gives 3: three rounds, each advancing by 3 times
    // SpeedFactor. A value of 2.4 also gives three rounds.
    const double steps = data->Speed * sim->RelSpeed * 0.03;
    for (int count = 0; steps > count; count++) {
        if (data->State != 0)
            continue;
        const double dt = steps * data->SpeedFactor;
        double time = 0.0, position[3], orient[3];
        VPNCGCodeStepInfoStruct info{};
        const double r = VPNCGCodeTraverseTime(sim->Parser, dt, &time, position, orient, &info);
        VornHmgnMatType mat;
        AMSimOrientMatrix(sim, position, orient, mat);
        if (info.Radius != 0.0 && std::fabs(info.Radius - data->Radius) >= 1e-5) {
            data->Radius = info.Radius;
            // A radius given by the file replaces the user's one and is written back to the panel.
            // The 16 is the zero-based place of "Radius" in kAMSimParams.
            KelmoMdlrDllSetInputParameter(sim->FI, 16, &data->Radius);
        }
        const double current[3] = {position[0] * data->ScaleXYZ, position[1] * data->ScaleXYZ,
                                   position[2] * data->ScaleXYZ};
        sim->CurLine = info.LineNumber;
        // The first round has no previous position and just records one. Rounds that move less
        // than 1e-5 in every axis lay nothing.
        if (IsSet(sim->PrevPos) && (std::fabs(current[0] - sim->PrevPos[0]) >= 1e-5 ||
                                    std::fabs(current[1] - sim->PrevPos[1]) >= 1e-5 ||
                                    std::fabs(current[2] - sim->PrevPos[2]) >= 1e-5)) {
            // The move of this round is still laid; the stop takes effect from the next round.
            if (data->SingleStep && sim->LineChanged)
                data->State = 2;
            VPObjectStruct *newG1 =
                AMSimAddMotion(sim, info.MotionType, dt, time, current, info.ToolIndex);
            // Going backward, PopContainers has refreshed the display itself, and the current
            // containers may be null.
            if (dt > 0.0)
                AMSimCommitStep(sim, newG1, mat, orient, info.ToolIndex);
            if (data->DrawHeadCone && !data->FixPrintLocation) {
                AMSimShowHeadCone(sim, false, nullptr);
                AMSimShowHeadCone(sim, true, current);
            }
            // The redraw at the end runs only in State 0, so a step that has just stopped must be
            // drawn here.
            if (data->State == 2)
                KelmoMdlrDllRedrawScreen(sim->FI);
            data->AnimCtrl = AMSimProgress(sim->CurLine, sim->NumLines);
            // The 4 is the zero-based place of "Animation Control" in kAMSimParams.
            KelmoMdlrDllSetInputParameter(sim->FI, 4, &data->AnimCtrl);
        }
        AMSimUpdateLinesList(sim);
        std::copy(current, current + 3, sim->PrevPos);
        // A negative return ends the run: State becomes 1, and the part is put back to zero
        // rotation for the final view.
        if (r < 0.0) {
            data->State = 1;
            const double zero[3] = {0, 0, 0};
            AMSimOrientMatrix(sim, position, zero, mat);
            AMSimCommitStep(sim, nullptr, mat, zero, info.ToolIndex);
            KelmoMdlrDllRedrawScreen(sim->FI);
        }
    }
    if (data->State == 0)
        KelmoMdlrDllRedrawScreen(sim->FI);
}
