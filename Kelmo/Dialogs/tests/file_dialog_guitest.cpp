// The file dialog and the per-format parameter dialogs on a display: the
// pair a chosen file gets, "File Options" for each format, live edits,
// Reset, Cancel keeping edits and refused typed texts.
#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "DialogsGuiSupport.h"
#include "VrnDspFileTypeParams.h"
#include "VrnDspSpin.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgFileParams.h"
#include "VrnDspWxDlgFileParamsChecks.h"
#include "VrnDspWxDlgFileParamsEPS.h"
#include "VrnDspWxDlgFileParamsFEM.h"
#include "VrnDspWxDlgFileParamsNC.h"

namespace
{

// Exercises the file dialog and the parameter dialogs behind its "File Options" button. A
// selection, by name or by filter, decides a file type and a global parameter block; the dialog
// for that type edits the block directly, and accepting it stores type and block in the file
// dialog's FileTypeParams. Since the blocks are shared by the whole program, the fixture resets
// them around each test. Modal dialogs take their answers from a queue that must be filled
// beforehand, and outcomes are read from the blocks, the log and the error stream.
constexpr const char *kGeometryLoadWildcard =
    "All Geometry files|*.ktd;*.vtd;*.vbd;*.igs;*.iges;*.obj;*.nc;*.cnc;*.gcode;*.stl;*.bstl|"
    "STL files (*.stl)|*.stl|All files (*.*)|*.*";
// Filters are counted from 0 by label and pattern pair: igs is 2, stl 4, obj 5, msh 6, inp 7, eps
// 9, wrl 10 and gcode 12. The cases below use these positions, so inserting an entry shifts them.
constexpr const char *kGeometrySaveWildcard =
    "Kelmo text files (*.ktd)|*.ktd|Vorn text files (*.vtd)|*.vtd|IGES files (*.igs)|*.igs|"
    "IGES files (*.iges)|*.iges|STL files (*.stl)|*.stl|OBJ files (*.obj)|*.obj|MSH files "
    "(*.msh)|*.msh|INP files (*.inp)|*.inp|PS files (*.ps)|*.ps|EPS files (*.eps)|*.eps|VRML 2.0 "
    "files (*.wrl)|*.wrl|CNC files (*.nc)|*.nc|CNC files (*.gcode)|*.gcode";
// The sum of the wxFD_ flags 1 + 16 + 128 + 512.
constexpr int kLoadStyle = 657; // open, must exist, change directory, multiple
// The sum of the wxFD_ flags 2 + 4 + 128.
constexpr int kSaveStyle = 134; // save, overwrite prompt, change directory

// Resets the parameter blocks both before and after a test, because they are globals and a live
// edit would otherwise show up as the starting value of the next test.
class FileDialogs : public DialogsGuiSuite
{
  protected:
    void SetUp() override
    {
        DialogsGuiSuite::SetUp();
        VrnDspResetAllFileTypeParams();
    }
    void TearDown() override
    {
        VrnDspResetAllFileTypeParams();
        DialogsGuiSuite::TearDown();
    }

