// The frame's look between sessions: applying the stored GUI state at
// start-up, saving it (command 120), the fixed state of GUI test scripts
// (command 188), the user tool bars' places and the view cameras.
#include "GlHeaders.h"

#include <wx/aui/aui.h>
#include <wx/toolbar.h>

#include "OglWindow.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspCameraImage.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDisplayPropsHex.h"
#include "VrnDspFrame.h"
#include "VrnDspGuiStateRecords.h"
#include "VrnDspToolBarPositions.h"
#include "VrnDspUtf8.h"
#include "VrnDspUtf8Wx.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

// A key without a value is a null pointer, from which a std::string must not be built; it reads as
// empty text.
std::string KeyText(const char *Key)
{
    return Key != nullptr ? std::string(Key) : std::string();
}

} // namespace

// Records name, dock row and position of the tool bar panes and skips the other panes. Without a
// main manager the text is empty.
std::string VrnDspFrameClass::EncodeToolBarPositions() const
{
    std::vector<VrnDspToolBarDock> docks;
    if (PaneSet.MainManager == nullptr)
        return std::string();
    const wxAuiPaneInfoArray &panes = PaneSet.MainManager->GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); i++) {
        const wxAuiPaneInfo &pane = panes.Item(i);
        if (pane.IsToolbar())
            docks.push_back({pane.name.utf8_string(), pane.dock_row, pane.dock_pos});
    }
    return VrnDspEncodeToolBarPositions(docks);
}

// One hex image per view in the order of Views(); DecodeCameraProps pairs them again by index
// alone.
std::vector<std::string> VrnDspFrameClass::EncodeCameraProps() const
{
    std::vector<std::string> images;
    for (gr::OglWindow *view : Views()) {
        VrnDspCameraParamsStruct camera{};
        view->GetCamera(&camera);
        images.push_back(VrnDspCameraParamsToHex(camera));
    }
    return images;
}

// Null means that no cameras were stored: the first camera of the active scene, if there is one,
// is selected instead. Otherwise images and views pair by index and the surplus of either is
// ignored: with four views and two images, views 2 and 3 keep their cameras.
void VrnDspFrameClass::DecodeCameraProps(const std::vector<std::string> *Images)
{
    if (Images == nullptr) {
        VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
        if (scene == nullptr || scene->Cameras == nullptr || scene->Cameras->Children.empty())
            return;
        if (auto *camera = dynamic_cast<VrnDspDbObjectCameraClass *>(scene->Cameras->Children[0]))
            camera->SelectView(0);
        return;
    }
    for (size_t i = 0; i < Views().size() && i < Images->size(); i++) {
        VrnDspCameraParamsStruct camera{};
        VrnDspCameraParamsFromHex(&camera, (*Images)[i].c_str());
        Views()[i]->SetCameraAndClipping(camera);
    }
    // The views now hold stored cameras, so no camera object of the scene stays marked as current.
    Db.CurrentCamera = nullptr;
}

// The order matters: the menu tab, panes, tool bars and GL windows are made before the stored
// layouts are loaded, because LoadPerspective finds panes by name and can place just those its
// manager already has.
void VrnDspFrameClass::ApplyGuiConfig()
{
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    const std::string positions = KeyText(gui.ToolBarsPositions);
    VrnDspConfigClass *config = VrnDspGetConfig();
    if (config != nullptr)
        config->ParseMenuBinding();
    BuildMenuTab();
    BuildAntNestPane();
    const int highestRow = Bars->Build(positions);
    VrnDspApplyGuiStateRecords(Db);

    // The command's own handler: the first scene is no use of a command
    // that the recently-used-icons bar would show.
    if (Db.GetActiveScene() == nullptr)
        for (const VrnDspActionStruct &row : VrnDspGetCommandTable())
            if (row.Id == kVrnDspNewSceneCommand && row.Handler)
                row.Handler();
    // The highlight is taken off the whole subtree before the pointer is cleared, as the pointer
    // is what leads to the marked objects.
    if (Db.HighlightedObject != nullptr) {
        Db.SetHighlightRecursive(Db.HighlightedObject, 0);
        Db.HighlightedObject = nullptr;
    }
    VrnDspOglInitAttribList();
    SetWindowsArrangement(gui.OglSetup);
    // GL can be asked for its details only while a context is current.
    if (!Views().empty() && Views()[0]->MakeCurrent())
        VrnDspOglPrintGLInfo();

    const std::vector<std::string> windowImages = VrnDspGetGuiKeyList(gui.OpenGLWinPanels);
    // Images pair with windows by index, and surplus ones on either side are left alone. The first
    // image also becomes the database's default window properties.
    for (size_t i = 0; i < Views().size() && i < windowImages.size(); i++) {
        VrnDspOglWindowPropsClass props;
        VrnDspOglWindowPropsFromHex(&props, windowImages[i].c_str());
        if (i == 0)
            Db.DefaultWindowProps = props;
        Views()[i]->Props() = props;
        Views()[i]->Refresh(false);
    }
    // The list has been used up and is emptied; SaveConfiguration fills it again from the live
    // windows.
    VrnDspSetGuiKeyList(gui.OpenGLWinPanels, {});
    const std::vector<std::string> cameraImages = VrnDspGetGuiKeyList(gui.CameraPropertiesOgl);
    // An empty list is passed as null, which selects the scene camera branch of DecodeCameraProps.
    DecodeCameraProps(cameraImages.empty() ? nullptr : &cameraImages);
    VrnDspSetGuiKeyList(gui.CameraPropertiesOgl, {});

    if (config != nullptr && !config->WindowSetupNames().empty()) {
        const std::wstring &layout = config->WindowSetups()[config->WindowSetupNames().front()];
        if (!layout.empty() && PaneSet.MainManager != nullptr)
            PaneSet.MainManager->LoadPerspective(VrnDspUtf8ToWx(VrnDspWideToUtf8(layout).c_str()), true);
    }
    if (gui.OglManagerSetup != nullptr && *gui.OglManagerSetup != '\0' && PaneSet.GraphicsManager != nullptr)
        PaneSet.GraphicsManager->LoadPerspective(wxString::FromUTF8(gui.OglManagerSetup), true);

    if (PaneSet.MainManager != nullptr) {
        // A loaded layout can bring its own dock rows, so the rows are renumbered after it; Update
        // then makes the manager apply them.
        Bars->RenumberRows(highestRow);
        PaneSet.MainManager->Update();
    }
    // Shown last, so the window appears with its layout already in place.
    Show();
}

