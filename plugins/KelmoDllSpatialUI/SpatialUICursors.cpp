// The hands' cursors of a spatial event, facing the viewer.
#include "SpatialUICursors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "attr.h"
#include "vp.h"

namespace
{

// Single precision value of the root, about 3e-8 below the exact one.
constexpr double kSqrt3 = 1.7320507764816284;
constexpr int kAttrUnselectable = 25;

// Works on a transformed copy, so the event's own objects stay unchanged. A failed copy is left
// out of the list.
void AddCopy(VPObjectStruct *List, const VPObjectStruct *Obj, VornHmgnMatType M, const std::string &Name)
{
    VPObjectStruct *copy = GMTransformObject(Obj, M);
    if (copy == nullptr)
        return;
    VPSetObjectName(copy, Name.c_str());
    AttrIDSetObjectIntAttrib(copy, kAttrUnselectable, 1);
    VPListObjectAppend(List, copy);
}

} // namespace

// Each hand's matrix is built as turn, view rotation, scale, then move; the move comes last so
// that the scale does not shift the hand's position. The caller receives a new list, or null.
VPObjectStruct *SpatialUIBuildCursors(const VrnDspCameraParamsStruct &Camera, VornHmgnMatType View,
                                      const VrnMdlrSpatialMMouseEventStruct &E, double Scale, bool Subtitles,
                                      const VPObjectStruct *CursorBox)
{
    const double d = Camera.GetDistance();
    VornHmgnMatType inverse, rotation, scale;
    // A view that cannot be inverted falls back to the unit matrix, which leaves the cursors
    // unturned.
    if (!MatInverseMatrix(View, inverse))
        MatGenUnitMat(inverse);
    // Only the rotation is kept, since the position comes from the hand.
    MatRotateFactorMatrix(inverse, rotation);
    // Size grows in step with the eye's distance: twice the distance gives twice the scale.
    MatGenMatUnifScale(Scale * d / kSqrt3, scale);
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    const int n = std::min(std::max(E.NumOfEvents, 0), VRN_MDLR_SPATIAL_MAX_ENTRIES);
    for (int i = 0; i < n; i++) {
        if (E.EventCode[i] == VRN_MDLR_SPATIAL_CODE_EMPTY)
            continue;
        VornHmgnMatType m, t1, t2, move;
        std::memcpy(m, rotation, sizeof(m));
        if (E.EventCode[i] == VRN_MDLR_SPATIAL_CODE_POINT) {
            VornHmgnMatType turn;
            // An angle of 90 degrees means no turn, and 0 turns the cursor by -90.
            MatGenMatRotZ1((VrnMdlrSpatialAngle(E, i) - 90.0) * M_PI / 180.0, turn);
            MatMultTwo4by4(m, turn, rotation);
        }
        double world[3];
        VrnMdlrSpatialWorld(E, i, world);
        MatGenMatTrans(world[0], world[1], world[2], move);
        MatMultTwo4by4(t1, m, scale);
        MatMultTwo4by4(t2, t1, move);
        // The handedness flips the slots: for a left-handed user slot 0 gives false and slot 1
        // gives true.
        const bool right = (i == 0) != (E.LeftHanded != 0);
        const std::string side = right ? "_RIGHT" : "_LEFT";
        if (E.Cursor[i] != nullptr)
            AddCopy(list, E.Cursor[i], t2, "UI_CURSOR" + side);
        if (Camera.Perspective == 0 && CursorBox != nullptr)
            AddCopy(list, CursorBox, t2, "UI_CURSOR_BOX" + side);
        if (Subtitles && E.Subtitle[i] != nullptr)
            AddCopy(list, E.Subtitle[i], t2, "UI_SUBTITLE" + side);
    }
    // An empty list is freed here, so callers need to test only for null.
    if (VPListObjectLength(list) == 0) {
        VPFreeObject(list);
        return nullptr;
    }
    VPSetObjectName(list, "UI_CURSOR_LIST");
    return list;
}

