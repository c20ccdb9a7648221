/*
 * Opens, fills and closes the property panels and carries their edits to the database and the
 * views. Opening a panel stores a copy of the values it edits; edits then go to the live values,
 * Ok keeps them and Cancel copies the stored ones back. The exception is the default render
 * options, which are written when that panel closes. Panels live as notebook pages that the frame
 * destroys, so the pointers kept here must be dropped whenever a page closes. The frame makes the
 * owner of these panels at first use.
 */
#include "GlHeaders.h"

#include "VrnDspFramePropertyPanels.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/aui/auibook.h>

#include "OglWindow.h"
#include "attr.h"
#include "VrnDspCommandTable.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFrame.h"
#include "VrnDspFileCommands.h"
#include "VrnDspFrameFileCommands.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspPanelAxes.h"
#include "VrnDspPanelConfig.h"
#include "VrnDspPanelMouseSense.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelOpenGlWin.h"
#include "VrnDspPropertyPanelKinds.h"
#include "VrnDspTreePanes.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

// Control-id bases of the panels of a kind, by their number among the open ones.
constexpr int kCameraIdBase = 10500;
constexpr int kLightIdBase = 14000;
constexpr int kObjectOglIdBase = 17000;
// Panel number n gets its base plus 500 * n, so the second light panel starts at 14500. Between
// the bases there is room for (14000 - 10500) / 500 = 7 camera panels and (17000 - 14000) / 500 =
// 6 light panels; a higher limit per kind would make their ids meet.
constexpr int kIdBaseStep = 500;

// Compares addresses and does not read the panel, so it may be called after the panel was
// destroyed. A panel not in the list changes nothing.
template <typename T> bool Forget(std::vector<T *> &List, const VrnDspPanelClass *Panel)
{
    auto found = std::find(List.begin(), List.end(), Panel);
    if (found == List.end())
        return false;
    List.erase(found);
    return true;
}

// Each kind of panel shows its own picture on its page.
wxArtID PageIcon(int Type)
{
    switch (Type) {
    case kVrnDspPanelTypeConfig: return wxART_HELP_SETTINGS;
    case kVrnDspPanelTypeCamera: return wxART_FIND;
    case kVrnDspPanelTypeLight: return wxART_TIP;
    case kVrnDspPanelTypeAxes: return wxART_PLUS;
    case kVrnDspPanelTypeMouseSense: return wxART_GO_FORWARD;
    case kVrnDspPanelTypeGridShadow: return wxART_LIST_VIEW;
    case kVrnDspPanelTypeWindowDisplay: return wxART_NEW;
    default: return wxART_REPORT_VIEW;
    }
}

// The axes-type entries, one per loaded axes variant.
std::vector<std::string> AxesVariantEntries(const VrnDBClass &Db)
{
    constexpr int kAxesTextAttribute = 416;
    std::vector<std::string> entries;
    for (size_t i = 0; i < Db.AxesVariants.size(); i++) {
        // A missing variant still gets an entry, so that entry i keeps matching variant i. The
        // number passed on counts from 1.
        const VrnDspDbObjectClass *variant = Db.AxesVariants[i].get();
        const char *text = variant != nullptr && variant->KernelObj != nullptr
                               ? AttrIDGetObjectStrAttrib(variant->KernelObj, kAxesTextAttribute)
                               : nullptr;
        entries.push_back(VrnDspAxesVariantEntry(text, text != nullptr,
                                                 variant != nullptr ? variant->GetName() : "",
                                                 static_cast<int>(i) + 1));
    }
    return entries;
}

// The order does not matter: {A, B} and {B, A} are the same. Equal sizes plus "each asked one is
// shown" are enough as long as neither list repeats an object. Two empty lists count as the same.
bool SameObjects(const VrnDspDbObjectList &Shown, const VrnDspDbObjectList &Asked)
{
    if (Shown.size() != Asked.size())
        return false;
    return std::all_of(Asked.begin(), Asked.end(), [&](VrnDspDbObjectClass *Object) {
        return std::find(Shown.begin(), Shown.end(), Object) != Shown.end();
    });
}

} // namespace

VrnDspPropertyPanelsClass &VrnDspFrameClass::PropertyPanels()
{
    // Made on first request. Code that must not create the panels as a side effect tests
    // PropertyPanelsOwner itself instead of calling this.
    if (PropertyPanelsOwner == nullptr)
        PropertyPanelsOwner.reset(new VrnDspPropertyPanelsClass(*this));
    return *PropertyPanelsOwner;
}

