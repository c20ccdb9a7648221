/*
 * Converts a camera record to and from the kernel point object that stands for it in files. The
 * eye travels as the point itself, the vectors and clipping as texts, the other saved values as
 * real or integer attributes. The axial offset and size are not written, so a camera read back has
 * the defaults for them.
 */
#include "VrnDspDbCameraParams.h"

#include <cstdio>
#include <string>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraLightText.h"
#include "attr.h"
#include "vp.h"

// Fields are compared exactly, so a record that went through the seven-digit texts can differ from
// its source, and a NaN makes a record unequal even to itself.
bool VrnDspCameraParamsEqual(const VrnDspCameraParamsStruct &A, const VrnDspCameraParamsStruct &B)
{
    for (int i = 0; i < 3; i++)
        if (A.EyePos[i] != B.EyePos[i] || A.LookAt[i] != B.LookAt[i] || A.UpVec[i] != B.UpVec[i])
            return false;
    return A.Kind == B.Kind && A.FieldOfView == B.FieldOfView &&
           A.Perspective == B.Perspective && A.NearClip == B.NearClip &&
           A.FarClip == B.FarClip && A.Factor == B.Factor && A.AxialOffset == B.AxialOffset &&
           A.Size == B.Size;
}

VPObjectStruct *VrnDspCameraParamsToPointObject(const VrnDspCameraParamsStruct &Params,
                                                const char *Name, bool Hidden)
{
    VPObjectStruct *point = VPGenPtObject(Name, Params.EyePos, nullptr);
    if (point == nullptr)
        return nullptr;
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrCameraMark, "");
    // The texts keep seven significant digits, so 1234.56789 is saved as 1234.568; the eye, held
    // in the point, does not go through text.
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrCameraLookAt,
                             VrnDspFormatReals(Params.LookAt, 3).c_str());
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrCameraUp, VrnDspFormatReals(Params.UpVec, 3).c_str());
    const double clip[2] = {Params.NearClip, Params.FarClip};
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrCameraClip, VrnDspFormatReals(clip, 2).c_str());
    AttrIDSetObjectRealAttrib(point, kVrnDspAttrCameraFov, Params.FieldOfView);
    AttrIDSetObjectRealAttrib(point, kVrnDspAttrCameraFactor, Params.Factor);
    // Values other than 1 are written as 0, which keeps the file to the two values the reader
    // accepts.
    AttrIDSetObjectIntAttrib(point, kVrnDspAttrCameraPersp, Params.Perspective == 1 ? 1 : 0);
    if (Hidden)
        AttrIDSetObjectIntAttrib(point, VRN_DSP_ATTR_INVISIBLE, 1);
    return point;
}

bool VrnDspCameraParamsFromPointObject(const VPObjectStruct *Point,
                                       VrnDspCameraParamsStruct *Params, int *Invisible)
{
    // The mark counts by its presence alone; its text is not looked at.
    if (Point == nullptr || Params == nullptr || Point->ObjType != VP_OBJ_POINT ||
        AttrIDGetObjectStrAttrib(Point, kVrnDspAttrCameraMark) == nullptr)
        return false;

    VrnDspCameraParamsStruct params = VrnDspCameraParamsDefault();
    for (int i = 0; i < 3; i++)
        params.EyePos[i] = Point->U.Pt[i];
    // The parser writes only when all three numbers read well, so a malformed text leaves the
    // whole default vector and never a mixture.
    VrnDspParseReals(AttrIDGetObjectStrAttrib(Point, kVrnDspAttrCameraLookAt), params.LookAt, 3);
    VrnDspParseReals(AttrIDGetObjectStrAttrib(Point, kVrnDspAttrCameraUp), params.UpVec, 3);
    double clip[2];
    if (VrnDspParseReals(AttrIDGetObjectStrAttrib(Point, kVrnDspAttrCameraClip), clip, 2)) {
        params.NearClip = clip[0];
        params.FarClip = clip[1];
    }
    const double fov = AttrIDGetObjectRealAttrib(Point, kVrnDspAttrCameraFov);
    // A value above the limit means the attribute is absent, and the default stays.
    if (!(fov > VORN_ATTR_MISSING_REAL_TEST))
        params.FieldOfView = fov;
    const double factor = AttrIDGetObjectRealAttrib(Point, kVrnDspAttrCameraFactor);
    if (!(factor > VORN_ATTR_MISSING_REAL_TEST))
        params.Factor = factor;
    const int persp = AttrIDGetObjectIntAttrib(Point, kVrnDspAttrCameraPersp);
    if (persp == 0 || persp == 1)
        params.Perspective = persp;

    const int invisible = AttrIDGetObjectIntAttrib(Point, VRN_DSP_ATTR_INVISIBLE);
    // Kind is the inverse of the saved flag: 1 gives Kind 0 and 0 gives Kind 1. Without a usable
    // flag the default Kind stays and the caller is told -1.
    if (invisible == 0 || invisible == 1)
        params.Kind = invisible == 1 ? 0 : 1;
    if (Invisible != nullptr)
        *Invisible = invisible == 0 || invisible == 1 ? invisible : -1;
    *Params = params;
    return true;
}
