// The spatial user interface's answers to spatial events.
#include "SpatialUIMachine.h"

#include <algorithm>
#include <cmath>

namespace
{

// Only the first four characters are compared, so a longer name that starts with "None" also
// counts as none.
bool IsNone(const std::string &Name)
{
    return Name.compare(0, 4, kSpatialUINone) == 0;
}

// Bounds the event's count, so that loops over the hands never index outside its slots.
int Slots(const VrnMdlrSpatialMMouseEventStruct &E)
{
    return std::clamp(E.NumOfEvents, 0, VRN_MDLR_SPATIAL_MAX_ENTRIES);
}

bool IsSelected(const SpatialUIRuler &R, const SpatialUIPlacement *P)
{
    return std::find(R.Selected.begin(), R.Selected.end(), P) != R.Selected.end();
}

} // namespace

// The constraints go first: that call returns before touching Active, which is still -1, so the
// second call sees a change and shows menu 0. Effects is called already during construction and is
// kept by reference, so it must be ready now and outlive the machine.
SpatialUIMachine::SpatialUIMachine(std::vector<SpatialUIRuler> TheRulers, SpatialUIEffects &Effects)
    : Rulers(std::move(TheRulers)), Fx(Effects)
{
    ActivateRuler(kSpatialUIConstraintMenu);
    ActivateRuler(0);
}

// The function id is copied before the menus run, because an OK or CANCEL there may reset the
// selection. The later tests thus still see what was running when the event arrived: an OK that
// ends mesh editing does not also go on to pick objects.
void SpatialUIMachine::Handle(const VrnMdlrSpatialMMouseEventStruct &E, uint8_t *State,
                              const std::function<void()> &Transform)
{
    const char *f = GetActiveFuncStrId();
    const std::string running = f != nullptr ? f : "";
    if (f == nullptr && Transform)
        Transform();
    if (ProcessMenus(E, kSpatialUIHoverDistance, State))
        return;
    if (running != "VRN_MDLR_DEFORM_GEOM_3D" && running != "VRN_MDLR_POLY_MESH_EDIT") {
        ProcessObjects(E);
        // Needs both the flag and the icon's function id, so the delete icon must be configured
        // with kSpatialUIDeleteFunc for deletion to work.
        if (DeleteMode && running == kSpatialUIDeleteFunc)
            DeleteSelected(E, State);
    }
}

// The running function is simply the first selected icon of the active menu. The pointer refers to
// that icon's own string, so it is valid only while the placement lives and its id is unchanged.
const char *SpatialUIMachine::GetActiveFuncStrId() const
{
    if (Active < 0 || Rulers[static_cast<size_t>(Active)].Selected.empty())
        return nullptr;
    return Rulers[static_cast<size_t>(Active)].Selected.front()->Icon.FuncStrId.c_str();
}

void SpatialUIMachine::SetHighlight(SpatialUIPlacement &P, bool On)
{
    P.Highlighted = On;
    Fx.UpdateVisibility(P);
}

void SpatialUIMachine::ShowAll(SpatialUIRuler &R)
{
    for (auto &p : R.Placements) {
        p->Shown = true;
        p->Highlighted = false;
        Fx.UpdateVisibility(*p);
    }
}

// The highlight flag is left alone here, as ShowAll clears it when the menu returns.
void SpatialUIMachine::HideAll(SpatialUIRuler &R)
{
    for (auto &p : R.Placements) {
        p->Shown = false;
        Fx.UpdateVisibility(*p);
    }
}

void SpatialUIMachine::ClearSelection(SpatialUIRuler &R)
{
    for (SpatialUIPlacement *p : R.Selected)
        SetHighlight(*p, false);
    R.Selected.clear();
}

