// The Ant Nest scene behind the canvas, without a window: the components
// (owned, in creation order), the selection, the two-click connection, the
// editor actions that change components, the component commands, and the
// scene database's rename, removal and renumbering notices. Points are in
// scene coordinates; the canvas converts window points and redraws when
// Render is called.
#ifndef VRN_DSP_AN_SCENE_H
#define VRN_DSP_AN_SCENE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VrnDspANAntFunc.h"
#include "VrnDspANFuncComponent.h"
#include "VrnDspANNumeric.h"
#include "VrnDspANText.h"

// Editor actions (the command table's Ant Nest rows).
enum VrnDspANAction : int {
    kVrnDspANScaleAction = 300,
    kVrnDspANTranslateAction = 301,
    kVrnDspANClickAction = 302,
    kVrnDspANPopupAction = 303,
    kVrnDspANDeleteAction = 304,
    kVrnDspANDuplicateAction = 305,
    kVrnDspANFullDuplicateAction = 306,
    kVrnDspANInsertParamsAction = 307,
    kVrnDspANDisconnectAllAction = 308,
    kVrnDspANConnectAction = 309,
    kVrnDspANDisconnectAction = 310,
    kVrnDspANGroupSelectAction = 311,
};

// One entry of the canvas's popup menu; entries with a Submenu title sit
// in that submenu, placed where its first entry is.
struct VrnDspANMenuItem {
    int Id = 0;
    std::string Label;
    bool Checkable = false, Checked = false;
    std::string Submenu{};
    bool operator==(const VrnDspANMenuItem &) const = default;
};

// The submenu of a function's result object.
inline constexpr const char *kVrnDspANResultSubmenu = "OGL Obj Properties";

// The popup's own ids (the others are editor actions).
enum VrnDspANMenuId : int {
    kVrnDspANMenuSetValue = 1,
    kVrnDspANMenuSetRange = 2,
    kVrnDspANMenuSetAccuracy = 3,
    kVrnDspANMenuUniform = 4,
    kVrnDspANMenuLoad = 5,
    kVrnDspANMenuSave = 6,
    kVrnDspANMenuSaveAs = 7,
    kVrnDspANMenuClear = 8,
    kVrnDspANMenuResultColour = 9,
    kVrnDspANMenuResultTransparency = 10,
    kVrnDspANMenuResultLineWidth = 11,
    kVrnDspANMenuResultTexture = 12,
    kVrnDspANMenuResultAttributes = 13,
    kVrnDspANMenuMakeFunction = 14,
    kVrnDspANMenuExtendFunction = 15,
};

class VrnDspANSceneClass
{
  public:
    VrnDspANSceneClass() = default;
    ~VrnDspANSceneClass();
    VrnDspANSceneClass(const VrnDspANSceneClass &) = delete;
    VrnDspANSceneClass &operator=(const VrnDspANSceneClass &) = delete;

    // ---- creation (appended, not drawn)
    VrnDspANComponentClass *AddVectorComponent(bool Real, int Count);
    VrnDspANComponentClass *AddCheckBoxComponent();
    // Text type 2 file name, 3 font name, 4 string, 5 wide string, 6
    // selection, 7 object selection, with an empty value; null for another.
    VrnDspANComponentTextClass *AddTextComponent(int TextType);
    VrnDspANComponentFuncClass *AddFunctionComponent(VrnMdlrFuncTableStruct *Row);
    // A dropped command or modelling function at scene point (X, Y): the
    // component commands run through RunCommand, a registered function adds
    // its component; anything else adds nothing. True when something ran.
    bool AddCommandComponent(int Id, double X, double Y, bool InsertParameters);
    void InsertAllParameters(VrnDspANComponentBaseFuncClass *Function);
    void Append(VrnDspANComponentClass *Component);

