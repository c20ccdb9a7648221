// The group "Import Images", its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllImportImage.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllImportImageIcon.xpm"

namespace
{

// The order of the rows is the order of the parameters, counted from 0. The tests rely on it:
// their coding string lists name, file, overlay, scale, translation, aspect and new picture, and
// they address the scale as parameter 3. A row moved or inserted shifts those after it, so both
// have to follow. The kinds joined with | let the one overlay row accept several sorts of object.
constexpr VrnMdlrParam kImageParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name", "IImageMovie"},
    {VRN_MDLR_FILENAME_EXPR, "Image/Movie\nFile Name", "File name of image/movie to load"},
    {VRN_MDLR_POLY_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR | VRN_MDLR_TRISRF_EXPR |
         VRN_MDLR_MODEL_EXPR,
     "Overlay\n3D Object",
     "Optional 3D object to select and paste the image/movie on.\nAlternatively, the user "
     "can-click-and-drag a rectangle on the graphics screen."},
    {VRN_MDLR_VECTOR_EXPR, "(X,Y,XY)\nScale & Flip",
     "The X (horizontal) and Y (Vertical) texture image/movie scale.\nThe third coefficient controls "
     "uniform (both X & Y) scaling.\nA value of two will place two instances of the image next to each "
     "other.\nA value of five will place five such instances next to each other, etc.\nIf values are "
     "negative the image is flipped in X and/or Y, respectively."},
    {VRN_MDLR_VECTOR_EXPR, "(X,Y)\nTranslate|D2",
     "The X (horizontal) and Y (vertical) texture image/movie translation.\nA translation of one will "
     "translate but full image.\nTranslation is always wrapping around to the reciprocal side."},
    {VRN_MDLR_BOOLEAN_EXPR, "Preserve\nAspect Ratio",
     "Check to preserve the aspect ration of the image.\nUncheck to allow image stretching", true},
    {VRN_MDLR_BOOLEAN_EXPR, "New Picture\nEvery Time",
     "Check for the system to query a new image file name every time.\nUncheck to use the currently "
     "selected image until replaced",
     false},
};

// The object kinds here are a list of their own, shorter than the overlay row's: triangular
// surfaces and models are named only there. A change to one list does not reach the other.
constexpr VrnMdlrRowStyle kShapeRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                     VRN_MDLR_POLY_EXPR | VRN_MDLR_SURFACE_EXPR |
                                         VRN_MDLR_TRIMSRF_EXPR};

// clang-format off
const VrnMdlrKitRow kImageFunctions[] = {
    VrnMdlrRow(kShapeRows, "VRN_MDLR_IMPORT_IMAGE_MOVIE", "Import Image/Movie",
               "Import Image/Movie",
               kKelmoImportImageIcon, KelmoMdlrImportImageMovie, "IImageMovie", kImageParams,
               "Images and movies can be imported and pasted onto:\n1. A rectangle sized by the "
               "user using ctrl-click-and-drag in the graphics window.\n2. A general simple "
               "closed 2D shape sketched using shift-click-and-drag in the graphics window.\n3. "
               "An existing 3D geometry (selected object).\nImported images can then be scaled, "
               "tiled, flipped and translated over the target surface."),
};
// clang-format on

} // namespace

// Placed outside the unnamed namespace, since names declared in there have internal linkage and
// could not be exported from the library. The group and its row share one icon.
VRN_MDLR_ONE_GROUP_EXPORT(kImageFunctions, "Import Images", kKelmoImportImageIcon)