// Copies the live state into the settings first and has the configuration write them at the end.
// The main manager's layout is not stored here; the frame services hand it out through
// GetMainLayout.
void VrnDspFrameClass::SaveConfiguration()
{
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    const wxSize size = GetSize();
    const wxPoint position = GetPosition();
    gui.AppWidth = size.GetWidth();
    gui.AppHeight = size.GetHeight();
    gui.AppPositionX = position.x;
    gui.AppPositionY = position.y;
    VrnDspSetGuiKeyText(gui.OglManagerSetup, PaneSet.GraphicsManager != nullptr
                                                 ? PaneSet.GraphicsManager->SavePerspective().utf8_string()
                                                 : std::string());
    VrnDspSetGuiKeyText(gui.ToolBarsPositions, EncodeToolBarPositions());
    gui.OglSetup = WindowSetup();

    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    // Without an active scene there are no object defaults to store, and null says so.
    VrnDspStoreGuiStateRecords(Db, scene != nullptr ? &scene->OglProps.Get() : nullptr);
    std::vector<std::string> windowImages;
    for (gr::OglWindow *view : Views())
        windowImages.push_back(VrnDspWindowPropsImage(view->Props()));
    VrnDspSetGuiKeyList(gui.OpenGLWinPanels, windowImages);
    VrnDspSetGuiKeyList(gui.CameraPropertiesOgl, EncodeCameraProps());

    if (VrnDspConfigClass *config = VrnDspGetConfig())
        config->SaveGuiConfig();
    // Must follow SaveGuiConfig: cleared earlier, the records would be missing from what is
    // written.
    VrnDspClearGuiStateRecordKeys();
}

// Brings an already built frame to the fixed state of the Testing keys. Unlike ApplyGuiConfig it
// builds no panes or bars, and it sets the camera of one view only.
void VrnDspFrameClass::LoadTestingConfiguration()
{
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    VrnDspOglInitAttribList();
    SetWindowsArrangement(1);
    if (!Views().empty() && Views()[0]->MakeCurrent())
        VrnDspOglPrintGLInfo();
    VrnDspCameraParamsStruct camera{};
    VrnDspCameraParamsFromHex(&camera, gui.TestingCameraPropertiesOgl);
    if (gui.TestingWindowManagerSetup != nullptr && *gui.TestingWindowManagerSetup != '\0' &&
        PaneSet.MainManager != nullptr)
        PaneSet.MainManager->LoadPerspective(wxString::FromUTF8(gui.TestingWindowManagerSetup), true);
    // The camera is set after the window arrangement and the layout, so it goes to a view of the
    // new arrangement.
    if (gr::OglWindow *view = FindOglWindow(true))
        view->SetCameraAndClipping(camera);
    SetSize(gui.TestingAppPositionX, gui.TestingAppPositionY, gui.TestingAppWidth,
            gui.TestingAppHeight, wxSIZE_AUTO);
    Move(gui.TestingAppPositionX, gui.TestingAppPositionY);
}

void VrnDspFrameClass::InstallGuiStateCommands()
{
    // The handlers capture the frame's pointer, so they must not run after the frame is gone.
    VrnDspSetCommandHandler(kVrnDspCmdSaveConfiguration, [this] { SaveConfiguration(); });
    VrnDspSetCommandHandler(kVrnDspCmdLoadTestingConfiguration, [this] { LoadTestingConfiguration(); });
}
