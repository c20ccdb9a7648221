// The configuration panel on the real main frame: every control of the
// settings record with its tool tip, the colour buttons and their chooser,
// the choices, integer and text fields with what they change in the record
// and in the program, Cancel restoring the record, and the settings saved
// with the configuration coming back at the next start.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "FrameGuiSupport.h"
#include "ScreenShotSupport.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspTransformControl.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspTreePanes.h"
#include "geom.h"
#include "VrnDspFramePropertyPanels.h"
#include "VrnDspFrameScripts.h"
#include "VrnDspPanelConfig.h"
#include "VrnDspSpin.h"
#include "VrnDspTestMode.h"
#include "VrnDspToolTipTable.h"
#include "VrnDspWidgetsPanelTitle.h"
#include "VrnDspWxBitmapButton.h"
#include "VrnDspWxDlgBindInfo.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnMdlrMessages.h"
#include "vp.h"

namespace
{

// Drives the configuration panel of a running main frame with synthetic control events and checks
// what reaches the settings record, the kernel and the screen. A test opens the panel, fetches
// controls by their numeric ids, changes a value and compares the record with a byte copy taken
// earlier. Questions and choosers are answered from a queue, so an answer has to be queued before
// the event that raises the dialog. Where a test prepares the record, it does so before opening,
// because the controls are filled from it at that moment. Closing with button 5100 keeps the
// edits, while 5101 puts the record back.
class ConfigPanelGuiTest : public AppliedFrameGuiTest
{
  protected:

    VrnDspPropertyPanelsClass &Panels() { return Frame->PropertyPanels(); }
    // Goes through Frame on each call, so a test that restarts the frame reads the record of the
    // frame now in place. A reference kept from before the restart would not follow it.
    VrnDspConfigPanelPropsStruct &Record() { return Frame->Database().ConfigPanelSettings; }
    // The cast gives null both when no panel comes back and when the panel is of another class, so
    // callers assert on the result before using it.
    VrnDspPanelConfigClass *Open()
    {
        return dynamic_cast<VrnDspPanelConfigClass *>(
            Panels().OpenPanel(kVrnDspPanelTypeConfig, nullptr, nullptr, true));
    }
    // Yields null if the control with this id is not of the requested class, so a test checks the
    // kind of a control as it fetches it.
    template <class Kind> Kind *Get(VrnDspPanelConfigClass *Panel, int Id)
    {
        return dynamic_cast<Kind *>(Panel->Control(Id));
    }

