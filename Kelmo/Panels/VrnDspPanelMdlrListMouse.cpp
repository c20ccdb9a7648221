// The list grid's clicks, right drags and popup menus on the toolkit's grid;
// the rules themselves are the list grid model's.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include <wx/menu.h>

#include "VrnDB.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelMdlrList.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspTestMode.h"
#include "VrnDspWidgetsHost.h"
#include "VrnDspWxDlgPrompts.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrViewHost.h"
#include "vp.h"

namespace
{

// Turns clicks, right drags and menu choices on the grid into calls on the list model, followed by
// a refill of the grid and a report to the owner panel. The event handlers pack the modifier keys
// into one number and pass it to ClickCell or RightClick, which branch on the list's kind. A right
// click either opens a menu or starts a drag; the drag then lives in Dragging and LastMouse until
// the button is released or the capture is lost. Object rows can also join the views' interactive
// transformation, which reports back through OnTransformDone.
constexpr int kNoChoice = -1;

// The flags add up: Ctrl with Shift gives 2 + 4 = 6. ClickCell compares for equality, so such a
// combination matches none of its single-key cases.
int ModifiersOf(bool Alt, bool Control, bool Shift)
{
    return (Alt ? VRN_DSP_LIST_MOD_ALT : 0) | (Control ? VRN_DSP_LIST_MOD_CTRL : 0) |
           (Shift ? VRN_DSP_LIST_MOD_SHIFT : 0);
}

// A popup menu's choice. A popup blocks until the user chooses: in test mode
// the queued answer (an id) is taken instead, none choosing nothing.
int PopupChoice(wxWindow *Window, wxMenu &Menu, const char *Title)
{
    if (VrnDspTestMode::IsOn()) {
        VrnDspTestMode::LogPrompt(Title, std::to_string(Menu.GetMenuItemCount()) + " entries");
        const std::optional<std::string> answer = VrnDspTestMode::TakeAnswer();
        return answer ? std::atoi(answer->c_str()) : kNoChoice;
    }
    const int chosen = Window->GetPopupMenuSelectionFromUser(Menu);
    return chosen == wxID_NONE ? kNoChoice : chosen;
}

} // namespace

// Only this kind of list, outside pair mode, offers the point-type menu on its column titles.
bool VrnDspPanelMdlrListClass::IsControlPointTable() const
{
    return Cells.Kind() == VrnDspListKind::ControlPoints && !Cells.PairMode();
}

// The caller owns the menu. Item ids are the point types themselves, so the chosen id can go
// straight to SetPointType.
wxMenu *VrnDspPanelMdlrListClass::MakePointTypeMenu()
{
    auto *menu = new wxMenu;
    // E and P types alternate, hence the step of 2: 1100 is E1, 1101 is P1, 1102 is E2. The E
    // types are listed first, then the P types after the separator.
    for (int type = VRN_DSP_PT_TYPE_FIRST; type < VRN_DSP_PT_TYPE_LAST; type += 2)
        menu->Append(type, wxString::Format("E%d", VrnDspPtTypeCoords(type)));
    menu->AppendSeparator();
    for (int type = VRN_DSP_PT_TYPE_FIRST + 1; type < VRN_DSP_PT_TYPE_LAST; type += 2)
        menu->Append(type, wxString::Format("P%d", VrnDspPtTypeCoords(type)));
    return menu;
}

// Walks the active scene's tree and keeps the objects whose kernel object fits the list's type.
// The result is empty without a database, a scene or a root, and the root itself is never offered.
std::vector<std::string> VrnDspPanelMdlrListClass::ObjectMenuNames() const
{
    std::vector<std::string> names;
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
    if (scene == nullptr || scene->GeomRoot == nullptr)
        return names;
    VrnDspDbObjectList objects;
    VrnDspDbCollectSubtree(scene->GeomRoot.get(), objects);
    // This bit of the list's type is cleared first, so it plays no part in deciding which objects
    // are accepted.
    const VrnMdlrExprType accepted = Type & ~static_cast<VrnMdlrExprType>(0x80000);
    for (VrnDspDbObjectClass *object : objects)
        if (object != nullptr && object != scene->GeomRoot.get() && object->KernelObj != nullptr &&
            VrnMdlrParamAcceptsObject(accepted, object->KernelObj))
            names.push_back(object->GetName());
    return names;
}

