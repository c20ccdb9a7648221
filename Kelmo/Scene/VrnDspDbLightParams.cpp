/*
 * Converts a light record to and from a kernel point object: the point holds the place, its
 * attributes hold the switches and colours. Writer and reader share one default record: the writer
 * leaves out an ambient or specular colour that matches it, and the reader starts from it, so an
 * omitted colour comes back unchanged. The reader fills a local record and hands it over only at
 * the end, which keeps the caller's record whole on failure. Nothing is kept between calls.
 */
#include "VrnDspDbLightParams.h"

#include <cstdio>
#include <strings.h>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraLightText.h"
#include "VrnDspDbCameraParams.h"
#include "attr.h"
#include "vp.h"

namespace {

VrnDspRGBColorStruct Colour(unsigned char Red, unsigned char Green, unsigned char Blue)
{
    return VrnDspRGBColorStruct{Red, Green, Blue, 255, 1};
}

bool SameColour(const VrnDspRGBColorStruct &A, const VrnDspRGBColorStruct &B)
{
    return A.Red == B.Red && A.Green == B.Green && A.Blue == B.Blue && A.Alpha == B.Alpha &&
           A.IsSet == B.IsSet;
}

// Alpha and IsSet are left out because the saved text carries only the three colour numbers; a
// difference in them alone would not survive saving.
bool SameRgb(const VrnDspRGBColorStruct &A, const VrnDspRGBColorStruct &B)
{
    return A.Red == B.Red && A.Green == B.Green && A.Blue == B.Blue;
}

std::string RgbText(const VrnDspRGBColorStruct &C)
{
    // Room for any three ints: 3 x 11 characters, two separators of two and the terminator make
    // 38.
    char text[48];
    std::snprintf(text, sizeof(text), "%d, %d, %d", C.Red, C.Green, C.Blue);
    return text;
}

// A value other than 0 or 1 leaves Flag as the caller set it, so the reader keeps its default.
void TakeSwitch(const VPObjectStruct *Point, int Id, unsigned char *Flag)
{
    const int value = AttrIDGetObjectIntAttrib(Point, Id);
    if (value == 0 || value == 1)
        *Flag = static_cast<unsigned char>(value);
}

// The text is parsed into a local array first, so text that does not parse leaves the colour
// whole. Alpha and IsSet keep their defaults either way.
void TakeColour(const char *Text, VrnDspRGBColorStruct *C)
{
    unsigned char rgb[3];
    if (VrnDspParseRgbText(Text, rgb)) {
        C->Red = rgb[0];
        C->Green = rgb[1];
        C->Blue = rgb[2];
    }
}

} // namespace

VrnDspLightParamsStruct VrnDspLightParamsDefault()
{
    VrnDspLightParamsStruct params{};
    params.Active = params.Visible = 1;
    params.AmbientOn = params.DiffuseOn = params.SpecularOn = 1;
    params.Ambient = Colour(25, 25, 25);
    params.Diffuse = Colour(255, 255, 255);
    params.Specular = Colour(255, 255, 255);
    params.Position[0] = 1.0;
    params.Position[1] = 1.0;
    params.Position[2] = 3.0;
    params.Position[3] = 0.0;
    return params;
}

bool VrnDspLightParamsEqual(const VrnDspLightParamsStruct &A, const VrnDspLightParamsStruct &B)
{
    // Positions are compared exactly, without a tolerance and without dividing by w: (1, 2, 3, 1)
    // and (2, 4, 6, 2) are the same place but count as different.
    for (int i = 0; i < 4; i++)
        if (A.Position[i] != B.Position[i])
            return false;
    return A.Active == B.Active && A.Visible == B.Visible && A.AmbientOn == B.AmbientOn &&
           A.DiffuseOn == B.DiffuseOn && A.SpecularOn == B.SpecularOn &&
           SameColour(A.Ambient, B.Ambient) && SameColour(A.Diffuse, B.Diffuse) &&
           SameColour(A.Specular, B.Specular);
}