    // What the toolkit sends when a person uses the control.
    static void Send(wxWindow *Control, wxEventType Type, int Value = 0)
    {
        // ProcessEvent runs the handlers before it returns, so callers can read the record
        // straight after. A wxCommandEvent also climbs to parent windows, which lets a handler
        // bound on the panel see it.
        wxCommandEvent event(Type, Control->GetId());
        event.SetEventObject(Control);
        event.SetInt(Value);
        Control->GetEventHandler()->ProcessEvent(event);
    }
    // Selecting a string in code raises no event in wxWidgets, so the event is sent by hand with
    // the new index. A text that is not in the list ends this helper with a recorded failure
    // before anything is sent.
    static void Choose(wxComboBox *Choice, const char *Text)
    {
        ASSERT_TRUE(Choice->SetStringSelection(Text)) << Text;
        Send(Choice, wxEVT_COMBOBOX, Choice->GetSelection());
    }
    // Setting the value in code raises no wxEVT_SPINCTRL, hence the explicit Send. It carries the
    // value read back from the field, not the argument, so any limit the field applied is
    // included.
    static void Spin(wxSpinCtrl *Field, int Value)
    {
        Field->SetValue(Value);
        Send(Field, wxEVT_SPINCTRL, Field->GetValue());
    }
    // The buttons are looked up with FindWindow, not through the panel's Control. Flush lets a
    // close started by the button finish; after a click on 5100 or 5101 the old panel pointer must
    // not be used again.
    void Click(wxWindow *Panel, int Id)
    {
        auto *button = dynamic_cast<wxButton *>(Panel->FindWindow(Id));
        ASSERT_NE(button, nullptr);
        Send(button, wxEVT_BUTTON);
        Flush();
    }
    // The colour of the swatch a colour button shows, away from its label.
    static wxColour SwatchColour(VrnDspWxBitmapButton *Button)
    {
        // Pixel (1, 1) lies in the corner of the bitmap, so the label's strokes do not falsify the
        // colour read.
        const wxImage image = Button->GetBitmapLabel().ConvertToImage();
        return wxColour(image.GetRed(1, 1), image.GetGreen(1, 1), image.GetBlue(1, 1));
    }
    std::string GuiFile() const { return Folder.Path + "/.config/Kelmo/KelmoGui64.cfg"; }
};

// Every window of Parent's tree with an id in the help table shows that text.
void ExpectTableToolTips(wxWindow *Parent, int *Checked)
{
    // Walks the whole tree depth first with one shared counter, so that the caller can tell a walk
    // that matched nothing from one that passed. Windows whose id has no table entry are skipped
    // but their children are still visited.
    for (wxWindow *child : Parent->GetChildren()) {
        if (const char *text = VrnDspToolTipText(child->GetId())) {
            EXPECT_EQ(child->GetToolTipText().utf8_string(), text) << "id " << child->GetId();
            (*Checked)++;
        }
        ExpectTableToolTips(child, Checked);
    }
}

TEST_F(ConfigPanelGuiTest, EveryRowHasItsControlAndEveryControlAndLabelItsToolTip)
{
    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    enum Kind { Check, Colour, Real, Integer, Text, Choice, Button };
    // Both ends of a range are included: {13036, 13038, Real} checks 13036, 13037 and 13038. The
    // ids 13053 and 13061 are left out; 13061 belongs to a label, which is checked further down.
    const struct {
        int First, Last;
        Kind Is;
    } rows[] = {{13001, 13026, Check},  {13027, 13029, Colour}, {13030, 13032, Real},
                {13033, 13035, Colour}, {13036, 13038, Real},   {13039, 13040, Check},
                {13041, 13041, Choice}, {13042, 13044, Real},   {13045, 13047, Check},
                {13048, 13048, Real},   {13049, 13050, Text},   {13051, 13052, Real},
                {13054, 13056, Real},   {13057, 13060, Check},  {13062, 13062, Choice},
                {13063, 13064, Check},  {13065, 13066, Integer}, {5100, 5101, Button}};
    for (const auto &row : rows)
        for (int id = row.First; id <= row.Last; id++) {
            SCOPED_TRACE(id);
            // The two buttons are fetched with FindWindow and the settings controls through
            // Control, the same split that Click and Get use.
            wxWindow *control = id >= 5100 && id <= 5101 ? panel->FindWindow(id) : panel->Control(id);
            ASSERT_NE(control, nullptr);
            switch (row.Is) {
            case Check: EXPECT_NE(dynamic_cast<wxCheckBox *>(control), nullptr); break;
            case Colour: EXPECT_NE(dynamic_cast<VrnDspWxBitmapButton *>(control), nullptr); break;
            case Real: EXPECT_NE(dynamic_cast<VrnDspWxRealSpinCtrlClass *>(control), nullptr); break;
            case Integer: EXPECT_NE(dynamic_cast<wxSpinCtrl *>(control), nullptr); break;
            case Choice: EXPECT_NE(dynamic_cast<wxComboBox *>(control), nullptr); break;
            case Button: EXPECT_NE(dynamic_cast<wxButton *>(control), nullptr); break;
            case Text:
                EXPECT_NE(dynamic_cast<wxTextCtrl *>(control), nullptr);
                // The second cast keeps a real number field from being accepted where a plain text
                // field is expected.
                EXPECT_EQ(dynamic_cast<VrnDspWxRealSpinCtrlClass *>(control), nullptr);
                break;
            }
            // This has to stop the test on null, because the next line compares a string with the
            // returned pointer, and that needs a real C string.
            ASSERT_NE(VrnDspToolTipText(id), nullptr);
            EXPECT_EQ(control->GetToolTipText().utf8_string(), VrnDspToolTipText(id));
        }
    int checked = 0;
    ExpectTableToolTips(panel, &checked);
    // The labels beside the fields show their field's tool tip.
    int labelsWithTips = 0;
    for (wxWindow *child : panel->GetChildren())
        if (auto *label = dynamic_cast<wxStaticText *>(child)) {
            const wxString text = label->GetLabel();
            // Labels are recognised by their shown text and must carry the tip of the field beside
            // them: "Format:" has to show the tip of 13049, the number format field.
            const struct {
                const char *Label;
                int Field;
            } labels[] = {{"Interp type:", 13062}, {"Selection distance:", 13048},
                          {"Collapse on load:", 13052}, {"Format:", 13049}, {"Font size:", 13066}};
            for (const auto &l : labels)
                if (text == l.Label) {
                    EXPECT_EQ(label->GetToolTipText().utf8_string(), VrnDspToolTipText(l.Field))
                        << l.Label;
                }
            if (text == "Interp type:") {
                // The label has its own id, one below that of its choice 13062, and yet shows the
                // tip of the choice.
                EXPECT_EQ(label->GetId(), 13061);
            }
            if (!label->GetToolTipText().empty())
                labelsWithTips++;
        }
    EXPECT_GE(labelsWithTips, 20) << "every label of a field";

    // The other property panels show their controls' help texts too.
    // The mouse panel has only its Close button (5100).
    const struct {
        int Type;
        std::vector<int> Buttons;
    } others[] = {{kVrnDspPanelTypeGridShadow, {5100, 5101}},
                  {kVrnDspPanelTypeAxes, {5100, 5101}},
                  {kVrnDspPanelTypeMouseSense, {5100}}};
    for (const auto &kind : others) {
        SCOPED_TRACE(kind.Type);
        wxWindow *other = Panels().OpenPanel(kind.Type, nullptr, nullptr, true);
        ASSERT_NE(other, nullptr);
        int seen = 0;
        ExpectTableToolTips(other, &seen);
        // Without this a panel with no id in the help table would pass the walk with nothing
        // compared.
        EXPECT_GT(seen, 0);
        for (int id : kind.Buttons) {
            ASSERT_NE(other->FindWindow(id), nullptr);
            EXPECT_EQ(other->FindWindow(id)->GetToolTipText().utf8_string(), VrnDspToolTipText(id));
        }
    }
}

// The page is headed by the panel title line: its name, its help text as the
// tool tip, and a double click that opens that help.
TEST_F(ConfigPanelGuiTest, TitleLineNamesThePanelAndOpensItsHelp)
{
    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), VrnDspPanelConfigClass::kWindowId);
    VrnDspWxPanelTitleTextCtrlClass *title = nullptr;
    // The title line is found by its class among the panel's direct children, since the test has
    // no id for it.
    for (wxWindow *child : panel->GetChildren())
        if (auto *line = dynamic_cast<VrnDspWxPanelTitleTextCtrlClass *>(child))
            title = line;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetValue(), "Configuration Panel");
    EXPECT_EQ(title->GetHelpText(), "A panel to control general configurations");
    EXPECT_EQ(title->GetToolTipText(), "A panel to control general configurations");
    EXPECT_FALSE(title->IsFunctionTitle());
    // It heads the page: above the first box's check box.
    EXPECT_LT(title->GetPosition().y, panel->Control(13001)->GetPosition().y);

    // Mouse events do not climb to parent windows in wxWidgets, so the double click has to be
    // given to the title line itself.
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetEventObject(title);
    title->GetEventHandler()->ProcessEvent(click);
    Flush();
    VrnDspWxDlgBindInfoClass *help = nullptr;
    // The help opens as a window of its own, so it is searched among the top level windows, by
    // class and by caption, because the class alone does not say which dialog it is.
    for (wxWindow *window : wxTopLevelWindows)
        if (auto *dialog = dynamic_cast<VrnDspWxDlgBindInfoClass *>(window);
            dialog != nullptr && dialog->GetTitle() == "Panel Help")
            help = dialog;
    ASSERT_NE(help, nullptr);
    // The text is copied out while the dialog still exists.
    const std::string page = help->Page.Text();
    EXPECT_NE(page.find("Configuration Panel"), std::string::npos) << page;
    EXPECT_NE(page.find("A panel to control general configurations"), std::string::npos) << page;
    // Destroy on a top level window only schedules its deletion; the Flush after it lets the
    // window go before the test ends.
    help->Destroy();
    Flush();
}

