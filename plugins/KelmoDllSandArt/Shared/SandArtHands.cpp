/*
 * Turns a spatial event into points on the plane z = 0, drop, undo and redo requests, and display
 * lists of cursors and subtitles. Points come first: the list builders read View.Points by the
 * same hand index as the event, so that array must cover the event's clamped hand count. Both
 * builders share one facing rotation and one camera-dependent scale, and move each hand to its
 * point last. Matrices act on row vectors, so in a product the left factor is applied first. The
 * lists returned are new objects, while the event's cursors and subtitles are only read.
 */
#include "SandArtHands.h"

#include <cmath>
#include <cstring>
#include <string>

#include "VrnDspCameraParams.h"
#include "VrnMdlrAuxiliaryFiles.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"
#include "vp.h"

namespace
{

// The root of three at single precision; the double value differs in the eighth decimal, so
// replacing it would shift cursor sizes very slightly.
constexpr double kSqrt3 = 1.7320507764816284;
constexpr double kDegree = 0.017453292519943295;
constexpr double kQuarterTurn = 1.5707963267948966;

using Matrix = VornHmgnMatType;

// Fails when the host gives no view matrix or when that matrix cannot be inverted; callers must
// not use Inverse then.
bool ViewInverse(VrnMdlrFuncInfoStruct *FI, Matrix Inverse)
{
    double values[16];
    if (!KelmoMdlrDllGetViewMat(FI, values))
        return false;
    Matrix view;
    std::memcpy(&view[0][0], values, sizeof(values));
    return MatInverseMatrix(view, Inverse);
}

double CameraDistance(VrnMdlrFuncInfoStruct *FI)
{
    VrnDspCameraParamsStruct camera{};
    // Without camera data the distance counts as 1, so the scales built on it stay usable.
    return KelmoMdlrDllGetCrntViewCameraProps(FI, &camera) ? camera.GetDistance() : 1.0;
}

bool Gesture(int Code)
{
    return Code == VRN_MDLR_SPATIAL_OPEN || Code == VRN_MDLR_SPATIAL_THUMB_UP ||
           Code == VRN_MDLR_SPATIAL_THUMB_DOWN;
}

int HandCount(const VrnMdlrSpatialMMouseEventStruct &Event)
{
    // Holds the count to the event's arrays, which the loops index by hand: -1 gives 0, and a
    // count above the maximum gives the maximum.
    return Event.NumOfEvents < 0 ? 0
                                 : (Event.NumOfEvents > VRN_MDLR_SPATIAL_MAX_ENTRIES ? VRN_MDLR_SPATIAL_MAX_ENTRIES
                                                                                    : Event.NumOfEvents);
}

// The turn about Z that makes a cursor face the viewer's X direction.
void FacingRotation(const Matrix ViewInv, Matrix Rz)
{
    Matrix rotation;
    Matrix inv;
    std::memcpy(inv, ViewInv, sizeof(inv));
    MatRotateFactorMatrix(inv, rotation);
    const double x[3] = {1, 0, 0};
    double turned[3];
    MatMultVecby4by4(turned, x, rotation);
    // Only the part of the turned X axis in the XY plane counts; brought to length 1 it is the
    // cosine and sine of the turn. An axis turned to (0.6, 0, 0.8) gives c = 1, s = 0, so no turn.
    double c = turned[0], s = turned[1];
    const double length = std::sqrt(c * c + s * s);
    if (length < 1e-30) {
        VornWarningMsg("Attempt to normalize a zero length vector\n");
    } else {
        c /= length;
        s /= length;
    }
    MatGenMatRotZ(c, s, Rz);
}

void Append(VPObjectStruct *List, VPObjectStruct *Obj, const char *Name)
{
    VPSetObjectName(Obj, Name);
    VPListObjectAppend(List, Obj);
}

} // namespace

bool SandArtIsRightHand(const VrnMdlrSpatialMMouseEventStruct &Event, int Hand)
{
    return Event.LeftHanded != 0 ? Hand != 0 : Hand == 0;
}

