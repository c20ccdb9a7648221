// The parameter blocks, the file dialog's extension rules and the "File
// Options" choices, and the kernel records the blocks fill.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "VrnDspFileParamsTexts.h"
#include "VrnDspFileTypeIO.h"
#include "VrnDspFileTypeParams.h"

namespace
{

// Checks the global parameter blocks, the functions that choose between them and the copies made
// from them. Tests that change or look up a block run under a fixture that resets these shared
// globals around each body, so the tests do not depend on their order. The dialog rules lead from
// a path and a dialog style to a format code and a block address, and from an extension and a
// style to an action. The last tests cover the texts accepted as number formats and font names,
// and the records filled field by field from a block.
constexpr int kOpen = kVrnDspFileDialogOpen;
constexpr int kSave = kVrnDspFileDialogSave;

// The blocks are globals, so a value changed by one test would stay for the next. Resetting on
// both sides guards a test against earlier changes and later tests against its own. The two
// aliases below give one fixture two suite names, since gtest names a TEST_F suite after its
// fixture.
struct FreshBlocks : ::testing::Test {
    void SetUp() override { VrnDspResetAllFileTypeParams(); }
    void TearDown() override { VrnDspResetAllFileTypeParams(); }
};

using FileTypeBlocks = FreshBlocks;
using FileDialogRules = FreshBlocks;

// Position carries the meaning in these lists: the nth expected value belongs to the nth field
// read. A default that is changed on purpose has to change here at the same position.
TEST_F(FileTypeBlocks, StartWithTheDocumentedDefaults)
{
    const auto &iges = VrnDspLoadIGESFileParams;
    EXPECT_EQ((std::vector<bool>{iges.Rescale, iges.ClipTrimmedSrfs, iges.DumpAll,
                                 iges.IgnoreGrouping, iges.ConvertApprox}),
              (std::vector<bool>{false, false, false, true, false}));
    const auto &stlLoad = VrnDspLoadSTLFileParams;
    EXPECT_EQ((std::vector<bool>{stlLoad.Rescale, stlLoad.FlipNormals, stlLoad.BinaryFile,
                                 stlLoad.EndianSwap}),
              (std::vector<bool>{false, true, false, false}));
    const auto &stlSave = VrnDspSaveSTLFileParams;
    EXPECT_EQ((std::vector<bool>{stlSave.MultipleObjects, stlSave.RegularTriangles,
                                 stlSave.ReverseOrientation, stlSave.BinaryFile}),
              (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(stlSave.RealFormat, "%.6f");
    const auto &objLoad = VrnDspLoadOBJFileParams;
    EXPECT_EQ((std::vector<bool>{objLoad.Rescale, objLoad.ForceSmoothing, objLoad.IgnoreFullTransp}),
              (std::vector<bool>{false, false, true}));
    const auto &objSave = VrnDspSaveOBJFileParams;
    EXPECT_EQ((std::vector<bool>{objSave.UniqueVertices, objSave.SaveAsPolygons,
                                 objSave.SaveAsTriangles}),
              (std::vector<bool>{false, true, true}));
    const auto &ncLoad = VrnDspLoadNCFileParams;
    // The flags join the numbers as 0 or 1, so the leading 0, 0, 1 means Rescale off,
    // ArcCentersRelative off and ReverseZ on. The comparison is exact and has no tolerance, so a
    // default that is off in its last bit would fail.
    EXPECT_EQ((std::vector<double>{double(ncLoad.Rescale), double(ncLoad.ArcCentersRelative),
                                   double(ncLoad.ReverseZ), ncLoad.DefFeedRate,
                                   ncLoad.DefSpindleSpeed, ncLoad.DefToolNumber}),
              (std::vector<double>{0, 0, 1, 10, 0.1, 1}));
    const auto &ncSave = VrnDspSaveNCFileParams;
    EXPECT_EQ((std::vector<double>{double(ncSave.ReverseZ), double(ncSave.RetractUpFast),
                                   ncSave.XYBridgeGap, ncSave.FeedRate, ncSave.ZBridgeGap,
                                   ncSave.BridgeRelFeedRate, ncSave.RetractZLevel,
                                   double(ncSave.Units), double(ncSave.OutputType)}),
              (std::vector<double>{1, 1, 0.1, 10, 5, 0.25, 50, 0, 0}));
    const auto &eps = VrnDspSaveEPSFileParams;
    EXPECT_EQ(eps.FontName, "Times-Roman");
    EXPECT_EQ((std::vector<bool>{eps.BackGround, eps.ColorPS, eps.BBoxClip, eps.WidenEnds,
                                 eps.DepthCue, eps.DepthCueGray}),
              (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_EQ((std::vector<double>{double(eps.BGColorR), double(eps.BGColorG),
                                   double(eps.BGColorB), eps.BBoxXMin, eps.BBoxYMin,
                                   eps.BBoxXMax, eps.BBoxYMax, eps.ZMin, eps.ZMax,
                                   eps.WidenEndLength, eps.WidenEndWidthScale, eps.LineWidth,
                                   eps.PointScale, eps.PrintSize, double(eps.PointStyle)}),
              (std::vector<double>{200, 150, 215, 0, 0, 1, 1, -2.3197171528332553e25,
                                   2.3197171528332553e25, 0.1, 2, 0.004, 0.01, 7, 1}));
    // An MSH block can be read as an INP block, so one loop checks the fields they share. The
    // casts give both pointers the same type, without which the braced list would have no single
    // element type.
    for (const VrnDspSaveINPFileParamsStruct *block :
         {static_cast<const VrnDspSaveINPFileParamsStruct *>(&VrnDspSaveINPFileParams),
          static_cast<const VrnDspSaveINPFileParamsStruct *>(&VrnDspSaveMSHFileParams)}) {
        EXPECT_EQ((std::vector<double>{double(block->USamples), double(block->VSamples),
                                       double(block->WSamples), block->Tolerance,
                                       double(block->BezierOnly)}),
                  (std::vector<double>{2, 2, 2, 0.001, 1}));
        EXPECT_EQ(block->RealFormat, "%.6f");
    }
    EXPECT_TRUE(VrnDspSaveMSHFileParams.MixedElements);
    EXPECT_TRUE(VrnDspSaveMSHFileParams.Quads);
}

// A reset has to copy the defaults, texts included. If a block shared its text with its defaults,
// a later edit would change the defaults too, and the next reset would restore the edited value.
TEST_F(FileTypeBlocks, ResetRestoresTheDefaultsAndTheDefaultsKeepTheirOwnTexts)
{
    VrnDspSaveSTLFileParams.RealFormat = "%.2f";
    VrnDspSaveSTLFileParams.BinaryFile = true;
    VrnDspSaveEPSFileParams.FontName = "Helvetica";
    VrnDspSaveMSHFileParams.Quads = false;
    VrnDspSaveINPFileParams.RealFormat = "%g";
    VrnDspLoadIGESFileParams.DumpAll = true;

    VrnDspResetAllFileTypeParams();
    EXPECT_EQ(VrnDspSaveSTLFileParams.RealFormat, "%.6f");
    EXPECT_FALSE(VrnDspSaveSTLFileParams.BinaryFile);
    EXPECT_EQ(VrnDspSaveEPSFileParams.FontName, "Times-Roman");
    EXPECT_TRUE(VrnDspSaveMSHFileParams.Quads);
    EXPECT_FALSE(VrnDspLoadIGESFileParams.DumpAll);

    // Editing after a reset changes the current text only.
    VrnDspSaveINPFileParams.RealFormat = "%.3e";
    // This compares the addresses of the characters, because after the edit the texts differ
    // anyway. Two addresses show that the current block has storage of its own.
    EXPECT_NE(VrnDspSaveINPFileParams.RealFormat.data(), VrnDspSaveINPFileDefParams.RealFormat.data());
    EXPECT_EQ(VrnDspSaveINPFileDefParams.RealFormat, "%.6f");
}

// The code names the format and the block names the direction: one .stl path gives code 3 both
// times, but the load block for open and the save block for save.
TEST_F(FileDialogRules, ExtensionsSelectTheBlockOfTheDialogsDirection)
{
    // Code 0 goes with a null Block in every row. Block is an untyped pointer because the blocks
    // are of different structs, so what is compared is the address of the global itself and not
    // its contents.
    struct Case {
        const char *Name;
        int Style;
        int Code;
        const void *Block;
    };
    // The .obj row adds 0x10 to the open style and still expects the load block, so other style
    // bits may be set beside the direction.
    const Case cases[] = {
        {"/data/part.stl", kOpen, 3, &VrnDspLoadSTLFileParams},
        {"/data/part.stl", kSave, 3, &VrnDspSaveSTLFileParams},
        {"/data/PART.STL", kOpen, 0, nullptr}, // capitals name no format
        {"stl", kOpen, 3, &VrnDspLoadSTLFileParams}, // no dot: the name is the extension
        {"/data/part.igs", kSave, 0, nullptr},       // IGES has no save block
        {"/data/part.iges", kOpen, 4, &VrnDspLoadIGESFileParams},
        {"/data/part.obj", kOpen | 0x10, 5, &VrnDspLoadOBJFileParams},
        {"/data/path.gcode", kSave, 8, &VrnDspSaveNCFileParams},
        {"/data/path.cnc", kOpen, 8, &VrnDspLoadNCFileParams},
        {"/data/mesh.msh", kOpen, 0, nullptr},
        {"/data/mesh.msh", kSave, 9, &VrnDspSaveMSHFileParams},
        {"/data/mesh.inp", kSave, 10, &VrnDspSaveINPFileParams},
        {"/data/page.ps", kSave, 11, &VrnDspSaveEPSFileParams},
        {"/data/page.eps", 128, 0, nullptr}, // neither open nor save
        {"/data/scene.bstl", kOpen, 0, nullptr},
    };
    for (const Case &c : cases) {
        // A new pair for each row keeps the result of the row before from passing as the result of
        // this one.
        VrnDspFileTypeParamsStruct pair;
        VrnDspSetFileType(pair, c.Name, c.Style);
        EXPECT_EQ(pair.FileType, c.Code) << c.Name << " style " << c.Style;
        EXPECT_EQ(pair.Params, c.Block) << c.Name << " style " << c.Style;
    }
}

TEST_F(FileDialogRules, APathOfAnotherKindDoesNotCarryTheBlockBeforeIt)
{
    // Both calls use this pair. The .stl path leaves code 3 and the load block in it, and the .vtd
    // path has to clear both, or the options of the wrong format would stay attached to the file.
    VrnDspFileTypeParamsStruct pair;
    VrnDspSetFileType(pair, "/data/a.stl", kOpen);
    // ASSERT ends the test if the first call set nothing, since the checks for 0 and null below
    // would then prove nothing.
    ASSERT_EQ(pair.FileType, 3);
    VrnDspSetFileType(pair, "/data/b.vtd", kOpen);
    EXPECT_EQ(pair.FileType, 0);
    EXPECT_EQ(pair.Params, nullptr);
}

TEST_F(FileDialogRules, PathsComeBackWithForwardSlashes)
{
    // Each doubled backslash in the literal is one character, so two characters change here and
    // the drive letter with its colon stays.
    EXPECT_EQ(VrnDspForwardSlashes("C:\\models\\part.stl"), "C:/models/part.stl");
    EXPECT_EQ(VrnDspForwardSlashes("/home/u/part.stl"), "/home/u/part.stl");
}

// The style decides which source counts. Opening goes by the selected file, so part.obj gives obj.
// Saving goes by the filter index, so index 10 gives wrl although x.obj is selected.
TEST_F(FileDialogRules, FileOptionsFindsTheExtensionOrAsksForIt)
{
    // An Extension without a value means that the user has to be asked. A selected README has no
    // dot and gives none, whereas VrnDspSetFileType takes the bare name stl as an extension.
    struct Case {
        int Style;
        int Filter;
        const char *Selected;
        std::optional<std::string> Extension;
    };
    const Case cases[] = {
        {kOpen, 0, "/data/part.obj", "obj"}, {kOpen, 3, "", std::nullopt},
        {kOpen, 0, "README", std::nullopt},  {kSave, 4, "", "stl"},
        {kSave, 10, "x.obj", "wrl"},         {kSave, 12, "", "gcode"},
        {kSave, -1, "", std::nullopt},       {kSave, 13, "", std::nullopt},
        {128, 2, "", "igs"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VrnDspFileOptionsExtension(c.Style, c.Filter, c.Selected), c.Extension)
            << c.Style << " " << c.Filter << " " << c.Selected;
    // Thirteen entries make 0 to 12 the valid filter indexes: 12 gives gcode above, while -1 and
    // 13 give nothing. A format added to the list moves this limit, and the cases above must move
    // with it.
    EXPECT_EQ(VrnDspSaveFilterExtensions().size(), 13u);
    EXPECT_EQ(VrnDspOpenChoiceExtensions().size(), 11u);
}

TEST_F(FileDialogRules, FileOptionsOpensTheFormatsDialogOrSaysWhyNot)
{
    using Kind = VrnDspFileOptionsAction::Kind;
    // Code is nonzero just for ParamsDialog, and Text is filled just for Message.
    struct Case {
        const char *Extension;
        int Style;
        Kind What;
        int Code;
        const char *Text;
    };
    // A known format without options for the direction is called by its format name, so ps is
    // reported as EPS and igs as IGES. An extension that names no format is quoted as it came, as
    // with png or STL. A style that is neither open nor save gives Nothing, even for stl.
    const Case cases[] = {
        {"stl", kOpen, Kind::ParamsDialog, 3, ""},
        {"stl", kSave, Kind::ParamsDialog, 3, ""},
        {"iges", kOpen, Kind::ParamsDialog, 4, ""},
        {"igs", kSave, Kind::Message, 0, "No Save Options for IGES File."},
        {"cnc", kSave, Kind::ParamsDialog, 8, ""},
        {"msh", kOpen, Kind::Message, 0, "No Load Options for MSH File."},
        {"inp", kOpen, Kind::Message, 0, "No Load Options for INP File."},
        {"ps", kOpen, Kind::Message, 0, "No Load Options for EPS File."},
        {"eps", kSave, Kind::ParamsDialog, 11, ""},
        {"obj", kOpen, Kind::ParamsDialog, 5, ""},
        {"png", kOpen, Kind::Message, 0, "No File Options for png File."},
        {"wrl", kSave, Kind::Message, 0, "No File Options for wrl File."},
        {"STL", kOpen, Kind::Message, 0, "No File Options for STL File."},
        {"stl", 128, Kind::Nothing, 0, ""},
    };
    for (const Case &c : cases) {
        const VrnDspFileOptionsAction action = VrnDspFileOptionsFor(c.Extension, c.Style);
        EXPECT_EQ(action.What, c.What) << c.Extension;
        EXPECT_EQ(action.Code, c.Code) << c.Extension;
        EXPECT_EQ(action.Text, c.Text) << c.Extension;
        // Save tells the two directions of a parameter dialog apart, so it is checked just where a
        // dialog opens. For the other kinds the test leaves its value open.
        if (c.What == Kind::ParamsDialog) {
            EXPECT_EQ(action.Save, c.Style == kSave) << c.Extension;
        }
    }
    // The arguments are the format code, whether it is a save, and whether the dialog was
    // accepted. The text already ends with its line break.
    EXPECT_EQ(VrnDspFileOptionsLogLine(3, false, true), "Load Options STL File Done.\n");
    EXPECT_EQ(VrnDspFileOptionsLogLine(11, true, false), "Save Options EPS File Canceled.\n");
    EXPECT_EQ(VrnDspFileOptionsLogLine(4, false, false), "Load Options IGES File Canceled.\n");
}

TEST(FileParamsTexts, RealFormatsAreOneFloatingConversion)
{
    // Flags, width and precision may vary and plain text may surround the conversion. In printf
    // formats a doubled percent sign prints one and takes no argument, so the text with 100%% and
    // %G still has a single conversion.
    for (const char *good : {"%.6f", "%g", "%12.4e", "x=%-8.3f mm", "100%% %G", ""})
        EXPECT_TRUE(VrnDspIsRealFormatAccepted(good)) << good;
    // Given to printf with one double, these would not print one number: %*f wants an extra int
    // for the width, %f %f a second value, %s a pointer, and %n stores through a pointer. The text
    // %.6 lacks its conversion letter.
    for (const char *bad : {"%n", "%s", "%d", "%f %f", "%*f", "%.6", "plain", "%lln"})
        EXPECT_FALSE(VrnDspIsRealFormatAccepted(bad)) << bad;
}

TEST(FileParamsTexts, FontNamesArePostScriptNames)
{
    for (const char *good : {"Times-Roman", "Helvetica", "Courier_New.2"})
        EXPECT_TRUE(VrnDspIsPostScriptFontName(good)) << good;
    // In PostScript source a space, a bracket, a slash or a percent sign ends a name, so a font
    // name must not contain one. The Ü lies outside ASCII.
    for (const char *bad : {"", "Times Roman", "(x)", "a/b", "Name%", "Ünicode"})
        EXPECT_FALSE(VrnDspIsPostScriptFontName(bad)) << bad;
    // Every character here is valid by itself, so the name is refused for its length alone.
    EXPECT_FALSE(VrnDspIsPostScriptFontName(std::string(128, 'a')));
    // The spaces of a face name would fail the check above, so they are dropped and not replaced
    // by hyphens.
    EXPECT_EQ(VrnDspPostScriptNameOfFace("Times New Roman"), "TimesNewRoman");
}

// Each block mixes changed fields with defaults, so both are seen to arrive. Flags become 0 or 1
// in the record: ReverseOrientation is set to false and arrives as 0, while MultipleObjects is
// left alone and arrives as its default 1.
TEST_F(FileTypeBlocks, SaveRecordsCarryEveryField)
{
    VrnDspSaveSTLFileParamsStruct stl;
    stl.ReverseOrientation = false;
    stl.RegularTriangles = true;
    stl.BinaryFile = true;
    stl.RealFormat = "%.3f";
    const VPSTLSaveParamsStruct stlRecord = VrnDspSTLSaveRecord(stl);
    EXPECT_EQ(stlRecord.BinarySTL, 1);
    EXPECT_EQ(stlRecord.EndianSwap, 0);
    EXPECT_EQ(stlRecord.ReverseOrientation, 0);
    EXPECT_EQ(stlRecord.RegularTriangles, 1);
    EXPECT_EQ(stlRecord.MultipleObjects, 1);
    EXPECT_STREQ(stlRecord.RealFormat, "%.3f");

    // The INP record's buffer holds at most 254 characters and its terminator;
    // the MSH record gets the whole text.
    VrnDspSaveMSHFileParamsStruct fem;
    // The 300 filler characters and the two of %f make 302, well past what the INP record can
    // take, so one block shows how the two records differ.
    fem.RealFormat = std::string(300, 'x') + "%f";
    fem.USamples = 4;
    fem.Quads = false;
    // The MSH block is passed where INP values are wanted, so both records below are filled from
    // the same settings.
    const VPInpSaveParamsStruct inp = VrnDspINPSaveRecord(fem);
    EXPECT_EQ(std::strlen(inp.RealFormat), 254u);
    EXPECT_EQ(inp.USamples, 4);
    EXPECT_EQ(inp.BezierOnly, 1);
    const VPMshSaveParamsStruct msh = VrnDspMSHSaveRecord(fem);
    EXPECT_EQ(std::strlen(msh.RealFormat), 302u);
    EXPECT_EQ(msh.Quads, 0);
    EXPECT_EQ(msh.MixedElements, 1);

    VrnDspSaveEPSFileParamsStruct eps;
    eps.BGColorG = 7;
    eps.BBoxYMax = 0.5;
    eps.PointStyle = 2;
    // The path comes as an argument beside the block and fills both FileName and Title.
    const VPEPSSaveParamsStruct epsRecord = VrnDspEPSSaveRecord(eps, "/tmp/page.eps");
    EXPECT_STREQ(epsRecord.FileName, "/tmp/page.eps");
    EXPECT_STREQ(epsRecord.Title, "/tmp/page.eps");
    EXPECT_STREQ(epsRecord.FontName, "Times-Roman");
    // Separate fields of the block become array elements here: green lands at index 1 of BGColor,
    // and the upper Y limit at index 3 of BBox. Code that reads the record relies on this order.
    EXPECT_EQ(epsRecord.BGColor[1], 7);
    EXPECT_EQ(epsRecord.BBox[3], 0.5);
    EXPECT_EQ(epsRecord.DepthCue, 1);
    EXPECT_EQ(epsRecord.PointStyle, 2);
    EXPECT_EQ(epsRecord.ZMax, 2.3197171528332553e25);
}

} // namespace
