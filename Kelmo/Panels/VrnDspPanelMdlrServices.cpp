// What a running function may change on its panel's controls: ranges,
// enabling; and the preview of its tables.
#include <algorithm>
#include <cstring>

#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "VornFormatCheck.h"
#include "VrnDB.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspPanelMdlrPreview.h"
#include "VrnDspSceneHooks.h"
#include "attr.h"
#include "vp.h"
#include "VrnDspRangeToolTip.h"
#include "VrnDspSpin.h"

namespace
{

using Kind = VrnMdlrParamKind;

// Turns an index outside the record's controls into null, the same as an empty slot, so callers
// need to test only the pointer.
wxWindow *Slot(const VrnMdlrPanelParamStruct &Record, int SubIndex)
{
    if (SubIndex < 0 || SubIndex >= static_cast<int>(Record.Controls.size()))
        return nullptr;
    return Record.Controls[static_cast<std::size_t>(SubIndex)];
}

// Cell colours of enabled and disabled table cells.
const wxColour kCellOffText(128, 128, 128);
const wxColour kCellOffBackground(230, 230, 230);
// Both bits are tested against HighFlags. kNoPreview silences a table altogether; kNoPreviewHere
// silences a point table, but only takes the highlight from a control-point table or a table of
// names. The 1 is cast first because an int cannot be shifted by 35.
constexpr VrnMdlrExprType kNoPreviewHere = VrnMdlrExprType(1) << 35;
constexpr VrnMdlrExprType kNoPreview = VrnMdlrExprType(1) << 36;
// The kernel attribute that ties a kernel object to its scene object.
constexpr VornAttrIDType kSceneObjectAttr = 479;

VrnDspPanelMdlrListClass *GridOf(const VrnMdlrPanelParamStruct &Record)
{
    if (Record.Class != Kind::Table)
        return nullptr;
    return dynamic_cast<VrnDspPanelMdlrListClass *>(Slot(Record, 0));
}

bool NumericTableKind(VrnMdlrExprType Word)
{
    return Word == VRN_MDLR_NUMERIC_TABLE_EXPR || Word == VRN_MDLR_PT_VEC_TABLE_EXPR ||
           Word == VRN_MDLR_CTLPT_TABLE_EXPR || Word == VRN_MDLR_2D_TABLE_EXPR;
}

// The colours set here belong to the single cell, and wxGrid prefers them to the table-wide
// defaults that EnableTable sets.
void EnableCell(wxGrid &Grid, int Row, int Col, bool Enable)
{
    Grid.SetReadOnly(Row, Col, !Enable);
    Grid.SetCellTextColour(Row, Col, Enable ? *wxBLACK : kCellOffText);
    Grid.SetCellBackgroundColour(Row, Col, Enable ? *wxWHITE : kCellOffBackground);
}

// A negative SubIndex switches the whole table; otherwise it names a row, or a column if there is
// just one row. SubIndex 2 switches all of row 2 in a table of four rows, but only the cell in
// column 2 of a one-row table. Numbers past the end change nothing.
void EnableTable(wxGrid &Grid, int SubIndex, bool Enable)
{
    if (SubIndex < 0) {
        Grid.EnableEditing(Enable);
        Grid.SetDefaultCellTextColour(Enable ? *wxBLACK : kCellOffText);
        Grid.SetDefaultCellBackgroundColour(Enable ? *wxWHITE : kCellOffBackground);
    } else if (Grid.GetNumberRows() < 2) {
        // In a one-row table the sub-index names a column.
        if (Grid.GetNumberRows() == 1 && SubIndex < Grid.GetNumberCols())
            EnableCell(Grid, 0, SubIndex, Enable);
    } else if (SubIndex < Grid.GetNumberRows()) {
        for (int col = 0; col < Grid.GetNumberCols(); col++)
            EnableCell(Grid, SubIndex, col, Enable);
    }
    // Attribute changes do not repaint a wxGrid by themselves, so the refresh makes them visible.
    Grid.ForceRefresh();
}

void SetRangeTip(wxWindow *Control, const std::string &Tip)
{
    Control->UnsetToolTip();
    Control->SetToolTip(wxString::FromUTF8(Tip));
}

} // namespace