bool SandArtDeviceToPlane(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Event, int Hand,
                          double DeviceScale, double Point[3])
{
    double direction[3] = {0, 0, -1};
    Matrix inverse;
    if (!KelmoMdlrDllGetViewDir(FI, direction) || !ViewInverse(FI, inverse))
        return false;
    const double plane[4] = {0, 0, 1, 0};
    const double origin[3] = {0, 0, 0};
    double eye[3], centre[3], offset[3], hit[3];
    // The eye is transformed as a point, so the view's translation counts; the device offset below
    // is transformed as a vector, so it is only turned and scaled.
    MatMultPtby4by4(eye, origin, inverse);
    if (!GMPointFromLinePlane(eye, direction, plane, centre, nullptr))
        return false;
    // Device Y becomes depth and device Z, negated, becomes the view's Y. Looking straight down
    // with an unrotated view, (2, 3, 4) becomes (2, -4, 3) and lands on the plane at (2, -4, 0);
    // with s = 0.5 the hand is then (1, -2, 0) from the centre.
    const double device[3] = {Event.Pos[Hand][0], -Event.Pos[Hand][2], Event.Pos[Hand][1]};
    MatMultVecby4by4(offset, device, inverse);
    // Slides the offset along the view direction onto z = 0. A view parallel to the plane has no
    // such point, and Point is then left unwritten.
    if (!GMPointFromLinePlane(offset, direction, plane, hit, nullptr))
        return false;
    const double s = DeviceScale * CameraDistance(FI);
    for (int i = 0; i < 3; i++)
        Point[i] = centre[i] + s * hit[i];
    return true;
}

VPObjectStruct *SandArtBuildHandLine(double Height)
{
    // The far vertex is made first because the near one takes it as its successor.
    VPVertexStruct *second = VPAllocVertex2(nullptr);
    second->Coord[2] = -Height;
    VPVertexStruct *first = VPAllocVertex2(second);
    VPPolygonStruct *line = VPAllocPolygon(0, first, nullptr);
    VPObjectStruct *obj = VPGenPOLYLINEObject(line);
    AttrIDSetObjectRGBColor(obj, 255, 255, 255);
    return obj;
}

VPObjectStruct *SandArtLoadCursorFile(VrnMdlrFuncInfoStruct *FI, const char *RelativePath)
{
    const std::string path = VrnMdlrAuxiliaryFolder(FI) + "/" + RelativePath;
    const char *names[1] = {path.c_str()};
    VPObjectStruct *geom = VPGetDataFiles(names, 1, TRUE, TRUE);
    if (geom == nullptr)
        KelmoMdlrDllPrintf(FI, 2, "Cursor file not found.\n");
    return geom;
}

VPObjectStruct *SandArtMakeOpenHandCursor(const VrnMdlrSpatialMMouseEventStruct &Event, int Hand,
                                          const VPObjectStruct *CursorGeom)
{
    if (CursorGeom == nullptr || !Gesture(Event.EventCode[Hand]))
        return nullptr;
    // Entries 0 and 1 swap sides in a left-handed record, later ones do not: hands 0 and 2 are
    // mirrored in a right-handed record, hands 1 and 2 in a left-handed one.
    const bool mirrored = (Event.LeftHanded == 0 || Hand >= 2) ? Hand % 2 == 0 : Hand % 2 == 1;
    Matrix move, reflect, rotate, scale, m1, m2;
    // The shift comes before mirror, turn and scale, so the geometry's point (0.7, 0.05, 0) lands
    // on the origin and stays there whichever side is built. That point ends up at the hand's
    // position.
    MatGenMatTrans(-0.7, -0.05, 0, move);
    if (mirrored) {
        const double plane[4] = {0, 1, 0, 0};
        GMGenReflectionMat(plane, reflect);
        MatMultTwo4by4(m1, move, reflect);
    } else {
        std::memcpy(m1, move, sizeof(m1));
    }
    MatGenMatRotZ1(kQuarterTurn, rotate);
    MatMultTwo4by4(m2, m1, rotate);
    MatGenMatUnifScale(0.25, scale);
    MatMultTwo4by4(m1, m2, scale);
    return GMTransformObject(CursorGeom, m1);
}

