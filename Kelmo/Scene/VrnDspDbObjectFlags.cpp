// The flags of scene objects: 0 or 1 sets, kVrnDspQueryFlag only queries, and
// every setter returns the previous value.
#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "vp.h"

bool VrnDspDbObjectClass::IsVisible() const { return OglProps->Visible.GetValue(); }

// The own flag is not written here: the selection hooks are handed the change, and
// VrnDspDbStoreVisibility below is the function that writes flags through a subtree.
int VrnDspDbObjectClass::SetVisible(int Value, bool Refresh)
{
    int current = IsVisible() ? 1 : 0;
    // A container goes on even when its own flag already matches, since its children may differ:
    // showing a visible folder again still reaches a hidden child. A value other than 1 or the
    // query flag counts as hide.
    if (Value == kVrnDspQueryFlag || (!IsContainer && Value == current))
        return current;
    bool visible = Value == 1;
    VrnDspGetSelectionHooks().PropagateVisibility(this, visible);
    if (Kind == kVrnDspDbKindAxes) {
        VrnDspGetFrameHooks().SetAxesShown(visible);
        VrnDspGetFrameHooks().RefreshAllViews();
    }
    if (Kind == kVrnDspDbKindGrid || Kind == kVrnDspDbKindScene) {
        if (VrnDBClass *db = VrnDspGetDB()) {
            // Showing brings back the XY plane alone; the other two planes are cleared whether the
            // object is shown or hidden.
            db->GridShadowSettings.ShowXYPlane = visible ? 1 : 0;
            db->GridShadowSettings.ShowXZPlane = 0;
            db->GridShadowSettings.ShowYZPlane = 0;
        }
    }
    VrnDspDbSyncAttributes(KernelObj, true);
    if (Refresh)
        VrnDspGetFrameHooks().RefreshAllViews();
    return current;
}

void VrnDspDbStoreVisibility(VrnDspDbObjectClass *Object, bool Visible)
{
    if (Object == nullptr)
        return;
    Object->OglProps.Edit().Visible.Value = Visible ? 1 : 0;
    // A shown object needs its enclosing geometry folders shown too. Just the folders' own flags
    // are raised, so siblings keep theirs, and hiding leaves the folders alone.
    if (Visible && Object->Kind != kVrnDspDbKindScene) {
        for (VrnDspDbObjectClass *folder = Object->Parent;
             folder != nullptr && folder->Kind == kVrnDspDbKindGeometry; folder = folder->Parent)
            folder->OglProps.Edit().Visible.Value = 1;
    }
    // The scene's folders are reached through its own pointers instead of Children; a missing one
    // ends at the null test above.
    if (auto *scene = dynamic_cast<VrnDspDbObjectSceneClass *>(Object)) {
        VrnDspDbStoreVisibility(scene->GeomRoot.get(), Visible);
        VrnDspDbStoreVisibility(scene->Cameras.get(), Visible);
        VrnDspDbStoreVisibility(scene->Lights.get(), Visible);
        return;
    }
    for (VrnDspDbObjectClass *child : Object->Children)
        VrnDspDbStoreVisibility(child, Visible);
}

int VrnDspDbObjectClass::SetSelectable(int Value, bool Recursive)
{
    int old = Selectable ? 1 : 0;
    if (Value == kVrnDspQueryFlag)
        return old;
    Selectable = Value == 1;
    if (Recursive)
        for (VrnDspDbObjectClass *child : Children)
            child->SetSelectable(Value, true);
    return old;
}

int VrnDspDbObjectClass::SetSaveable(int Value, bool Recursive)
{
    int old = Saveable ? 1 : 0;
    if (Value == kVrnDspQueryFlag)
        return old;
    Saveable = Value == 1;
    if (KernelObj != nullptr)
        AttrIDSetObjectIntAttrib(KernelObj, VRN_DSP_ATTR_SAVEABLE, Saveable ? 1 : 0);
    if (Recursive)
        for (VrnDspDbObjectClass *child : Children)
            child->SetSaveable(Value, true);
    return old;
}

int VrnDspDbObjectClass::SetPolygonsSelected(int Value)
{
    int old = PolygonsSelected ? 1 : 0;
    // Unlike the two setters above, a value such as 2 leaves the flag unchanged instead of
    // clearing it.
    if (Value == 0 || Value == 1)
        PolygonsSelected = Value == 1;
    return old;
}

bool VrnDspDbObjectClass::TakeNewMark()
{
    // Reading consumes the mark, so a second call returns false until it is set again.
    bool mark = NewMark;
    NewMark = false;
    return mark;
}