TEST_F(ConfigPanelGuiTest, ColourButtonsStoreTheChosenColourAndKeepTheEntrysLastBytes)
{
    // The two colour groups get different marks, 77 and 78, in the bytes the chooser does not
    // supply. A handler that rewrote a whole entry, or wrote into the other group, would change
    // them.
    for (VrnDspRGBColorStruct &entry : Record().HighlightColor)
        entry.Alpha = 77, entry.IsSet = 1;
    for (VrnDspRGBColorStruct &entry : Record().SelectionColor)
        entry.Alpha = 78, entry.IsSet = 1;
    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    const int ids[] = {13027, 13028, 13029, 13033, 13034, 13035};
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(ids[i]);
        // The first three ids map to the highlight colours and the last three to the selection
        // colours: i = 4 is button 13034 and SelectionColor[1].
        VrnDspRGBColorStruct &entry = i < 3 ? Record().HighlightColor[i] : Record().SelectionColor[i - 3];
        auto *button = Get<VrnDspWxBitmapButton>(panel, ids[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(SwatchColour(button), wxColour(entry.Red, entry.Green, entry.Blue))
            << "the swatch shows the record's colour at opening";
        EXPECT_EQ(button->GetSize(), wxSize(7 * panel->GetLayoutCharWidth(), panel->GetLineHeight() + 8));

        // A chooser closed without Ok changes nothing.
        const VrnDspRGBColorStruct before = entry;
        VrnDspTestMode::QueueAnswer("Cancel");
        Send(button, wxEVT_BUTTON);
        EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);

        // The red and blue parts depend on i, so no two buttons store the same colour and a value
        // landing in a wrong entry is noticed. For i = 0 it is 10, 200, 30; for i = 5 it is 15,
        // 200, 130.
        const int red = 10 + i, green = 200, blue = 30 + 20 * i;
        VrnDspTestMode::QueueAnswer(std::to_string(red) + "," + std::to_string(green) + "," +
                                    std::to_string(blue));
        Send(button, wxEVT_BUTTON);
        EXPECT_EQ(entry.Red, red);
        EXPECT_EQ(entry.Green, green);
        EXPECT_EQ(entry.Blue, blue);
        EXPECT_EQ(entry.Alpha, i < 3 ? 77 : 78);
        EXPECT_EQ(entry.IsSet, 1);
        EXPECT_EQ(SwatchColour(button), wxColour(red, green, blue));
    }

    // What a person sees: the page with the new swatches (kept as an artefact).
    panel->Scroll(0, 0);
    // The first colour button must be scrolled into view and the panel repainted before its place
    // on the screen is measured.
    Flush();
    const wxRect area = panel->GetScreenRect();
    ASSERT_GT(area.width, 0);
    ASSERT_GT(area.height, 0);
    const wxRect first = Get<VrnDspWxBitmapButton>(panel, 13027)->GetScreenRect();
    // Turns a screen position into one within the captured area: halfway across the button and 6
    // pixels below its top edge, to stay clear of the label. With a button at x = 120, 60 wide,
    // and an area starting at x = 100, the column is 50.
    const wxPoint inside(first.x + first.width / 2 - area.x, first.y + 6 - area.y);
    auto swatch = [&](const wxImage &Image) {
        return wxColour(Image.GetRed(inside.x, inside.y), Image.GetGreen(inside.x, inside.y),
                        Image.GetBlue(inside.x, inside.y));
    };
    // The colour waited for is the one the loop gave to the first button: 10, 200, 30, which is
    // written #0AC81E in the check that follows.
    const wxImage image =
        ScreenImageWhen(area, [&](const wxImage &Image) { return swatch(Image) == wxColour(10, 200, 30); });
    EXPECT_EQ(swatch(image).GetAsString(wxC2S_HTML_SYNTAX), "#0AC81E");
    EXPECT_TRUE(SaveScreenshot(image, "config_panel.png"));

    // An id that is no colour button's is reported and stores nothing.
    VrnDspConfigPanelPropsStruct before;
    // Copied as raw bytes so that padding between the fields is copied too; a comparison with
    // memcmp would otherwise depend on bytes that no field owns.
    std::memcpy(&before, &Record(), sizeof before);
    // 13030 is the first id after the highlight colour buttons and belongs to a real number field,
    // so the handler is called directly with an id that no colour button would send it.
    panel->OnColorButton(13030);
    EXPECT_NE(General().find("Illegal color button id.\nCannot get bitmap button.\n"), std::string::npos);
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0);
}