// The handlers hold a plain pointer to the frame, so they must not run after it is gone. They
// ignore the result: a panel that is already open is reported in the log by the opening method.
void VrnDspFrameClass::InstallPropertyPanelCommands()
{
    VrnDspSetCommandHandler(kVrnDspCmdConfigPanel, [this] {
        PropertyPanels().OpenPanel(kVrnDspPanelTypeConfig, nullptr, nullptr, true);
    });
    VrnDspSetCommandHandler(kVrnDspCmdWindowDisplayPanel,
                            [this] { PropertyPanels().OpenActiveWindowOglPanel(); });
    VrnDspSetCommandHandler(kVrnDspCmdDefaultDisplayPanel,
                            [this] { PropertyPanels().OpenDefaultOglPanel(); });
    VrnDspSetCommandHandler(kVrnDspCmdGridShadowPanel, [this] {
        PropertyPanels().OpenPanel(kVrnDspPanelTypeGridShadow, nullptr, nullptr, true);
    });
    VrnDspSetCommandHandler(kVrnDspCmdAxesPanel, [this] {
        PropertyPanels().OpenPanel(kVrnDspPanelTypeAxes, nullptr, nullptr, true);
    });
    VrnDspSetCommandHandler(kVrnDspCmdMousePanel, [this] {
        PropertyPanels().OpenPanel(kVrnDspPanelTypeMouseSense, nullptr, nullptr, true);
    });
}

// Render options open for the object alone; any other id opens the panel of the object's own kind.
// False means that no panel can be shown, which includes a kind that has none.
bool VrnDspFrameClass::OpenObjectPanel(int Id, VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return false;
    const std::string title = Object->GetName();
    if (Id == kVrnDspCmdRenderOptions)
        return PropertyPanels().OpenObjectOglPanel(Object->PolygonsSelected, {Object},
                                                   Object->OglProps, title.c_str()) != nullptr;
    return PropertyPanels().OpenPanel(Object->Kind, Object, title.c_str(), true) != nullptr;
}

void VrnDspFrameClass::SaveObjectAs(VrnDspDbObjectClass *Object)
{
    VrnDspSaveGeometryFileDialog(this, Object, kVrnDspSaveObjectQuestion);
}

// Deleting needs the complete class, which is known here through the include; the frame's owner
// pointer leaves the deletion to this operator for that reason.
void VrnDspFrameClass::PropertyPanelsDeleter::operator()(VrnDspPropertyPanelsClass *Panels) const
{
    delete Panels;
}

wxAuiNotebook *VrnDspPropertyPanelsClass::PanelNotebook() const
{
    return Frame.PanelNotebook();
}

// Not a pure test: when the setting permits panels, it leaves full screen. So call it only when a
// panel is about to be shown.
bool VrnDspPropertyPanelsClass::FullScreenAllows()
{
    if (Frame.GetFullScreenFrame() == nullptr)
        return true;
    if (Frame.Database().ConfigPanelSettings.FullScreenOpenPanels == 0)
        return false;
    Frame.SetFullScreenWindow(false);
    return true;
}

void VrnDspPropertyPanelsClass::AddPage(wxWindow *Page, const char *Text, bool Select)
{
    wxAuiNotebook *notebook = PanelNotebook();
    // The opening methods check the notebook before they make a panel, because a page that is not
    // added here would stay outside any notebook.
    if (notebook == nullptr)
        return;
    // A page that is no property panel is looked up as type 0.
    const auto *property = dynamic_cast<const VrnDspPropertyPanelClass *>(Page);
    notebook->AddPage(Page, wxString::FromUTF8(Text != nullptr ? Text : ""), Select,
                      wxArtProvider::GetBitmap(PageIcon(property != nullptr ? property->PanelType()
                                                                            : 0),
                                               wxART_MENU, wxSize(16, 16)));
}

void VrnDspPropertyPanelsClass::ShowPage(wxWindow *Page)
{
    Frame.ShowPanel(Page, nullptr);
}

// After true the window is destroyed and its pointer may only be compared. The frame looks through
// all its notebooks, so a page the user moved is found too.
bool VrnDspPropertyPanelsClass::ClosePage(wxWindow *Page)
{
    return Frame.ClosePanel(Page, nullptr);
}

namespace
{

// The two overloads let the template below fill a camera or a light panel with the same call.
void Fill(VrnDspPanelCameraClass *Panel, VrnDspDbObjectCameraClass *Camera)
{
    Panel->SetCamera(Camera, Camera->Params);
}

void Fill(VrnDspPanelLightSourceClass *Panel, VrnDspDbObjectLightClass *Light)
{
    Panel->SetLight(Light, Light->Params);
}

} // namespace

