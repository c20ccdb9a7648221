/*
 * Turns a hand-tracking payload into cursors on the screen. Prepare fills the cursor list, the
 * subtitle list and the depth box once; Show then handles each event, first writing pointers to
 * those shared objects into the payload, then building transformed copies from them and putting
 * these in place of the previous display. The payload carries the parts from one step to the next,
 * so assignment has to come before building. While a list is not loaded its pointers are null, and
 * the display simply lacks those parts.
 */
#include "VrnMdlrSpatialCursors.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "VrnDspDbCameraParams.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrResults.h"
#include "VrnMdlrSceneQueries.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"
#include "prim.h"
#include "vp.h"

namespace
{

// The kernel string attribute naming a texture image; the unselectable flag.
constexpr int kTextureAttribute = 521;
constexpr int kUnselectableAttribute = 25;
// The cursor's size is relative to the eye's distance over sqrt(3).
constexpr double kSqrt3 = 1.7320507764816284;
// The box is centred on the local Z axis, since -0.0075 + 0.015 = 0.0075, and runs from z = 0 to z
// = 5 before the cursor's scale is applied.
constexpr double kBoxCorner = -0.0075;
constexpr double kBoxWidth = 0.015;
constexpr double kBoxHeight = 5.0;
constexpr double kPi = 3.14159265358979323846;

using SpatialEvent = VrnMdlrSpatialMMouseEventStruct;

// The payload's bytes as the shared record (they may sit at any address).
SpatialEvent EventOf(const unsigned char *Payload)
{
    SpatialEvent event;
    std::memcpy(&event, Payload, sizeof event);
    return event;
}

int HandCount(const SpatialEvent &Event)
{
    // The count comes from the payload and bounds loops over fixed arrays, so it is clamped at
    // both ends: -1 gives 0, and a count above the maximum gives the maximum.
    const int32_t count = Event.NumOfEvents;
    return count < 0 ? 0 : (count > kVrnMdlrSpatialMaxHands ? kVrnMdlrSpatialMaxHands : count);
}

// The first two hands swap sides for a left-handed user.
bool Swapped(const SpatialEvent &Event, int Hand)
{
    return Event.LeftHanded != 0 && Hand < 2;
}

// Every texture name of Object (lists recursively) made a full path below Folder.
void MakeTexturesFull(VPObjectStruct *Object, const std::string &Folder)
{
    if (Object == nullptr)
        return;
    // The folder is prepended unconditionally, so a second pass over the same tree would prefix it
    // twice; LoadCursors runs this on a list it has just read.
    if (const char *texture = AttrIDGetObjectStrAttrib(Object, kTextureAttribute)) {
        const std::string full = Folder + "/" + texture;
        AttrIDSetObjectStrAttrib(Object, kTextureAttribute, full.c_str());
    }
    if (Object->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Object, i); i++)
            MakeTexturesFull(member, Folder);
}

VPObjectStruct *ReadFile(const std::string &Path)
{
    if (!std::filesystem::is_regular_file(Path))
        return nullptr;
    const char *names[1] = {Path.c_str()};
    return VPGetDataFiles(names, 1, FALSE, FALSE);
}

// A placed copy of Part for the display, named Base with its hand's side.
VPObjectStruct *Placed(const VPObjectStruct *Part, VornHmgnMatType Placement, const char *Base,
                       int Hand, bool LeftHanded)
{
    VPObjectStruct *copy = Part != nullptr ? GMTransformObject(Part, Placement) : nullptr;
    if (copy == nullptr)
        return nullptr;
    AttrIDSetObjectIntAttrib(copy, kUnselectableAttribute, 1);
    VPSetObjectName(copy, VrnMdlrSpatialPartName(Base, Hand, LeftHanded).c_str());
    return copy;
}

} // namespace

int VrnMdlrSpatialCursorIndex(int Code, int Parity)
{
    // Parity fills bit 0 and the code adds 2 or 4, so the list file must hold its cursors as pairs
    // in this order: code 3 with parity 1 gives 1 | 4 = 5, the sixth entry.
    switch (Code) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
        return Parity | 2;
    case 3:
        return Parity | 4;
    default:
        return Parity;
    }
}

std::string VrnMdlrSpatialPartName(const char *Base, int Hand, bool LeftHanded)
{
    const bool left = LeftHanded ? Hand % 2 == 0 : Hand % 2 == 1;
    return std::string(Base) + (left ? "_LEFT_" : "_RIGHT_") + std::to_string(Hand / 2 + 1);
}

VrnMdlrSpatialCursorsClass::~VrnMdlrSpatialCursorsClass()
{
    VPFreeObject(CursorList);
    VPFreeObject(SubtitleList);
    VPFreeObject(DepthBox);
}

std::string VrnMdlrSpatialCursorsClass::AuxiliaryPath(const char *Relative) const
{
    const VrnMdlrSystemPropsStruct *props = VrnMdlrGetKelmoSystemProps(nullptr);
    const char *folder = props->AuxiliaryDir != nullptr ? props->AuxiliaryDir : "";
    char found[1024] = {};
    const char *resolved = searchpath(folder, found);
    std::string path = resolved != nullptr ? resolved : folder;
    return Relative != nullptr ? path + "/" + Relative : path;
}

