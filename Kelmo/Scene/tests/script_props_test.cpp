// Script properties: display properties written as comment lines after a
// script, read back from the file and applied to the objects by name.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "BaseTestSupport.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspPickTestScene.h"
#include "VrnDspScriptProps.h"
#include "attr.h"

namespace {

// The id under which a kernel object carries its encoded display properties as a string.
constexpr int VRN_DSP_ATTR_OGL_PROPS = 484;
// The id of the integer mark of a hidden object. A visible object has no such attribute at all.
constexpr int VRN_DSP_ATTR_INVISIBLE = 367;

// Gives an object's display properties as text, the form in which the tests compare them. The
// encoder also returns a kernel object, which is freed at once because only the text is wanted.
std::string EncodedOf(const VrnDspDbObjectClass *Object)
{
    std::string text;
    VPFreeObject(VrnDspDbEncodeProps(Object, &text));
    return text;
}

// The text after a first line, as a script file in Folder.
std::string WriteScript(const TempFolder &Folder, const std::string &Text)
{
    const std::filesystem::path path = std::filesystem::path(Folder.Path) / "props.vrn";
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << "a = 1;\n" << Text;
    return path.string();
}

class ScriptPropsTest : public SceneFixture
{
};

TEST(ScriptPropsText, TheKeyMatchesOnlyAWholeNameAtTheLineStart)
{
    // Four property lines make three records, because a record runs up to its "##" and the two Box
    // lines share one. MyBox comes first so that a plain substring search for Box would wrongly
    // give "my".
    const std::string text = "x = box();\n#MyBox_OGL_OBJ_PROPS = \"my\";##\n"
                             "\n#Box_OGL_OBJ_PROPS = \"box\";\n#Box_invisible = true ;##\n"
                             "\n#Def_Scene_OGL_OBJ_PROPS = \"scene\";##\n";
    std::vector<std::string> lines;
    VrnDspScriptPropsExtract(text, lines);
    ASSERT_EQ(lines.size(), 3u);

    struct Row {
        const char *Name;
        bool Found;
        const char *Value;
        bool Invisible;
    };
    // "Scene" and "ox" are tails of names that do occur, and must not be found.
    const Row rows[] = {{"Box", true, "box", true},
                        {"MyBox", true, "my", false},
                        {"Def_Scene", true, "scene", false},
                        {"Scene", false, "", false},
                        {"ox", false, "", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        std::string value;
        bool invisible = false;
        EXPECT_EQ(VrnDspScriptPropsFind(lines, row.Name, &value, &invisible), row.Found);
        if (row.Found) {
            EXPECT_EQ(value, row.Value);
            EXPECT_EQ(invisible, row.Invisible);
        }
    }
}

TEST(ScriptPropsText, MalformedLinesAreSkippedWithoutReadingPastTheirEnd)
{
    std::vector<std::string> lines;
    // The first record lacks its closing quote and the second has no quotes, yet both end in "##"
    // and are extracted with the good one. The B line has no "##", so three records result. The
    // search for A must pass over two bad values to reach "good".
    VrnDspScriptPropsExtract("#A_OGL_OBJ_PROPS = \"unclosed;##\n#A_OGL_OBJ_PROPS = x;##"
                             "\n#A_OGL_OBJ_PROPS = \"good\";##\n#B_OGL_OBJ_PROPS = \"no end\";",
                             lines);
    ASSERT_EQ(lines.size(), 3u);
    std::string value;
    // Starts as true, so the check below proves that the search writes the flag even when the
    // record has no invisible line.
    bool invisible = true;
    ASSERT_TRUE(VrnDspScriptPropsFind(lines, "A", &value, &invisible));
    EXPECT_EQ(value, "good");
    EXPECT_FALSE(invisible);
    EXPECT_FALSE(VrnDspScriptPropsFind(lines, "B", &value, &invisible));
}

TEST_F(ScriptPropsTest, WrittenPropertiesComeBackOnAnObjectOfTheSameNameAndNotOnAnother)
{
    VrnDspDbObjectClass *box = AddTriangle("Box", 0.0);
    VrnDspDbObjectClass *myBox = AddTriangle("MyBox", 0.0);
    // Makes the encoded properties of MyBox differ from those of Box; otherwise a mix-up of the
    // two names would go unnoticed.
    myBox->OglProps.Edit().DrwSolid.Value = 0;
    box->SetVisible(0, false);
    // A hidden folder writes no line of its own; its child does.
    VrnDspDbObjectClass *folder = new VrnDspDbObjectClass(
        VPGenListObject("Folder", nullptr, nullptr), kVrnDspDbKindGeometry,
        Scene->GeomRoot.get(), true, false);
    Scene->GeomRoot->AddChild(folder, false);
    VrnDspDbObjectClass *inner = AddTriangle("Inner", 0.0, folder);

    std::string text;
    Scene->WriteScriptProps(&text);
    // The trailing underscore covers any property line of the folder, whatever the property is
    // called.
    EXPECT_EQ(text.find("#" + folder->GetName() + "_"), std::string::npos);
    EXPECT_NE(text.find("#" + box->GetName() + "_invisible = TRUE;"), std::string::npos);
    TempFolder scratch;
    const std::string path = WriteScript(scratch, text);

    // A second scene without these objects reads the file, so what it applies can come only from
    // the lines.
    VrnDspDbObjectSceneClass other("Other");
    ASSERT_TRUE(other.ReadScriptProps(path.c_str()));
    EXPECT_EQ(other.ScriptPropLines.size(), 4u); // the scene, Box, MyBox, Inner

    const double origin[3] = {0, 0, 0};
    // The copy is a point while Box is a triangle: the name alone decides which record applies.
    VPObjectStruct *copy = VPGenPtObject(box->GetName().c_str(), origin, nullptr);
    other.ApplyScriptProps(copy);
    // Stops the test on a missing attribute, as comparing a null pointer with a std::string is
    // undefined.
    ASSERT_NE(AttrIDGetObjectStrAttrib(copy, VRN_DSP_ATTR_OGL_PROPS), nullptr);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(copy, VRN_DSP_ATTR_OGL_PROPS), EncodedOf(box));
    // Shows that the match above could not have come from the record of MyBox.
    EXPECT_NE(EncodedOf(box), EncodedOf(myBox));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(copy, VRN_DSP_ATTR_INVISIBLE), 1);
    VPFreeObject(copy);

    // A list takes nothing of its own name but passes the lines on to its elements.
    VPObjectStruct *list = VPGenListObject("Loose", nullptr, nullptr);
    VPListObjectAppend(list, VPGenPtObject(inner->GetName().c_str(), origin, nullptr));
    other.ApplyScriptProps(list);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(list, VRN_DSP_ATTR_OGL_PROPS), nullptr);
    EXPECT_EQ(AttrIDGetObjectStrAttrib(VPListObjectGet(list, 0), VRN_DSP_ATTR_OGL_PROPS), EncodedOf(inner));
    // Inner was visible when written, so its element gets the properties but no mark, and the
    // query reports the value for a missing attribute.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(VPListObjectGet(list, 0), VRN_DSP_ATTR_INVISIBLE),
              VORN_ATTR_MISSING_INT);
    VPFreeObject(list);

    // The scene's own line applies to the scene.
    other.OglProps.Edit().DrwSolid.Value = !Scene->OglProps->DrwSolid.Value;
    // With a null object the lines are applied to the scene itself.
    other.ApplyScriptProps(nullptr);
    EXPECT_EQ(EncodedOf(&other), EncodedOf(Scene));
}

} // namespace
