// The grid control of a list-valued parameter: the toolkit's grid showing the
// cells of a list grid model, with its editing keys and typed cells, and
// every change reported to the owner panel, which re-runs its function.
#ifndef VRN_DSP_PANEL_MDLR_LIST_H
#define VRN_DSP_PANEL_MDLR_LIST_H

#include <wx/grid.h>

#include "VrnDspListGridModel.h"
#include "VrnDspPanelMdlrUpdater.h"

struct VrnMdlrMouseEventStruct;

class VrnDspPanelMdlrListClass : public wxGrid, private VrnDspListGridOwner
{
  public:
    VrnDspPanelMdlrListClass(wxWindow *Parent, VrnDspPanelMdlrUpdaterClass *Owner,
                             VrnMdlrExprType ListType, const wxSize &Size,
                             const VrnDspListValues *Values, int PtType, bool PairMode);
    ~VrnDspPanelMdlrListClass() override;
    VrnDspPanelMdlrListClass(const VrnDspPanelMdlrListClass &) = delete;
    VrnDspPanelMdlrListClass &operator=(const VrnDspPanelMdlrListClass &) = delete;

    // The handler a point list keeps on the frame's mouse stack: a left press
    // in a view fills the pick row with the picked point (or the point under
    // the pointer when nothing was picked). Returns 1 when it used the event.
    static int OnViewMouse(VrnMdlrMouseEventStruct *Event);

    VrnDspListGridModel &Model() { return Cells; }
    void LoadValues(const VrnDspListValues &Values, bool Create);
    VrnDspListValues ReadValues() const { return Cells.ReadValues(); }
    // Key editing; returns whether the key was used.
    bool HandleKey(int KeyCode, bool Shift, bool Alt);
    // A point picked in a view fills the pick row.
    int AppendRow(const char *Label, const double *Values, bool Homogeneous);
    void SetPointType(int PtType);
    // Copies the model's rows, titles and cell colours into the grid.
    void ShowCells();

  private:
    void SetChangedWidget(int Row, int Code, int Modifiers) override;
    void Update() override;
    void Warn(const std::string &Message) override;
    void OnKeyDown(wxKeyEvent &Event);
    void OnCellChanged(wxGridEvent &Event);
    void OnSelectCell(wxGridEvent &Event);

    VrnDspPanelMdlrUpdaterClass *Owner;
    VrnDspListGridModel Cells;
    bool Showing = false;
    bool PushedMouseHandler = false;
};

#endif