bool VrnMdlrSpatialCursorsClass::LoadCursors(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrGetKelmoSystemProps(FI);
    VPObjectStruct *cursors = ReadFile(AuxiliaryPath(kVrnMdlrCursorListFile));
    if (cursors == nullptr) {
        VrnMdlrClass::PrintLine(FI, 2, "Cursors file not found.\n");
        return false;
    }
    MakeTexturesFull(cursors, AuxiliaryPath(nullptr));
    // The old list is freed only once its replacement is complete, so a failed load leaves the
    // earlier cursors in use.
    VPFreeObject(CursorList);
    CursorList = cursors;
    return true;
}

bool VrnMdlrSpatialCursorsClass::LoadSubtitles(VrnMdlrFuncInfoStruct *FI)
{
    VPObjectStruct *rectangle = ReadFile(AuxiliaryPath(kVrnMdlrSubtitleRectFile));
    if (rectangle == nullptr) {
        VrnMdlrClass::PrintLine(FI, 2, "Subtitles file not found.\n");
        return false;
    }
    char **table = nullptr;
    VornConfigStruct setup[1] = {{"Subtitles", "", &table, VORN_CFG_STRING_LIST}};
    const std::string tablePath = AuxiliaryPath(kVrnMdlrSubtitleTableFile);
    bool good = std::filesystem::is_regular_file(tablePath) &&
                VornConfig(tablePath.c_str(), setup, 1) != nullptr && table != nullptr;
    VPObjectStruct *subtitles = VPGenLISTObject(nullptr);
    // Blocks "BEGIN", pairs of a name and a number, "END".
    for (size_t i = 0; good && table[i] != nullptr;) {
        if (std::strcmp(table[i++], "BEGIN") != 0) {
            good = false;
            break;
        }
        for (;;) {
            if (table[i] == nullptr) {
                good = false; // the list ends inside a block
                break;
            }
            if (std::strcmp(table[i], "END") == 0) {
                i++;
                break;
            }
            const char *name = table[i++];
            // atof gives 0 for text that is no number, so a zero offset counts as malformed, and
            // one such entry rejects the whole table.
            const double offset = table[i] != nullptr ? std::atof(table[i]) : 0.0;
            if (table[i] == nullptr || offset == 0.0) {
                good = false;
                break;
            }
            i++;
            VornHmgnMatType move;
            MatGenMatTrans(0.0, -offset, 0.0, move);
            VPObjectStruct *subtitle = GMTransformObject(rectangle, move);
            if (subtitle == nullptr) {
                good = false;
                break;
            }
            VPSetObjectName(subtitle, name);
            const std::string texture =
                AuxiliaryPath((std::string("SpatialMMouse/Subtitles/") + name + ".ppm").c_str());
            AttrIDSetObjectStrAttrib(subtitle, kTextureAttribute, texture.c_str());
            // The position in this list is the event code that AssignCursors looks up, and blocks
            // do not restart it: with two names in the first block and one in the second, the last
            // has index 2.
            VPListObjectAppend(subtitles, subtitle);
        }
    }
    VornConfigFreeStrList(table);
    VPFreeObject(rectangle);
    if (!good) {
        VPFreeObject(subtitles);
        return false;
    }
    VPFreeObject(SubtitleList);
    SubtitleList = subtitles;
    return true;
}

bool VrnMdlrSpatialCursorsClass::Prepare(VrnMdlrFuncInfoStruct *Receiver)
{
    if (Ready)
        return true;
    // Ready stays false if either load fails, so the next call repeats both, replacing cursors
    // that had already loaded.
    if (!LoadCursors(Receiver) || !LoadSubtitles(Receiver))
        return false;
    if (DepthBox == nullptr) {
        const VornVecType corner = {kBoxCorner, kBoxCorner, 0.0};
        DepthBox = PrimGenBOXObject(corner, kBoxWidth, kBoxWidth, kBoxHeight);
        if (DepthBox != nullptr)
            AttrIDSetObjectRGBColor(DepthBox, 255, 255, 255);
    }
    Ready = true;
    return true;
}

void VrnMdlrSpatialCursorsClass::AssignCursors(unsigned char *Payload) const
{
    SpatialEvent event = EventOf(Payload);
    for (int hand = 0; hand < HandCount(event); hand++) {
        const int code = event.EventCode[hand];
        if (code == kVrnMdlrSpatialNoHand)
            continue;
        // The hand's low bit, inverted for the first two hands of a left-handed user: hand 0 goes
        // from 0 to 1, hand 1 from 1 to 0, while hand 2 stays 0. Parity 1 thus goes with the
        // _LEFT_ names that BuildDisplay gives.
        const int parity = (hand & 1) ^ (Swapped(event, hand) ? 1 : 0);
        event.Cursor[hand] =
            CursorList != nullptr ? VPListObjectGet(CursorList, VrnMdlrSpatialCursorIndex(code, parity))
                                  : nullptr;
        event.Subtitle[hand] =
            SubtitleList != nullptr && code >= 0 ? VPListObjectGet(SubtitleList, code) : nullptr;
    }
    // Only the two pointer arrays go back, so the other bytes of the payload stay as they were.
    std::memcpy(Payload + offsetof(SpatialEvent, Cursor), event.Cursor, sizeof event.Cursor);
    std::memcpy(Payload + offsetof(SpatialEvent, Subtitle), event.Subtitle, sizeof event.Subtitle);
}

