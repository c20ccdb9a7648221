/*
 * Builds five dialogs that edit the load or save options of IGES, STL and OBJ files, each working
 * on a global parameter block. A constructor hands the base a function that restores the defaults,
 * creates its controls with pointers to the block's members, lays them out and ends with Finish,
 * which fills them from the block. From then on the base carries a change from a control to its
 * member, so the dialogs have no event code of their own. The blocks outlive the dialogs, so
 * choices stay in them after a dialog closes.
 */
#include "VrnDspWxDlgFileParamsChecks.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "VrnDspFileTypeParams.h"

namespace
{

// Shared by the three loading dialogs so that their boxes read the same; the member behind the box
// differs, since each block has its own Rescale.
constexpr const char *kRescaleLabel = "Rescale [0,1]^3";
constexpr const char *kRescaleToolTip = "Check to scale object.";

// A grid of check boxes, two to a row with a 35-pixel gap between them; a null
// box leaves its cell empty.
wxFlexGridSizer *CheckGrid(std::initializer_list<std::pair<wxCheckBox *, wxCheckBox *>> Rows)
{
    // Three columns (box, spacer, box) with 15 pixels between rows and 5 between columns. The 5
    // counts on both sides of the 35-pixel spacer, so the boxes' columns stand 5 + 35 + 5 = 45
    // pixels apart.
    auto *grid = new wxFlexGridSizer(static_cast<int>(Rows.size()), 3, 15, 5);
    // Cells fill row by row, so each pair must add exactly three. For {rescale, nullptr} these are
    // the box, the gap and a second spacer; without that one a following pair would start in the
    // third column. Only the right box may be null.
    for (const auto &[left, right] : Rows) {
        grid->Add(left, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(35, -1);
        if (right != nullptr)
            grid->Add(right, 0, wxALIGN_CENTER_VERTICAL);
        else
            grid->Add(35, -1);
    }
    return grid;
}

} // namespace

// The reset function captures nothing because both blocks are globals. It assigns over the current
// block in place, so the member addresses held by the boxes stay valid after a reset.
VrnDspWxDlgLoadIGESFileParamsClass::VrnDspWxDlgLoadIGESFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgFileParamsClass(Parent, "Loading IGES File Parameters",
                                 [] { VrnDspLoadIGESFileParams = VrnDspLoadIGESFileDefParams; })
{
    // Must be a reference: the boxes keep the addresses of its members, and with a copy they would
    // write into a local that is gone once the constructor returns.
    auto &block = VrnDspLoadIGESFileParams;
    AddTitleLine("Loading IGES File Parameters", "A dialog for loading IGES file parameters.");
    wxCheckBox *clip = NewCheck(
        this, 0, "Clip Trimmed Surfaces",
        "Check to clip oaded trimmed surfaces domain to the untrimmed zones.", &block.ClipTrimmedSrfs);
    wxCheckBox *dump = NewCheck(this, 1, "Dump All",
                                "Check to dump all read geometry, including dependent geometry.",
                                &block.DumpAll);
    wxCheckBox *grouping =
        NewCheck(this, 2, "Ignore Grouping", "Check to ignore geometry grouping.",
                 &block.IgnoreGrouping);
    wxCheckBox *approx =
        NewCheck(this, 3, "Convert Approx", "Check to convert approx.", &block.ConvertApprox);
    wxCheckBox *rescale = NewCheck(this, 4, kRescaleLabel, kRescaleToolTip, &block.Rescale);
    // Five boxes make three rows, the last pairing Rescale with an empty cell. The boxes were
    // created in this reading order, which is also the order the Tab key follows.
    Top->Add(CheckGrid({{clip, dump}, {grouping, approx}, {rescale, nullptr}}), 0,
             wxEXPAND | wxALL, 20);
    AddButtonRow("Click to set load IGES file parameters.",
                 "Click to cancel load IGES file parameters settings.");
    // Comes last because it fits the dialog to what Top holds and fills the controls bound so far;
    // a control created later would miss both.
    Finish();
}

// Edits the loading block only: BinaryFile here and in the STL save dialog are separate members,
// so setting one leaves the other alone.
VrnDspWxDlgLoadSTLFileParamsClass::VrnDspWxDlgLoadSTLFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgFileParamsClass(Parent, "Loading STL File Parameters",
                                 [] { VrnDspLoadSTLFileParams = VrnDspLoadSTLFileDefParams; })
{
    auto &block = VrnDspLoadSTLFileParams;
    AddTitleLine("Loading STL File Parameters", "A dialog for loading STL file parameters.");
    wxCheckBox *flip = NewCheck(this, 0, "Flip Normals",
                                "Check to flip all vertex/plane normal in the geometry.",
                                &block.FlipNormals);
    wxCheckBox *binary = NewCheck(this, 1, "Binary File",
                                  "Check to enable load of a binary STL file.", &block.BinaryFile);
    wxCheckBox *endian =
        NewCheck(this, 2, "Endian Swap", "Check to enable Endian swap in read binary words.",
                 &block.EndianSwap);
    wxCheckBox *rescale = NewCheck(this, 3, kRescaleLabel, kRescaleToolTip, &block.Rescale);
    Top->Add(CheckGrid({{flip, binary}, {endian, rescale}}), 0, wxEXPAND | wxALL, 20);
    AddButtonRow("Click to set load STL file parameters.",
                 "Click to cancel load STL file parameters.");
    Finish();
}

// Adds one typed field to the grid of boxes, the format for reals, which the base checks before it
// reaches the block.
VrnDspWxDlgSaveSTLFileParamsClass::VrnDspWxDlgSaveSTLFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgFileParamsClass(Parent, "Saving STL File Parameters",
                                 [] { VrnDspSaveSTLFileParams = VrnDspSaveSTLFileDefParams; })
{
    auto &block = VrnDspSaveSTLFileParams;
    AddTitleLine("Saving STL File Parameters", "A dialog for saving STL file parameters.");
    wxCheckBox *multiple = NewCheck(
        this, 0, "Multiple Objects",
        "Check to save each object in a separated STL file\n\t(Using based name and running "
        "numeric index)\nUncheck to save all objects in one STL file.",
        &block.MultipleObjects);
    wxCheckBox *regular = NewCheck(this, 1, "Regular Triangles",
                                   "Check to force regularity of the triangles,\neliminating all "
                                   "T junctions in the input, if any.",
                                   &block.RegularTriangles);
    wxCheckBox *reverse =
        NewCheck(this, 2, "Reverse Orientation",
                 "Check to reverse the orientation (inside/outside) of all polygons.",
                 &block.ReverseOrientation);
    wxCheckBox *binary = NewCheck(this, 3, "Binary File",
                                  "Check to enable load of a binary STL file.", &block.BinaryFile);
    Top->Add(CheckGrid({{multiple, regular}, {reverse, binary}}), 0, wxEXPAND | wxALL, 20);

    constexpr const char *formatTip = " Printf style formatting of reals in file.";
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(NewLabel(this, "Real Format:", formatTip), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(NewText(this, 4, &block.RealFormat, TextKind::RealFormat, 10, 3, formatTip), 0,
             wxLEFT, 5);
    // No top border: the grid above already has 20 pixels on all sides, and another 20 here would
    // make the gap 40.
    Top->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
    AddButtonRow("Click to set save STL file parameters.",
                 "Click to cancel save STL file parameters.");
    Finish();
}

VrnDspWxDlgLoadOBJFileParamsClass::VrnDspWxDlgLoadOBJFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgFileParamsClass(Parent, "Loading OBJ File Parameters",
                                 [] { VrnDspLoadOBJFileParams = VrnDspLoadOBJFileDefParams; })
{
    auto &block = VrnDspLoadOBJFileParams;
    AddTitleLine("Loading OBJ File Parameters", "A dialog for loading OBJ file parameters.");
    wxCheckBox *smoothing =
        NewCheck(this, 0, "ForceNormal \nSmoothing",
                 "Check to force normal smoothing and computation of vertex normals.",
                 &block.ForceSmoothing);
    wxCheckBox *transparency =
        NewCheck(this, 1, "Ignore Full \nTransparency", "Check to ignore full transparency request.",
                 &block.IgnoreFullTransp);
    wxCheckBox *rescale = NewCheck(this, 2, kRescaleLabel, kRescaleToolTip, &block.Rescale);
    Top->Add(CheckGrid({{smoothing, transparency}, {rescale, nullptr}}), 0, wxEXPAND | wxALL, 20);
    AddButtonRow("Click to set load OBJ file parameters.",
                 "Click to cancel load OBJ file parameters.");
    Finish();
}

// SaveAsPolygons and SaveAsTriangles are independent flags: no After function is passed, so
// ticking one box neither clears nor disables the other, and all four combinations can reach the
// block.
VrnDspWxDlgSaveOBJFileParamsClass::VrnDspWxDlgSaveOBJFileParamsClass(wxWindow *Parent)
    : VrnDspWxDlgFileParamsClass(Parent, "Saving OBJ File Parameters",
                                 [] { VrnDspSaveOBJFileParams = VrnDspSaveOBJFileDefParams; })
{
    auto &block = VrnDspSaveOBJFileParams;
    AddTitleLine("Saving OBJFile Parameters", "A dialog for saving OBJ file parameters.");
    wxCheckBox *unique = NewCheck(this, 0, "Unique Vertices",
                                  "Check to preprocess the input geometry to vertex array,\nmaking "
                                  "sure it has unique vertices.",
                                  &block.UniqueVertices);
    wxCheckBox *polygons =
        NewCheck(this, 1, "Save As Polygons",
                 "Check to save geometry as polygons,\nUncheck to save as surfaces.",
                 &block.SaveAsPolygons);
    wxCheckBox *triangles =
        NewCheck(this, 2, "Save As Triangles",
                 "Check to save geometry as triangles,\nUncheck to save general polygons.",
                 &block.SaveAsTriangles);
    Top->Add(CheckGrid({{unique, polygons}, {triangles, nullptr}}), 0, wxEXPAND | wxALL, 20);
    AddButtonRow("Click to set save OBJ file parameters.",
                 "Click to cancel save OBJ file parameters.");
    Finish();
}
