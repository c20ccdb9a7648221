// The group "IGA" and the plug-in's one export.
#include "KelmoDllIGA.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllIGAIcon.xpm"

namespace
{

// Short names for the widget kinds used below. kNames joins two of them with an or, for a table
// whose entries are trivariates.
constexpr VrnMdlrExprType kInfo = VRN_MDLR_TITLE_EXPR, kRows = VRN_MDLR_STRING_TABLE_EXPR,
                          kNames = VRN_MDLR_TABLE_EXPR | VRN_MDLR_TRIVAR_EXPR,
                          kCheck = VRN_MDLR_BOOLEAN_EXPR, kFile = VRN_MDLR_FILENAME_EXPR,
                          kButton = VRN_MDLR_BUTTON_EXPR;

// A parameter is known by its place in this array, counted from 0 with the name row first: the
// template file is 1, the material rows 3, the field rows 5, a field's trivariates 6, the x, y and
// z boxes 8 to 10, the prescribed value 11, the boundary rows 12, the XML file 13 and the save
// button 14. The title rows use up a number too. Adding, removing or moving a row renumbers those
// after it, and the tests address the rows by these numbers.
constexpr VrnMdlrParam kIGAParams[] = {
    VrnMdlrNameParam,
    {kFile, "FEBio Template\nFile", "Febio Template File Name"},
    {kInfo, "Materials", "Materials section"},
    {kRows, "Materials List ", "List of defined materials"},
    {kInfo, "Fields", "Fields Section"},
    {kRows, "Field List", "Arrangement fields"},
    {kNames, "Field Trivariates", "Field's Trivariates"},
    {kInfo, "Boundary", "Boundary data"},
    {kCheck, "x", "Boundary on X axis"},
    {kCheck, "y", "Boundary on Y axis"},
    {kCheck, "z", "Boundary on Z axis"},
    {VRN_MDLR_NUMERIC_EXPR, "prescribe\nvalue", "Prescribe boundary value"},
    {kRows, "Boundary faces", "List of boundary faces"},
    {kFile, "XML File", "Select XML file"},
    {kButton, "Save To XML", "Save as Febio XML format"},
};

// The function works through intermediate runs, one per change in the panel, and saving is such a
// run as well, so there is no Apply.
constexpr VrnMdlrRowStyle kNumberRows{VRN_MDLR_FLAG_NO_APPLY | VRN_MDLR_FLAG_INTERMEDIATE,
                                      VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow kIGAFunctions[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_ISO_GEOM_ANALYSIS", "IGA",
               "Iso Geom. Analysis",
               kIGAIcon, VrnMdlrIsoGeomAnalysis, "IGA", kIGAParams,
               "\n This extension enables creating a trivariates arrangement\n And to save it to "
               "a Febio xml file.\n\n FEBio Template File: the materials are read from it; its "
               "other sections are kept in the saved file.\n Materials: one row per material, "
               "\"id = 1, name = Steel, type = neo-Hookean, E = 1000\".\n Material attributes "
               "id, type and name become attributes of the material node,\n the other attributes "
               "become its child nodes.\n Fields: one row per field, \"id = 1, material = 1, "
               "...\"; all field attributes become\n attributes of the field node. Select a "
               "field row to edit its trivariates below.\n Boundary faces: \"obj = name, face = "
               "u_min, type = fix, bc = xyz, value = 0\",\n faces u_min, u_max, v_min, v_max, "
               "w_min, w_max; types fix and prescribe.\n Ctrl+click on a face of a trivariate in "
               "the view adds a fix row,\n Ctrl+Shift+click a prescribe row, with the x, y, z "
               "boxes and the prescribed value.\n Red entries are invalid boundaries.\n XML File "
               "and Save To XML: write the arrangement."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, since names declared in there have internal linkage and
// could not be exported.
VRN_MDLR_ONE_GROUP_EXPORT(kIGAFunctions, "IGA", kIGAIcon)
