// The grid control of a list-valued parameter: the toolkit's grid showing the
// cells of a list grid model, with its editing keys and typed cells, and
// every change reported to the owner panel, which re-runs its function.
#ifndef VRN_DSP_PANEL_MDLR_LIST_H
#define VRN_DSP_PANEL_MDLR_LIST_H

#include <string>
#include <vector>

#include <wx/grid.h>

#include "VrnDspListGridModel.h"
#include "VrnDspPanelMdlrUpdater.h"

struct VrnMdlrMouseEventStruct;
class wxMenu;

class VrnDspPanelMdlrListClass : public wxGrid, private VrnDspListGridOwner
{
  public:
    VrnDspPanelMdlrListClass(wxWindow *Parent, VrnDspPanelMdlrUpdaterClass *Owner,
                             VrnMdlrExprType ListType, const wxSize &Size,
                             const VrnDspListValues *Values, int PtType, bool PairMode,
                             const char *NumFormat = "%.6lg");
    ~VrnDspPanelMdlrListClass() override;
    VrnDspPanelMdlrListClass(const VrnDspPanelMdlrListClass &) = delete;
    VrnDspPanelMdlrListClass &operator=(const VrnDspPanelMdlrListClass &) = delete;

    // The handler a point list keeps on the frame's mouse stack: a left press
    // in a view fills the pick row with the picked point (or the point under
    // the pointer when nothing was picked). Returns 1 when it used the event.
    static int OnViewMouse(VrnMdlrMouseEventStruct *Event);
    // The end (or a step) of an interactive transformation started from an
    // object row: the owner updates (Grid is the list).
    static void OnTransformDone(void *Grid, bool Closing);

    VrnDspListGridModel &Model() { return Cells; }
    // Typed and dragged values snap to the scene's translate step while its
    // grid snapping is on.
    void FollowSceneSnapping();
    void LoadValues(const VrnDspListValues &Values, bool Create);
    // A key-frame grid's rows from the key frames (cell changes are not
    // reported while they load).
    void LoadKeyFrames(const std::vector<VrnDspKeyFrameRow> &Frames);
    VrnDspListValues ReadValues() const { return Cells.ReadValues(); }
    // Key editing; returns whether the key was used.
    bool HandleKey(int KeyCode, bool Shift, bool Alt);
    // A point picked in a view fills the pick row.
    int AppendRow(const char *Label, const double *Values, bool Homogeneous);
    void SetPointType(int PtType);
    // Copies the model's rows, titles and cell colours into the grid.
    void ShowCells();

    // ---- mouse and menus (VrnDspPanelMdlrListMouse.cpp)
    // A left click on a cell with the modifiers (Alt 1, Ctrl 2, Shift 4):
    // Ctrl toggles the row's selection, Alt reports the row (code 15).
    // True when the click goes on to the grid's own handling.
    // Shift on a string list edits the cell in the "Edit String Content"
    // dialog; on an object list it puts the row's object into the views'
    // interactive transformation, or takes it out.
    bool ClickCell(int Row, int Modifiers, int Col = 0);
    // A right click on a cell (Row -1: a column title): a drag of the cell's
    // number starts, a control-point table's title shows the point-type
    // menu, an object list shows its object menu.
    void RightClick(int Row, int Col, int Modifiers);
    // The object menu's choice (an index into ObjectMenuNames()), as the
    // popup menu hands it back; -1 when nothing was chosen.
    void ChooseObject(int Row, int Item, int Modifiers);
    // A row named Name at the end of an object list, as a menu choice adds
    // it (a dropped object name).
    void AppendObjectRow(const std::string &Name);
    // The active scene's objects this list takes, in menu order.
    std::vector<std::string> ObjectMenuNames() const;
    // Ids 1100 to 1135 of the point-type menu, E1 P1 ... E18 P18.
    static wxMenu *MakePointTypeMenu();
    // Columns share the panel's width (off with the "XF" option).
    bool AutoColWidth = true;
    // Preview of the listed points (read by the panel's preview).
    bool PreviewOn = true;
    int PreviewRows = 1;
    int PreviewCols = 1;

  private:
    void SetChangedWidget(int Row, int Code, int Modifiers) override;
    void Update() override;
    void Warn(const std::string &Message) override;
    void Error(const std::string &Message) override;
    void OnMouseDrag(wxMouseEvent &Event);
    void OnCellClick(wxGridEvent &Event);
    void OnRightClick(wxGridEvent &Event);
    void OnLabelClick(wxGridEvent &Event);
    void OnCaptureLost(wxMouseCaptureLostEvent &Event);
    bool IsControlPointTable() const;
    void OnKeyDown(wxKeyEvent &Event);
    void OnCellChanged(wxGridEvent &Event);
    void OnSelectCell(wxGridEvent &Event);

    VrnDspPanelMdlrUpdaterClass *Owner;
    VrnDspListGridModel Cells;
    bool Showing = false;
    bool PushedMouseHandler = false;
    wxPoint LastMouse{-1, -1};
    bool Dragging = false;
    VrnMdlrExprType Type;
};

#endif
