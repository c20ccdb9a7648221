// How the spatial user interface answers each spatial event: the icon a
// preselecting hand hovers, icons and objects selected and deselected, the
// menu shown for the selection, the constraints toggled, delete mode and
// reset. Headless: everything it does to the scene and the host goes
// through SpatialUIEffects, which the plug-in serves from the host and the
// tests record.
#ifndef KELMO_SPATIAL_UI_MACHINE_H
#define KELMO_SPATIAL_UI_MACHINE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpatialUIConfig.h"
#include "VrnMdlrSpatialMMouseSlots.h"

struct VPObjectStruct;

inline constexpr double kSpatialUIHoverDistance = 0.25;
inline constexpr int kSpatialUIConstraintMenu = 3;
inline constexpr const char *kSpatialUIDeleteIcon = "delete";
inline constexpr const char *kSpatialUIDeleteFunc = "SPATIAL_UI_DELETE";
inline constexpr const char *kSpatialUINone = "None";
// The preselection colour of objects.
inline constexpr int kSpatialUIPreselColour[3] = {150, 240, 255};
// Kernel object kinds that choose the menu of a selection.
inline constexpr int kSpatialUIKindPolygons = 1;
inline constexpr int kSpatialUIKindCurve = 7;
inline constexpr int kSpatialUIKindSurface = 8;

// An icon placed in a menu.
struct SpatialUIPlacement {
    SpatialUIIconSpec Icon;
    double Position[3] = {0, 0, 0};
    bool Positioned = false; // laid out; an icon never laid out is not hovered
    bool Shown = false;
    bool Highlighted = false;
    VPObjectStruct *InactiveObj = nullptr;  // the scene's pictures (not owned)
    VPObjectStruct *HighlightObj = nullptr;
};

// One menu (a ruler of icons).
struct SpatialUIRuler {
    std::string Name;
    std::vector<std::unique_ptr<SpatialUIPlacement>> Placements;
    std::vector<SpatialUIPlacement *> Selected; // in selection order
    SpatialUIPlacement *Hover = nullptr;
};

class SpatialUIEffects
{
  public:
    virtual ~SpatialUIEffects() = default;
    // The placement's pictures shown as its Shown and Highlighted say.
    virtual void UpdateVisibility(SpatialUIPlacement &P) = 0;
    // Starts the function of a string id; false when none has it.
    virtual bool StartFunction(const std::string &StrId) = 0;
    // Generic event of kind 6 with the selection.
    virtual void PushSelection(const std::vector<VPObjectStruct *> &Objects) = 0;
    // The scene's selection made exactly Objects.
    virtual void SelectInScene(const std::vector<VPObjectStruct *> &Objects) = 0;
    // Every other open function panel cancelled.
    virtual void CancelOtherFunctions() = 0;
    virtual bool ObjectExists(VPObjectStruct *Obj) = 0;
    virtual int ObjectKind(VPObjectStruct *Obj) = 0;
    virtual std::string ObjectName(VPObjectStruct *Obj) = 0;
    virtual VPObjectStruct *ObjectByName(const std::string &Name) = 0;
    virtual void Highlight(VPObjectStruct *Obj, int Red, int Green, int Blue) = 0;
    virtual void Restore(VPObjectStruct *Obj) = 0;
    virtual void DeleteObject(VPObjectStruct *Obj) = 0;
    virtual void Report(const std::string &Text) = 0; // an error for the user
};

class SpatialUIMachine
{
  public:
    // The rulers of the menus (at least four; the last holds the
    // constraints); the default menu and the constraints are shown.
    SpatialUIMachine(std::vector<SpatialUIRuler> Rulers, SpatialUIEffects &Effects);

    // One ordinary spatial event (kind 3) outside training: the
    // transformation when no menu function runs, then the menus, then the
    // objects (not while a function that picks its own objects runs), then
    // delete mode.
    void Handle(const VrnMdlrSpatialMMouseEventStruct &E, uint8_t *State,
                const std::function<void()> &Transform);
    // The function picked from the active menu and still running, or null.
    const char *GetActiveFuncStrId() const;
    void ActivateRuler(int Index);
    // True when the menus used the event.
    bool ProcessMenus(const VrnMdlrSpatialMMouseEventStruct &E, double Distance, uint8_t *State);
    void ProcessObjects(const VrnMdlrSpatialMMouseEventStruct &E);
    void DeleteSelected(const VrnMdlrSpatialMMouseEventStruct &E, uint8_t *State);
    void Reset(uint8_t *State);
    // Objects gone from the scene leave the selection.
    void DropGone();
    // The view's width over its height. Hands come in the view's -1..1
    // screen coordinates, icons are laid out and drawn with y shrunk by
    // that ratio in a view wider than tall; the hands' y is taken there
    // too before measuring, so a hand over an icon's picture hovers it.
    void SetViewAspect(double WidthOverHeight) { Aspect = WidthOverHeight; }

    SpatialUIRuler &Ruler(int Index) { return Rulers[static_cast<size_t>(Index)]; }
    int RulerCount() const { return static_cast<int>(Rulers.size()); }
    int ActiveIndex() const { return Active; }
    const std::vector<VPObjectStruct *> &SelectedObjs() const { return Selected; }
    const std::string &PreselName() const { return Presel; }
    bool DeleteMode = false;

  private:
    SpatialUIPlacement *ProcessSelection(SpatialUIRuler &R, const VrnMdlrSpatialMMouseEventStruct &E,
                                         double Distance);
    void UpdateHover(SpatialUIRuler &R, const VrnMdlrSpatialMMouseEventStruct &E, double Distance);
    SpatialUIPlacement *FindNearestIcon(SpatialUIRuler &R, const VrnMdlrSpatialMMouseEventStruct &E,
                                        double Distance);
    void SetHighlight(SpatialUIPlacement &P, bool On);
    void ShowAll(SpatialUIRuler &R);
    void HideAll(SpatialUIRuler &R);
    void ClearSelection(SpatialUIRuler &R);
    void ToggleConstraint(uint8_t *State, const SpatialUIPlacement &P);
    void SendSelection();
    bool Contains(VPObjectStruct *Obj) const;

    std::vector<SpatialUIRuler> Rulers;
    SpatialUIEffects &Fx;
    int Active = -1;
    std::vector<VPObjectStruct *> Selected;
    std::string Presel = kSpatialUINone;
    double Aspect = 1.0;
};

#endif
