// The tree windows' side of the scene database's hook interfaces: what the
// database, its editing operations and its scene files ask of the hierarchy
// window (items added, renamed, deleted, expanded, greyed) and of the
// dependency window (rebuilt). The frame installs them while its windows
// exist; a frame part that serves more of the same interfaces (script pages,
// window states) derives from these classes.
#ifndef VRN_DSP_TREE_HOOKS_H
#define VRN_DSP_TREE_HOOKS_H

#include "VrnDspDbEditingHooks.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSceneHooks.h"

class VrnDspTreeSceneHooks : public VrnDspSceneTreeHooks
{
  public:
    VrnDspTreeItemId AddObject(VrnDspDbObjectClass *Object, VrnDspTreeItemId Parent,
                               int FunctionId, int Index = -1) override;
    VrnDspTreeItemId InsertItem(VrnDspDbObjectClass *Object, VrnDspTreeItemId Parent) override;
    void SelectItem(VrnDspTreeItemId Item) override;
    void SortChildren(VrnDspTreeItemId Item) override;
    void SetActiveScene(VrnDspDbObjectClass *Scene) override;
    void UpdateVisibility(VrnDspDbObjectClass *Object) override;
    void RebuildDependencyWindow() override;
};

class VrnDspTreeEditingHooks : public VrnDspDbEditingHooks
{
  public:
    void DeleteItem(VrnDspTreeItemId Item) override;
    void RelabelItem(VrnDspDbObjectClass *Object) override;
};

class VrnDspTreeSceneFileHooks : public VrnDspSceneFileHooks
{
  public:
    bool IsItemExpanded(VrnDspTreeItemId Item) override;
    void SetItemExpanded(VrnDspTreeItemId Item, bool Expanded) override;
    void SetItemHiddenColour(VrnDspTreeItemId Item, bool Hidden) override;
    void AddSceneItem(VrnDspDbObjectClass *Scene, int Index) override;
};

#endif