    // Clicks "File Options" of a file dialog whose selection is (Filter, Name).
    void ClickFileOptions(VrnDspWxDlgFileClass &Dialog, int Filter, const char *Name)
    {
        // The selection is set by hand because the file dialog itself is not shown here.
        Dialog.SetCurrentSelection(Filter, Name);
        auto *panel = static_cast<VrnDspWxDlgCustomFileDialogClass *>(
            VrnDspCreateFileOptionsPanel(&Dialog));
        auto *button = Find<wxButton>(panel, VrnDspWxDlgCustomFileDialogClass::kFileOptionsId);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        // The event is handled synchronously: any parameter dialog opens, takes its queued answers
        // and closes before this returns. That is why callers queue first and can check results
        // straight after.
        button->GetEventHandler()->ProcessEvent(click);
        // The outcome lives in the file dialog's FileTypeParams, so the panel can go.
        panel->Destroy();
    }
};

using ParameterDialogs = FileDialogs;

TEST_F(FileDialogs, SetFileTypeFollowsTheDialogsDirection)
{
    VrnDspWxDlgFileClass load(Frame, "Please choose a geometry file name to load from",
                              kGeometryLoadWildcard, kLoadStyle, "", "");
    EXPECT_EQ(load.FileTypeParams.FileType, 0);
    EXPECT_EQ(load.FileTypeParams.Params, nullptr);
    // The returned pointer is the dialog's own pair, not a new object; a later call on the same
    // dialog changes what it points to.
    const VrnDspFileTypeParamsStruct *pair = load.SetFileType("/data/part.stl");
    EXPECT_EQ(pair, &load.FileTypeParams);
    EXPECT_EQ(pair->FileType, 3);
    EXPECT_EQ(pair->Params, &VrnDspLoadSTLFileParams);

    VrnDspWxDlgFileClass save(Frame, "Please choose a file name to save geometry at",
                              kGeometrySaveWildcard, kSaveStyle, "", "");
    // The same extension leads to the save block here, because the style of the dialog sets the
    // direction.
    EXPECT_EQ(save.SetFileType("/data/part.stl")->Params, &VrnDspSaveSTLFileParams);
    // IGES has parameters for loading but not for saving, so the STL pair set just before must be
    // cleared to type 0 and a null block.
    EXPECT_EQ(save.SetFileType("/data/part.igs")->FileType, 0);
    EXPECT_EQ(save.FileTypeParams.Params, nullptr);
}

TEST_F(FileDialogs, ChosenPathsComeBackWithForwardSlashes)
{
    VrnDspWxDlgFileClass save(Frame, "Please choose a file name to save current scene at",
                              kGeometrySaveWildcard, kSaveStyle, "", "");
    Queue({"C:\\models\\part.stl"});
    EXPECT_EQ(save.ShowModal(), 5100);
    EXPECT_EQ(save.GetPath(), "C:/models/part.stl");

    VrnDspWxDlgFileClass load(Frame, "load", kGeometryLoadWildcard, kLoadStyle, "", "");
    // One answer can hold several paths, separated by a line break, for a dialog that allows
    // multiple files.
    Queue({"/a/one.stl\n/a/two.vtd"});
    EXPECT_EQ(load.ShowModal(), 5100);
    wxArrayString paths;
    load.GetPaths(paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1], "/a/two.vtd");

    Queue({"Cancel"});
    EXPECT_EQ(load.ShowModal(), 5101);
}

