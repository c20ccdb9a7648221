// The configuration panel: the program-wide settings record (highlight and
// selection widths, selection filters, tolerances, hierarchy, dependency,
// transform controller, full-screen and interpreter options). It edits the
// record the frame hands it in place; every edit reaches the views at once.
// Ok keeps the values, Cancel puts back the copy the frame took at opening.
#ifndef VRN_DSP_PANEL_CONFIG_H
#define VRN_DSP_PANEL_CONFIG_H

#include <vector>

#include "VrnDspPropertyPanel.h"
#include "VrnDspSettingsRecords.h"

class wxCheckBox;

class VrnDspPanelConfigClass : public VrnDspPropertyPanelClass
{
  public:
    static constexpr int kWindowId = 13000;
    // The fourteen geometry bits and the six kind bits of the filters.
    static constexpr uint32_t kAllGeometryKinds = 0x3dddd;
    static constexpr uint32_t kAllObjectKinds = 0x4ba;

    VrnDspPanelConfigClass(wxWindow *Parent, VrnDspPropertyPanelHost &Host);
    // The record the controls edit from now on (null: none); the controls
    // show its values.
    void SetConfig(VrnDspConfigPanelPropsStruct *Record);

    // The control of Id (13001 and up), null when the panel has none.
    wxWindow *Control(int Id) const { return FindWindow(Id); }

  private:
    struct Box {
        wxCheckBox *Check;
        unsigned char VrnDspConfigPanelPropsStruct::*Byte; // or null for a mask bit
        uint32_t VrnDspConfigPanelPropsStruct::*Mask;
        uint32_t Bit;
    };
    struct Real {
        VrnDspWxRealSpinCtrlClass *Field;
        double *(*Member)(VrnDspConfigPanelPropsStruct &);
    };
    void AddBox(int Id, const char *Label, unsigned char VrnDspConfigPanelPropsStruct::*Byte);
    void AddBit(int Id, const char *Label, uint32_t VrnDspConfigPanelPropsStruct::*Mask,
                uint32_t Bit);
    void AddReal(const char *Label, int Id, double Minimum, double Maximum,
                 double *(*Member)(VrnDspConfigPanelPropsStruct &));
    void AddHeading(const char *Text);
    void OnBox(const Box &Which);
    void OnSelectAll(wxCheckBox *All, uint32_t VrnDspConfigPanelPropsStruct::*Mask,
                     uint32_t Bits);
    void SyncSelectAll();
    void SyncScriptOptions();
    void Commit();

    VrnDspConfigPanelPropsStruct *Props = nullptr;
    std::vector<Box> Boxes;
    std::vector<Real> Reals;
    wxCheckBox *GeometryAll = nullptr;
    wxCheckBox *KindsAll = nullptr;
};

#endif
