// The frame's side of the property panels: opening a panel by kind (with
// its limits and messages) in the panel notebook, keeping the copy of its
// record taken at opening, and closing it with commit (the live values stay
// and become the saved copy) or drop (the saved copy comes back). Also the
// edits that go through the frame: camera and light panels applied to their
// objects, the mouse sensitivities, object display properties. The frame
// owns one; GUI thread only.
#ifndef VRN_DSP_FRAME_PROPERTY_PANELS_H
#define VRN_DSP_FRAME_PROPERTY_PANELS_H

#include <memory>
#include <vector>

#include "VrnDspDbObject.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspPropertyPanel.h"
#include "VrnDspSettingsRecords.h"

class wxAuiNotebook;
class wxWindow;
class VrnDspFrameClass;
class VrnDspPanelCameraClass;
class VrnDspPanelLightSourceClass;
class VrnDspPanelAxesClass;
class VrnDspPanelConfigClass;
class VrnDspPanelMouseSenseClass;
class VrnDspPanelGridShadowClass;
class VrnDspPanelOpenGlObjClass;
class VrnDspPanelOpenGlWinClass;
class VrnDspOglWindowPropsClass;
namespace gr
{
class OglWindow;
}

// Camera, light and render-options panels open at once, of each kind.
inline constexpr size_t kVrnDspMaxPanelsOfKind = 5;

class VrnDspPropertyPanelsClass : public VrnDspPropertyPanelHost
{
  public:
    explicit VrnDspPropertyPanelsClass(VrnDspFrameClass &Owner) : Frame(Owner) {}

    // Opens the panel of Type (1 configuration, 8 camera, 16 light, 32 axes,
    // 64 mouse, 128 grid) for Object (cameras and lights) with the page text
    // Title; the panel, or null when none was opened (the reason logged).
    VrnDspPanelClass *OpenPanel(int Type, VrnDspDbObjectClass *Object, const char *Title,
                                bool Select);
    void ClosePanelOfType(VrnDspPanelClass *Panel, int Type, bool Commit,
                          VrnDspDbObjectClass *Object) override;

    // Render options of Objects (none: the default panel's record kind).
    VrnDspPanelOpenGlObjClass *OpenObjectOglPanel(bool Flag, const VrnDspDbObjectList &Objects,
                                                  const VrnDspOglObjectPropsClass &Record,
                                                  const char *Title);
    // The display properties new objects get (command 170).
    VrnDspPanelOpenGlObjClass *OpenDefaultOglPanel();
    void CloseObjectOglPanel(VrnDspPanelClass *Panel, bool Commit) override;

    // The active graphics window's display properties (command 169): the
    // active window, else the first; a warning without any.
    void OpenActiveWindowOglPanel();
    // Without a panel open: made only when Asked. Shows a copy of Props (a
    // window's record) in the panel; its values now are what Cancel gives
    // back to the active window.
    void OpenOglWindowPanel(bool Asked, VrnDspOglWindowPropsClass *Props);
    // The open panel shows the active window's record again.
    void UpdateOglWindowPanel();
    void CloseWindowOglPanel(bool Commit) override;
    VrnDspPanelOpenGlWinClass *WindowOglPanel() const { return WindowOgl; }

    // The camera (and its glyph parts) takes Record; the active window
    // follows when the camera is the one under interactive transformation.
    void ApplyCameraPanel(VrnDspDbObjectCameraClass *Camera, const VrnDspCameraParamsStruct &Record,
                          bool RefreshPanels) override;
    void ApplyLightPanel(VrnDspDbObjectLightClass *Light, const VrnDspLightParamsStruct &Record,
                         bool RefreshPanels) override;
    // Every open camera or light panel that shows Object is filled again.
    void UpdateCameraLightPanels(VrnDspDbObjectClass *Object);
    // Object is being destroyed: panels showing it stop editing it, render
    // options stop listing it. Only the address is used.
    void ForgetObject(const VrnDspDbObjectClass *Object);
    // A factor not above 0 is refused: every view reports it and the
    // record keeps its value.
    void SetMouseSensitivity(VrnDspMouseFactor Which, double Value) override;
    void RecordChanged(int Type) override;
    // The axes were shown or hidden elsewhere: the state and an open axes
    // panel follow.
    void AxesShown(bool Shown);
    // The snapping switch changed outside the panel: the grid panel shows it.
    void GridSnappingToggled();
    void ObjectPropertyEdited(VrnDspPanelOpenGlObjClass *Panel, int Member) override;

