// The colour, directory and symbol choosers in test mode: what they open
// with and what a chosen answer gives.
#include "DialogsGuiSupport.h"
#include "VrnDspColourUtils.h"
#include "VrnDspWxDlgChoosers.h"

namespace
{

using Choosers = DialogsGuiSuite;

TEST_F(Choosers, ColourChooserOpensWithTheEditedColourAndGivesTheChosenOne)
{
    const unsigned char edited[3] = {12, 34, 56};
    // The chooser is given the address of the colour data, which must already hold the edited
    // bytes when the dialog is built.
    VrnDspWxDlgColorClass shared(Frame, &VrnDspGetColorDialogData(edited));
    EXPECT_EQ(shared.GetColourData().GetColour(), wxColour(12, 34, 56));
    Queue({"Cancel"});
    EXPECT_EQ(shared.ShowModal(), 5101);
    EXPECT_EQ(shared.GetColourData().GetColour(), wxColour(12, 34, 56));

    VrnDspWxDlgColorClass plain(Frame, nullptr);
    Queue({"300,0,0", "7,8,9"}); // a channel above 255 is no colour
    // Answers are taken in order until one is usable: 300,0,0 is passed over and 7,8,9 ends the
    // dialog.
    EXPECT_EQ(plain.ShowModal(), 5100);
    EXPECT_EQ(plain.GetColourData().GetColour(), wxColour(7, 8, 9));
}

TEST_F(Choosers, DirectoryChooserTakesOnlyAFolderThatExists)
{
    TempFolder folder;
    VrnDspWxDlgDirClass chooser(Frame, "Please choose a directory", "");
    EXPECT_TRUE(chooser.HasFlag(wxDD_DIR_MUST_EXIST));
    Queue({"/no/such/folder", "Cancel"});
    // The missing folder uses up its answer without ending the dialog, so it is the Cancel after
    // it that gives 5101.
    EXPECT_EQ(chooser.ShowModal(), 5101);
    Queue({folder.Path.c_str()});
    EXPECT_EQ(chooser.ShowModal(), 5100);
    EXPECT_EQ(chooser.GetPath(), folder.Path);
}

TEST_F(Choosers, SymbolPickerStartsWithTheGivenSymbolAndIsResizable)
{
    VrnDspWxDlgSymbolClass picker("*", "", "Times New Roman", Frame, 77, "Symbols",
                                  wxPoint(5, 5), wxDefaultSize);
    EXPECT_EQ(picker.GetSymbol(), "*");
    EXPECT_EQ(picker.GetTitle(), "Symbols");
    // The picker does not take over the id it was passed, so 77 cannot be used to find it.
    EXPECT_NE(picker.GetId(), 77);
    // No style was passed above, so the resizable border comes from the class itself.
    EXPECT_TRUE(picker.HasFlag(wxRESIZE_BORDER));
    Queue({"Q"});
    EXPECT_EQ(picker.ShowModal(), 5100);
    EXPECT_EQ(picker.GetSymbol(), "Q");
}

} // namespace