namespace
{

// The rotation that turns a hand's geometry to face the viewer and the
// scale that keeps it the same size on screen.
void FacingAndScale(VrnMdlrFuncInfoStruct *FI, const SandArtHandsView &View, Matrix Rz,
                    Matrix Scale)
{
    Matrix inverse;
    // With no usable view the lists are still built, facing the world's X axis.
    if (!ViewInverse(FI, inverse))
        MatGenUnitMat(inverse);
    FacingRotation(inverse, Rz);
    MatGenMatUnifScale(View.CursorScale * CameraDistance(FI) / kSqrt3, Scale);
}

} // namespace

VPObjectStruct *SandArtBuildCursorList(VrnMdlrFuncInfoStruct *FI,
                                       const VrnMdlrSpatialMMouseEventStruct &Event,
                                       const SandArtHandsView &View)
{
    Matrix rz, scale;
    FacingAndScale(FI, View, rz, scale);
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; i < HandCount(Event); i++) {
        const int code = Event.EventCode[i];
        // Empty hands are skipped, so an event with only such hands gives an empty list, not null.
        if (code == VRN_MDLR_SPATIAL_EMPTY)
            continue;
        Matrix tilt, translate, m1, m2, whole;
        double angle = 0;
        if (code == VRN_MDLR_SPATIAL_THUMB_UP || code == VRN_MDLR_SPATIAL_THUMB_DOWN) {
            // Thumb up gives 90 for even hands and -90 for odd ones, thumb down the reverse. In a
            // left-handed record hands 0 and 1 change sign, so thumb up on hand 0 gives -90.
            angle = (code == VRN_MDLR_SPATIAL_THUMB_UP) == (i % 2 == 0) ? 90 : -90;
            if (Event.LeftHanded != 0 && i < 2)
                angle = -angle;
        }
        MatGenMatRotY1(angle * kDegree, tilt);
        MatGenMatTrans(View.Points[i][0], View.Points[i][1], View.HandZ, translate);
        MatMultTwo4by4(m1, rz, tilt);
        MatMultTwo4by4(m2, m1, scale);
        // Translation goes last so that the camera scale does not move the hand away from its
        // plane point.
        MatMultTwo4by4(whole, m2, translate);
        VPObjectStruct *open = SandArtMakeOpenHandCursor(Event, i, View.CursorGeom);
        // Without the host's cursor set, every hand shows the open hand.
        if (open == nullptr && Event.Cursor[i] == nullptr && View.CursorGeom != nullptr) {
            Matrix quarter;
            MatGenMatUnifScale(0.25, quarter);
            open = GMTransformObject(View.CursorGeom, quarter);
        }
        const VPObjectStruct *cursor = open != nullptr ? open : Event.Cursor[i];
        // One hand without a cursor gives up the whole list, including the hands already placed,
        // so the caller never gets a partial one.
        if (cursor == nullptr) {
            VPFreeObject(list);
            return nullptr;
        }
        VPObjectStruct *placed = GMTransformObject(cursor, whole);
        // The placed copy is separate, so the temporary open hand can go; the event's own cursor
        // is not freed here.
        VPFreeObject(open);
        AttrIDSetObjectIntAttrib(placed, kSandAttrUnselectable, 1);
        const bool right = SandArtIsRightHand(Event, i);
        Append(list, placed, right ? "UI_CURSOR_RIGHT" : "UI_CURSOR_LEFT");
        // The line gets the translation alone: it stays vertical and keeps its length. With HandZ
        // 0.5 and a line of height 0.5 it ends on z = 0.
        if (View.HandLine != nullptr)
            Append(list, GMTransformObject(View.HandLine, translate),
                   right ? "UI_WHITE_LINE_RIGHT" : "UI_WHITE_LINE_LEFT");
    }
    VPSetObjectName(list, kSandCursorListName);
    return list;
}