TEST_F(ConfigPanelGuiTest, NewControlsEditTheRecordAndCancelRestoresItByteForByte)
{
    Record().ControllerShape = 1;
    // With one display, 7 is more than the screen field can show. The comparison after opening
    // therefore also proves that filling the field does not write a limited value back into the
    // record.
    Record().FullScreenDisplay = 7;
    Record().ImageFileNameEdited = 42;
    Record().CollapseHierarchyChildren = 12;
    VrnDspConfigPanelPropsStruct before;
    // Taken before the panel opens, so the same copy serves to check that filling leaves the
    // record alone and that Cancel brings it back.
    std::memcpy(&before, &Record(), sizeof before);

    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    auto *shape = Get<wxComboBox>(panel, 13041);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetStringSelection(), "Sphere");
    auto *collapse = Get<VrnDspWxRealSpinCtrlClass>(panel, 13052);
    ASSERT_NE(collapse, nullptr);
    EXPECT_EQ(collapse->GetRealValue(), 12.0);
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0) << "filling changes nothing";

    Choose(shape, "Cube");
    EXPECT_EQ(Record().ControllerShape, 0);
    Choose(shape, "Sphere");
    EXPECT_EQ(Record().ControllerShape, 1);

    // Only whole numbers of children count.
    collapse->SetValue(3.7);
    EXPECT_EQ(Record().CollapseHierarchyChildren, 3);
    collapse->SetValue(0.0);
    EXPECT_EQ(Record().CollapseHierarchyChildren, 1) << "the field's minimum";

    // The screen index stays within the displays there are (one under Xvfb).
    auto *screen = Get<wxSpinCtrl>(panel, 13065);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetMin(), 1);
    Spin(screen, 1);
    EXPECT_EQ(Record().FullScreenDisplay, 1);

    // A name restarts the image numbering; the record keeps at most 255 bytes
    // of it, and never half a character.
    auto *name = Get<wxTextCtrl>(panel, 13050);
    ASSERT_NE(name, nullptr);
    // 256 is the shortest length that has to be cut and 300 is well beyond it; both must leave 255
    // bytes followed by the terminating null, as the record is read back as a C string.
    const struct {
        std::string Typed;
        std::string Stored;
    } names[] = {{"/tmp/frames/view.png", "/tmp/frames/view.png"},
                 {std::string(256, 'a'), std::string(255, 'a')},
                 {std::string(300, 'b'), std::string(255, 'b')}};
    for (const auto &c : names) {
        // Set away from 1 on each round, so that the check below shows that this very edit has
        // reset it.
        Record().ImageFileNameEdited = 42;
        // SetValue on a text control raises the text event by itself, unlike ChangeValue, so no
        // Send is needed.
        name->SetValue(wxString::FromUTF8(c.Typed));
        EXPECT_EQ(std::string(Record().ImageFileName), c.Stored);
        EXPECT_EQ(Record().ImageFileNameEdited, 1);
    }
    std::string accented;
    for (int i = 0; i < 200; i++)
        accented += "\xc3\xa9";
    // Each accented letter takes two bytes in UTF-8, 400 in all. A cut at 255 would split the
    // 128th letter, so 254 bytes, or 127 whole letters, must remain.
    name->SetValue(wxString::FromUTF8(accented));
    EXPECT_EQ(std::string(Record().ImageFileName), accented.substr(0, 254));

    // Cancel puts every byte back.
    Click(panel, 5101);
    EXPECT_EQ(Panels().ConfigPanel(), nullptr);
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0);
}

