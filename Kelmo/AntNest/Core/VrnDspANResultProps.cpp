// The display commands of a function component's popup on the object it
// made: colour, transparency, line width, texture and the attribute table.
// A result may be a list whose parts are drawn on their own, so colour,
// transparency and line width go to the whole subtree.
#include <algorithm>
#include <functional>

#include "VrnDspANFuncComponent.h"
#include "VrnDspANServices.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "attr.h"

namespace
{

constexpr const char *kTextureMessage = "Please choose a file name to load texture from";
constexpr const char *kTextureWildcard =
    "All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|GIF file (*.gif)|*.gif|PNG file "
    "(*.png)|*.png|JPEG file (*.jpg)|*.jpg|PPM file (*.ppm)|*.ppm|RLE file (*.rle)|*.rle|All "
    "files (*.*)|*.*";
constexpr const char *kWhite = "255,255,255";

// Change on Object and every part of it, each then drawn afresh; the views
// are refreshed once.
void ForSubtree(VrnDspDbObjectClass *Object,
                const std::function<void(VrnDspDbObjectClass &)> &Change)
{
    VrnDspDbObjectList subtree;
    VrnDspDbCollectSubtree(Object, subtree);
    for (VrnDspDbObjectClass *part : subtree) {
        Change(*part);
        part->GetSetLstNeedsUpd(1);
    }
    VrnDspANGetServices().RefreshAll();
}

// The real-number question on one display property of the result.
void EditRealProperty(VrnDspDbObjectClass *Object, const char *Label,
                      VrnDspAnimatableRealClass VrnDspOglObjectPropsClass::*Member)
{
    if (Object == nullptr)
        return;
    // An animated property starts from its value at the current time.
    double value = (Object->OglProps.Get().*Member).GetValue();
    if (!VrnDspANGetServices().AskReal("OGL Property", Label, value))
        return;
    ForSubtree(Object,
               [&](VrnDspDbObjectClass &Part) { (Part.OglProps.Edit().*Member).Value = value; });
}

} // namespace

void VrnDspANComponentBaseFuncClass::EditResultColour()
{
    VrnDspDbObjectClass *object = GetResultObject();
    if (object == nullptr)
        return;
    const VrnDspRGBColorStruct current = object->OglProps->FFaceClr.GetValue();
    unsigned char rgba[4] = {current.Red, current.Green, current.Blue, current.Alpha};
    if (!VrnDspANGetServices().AskColour(rgba))
        return;
    ForSubtree(object, [&rgba](VrnDspDbObjectClass &Part) {
        Part.OglProps.Edit().FFaceClr.SetColour(rgba[0], rgba[1], rgba[2], rgba[3]);
        Part.OglProps.Edit().FFaceClr.IsSet = 1;
        if (Part.KernelObj != nullptr)
            AttrIDSetObjectRGBColor(Part.KernelObj, rgba[0], rgba[1], rgba[2]);
    });
}

void VrnDspANComponentBaseFuncClass::EditResultTransparency()
{
    EditRealProperty(GetResultObject(), "Transparency", &VrnDspOglObjectPropsClass::ObjTransp);
}

void VrnDspANComponentBaseFuncClass::EditResultLineWidth()
{
    EditRealProperty(GetResultObject(), "Line Width", &VrnDspOglObjectPropsClass::LineWidth);
}

void VrnDspANComponentBaseFuncClass::LoadResultTexture()
{
    VrnDspDbObjectClass *object = GetResultObject();
    if (object == nullptr)
        return;
    std::string path;
    if (!VrnDspANGetServices().AskFile(kTextureMessage, kTextureWildcard, false, true, path))
        return;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (object->KernelObj != nullptr) {
        AttrIDSetObjectStrAttrib(object->KernelObj, VRN_DSP_ATTR_TEXTURE, path.c_str());
        // The object is white under its texture; the pixels of a texture
        // loaded before are dropped so that the new file is read.
        AttrIDSetObjectStrAttrib(object->KernelObj, VORN_ATTR_ID_RGB, kWhite);
        AttrIDSetObjectStrAttrib(object->KernelObj, VRN_DSP_ATTR_BACK_COLOR, kWhite);
        AttrIDFreeObjectAttribute(object->KernelObj, VRN_DSP_ATTR_TEXTURE_PIXELS);
        AttrIDFreeObjectAttribute(object->KernelObj, VRN_DSP_ATTR_TEXTURE_GL_NAME);
    }
    object->OglProps.Edit().FFaceClr.SetColour(255, 255, 255, 255);
    object->OglProps.Edit().BFaceClr.SetColour(255, 255, 255, 255);
    object->GetSetLstNeedsUpd(1);
    VrnDspANGetServices().RefreshAll();
}

void VrnDspANComponentBaseFuncClass::ShowResultAttributes()
{
    if (VrnDspDbObjectClass *object = GetResultObject())
        VrnDspANGetServices().ShowObjectAttributes(object);
}