TEST_F(FileDialogs, FileOptionsOpensEachFormatsParameterDialog)
{
    // Code and Block are the file type and the block address expected after OK; Done is the log
    // text, from which the cancelled text is derived.
    struct Case {
        int Style;
        int Filter;
        const char *Selected;
        const char *DialogTitle;
        int Code;
        const void *Block;
        const char *Done;
    };
    // When loading, the first filter covers many formats, so the extension of the selected name
    // decides. When saving, no name is selected and the filter number decides: 12 is gcode, which
    // shares type 8 with nc and cnc.
    const Case cases[] = {
        {kLoadStyle, 0, "/d/a.stl", "Loading STL File Parameters", 3, &VrnDspLoadSTLFileParams,
         "Load Options STL File Done.\n"},
        {kSaveStyle, 4, "", "Saving STL File Parameters", 3, &VrnDspSaveSTLFileParams,
         "Save Options STL File Done.\n"},
        {kLoadStyle, 0, "/d/a.iges", "Loading IGES File Parameters", 4,
         &VrnDspLoadIGESFileParams, "Load Options IGES File Done.\n"},
        {kLoadStyle, 0, "/d/a.obj", "Loading OBJ File Parameters", 5, &VrnDspLoadOBJFileParams,
         "Load Options OBJ File Done.\n"},
        {kSaveStyle, 5, "", "Saving OBJ File Parameters", 5, &VrnDspSaveOBJFileParams,
         "Save Options OBJ File Done.\n"},
        {kLoadStyle, 0, "/d/a.cnc", "Loading NC File Parameters", 8, &VrnDspLoadNCFileParams,
         "Load Options NC File Done.\n"},
        {kSaveStyle, 12, "", "NC File Parameters", 8, &VrnDspSaveNCFileParams,
         "Save Options NC File Done.\n"},
        {kSaveStyle, 6, "", "MSH File Parameters", 9, &VrnDspSaveMSHFileParams,
         "Save Options MSH File Done.\n"},
        {kSaveStyle, 7, "", "INP File Parameters", 10, &VrnDspSaveINPFileParams,
         "Save Options INP File Done.\n"},
        {kSaveStyle, 9, "", "EPS File Parameters", 11, &VrnDspSaveEPSFileParams,
         "Save Options EPS File Done.\n"},
    };
    for (const Case &c : cases) {
        VrnDspWxDlgFileClass dialog(Frame, "file", c.Style == kLoadStyle ? kGeometryLoadWildcard
                                                                         : kGeometrySaveWildcard,
                                    c.Style, "", "");
        // Emptied for each case, so that the log compared below holds the texts of this case's two
        // clicks and nothing else.
        Log.Frame.Outputs.clear();
        // First round: the dialog must open with the right title, yet cancelling it leaves the
        // pair at type 0.
        Queue({"Cancel"});
        {
            StderrCapture err;
            ClickFileOptions(dialog, c.Filter, c.Selected);
            EXPECT_NE(err.Text().find(std::string("[test mode] ") + c.DialogTitle + ":"),
                      std::string::npos)
                << c.DialogTitle;
        }
        EXPECT_EQ(dialog.FileTypeParams.FileType, 0) << c.DialogTitle;

        Queue({"OK"});
        ClickFileOptions(dialog, c.Filter, c.Selected);
        EXPECT_EQ(dialog.FileTypeParams.FileType, c.Code) << c.DialogTitle;
        EXPECT_EQ(dialog.FileTypeParams.Params, c.Block) << c.DialogTitle;
        std::string canceled = c.Done;
        // Turns "Load Options STL File Done." into "Load Options STL File Canceled.", which comes
        // first in the log because the cancelled round ran first.
        canceled.replace(canceled.find("Done"), 4, "Canceled");
        EXPECT_EQ(Logged(0), (std::vector<std::string>{canceled, c.Done})) << c.DialogTitle;
    }
    // The parameters hang on the file dialog, so that they show above it.
    VrnDspWxDlgFileClass save(Frame, "save", kGeometrySaveWildcard, kSaveStyle, "", "");
    // Declared after its parent, so it is destroyed before it; the parent would otherwise delete
    // its child window first and leave this pointer dangling.
    std::unique_ptr<VrnDspWxDlgFileParamsClass> params(VrnDspNewFileParamsDialog(11, true, &save));
    EXPECT_EQ(params->GetParent(), &save);
    // Type 4 is IGES, which has no dialog for saving, so the factory returns null.
    EXPECT_EQ(VrnDspNewFileParamsDialog(4, true, &save), nullptr);
}

TEST_F(FileDialogs, FileOptionsSaysWhenAFormatHasNoOptions)
{
    struct Case {
        int Style;
        int Filter;
        const char *Selected;
        const char *Message;
    };
    // Style 145 is 1 + 16 + 128: open, must exist, change directory. The last row shows that this
    // lookup is case-sensitive: "STL" finds no options although "stl" does.
    const Case cases[] = {
        {kSaveStyle, 2, "", "No Save Options for IGES File."},
        {kSaveStyle, 10, "", "No File Options for wrl File."},
        {145, 0, "/textures/wood.png", "No File Options for png File."},
        {kLoadStyle, 0, "/d/PART.STL", "No File Options for STL File."},
    };
    for (const Case &c : cases) {
        // The wildcard has a single entry, yet filter 2 yields IGES and filter 10 wrl. The number
        // is turned into a format without reading this wildcard, so its order has to agree with
        // the save filters above.
        VrnDspWxDlgFileClass dialog(Frame, "file", "All files (*.*)|*.*", c.Style, "", "");
        StderrCapture err;
        ClickFileOptions(dialog, c.Filter, c.Selected);
        EXPECT_NE(err.Text().find(std::string("Information: ") + c.Message), std::string::npos)
            << c.Message;
        EXPECT_EQ(dialog.FileTypeParams.FileType, 0);
    }
}

