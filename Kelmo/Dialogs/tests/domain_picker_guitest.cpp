// The animation time-domain dialog and the scene-object picker dialog.
#include "DialogsGuiSupport.h"
#include "FakePickerScene.h"
#include "VrnDspDialogsHost.h"
#include "VrnDspObjPicker.h"
#include "VrnDspObjPickerMenu.h"
#include "VrnDspSpin.h"
#include "VrnDspWxDlgHierarchySelection.h"
#include "VrnDspWxDlgSetAMDomain.h"

namespace
{

// Drives two modal dialogs with queued answers and checks what they hand back. The time-domain
// dialog passes its range to the installed host, which here records it or reports that no pane
// exists. The picker lists scene objects allowed by a type mask and leaves the chosen item's index
// in Selection. Answers have to be queued before each ShowModal, which returns 5100 when accepted
// and 5101 when cancelled.
struct AnimationManagerHost : VrnDspDialogsHost {
    bool SetAnimMngrTimeRange(double Start, double End) override
    {
        if (!HasPane)
            return false;
        Ranges.emplace_back(Start, End);
        return true;
    }
    bool HasPane = true;
    std::vector<std::pair<double, double>> Ranges;
};

class TimeDomainDialog : public DialogsGuiSuite
{
  protected:
    void SetUp() override
    {
        DialogsGuiSuite::SetUp();
        VrnDspSetDialogsHost(&Host);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture goes away.
        VrnDspSetDialogsHost(nullptr);
        DialogsGuiSuite::TearDown();
    }
    AnimationManagerHost Host;
};

using ObjectPickerDialog = DialogsGuiSuite;

TEST_F(TimeDomainDialog, OkWritesAValidRangeAndRefusesAReversedOne)
{
    struct Case {
        const char *Start;
        const char *End;
        int Result;
        size_t Written;
    };
    // The start must be strictly below the end: equal times are refused just like reversed ones.
    const Case cases[] = {
        {"0", "1", 5100, 1},
        {"1", "1", 5101, 0}, // refused: the dialog stays until cancelled
        {"2", "1", 5101, 0},
    };
    for (const Case &c : cases) {
        // The host outlives the loop, so ranges written by the previous case are dropped first.
        Host.Ranges.clear();
        VrnDspWxDlgSetAMDomainClass dialog(5, 10);
        EXPECT_EQ(dialog.StartCtrl->GetRealValue(), 5.0);
        Type(dialog.StartCtrl, c.Start);
        Type(dialog.EndCtrl, c.End);
        StderrCapture err;
        Queue({"OK"});
        EXPECT_EQ(dialog.ShowModal(), c.Result) << c.Start << " " << c.End;
        EXPECT_EQ(Host.Ranges.size(), c.Written);
        const bool refused = err.Text().find("Fatal error occured: Please enter legal values for "
                                             "start and end times.") != std::string::npos;
        EXPECT_EQ(refused, c.Result != 5100) << c.Start << " " << c.End;
    }

    // Untouched start values are written as they stand. The same dialog is then shown again, and
    // Cancel must leave the record at one range.
    VrnDspWxDlgSetAMDomainClass dialog(0, 1);
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    EXPECT_EQ(Host.Ranges, (std::vector<std::pair<double, double>>{{0.0, 1.0}}));
    Queue({"Cancel"});
    EXPECT_EQ(dialog.ShowModal(), 5101);
    EXPECT_EQ(Host.Ranges.size(), 1u);

    // Without an animation manager pane "Ok" on a valid range closes and writes nothing.
    Host.HasPane = false;
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    EXPECT_EQ(Host.Ranges.size(), 1u);
}

TEST_F(ObjectPickerDialog, PicksAnObjectOfTheActiveScene)
{
    InstalledPickerScene scene;
    scene.Scene.Folder.Add("crv1", VP_OBJ_CURVE);
    scene.Scene.Folder.Add("crv2", VP_OBJ_CURVE);
    scene.Scene.Folder.Add("srf1", VP_OBJ_SURFACE);
    // The mask admits curves and leaves out constructor entries, which is why srf1 cannot be found
    // below.
    const uint64_t curves = VP_OBJ_TYPE_MASK(VP_OBJ_CURVE) | kVrnDspPickerNoConstructors;

    VrnDspWxDlgHierarchySelectionClass dialog(Frame, "Object Selection", curves, "crv2", "Object:");
    EXPECT_EQ(StaticTexts(&dialog), std::vector<std::string>{"Object:"});
    // The name passed in preselects an item, but Selection stays -1 until the dialog is accepted.
    EXPECT_EQ(dialog.Selection, -1);
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    EXPECT_EQ(dialog.Selection, dialog.Picker->FindItemByName("crv2"));
    EXPECT_NE(dialog.Selection, -1);

    // Queuing an object's name picks it and closes the dialog as accepted, without a separate OK.
    Queue({"crv1"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    EXPECT_EQ(dialog.Picker->GetObjectName(), "crv1");
    EXPECT_EQ(dialog.Selection, dialog.Picker->FindItemByName("crv1"));
    EXPECT_EQ(dialog.Picker->FindItemByName("srf1"), wxNOT_FOUND);

    // The initial name matches no object and the label is empty, so a default label appears. OK
    // still returns 5100 with Selection at -1, so a caller has to look at both.
    VrnDspWxDlgHierarchySelectionClass unnamed(Frame, "Object Selection", curves, "none", "");
    EXPECT_EQ(StaticTexts(&unnamed), std::vector<std::string>{"Select one of the following: "});
    Queue({"OK"});
    EXPECT_EQ(unnamed.ShowModal(), 5100);
    EXPECT_EQ(unnamed.Selection, -1);
}

} // namespace
