// The tree windows in the frame's Explorer notebook: the hierarchy window as
// its "Hierarchy" page and, on request, the dependency window as its
// "Dependencies" page. While the panes exist they serve the scene database's
// tree hooks and are the object commands' host for popup menus and expand
// and collapse requests; the destructor hands both back.
#ifndef VRN_DSP_TREE_PANES_H
#define VRN_DSP_TREE_PANES_H

#include <memory>

#include "VrnDspTreeHooks.h"

class wxAuiNotebook;
class wxWindow;
class VrnDspDependencyWindowClass;
class VrnDspHierarchyWindowClass;

inline constexpr const char *kVrnDspHierarchyPageName = "Hierarchy";
inline constexpr const char *kVrnDspDependencyPageName = "Dependencies";

class VrnDspTreePanesClass
{
  public:
    // Adds the hierarchy page to Explorer (which must not be null) and shows
    // the database's scenes in it.
    explicit VrnDspTreePanesClass(wxAuiNotebook *Explorer);
    ~VrnDspTreePanesClass();
    VrnDspTreePanesClass(const VrnDspTreePanesClass &) = delete;
    VrnDspTreePanesClass &operator=(const VrnDspTreePanesClass &) = delete;

    VrnDspHierarchyWindowClass *Hierarchy() const { return HierarchyWindow; }
    // The dependency page's tree, or null while it is not shown.
    VrnDspDependencyWindowClass *Dependencies() const { return DependencyWindow; }
    // The dependency page, made and selected when first asked for.
    VrnDspDependencyWindowClass *ShowDependencies();
    // Removes the dependency page; false when it is not shown (or its page
    // cannot be found, which keeps it).
    bool CloseDependencies();
    // Shows the dependency panel when it is closed, closes it when it is
    // open; the tree shown, or null.
    VrnDspDependencyWindowClass *ToggleDependencies();

  private:
    class CommandHost;
    wxAuiNotebook *Explorer;
    VrnDspHierarchyWindowClass *HierarchyWindow = nullptr;
    VrnDspDependencyWindowClass *DependencyWindow = nullptr;
    VrnDspTreeSceneHooks SceneHooks;
    VrnDspTreeEditingHooks EditingHooks;
    VrnDspTreeSceneFileHooks FileHooks;
    std::unique_ptr<CommandHost> Commands;
};

#endif