TEST_F(ConfigPanelGuiTest, CollapseCountAndControllerShapeActOnTheNextTreeItemAndController)
{
    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    VrnDspDbObjectSceneClass *scene = Frame->Database().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    // Builds a list of Count points named P0, P1 and so on, inserts it under the active scene and
    // returns the database object. The Flush comes before the return so that callers can use the
    // object's tree item at once.
    auto insertList = [&](const char *Name, int Count) {
        VPObjectStruct *list = VPGenListObject(Name, nullptr, nullptr);
        for (int i = 0; i < Count; i++) {
            const double at[3] = {static_cast<double>(i), 1.0, 2.0};
            VPListObjectAppend(list, VPGenPtObject(("P" + std::to_string(i)).c_str(), at, nullptr));
        }
        auto *object = new VrnDspDbObjectClass(list, kVrnDspDbKindGeometry, nullptr, true, false);
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry, scene, -1);
        Flush();
        return object;
    };
    // A list with at least as many members as the count comes in folded.
    Get<VrnDspWxRealSpinCtrlClass>(panel, 13052)->SetValue(3.0);
    wxTreeCtrl *tree = Frame->TreePanes()->Hierarchy();
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->IsExpanded(wxTreeItemId(insertList("Three", 3)->TreeItem)));
    EXPECT_TRUE(tree->IsExpanded(wxTreeItemId(insertList("Two", 2)->TreeItem)));

    // The next controller takes the chosen shape.
    VrnDspDbObjectClass *target = insertList("Target", 2);
    auto controllerBox = [&target] {
        // The controller lives only inside this lambda, so each call builds a new one, and the
        // shape must have been chosen before the call.
        VrnDspDbObjTransCtrlrClass controller({target});
        GMBBBboxStruct box{};
        // An ASSERT cannot be used in a function that returns a value, so a missing object is
        // recorded here and the test below skips the box computation, leaving the box zeroed.
        EXPECT_NE(controller.KernelObj, nullptr);
        if (controller.KernelObj != nullptr)
            GMBBComputeBboxObject(controller.KernelObj, &box, FALSE);
        return box;
    };
    Choose(Get<wxComboBox>(panel, 13041), "Cube");
    const GMBBBboxStruct cube = controllerBox();
    Choose(Get<wxComboBox>(panel, 13041), "Sphere");
    const GMBBBboxStruct sphere = controllerBox();
    bool differs = false;
    // One of the six box limits differing by more than 1e-9 is enough; the tolerance keeps
    // rounding from counting as a difference.
    for (int i = 0; i < 3; i++)
        differs = differs || std::abs(cube.Min[i] - sphere.Min[i]) > 1e-9 ||
                  std::abs(cube.Max[i] - sphere.Max[i]) > 1e-9;
    EXPECT_TRUE(differs) << "the sphere's handles lie elsewhere than the box's";
}