VPObjectStruct *SandArtBuildSubtitleList(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Event,
                                         const SandArtHandsView &View)
{
    Matrix rz, scale;
    FacingAndScale(FI, View, rz, scale);
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; i < HandCount(Event); i++) {
        const int code = Event.EventCode[i];
        if (code == VRN_MDLR_SPATIAL_EMPTY || Event.Subtitle[i] == nullptr)
            continue;
        Matrix lower, translate, m1, m2, whole;
        // Under the open-hand cursor, which is larger than the fist.
        MatGenMatTrans(0, Gesture(code) ? -0.1 : 0, 0, lower);
        MatGenMatTrans(View.Points[i][0], View.Points[i][1], View.HandZ, translate);
        // Lowering before the turn moves the subtitle along its own Y axis, so it stays below the
        // cursor as the viewer sees it. The shift is scaled too: at scale 2, 0.1 becomes 0.2.
        MatMultTwo4by4(m1, lower, rz);
        MatMultTwo4by4(m2, m1, scale);
        MatMultTwo4by4(whole, m2, translate);
        VPObjectStruct *placed = GMTransformObject(Event.Subtitle[i], whole);
        AttrIDSetObjectIntAttrib(placed, kSandAttrUnselectable, 1);
        Append(list, placed, SandArtIsRightHand(Event, i) ? "UI_SUBTITLE_RIGHT" : "UI_SUBTITLE_LEFT");
    }
    VPSetObjectName(list, kSandSubtitleListName);
    return list;
}

int SandArtHandCount(const VrnMdlrSpatialMMouseEventStruct &Event)
{
    return Event.NumOfEvents < 0 ? 0
                                 : (Event.NumOfEvents > VRN_MDLR_SPATIAL_MAX_ENTRIES ? VRN_MDLR_SPATIAL_MAX_ENTRIES
                                                                                    : Event.NumOfEvents);
}

void SandArtPlaceHands(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &Event, int Hands,
                       uint64_t OwnMark, double DeviceScale, double Points[][3], bool Placed[])
{
    for (int i = 0; i < Hands; i++) {
        // The own mark is tested before the non-zero case, and must itself be non-zero, or device
        // events would be read as plane points. Each hand of an own event gets the position of
        // entry 0.
        if (Event.SourceData == OwnMark) {
            std::memcpy(Points[i], Event.Pos[0], sizeof(Points[i]));
            Placed[i] = true;
        } else if (Event.SourceData != 0) {
            VrnMdlrSpatialWorld(Event, i, Points[i]);
            Placed[i] = true;
        } else {
            Placed[i] = SandArtDeviceToPlane(FI, Event, i, DeviceScale, Points[i]);
        }
    }
}

void SandArtHandGestures(const VrnMdlrSpatialMMouseEventStruct &Event, int Hands, int DropOn[], bool &Undo,
                         bool &Redo)
{
    // Undo and Redo are only ever set, so the caller clears them first; two hands can ask for both
    // in one event. A code not listed leaves DropOn as it was, so a running drop goes on.
    for (int i = 0; i < Hands; i++) {
        switch (Event.EventCode[i]) {
        case VRN_MDLR_SPATIAL_GRAB:
        case VRN_MDLR_SPATIAL_DROP:
            DropOn[i] = 1;
            break;
        case VRN_MDLR_SPATIAL_OPEN:
        case VRN_MDLR_SPATIAL_EMPTY:
            DropOn[i] = 0;
            break;
        case VRN_MDLR_SPATIAL_THUMB_DOWN:
            DropOn[i] = 0;
            Undo = true;
            break;
        case VRN_MDLR_SPATIAL_THUMB_UP:
            DropOn[i] = 0;
            Redo = true;
            break;
        default:
            break;
        }
    }
}

void SandArtRescaleHandLine(VPObjectStruct *&HandLine, double &LastHandZ, double HandZ)
{
    // A zero height is not stored in LastHandZ either: a line flattened to nothing could not be
    // stretched back, and the ratio would divide by zero.
    if (HandZ == 0 || LastHandZ == 0)
        return;
    VornHmgnMatType scale;
    // The ratio works on the line as last scaled: from height 2 to 3 it is 1.5. The absolute value
    // keeps the line pointing the same way when the height changes sign.
    MatGenMatScale(1, 1, std::fabs(HandZ / LastHandZ), scale);
    VPObjectStruct *line = GMTransformObject(HandLine, scale);
    VPFreeObject(HandLine);
    HandLine = line;
    LastHandZ = HandZ;
}
