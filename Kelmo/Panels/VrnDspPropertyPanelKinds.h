// The property panels by kind. Each binds its fields to the record the
// frame hands it (Set...) and writes edits back at once, in place. The
// camera, light and grid panels have files of their own (included here).
#ifndef VRN_DSP_PROPERTY_PANEL_KINDS_H
#define VRN_DSP_PROPERTY_PANEL_KINDS_H

#include <array>

#include "VrnDspDbCameraParams.h"
#include "VrnDspDbLightParams.h"
#include "VrnDspDbObject.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspPanelCamera.h"
#include "VrnDspPanelGridShadow.h"
#include "VrnDspPanelLightSource.h"
#include "VrnDspPropertyPanel.h"
#include "VrnDspSettingsRecords.h"

class wxCheckBox;

class VrnDspPanelAxesClass : public VrnDspPropertyPanelClass
{
  public:
    VrnDspPanelAxesClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host);
    void SetAxes(VrnDspAxesPropsStruct *State);

  private:
    VrnDspAxesPropsStruct *Axes = nullptr;
    VrnDspWxRealSpinCtrlClass *ScaleField;
    wxCheckBox *VisibleBox;
};

class VrnDspPanelMouseSenseClass : public VrnDspPropertyPanelClass
{
  public:
    VrnDspPanelMouseSenseClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host);
    void SetSensitivity(const VrnDspMouseSensePropsStruct &Record);
    VrnDspWxRealSpinCtrlClass *Field(VrnDspMouseFactor Which) const
    {
        return Fields[static_cast<size_t>(Which)];
    }

  private:
    std::array<VrnDspWxRealSpinCtrlClass *, 3> Fields{};
};

// Display properties of a graphics window: clipping planes and field of
// view, edited in the window's own record.
class VrnDspPanelOpenGlWinClass : public VrnDspPropertyPanelClass
{
  public:
    VrnDspPanelOpenGlWinClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host);
    // The window record the fields edit from now on (null: none).
    void SetWindowProps(VrnDspOglWindowPropsClass *Props);
    VrnDspOglWindowPropsClass *WindowProps() const { return Props; }
    VrnDspWxRealSpinCtrlClass *Field(int Index) const { return Fields[static_cast<size_t>(Index)]; }

  private:
    VrnDspOglWindowPropsClass *Props = nullptr;
    std::array<VrnDspWxRealSpinCtrlClass *, 3> Fields{}; // near, far, field of view
};

// Display properties of objects, or of new objects (the default panel: no
// objects). The panel edits its own copy of the record; with objects each
// edit reaches them at once.
class VrnDspPanelOpenGlObjClass : public VrnDspPropertyPanelClass
{
  public:
    VrnDspPanelOpenGlObjClass(wxWindow *Parent, const VrnDspOglObjectPropsClass &Record,
                              VrnDspDbObjectClass *FirstObject, int IdBase,
                              VrnDspPropertyPanelHost &Host);
    void SetObjectProps(bool Flag, const VrnDspOglObjectPropsClass &Record,
                        const VrnDspDbObjectList &Objects);
    const VrnDspDbObjectList &Objects() const { return Edited; }
    // Object leaves the list of edited objects.
    void ForgetListed(const VrnDspDbObjectClass *Object);
    VrnDspOglObjectPropsClass &Props() { return Record; }
    VrnDspWxRealSpinCtrlClass *TransparencyField() const { return Fields[0]; }
    VrnDspWxRealSpinCtrlClass *PointSizeField() const { return Fields[1]; }

  private:
    void FillFields();

    VrnDspOglObjectPropsClass Record;
    VrnDspDbObjectList Edited;
    std::array<VrnDspWxRealSpinCtrlClass *, 3> Fields{};
};

#endif
