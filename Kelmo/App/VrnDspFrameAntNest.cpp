// The frame's Ant Nest pane: made hidden once the menus are read, shown by
// command 189 or the -T option; the component commands add to its canvas,
// whose messages go to the status line.
#include <wx/aui/aui.h>

#include "VrnDspANOglWindow.h"
#include "VrnDspANPanel.h"
#include "VrnDspANDialogs.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspMenuTabModel.h"
#include "VrnDspMenuTabPages.h"
#include "VrnDspShellExtensions.h"
#include "VrnDspFrameCommandIds.h"

namespace
{

constexpr const char *kPaneName = "AntNest";
// Room between components placed one below the other (their titles sit above them).
constexpr double kComponentGap = 40.0;
// Where the first component goes: near the canvas's upper left corner.
constexpr double kFirstInsertX = 40.0;
constexpr double kFirstInsertDrop = 60.0;

// The canvas's messages on the frame's status line, its refreshes on the views.
class FrameAntNestServices : public VrnDspANDialogServices
{
  public:
    explicit FrameAntNestServices(VrnDspFrameClass &Owner) : Frame(Owner) {}
    void StatusPrint(const std::string &Text) override { Frame.StatusPrintf(0, "%s", Text.c_str()); }
    void RefreshAll() override { Frame.RefreshAll(); }

  private:
    VrnDspFrameClass &Frame;
};

} // namespace

void VrnDspFrameClass::AntNestServicesDeleter::operator()(VrnDspANServices *Services) const
{
    VrnDspANSetServices(nullptr);
    delete Services;
}

void VrnDspFrameClass::BuildAntNestPane()
{
    if (AntNestPanel != nullptr || PaneSet.MainManager == nullptr)
        return;
    AntNestServices.reset(new FrameAntNestServices(*this));
    VrnDspANSetServices(AntNestServices.get());
    const VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    const wxSize size(gui.AppWidth > 0 ? gui.AppWidth : 1200, gui.AppHeight > 0 ? gui.AppHeight : 950);
    AntNestPanel = new VrnDspANPanelClass(
        PaneSet.MainPanel, wxSize(1500, 900), wxPoint(100, 100),
        [](wxWindow *Parent, const wxSize &TabSize) -> wxWindow * {
            VrnDspConfigClass *config = VrnDspGetConfig();
            if (config == nullptr || config->MenuTree() == nullptr)
                return nullptr;
            auto *tab = new VrnDspMenuTabClass(Parent, kVrnDspAntNestMenuTabName, TabSize,
                                               config->MenuTree());
            if (tab->GetPageCount() == 0)
                tab->Hide();
            return tab;
        });
    VrnDspANSetCanvas(AntNestPanel->Canvas);
    // A dropped component command runs as the program's command would.
    AntNestPanel->Canvas->Scene.RunCommand = [](int Command) {
        if (VrnDspConfigClass *config = VrnDspGetConfig())
            config->RunAction(Command);
    };
    PaneSet.MainManager->AddPane(AntNestPanel, wxAuiPaneInfo()
                                           .Name(kPaneName)
                                           .Caption("Ant Nest")
                                           .Float()
                                           .FloatingSize(size)
                                           .BestSize(size)
                                           .CloseButton(true)
                                           .MaximizeButton(true)
                                           .Hide());
    PaneSet.MainManager->Update();
    VrnDspGetShellExtensions().OpenAntNest = [this] { ShowAntNestPane(); };
    // Dropped ".anxml" files and those named on the command line.
    VrnDspGetShellExtensions().LoadAntNestFile = [this](const char *File) {
        ShowAntNestPane();
        return AntNestPanel != nullptr && File != nullptr &&
               AntNestPanel->Canvas->LoadDocument(File);
    };
}

void VrnDspFrameClass::ShowAntNestPane()
{
    if (AntNestPanel == nullptr)
        BuildAntNestPane();
    if (AntNestPanel == nullptr || PaneSet.MainManager == nullptr)
        return;
    PaneSet.MainManager->GetPane(AntNestPanel).Show();
    PaneSet.MainManager->Update();
    VrnDspANOglWindowClass *canvas = AntNestPanel->Canvas;
    if (canvas->Scene.Components.empty()) {
        canvas->Scene.InsertX = kFirstInsertX;
        canvas->Scene.InsertY = canvas->GetClientSize().GetHeight() - kFirstInsertDrop;
    }
    canvas->SetFocusAndContext();
    canvas->Refresh(false);
}

void VrnDspFrameClass::InstallAntNestCommands()
{
    VrnDspSetCommandHandler(kVrnDspCmdLaunchAntNest, [this] { ShowAntNestPane(); });
    // Each command's component goes below the one before, so that a row of
    // commands does not stack its components on top of each other.
    auto add = [this](int Command,
                      const std::function<VrnDspANComponentClass *(VrnDspANSceneClass &)> &Make) {
        VrnDspSetCommandHandler(Command, [this, Make] {
            if (AntNestPanel == nullptr)
                BuildAntNestPane();
            if (AntNestPanel == nullptr)
                return;
            VrnDspANSceneClass &scene = AntNestPanel->Canvas->Scene;
            if (const VrnDspANComponentClass *made = Make(scene))
                scene.InsertY = made->Bottom - kComponentGap;
            AntNestPanel->Canvas->Refresh(false);
        });
    };
    add(kVrnDspCmdAntNestRealSlider, [](VrnDspANSceneClass &Scene) { return Scene.AddVectorComponent(true, 1); });
    add(kVrnDspCmdAntNestIntSlider, [](VrnDspANSceneClass &Scene) { return Scene.AddVectorComponent(false, 1); });
    add(kVrnDspCmdAntNestVector, [](VrnDspANSceneClass &Scene) { return Scene.AddVectorComponent(true, 3); });
    add(kVrnDspCmdAntNestCheckBox, [](VrnDspANSceneClass &Scene) { return Scene.AddCheckBoxComponent(); });
    // 292 to 297: file name, font name, string, wide string, selection, object selection.
    for (int type = kVrnDspANTextFileName; type <= kVrnDspANTextObjSelection; type++)
        add(kVrnDspCmdAntNestFileName + type - kVrnDspANTextFileName, [type](VrnDspANSceneClass &Scene) {
            return static_cast<VrnDspANComponentClass *>(Scene.AddTextComponent(type));
        });
}
