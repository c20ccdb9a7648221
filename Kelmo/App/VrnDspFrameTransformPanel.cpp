// The frame's side of interactive transformation: the precise-transformation
// panel (opened, closed, kept in step with drags and playback) and the
// commands that put objects under transformation or take them out.
#include "GlHeaders.h"

#include <wx/artprov.h>
#include <wx/aui/auibook.h>

#include "VrnDspCommandTable.h"
#include "VrnDspFrame.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspLog.h"
#include "VrnDspPanelPreciseTransform.h"
#include "VrnDspPropertyPanel.h"
#include "VrnDspSelectionList.h"
#include "VrnDspFrameCommandIds.h"

namespace
{


// The transform panel's way back to the frame.
class TransformPanelHost : public VrnDspTransformPanelHost
{
  public:
    explicit TransformPanelHost(VrnDspFrameClass &Owner) : Frame(Owner) {}
    bool CloseTransformPage(wxWindow *Panel) override
    {
        if (!Frame.ClosePanel(Panel, nullptr)) {
            KelmoLogPrintMsg("Cannot close panel.\n", kKelmoLogError);
            return false;
        }
        Frame.ForgetTransformPanel();
        Frame.RefreshAll();
        return true;
    }
    void OpenAnimManager(VrnDspDbObjectClass *Object) override
    {
        VrnDspOpenAnimMngrSingleObject(&Frame, Object);
    }

  private:
    VrnDspFrameClass &Frame;
};

// Object, or a part of it, is under interactive transformation.
bool UnderTransformation(VrnDBClass &Db, const VrnDspDbObjectClass *Object)
{
    if (Db.IsInTransformSet(Object))
        return true;
    for (const VrnDspDbObjectClass *child : Object->Children)
        if (child != nullptr && UnderTransformation(Db, child))
            return true;
    return false;
}

// The target of kVrnDspCmdTransform2D and kVrnDspCmdTransform3D: the
// highlighted object, the single selected one, or the selection folder for
// several; null for none.
VrnDspDbObjectClass *TransformTarget(VrnDBClass &Db, bool ThreeD)
{
    VrnDspDbObjectClass *highlighted = Db.HighlightedObject;
    if (highlighted != nullptr && !(ThreeD && highlighted->Kind == kVrnDspDbKindTransCtrl))
        return highlighted;
    const VrnDspDbObjectList &selected = Db.GetSelectedObjects();
    if (selected.empty())
        return nullptr;
    if (selected.size() == 1)
        return selected.front();
    return Db.FillSelectionFolder(VrnDspDbObjectList(selected));
}

} // namespace

VrnDspTransformPanelHost &VrnDspFrameClass::TransformPanelHostOf()
{
    if (TransformHost == nullptr)
        TransformHost = std::make_unique<TransformPanelHost>(*this);
    return *TransformHost;
}

VrnDspPanelPreciseTransformClass *VrnDspFrameClass::TransformPanel() const
{
    return dynamic_cast<VrnDspPanelPreciseTransformClass *>(TransformPanelPage.get());
}

bool VrnDspFrameClass::TransformPanelInAnimationMode() const
{
    return TransformPanel() != nullptr && TransformPanelAnimation;
}

void VrnDspFrameClass::ForgetTransformPanel()
{
    TransformPanelPage = nullptr;
    TransformPanelAnimation = false;
}