// An index out of range is ignored. The constraint menu is shown beside the others and never
// becomes Active.
void SpatialUIMachine::ActivateRuler(int Index)
{
    if (Index < 0 || Index >= RulerCount())
        return;
    if (Index == kSpatialUIConstraintMenu) {
        ShowAll(Ruler(Index));
        return;
    }
    // ProcessMenus may ask for the same menu on event after event; without this return ShowAll
    // would wipe the hovered icon's highlight each time.
    if (Index == Active)
        return;
    Active = Index;
    for (int r = 0; r < RulerCount(); r++) {
        if (r == kSpatialUIConstraintMenu)
            continue;
        if (r == Active)
            ShowAll(Ruler(r));
        else
            HideAll(Ruler(r));
    }
}

// Distance is an exclusive limit: an icon exactly that far away is not found, and of two equally
// near icons the earlier one wins.
SpatialUIPlacement *SpatialUIMachine::FindNearestIcon(SpatialUIRuler &R,
                                                      const VrnMdlrSpatialMMouseEventStruct &E,
                                                      double Distance)
{
    for (int i = 0; i < Slots(E); i++) {
        if (E.EventCode[i] != VRN_MDLR_SPATIAL_CODE_PRESELECT)
            continue;
        double x = 0, y = 0;
        VrnMdlrSpatialScreen(E, i, x, y);
        // With an aspect of 2, a hand at y = 0.8 is measured at 0.4.
        if (Aspect > 1)
            y /= Aspect;
        SpatialUIPlacement *nearest = nullptr;
        double best = Distance;
        for (auto &p : R.Placements) {
            if (!p->Positioned)
                continue;
            const double d = std::hypot(p->Position[0] - x, p->Position[1] - y, p->Position[2]);
            if (d < best) {
                best = d;
                nearest = p.get();
            }
        }
        return nearest; // only the first preselecting hand counts
    }
    return nullptr;
}

// Moves the highlight from the old hovered icon to the nearest one. Selected icons are exempt from
// losing it, since their highlight also marks them as picked.
void SpatialUIMachine::UpdateHover(SpatialUIRuler &R, const VrnMdlrSpatialMMouseEventStruct &E,
                                   double Distance)
{
    SpatialUIPlacement *q = FindNearestIcon(R, E, Distance);
    const bool selected = R.Hover != nullptr && IsSelected(R, R.Hover);
    if (q != nullptr) {
        if (R.Hover == q)
            return;
        if (R.Hover != nullptr && !selected && R.Hover->Highlighted)
            SetHighlight(*R.Hover, false);
        R.Hover = q;
        if (!q->Highlighted)
            SetHighlight(*q, true);
        return;
    }
    if (selected) {
        R.Hover = nullptr; // a selected icon keeps its highlight
    } else if (R.Hover != nullptr && R.Hover->Highlighted) {
        SetHighlight(*R.Hover, false);
        R.Hover = nullptr;
    }
}

// Picking takes two events: a preselecting hand sets Hover, then a SELECT acts on it, wherever the
// hand is by then. The icon is returned both when picked and when deselected; null means that only
// the hover was updated.
SpatialUIPlacement *SpatialUIMachine::ProcessSelection(SpatialUIRuler &R,
                                                       const VrnMdlrSpatialMMouseEventStruct &E,
                                                       double Distance)
{
    for (int i = 0; i < Slots(E) && R.Hover != nullptr; i++) {
        if (E.EventCode[i] != VRN_MDLR_SPATIAL_CODE_SELECT)
            continue;
        auto at = std::find(R.Selected.begin(), R.Selected.end(), R.Hover);
        if (at != R.Selected.end()) {
            if (!R.Hover->Highlighted)
                continue;
            // Selecting a selected icon again deselects it.
            SpatialUIPlacement *p = *at;
            SetHighlight(*p, false);
            R.Selected.erase(at);
            // Clearing Hover keeps a SELECT held over several events from toggling the icon again;
            // it must be hovered anew first.
            R.Hover = nullptr;
            return p;
        }
        if (R.Hover->Highlighted) {
            SpatialUIPlacement *p = R.Hover;
            R.Selected.push_back(p);
            R.Hover = nullptr;
            return p;
        }
    }
    UpdateHover(R, E, Distance);
    return nullptr;
}

