// The list grid on the toolkit's grid: the model's cells shown and edited.
#include "VrnDspPanelMdlrList.h"

#include "VrnDspLog.h"

namespace
{

const wxColour kLoadedColour(255, 255, 200);
const wxColour kEditedColour(200, 255, 200);
const wxColour kInvalidColour(255, 155, 100);

int TranslatedKey(int KeyCode)
{
    switch (KeyCode) {
    case WXK_UP:
    case WXK_NUMPAD_UP: return VRN_DSP_KEY_UP;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return VRN_DSP_KEY_DOWN;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return VRN_DSP_KEY_INSERT;
    case WXK_NUMPAD_DELETE: return VRN_DSP_KEY_PAD_DELETE;
    case WXK_NUMPAD_DECIMAL: return VRN_DSP_KEY_PAD_DECIMAL;
    default: return KeyCode;
    }
}

} // namespace

VrnDspPanelMdlrListClass::VrnDspPanelMdlrListClass(wxWindow *Parent,
                                                   VrnDspPanelMdlrUpdaterClass *Owner,
                                                   VrnMdlrExprType ListType, const wxSize &Size,
                                                   const VrnDspListValues *Values, int PtType,
                                                   bool PairMode)
    : wxGrid(Parent, wxID_ANY, wxDefaultPosition, Size, wxWANTS_CHARS, "grid"), Owner(Owner),
      Cells(ListType, PtType, PairMode, this)
{
    CreateGrid(0, Cells.ColCount());
    if (Values != nullptr)
        Cells.LoadValues(*Values, true);
    ShowCells();
    if (Cells.RowCount() > 0) {
        Cells.SelectRow(Cells.RowCount() - 1);
        SelectRow(Cells.RowCount() - 1);
    }
    Bind(wxEVT_KEY_DOWN, &VrnDspPanelMdlrListClass::OnKeyDown, this);
    Bind(wxEVT_GRID_CELL_CHANGED, &VrnDspPanelMdlrListClass::OnCellChanged, this);
    Bind(wxEVT_GRID_SELECT_CELL, &VrnDspPanelMdlrListClass::OnSelectCell, this);
}

void VrnDspPanelMdlrListClass::ShowCells()
{
    Showing = true;
    const int rows = Cells.RowCount();
    const int cols = Cells.ColCount();
    if (GetNumberRows() > rows)
        DeleteRows(0, GetNumberRows() - rows);
    else if (GetNumberRows() < rows)
        AppendRows(rows - GetNumberRows());
    if (GetNumberCols() > cols)
        DeleteCols(0, GetNumberCols() - cols);
    else if (GetNumberCols() < cols)
        AppendCols(cols - GetNumberCols());
    for (int col = 0; col < cols; ++col)
        SetColLabelValue(col, col < static_cast<int>(Cells.ColumnTitles().size())
                                  ? wxString::FromUTF8(Cells.ColumnTitles()[col])
                                  : wxString());
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            SetCellValue(row, col, wxString::FromUTF8(Cells.Cell(row, col)));
            const VrnDspCellState state = Cells.CellState(row, col);
            SetCellBackgroundColour(row, col,
                                    state == VrnDspCellState::Loaded   ? kLoadedColour
                                    : state == VrnDspCellState::Edited ? kEditedColour
                                                                       : kInvalidColour);
        }
    ForceRefresh();
    Showing = false;
}

void VrnDspPanelMdlrListClass::LoadValues(const VrnDspListValues &Values, bool Create)
{
    const bool previous = Owner != nullptr ? Owner->SetUpdatesEnabled(false) : false;
    Cells.LoadValues(Values, Create);
    ShowCells();
    if (Owner != nullptr)
        Owner->SetUpdatesEnabled(previous);
}

bool VrnDspPanelMdlrListClass::HandleKey(int KeyCode, bool Shift, bool Alt)
{
    if (!Cells.HandleKey(TranslatedKey(KeyCode), Shift, Alt))
        return false;
    ShowCells();
    const int pick = Cells.PickRow();
    if (pick >= 0 && pick < GetNumberRows()) {
        Showing = true;
        SetGridCursor(pick, 0);
        SelectRow(pick);
        Showing = false;
    }
    return true;
}

int VrnDspPanelMdlrListClass::AppendRow(const char *Label, const double *Values, bool Homogeneous)
{
    const int pick = Cells.AppendRow(Label != nullptr ? Label : "", Values, Cells.PickRow(), Homogeneous);
    ShowCells();
    return pick;
}

void VrnDspPanelMdlrListClass::SetPointType(int PtType)
{
    Cells.SetPointType(PtType);
    ShowCells();
}

void VrnDspPanelMdlrListClass::SetChangedWidget(int Row, int Code, int Modifiers)
{
    if (Owner != nullptr)
        Owner->SetChangedWidget(Row, Code, Modifiers);
}

void VrnDspPanelMdlrListClass::Update()
{
    if (Owner != nullptr)
        Owner->Update(this, false, 2, 0);
}

void VrnDspPanelMdlrListClass::Warn(const std::string &Message)
{
    KelmoLogPrintMsg(Message.c_str(), kKelmoLogWarning);
}

void VrnDspPanelMdlrListClass::OnKeyDown(wxKeyEvent &Event)
{
    if (!HandleKey(Event.GetKeyCode(), Event.ShiftDown(), Event.AltDown()))
        Event.Skip();
}

void VrnDspPanelMdlrListClass::OnCellChanged(wxGridEvent &Event)
{
    if (Showing)
        return;
    Cells.EditCell(Event.GetRow(), Event.GetCol(), GetCellValue(Event.GetRow(), Event.GetCol()).utf8_string());
    ShowCells();
}

void VrnDspPanelMdlrListClass::OnSelectCell(wxGridEvent &Event)
{
    if (!Showing)
        Cells.SelectRow(Event.GetRow());
    Event.Skip();
}