VrnDspPanelPreciseTransformClass *VrnDspFrameClass::OpenTransformPanel(
    bool /*ThreeD*/, bool AnimationTransform, VrnDspDbObjectClass *Object,
    VrnDspTransformNotifyFunc Notify, void *NotifyData, bool Select)
{
    if (TransformPanel() != nullptr) {
        KelmoLogPrintMsg("Transform panel already open.\n", kKelmoLogWarning);
        return nullptr;
    }
    wxAuiNotebook *notebook = PanelNotebook();
    if (notebook == nullptr)
        return nullptr;
    auto *panel = new VrnDspPanelPreciseTransformClass(notebook, AnimationTransform, Object, Notify,
                                                       NotifyData, TransformPanelHostOf());
    TransformPanelPage = panel;
    notebook->AddPage(panel, AnimationTransform ? "AnTr" : "Trfm", Select,
                      wxArtProvider::GetBitmap(wxART_REDO, wxART_MENU, wxSize(16, 16)));
    TransformPanelAnimation = AnimationTransform;
    if (AnimationTransform) {
        if (Db.PolygonSelection)
            Db.PolygonSelection->Clear();
        if (VrnDspKeyFrameAnimClass *animation = panel->Animation()) {
            animation->ShowGhosts();
            animation->UpdateCurves();
            if (animation->Count() == 0 && Object != nullptr)
                panel->AddKeyFrame(Object, 0);
        }
    }
    if (Select)
        ShowPanel(panel, notebook);
    return panel;
}

void VrnDspFrameClass::SyncTransformKeyFrames()
{
    if (TransformPanelInAnimationMode())
        TransformPanel()->ApplyAnimOptions();
}

void VrnDspFrameClass::SetTransformObject(bool On, bool ThreeD, VrnDspDbObjectClass *Object)
{
    SetTransformObject(On, ThreeD, Object, nullptr, nullptr);
}

void VrnDspFrameClass::SetTransformObject(bool On, bool ThreeD, VrnDspDbObjectClass *Object,
                                          VrnDspTransformNotifyFunc Notify, void *NotifyData,
                                          bool Select)
{
    if (Object != nullptr && !Object->SelectForTransform(On, ThreeD ? 1 : 0))
        return;
    if (On && Object != nullptr && Object->Kind != kVrnDspDbKindCamera) {
        // An open panel (a key frame's ghost taken from the key-frame list)
        // stays as it is.
        const bool open = TransformPanel() != nullptr;
        if (!open && Notify == nullptr)
            PropertyPanels().OpenPanel(kVrnDspPanelTypeTransform, nullptr, nullptr, Select);
        else if (!open)
            OpenTransformPanel(ThreeD, false, nullptr, Notify, NotifyData, Select);
        RefreshAll();
        return;
    }
    // Taking an object off ends the whole interactive transformation; a
    // camera taken on keeps the set as it is.
    if (!On)
        Db.ClearTransformSet();
    // The panel's own close tells whoever asked for updates that the
    // transformation is complete, however it ends.
    if (VrnDspPanelPreciseTransformClass *panel = TransformPanel();
        panel != nullptr && !TransformPanelAnimation)
        panel->CloseTransformPanel();
    RefreshAll();
}

void VrnDspFrameClass::ToggleObjectTransform(VrnDspDbObjectClass *Object, bool ThreeD, bool Off)
{
    if (Off || Object == nullptr || UnderTransformation(Db, Object)) {
        if (Object != nullptr)
            Object->SelectForTransform(false, 0);
        Db.ClearTransformSet();
    } else {
        if (!Object->SelectForTransform(true, ThreeD ? 1 : 0)) {
            RefreshAll();
            return;
        }
        if (Object->Kind != kVrnDspDbKindCamera) {
            PropertyPanels().OpenPanel(kVrnDspPanelTypeTransform, nullptr, nullptr, true);
            RefreshAll();
            RefreshAll();
            return;
        }
    }
    if (VrnDspPanelPreciseTransformClass *panel = TransformPanel();
        panel != nullptr && !TransformPanelAnimation)
        TransformPanelHostOf().CloseTransformPage(panel);
    RefreshAll();
    RefreshAll();
}

void VrnDspFrameClass::InstallTransformCommands()
{
    for (const int id : {kVrnDspCmdTransform2D, kVrnDspCmdTransform3D}) {
        const bool threeD = id == kVrnDspCmdTransform3D;
        VrnDspSetCommandHandler(id, [this, threeD] {
            VrnDspDbObjectClass *target = TransformTarget(Db, threeD);
            // With nothing chosen, the objects under transformation are let go.
            ToggleObjectTransform(target, threeD, target == nullptr);
        });
    }
}
