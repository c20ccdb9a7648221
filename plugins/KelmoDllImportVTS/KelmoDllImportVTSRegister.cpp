// The group "ImportVTS", its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllImportVTS.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllImportVTSIcon.xpm"

namespace
{

// Describes the importer to the host: the parameter rows, the function row that joins them to
// VtsImport, and the exported group holding it. The defaults set here, a scale of 1 and no colour,
// make U the height of the surface until the user enters 0, which brings back the file's own z.
constexpr VrnMdlrParam kVtsParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name", "VTSImport"},
    {VRN_MDLR_FILENAME_EXPR, "VTS\nFile Name", "The name of the VTS file."},
    {VRN_MDLR_NUMERIC_EXPR, "U as Z", "Scale factor of U as the Z coordinate\nZero to disable", 1.0},
    {VRN_MDLR_BOOLEAN_EXPR, "U as\nColor", "check to place U as color", false},
};

constexpr VrnMdlrRowStyle kPolyRows{VRN_MDLR_FLAG_UPDATE_ON, VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow kVtsFunctions[] = {
    VrnMdlrRow(kPolyRows, "VRN_MDLR_IMPORT_VTS", "VTS Importer",
               "VTS (Paraview) importer",
               kKelmoImportVTSIcon, VtsImport, "VTSImport", kVtsParams,
               "A function to import VTS (Para view) data."),
};
// clang-format on

} // namespace

VRN_MDLR_ONE_GROUP_EXPORT(kVtsFunctions, "ImportVTS", kKelmoImportVTSIcon)
