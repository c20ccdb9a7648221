// The docked property panels that edit records the frame and the scene
// database keep (cameras, lights, axes, mouse sensitivities, grid and
// shadows, object display). Editing is live: a control writes its record at
// once. Ok keeps the live values, Cancel puts back the copy taken when the
// panel opened; both go through the frame, which owns that copy. GUI thread
// only.
#ifndef VRN_DSP_PROPERTY_PANEL_H
#define VRN_DSP_PROPERTY_PANEL_H

#include <functional>
#include <string>

#include "VrnDspPanel.h"

class wxBoxSizer;
class VrnDspDbObjectClass;
class VrnDspDbObjectCameraClass;
class VrnDspDbObjectLightClass;
class VrnDspWxRealSpinCtrlClass;
class VrnDspPanelOpenGlObjClass;
struct VrnDspCameraParamsStruct;
struct VrnDspLightParamsStruct;

// Panel kinds by their type number.
enum : int {
    kVrnDspPanelTypeConfig = 1,
    kVrnDspPanelTypeMdlrFunc = 2,
    kVrnDspPanelTypeCamera = 8,
    kVrnDspPanelTypeLight = 16,
    kVrnDspPanelTypeAxes = 32,
    kVrnDspPanelTypeMouseSense = 64,
    kVrnDspPanelTypeGridShadow = 128,
    kVrnDspPanelTypeAnimation = 512,
    kVrnDspPanelTypeDependency = 4096,
    kVrnDspPanelTypeTransform = 0x4000,
    // The object display panels and the graphics-window panel have no type
    // number of their own; these only route their Ok and Cancel.
    kVrnDspPanelTypeObjectDisplay = -1,
    kVrnDspPanelTypeWindowDisplay = -2,
};

// The sensitivity a mouse panel field sets.
enum class VrnDspMouseFactor { Mouse, Wheel, High };

// What the property panels need of the frame.
class VrnDspPropertyPanelHost
{
  public:
    virtual ~VrnDspPropertyPanelHost() = default;
    // Closes the panel: Commit keeps the live record, otherwise the saved
    // copy comes back.
    virtual void ClosePanelOfType(VrnDspPanelClass *Panel, int Type, bool Commit,
                                  VrnDspDbObjectClass *Object) = 0;
    virtual void CloseObjectOglPanel(VrnDspPanelClass *Panel, bool Commit) = 0;
    virtual void CloseWindowOglPanel(bool Commit) = 0;
    // RefreshPanels: every panel showing the object is filled again.
    virtual void ApplyCameraPanel(VrnDspDbObjectCameraClass *Camera,
                                  const VrnDspCameraParamsStruct &Record, bool RefreshPanels) = 0;
    virtual void ApplyLightPanel(VrnDspDbObjectLightClass *Light,
                                 const VrnDspLightParamsStruct &Record, bool RefreshPanels) = 0;
    virtual void SetMouseSensitivity(VrnDspMouseFactor Which, double Value) = 0;
    // Display property PropertyId (VrnDspDbGetPropName's ids) of an object
    // display panel's record was edited.
    virtual void ObjectPropertyEdited(VrnDspPanelOpenGlObjClass *Panel, int PropertyId) = 0;
    // A record edited in place changed: the views draw it again (Type
    // kVrnDspPanelTypeWindowDisplay: a graphics window's record).
    virtual void RecordChanged(int Type) = 0;
};

// A property panel: a heading (none when empty), the kind's controls, and
// Ok (5100) and Cancel (5101) at the bottom.
class VrnDspPropertyPanelClass : public VrnDspPanelClass
{
  public:
    VrnDspPropertyPanelClass(wxWindow *Parent, int Type, int IdBase, VrnDspPropertyPanelHost &Host,
                             const std::string &Heading);
    // A panel with its own window id and size, headed by a title line whose
    // tool tip is Description; the kind lays out its own buttons.
    VrnDspPropertyPanelClass(wxWindow *Parent, wxWindowID WindowId, const wxSize &Size, int Type,
                             VrnDspPropertyPanelHost &Host, const char *Title,
                             const char *Description);

    int PanelType() const { return Type; }
    int IdBase() const { return FirstId; }
    // The object the panel edits, or null.
    virtual VrnDspDbObjectClass *EditedObject() const { return nullptr; }
    // The edited object is going: the panel edits nothing from now on and
    // its controls are disabled.
    virtual void ForgetObject() {}

    void AcceptAndClose(wxEvent &Event) override;
    void CancelAndClose(wxEvent &Event) override;

  protected:
    // A real-number field with a label, in a row of Body; Changed is called
    // with each accepted value.
    VrnDspWxRealSpinCtrlClass *AddField(const char *Label, int Id, double Minimum, double Maximum,
                                        std::function<void(double)> Changed);
    // The buttons row and the controls' tool tips (from the program's table);
    // every derived constructor calls it last.
    void FinishLayout();
    // After a titled panel's own layout: the scrolled height follows the
    // sizer (one pixel per step, 220 wide) and every control gets its tool
    // tip from the table.
    void FinishTitledLayout();

    VrnDspPropertyPanelHost &Host;
    wxBoxSizer *Body;
    // Values shown while the panel is filled do not count as edits.
    bool Filling = false;

  private:
    void OnButton(wxCommandEvent &Event);

    int Type;
    int FirstId;
};

#endif
