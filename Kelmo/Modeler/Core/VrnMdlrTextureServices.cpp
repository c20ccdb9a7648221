// The service through which a plug-in gives a surface a texture image from
// pixels in memory. The host holds no GL context here: the texture the
// renderer made of an earlier image is handed to the renderer for deletion,
// which it does the next time it draws the object.
#include "VrnDspSceneHooks.h"
#include "VrnMdlrServices.h"
#include "attr.h"
#include "vg.h"
#include "vp.h"

namespace
{

// The renderer's texture of the object's image, and a texture it deletes.
constexpr VornAttrIDType kTextureName = 49;
constexpr VornAttrIDType kTextureToDelete = 50;

bool SetTextureFromImage(VrnMdlrFuncInfoStruct *, VPObjectStruct *Obj, const unsigned char *Pixels,
                         int Width, int Height, bool Alpha, const double *, int RowAlign)
{
    if (Obj == nullptr)
        return VGInitSrfTextureFromImage(Obj, Alpha, Pixels, Width, Height, 1) != 0;
    const int old = AttrIDGetObjectIntAttrib(Obj, kTextureName);
    if (old != VORN_ATTR_MISSING_INT && old > 0 &&
        AttrIDGetObjectIntAttrib(Obj, kTextureToDelete) == VORN_ATTR_MISSING_INT)
        AttrIDSetObjectIntAttrib(Obj, kTextureToDelete, old);
    // Plug-ins pass -1 for rows without padding.
    const int align = RowAlign == 2 || RowAlign == 4 || RowAlign == 8 ? RowAlign : 1;
    const bool made = VGInitSrfTextureFromImage(Obj, Alpha, Pixels, Width, Height, align) != 0;
    if (made)
        VrnDspGetFrameHooks().RefreshAllViews();
    return made;
}

} // namespace

void VrnMdlrFillTextureSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, SetTextureFromImage, &SetTextureFromImage);
}
