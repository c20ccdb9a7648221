/*
 * Keeps one replaceable host behind a pointer, with defaults that act on the scene database,
 * refresh the views or log that a panel or a save is not available. The getter is meant to be
 * asked at each use, since the setter swaps the host at any time. Showing or hiding an object also
 * records it as the last toggled one.
 */
#include "VrnDspObjectCommandHost.h"

#include "VrnDB.h"
#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspTreeItemInfo.h"
#include "geom.h"

namespace
{

VrnDspObjectCommandHost DefaultHost;
// Not null at any time: the setter turns null back into DefaultHost, so the getter can dereference
// it unchecked.
VrnDspObjectCommandHost *InstalledHost = &DefaultHost;
VrnDspDbObjectClass *LastToggled = nullptr;

struct TransformClipboard {
    // The popup greys "Paste Object Transform" while this is the unit matrix.
    TransformClipboard() { MatGenUnitMat(Matrix); }
    VornHmgnMatType Matrix;
};
TransformClipboard CopiedTransform;

} // namespace

VrnDspObjectCommandHost &VrnDspGetObjectCommandHost()
{
    return *InstalledHost;
}

void VrnDspSetObjectCommandHost(VrnDspObjectCommandHost *Host)
{
    InstalledHost = Host != nullptr ? Host : &DefaultHost;
}

VrnDspDbObjectClass *VrnDspLastToggledObject()
{
    // The stored pointer stays set when its object is deleted, so it is handed out only while the
    // database still holds it.
    return VrnDspDbHoldsObject(VrnDspGetDB(), LastToggled) ? LastToggled : nullptr;
}

void VrnDspSetLastToggledObject(VrnDspDbObjectClass *Object)
{
    LastToggled = Object;
}

VornHmgnMatType &VrnDspCopiedObjectTransform()
{
    return CopiedTransform.Matrix;
}

void VrnDspObjectCommandHost::ShowObject(VrnDspDbObjectClass *Object, bool Visible)
{
    if (Object == nullptr)
        return;
    Object->SetVisible(Visible ? 1 : 0, false);
    VrnDspSetLastToggledObject(Object);
    VrnDBClass *db = VrnDspGetDB();
    if (Object->Kind == kVrnDspDbKindScene && db != nullptr) {
        if (db->Axes != nullptr)
            db->Axes->SetVisible(Visible ? 1 : 0, false);
        db->UpdateGridGeometry();
        db->Grid->SetVisible(Visible ? 1 : 0, false);
    }
}

void VrnDspObjectCommandHost::SetTransformObject(bool On, bool Exclusive,
                                                 VrnDspDbObjectClass *Object, bool ThreeD)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    // A null object counts as off, and off empties the set whatever Exclusive says.
    if (!On || Object == nullptr) {
        db->ClearTransformSet();
    } else {
        if (Exclusive)
            db->ClearTransformSet();
        Object->SelectForTransform(true, ThreeD ? 1 : 0);
    }
    VrnDspGetFrameHooks().RefreshAllViews();
}

bool VrnDspObjectCommandHost::OpenObjectPanel(int, VrnDspDbObjectClass *, const std::string &Name)
{
    KelmoLogErrPrintf("The options panel of \"%s\" is not available.\n", Name.c_str());
    return false;
}

bool VrnDspObjectCommandHost::OpenRenderOptionsPanel(VrnDspDbObjectClass *, const std::string &Name)
{
    KelmoLogErrPrintf("The render options panel of \"%s\" is not available.\n", Name.c_str());
    return false;
}

void VrnDspObjectCommandHost::ExecuteAction(int Id)
{
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (config != nullptr && VrnDspFindRunnableCommand(Id) != nullptr) {
        config->RunAction(Id);
        return;
    }
    // Negative ids, 1, 1000 and the modelling function ids from kVrnDspFirstMdlrFunctionId up pass
    // without a message.
    if (Id >= 0 && Id < kVrnDspFirstMdlrFunctionId && Id != 1 && Id != 1000)
        KelmoLogErrPrintf("Could not find the action to take - action %d.\n", Id);
}

void VrnDspObjectCommandHost::RenderAllWindows()
{
    VrnDspGetFrameHooks().RefreshAllViews();
}

void VrnDspObjectCommandHost::SaveObjectAs(VrnDspDbObjectClass *Object)
{
    KelmoLogErrPrintf("Saving \"%s\" under a new name is not available.\n",
                      Object != nullptr ? Object->GetName().c_str() : "");
}
