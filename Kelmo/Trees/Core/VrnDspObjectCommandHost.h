// What the object commands, the popup menus and the tree windows need of the
// main frame: showing and hiding objects, the transform set, panels, popping a
// menu up, the tree windows' expand operations, the action path. Each
// default does what the scene database can do alone (or nothing where a
// window is needed), so the commands work, and are tested, without a frame;
// the frame installs its own. Also the small state the commands keep: the
// last shown or hidden object and the copied object transform.
#ifndef VRN_DSP_OBJECT_COMMAND_HOST_H
#define VRN_DSP_OBJECT_COMMAND_HOST_H

#include <string>

#include "VrnDspDbObject.h"
#include "VrnDspObjectMenu.h"

// The two object panels, by the command that opens them: the options panel
// of the object's kind, and its render options.
inline constexpr int kVrnDspObjectOptionsPanel = 175;
inline constexpr int kVrnDspRenderOptionsPanel = 225;

class VrnDspObjectCommandHost
{
  public:
    virtual ~VrnDspObjectCommandHost() = default;

    // Shows or hides the object with its subtree; a scene also shows or hides
    // the axes and the grid (its geometry rebuilt first). Remembers the object
    // as the last one shown or hidden.
    virtual void ShowObject(VrnDspDbObjectClass *Object, bool Visible);
    // On: puts the object into the transform set (Exclusive empties it
    // first); off: empties the whole set. Then refreshes.
    virtual void SetTransformObject(bool On, bool Exclusive, VrnDspDbObjectClass *Object,
                                    bool ThreeD);
    // Highlights the object in the active view (null switches it off).
    virtual void HighlightInActiveWindow(VrnDspDbObjectClass * /*Object*/, bool /*On*/) {}
    // The options panel of a kind (8 camera, 16 light, 32 axes, 128 grid and
    // shadows, 2 geometry ...); false when none opened.
    virtual bool OpenObjectPanel(int Kind, VrnDspDbObjectClass *Object, const std::string &Name);
    // The render-options panel of the object (a folder for several).
    virtual bool OpenRenderOptionsPanel(VrnDspDbObjectClass *Object, const std::string &Name);
    // Pops Menu up at the mouse; the chosen command id, -1 when none.
    virtual int PopupMenu(const VrnDspMenuEntries & /*Menu*/) { return -1; }
    // Runs an action id through the frame's action path (command table,
    // modelling functions).
    virtual void ExecuteAction(int Id);
    // Renders every view once.
    virtual void RenderAllWindows();
    // Expands (or collapses) an object's item and everything below it in the
    // hierarchy window, or in the dependency window when Dependency is set.
    virtual void ExpandTreeItems(VrnDspDbObjectClass * /*Object*/, bool /*Expand*/,
                                 bool /*Dependency*/)
    {
    }
    // Closes the dependency panel; false when it cannot be closed.
    virtual bool CloseDependencyPanel() { return false; }
    // Asks for a file name and saves the object there.
    virtual void SaveObjectAs(VrnDspDbObjectClass *Object);
    // Rebuilds the dependency window (keeping what is expanded).
    virtual void RebuildDependencyWindow() {}
};

// The installed host, or the frame-less default; null restores the default.
// The installer keeps ownership.
VrnDspObjectCommandHost &VrnDspGetObjectCommandHost();
void VrnDspSetObjectCommandHost(VrnDspObjectCommandHost *Host);

// The last object shown or hidden, while it still belongs to the database.
VrnDspDbObjectClass *VrnDspLastToggledObject();
void VrnDspSetLastToggledObject(VrnDspDbObjectClass *Object);

// The object transform copied by "Copy Object Transform" (the unit matrix
// until then).
VornHmgnMatType &VrnDspCopiedObjectTransform();

#endif