TEST_F(FileDialogs, FileOptionsAsksForTheTypeWhenNoneIsSelected)
{
    VrnDspWxDlgFileClass load(Frame, "load", kGeometryLoadWildcard, kLoadStyle, "", "");
    // Two answers for two dialogs: "obj" picks the type, then "OK" accepts the OBJ parameters.
    Queue({"obj", "OK"});
    ClickFileOptions(load, 0, "");
    EXPECT_EQ(load.FileTypeParams.FileType, 5);
    // Refusing to pick a type changes nothing.
    VrnDspWxDlgFileClass save(Frame, "save", kGeometrySaveWildcard, kSaveStyle, "", "");
    Queue({"Cancel"});
    ClickFileOptions(save, -1, "");
    EXPECT_EQ(save.FileTypeParams.FileType, 0);
    // One entry for both dialogs: declining to pick a type opens no parameter dialog and logs
    // nothing at this level.
    EXPECT_TRUE(Logged(0) == std::vector<std::string>{"Load Options OBJ File Done.\n"});
}

// Every parameter dialog: controls show the current block, a click writes at
// once, Cancel keeps it, a new dialog shows it, Reset restores the default.
TEST_F(ParameterDialogs, EditLiveCancelKeepsAndResetRestores)
{
    using Factory = std::function<VrnDspWxDlgFileParamsClass *()>;
    // Make is a factory because each case needs two dialogs, the second built after the edit.
    // Field points into the global block, so reading it shows the live value.
    struct Case {
        const char *Name;
        Factory Make;
        int CheckId;
        const bool *Field;
    };
    const Case cases[] = {
        {"IGES load", [] { return new VrnDspWxDlgLoadIGESFileParamsClass; }, 1,
         &VrnDspLoadIGESFileParams.DumpAll},
        {"STL load", [] { return new VrnDspWxDlgLoadSTLFileParamsClass; }, 0,
         &VrnDspLoadSTLFileParams.FlipNormals},
        {"STL save", [] { return new VrnDspWxDlgSaveSTLFileParamsClass; }, 2,
         &VrnDspSaveSTLFileParams.ReverseOrientation},
        {"OBJ load", [] { return new VrnDspWxDlgLoadOBJFileParamsClass; }, 2,
         &VrnDspLoadOBJFileParams.Rescale},
        {"OBJ save", [] { return new VrnDspWxDlgSaveOBJFileParamsClass; }, 1,
         &VrnDspSaveOBJFileParams.SaveAsPolygons},
        {"NC load", [] { return new VrnDspWxDlgLoadNCFileParamsClass; }, 3,
         &VrnDspLoadNCFileParams.ArcCentersRelative},
        {"NC save", [] { return new VrnDspWxDlgSaveNCFileParamsClass; }, 6,
         &VrnDspSaveNCFileParams.RetractUpFast},
        {"EPS save", [] { return new VrnDspWxDlgSaveEPSFileParamsClass; }, 16,
         &VrnDspSaveEPSFileParams.DepthCueGray},
        {"INP save", [] { return new VrnDspWxDlgSaveINPFileParamsClass; }, 4,
         &VrnDspSaveINPFileParams.BezierOnly},
        {"MSH save", [] { return new VrnDspWxDlgSaveMSHFileParamsClass; }, 7,
         &VrnDspSaveMSHFileParams.Quads},
    };
    for (const Case &c : cases) {
        // Taking the default from the block lets one check serve boxes that start on and boxes
        // that start off.
        const bool fresh = *c.Field;
        std::unique_ptr<VrnDspWxDlgFileParamsClass> first(c.Make());
        auto *box = Find<wxCheckBox>(first.get(), c.CheckId);
        EXPECT_EQ(box->GetValue(), fresh) << c.Name;
        // The block changes on the click itself, before the dialog has been shown or accepted.
        Click(box);
        EXPECT_EQ(*c.Field, !fresh) << c.Name;
        Queue({"Cancel"});
        EXPECT_EQ(first->ShowModal(), 5101) << c.Name;
        EXPECT_EQ(*c.Field, !fresh) << c.Name;

        // A new dialog reads the block as it is now, so the edit kept by Cancel must appear in it.
        std::unique_ptr<VrnDspWxDlgFileParamsClass> second(c.Make());
        EXPECT_EQ(Find<wxCheckBox>(second.get(), c.CheckId)->GetValue(), !fresh) << c.Name;
        // 5111 is the Reset button. It restores both block and control but does not end the
        // dialog, as the empty EndedWith shows.
        EXPECT_TRUE(second->PressButton(5111)) << c.Name;
        EXPECT_EQ(*c.Field, fresh) << c.Name;
        EXPECT_EQ(Find<wxCheckBox>(second.get(), c.CheckId)->GetValue(), fresh) << c.Name;
        EXPECT_FALSE(second->EndedWith().has_value()) << c.Name;
    }
}

