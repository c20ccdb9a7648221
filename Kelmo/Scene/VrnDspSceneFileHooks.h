// What scene files need of the main frame: the state that goes with a scene
// but lives in the windows (per-window display and camera properties, the
// window arrangement, the docking layouts, the tree items' expanded states,
// the thumbnail of the active view, script pages). The defaults stand for a
// program without windows: no view window, arrangement 1, empty layouts, no
// thumbnail, nothing expanded, and every "apply" does nothing. The frame
// installs its implementation; tests install recording ones.
#ifndef VRN_DSP_SCENE_FILE_HOOKS_H
#define VRN_DSP_SCENE_FILE_HOOKS_H

#include <optional>
#include <string>
#include <vector>

#include "VrnDspSceneHooks.h"

struct VPObjectStruct;
class VrnDspDbObjectClass;
class VrnDspDbObjectSceneClass;

// One view window's part of a saved scene.
struct VrnDspWindowStateText {
    std::string Props;             // the encoded window display properties
    VPObjectStruct *AnimProps = nullptr; // "AnimProp" list of animated members, or null (owned)
    std::string Camera;            // the encoded camera properties
};

class VrnDspSceneFileHooks
{
  public:
    virtual ~VrnDspSceneFileHooks() = default;

    // ---- saving
    // The state of every view window, in window order (the caller frees the
    // animation objects).
    virtual std::vector<VrnDspWindowStateText> EncodeWindows() { return {}; }
    // The window arrangement (1, 2, 3 or 4 view windows; see the frame).
    virtual int WindowSetup() { return 1; }
    // The docking layouts of the frame's panes and of the view windows.
    virtual std::string PanesLayout() { return std::string(); }
    virtual std::string ViewsLayout() { return std::string(); }
    // The thumbnail of the active view as hexadecimal JPEG text.
    virtual std::optional<std::string> SceneIcon() { return std::nullopt; }
    virtual bool IsItemExpanded(VrnDspTreeItemId /*Item*/) { return false; }
    // Saves the script page of the scene under Path; false when it fails.
    virtual bool SaveScriptPage(const char * /*SceneName*/, const char * /*Path*/) { return true; }
    // The active interpreter's script extension, with its dot.
    virtual std::string ScriptExtension() { return ".vrn"; }

    // ---- loading
    // Window Window (from 0) takes the properties Text (null: the last decoded
    // ones) with the animation curves of AnimProps (null when none; the
    // caller keeps it).
    virtual void DecodeWindowProps(int /*Window*/, const char * /*Text*/,
                                   const VPObjectStruct * /*AnimProps*/)
    {
    }
    // The number of view windows the frame has now.
    virtual int WindowCount() { return 0; }
    // Each window takes its camera text ("" leaves the window's camera).
    virtual void DecodeCameras(const std::vector<std::string> & /*Texts*/) {}
    virtual void SetWindowSetup(int /*Setup*/) {}
    virtual void LoadPanesLayout(const char * /*Layout*/) {}
    virtual void LoadViewsLayout(const char * /*Layout*/) {}
    // Expanded 1 expands the item, 0 collapses it.
    virtual void SetItemExpanded(VrnDspTreeItemId /*Item*/, bool /*Expanded*/) {}
    // The item's text is drawn in the hidden colour or in the normal one.
    virtual void SetItemHiddenColour(VrnDspTreeItemId /*Item*/, bool /*Hidden*/) {}
    // A loaded scene gets its script page.
    virtual void OpenScriptPage(const char * /*SceneName*/, int /*Index*/) {}
    // A new scene with the default auxiliary objects (axes, cameras,
    // lights) for geometry loaded into a new scene; null lets the caller
    // make a bare one.
    virtual VrnDspDbObjectSceneClass *CreateDefaultScene() { return nullptr; }
    // The hierarchy window shows a new scene at Index of the scene list.
    virtual void AddSceneItem(VrnDspDbObjectClass * /*Scene*/, int /*Index*/) {}
    // Every view shows the object whole (after a geometry file was loaded).
    virtual void CentreViewsOn(VrnDspDbObjectClass * /*Object*/) {}
    // Renders every window once.
    virtual void RenderAllWindows() {}
    // The animation manager, when it shows all objects, reads them again.
    virtual void RefreshAnimationManager() {}
};

// The installed hooks, or the window-less default; null restores the default.
// The installer keeps ownership.
VrnDspSceneFileHooks &VrnDspGetSceneFileHooks();
void VrnDspSetSceneFileHooks(VrnDspSceneFileHooks *Hooks);

// Keeps the frame from redrawing while it lives, and restores the frame's
// previous state when it goes (on every return of a loader). Rebuilds of the
// dependency window asked for meanwhile (one per inserted object) are made
// once, when the outermost suspension ends.
class VrnDspRedrawSuspension
{
  public:
    VrnDspRedrawSuspension();
    ~VrnDspRedrawSuspension();
    VrnDspRedrawSuspension(const VrnDspRedrawSuspension &) = delete;
    VrnDspRedrawSuspension &operator=(const VrnDspRedrawSuspension &) = delete;

  private:
    bool Previous;
};

// Rebuilds the dependency window now, or once at the end of the current
// redraw suspension.
void VrnDspRebuildDependencyWindowSoon();

// Says that an object was inserted: at once, or, during a redraw suspension
// (a load), in one line when the outermost suspension ends (the object's
// name when it was the only one, else the count), so that a load of many
// objects does not fill the output window line by line.
void VrnDspNoteProcessedObject(const std::string &Name);

#endif
