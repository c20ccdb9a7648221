// The group "IGA" and the plug-in's one export.
#include "KelmoDllIGA.h"

#include "KelmoDllIGAIcon.xpm"

namespace
{

constexpr VrnMdlrExprType kInfo = VRN_MDLR_TITLE_EXPR, kRows = VRN_MDLR_STRING_TABLE_EXPR,
                          kNames = VRN_MDLR_TABLE_EXPR | VRN_MDLR_TRIVAR_EXPR,
                          kCheck = VRN_MDLR_BOOLEAN_EXPR, kFile = VRN_MDLR_FILENAME_EXPR,
                          kButton = VRN_MDLR_BUTTON_EXPR;

VrnMdlrFuncTableStruct IGAFunctions[] = {
    {0, "IGA", kIGAIcon, "VRN_MDLR_ISO_GEOM_ANALYSIS", "IGA", "Iso Geom. Analysis",
     "\n This extension enables creating a trivariates arrangement\n And to save it to a Febio "
     "xml file.\n"
     "\n FEBio Template File: the materials are read from it; its other sections are kept in "
     "the saved file.\n"
     " Materials: one row per material, \"id = 1, name = Steel, type = neo-Hookean, E = 1000\".\n"
     " Material attributes id, type and name become attributes of the material node,\n"
     " the other attributes become its child nodes.\n"
     " Fields: one row per field, \"id = 1, material = 1, ...\"; all field attributes become\n"
     " attributes of the field node. Select a field row to edit its trivariates below.\n"
     " Boundary faces: \"obj = name, face = u_min, type = fix, bc = xyz, value = 0\",\n"
     " faces u_min, u_max, v_min, v_max, w_min, w_max; types fix and prescribe.\n"
     " Ctrl+click on a face of a trivariate in the view adds a fix row,\n"
     " Ctrl+Shift+click a prescribe row, with the x, y, z boxes and the prescribed value.\n"
     " Red entries are invalid boundaries.\n"
     " XML File and Save To XML: write the arrangement.",
     VrnMdlrIsoGeomAnalysis, nullptr, 0x240, 0, 0x2, 15, 2,
     {VRN_MDLR_STRING_EXPR, kFile, kInfo, kRows, kInfo, kRows, kNames, kInfo, kCheck, kCheck,
      kCheck, VRN_MDLR_NUMERIC_EXPR, kRows, kFile, kButton},
     {"Name", "FEBio Template\nFile", "Materials", "Materials List ", "Fields", "Field List",
      "Field Trivariates", "Boundary", "x", "y", "z", "prescribe\nvalue", "Boundary faces",
      "XML File", "Save To XML"},
     {"Function Name", "Febio Template File Name", "Materials section", "List of defined materials",
      "Fields Section", "Arrangement fields", "Field's Trivariates", "Boundary data",
      "Boundary on X axis", "Boundary on Y axis", "Boundary on Z axis", "Prescribe boundary value",
      "List of boundary faces", "Select XML file", "Save as Febio XML format"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(IGAFunctions, 1, "IGA", kIGAIcon, VRN_MDLR_INTERFACE_VERSION);
    return true;
}