// Where the range goes depends on the parameter: in a numeric table SubIndex is the column and the
// model keeps the bounds; a number has one field and ignores SubIndex; a point or vector takes 0
// to 2. False means that no field or column took the range.
bool VrnDspPanelMdlrFuncClass::SetParamRange(double Minimum, double Maximum, int Index,
                                             int SubIndex)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr)
        return false;
    if (VrnDspPanelMdlrListClass *grid = GridOf(*record))
        return NumericTableKind(record->Kind) &&
               grid->Model().InsertColumnBounds(SubIndex, Minimum, Maximum);
    wxWindow *control = nullptr;
    if (record->Class == Kind::Number)
        control = Slot(*record, 0);
    else if (record->Class == Kind::PointVector)
        control = SubIndex <= 2 ? Slot(*record, SubIndex) : nullptr;
    auto *field = dynamic_cast<VrnDspWxRealSpinCtrlClass *>(control);
    if (field == nullptr)
        return false;
    field->Minimum = Minimum;
    field->Maximum = Maximum;
    // The minimum first, so that a minimum above the maximum ends at the
    // maximum.
    if (Minimum > field->GetRealValue())
        field->SetValue(Minimum);
    // With a value of 4 and a range from 5 to 3, the step above gives 5 and this one 3.
    if (field->GetRealValue() > Maximum)
        field->SetValue(Maximum);
    // The new tip is built from the current one, so the old text is read before SetRangeTip
    // removes it. Its UTF-8 buffer is a temporary that lasts until the whole call is over.
    SetRangeTip(field, VrnDspRealRangeToolTip(field->GetToolTipText().utf8_str().data(),
                                              Minimum, Maximum));
    return true;
}

// The test is on the type word in Kind, not on Class. wxSpinCtrl moves a value outside the new
// range by itself, so no clamping follows as in SetParamRange.
bool VrnDspPanelMdlrFuncClass::SetIntParamRange(int Minimum, int Maximum, int Index)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr || record->Kind != VRN_MDLR_INTEGER_EXPR)
        return false;
    auto *spin = dynamic_cast<wxSpinCtrl *>(Slot(*record, 0));
    if (spin == nullptr)
        return false;
    spin->SetRange(Minimum, Maximum);
    SetRangeTip(spin, VrnDspIntRangeToolTip(spin->GetToolTipText().utf8_str().data(), Minimum,
                                            Maximum));
    return true;
}

void VrnDspPanelMdlrFuncClass::EnableParamControl(int Index, int SubIndex, bool Enable)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    if (record == nullptr)
        return;
    switch (record->Class) {
    case Kind::String:
    case Kind::WideString:
    case Kind::File:
    case Kind::Directory:
    case Kind::Font:
        // Text fields are made read-only instead of disabled, so their content can still be
        // selected and copied.
        if (auto *text = dynamic_cast<wxTextCtrl *>(Slot(*record, 0)))
            text->SetEditable(Enable);
        return;
    case Kind::PointVector:
    case Kind::MultiSelect:
    case Kind::AnimPlayer:
        // A slot number switches that one control; a negative one switches the whole record, empty
        // slots aside.
        if (SubIndex >= 0) {
            if (wxWindow *control = Slot(*record, SubIndex))
                control->Enable(Enable);
            return;
        }
        for (wxWindow *control : record->Controls)
            if (control != nullptr)
                control->Enable(Enable);
        return;
    case Kind::Table:
        if (VrnDspPanelMdlrListClass *grid = GridOf(*record))
            EnableTable(*grid, SubIndex, Enable);
        return;
    case Kind::Separator:
    case Kind::Title:
    case Kind::ObjListGrid:
    case Kind::Unknown:
    case Kind::None:
        return;
    default:
        if (wxWindow *control = Slot(*record, 0))
            control->Enable(Enable);
        return;
    }
}

// GetPreviewGeometry uses the sizes later: 3 and 4 ask for a mesh of 3 by 4, 1 and 1 for a
// polyline, -1 for points without either. A -2 in either place also turns the table's preview off,
// and no size given here turns it on again.
void VrnDspPanelMdlrFuncClass::SetListPreviewSize(int Index, int Rows, int Columns)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    VrnDspPanelMdlrListClass *grid = record != nullptr ? GridOf(*record) : nullptr;
    if (grid == nullptr)
        return;
    grid->PreviewRows = Rows;
    grid->PreviewCols = Columns;
    if (Rows == -2 || Columns == -2)
        grid->PreviewOn = false;
}

