// The frame's Ant Nest pane: made hidden once the menus are read, shown by
// command 189 or the -T option; the component commands add to its canvas,
// whose messages go to the status line.
#include <wx/aui/aui.h>

#include "VrnDspANOglWindow.h"
#include "VrnDspANPanel.h"
#include "VrnDspANServices.h"
#include "VrnDspCommandTable.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspMenuTabModel.h"
#include "VrnDspMenuTabPages.h"
#include "VrnDspShellExtensions.h"

namespace
{

constexpr int kLaunchAntNestCommand = 189;
constexpr int kRealSliderCommand = 288;
constexpr int kIntSliderCommand = 289;
constexpr int kVectorCommand = 290;
constexpr int kCheckBoxCommand = 291;
constexpr const char *kPaneName = "AntNest";

// The canvas's messages on the frame's status line, its refreshes on the views.
class FrameAntNestServices : public VrnDspANServices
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
    if (AntNestPanel != nullptr || MainManager == nullptr)
        return;
    AntNestServices.reset(new FrameAntNestServices(*this));
    VrnDspANSetServices(AntNestServices.get());
    const VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    const wxSize size(gui.AppWidth > 0 ? gui.AppWidth : 1200, gui.AppHeight > 0 ? gui.AppHeight : 950);
    AntNestPanel = new VrnDspANPanelClass(
        MainPanel, wxSize(1500, 900), wxPoint(100, 100),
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
    MainManager->AddPane(AntNestPanel, wxAuiPaneInfo()
                                           .Name(kPaneName)
                                           .Caption("Ant Nest")
                                           .Float()
                                           .FloatingSize(size)
                                           .BestSize(size)
                                           .CloseButton(true)
                                           .MaximizeButton(true)
                                           .Hide());
    MainManager->Update();
    VrnDspGetShellExtensions().OpenAntNest = [this] { ShowAntNestPane(); };
}

void VrnDspFrameClass::ShowAntNestPane()
{
    if (AntNestPanel == nullptr)
        BuildAntNestPane();
    if (AntNestPanel == nullptr || MainManager == nullptr)
        return;
    MainManager->GetPane(AntNestPanel).Show();
    MainManager->Update();
    AntNestPanel->Canvas->SetFocusAndContext();
    AntNestPanel->Canvas->Refresh(false);
}

void VrnDspFrameClass::InstallAntNestCommands()
{
    VrnDspSetCommandHandler(kLaunchAntNestCommand, [this] { ShowAntNestPane(); });
    auto add = [this](int Command, const std::function<void(VrnDspANSceneClass &)> &Make) {
        VrnDspSetCommandHandler(Command, [this, Make] {
            if (AntNestPanel == nullptr)
                BuildAntNestPane();
            if (AntNestPanel == nullptr)
                return;
            Make(AntNestPanel->Canvas->Scene);
            AntNestPanel->Canvas->Refresh(false);
        });
    };
    add(kRealSliderCommand, [](VrnDspANSceneClass &Scene) { Scene.AddVectorComponent(true, 1); });
    add(kIntSliderCommand, [](VrnDspANSceneClass &Scene) { Scene.AddVectorComponent(false, 1); });
    add(kVectorCommand, [](VrnDspANSceneClass &Scene) { Scene.AddVectorComponent(true, 3); });
    add(kCheckBoxCommand, [](VrnDspANSceneClass &Scene) { Scene.AddCheckBoxComponent(); });
}
