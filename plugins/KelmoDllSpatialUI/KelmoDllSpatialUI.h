// The spatial user interface: one modelling function, "Spatial UI", with
// which the modeller is worked by tracked hands. While its panel is open it
// shows icon menus fixed on the screen (read from the auxiliary folder's
// SpatialUI/ configuration), a cursor per hand, and lets the hands pick
// functions, toggle the axis, grid and 2D constraints, select and delete
// objects and move the view or the selection by pointing.
#ifndef KELMO_DLL_SPATIAL_UI_H
#define KELMO_DLL_SPATIAL_UI_H

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "KelmoDllExtensions.h"
#include "SpatialUIMachine.h"
#include "SpatialUITransform.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrHostWords.h"

inline constexpr const char *kSpatialUIDiskFile = "/SpatialUI/IconDisk.vtd";
inline constexpr const char *kSpatialUIConfigFile = "/SpatialUI/SpatialUIConfig.cfg";
inline constexpr const char *kSpatialUIMenuName = "SpatialUIMenu";

// The menu system: the menu object in the scene, the disk the icons are
// made of, and the state machine over the menus, served by the host.
class KelmoDllSpatialUIMenuClass : public SpatialUIEffects
{
  public:
    // Reads the disk and the configuration and inserts the menu object;
    // Ok() tells whether a menu system came of it (the failures printed).
    KelmoDllSpatialUIMenuClass(VrnMdlrFuncInfoStruct *FI, const char *DiskFile, const char *ConfigFile);
    // Removes the menu object from the scene.
    ~KelmoDllSpatialUIMenuClass() override;
    bool Ok() const { return Machine != nullptr; }
    SpatialUIMachine &Menus() { return *Machine; }
    VrnMdlrFuncInfoStruct *FuncInfo() const { return FI; }

    // SpatialUIEffects, through the host.
    void UpdateVisibility(SpatialUIPlacement &P) override;
    bool StartFunction(const std::string &StrId) override;
    void PushSelection(const std::vector<VPObjectStruct *> &Objects) override;
    void SelectInScene(const std::vector<VPObjectStruct *> &Objects) override;
    void CancelOtherFunctions() override;
    bool ObjectExists(VPObjectStruct *Obj) override;
    int ObjectKind(VPObjectStruct *Obj) override;
    std::string ObjectName(VPObjectStruct *Obj) override;
    VPObjectStruct *ObjectByName(const std::string &Name) override;
    void Highlight(VPObjectStruct *Obj, int Red, int Green, int Blue) override;
    void Restore(VPObjectStruct *Obj) override;
    void DeleteObject(VPObjectStruct *Obj) override;
    void Report(const std::string &Text) override;

  private:
    bool Build(const char *DiskFile, const char *ConfigFile);
    void SetColourProps(VPObjectStruct *Obj, int Red, int Green, int Blue);

    VrnMdlrFuncInfoStruct *FI;
    VPObjectStruct *MenuListObj = nullptr; // the scene's once inserted
    VPObjectStruct *DiskObj = nullptr;     // owned
    std::unique_ptr<SpatialUIMachine> Machine;
    // The colours objects had before they were preselected.
    std::map<VPObjectStruct *, std::array<int, 3>> SavedColours;
    std::vector<VPObjectStruct *> Sent; // the selection of the last kind-6 event
};

class VrnMdlrSpatialUILclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrSpatialUILclClass(const VrnMdlrFuncInfoStruct *FI);
    // Announces a null constraint record before freeing it, then removes
    // the menus from the scene.
    ~VrnMdlrSpatialUILclClass() override;

    int TrainingMode = 0;
    int ShowSubtitles = 0;
    double CursorsScale = 1.0;

    VrnMdlrFuncInfoStruct *FuncInfo = nullptr;
    std::unique_ptr<KelmoDllSpatialUIMenuClass> Menu;
    VPObjectStruct *CursorBox = nullptr; // owned
    uint8_t *State = nullptr;            // axis, grid, 2D; owned
    SpatialUISnaps Snaps;
    SpatialUITransformer Transformer;
    int SavedGeomPickMask = VRN_MDLR_PICK_DEFAULT_GEOM;
    int SavedKelmoPickMask = VRN_MDLR_PICK_DEFAULT_KIND;

    // Generic event of kind 8 with the address of State.
    void AnnounceState();
};

void SpatialUIFunc(VrnMdlrFuncInfoStruct *FI);
int SpatialUIGenericEventHandler(VrnMdlrGenericEventStruct *Event);
// The display of the hands' cursors, subtitles and (in an orthographic
// view) cursor boxes for the event: a list named "UI_CURSOR_LIST" (the
// caller's), or null when no hand is in it.
VPObjectStruct *SpatialUICursorList(VrnMdlrFuncInfoStruct *FI, const VrnMdlrSpatialMMouseEventStruct &E,
                                    double Scale, bool Subtitles, const VPObjectStruct *CursorBox);

#endif