// Objects[0] gathers the ordinary points or objects and Objects[1] holds the picked one; either
// may stay null. The entries passed in are overwritten without being freed, and the caller owns
// what comes back.
int VrnDspPanelMdlrFuncClass::GetPreviewGeometry(VPObjectStruct *Objects[2])
{
    Objects[0] = Objects[1] = nullptr;
    VrnDBClass *db = VrnDspGetDB();
    VrnDspRGBColorStruct current{255, 255, 255, 255, 1}, others{255, 255, 0, 255, 1};
    if (db != nullptr) {
        current = db->ConfigPanelSettings.HighlightColor[0];
        others = db->ConfigPanelSettings.HighlightColor[2];
    }
    auto drop = [&Objects] {
        VPFreeObject(Objects[0]);
        VPFreeObject(Objects[1]);
        Objects[0] = Objects[1] = nullptr;
    };
    for (const VrnMdlrPanelParamStruct &record : ParamRecords) {
        VrnDspPanelMdlrListClass *grid = GridOf(record);
        if (grid == nullptr)
            continue;
        const VrnMdlrExprType word = record.Kind;
        if (word == VRN_MDLR_NUMERIC_TABLE_EXPR || word == VRN_MDLR_2D_TABLE_EXPR ||
            grid->Model().Kind() == VrnDspListKind::Strings ||
            grid->Model().Kind() == VrnDspListKind::KeyFrames)
            continue;
        const bool pointTable = word == VRN_MDLR_PT_VEC_TABLE_EXPR;
        const bool ctlPtTable = word == VRN_MDLR_CTLPT_TABLE_EXPR;
        if ((record.HighFlags & kNoPreview) != 0 ||
            (pointTable && (record.HighFlags & kNoPreviewHere) != 0))
            continue;
        if (pointTable || ctlPtTable) {
            // A later table's preview replaces what earlier ones gave.
            drop();
            // drop() has run by now, so a point table with its preview off still removes what
            // earlier tables gave.
            if (!grid->PreviewOn || grid->Model().PairMode())
                continue;
            VrnDspPointListPreviewStyle style;
            style.PickRow = grid->Model().PickRow();
            style.MarkCurrent = (record.HighFlags & kNoPreviewHere) == 0;
            style.MeshRows = grid->PreviewRows;
            style.MeshCols = grid->PreviewCols;
            style.PointSize = PointSizeValue;
            style.Current = current;
            style.Points = others;
            VrnDspBuildPointListPreview(grid->ReadValues(), grid->Model().Kind(), style, Objects);
            continue;
        }
        // A table of object names: the named objects as they are placed.
        if (db == nullptr)
            continue;
        const VrnDspListValues values = grid->ReadValues();
        for (size_t row = values.Strings.size(); row-- > 0;) {
            const std::string &name = values.Strings[row];
            if (name.empty())
                continue;
            VrnDspDbObjectClass *object = nullptr;
            for (const auto &scene : db->Scenes) {
                if (scene == nullptr)
                    break;
                VrnDspDbObjectClass *found = scene->FindObject(name.c_str(), false);
                // The name has to match exactly; a hit under another spelling is passed over and
                // the next scene is tried.
                if (found != nullptr && found->GetName() == name) {
                    object = found;
                    break;
                }
            }
            VPObjectStruct *copy = object != nullptr ? object->CopyTransformedObject() : nullptr;
            if (copy == nullptr)
                continue;
            // The copy must not pass for the scene object it was taken from, so that tie is cut.
            // Its other attributes go too, which leaves the preview colours set below without a
            // colour of the object's own to compete with.
            AttrIDFreeObjectAttribute(copy, kSceneObjectAttr);
            AttrFreeAttributes(&copy->Attr);
            if ((record.HighFlags & kNoPreviewHere) != 0 ||
                static_cast<int>(row) != grid->Model().PickRow()) {
                if (Objects[0] == nullptr) {
                    Objects[0] = VPGenListObject("", nullptr, nullptr);
                    AttrIDSetObjectRGBColor(Objects[0], others.Red, others.Green, others.Blue);
                }
                VPListObjectAppend(Objects[0], copy);
            } else {
                // An earlier table of names may have left its picked object here; it is freed
                // before this copy takes its place.
                VPFreeObject(Objects[1]);
                Objects[1] = copy;
                AttrIDSetObjectRGBColor(copy, current.Red, current.Green, current.Blue);
            }
        }
    }
    return 2;
}