bool VrnDspPanelMdlrListClass::ClickCell(int Row, int Modifiers, int Col)
{
    // The false result keeps the event from wxGrid, so its own click handling does not change the
    // selection a second time; OnCellClick refills the cells instead.
    if (Modifiers == VRN_DSP_LIST_MOD_CTRL) {
        Cells.ToggleRowSelection(Row, Modifiers);
        return false;
    }
    if (Modifiers == VRN_DSP_LIST_MOD_ALT) {
        SetChangedWidget(Row, VRN_DSP_LIST_ALT_CLICKED, VRN_DSP_LIST_MOD_ALT);
        Update();
    } else if (Modifiers == VRN_DSP_LIST_MOD_SHIFT && Cells.Kind() == VrnDspListKind::Strings &&
               Row >= 0 && Row < Cells.RowCount() && Col >= 0 && Col < Cells.ColCount()) {
        // The owner hears of the selected row before the dialog opens, so this report stands even
        // if the user cancels.
        SetChangedWidget(Row, VRN_DSP_LIST_ROW_SELECTED, Modifiers);
        Update();
        VrnDspWxDlgEditStrClass dialog(this, "Edit String Content", wxString(),
                                       wxString::FromUTF8(Cells.Cell(Row, Col)));
        if (dialog.ShowModal() == kVrnDspDialogOk) {
            // The text goes into the model, is validated, and is shown before the owner is told,
            // so the owner's update finds the finished cell.
            Cells.SetCell(Row, Col, dialog.TextCtrl->GetValue().utf8_string());
            Cells.ValidateCell(Row, Col, false);
            ShowCells();
            SetChangedWidget(Row, VRN_DSP_LIST_CELL_EDITED, Modifiers);
            Update();
        }
    } else if (Modifiers == VRN_DSP_LIST_MOD_SHIFT && Cells.Kind() == VrnDspListKind::Objects) {
        // The row's object joins the interactive transformation, or leaves it.
        VrnDBClass *db = VrnDspGetDB();
        VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
        // The lookup is made only for an existing row with a name in its first column. A null
        // object makes the branches below do nothing, and a found one implies that db is not null.
        VrnDspDbObjectClass *object =
            scene != nullptr && Row >= 0 && Row < Cells.RowCount() && !Cells.Cell(Row, 0).empty()
                ? scene->FindObject(Cells.Cell(Row, 0).c_str(), false)
                : nullptr;
        // A panel that edits an existing object re-runs on its own; others
        // update when the transformation moves the object.
        auto *function = dynamic_cast<VrnDspPanelMdlrFuncClass *>(Owner);
        const bool editing = function != nullptr && function->Record() != nullptr &&
                             function->Record()->ResultName != nullptr;
        // In each case the object's membership is flipped: one already in the transform set leaves
        // it, any other joins.
        if (object != nullptr && editing)
            VrnMdlrGetViewHost().SetTransformObject(object, !db->IsInTransformSet(object));
        else if (object != nullptr)
            VrnMdlrGetViewHost().SetTransformObjectNotified(object, !db->IsInTransformSet(object),
                                                            OnTransformDone, this, true);
    } else if (Modifiers == VRN_DSP_LIST_MOD_SHIFT && Cells.Kind() == VrnDspListKind::KeyFrames) {
        // The key frame's ghost takes the transform controller, or leaves it.
        VrnDBClass *db = VrnDspGetDB();
        // The ghost comes from the owner panel, as the grid knows only the key frame's row.
        VrnDspDbObjectClass *ghost = Owner != nullptr ? Owner->KeyFrameObject(Row) : nullptr;
        if (ghost != nullptr && db != nullptr)
            VrnMdlrGetViewHost().SetTransformObject(ghost, !db->IsInTransformSet(ghost));
    } else if (Modifiers != VRN_DSP_LIST_MOD_SHIFT && Cells.Kind() == VrnDspListKind::KeyFrames) {
        Cells.ClickKeyFrame(Row, Modifiers);
        // The owner shows the clicked key frame's time and ghost.
        Update();
        ShowCells();
    }
    return true;
}

// Object lists get a menu of names, string lists ignore the click, and a column title of a
// control-point table gets the point-type menu. Anything else starts a drag of the cell's number.
void VrnDspPanelMdlrListClass::RightClick(int Row, int Col, int Modifiers)
{
    const VrnDspListKind kind = Cells.Kind();
    if (kind == VrnDspListKind::Objects) {
        const std::vector<std::string> names = ObjectMenuNames();
        if (names.empty()) {
            Error("No " + VrnDspListTypeName(Type, Cells.PairMode()) + " type object exists.\n");
            return;
        }
        wxMenu menu;
        for (size_t i = 0; i < names.size(); i++)
            menu.Append(static_cast<int>(i), wxString::FromUTF8(names[i]));
        ChooseObject(Row, PopupChoice(this, menu, "Objects"), Modifiers);
        return;
    }
    if (kind == VrnDspListKind::Strings)
        return;
    if (Row < 0 && IsControlPointTable()) {
        // MakePointTypeMenu hands over a heap menu that a popup does not delete, so it is held
        // here until the branch ends.
        std::unique_ptr<wxMenu> menu(MakePointTypeMenu());
        const int chosen = PopupChoice(this, *menu, "Point type");
        // Leaving the menu without a choice gives -1, which fails this range test and keeps the
        // present type. The owner is still told and updated.
        if (chosen >= VRN_DSP_PT_TYPE_FIRST && chosen < VRN_DSP_PT_TYPE_LAST)
            SetPointType(chosen);
        SetChangedWidget(0, VRN_DSP_LIST_POINT_TYPE_MENU, 0);
        Update();
        return;
    }
    Cells.BeginDrag(Row, Col, Owner != nullptr && Owner->IsWXYZOptionOn());
    Dragging = true;
    // (-1, -1) marks that no position is known yet, so the first motion only records where the
    // drag begins.
    LastMouse = wxPoint(-1, -1);
    // With the capture held, motion and the button's release still arrive when the pointer leaves
    // the grid.
    if (!GetGridWindow()->HasCapture())
        GetGridWindow()->CaptureMouse();
}