    // ---- selection and picking
    // The first visible component whose pick area holds the scene point;
    // sets its hover part and hovered slider.
    VrnDspANComponentClass *PickComponent(double X, double Y);
    // Returns true when the canvas should redraw.
    bool SelectComponent(VrnDspANComponentClass *Component);
    void DeselectAll();
    // Adds every visible component inside the band from (X0, Y0), its upper
    // left corner, to (X1, Y1).
    void GroupSelect(double X0, double Y0, double X1, double Y1);
    VrnDspANComponentClass *FirstSelected() const;

    // ---- actions on the first selected component (scene point X, Y)
    void Click();
    void DeleteSelected();
    void DisconnectAllInputs();
    void Connect(double X, double Y);
    void DisconnectAt(double X, double Y);
    void RunSelectedTargets();
    void CancelPendingConnection();

    // ---- the popup menu and what it runs (first selected component)
    // The items for the selection, with the port at scene point (X, Y).
    std::vector<VrnDspANMenuItem> PopupItems(double X, double Y) const;
    // Runs a popup id other than the document ones (5 to 7); Checked is a
    // check item's new state. False for an id it does not run.
    bool RunMenuItem(int Id, double X, double Y, bool Checked);
    // A copy of Component moved right past it (with its sources: past the
    // whole group they form), wired as the original; it runs when every
    // input got a source.
    // The inputs Map lists for a component are left unwired (and the copy
    // then does not run).
    VrnDspANComponentClass *DuplicateComponent(VrnDspANComponentClass *Component,
                                               bool WithSources,
                                               const VrnDspANTargetList *Map = nullptr);
    VrnDspANComponentClass *DuplicateRecursive(VrnDspANComponentClass *Component, double Offset,
                                               bool WithSources,
                                               const VrnDspANTargetList *Map = nullptr);

    // ---- Ant Nest functions
    // "Make a function" of the first selected function: named through the
    // services' string question, pictured by CaptureIcon. Null when refused.
    VrnDspANComponentAntFuncClass *CreateAntFunction();
    // A node of Inner (not appended) with its owner links set.
    static VrnDspANComponentAntFuncClass *
    NewAntFunctionComponent(VrnDspANComponentFuncClass *Inner, double X, double Y,
                            const char *Title, std::vector<std::string> Icon,
                            const char *ResultName, std::unique_ptr<VrnDspANTargetList> Map);
    // A shown copy of the first selected node's graph, its mapped inputs open.
    VrnDspANComponentClass *ExtendAntFunction();

    // ---- the scene's notices
    void FindObjectComponents(const char *Name, std::vector<VrnDspANComponentClass *> &List) const;
    void RenameObject(const char *OldName, const char *NewName);
    void RemoveObjectComponents(const char *Name);
    void OffsetInstanceNumbers(int64_t Delta);
    void Clear();
    // Takes the component out of the scene (and the selection, and a
    // pending connection) and deletes it.
    void DeleteComponent(VrnDspANComponentClass *Component);

    std::vector<VrnDspANComponentClass *> Components; // owned
    std::vector<VrnDspANComponentClass *> Selection;
    bool GroupMode = false;
    double InsertX = 0.0, InsertY = 0.0;

    int PendingConnect = 0;
    VrnDspANComponentClass *PendingSource = nullptr;
    VrnDspANComponentClass *PendingTarget = nullptr;
    int PendingInput = 0;

    // Set by the canvas: redraw, run a program command, show a tool tip.
    std::function<void()> Render;
    std::function<void(int)> RunCommand;
    std::function<void(const std::string &)> SetToolTip;
    // The canvas's picture of the scene box (X0, Y0) to (X1, Y1) as XPM
    // lines; none: no picture.
    std::function<std::vector<std::string>(double, double, double, double)> CaptureIcon;

  private:
    void Redraw();
    void Status(const std::string &Text);
    void FinishConnection(VrnDspANComponentClass *Target, int Input, VrnDspANComponentClass *Source);
    bool Removing = false;
};

#endif
