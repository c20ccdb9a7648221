// The list grid on the toolkit's grid: the model's cells shown and edited.
#include "VrnDspPanelMdlrList.h"

#include "VrnDB.h"
#include "VrnDspLog.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrInputStacks.h"
#include "VrnMdlrViewHost.h"
#include "vp.h"

namespace
{

// The mouse events a list grid hears from the views, and its event class.
constexpr uint32_t kPickEventMask = 4291;
// Point lists and name lists register under different event classes, so the constructor picks one
// of the two from the list's kind.
constexpr uint32_t kPickEventClass = 2;
constexpr uint32_t kNamePickEventClass = 3;
constexpr int32_t kLeftPress = 1;
constexpr int32_t kNotUsedEvent = 4096;

// Cell backgrounds by state: light yellow for loaded, light green for edited, and the orange for
// every other state ShowCells meets.
const wxColour kLoadedColour(255, 255, 200);
const wxColour kEditedColour(200, 255, 200);
const wxColour kInvalidColour(255, 155, 100);

// Maps the toolkit's key codes to the ones the model's HandleKey is given, folding the arrow and
// Insert keys of the number pad into the main ones. Keypad Delete and Decimal keep codes of their
// own, and any other key passes through unchanged.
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

// Builds the model first, then the grid as a copy of it. The event handlers are bound last, so the
// filling and the first selection reach none of them.
VrnDspPanelMdlrListClass::VrnDspPanelMdlrListClass(wxWindow *Parent,
                                                   VrnDspPanelMdlrUpdaterClass *Owner,
                                                   VrnMdlrExprType ListType, const wxSize &Size,
                                                   const VrnDspListValues *Values, int PtType,
                                                   bool PairMode, const char *NumFormat)
    : wxGrid(Parent, wxID_ANY, wxDefaultPosition, Size, wxWANTS_CHARS, "grid"), Owner(Owner),
      Cells(ListType, PtType, PairMode, this, NumFormat), Type(ListType)
{
    // The grid starts with no rows; ShowCells adds as many as the model holds. wxGrid needs this
    // call once before rows or columns can be changed.
    CreateGrid(0, Cells.ColCount());
    if (Values != nullptr)
        Cells.LoadValues(*Values, true);
    ShowCells();
    // The last row starts as the pick row, so with 4 rows it is row 3. An empty list keeps the
    // model's own initial pick row.
    if (Cells.RowCount() > 0) {
        Cells.SetPickRow(Cells.RowCount() - 1);
        SelectRow(Cells.RowCount() - 1);
    }
    const VrnDspListKind kind = Cells.Kind();
    VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks();
    const bool pointPicks = kind == VrnDspListKind::Points || kind == VrnDspListKind::ControlPoints;
    const bool namePicks = kind == VrnDspListKind::Objects || kind == VrnDspListKind::Strings;
    // Only these four kinds listen to the views. Other kinds push nothing, and PushedMouseHandler
    // records this so the destructor removes an entry only if one was pushed.
    if (stacks != nullptr && (pointPicks || namePicks)) {
        stacks->PushMouseHandler(&VrnDspPanelMdlrListClass::OnViewMouse, kPickEventMask,
                                 pointPicks ? kPickEventClass : kNamePickEventClass, this,
                                 nullptr);
        PushedMouseHandler = true;
    }
    Bind(wxEVT_KEY_DOWN, &VrnDspPanelMdlrListClass::OnKeyDown, this);
    Bind(wxEVT_GRID_CELL_CHANGED, &VrnDspPanelMdlrListClass::OnCellChanged, this);
    Bind(wxEVT_GRID_SELECT_CELL, &VrnDspPanelMdlrListClass::OnSelectCell, this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &VrnDspPanelMdlrListClass::OnCellClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &VrnDspPanelMdlrListClass::OnRightClick, this);
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &VrnDspPanelMdlrListClass::OnRightClick, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &VrnDspPanelMdlrListClass::OnLabelClick, this);
    // These go to the inner grid window, because that is the window RightClick captures the mouse
    // for. Motion and right-button release share one handler, which both moves and ends a drag.
    GetGridWindow()->Bind(wxEVT_MOTION, &VrnDspPanelMdlrListClass::OnMouseDrag, this);
    GetGridWindow()->Bind(wxEVT_RIGHT_UP, &VrnDspPanelMdlrListClass::OnMouseDrag, this);
    GetGridWindow()->Bind(wxEVT_MOUSE_CAPTURE_LOST, &VrnDspPanelMdlrListClass::OnCaptureLost, this);
}

VrnDspPanelMdlrListClass::~VrnDspPanelMdlrListClass()
{
    // Our own entry is taken off wherever it sits: a handler pushed above it
    // stays, and none is left pointing at this grid.
    VrnMdlrGetViewHost().ForgetTransformNotification(this);
    VrnMdlrInputStacksClass *stacks = VrnMdlrGetInputStacks();
    if (PushedMouseHandler && stacks != nullptr)
        stacks->RemoveMouseHandlerOf(this);
    // A drag may still be under way when the panel closes, and wxWidgets does not allow a window
    // to be destroyed while it holds the mouse capture.
    if (GetGridWindow()->HasCapture())
        GetGridWindow()->ReleaseMouse();
}

