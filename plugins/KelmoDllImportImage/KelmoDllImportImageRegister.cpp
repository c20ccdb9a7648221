// The group "Import Images", its one row, and the plug-in's export.
#include "KelmoDllImportImage.h"

#include "KelmoDllImportImageIcon.xpm"

namespace
{

VrnMdlrFuncTableStruct ImageRow[] = {
    {0, "IImageMovie", kKelmoImportImageIcon, "VRN_MDLR_IMPORT_IMAGE_MOVIE", "Import Image/Movie",
     "Import Image/Movie",
     "Images and movies can be imported and pasted onto:\n"
     "1. A rectangle sized by the user using ctrl-click-and-drag in the graphics window.\n"
     "2. A general simple closed 2D shape sketched using shift-click-and-drag in the graphics window.\n"
     "3. An existing 3D geometry (selected object).\n"
     "Imported images can then be scaled, tiled, flipped and translated over the target surface.",
     KelmoMdlrImportImageMovie, nullptr, 0x22, 0, 0x881, 7, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_FILENAME_EXPR, 0xC881, VRN_MDLR_VECTOR_EXPR, VRN_MDLR_VECTOR_EXPR,
      VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "Image/Movie\nFile Name", "Overlay\n3D Object", "(X,Y,XY)\nScale & Flip",
      "(X,Y)\nTranslate|D2", "Preserve\nAspect Ratio", "New Picture\nEvery Time"},
     {"Resulting object's name", "File name of image/movie to load",
      "Optional 3D object to select and paste the image/movie on.\nAlternatively, the user "
      "can-click-and-drag a rectangle on the graphics screen.",
      "The X (horizontal) and Y (Vertical) texture image/movie scale.\nThe third coefficient controls "
      "uniform (both X & Y) scaling.\nA value of two will place two instances of the image next to each "
      "other.\nA value of five will place five such instances next to each other, etc.\nIf values are "
      "negative the image is flipped in X and/or Y, respectively.",
      "The X (horizontal) and Y (vertical) texture image/movie translation.\nA translation of one will "
      "translate but full image.\nTranslation is always wrapping around to the reciprocal side.",
      "Check to preserve the aspect ration of the image.\nUncheck to allow image stretching",
      "Check for the system to query a new image file name every time.\nUncheck to use the currently "
      "selected image until replaced"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(ImageRow, 1, "Import Images", kKelmoImportImageIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