// Shared by cameras and lights, which can have several panels open at once. Null means that the
// limit for the kind is reached.
template <typename Panel, typename Shown>
VrnDspPanelClass *VrnDspPropertyPanelsClass::OpenObjectPanel(std::vector<Panel *> &List,
                                                            Shown *Object, int IdBase,
                                                            const char *Title,
                                                            const char *DefaultTitle,
                                                            const char *LimitMessage, bool Select)
{
    // An open panel of the same object is reused only when the caller wants it selected; otherwise
    // another panel is added behind the present page.
    if (Select)
        for (Panel *panel : List)
            if (panel->EditedObject() == Object) {
                ShowPage(panel);
                return panel;
            }
    // Tested after the search, so a panel that is already open can still be shown when the limit
    // is reached.
    if (List.size() >= kVrnDspMaxPanelsOfKind) {
        KelmoLogPrintMsg(LimitMessage, kKelmoLogError);
        return nullptr;
    }
    // The id base is taken from the list size before the panel joins it: the first camera panel
    // gets 10500, the second 11000.
    auto *panel =
        new Panel(PanelNotebook(), IdBase + kIdBaseStep * static_cast<int>(List.size()), *this);
    List.push_back(panel);
    AddPage(panel, Title != nullptr ? Title : DefaultTitle, Select);
    // The copy Cancel puts back.
    Object->SavedParams = Object->Params;
    Object->UpdateMatrix();
    Fill(panel, Object);
    panel->Refresh();
    return panel;
}

// Object and Title matter only to camera and light panels. The single panels, such as the
// configuration, give null and a warning when already open, so null does not always mean that no
// such panel exists.
VrnDspPanelClass *VrnDspPropertyPanelsClass::OpenPanel(int Type, VrnDspDbObjectClass *Object,
                                                      const char *Title, bool Select)
{
    if (!FullScreenAllows())
        return nullptr;
    wxAuiNotebook *notebook = PanelNotebook();
    if (notebook == nullptr)
        return nullptr;
    VrnDBClass &db = Frame.Database();
    switch (Type) {
    case kVrnDspPanelTypeConfig:
        if (Config != nullptr) {
            KelmoLogPrintMsg("Config panel already open.\n", kKelmoLogWarning);
            return nullptr;
        }
        Config = new VrnDspPanelConfigClass(notebook, *this);
        // The script host is looked up when the choice is made, not when the panel opens, because
        // it can be missing.
        Config->ScriptWindowKind = [this](int Kind, bool Warn) {
            if (Frame.ScriptsHost() != nullptr)
                Frame.ScriptsHost()->Pages().SetScriptInterpreterKind(Kind, Warn);
        };
        AddPage(Config, "", Select);
        // The panel receives the address of the live settings, so the copy for Cancel has to be
        // taken before.
        db.ConfigPanelBackup = db.ConfigPanelSettings;
        Config->SetConfig(&db.ConfigPanelSettings);
        Config->Refresh();
        if (Select)
            ShowPage(Config);
        return Config;
    case kVrnDspPanelTypeCamera: {
        // A null object and one of another kind both give null here, so one message covers both.
        auto *camera = dynamic_cast<VrnDspDbObjectCameraClass *>(Object);
        if (camera == nullptr) {
            KelmoLogPrintMsg("Cannot find the camera!\n", kKelmoLogError);
            return nullptr;
        }
        return OpenObjectPanel(Cameras, camera, kCameraIdBase, Title, "Camera",
                               "No more camera panels can be opened.\n", Select);
    }
    case kVrnDspPanelTypeLight: {
        auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(Object);
        if (light == nullptr) {
            KelmoLogPrintMsg("Cannot find the light!\n", kKelmoLogError);
            return nullptr;
        }
        return OpenObjectPanel(Lights, light, kLightIdBase, Title, "Light",
                               "No more light source panels can be opened.\n", Select);
    }
    case kVrnDspPanelTypeAxes:
        if (Axes != nullptr) {
            KelmoLogPrintMsg("Axes panel already open.\n", kKelmoLogWarning);
            return nullptr;
        }
        Axes = new VrnDspPanelAxesClass(notebook, *this, AxesVariantEntries(db), &db.AxesSettings);
        AddPage(Axes, "", Select);
        // This copy is kept by this class; the other single panels keep theirs in the database.
        // ClosePanelOfType must restore from the same place.
        AxesBackup = db.AxesSettings;
        Axes->SetAxes(db.AxesSettings);
        if (Select)
            ShowPage(Axes);
        return Axes;
    case kVrnDspPanelTypeMouseSense:
        if (MouseSense != nullptr) {
            KelmoLogPrintMsg("Mouse sensitivity panel already open.\n", kKelmoLogWarning);
            return nullptr;
        }
        MouseSense = new VrnDspPanelMouseSenseClass(notebook, *this, &db.MouseSense);
        // This panel and the grid panel come to the front whatever Select says.
        AddPage(MouseSense, "", true);
        db.MouseSenseBackup = db.MouseSense;
        MouseSense->SetSensitivity(db.MouseSense);
        ShowPage(MouseSense);
        return MouseSense;
    case kVrnDspPanelTypeGridShadow:
        if (GridShadow != nullptr) {
            KelmoLogPrintMsg("Grid and Shadows panel already open.\n", kKelmoLogWarning);
            return nullptr;
        }
        GridShadow = new VrnDspPanelGridShadowClass(notebook, *this, db.GridShadowSettings);
        AddPage(GridShadow, "", true);
        db.GridShadowBackup = db.GridShadowSettings;
        GridShadow->SetGridShadow(db.GridShadowSettings);
        ShowPage(GridShadow);
        return GridShadow;
    case kVrnDspPanelTypeTransform:
        // The frame owns this panel, so there is no pointer to it here; closing it tells the frame
        // to forget it.
        return Frame.OpenTransformPanel(false, false, nullptr, nullptr, nullptr, Select);
    default:
        KelmoLogPrintMsg("Illegal panel type.\n", kKelmoLogError);
        return nullptr;
    }
}