// State holds three flags: 0 for the axis, 1 for the grid, 2 for 2D. Other icon names change
// nothing.
void SpatialUIMachine::ToggleConstraint(uint8_t *State, const SpatialUIPlacement &P)
{
    if (State == nullptr)
        return; // no record: the constraints stay as they are
    const std::string &name = P.Icon.Name;
    if (name == "const_axis")
        State[0] = State[0] ? 0 : 1;
    else if (name == "const_grid")
        State[1] = State[1] ? 0 : 1;
    else if (name == "const_2D")
        State[2] = State[2] ? 0 : 1;
}

bool SpatialUIMachine::ProcessMenus(const VrnMdlrSpatialMMouseEventStruct &E, double Distance,
                                    uint8_t *State)
{
    SpatialUIRuler &active = Ruler(Active);
    SpatialUIRuler &constraints = Ruler(kSpatialUIConstraintMenu);
    // The menu follows the objects only while no icon is picked, so a running function keeps its
    // menu. If the last selected object is a curve, kind 7, menu 2 appears; a kind without a menu
    // leaves the current one.
    if (active.Selected.empty()) {
        // The menu of the last selected object's kind.
        const int kind = Selected.empty() ? -1 : Fx.ObjectKind(Selected.back());
        if (kind == kSpatialUIKindPolygons || kind == kSpatialUIKindSurface)
            ActivateRuler(1);
        else if (kind == kSpatialUIKindCurve)
            ActivateRuler(2);
        else if (Selected.empty() && Active != 0)
            ActivateRuler(0);
    }
    // Looked up again, because the active menu may just have changed.
    SpatialUIRuler &menu = Ruler(Active);
    // Each menu is served only while the other has no hovered icon, so one gesture cannot pick
    // from both. As a menu with a picked icon is skipped, only constraint icons are deselected by
    // a second SELECT.
    if (menu.Selected.empty() && constraints.Hover == nullptr) {
        if (SpatialUIPlacement *p = ProcessSelection(menu, E, Distance)) {
            // Deleting is handled by this class, not by a host function. The icon stays selected,
            // which is how Handle recognises the mode on later events.
            if (p->Icon.Name == kSpatialUIDeleteIcon) {
                DeleteMode = true;
                return true;
            }
            if (!Fx.StartFunction(p->Icon.FuncStrId)) {
                // Nothing runs: the icon must not stay picked.
                Fx.Report("Function \"" + p->Icon.FuncStrId + "\" is not available.\n");
                auto at = std::find(menu.Selected.begin(), menu.Selected.end(), p);
                if (at != menu.Selected.end())
                    menu.Selected.erase(at);
                SetHighlight(*p, false);
                return true;
            }
            // The new function is handed the objects that were selected before it started.
            if (!Selected.empty())
                SendSelection();
            return true;
        }
    }
    if (menu.Hover == nullptr) {
        if (SpatialUIPlacement *p = ProcessSelection(constraints, E, Distance)) {
            ToggleConstraint(State, *p);
            return true;
        }
    }
    // OK and CANCEL are left to DeleteSelected here; a Reset at this point would empty the
    // selection before OK could delete it.
    if (DeleteMode)
        return false;
    if (E.EventCode[0] == VRN_MDLR_SPATIAL_CODE_OK || E.EventCode[0] == VRN_MDLR_SPATIAL_CODE_CANCEL)
        Reset(State);
    return false;
}

bool SpatialUIMachine::Contains(VPObjectStruct *Obj) const
{
    return Obj != nullptr && std::find(Selected.begin(), Selected.end(), Obj) != Selected.end();
}

// The remaining objects keep their order, which matters because the last one chooses the menu.
void SpatialUIMachine::DropGone()
{
    Selected.erase(std::remove_if(Selected.begin(), Selected.end(),
                                  [this](VPObjectStruct *o) { return !Fx.ObjectExists(o); }),
                   Selected.end());
}

void SpatialUIMachine::SendSelection()
{
    DropGone();
    Fx.PushSelection(Selected);
}