    const std::vector<VrnDspPanelCameraClass *> &CameraPanels() const { return Cameras; }
    const std::vector<VrnDspPanelLightSourceClass *> &LightPanels() const { return Lights; }
    const std::vector<VrnDspPanelOpenGlObjClass *> &ObjectOglPanels() const { return ObjectOgl; }
    VrnDspPanelGridShadowClass *GridShadowPanel() const { return GridShadow; }
    VrnDspPanelMouseSenseClass *MouseSensePanel() const { return MouseSense; }
    VrnDspPanelAxesClass *AxesPanel() const { return Axes; }
    VrnDspPanelConfigClass *ConfigPanel() const { return Config; }
    VrnDspPanelOpenGlObjClass *DefaultOglPanel() const { return DefaultOgl; }

    // The notebook that holds the hierarchy window (the Explorer's without one).
    wxAuiNotebook *PanelNotebook() const;

  private:
    // Full screen: panels open only when the configuration allows it, and
    // full screen is left first.
    bool FullScreenAllows();
    void AddPage(wxWindow *Page, const char *Text, bool Select);
    void ShowPage(wxWindow *Page);
    // Deletes the page (destroying the panel); false when no notebook has it.
    // A modelling-function panel's slots in the frame follow its page.
    bool ClosePage(wxWindow *Page);
    // A camera or light panel for Shown, or the one showing it already when
    // Select; null (reported) at the limit.
    template <typename Panel, typename Shown>
    VrnDspPanelClass *OpenObjectPanel(std::vector<Panel *> &List, Shown *Object, int IdBase,
                                      const char *Title, const char *DefaultTitle,
                                      const char *LimitMessage, bool Select);
    void CommitOrDropCamera(VrnDspDbObjectCameraClass *Camera, bool Commit);
    void CommitOrDropLight(VrnDspDbObjectLightClass *Light, bool Commit);
    // The grid object's planes rebuilt from the settings; shown while a plane is on.
    void UpdateGridObject();

    VrnDspFrameClass &Frame;
    std::vector<VrnDspPanelCameraClass *> Cameras;
    std::vector<VrnDspPanelLightSourceClass *> Lights;
    std::vector<VrnDspPanelOpenGlObjClass *> ObjectOgl;
    VrnDspPanelAxesClass *Axes = nullptr;
    VrnDspPanelConfigClass *Config = nullptr;
    VrnDspPanelMouseSenseClass *MouseSense = nullptr;
    VrnDspPanelGridShadowClass *GridShadow = nullptr;
    VrnDspPanelOpenGlObjClass *DefaultOgl = nullptr;
    VrnDspPanelOpenGlWinClass *WindowOgl = nullptr;
    // The active window's record when the window panel opened: what Cancel
    // gives back. The panel edits its own copy; edits go to the active window.
    std::unique_ptr<VrnDspOglWindowPropsClass> WindowOglBackup;
    gr::OglWindow *ActiveOrFirstWindow() const;
    // The shading style of the active (else first) view: which shading
    // section a new object display panel gets.
    int ActiveShadingStyle() const;
    void ApplyWindowLens(const VrnDspOglWindowPropsClass &Record);
    VrnDspAxesPropsStruct AxesBackup{};
    std::unique_ptr<VrnDspOglObjectPropsClass> DefaultOglBackup;
};

#endif