TEST_F(ParameterDialogs, TypedRealFormatsAreCheckedAndResetKeepsTheDefaultsOwnText)
{
    VrnDspWxDlgSaveSTLFileParamsClass dialog;
    auto *format = Find<wxTextCtrl>(&dialog, 4);
    EXPECT_EQ(format->GetValue(), "%.6f");
    // "%.3" is what stands in the field halfway through typing "%.3e". Having no conversion letter
    // it is not written, and the block keeps the last good format.
    Type(format, "%.3");
    EXPECT_EQ(VrnDspSaveSTLFileParams.RealFormat, "%.6f");
    Type(format, "%.3e");
    EXPECT_EQ(VrnDspSaveSTLFileParams.RealFormat, "%.3e");
    // "%n" is complete but does not print a real number, so "%.3e" stays in the block and the text
    // turns red.
    Type(format, "%n");
    EXPECT_EQ(VrnDspSaveSTLFileParams.RealFormat, "%.3e");
    EXPECT_EQ(format->GetForegroundColour(), wxColour(255, 0, 0));
    // A refused text does not stop OK from closing. It is reported at that point, once; the
    // passing "%.3" typed earlier is not mentioned.
    Queue({"OK"});
    EXPECT_EQ(dialog.ShowModal(), 5100);
    EXPECT_EQ(Logged(1), std::vector<std::string>{
                             "Real format \"%n\" is not a format of one real number; \"%.3e\" is "
                             "kept.\n"});

    EXPECT_TRUE(dialog.PressButton(5111));
    EXPECT_EQ(format->GetValue(), "%.6f");
    // A second edit and Reset show that the default block has its own text: had editing written
    // through to it, Reset would bring back "%g".
    Type(format, "%g");
    EXPECT_TRUE(dialog.PressButton(5111));
    EXPECT_EQ(VrnDspSaveSTLFileParams.RealFormat, "%.6f");
    EXPECT_EQ(VrnDspSaveSTLFileDefParams.RealFormat, "%.6f");

    // MSH and INP have separate blocks: after edits to the MSH format and V samples, INP still has
    // "%.6f" and 2.
    VrnDspWxDlgSaveMSHFileParamsClass msh;
    Type(Find<wxTextCtrl>(&msh, 5), "%.2f");
    SpinTo(Find<wxSpinCtrl>(&msh, 1), 5);
    EXPECT_EQ(VrnDspSaveMSHFileParams.RealFormat, "%.2f");
    EXPECT_EQ(VrnDspSaveMSHFileParams.VSamples, 5);
    EXPECT_EQ(VrnDspSaveINPFileParams.RealFormat, "%.6f");
    EXPECT_EQ(VrnDspSaveINPFileParams.VSamples, 2);
}

TEST_F(ParameterDialogs, NCFieldsKeepTheirRangesAndChoicesMapToCodes)
{
    VrnDspWxDlgLoadNCFileParamsClass load;
    auto *feed = Find<VrnDspWxRealSpinCtrlClass>(&load, 0);
    EXPECT_EQ(feed->GetRealValue(), 10.0);
    // A feed rate of 0 is outside the field's range, so the block keeps 10 until 12.5 is typed.
    Type(feed, "0");
    EXPECT_EQ(VrnDspLoadNCFileParams.DefFeedRate, 10.0);
    Type(feed, "12.5");
    EXPECT_EQ(VrnDspLoadNCFileParams.DefFeedRate, 12.5);

    VrnDspWxDlgSaveNCFileParamsClass save;
    EXPECT_EQ(Find<wxComboBox>(&save, 7)->GetValue(), "milimeter");
    EXPECT_EQ(Find<wxComboBox>(&save, 8)->GetValue(), "CNC machining");
    // The retract level may be negative, whereas the bridge gap refuses 0 and keeps 0.1.
    Type(Find<VrnDspWxRealSpinCtrlClass>(&save, 4), "-3");
    EXPECT_EQ(VrnDspSaveNCFileParams.RetractZLevel, -3.0);
    Type(Find<VrnDspWxRealSpinCtrlClass>(&save, 0), "0");
    EXPECT_EQ(VrnDspSaveNCFileParams.XYBridgeGap, 0.1);
    // The block stores a code, not the label: "inches" and "Laser cutting" are both code 1 in
    // their own lists, and the defaults are 0.
    Choose(Find<wxComboBox>(&save, 7), "inches");
    Choose(Find<wxComboBox>(&save, 8), "Laser cutting");
    EXPECT_EQ(VrnDspSaveNCFileParams.Units, 1);
    EXPECT_EQ(VrnDspSaveNCFileParams.OutputType, 1);
    // Reset has to refresh the controls as well as the block: the lists return to their first
    // labels and the level goes from -3 back to 50.
    EXPECT_TRUE(save.PressButton(5111));
    EXPECT_EQ(Find<wxComboBox>(&save, 7)->GetValue(), "milimeter");
    EXPECT_EQ(Find<wxComboBox>(&save, 8)->GetValue(), "CNC machining");
    EXPECT_EQ(VrnDspSaveNCFileParams.Units, 0);
    EXPECT_EQ(Find<VrnDspWxRealSpinCtrlClass>(&save, 4)->GetRealValue(), 50.0);
}

