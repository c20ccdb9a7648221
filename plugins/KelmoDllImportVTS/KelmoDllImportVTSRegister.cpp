// The group "ImportVTS", its one row, and the plug-in's export.
#include "KelmoDllImportVTS.h"

#include "KelmoDllImportVTSIcon.xpm"

namespace
{

VrnMdlrFuncTableStruct VtsRow[] = {
    {0, "VTSImport", kKelmoImportVTSIcon, "VRN_MDLR_IMPORT_VTS", "VTS Importer", "VTS (Paraview) importer",
     "A function to import VTS (Para view) data.", VtsImport, nullptr, 0x20, 0, 0x1, 4, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_FILENAME_EXPR, VRN_MDLR_NUMERIC_EXPR, VRN_MDLR_BOOLEAN_EXPR},
     {"Name", "VTS\nFile Name", "U as Z", "U as\nColor"},
     {"Resulting object's name", "The name of the VTS file.",
      "Scale factor of U as the Z coordinate\nZero to disable", "check to place U as color"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(VtsRow, 1, "ImportVTS", kKelmoImportVTSIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