VPObjectStruct *VrnMdlrSpatialCursorsClass::BuildDisplay(const unsigned char *Payload,
                                                         int CursorKind, double Size) const
{
    VPObjectStruct *display = VPGenLISTObject(nullptr);
    VPSetObjectName(display, kVrnMdlrCursorDisplayName);
    VrnMdlrViewHost &view = VrnMdlrGetViewHost();
    VrnDspCameraParamsStruct camera{};
    double viewValues[16];
    VornHmgnMatType viewMatrix, inverse, facing;
    // Without a camera or an invertible view matrix the named list is returned empty; showing it
    // then just removes the old cursors.
    if (!view.GetCamera(&camera) || !view.GetViewMatrix(viewValues))
        return display;
    std::memcpy(&viewMatrix[0][0], viewValues, sizeof(viewValues));
    if (!MatInverseMatrix(viewMatrix, inverse))
        return display;
    // The rotation in the inverse view matrix takes the cursor's local axes to the screen's axes,
    // which makes it face the viewer.
    MatRotateFactorMatrix(inverse, facing);
    VornHmgnMatType scale;
    // The scale grows with the camera distance, to offset the shrinking by perspective: Size 0.1
    // at distance 17.32 gives about 1.0.
    MatGenMatUnifScale(Size * camera.GetDistance() / kSqrt3, scale);
    const bool withBox = !view.SuppressesDepthBox();
    const SpatialEvent event = EventOf(Payload);
    for (int hand = 0; hand < HandCount(event); hand++) {
        const int code = event.EventCode[hand];
        if (code == kVrnMdlrSpatialNoHand)
            continue;
        VornHmgnMatType placement, move;
        MatCopy(placement, facing);
        if (code == 3) {
            VornHmgnMatType turn;
            const double angle = VrnMdlrSpatialAngle(event, hand);
            // The turn is applied before the facing rotation, so it spins the cursor in the screen
            // plane. An angle of 90 leaves it unturned; 180 gives a quarter turn.
            MatGenMatRotZ1((angle - 90.0) * kPi / 180.0, turn);
            MatMultTwo4by4(placement, turn, facing);
        }
        double at[3];
        VrnMdlrSpatialWorld(event, hand, at);
        MatGenMatTrans(at[0], at[1], at[2], move);
        MatMultTwo4by4(placement, placement, scale);
        // The move comes last, so that the scale acts about the cursor's own origin and not on its
        // world position.
        MatMultTwo4by4(placement, placement, move);
        const bool leftHanded = Swapped(event, hand);
        const VPObjectStruct *cursor = event.Cursor[hand];
        const VPObjectStruct *subtitle = event.Subtitle[hand];
        // Kind 1 shows the cursor alone, 2 adds the box, 3 the subtitle and 4 both; the view can
        // still suppress the box.
        const struct {
            const VPObjectStruct *Part;
            const char *Base;
            bool Wanted;
        } parts[] = {
            {cursor, "SPATIAL_MMOUSE_CURSOR", true},
            {subtitle, "SPATIAL_MMOUSE_SUBTITLE", CursorKind == 3 || CursorKind == 4},
            {DepthBox, "SPATIAL_MMOUSE_CURSOR_BOX", (CursorKind == 2 || CursorKind == 4) && withBox},
        };
        for (const auto &part : parts)
            if (part.Wanted)
                if (VPObjectStruct *placed = Placed(part.Part, placement, part.Base, hand, leftHanded))
                    VPListObjectAppend(display, placed);
    }
    return display;
}

void VrnMdlrSpatialCursorsClass::ShowDisplay(VPObjectStruct *Display) const
{
    VrnMdlrScopedFuncInfo record(kVrnMdlrCursorDisplayFuncId, nullptr);
    // Clearing has to come before adding: both go by the same record, so the reverse order would
    // remove the new display too.
    VrnMdlrClearThisModelingFuncTempDisplayObjs(record.Get(), true);
    VrnMdlrAddTempDisplayObject(record.Get(), true, Display, false, 3, 3, true);
    VrnMdlrGetCallHost().RefreshAll();
}

void VrnMdlrSpatialCursorsClass::Show(unsigned char *Payload, int CursorKind, double Size)
{
    if (Payload == nullptr)
        return;
    // The payload is filled whatever the kind, so a kind outside 1 to 4 still delivers the
    // pointers but leaves the display untouched.
    AssignCursors(Payload);
    if (CursorKind >= 1 && CursorKind <= 4)
        ShowDisplay(BuildDisplay(Payload, CursorKind, Size));
}
