// The property panels by kind. Each binds its fields to the record the
// frame hands it (Set...) and writes edits back at once: cameras and lights
// through the frame (their objects, glyphs and views follow), the settings
// records in place. The controls here are the main fields of each record.
#ifndef VRN_DSP_PROPERTY_PANEL_KINDS_H
#define VRN_DSP_PROPERTY_PANEL_KINDS_H

#include <array>

#include "VrnDspDbCameraParams.h"
#include "VrnDspDbLightParams.h"
#include "VrnDspDbObject.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspPropertyPanel.h"
#include "VrnDspSettingsRecords.h"

class wxCheckBox;

class VrnDspPanelCameraClass : public VrnDspPropertyPanelClass
{
  public:
    // Fields IdBase+1 to +9 (eye, look-at, up), +11 near, +12 far, +13 field of view.
    VrnDspPanelCameraClass(wxWindow *Parent, int IdBase, VrnDspPropertyPanelHost &Host);
    void SetCamera(VrnDspDbObjectCameraClass *Camera, const VrnDspCameraParamsStruct &Record);
    VrnDspDbObjectClass *EditedObject() const override;
    VrnDspDbObjectCameraClass *Camera() const { return Shown; }
    void ForgetObject() override;
    const VrnDspCameraParamsStruct &Working() const { return Record; }
    VrnDspWxRealSpinCtrlClass *Field(int Index) const { return Fields[static_cast<size_t>(Index)]; }

  private:
    void Edited(double *Member, double Value);

    VrnDspDbObjectCameraClass *Shown = nullptr;
    VrnDspCameraParamsStruct Record = VrnDspCameraParamsDefault();
    std::array<VrnDspWxRealSpinCtrlClass *, 12> Fields{};
};

class VrnDspPanelLightSourceClass : public VrnDspPropertyPanelClass
{
  public:
    // Fields IdBase+1 to +4: the homogeneous position.
    VrnDspPanelLightSourceClass(wxWindow *Parent, int IdBase, VrnDspPropertyPanelHost &Host);
    void SetLight(VrnDspDbObjectLightClass *Light, const VrnDspLightParamsStruct &Record);
    VrnDspDbObjectClass *EditedObject() const override;
    VrnDspDbObjectLightClass *Light() const { return Shown; }
    void ForgetObject() override;

  private:
    VrnDspDbObjectLightClass *Shown = nullptr;
    VrnDspLightParamsStruct Record{};
    std::array<VrnDspWxRealSpinCtrlClass *, 4> Fields{};
};

class VrnDspPanelGridShadowClass : public VrnDspPropertyPanelClass
{
  public:
    VrnDspPanelGridShadowClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host);
    void SetGridShadow(VrnDspGridShadowPropsStruct *Record);
    VrnDspWxRealSpinCtrlClass *TranslationStepField() const { return StepFields[0]; }
    wxCheckBox *PlaneBox(int Index) const { return PlaneBoxes[static_cast<size_t>(Index)]; }

  private:
    void Edited();

    VrnDspGridShadowPropsStruct *Grid = nullptr;
    std::array<VrnDspWxRealSpinCtrlClass *, 3> StepFields{};
    std::array<wxCheckBox *, 4> PlaneBoxes{}; // XY, XZ, YZ planes, grid lines
};

#endif