// Works in a fixed order: read the edited object, close the page, drop the kept pointer, then keep
// or restore the values. The object passed in is used only if the panel is not a property panel.
void VrnDspPropertyPanelsClass::ClosePanelOfType(VrnDspPanelClass *Panel, int Type, bool Commit,
                                                 VrnDspDbObjectClass *Object)
{
    // The object a camera or light panel shows, read while the panel exists.
    if (auto *property = dynamic_cast<VrnDspPropertyPanelClass *>(Panel))
        Object = property->EditedObject();
    // A page that stays open keeps its pointer here and its values, so nothing below may run.
    if (!ClosePage(Panel)) {
        KelmoLogPrintMsg("Cannot close panel.\n", kKelmoLogError);
        return;
    }
    VrnDBClass &db = Frame.Database();
    // Panel is destroyed from here on: only its address is compared.
    switch (Type) {
    case kVrnDspPanelTypeMdlrFunc:
        return;
    case kVrnDspPanelTypeCamera:
        Forget(Cameras, Panel);
        // A panel whose object is gone leaves null here, and there is nothing to keep or restore.
        if (auto *camera = dynamic_cast<VrnDspDbObjectCameraClass *>(Object))
            CommitOrDropCamera(camera, Commit);
        break;
    case kVrnDspPanelTypeLight:
        Forget(Lights, Panel);
        if (auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(Object))
            CommitOrDropLight(light, Commit);
        break;
    case kVrnDspPanelTypeConfig:
        Config = nullptr;
        // The edits are already in the live settings, so Ok has nothing to copy; the same holds
        // for the axes, mouse and grid panels.
        if (Commit)
            return;
        db.ConfigPanelSettings = db.ConfigPanelBackup;
        break;
    case kVrnDspPanelTypeAxes:
        Axes = nullptr;
        if (Commit)
            return;
        db.AxesSettings = AxesBackup;
        // Putting the record back does not change the axes object, so it is rebuilt from the
        // record before the redraw.
        db.UpdateAxes();
        break;
    case kVrnDspPanelTypeMouseSense:
        MouseSense = nullptr;
        if (!Commit)
            db.MouseSense = db.MouseSenseBackup;
        // Leaves without a redraw, whether the old factors were put back or not.
        return;
    case kVrnDspPanelTypeGridShadow:
        GridShadow = nullptr;
        if (Commit)
            return;
        db.GridShadowSettings = db.GridShadowBackup;
        UpdateGridObject();
        break;
    case kVrnDspPanelTypeTransform:
        Frame.ForgetTransformPanel();
        break;
    default:
        KelmoLogPrintMsg("Illegal panel type ignored.\n", kKelmoLogError);
        return;
    }
    // Reached by cameras, lights and the transform panel in both cases, and by the configuration,
    // axes and grid panels after Cancel.
    Frame.RefreshAll();
}