// Tracks one preselected object by name, so an object that has since vanished is found missing by
// lookup rather than through a stale pointer. The loop only decides what to restore and highlight;
// the colours change after it, once both hands have had their say. A SELECT ends the event at
// once.
void SpatialUIMachine::ProcessObjects(const VrnMdlrSpatialMMouseEventStruct &E)
{
    VPObjectStruct *preselect = nullptr;
    bool restore = false;
    for (int i = 0; i < Slots(E); i++) {
        const int32_t code = E.EventCode[i];
        if (code == VRN_MDLR_SPATIAL_CODE_SELECT && !IsNone(Presel)) {
            VPObjectStruct *obj = Fx.ObjectByName(Presel);
            if (obj != nullptr) {
                DropGone();
                auto at = std::find(Selected.begin(), Selected.end(), obj);
                if (at != Selected.end()) {
                    Selected.erase(at);
                    Fx.SelectInScene(Selected);
                    // A deselected object gets its look back, while a newly selected one needs no
                    // restore.
                    Fx.Restore(obj);
                } else {
                    Selected.push_back(obj);
                    Fx.SelectInScene(Selected);
                }
                SendSelection();
            }
            // Cleared even when the object was not found, so a held SELECT does not toggle again.
            Presel = kSpatialUINone;
            return;
        }
        if (code != VRN_MDLR_SPATIAL_CODE_PRESELECT)
            continue;
        VPObjectStruct *under = VrnMdlrSpatialPicked(E, i);
        const std::string name = under != nullptr ? Fx.ObjectName(under) : std::string();
        if (!name.empty()) {
            if (IsNone(Presel)) {
                preselect = under;
                break;
            }
            if (Presel != name) {
                preselect = under;
                restore = true;
                // The search goes on because the other hand may still be on the old object. With
                // "A" preselected, hand 0 over "B" and hand 1 over "A", the branch below drops "B"
                // and "A" stays.
                continue;
            }
            preselect = nullptr;
            restore = false;
            break;
        }
        // A hand over nothing ends the preselection, except when that object is also selected.
        if (!IsNone(Presel) && !Contains(Fx.ObjectByName(Presel)))
            restore = true;
    }
    // The old object is restored before Presel is overwritten, as its name is the only way back to
    // it.
    if (restore) {
        if (VPObjectStruct *previous = Fx.ObjectByName(Presel))
            Fx.Restore(previous);
        Presel = kSpatialUINone;
    }
    if (preselect != nullptr) {
        Fx.Highlight(preselect, kSpatialUIPreselColour[0], kSpatialUIPreselColour[1],
                     kSpatialUIPreselColour[2]);
        Presel = Fx.ObjectName(preselect);
    }
}

// Only slot 0 confirms or cancels, and other codes leave delete mode waiting.
void SpatialUIMachine::DeleteSelected(const VrnMdlrSpatialMMouseEventStruct &E, uint8_t *State)
{
    if (E.EventCode[0] == VRN_MDLR_SPATIAL_CODE_CANCEL) {
        DeleteMode = false;
        Reset(State);
    } else if (E.EventCode[0] == VRN_MDLR_SPATIAL_CODE_OK) {
        DropGone();
        while (!Selected.empty()) {
            VPObjectStruct *last = Selected.back();
            // Taken off the list before it is deleted, so Selected never holds a deleted object.
            Selected.pop_back();
            Fx.DeleteObject(last);
        }
        DeleteMode = false;
        Reset(State);
    }
}

void SpatialUIMachine::Reset(uint8_t *State)
{
    // Must precede ActivateRuler, which changes Active and would leave the old menu's icon
    // selected.
    ClearSelection(Ruler(Active));
    ClearSelection(Ruler(kSpatialUIConstraintMenu));
    // The flags are cleared together with the constraint icons, so that both agree.
    if (State != nullptr)
        State[0] = State[1] = State[2] = 0;
    ActivateRuler(0);
    // Objects that leave the selection lose their selection colour too.
    DropGone();
    for (VPObjectStruct *obj : Selected)
        Fx.Restore(obj);
    Selected.clear();
    Fx.SelectInScene(Selected);
    Fx.CancelOtherFunctions();
}