void VrnDspPanelMdlrFuncClass::OnSize(wxSizeEvent &Event)
{
    const int width = Body->GetClientSize().GetWidth();
    for (const VrnMdlrPanelParamStruct &record : ParamRecords) {
        VrnDspPanelMdlrListClass *grid = GridOf(record);
        if (grid == nullptr || !grid->AutoColWidth || !NumericTableKind(record.Kind) ||
            grid->GetNumberCols() == 0)
            continue;
        // 60 pixels are held back from the columns, and none gets narrower than 55: a width of 360
        // with 4 columns gives 300 / 4 = 75, while a width of 200 gives 35 and so 55.
        const int column = std::max((width - 60) / grid->GetNumberCols(), 55);
        for (int col = 0; col < grid->GetNumberCols(); col++)
            grid->SetColSize(col, column);
    }
    // Without Skip the event would stop here, and the window's default size handling would not
    // run.
    Event.Skip();
}

// A title is what stands between two semicolons, empty ones included: "X;;Z" gives three titles
// with an empty one in the middle, and an empty text gives a single empty title. Which is 1 for
// rows; other values mean columns.
bool VrnDspPanelMdlrFuncClass::SetListTitles(int Index, int Which, const std::string &Titles)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    VrnDspPanelMdlrListClass *grid = record != nullptr ? GridOf(*record) : nullptr;
    if (grid == nullptr)
        return false;
    std::vector<std::string> titles;
    for (std::size_t start = 0;;) {
        const std::size_t end = Titles.find(';', start);
        titles.push_back(Titles.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (Which == 1)
        grid->Model().SetRowTitles(titles);
    else
        grid->Model().SetColumnTitles(titles);
    grid->ShowCells();
    return true;
}

// The model decides if Position is valid for the rows or columns that Which selects, and the grid
// is shown anew only when the title was taken.
bool VrnDspPanelMdlrFuncClass::SetListTitle(int Index, int Which, int Position,
                                            const std::string &Text)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    VrnDspPanelMdlrListClass *grid = record != nullptr ? GridOf(*record) : nullptr;
    if (grid == nullptr)
        return false;
    const bool set = Which == 1 ? grid->Model().SetRowTitle(Position, Text)
                                : grid->Model().SetColumnTitle(Position, Text);
    if (set)
        grid->ShowCells();
    return set;
}

// The colour goes to each cell of the row, so it replaces the grey or white that EnableCell put
// there, and a later EnableCell replaces it in turn.
bool VrnDspPanelMdlrFuncClass::SetListRowColour(int Index, int Row, unsigned char Red,
                                                unsigned char Green, unsigned char Blue)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    VrnDspPanelMdlrListClass *grid = record != nullptr ? GridOf(*record) : nullptr;
    if (grid == nullptr || Row < 0 || Row >= grid->GetNumberRows())
        return false;
    for (int col = 0; col < grid->GetNumberCols(); col++)
        grid->SetCellBackgroundColour(Row, col, wxColour(Red, Green, Blue));
    grid->ForceRefresh();
    return true;
}

// True means the model has the new format. A text of more than 29 characters is refused like a
// malformed one; a missing grid also gives false, but without the log message, which is about the
// format.
bool VrnDspPanelMdlrFuncClass::SetListNumberFormat(int Index, const char *Format)
{
    const VrnMdlrPanelParamStruct *record = ParamRecord(Index);
    VrnDspPanelMdlrListClass *grid = record != nullptr ? GridOf(*record) : nullptr;
    // The text comes from the plug-in: one real conversion only, never a
    // format that would read more arguments or write through them.
    if (grid == nullptr || Format == nullptr || std::strlen(Format) > 29 ||
        !VornIsValidFloatFormat(Format)) {
        if (grid != nullptr)
            KelmoLogPrintMsg("List format refused: not a format of one real number.\n",
                             kKelmoLogWarning);
        return false;
    }
    grid->Model().SetNumberFormat(Format);
    return true;
}