// Static because the mouse stack takes a plain function; the grid comes back through Event->Data,
// the pointer given when the handler was pushed. An event that gets past the checks returns 1,
// even when it adds no row.
int VrnDspPanelMdlrListClass::OnViewMouse(VrnMdlrMouseEventStruct *Event)
{
    if (Event == nullptr || Event->Type == kNotUsedEvent)
        return 0;
    auto *grid = static_cast<VrnDspPanelMdlrListClass *>(Event->Data);
    if (grid == nullptr)
        return 0;
    const int pickedType = Event->PObj != nullptr ? static_cast<int>(Event->PObj->ObjType) : 0;
    // With no object under the pointer the type is 0, and VrnDspListAcceptsPick decides whether
    // this list takes such a press. If it does, the row is labelled NONE.
    if (Event->Type == kLeftPress && VrnDspListAcceptsPick(grid->Type, pickedType)) {
        // The picked point fills the first three coordinates; further columns start at 0.
        double values[20] = {Event->Coord[0], Event->Coord[1], Event->Coord[2]};
        const char *name = Event->PObj != nullptr ? VPGetObjectName(Event->PObj) : "NONE";
        grid->AppendRow(name != nullptr ? name : "", values, true);
    }
    return 1;
}

void VrnDspPanelMdlrListClass::ShowCells()
{
    // OnCellChanged and OnSelectCell do nothing while this is set, so events raised by the refill
    // are not taken for the user's edits.
    Showing = true;
    const int rows = Cells.RowCount();
    const int cols = Cells.ColCount();
    // Which rows are deleted does not matter, since every remaining cell is rewritten below. With
    // 5 grid rows and 3 in the model, the first 2 go and the other 3 get new text and colours.
    if (GetNumberRows() > rows)
        DeleteRows(0, GetNumberRows() - rows);
    else if (GetNumberRows() < rows)
        AppendRows(rows - GetNumberRows());
    if (GetNumberCols() > cols)
        DeleteCols(0, GetNumberCols() - cols);
    else if (GetNumberCols() < cols)
        AppendCols(cols - GetNumberCols());
    const std::vector<std::string> &rowTitles = Cells.RowTitles();
    for (int row = 0; row < rows && row < static_cast<int>(rowTitles.size()); ++row)
        SetRowLabelValue(row, wxString::FromUTF8(rowTitles[static_cast<size_t>(row)]));
    // A column without a title gets an empty label, in place of the letter wxGrid would show by
    // default.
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
    // The earlier state is kept and put back, so a load made while the owner's updates are already
    // off does not turn them on.
    const bool previous = Owner != nullptr ? Owner->SetUpdatesEnabled(false) : false;
    Cells.LoadValues(Values, Create);
    ShowCells();
    if (Owner != nullptr)
        Owner->SetUpdatesEnabled(previous);
}

void VrnDspPanelMdlrListClass::LoadKeyFrames(const std::vector<VrnDspKeyFrameRow> &Frames)
{
    Cells.LoadKeyFrames(Frames);
    ShowCells(); // the cells change while Showing, so no change is reported
}

// The model does the editing, and the grid is then refilled and its cursor moved to the model's
// pick row. A false result changes nothing here and lets OnKeyDown pass the key on to the grid.
bool VrnDspPanelMdlrListClass::HandleKey(int KeyCode, bool Shift, bool Alt)
{
    if (!Cells.HandleKey(TranslatedKey(KeyCode), Shift, Alt))
        return false;
    ShowCells();
    const int pick = Cells.PickRow();
    // The pick row can lie outside the grid: OnMouseDrag sets it to the row count, one past the
    // last row. The cursor then stays where it is.
    if (pick >= 0 && pick < GetNumberRows()) {
        // ShowCells has already cleared the flag, so it is set again: moving the cursor sends a
        // select event that OnSelectCell would hand back to the model.
        Showing = true;
        SetGridCursor(pick, 0);
        SelectRow(pick);
        Showing = false;
    }
    return true;
}

// The model places the row with the help of the current pick row, and its result is returned to
// the caller. A null label is stored as empty text.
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

// Tells the owner which row changed and how. ClickCell and RightClick call this before Update, so
// the owner has the details when it runs.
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

void VrnDspPanelMdlrListClass::Error(const std::string &Message)
{
    KelmoLogPrintMsg(Message.c_str(), kKelmoLogError);
}

// Skipping an unused key leaves it to wxGrid, which handles navigation and starts cell editing.
void VrnDspPanelMdlrListClass::OnKeyDown(wxKeyEvent &Event)
{
    if (!HandleKey(Event.GetKeyCode(), Event.ShiftDown(), Event.AltDown()))
        Event.Skip();
}

// Reads the scene's settings afresh before each typed edit and each mouse event of a drag, so a
// changed step takes effect at once. A step of 0.0 stands for no snapping: it is passed when there
// is no database, when snapping is off, or when the scene's step is not positive.
void VrnDspPanelMdlrListClass::FollowSceneSnapping()
{
    const VrnDBClass *db = VrnDspGetDB();
    const bool snapping = db != nullptr && db->GridShadowSettings.SnapToGrid != 0 &&
                          db->GridShadowSettings.TranslationSnapStep > 0.0;
    Cells.SetSnapStep(snapping ? db->GridShadowSettings.TranslationSnapStep : 0.0);
}

void VrnDspPanelMdlrListClass::OnCellChanged(wxGridEvent &Event)
{
    if (Showing)
        return;
    FollowSceneSnapping();
    // The snap step has to be set before this call, since the model works on the typed text here.
    Cells.EditCell(Event.GetRow(), Event.GetCol(), GetCellValue(Event.GetRow(), Event.GetCol()).utf8_string());
    // The refill shows the cell as the model now holds it, with the colour of its new state, in
    // place of the raw typed text.
    ShowCells();
}

// Keeps the model's row in step with the grid cursor, except for moves the grid makes while it is
// being filled.
void VrnDspPanelMdlrListClass::OnSelectCell(wxGridEvent &Event)
{
    if (!Showing)
        Cells.SelectRow(Event.GetRow());
    Event.Skip();
}