// Ok makes the present values the saved ones; Cancel goes the other way and then has to bring
// along what depends on them.
void VrnDspPropertyPanelsClass::CommitOrDropCamera(VrnDspDbObjectCameraClass *Camera, bool Commit)
{
    if (Commit) {
        Camera->SavedParams = Camera->Params;
        Camera->UpdateMatrix();
        return;
    }
    Camera->Params = Camera->SavedParams;
    // Visibility is set apart from the parameters, so it has to follow the restored Kind; 0 means
    // hidden.
    Camera->SetVisible(Camera->Params.Kind != 0 ? 1 : 0, false);
    Camera->UpdateMatrix();
    Frame.Database().TransformControl.RefitToTransformSet();
    // The view follows only if this camera is the one under transform. Its perspective switch is
    // set from the restored value, where 1 turns it on and anything else turns it off.
    if (Frame.Database().CameraUnderTransform == Camera)
        if (gr::OglWindow *view = Frame.FindOglWindow(true)) {
            view->SetCamera(Camera->Params);
            view->Props().Persp.Value = Camera->Params.Perspective == 1 ? 1 : 0;
        }
}

void VrnDspPropertyPanelsClass::CommitOrDropLight(VrnDspDbObjectLightClass *Light, bool Commit)
{
    if (Commit) {
        Light->SavedParams = Light->Params;
    } else {
        // As with the camera, the restored parameters must be followed by the visibility and the
        // transform control, which could otherwise still fit the cancelled values.
        Light->Params = Light->SavedParams;
        Light->SetVisible(Light->Params.Visible != 0 ? 1 : 0, false);
        Frame.Database().TransformControl.RefitToTransformSet();
    }
    // Needed on both ways out: the matrix is computed again and the light is marked for an update.
    Light->UpdateMatrix();
    Light->GetSetLstNeedsUpd(1);
}

// Several of these panels can be open, one for each set of objects. Asking again for the same set,
// in any order, shows the open panel and returns it; null means that none could be opened.
VrnDspPanelOpenGlObjClass *VrnDspPropertyPanelsClass::OpenObjectOglPanel(
    bool Flag, const VrnDspDbObjectList &Objects, const VrnDspOglObjectPropsClass &Record,
    const char *Title)
{
    if (!FullScreenAllows())
        return nullptr;
    wxAuiNotebook *notebook = PanelNotebook();
    if (notebook == nullptr)
        return nullptr;
    // The panel of the defaults is in this list too but was filled with an empty set. Without the
    // test, a request with no objects would match it and show the defaults.
    for (VrnDspPanelOpenGlObjClass *panel : ObjectOgl)
        if (panel != DefaultOgl && SameObjects(panel->Objects(), Objects)) {
            KelmoLogPrintMsg("Object OGL panel already open.\n", kKelmoLogWarning);
            ShowPage(panel);
            return panel;
        }
    // The panel of the defaults counts towards this limit when it is open.
    if (ObjectOgl.size() >= kVrnDspMaxPanelsOfKind) {
        KelmoLogPrintMsg("No more render options panels can be opened.\n", kKelmoLogError);
        return nullptr;
    }
    // The first object goes to the panel when there is one. The id base uses the list size before
    // the panel is added, so the first panel starts at 17000 and the next at 17500.
    auto *panel = new VrnDspPanelOpenGlObjClass(
        notebook, Record, Objects.empty() ? nullptr : Objects.front(),
        kObjectOglIdBase + kIdBaseStep * static_cast<int>(ObjectOgl.size()), *this,
        ActiveShadingStyle());
    ObjectOgl.push_back(panel);
    // The objects' records now are what Cancel gives back.
    Frame.Database().SetObjectsOGLProperty(Objects, nullptr, -1, true);
    AddPage(panel, Title != nullptr ? Title : "Render Options", true);
    panel->SetObjectProps(Flag, Record, Objects);
    ShowPage(panel);
    return panel;
}