TEST_F(ParameterDialogs, EPSEnablingRulesColourAndFont)
{
    VrnDspWxDlgSaveEPSFileParamsClass dialog;
    auto enabled = [&](int Id) { return dialog.FindWindow(Id)->IsEnabled(); };
    EXPECT_EQ(Find<wxTextCtrl>(&dialog, 1)->GetValue(), "Times-Roman");
    EXPECT_FALSE(enabled(3));
    EXPECT_FALSE(enabled(12));
    for (int id : {5, 6, 7, 8, 10, 11})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(17));
    EXPECT_TRUE(enabled(18));
    // The exact comparison checks that such a large default passes through the control without
    // losing digits.
    EXPECT_EQ(Find<VrnDspWxRealSpinCtrlClass>(&dialog, 18)->GetRealValue(), 2.3197171528332553e25);
    EXPECT_EQ(Find<wxComboBox>(&dialog, 20)->GetValue(), "Full circle");

    // Box 2 governs 3 and 12, the background controls. They were off at the start and come on with
    // this click.
    Click(Find<wxCheckBox>(&dialog, 2));
    EXPECT_TRUE(enabled(3));
    EXPECT_TRUE(enabled(12));
    // 17 goes off with the click on 15 and comes back with the click on 16, so both boxes feed its
    // enabling rule.
    Click(Find<wxCheckBox>(&dialog, 15));
    EXPECT_FALSE(enabled(17));
    Click(Find<wxCheckBox>(&dialog, 16));
    EXPECT_TRUE(enabled(17));

    // The colour question is answered as "red,green,blue", and the three numbers land in separate
    // fields of the block.
    Queue({"10,20,30"});
    EXPECT_TRUE(dialog.PressButton(12));
    EXPECT_EQ(VrnDspSaveEPSFileParams.BGColorR, 10);
    EXPECT_EQ(VrnDspSaveEPSFileParams.BGColorB, 30);

    // The space is dropped because the block holds a PostScript font name, which cannot contain
    // one.
    Queue({"DejaVu Sans"});
    EXPECT_TRUE(dialog.PressButton(0));
    EXPECT_EQ(VrnDspSaveEPSFileParams.FontName, "DejaVuSans");
    // Spaces and parentheses are delimiters in PostScript, so this text is refused and the chosen
    // font stays.
    Type(Find<wxTextCtrl>(&dialog, 1), "Bad (name)");
    EXPECT_EQ(VrnDspSaveEPSFileParams.FontName, "DejaVuSans");
    Queue({"Cancel"});
    EXPECT_EQ(dialog.ShowModal(), 5101);
    // Cancel reports the refused font text just as OK does, once.
    EXPECT_EQ(Logged(1).size(), 1u);
    EXPECT_TRUE(dialog.PressButton(5111));
    EXPECT_EQ(VrnDspSaveEPSFileParams.FontName, "Times-Roman");
    // Reset switches the background box off again, and the enabling rules must follow: 12 is
    // disabled as at the start.
    EXPECT_FALSE(enabled(12));
}

} // namespace