TEST_F(ConfigPanelGuiTest, ClosingThePageOtherThanByCancelAsksBeforeRestoring)
{
    VrnDspConfigPanelPropsStruct before;
    std::memcpy(&before, &Record(), sizeof before);
    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    Choose(Get<wxComboBox>(panel, 13041), "Sphere");
    ASSERT_EQ(Record().ControllerShape, 1);

    // The notebook closing the page: a refusal keeps panel and edits.
    wxAuiNotebookEvent closing(wxEVT_AUINOTEBOOK_PAGE_CLOSE);
    VrnDspTestMode::QueueAnswer("No");
    // The close handler is called directly with a notebook event, which takes the path of a
    // closing page without needing a click on its tab. The queued answer meets the question it
    // asks.
    panel->CancelAndClose(closing);
    Flush();
    EXPECT_EQ(Panels().ConfigPanel(), panel);
    EXPECT_EQ(Record().ControllerShape, 1);

    VrnDspTestMode::QueueAnswer("Yes");
    // The same event object serves again; only the answer differs. After the Flush both the panel
    // and the edit must be gone.
    panel->CancelAndClose(closing);
    Flush();
    EXPECT_EQ(Panels().ConfigPanel(), nullptr);
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0);
}

TEST_F(ConfigPanelGuiTest, FormatFieldSetsTheKernelsNumberFormatOutsideTheRecord)
{
    // Setting a format returns the one in force before, which is kept as a string so that the last
    // line can put it back. The format belongs to the kernel, not to the frame's record, so
    // nothing in the record would restore it.
    const std::string original = VPSetFloatFormat("%7.2f");
    VrnDspConfigPanelPropsStruct before;
    std::memcpy(&before, &Record(), sizeof before);
    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    auto *format = Get<wxTextCtrl>(panel, 13049);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->GetValue(), "%7.2f") << "the kernel's format at opening";
    auto kernelFormat = [] {
        // The format is read by swapping it: "%g" goes in, the previous format comes out and is
        // set again. It is copied into a string before the second call, so the reading leaves the
        // kernel as it was.
        const std::string now = VPSetFloatFormat("%g");
        VPSetFloatFormat(now.c_str());
        return now;
    };
    EXPECT_EQ(kernelFormat(), "%7.2f") << "opening leaves it as it was";

    format->SetValue("%9.4f");
    EXPECT_EQ(kernelFormat(), "%9.4f");
    // On the way to a format the text is not one yet: the kernel keeps the
    // last good one and is not asked to refuse each keystroke.
    for (const char *partial : {"%", "%12.", "%n", "%s"}) {
        format->SetValue(partial);
        EXPECT_EQ(kernelFormat(), "%9.4f") << partial;
    }
    EXPECT_EQ(General().find("invalid real number format"), std::string::npos);
    // The red text is the only sign of a format not accepted, as nothing is written to the
    // messages. It has to go once "%.3e" is entered.
    EXPECT_EQ(format->GetForegroundColour(), *wxRED);
    format->SetValue("%.3e");
    EXPECT_EQ(kernelFormat(), "%.3e");
    EXPECT_NE(format->GetForegroundColour(), *wxRED);
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0) << "no field of the record";

    Click(panel, 5101);
    EXPECT_EQ(kernelFormat(), "%.3e") << "Cancel does not undo it";
    VPSetFloatFormat(original.c_str());
}