// Gives null when the panel is already open, unlike OpenObjectOglPanel, which returns the open
// one. It joins ObjectOgl as well, so that CloseObjectOglPanel can find it.
VrnDspPanelOpenGlObjClass *VrnDspPropertyPanelsClass::OpenDefaultOglPanel()
{
    if (DefaultOgl != nullptr) {
        KelmoLogPrintMsg("Open GL Object Default properties panel already open.\n",
                         kKelmoLogWarning);
        return nullptr;
    }
    if (!FullScreenAllows())
        return nullptr;
    wxAuiNotebook *notebook = PanelNotebook();
    if (notebook == nullptr)
        return nullptr;
    VrnDspOglObjectPropsClass &defaults = Frame.Database().DefaultObjectProps;
    // Taken before the panel is made from the same record, so that Cancel can put the old defaults
    // back.
    DefaultOglBackup = std::make_unique<VrnDspOglObjectPropsClass>(defaults);
    DefaultOgl = new VrnDspPanelOpenGlObjClass(notebook, defaults, nullptr, kObjectOglIdBase, *this,
                                               ActiveShadingStyle());
    ObjectOgl.push_back(DefaultOgl);
    AddPage(DefaultOgl, "", true);
    DefaultOgl->SetObjectProps(false, defaults, {});
    ShowPage(DefaultOgl);
    return DefaultOgl;
}

// An address not in the list is ignored, so a second call for the same panel does nothing. The
// values are settled first, because they are read from the panel and closing destroys it.
void VrnDspPropertyPanelsClass::CloseObjectOglPanel(VrnDspPanelClass *Panel, bool Commit)
{
    auto found = std::find(ObjectOgl.begin(), ObjectOgl.end(), Panel);
    if (found == ObjectOgl.end())
        return;
    VrnDspPanelOpenGlObjClass *panel = *found;
    VrnDBClass &db = Frame.Database();
    if (panel == DefaultOgl) {
        // Cancel means the defaults stay as they were when the panel opened.
        if (Commit)
            db.DefaultObjectProps = panel->Props();
        else if (DefaultOglBackup != nullptr)
            db.DefaultObjectProps = *DefaultOglBackup;
        DefaultOgl = nullptr;
        DefaultOglBackup.reset();
    } else {
        // The same call as on opening, with no record and no member: Ok makes the objects' present
        // records the saved ones, Cancel brings the saved ones back.
        db.SetObjectsOGLProperty(panel->Objects(), nullptr, -1, Commit);
    }
    // Leaves the list before the page is closed, so the list does not hold a destroyed panel. The
    // iterator is invalid from here on, which is why the pointer was copied above.
    ObjectOgl.erase(found);
    ClosePage(panel);
    Frame.RefreshAll();
}

// Falls back on the first view when none is active, for example while a panel has the focus. Null
// when there is no view at all.
gr::OglWindow *VrnDspPropertyPanelsClass::ActiveOrFirstWindow() const
{
    gr::OglWindow *view = Frame.FindOglWindow(true);
    if (view == nullptr && !Frame.Views().empty())
        view = Frame.Views().front();
    return view;
}

int VrnDspPropertyPanelsClass::ActiveShadingStyle() const
{
    gr::OglWindow *view = ActiveOrFirstWindow();
    // Without a view the render panels start with style 0.
    return view != nullptr ? view->Props().ShadingStyle.GetValue() : 0;
}

void VrnDspPropertyPanelsClass::ApplyWindowLens(const VrnDspOglWindowPropsClass &Record)
{
    // The whole record, animation curves included: the panel's copy came
    // from the window, so the curves the window had stay, and one made with
    // Ctrl+click on a panel control reaches it.
    if (gr::OglWindow *view = ActiveOrFirstWindow())
        view->SetViewProps(Record, false);
}

void VrnDspPropertyPanelsClass::OpenActiveWindowOglPanel()
{
    gr::OglWindow *view = ActiveOrFirstWindow();
    if (view == nullptr) {
        KelmoLogPrintMsg("No (active) OGL window is open to show its properties.\n",
                         kKelmoLogWarning);
        return;
    }
    OpenOglWindowPanel(true, &view->Props());
}

// With Asked the panel is opened if needed. Without it, only a panel that is already open is
// filled again, so a change of the active window does not open one by itself.
void VrnDspPropertyPanelsClass::OpenOglWindowPanel(bool Asked, VrnDspOglWindowPropsClass *Props)
{
    if (WindowOgl == nullptr && !Asked)
        return;
    if (!FullScreenAllows())
        return;
    if (WindowOgl == nullptr) {
        wxAuiNotebook *notebook = PanelNotebook();
        if (notebook == nullptr)
            return;
        WindowOgl = new VrnDspPanelOpenGlWinClass(notebook, *this);
        AddPage(WindowOgl, "", true);
        // The values Cancel gives back: those when the panel opened.
        if (Props != nullptr)
            WindowOglBackup = std::make_unique<VrnDspOglWindowPropsClass>(*Props);
    } else if (Asked) {
        KelmoLogPrintMsg("Open GL Window panel already open.\n", kKelmoLogWarning);
    }
    ShowPage(WindowOgl);
    // Without a record the panel is shown with the values it already has.
    if (Props != nullptr)
        WindowOgl->SetWindowProps(*Props, false);
    WindowOgl->Layout();
    WindowOgl->Refresh();
}

