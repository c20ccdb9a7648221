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
    const int old = Obj != nullptr ? AttrIDGetObjectIntAttrib(Obj, kTextureName) : VORN_ATTR_MISSING_INT;
    // Plug-ins pass -1 for rows without padding.
    const int align = RowAlign == 2 || RowAlign == 4 || RowAlign == 8 ? RowAlign : 1;
    if (VGInitSrfTextureFromImage(Obj, Alpha, Pixels, Width, Height, align) == 0)
        return false; // the old image and its texture stay
    // The kernel forgot the old texture; the renderer deletes it when it
    // next draws the object (one pending deletion at a time).
    if (old != VORN_ATTR_MISSING_INT && old > 0 &&
        AttrIDGetObjectIntAttrib(Obj, kTextureToDelete) == VORN_ATTR_MISSING_INT)
        AttrIDSetObjectIntAttrib(Obj, kTextureToDelete, old);
    VrnDspGetFrameHooks().RefreshAllViews();
    return true;
}

} // namespace

void VrnMdlrFillTextureSlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, SetTextureFromImage, &SetTextureFromImage);
}