VPObjectStruct *VrnDspLightParamsToPointObject(const VrnDspLightParamsStruct &Params,
                                               const char *Name, bool Hidden)
{
    // The division loses w: (2, 4, 6, 2) is saved as (1, 2, 3) and reads back with w = 1. For w =
    // 0 the three numbers are a direction and are stored undivided.
    const double w = Params.Position[3];
    double place[3];
    for (int i = 0; i < 3; i++)
        place[i] = w != 0.0 ? Params.Position[i] / w : Params.Position[i];
    VPObjectStruct *point = VPGenPtObject(Name, place, nullptr);
    if (point == nullptr)
        return nullptr;
    // The reader checks only that this attribute exists, not its text; without it the point is not
    // taken for a light.
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrLightMark, "");
    AttrIDSetObjectIntAttrib(point, kVrnDspAttrLightActive, Params.Active);
    AttrIDSetObjectIntAttrib(point, kVrnDspAttrLightAmbientOn, Params.AmbientOn);
    AttrIDSetObjectIntAttrib(point, kVrnDspAttrLightDiffuseOn, Params.DiffuseOn);
    AttrIDSetObjectIntAttrib(point, kVrnDspAttrLightSpecularOn, Params.SpecularOn);
    // Diffuse is written every time, equal to the default or not, unlike the two colours below.
    AttrIDSetObjectRGBColor(point, Params.Diffuse.Red, Params.Diffuse.Green, Params.Diffuse.Blue);
    // The optional colours are left out exactly when they equal what the
    // reader starts from, so that every colour reads back as it was saved.
    const VrnDspLightParamsStruct defaults = VrnDspLightParamsDefault();
    if (!SameRgb(Params.Ambient, defaults.Ambient))
        AttrIDSetObjectStrAttrib(point, kVrnDspAttrLightAmbient, RgbText(Params.Ambient).c_str());
    if (!SameRgb(Params.Specular, defaults.Specular))
        AttrIDSetObjectStrAttrib(point, kVrnDspAttrLightSpecular,
                                 RgbText(Params.Specular).c_str());
    AttrIDSetObjectStrAttrib(point, kVrnDspAttrLightPosKind,
                             w != 0.0 ? "POINT_POS" : "POINT_INFTY");
    // Hidden alone decides this, not Params.Visible, so a caller that wants Visible to read back
    // must pass its opposite here.
    if (Hidden)
        AttrIDSetObjectIntAttrib(point, VRN_DSP_ATTR_INVISIBLE, 1);
    return point;
}

bool VrnDspLightParamsFromPointObject(const VPObjectStruct *Point, VrnDspLightParamsStruct *Params,
                                      int *Invisible)
{
    if (Point == nullptr || Params == nullptr || Point->ObjType != VP_OBJ_POINT ||
        AttrIDGetObjectStrAttrib(Point, kVrnDspAttrLightMark) == nullptr)
        return false;

    VrnDspLightParamsStruct params = VrnDspLightParamsDefault();
    for (int i = 0; i < 3; i++)
        params.Position[i] = Point->U.Pt[i];
    const char *kind = AttrIDGetObjectStrAttrib(Point, kVrnDspAttrLightPosKind);
    // A missing or unknown kind gives w = 0, a light at infinity.
    params.Position[3] = kind != nullptr && strcasecmp(kind, "POINT_POS") == 0 ? 1.0 : 0.0;
    TakeSwitch(Point, kVrnDspAttrLightActive, &params.Active);
    TakeSwitch(Point, kVrnDspAttrLightAmbientOn, &params.AmbientOn);
    TakeSwitch(Point, kVrnDspAttrLightDiffuseOn, &params.DiffuseOn);
    TakeSwitch(Point, kVrnDspAttrLightSpecularOn, &params.SpecularOn);
    TakeColour(AttrIDGetObjectStrAttrib(Point, kVrnDspAttrLightDiffuse), &params.Diffuse);
    TakeColour(AttrIDGetObjectStrAttrib(Point, kVrnDspAttrLightAmbient), &params.Ambient);
    TakeColour(AttrIDGetObjectStrAttrib(Point, kVrnDspAttrLightSpecular), &params.Specular);

    // The attribute is the opposite of Visible: 1 reads as Visible 0. Any other value than 0 or 1
    // keeps the default Visible and is reported as -1, so the caller can tell it from a plain 0.
    const int invisible = AttrIDGetObjectIntAttrib(Point, VRN_DSP_ATTR_INVISIBLE);
    if (invisible == 0 || invisible == 1)
        params.Visible = invisible == 1 ? 0 : 1;
    if (Invisible != nullptr)
        *Invisible = invisible == 0 || invisible == 1 ? invisible : -1;
    *Params = params;
    return true;
}
