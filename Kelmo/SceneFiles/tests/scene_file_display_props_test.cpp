// Display properties of objects in scene files: files of earlier builds hold
// the values alone, in a fixed order; saving writes named entries; either
// loads back with every property, and text that does not read is reported.
#include "SceneFilesTestSupport.h"

#include <cstring>

#include "VrnDspDbDisplayProps.h"
#include "VrnDspSceneFileKeys.h"

namespace
{

// Feeds display-property text to the scene loader by saving a triangle, swapping its props text
// for text built here and loading the edited file into a fresh database. One table of names and
// kinds drives both the positional and the named text, so the two hold the same values. The first
// test loads the positional form, compares the properties with the named form, then saves and
// loads once more. The second loads unreadable text and checks the log and the properties that
// keep their defaults. The save must come before the edit and the edit before the load, since the
// load discards the database it came from.
enum Kind { Bool, Enum, Real, Colour };

// Name has to match the entry name the encoder writes, because NamedText() is compared with its
// output character by character. Type picks the form of the value in ValueOf().
struct Member {
    const char *Name;
    Kind Type;
};

// The members as earlier builds wrote them, one value each, in this order.
const Member kPositionalOrder[] = {
    {"Shading", Enum},        {"Visible", Bool},        {"BFaceClr", Colour},
    {"FFaceClr", Colour},     {"IsoSClr", Colour},      {"PtsClr", Colour},
    {"WireClr", Colour},      {"CtMshClr", Colour},     {"SilhClr", Colour},
    {"DiscntClr", Colour},    {"BndryClr", Colour},     {"BBClr", Colour},
    {"VNrmlClr", Colour},     {"PNrmlsClr", Colour},    {"ShadowClr", Colour},
    {"ContoursClr", Colour},  {"IsophotesClr", Colour}, {"KnotLinesClr", Colour},
    {"ObjTransp", Real},      {"BBTransp", Real},       {"PtSize", Real},
    {"NrmlLen", Real},        {"LineWidth", Real},      {"NumIsosU", Real},
    {"NumIsosV", Real},       {"NumIsosW", Real},       {"PllnFnns", Real},
    {"PlnZOff", Real},        {"PlgnFnns", Real},       {"CntrsXDir", Real},
    {"CntrsYDir", Real},      {"CntrsZDir", Real},      {"CntrsNum", Real},
    {"IsophXDir", Real},      {"IsophYDir", Real},      {"IsophZDir", Real},
    {"IsophNum", Real},       {"UseObjClr", Bool},      {"DrwBFace", Bool},
    {"DrwFFace", Bool},       {"DrwWrfrm", Bool},       {"DrwPts", Bool},
    {"DrwSolid", Bool},       {"DrwBBox", Bool},        {"DrwBBWrfrm", Bool},
    {"DrwBBSolid", Bool},     {"DrwShdw", Bool},        {"DrwRflctn", Bool},
    {"ClipPoles", Bool},      {"SrfsOnly", Bool},       {"DrwOrient", Bool},
    {"DrwVNrml", Bool},       {"DrwPNrml", Bool},       {"RvrsNrml", Bool},
    {"DrwIEdge", Bool},       {"DrwKnotLns", Bool},     {"DrwSSktch", Bool},
    {"DrwCtMsh", Bool},       {"DrwPgns", Bool},        {"DrwSIsos", Bool},
    {"DrwBndry", Bool},       {"DrwSilh", Bool},        {"DrwDiscnt", Bool},
    {"DrwCont", Bool},        {"DrwIsoph", Bool},       {"TwoPlsFlt", Bool},
    {"PgnOAprx", Bool},       {"PlnOAprx", Bool},       {"IgnrTrns", Bool},
    {"IgnrSlct", Bool},       {"IgnrHglt", Bool},       {"RbPgns", Bool},
    {"RbPln", Bool},          {"SpclPwr", Real},        {"SpclInt", Real},
    {"SbtrctBlnd", Bool},     {"CrtnOtLnClr", Colour},  {"CrtnOtLnSz", Real},
    {"CrtnSpclrSz", Real},    {"CrtnQntLvl", Real},     {"HtchngScl", Real},
    {"HtchngRt", Real},       {"HtchngTrnsX", Real},    {"HtchngTrnsY", Real},
    {"LnDrwngLnWdth", Real},  {"LnDrwngClrNr", Real},   {"LnDrwngClrFr", Real},
    {"LnDrwngWdthNr", Real},  {"LnDrwngWdthFr", Real},  {"LnDrwngClr1", Colour},
    {"LnDrwngClr2", Colour},  {"LnDrwngIntRd", Real},   {"LnDrwngUseFd", Bool},
};

// A value for member Index that no default has: alternating flags, Phong
// shading, reals with an exact binary form, a distinct colour per member.
std::string ValueOf(size_t Index)
{
    const int i = static_cast<int>(Index);
    switch (kPositionalOrder[Index].Type) {
    case Bool:
        return std::to_string(i % 2);
    case Enum:
        return "4";
    case Real:
        // Appending the text gives "22.25" for index 22, where std::to_string of a double would
        // give "22.250000" and no longer match the encoder's spelling.
        return std::to_string(i) + ".25";
    case Colour:
        // Index 4 gives "4,8,251". The last colour has index 90 and gives "90,180,165", so the
        // components stay within 0 to 255; a colour beyond index 127 would break that.
        return std::to_string(i) + "," + std::to_string(2 * i) + "," + std::to_string(255 - i);
    }
    return "";
}

// Joins the bare values, each closed by a semicolon, so that position alone tells them apart:
// "4;1;2,4,253;" and so on.
std::string PositionalText()
{
    std::string text;
    for (size_t i = 0; i < std::size(kPositionalOrder); ++i)
        text += ValueOf(i) + ";";
    return text;
}

// Same values and order as PositionalText(), with the name and a space before each: "Shading
// 4;Visible 1;BFaceClr 2,4,253;". The order matters too, as the tests compare the whole string.
std::string NamedText()
{
    std::string text;
    for (size_t i = 0; i < std::size(kPositionalOrder); ++i)
        text += std::string(kPositionalOrder[i].Name) + " " + ValueOf(i) + ";";
    return text;
}

// Ends with the opening quote, so the value starts right after a match and runs to the next quote.
constexpr const char *kPropsKey = "[OGL_OBJ_PROPS \"";

// Text with the props of the object named Name replaced by Props (an
// object's attributes come before its name).
std::string WithProps(const std::string &Text, const char *Name, const std::string &Props)
{
    const size_t name = Text.find(Name);
    // A missing name has to stay npos here: passed on to rfind, npos would mean "search from the
    // end" and pick the props of the last object in the text.
    const size_t at = name == std::string::npos ? name : Text.rfind(kPropsKey, name);
    if (at == std::string::npos)
        return Text;
    const size_t start = at + std::strlen(kPropsKey);
    // The tail starts at the old closing quote, which therefore stays in place. Props must not
    // hold a quote itself, or the value would end there.
    return Text.substr(0, start) + Props + Text.substr(Text.find('"', start));
}

class SceneFileDisplayProps : public SceneFilesTest
{
  protected:
    // A scene file of one triangle named Painted whose props text is Props.
    std::string SceneFileWith(const std::string &Props)
    {
        Insert(MakeTriangle("Painted", 1.0));
        const std::string path = File("painted.ktd");
        EXPECT_TRUE(VrnDspDbSaveFile(Db.get(), path.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
        const std::string saved = ReadBytes(path);
        const std::string edited = WithProps(saved, "Painted", Props);
        // Equal texts would mean that the object or its props were not found, and the tests would
        // then run on an unedited file.
        EXPECT_NE(edited, saved);
        WriteBytes(path, edited);
        return path;
    }
    VrnDspDbObjectClass *Load(const std::string &Path)
    {
        FreshDatabase();
        // The save in SceneFileWith() may have logged lines as well; after this the log holds just
        // what the load reports.
        Log.Lines.clear();
        EXPECT_TRUE(VrnDspDbLoadFile(Db.get(), Path.c_str(), kVrnDspDbKindGeometry,
                                     kVrnDspLoadSceneFilesOnly, nullptr, nullptr));
        return Db->GetActiveScene()->FindObject("Painted", true);
    }
    static std::string Encoded(const VrnDspDbObjectClass *Object)
    {
        std::string text;
        // The entries arrive through the out parameter. The object the encoder returns belongs to
        // the caller and is freed at once.
        VPFreeObject(VrnDspDbEncodeProps(Object, &text));
        return text;
    }
    // Part and Level must match on the same line, and the level exactly, so an error where a
    // warning is expected does not count.
    bool Reported(const std::string &Part, int Level) const
    {
        for (const auto &line : Log.Lines)
            if (line.second == Level && line.first.find(Part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SceneFileDisplayProps, AnEarlierPositionalFileLoadsAndSavesNamedEntries)
{
    // Guards the table itself: a row dropped or added by mistake would shift the meaning of the
    // values after it.
    ASSERT_EQ(std::size(kPositionalOrder), 93u);
    const std::string path = SceneFileWith(PositionalText());
    VrnDspDbObjectClass *loaded = Load(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Encoded(loaded), NamedText()) << "every value in its member";
    // Direct reads, independent of the encoder: IsoSClr has index 4, so its green is 2 * 4 = 8,
    // and LineWidth has index 22, so it is 22.25.
    EXPECT_EQ(loaded->OglProps->Shading.Value, 4);
    EXPECT_EQ(loaded->OglProps->IsoSClr.Green, 8);
    EXPECT_EQ(loaded->OglProps->LineWidth.Value, 22.25);
    // Kept as an object of its own, because the next Load() starts a fresh database and the loaded
    // pointer must not be used after that.
    const VrnDspOglObjectPropsClass first = loaded->OglProps;

    // Saved again: named entries; loaded again: the same properties.
    const std::string again = File("again.ktd");
    ASSERT_TRUE(VrnDspDbSaveFile(Db.get(), again.c_str(), nullptr, kVrnDspSaveModeScene, nullptr));
    // Searching with the key in front and the closing quote behind requires the whole value to be
    // the named text, with nothing before or after it.
    EXPECT_NE(ReadBytes(again).find(kPropsKey + NamedText() + "\""), std::string::npos);
    VrnDspDbObjectClass *reloaded = Load(again);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(VrnDspDbPropsEqual(reloaded->OglProps, first));
    // Load() cleared the log, so these lines come from the second load, the one that reads named
    // entries.
    for (const auto &line : Log.Lines)
        EXPECT_LT(line.second, kKelmoLogWarning) << line.first;
}

TEST_F(SceneFileDisplayProps, TextThatDoesNotReadIsReportedAndKeepsTheDefaults)
{
    // Built for a polygon, the kind of the painted triangle, so the expected values follow the
    // class and are not repeated here as numbers.
    const VrnDspOglObjectPropsClass defaults(VP_OBJ_POLY, nullptr);
    // Each row checks one report, which is why the first text appears twice. In "4;1;0,0,0;" the
    // three values fill Shading, Visible and BFaceClr, so the report names the fourth member,
    // FFaceClr; Shading still has its default although a 4 was there to read.
    struct Case {
        const char *Props;
        const char *Report;
        int Level;
        int Shading;
    } cases[] = {
        // Named: good entries are taken, the others named in a warning.
        {"Shading 2;Visible maybe;Sparkle 3;", "\"Visible maybe\"", kKelmoLogWarning, 2},
        {"Shading 2;Visible maybe;Sparkle 3;", "\"Sparkle 3\"", kKelmoLogWarning, 2},
        {"Shading two;", "\"Shading two\"", kKelmoLogWarning, defaults.Shading.Value},
        // Positional, but cut short: nothing is taken.
        {"4;1;0,0,0;", "incomplete at \"FFaceClr\"", kKelmoLogError, defaults.Shading.Value},
        // Neither form.
        {"%%%", "not understood", kKelmoLogError, defaults.Shading.Value},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Props);
        FreshDatabase();
        // A fresh database has no scene, and SceneFileWith() needs one to insert the triangle
        // into. Scene is set again because the old pointer belongs to the database just replaced.
        Scene = Db->AddScene(std::make_unique<VrnDspDbObjectSceneClass>("Main"));
        Db->SetActiveScene(Scene);
        VrnDspDbObjectClass *loaded = Load(SceneFileWith(c.Props));
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(Reported(c.Report, c.Level));
        EXPECT_EQ(loaded->OglProps->Shading.Value, c.Shading);
        // Reading "maybe" as a number would give 0 and hide the object.
        EXPECT_EQ(loaded->OglProps->Visible.Value, defaults.Visible.Value) << "not zeroed";
    }
}

} // namespace
