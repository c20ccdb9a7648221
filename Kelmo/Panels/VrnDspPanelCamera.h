// The camera panel: one camera object's eye, look-at point, up vector,
// projection, field of view, clipping planes and glyph (displacement along
// the line of sight, size). Every accepted value is applied through the
// frame at once: the camera and its glyph move, and the active window
// follows when the camera is the one under interactive transformation.
// Several camera panels may be open; their controls share ids and each
// handles only its own.
#ifndef VRN_DSP_PANEL_CAMERA_H
#define VRN_DSP_PANEL_CAMERA_H

#include <array>

#include "VrnDspDbCameraParams.h"
#include "VrnDspPropertyPanel.h"

class wxRadioBox;

class VrnDspPanelCameraClass : public VrnDspPropertyPanelClass
{
  public:
    // Control ids, the same in every camera panel.
    static constexpr int kEyeXId = 10501; // 10501-10509: eye, look-at, up
    static constexpr int kProjectionId = 10510;
    static constexpr int kNearId = 10511;
    static constexpr int kFarId = 10512;
    static constexpr int kFieldOfViewId = 10513;
    static constexpr int kDisplacementId = 10514;
    static constexpr int kSizeId = 10515;

    // WindowId is the panel's own window id.
    VrnDspPanelCameraClass(wxWindow *Parent, int WindowId, VrnDspPropertyPanelHost &Host);

    // Shows Record (a copy becomes the working record; values out of a
    // field's range are clamped into it) and edits Camera from now on.
    void SetCamera(VrnDspDbObjectCameraClass *Camera, const VrnDspCameraParamsStruct &Record);
    VrnDspDbObjectClass *EditedObject() const override;
    VrnDspDbObjectCameraClass *Camera() const { return Shown; }
    void ForgetObject() override;
    const VrnDspCameraParamsStruct &Working() const { return Record; }
    // 0-8 eye, look-at and up (x, y, z each), 9 near, 10 far, 11 field of
    // view, 12 displacement, 13 size.
    VrnDspWxRealSpinCtrlClass *Field(int Index) const { return Fields[static_cast<size_t>(Index)]; }
    wxRadioBox *ProjectionBox() const { return Projection; }

    // Both first release the camera from interactive transformation; Cancel
    // from the page's tab asks first.
    void AcceptAndClose(wxEvent &Event) override;
    void CancelAndClose(wxEvent &Event) override;

  private:
    VrnDspWxRealSpinCtrlClass *MakeField(int Id, double Minimum, double Maximum);
    void OnFieldChange();
    void OnProjectionType(wxCommandEvent &Event);
    void ReleaseFromTransform();

    VrnDspDbObjectCameraClass *Shown = nullptr;
    VrnDspCameraParamsStruct Record = VrnDspCameraParamsDefault();
    std::array<VrnDspWxRealSpinCtrlClass *, 14> Fields{};
    wxRadioBox *Projection = nullptr;
};

#endif