// Does nothing without an open panel or without a view, so it can be called whenever the active
// window changes.
void VrnDspPropertyPanelsClass::UpdateOglWindowPanel()
{
    if (WindowOgl == nullptr)
        return;
    if (gr::OglWindow *view = ActiveOrFirstWindow())
        OpenOglWindowPanel(false, &view->Props());
}

void VrnDspPropertyPanelsClass::CloseWindowOglPanel(bool Commit)
{
    if (WindowOgl == nullptr)
        return;
    // A panel opened without a record has no copy, and Cancel then changes nothing in the view.
    if (!Commit && WindowOglBackup != nullptr)
        ApplyWindowLens(*WindowOglBackup);
    ClosePage(WindowOgl);
    // Cleared after the page was closed, since the page is found by this pointer. From here a new
    // request makes a new panel.
    WindowOgl = nullptr;
    WindowOglBackup.reset();
    Frame.RefreshAll();
}

// The panel of the defaults has no objects, so its edits stop here and are stored when it closes
// with Ok.
void VrnDspPropertyPanelsClass::ObjectPropertyEdited(VrnDspPanelOpenGlObjClass *Panel, int Member)
{
    if (Panel == nullptr || Member < 0 || Panel->Objects().empty())
        return;
    // The views are redrawn only if the database reports a change.
    if (Frame.Database().SetObjectsOGLProperty(Panel->Objects(), &Panel->Props(), Member, false))
        Frame.RefreshAll();
}

// Carries an edit to the camera while the panel stays open. It does not write the saved copy, so
// Cancel can still go back to the values from the time of opening.
void VrnDspPropertyPanelsClass::ApplyCameraPanel(VrnDspDbObjectCameraClass *Camera,
                                                 const VrnDspCameraParamsStruct &Record,
                                                 bool RefreshPanels)
{
    VrnDBClass &db = Frame.Database();
    // On false the transform control and the views are left as they are.
    if (!db.SetCameraParams(Camera, &Record, RefreshPanels, false))
        return;
    Camera->GetSetLstNeedsUpd(1);
    db.TransformControl.RefitToTransformSet();
    // The view looks through this camera only while it is the one under transform; a change to
    // another camera just needs the redraw below.
    if (db.CameraUnderTransform == Camera)
        if (gr::OglWindow *view = Frame.FindOglWindow(true)) {
            view->SetCamera(Camera->Params);
            view->Props().Persp.Value = Camera->Params.Perspective == 1 ? 1 : 0;
        }
    Frame.RefreshAll();
}

// The counterpart for lights. A light gives the view no camera, so refitting the transform control
// and redrawing is enough.
void VrnDspPropertyPanelsClass::ApplyLightPanel(VrnDspDbObjectLightClass *Light,
                                                const VrnDspLightParamsStruct &Record,
                                                bool RefreshPanels)
{
    VrnDBClass &db = Frame.Database();
    if (!db.SetLightParams(Light, &Record, RefreshPanels))
        return;
    db.TransformControl.RefitToTransformSet();
    Frame.RefreshAll();
}

// The loops do not stop at the first match, because a camera or light can have more than one panel
// when one was opened without being selected.
void VrnDspPropertyPanelsClass::UpdateCameraLightPanels(VrnDspDbObjectClass *Object)
{
    if (auto *camera = dynamic_cast<VrnDspDbObjectCameraClass *>(Object)) {
        for (VrnDspPanelCameraClass *panel : Cameras)
            if (panel->Camera() == camera) {
                panel->SetCamera(camera, camera->Params);
                panel->Refresh();
            }
    } else if (auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(Object)) {
        for (VrnDspPanelLightSourceClass *panel : Lights)
            if (panel->Light() == light) {
                panel->SetLight(light, light->Params);
                panel->Refresh();
            }
    }
}

// To be called before an object is deleted. The panels stay open but let go of it, so that closing
// them later does not write to a dead object. Render panels drop it from their list and keep the
// others.
void VrnDspPropertyPanelsClass::ForgetObject(const VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    for (VrnDspPanelCameraClass *panel : Cameras)
        if (panel->EditedObject() == Object)
            panel->ForgetObject();
    for (VrnDspPanelLightSourceClass *panel : Lights)
        if (panel->EditedObject() == Object)
            panel->ForgetObject();
    for (VrnDspPanelOpenGlObjClass *panel : ObjectOgl)
        panel->ForgetListed(Object);
}