void VrnDspPanelMdlrListClass::ChooseObject(int Row, int Item, int Modifiers)
{
    // The names are collected again, so Item is a valid index only while the scene still gives the
    // list the menu was built from.
    const std::vector<std::string> names = ObjectMenuNames();
    if (Item >= 0 && Item < static_cast<int>(names.size())) {
        const std::string &name = names[static_cast<size_t>(Item)];
        // Ctrl renames the clicked row; otherwise a new row is inserted, with Shift passed on to
        // the model as a flag. If both are held, Ctrl wins.
        if ((Modifiers & VRN_DSP_LIST_MOD_CTRL) != 0)
            Cells.ReplaceRowName(Row, name);
        else
            Cells.InsertNamedRow(Row, name, (Modifiers & VRN_DSP_LIST_MOD_SHIFT) != 0);
        ShowCells();
    }
    // The owner is updated even when Item is -1 and the list is unchanged.
    Update();
}

void VrnDspPanelMdlrListClass::AppendObjectRow(const std::string &Name)
{
    // The last row's index is the insertion point, so 3 rows give 2 and an empty list gives -1.
    Cells.InsertNamedRow(Cells.RowCount() - 1, Name, false);
    ShowCells();
    Update();
}

void VrnDspPanelMdlrListClass::OnCellClick(wxGridEvent &Event)
{
    if (ClickCell(Event.GetRow(),
                  ModifiersOf(Event.AltDown(), Event.ControlDown(), Event.ShiftDown()),
                  Event.GetCol()))
        Event.Skip();
    else
        ShowCells();
}

void VrnDspPanelMdlrListClass::OnRightClick(wxGridEvent &Event)
{
    RightClick(Event.GetRow(), Event.GetCol(),
               ModifiersOf(Event.AltDown(), Event.ControlDown(), Event.ShiftDown()));
}

// A column title has row -1, and in a control-point table a left click on it opens the same menu
// as a right click. On a row label, Ctrl toggles the row's selection, while a plain click makes it
// the pick row and goes on to the grid.
void VrnDspPanelMdlrListClass::OnLabelClick(wxGridEvent &Event)
{
    if (Event.GetRow() < 0 && IsControlPointTable()) {
        RightClick(-1, Event.GetCol(), 0);
        return;
    }
    if (Event.GetRow() >= 0 && Event.ControlDown()) {
        Cells.ToggleRowSelection(Event.GetRow(), VRN_DSP_LIST_MOD_CTRL);
        return;
    }
    if (Event.GetRow() >= 0)
        Cells.SetPickRow(Event.GetRow());
    Event.Skip();
}

void VrnDspPanelMdlrListClass::OnMouseDrag(wxMouseEvent &Event)
{
    FollowSceneSnapping();
    wxWindow *window = GetGridWindow();
    if (Event.RightUp()) {
        // wxWidgets asserts when a window releases a capture it does not hold, and a right release
        // can arrive without one.
        if (window->HasCapture())
            window->ReleaseMouse();
        Dragging = false;
        // The drag leaves the pick row one past the last row: with 4 rows it becomes 4.
        Cells.SetPickRow(Cells.RowCount());
        return;
    }
    if (!Dragging || !Event.Dragging()) {
        Event.Skip();
        return;
    }
    const wxPoint at = Event.GetPosition();
    // Window y grows downwards, so the vertical difference is reversed to make an upward move
    // positive: from y 50 to y 40 gives +10. The grid is refilled only if the model reports a
    // change.
    if (LastMouse != wxPoint(-1, -1) &&
        Cells.DragBy(at.x - LastMouse.x, LastMouse.y - at.y, Event.ShiftDown(), Event.AltDown()))
        ShowCells();
    LastMouse = at;
}

// The capture is already gone when this event arrives, so there is nothing to release; clearing
// the flag stops later motion from changing the number.
void VrnDspPanelMdlrListClass::OnCaptureLost(wxMouseCaptureLostEvent &Event)
{
    (void)Event;
    Dragging = false;
}

// Grid is the pointer ClickCell registered. The list's destructor withdraws that registration, so
// no call comes for a destroyed grid.
void VrnDspPanelMdlrListClass::OnTransformDone(void *Grid, bool)
{
    if (auto *grid = static_cast<VrnDspPanelMdlrListClass *>(Grid))
        grid->Update();
}