TEST_F(ConfigPanelGuiTest, InterpreterChoiceSetsTheTypeAndTheActiveScriptWindowsKind)
{
    // Registered before the panel opens so that the choice can list the name. The returned number
    // is the kind that the record and the script window are later compared with.
    const int kind = VrnMdlrRegisterInterpFunc(nullptr, nullptr, "CfgScript", "> ", ".cfgs", 0);
    VrnDspWxTextEditWindowClass *script = Frame->ScriptsHost()->Pages().GetActiveScriptWindow();
    ASSERT_NE(script, nullptr);
    // The script window must start with kind 1, the kind shown as "Vorn", or the later checks of a
    // change and a change back would prove nothing.
    ASSERT_EQ(script->InterpreterKind(), 1);

    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    auto *choice = Get<wxComboBox>(panel, 13062);
    ASSERT_NE(choice, nullptr);
    // The list index and the kind are different numbers: "Vorn" is at index 0 but its kind is 1.
    // The record must receive the kind.
    EXPECT_EQ(choice->GetString(0), "Vorn");
    EXPECT_NE(choice->FindString("CfgScript"), wxNOT_FOUND);
    EXPECT_EQ(choice->GetStringSelection(), "Vorn");

    // An empty script window changes its kind without a word.
    Choose(choice, "CfgScript");
    EXPECT_EQ(Record().InterpreterType, kind);
    EXPECT_EQ(script->InterpreterKind(), kind);
    EXPECT_EQ(General().find("Active Input Window interpreter type"), std::string::npos);

    // Back to the kind of the fill: no warning either.
    script->SetText("a = 1;");
    Choose(choice, "Vorn");
    EXPECT_EQ(Record().InterpreterType, 1);
    EXPECT_EQ(script->InterpreterKind(), 1);
    EXPECT_EQ(General().find("Active Input Window interpreter type"), std::string::npos);

    // A window with text going to another kind than the fill's is warned about.
    Choose(choice, "CfgScript");
    // The warning does not hold the change back: the window takes the new kind all the same.
    EXPECT_EQ(script->InterpreterKind(), kind);
    EXPECT_NE(General().find("Active Input Window interpreter type (\"Vorn\") is different from "
                             "global config type (\"CfgScript\")!\n Code Generation May be Wrong!"),
              std::string::npos);

    // The next panel shows the type; a type no interpreter has shows none.
    Click(panel, 5100);
    // The earlier panel was closed with its edits kept, so the pointer is replaced by that of the
    // new panel, which is filled from the changed record.
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Get<wxComboBox>(panel, 13062)->GetStringSelection(), "CfgScript");
    Click(panel, 5100);
    Record().InterpreterType = kind + 1000;
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Get<wxComboBox>(panel, 13062)->GetSelection(), wxNOT_FOUND);
    Click(panel, 5101);
    // Cancel returns the record to its state at opening, which already held the unknown type, so
    // the type has to be set back by hand.
    Record().InterpreterType = 1;
}