// Writes one factor to the record and to each open view. With a value of -1 the record keeps, say,
// its 2.0, while the views still receive the -1 and refuse it themselves.
void VrnDspPropertyPanelsClass::SetMouseSensitivity(VrnDspMouseFactor Which, double Value)
{
    VrnDspMouseSensePropsStruct &record = Frame.Database().MouseSense;
    // A factor not above 0 would stop the views from moving (and be saved
    // with the configuration): the record keeps its value.
    if (Value > 0.0) {
        if (Which == VrnDspMouseFactor::Mouse)
            record.MouseFactor = Value;
        else if (Which == VrnDspMouseFactor::Wheel)
            record.WheelFactor = Value;
        else
            record.AlternativeFactor = Value;
    }
    // Each view reports a refused factor itself.
    for (gr::OglWindow *view : Frame.Views()) {
        if (view == nullptr)
            continue;
        // The same choice as for the record above; both must treat a new kind of factor alike,
        // since whatever is neither mouse nor wheel ends up as the alternative factor.
        if (Which == VrnDspMouseFactor::Mouse)
            view->SetSensitivity(Value);
        else if (Which == VrnDspMouseFactor::Wheel)
            view->SetWheelSensitivity(Value);
        else
            view->SetAlternativeFactor(Value);
    }
}

// The panel has already changed its record; this brings the axes, the grid or the view in line
// with it. Other types need only the redraw.
void VrnDspPropertyPanelsClass::RecordChanged(int Type)
{
    if (Type == kVrnDspPanelTypeAxes)
        Frame.Database().UpdateAxes();
    else if (Type == kVrnDspPanelTypeGridShadow)
        UpdateGridObject();
    else if (Type == kVrnDspPanelTypeWindowDisplay && WindowOgl != nullptr)
        ApplyWindowLens(WindowOgl->Record());
    Frame.RefreshAll();
}

// The record is written even when no panel is open, so a panel opened later starts with the right
// state. An open one is filled again at once.
void VrnDspPropertyPanelsClass::AxesShown(bool Shown)
{
    VrnDspAxesPropsStruct &state = Frame.Database().AxesSettings;
    state.Visible = Shown ? 1 : 0;
    if (Axes != nullptr)
        Axes->SetAxes(state);
}

void VrnDspFrameClass::UpdateMouseSensePanel()
{
    // Asks the owner pointer and not PropertyPanels(), which would create the panels just to find
    // none open.
    if (PropertyPanelsOwner == nullptr)
        return;
    if (VrnDspPanelMouseSenseClass *panel = PropertyPanelsOwner->MouseSensePanel())
        panel->SetSensitivity(Db.MouseSense);
}

void VrnDspFrameClass::OpenOglWindowPanel(VrnDspOglWindowPropsClass *Props)
{
    PropertyPanels().OpenOglWindowPanel(true, Props);
}

void VrnDspFrameClass::SetActiveOglWindow(int WindowId)
{
    // The base class switches the active window first, because the panel update below looks up the
    // active view to fill itself from.
    VrnDspViewFrame::SetActiveOglWindow(WindowId);
    // Also reached while the frame is built or taken down: no panels then.
    if (PropertyPanelsOwner != nullptr)
        PropertyPanelsOwner->UpdateOglWindowPanel();
}

// Brings the grid in line with its settings, both after an edit and after Cancel. The geometry is
// updated even when the visibility stays the same.
void VrnDspPropertyPanelsClass::UpdateGridObject()
{
    VrnDBClass &db = Frame.Database();
    db.UpdateGridGeometry();
    const VrnDspGridShadowPropsStruct &grid = db.GridShadowSettings;
    // The grid is one object for three planes: it shows while at least one is on, so switching off
    // XY with XZ still on leaves it visible.
    const bool anyPlane = grid.ShowXYPlane || grid.ShowXZPlane || grid.ShowYZPlane;
    if (db.Grid != nullptr && db.Grid->IsVisible() != anyPlane)
        db.PropagateVisibility(db.Grid.get(), anyPlane);
}

// Snapping can be switched while the panel is open, so the panel is filled again from the
// settings; without a panel there is nothing to do.
void VrnDspPropertyPanelsClass::GridSnappingToggled()
{
    if (GridShadow != nullptr)
        GridShadow->SetGridShadow(Frame.Database().GridShadowSettings);
}