TEST_F(ConfigPanelGuiTest, SavedConfigurationBringsTheSettingsAndTheFontSizeToTheNextStart)
{
    VrnDspPanelConfigClass *panel = Open();
    ASSERT_NE(panel, nullptr);
    auto *font = Get<wxSpinCtrl>(panel, 13066);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetMin(), 1);
    EXPECT_EQ(font->GetMax(), 100);
    EXPECT_EQ(font->GetValue(), Frame->GetFont().GetPointSize()) << "the font in use";
    // Three points more than the size in use, so that the saved size can be told from the current
    // one both before and after the restart.
    const int size = Frame->GetFont().GetPointSize() + 3;
    Spin(font, size);
    // The font size goes to the GUI configuration and not to the settings record, unlike the other
    // edits in this test.
    EXPECT_EQ(VrnDspGuiConfig().GUIFontPointSize, size);
    Choose(Get<wxComboBox>(panel, 13041), "Sphere");
    Get<VrnDspWxRealSpinCtrlClass>(panel, 13052)->SetValue(4.0);
    VrnDspTestMode::QueueAnswer("1,2,3");
    Send(Get<VrnDspWxBitmapButton>(panel, 13034), wxEVT_BUTTON);
    // A name is entered so that the empty name after the restart shows that it was dropped, not
    // that there never was one.
    Get<wxTextCtrl>(panel, 13050)->SetValue("/tmp/frames/view.png");
    Click(panel, 5100);
    EXPECT_EQ(Frame->GetFont().GetPointSize(), size - 3) << "the size waits for the next start";

    // The panel is closed with its edits kept before this action runs, and the configuration file
    // must exist after it, as the restart depends on it.
    Frame->ExecuteAction(120, 0, nullptr);
    ASSERT_TRUE(std::filesystem::exists(GuiFile()));

    RestartFrame();
    // The saved settings are looked at only after this call and the Flush; the restart comes
    // first, so the values cannot be left over from the earlier frame.
    Frame->ApplyGuiConfig();
    Flush();
    EXPECT_EQ(Frame->GetFont().GetPointSize(), size);
    EXPECT_EQ(Record().ControllerShape, 1);
    EXPECT_EQ(Record().CollapseHierarchyChildren, 4);
    // Button 13034 is the second selection colour, so the queued 1, 2, 3 must come back in entry
    // 1.
    EXPECT_EQ(Record().SelectionColor[1].Red, 1);
    EXPECT_EQ(Record().SelectionColor[1].Green, 2);
    EXPECT_EQ(Record().SelectionColor[1].Blue, 3);
    EXPECT_EQ(Record().ImageFileName[0], '\0') << "the image name is not kept between sessions";
}

} // namespace
