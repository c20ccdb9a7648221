// The analysis editor: the row parser, the save button, boundary rows
// coloured by validity, a click on a face adding its row, the export's error
// messages (one each) and a saved file read back.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "KelmoDllIGAProps.h"
#include "KelmoHarnessPanel.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrInputEvents.h"
#include "triv.h"

namespace
{

using KelmoIGA::ParseProps;

// Runs the parser over a table of rows, then checks the number, face and type readers at their
// edges: empty text, a leading zero, trailing letters and wrong case.
TEST(IGAProps, RowsParseAsThePanelReadsThem)
{
    // Props is what the map must hold even where Ok is false: a failed parse keeps the pairs read
    // before the bad piece.
    struct Case {
        const char *Row;
        bool Ok;
        std::map<std::string, std::string> Props;
    } cases[] = {
        {"obj = T1, face = u_min,type = fix,bc = xz, value = 2",
         true,
         {{"obj", "T1"}, {"face", "u_min"}, {"type", "fix"}, {"bc", "xz"}, {"value", "2"}}},
        {" \"OBJ\" = \" T 1 \" , TYPE=prescribe", true, {{"obj", "T 1"}, {"type", "prescribe"}}},
        {"id = 1, id = 2", true, {{"id", "2"}}},
        {"obj = T1,", false, {{"obj", "T1"}}}, // a trailing "," fails
        {"obj = T1, face", false, {{"obj", "T1"}}},
        {"", false, {}},
        {"a = \"\"", true, {{"a", ""}}},
    };
    // The map is made anew for each row, so that pairs from one case cannot show up in the next
    // comparison.
    for (const Case &c : cases) {
        std::map<std::string, std::string> props;
        EXPECT_EQ(ParseProps(c.Row, props), c.Ok) << c.Row;
        EXPECT_EQ(props, c.Props) << c.Row;
    }
    // Starts at -1 so that the 0 expected for empty text must have been written by PropInt.
    int v = -1;
    EXPECT_TRUE(KelmoIGA::PropInt("", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(KelmoIGA::PropInt("012", v));
    EXPECT_EQ(v, 12); // base 10, not octal
    EXPECT_FALSE(KelmoIGA::PropInt("12a", v));
    EXPECT_FALSE(KelmoIGA::PropInt("0x1", v));
    EXPECT_DOUBLE_EQ(KelmoIGA::PropNumber("abc"), 0.0);
    EXPECT_EQ(KelmoIGA::FaceCode("w_max"), 1542);
    EXPECT_EQ(KelmoIGA::FaceCode("U_MIN"), 1536); // values compare exactly
    EXPECT_EQ(KelmoIGA::BoundaryType("Fix"), 3);
    EXPECT_EQ(KelmoIGA::BoundaryType("prescribe"), 1);
}

// A B-spline (or Bezier) unit box at X0.
VPObjectStruct *BoxTV(double X0, bool Bezier = false)
{
    // Two control points and order 2 in each direction make a linear box, the smallest that has
    // six faces.
    TrivTVStruct *tv = Bezier ? TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE)
                              : TrivBspTVNew(2, 2, 2, 2, 2, 2, CAGD_PT_E3_TYPE);
    // A knot vector holds length plus order values, here 2 + 2 = 4. The values 0, 0, 1, 1 make
    // each parameter run from 0 to 1 and the box reach its corner points.
    if (!Bezier)
        for (int i = 0; i < 4; i++)
            tv->UKnotVector[i] = tv->VKnotVector[i] = tv->WKnotVector[i] = i < 2 ? 0 : 1;
    // The control points are the box corners, so u follows x, v follows y and w follows z. With X0
    // = 1 the indices 1, 1, 1 give the corner (2, 1, 1).
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                // Points[1] to Points[3] hold x, y and z.
                const int idx = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][idx] = X0 + i, tv->Points[2][idx] = j, tv->Points[3][idx] = k;
            }
    return VPGenTRIVARObject(tv);
}

// Gives each test a freshly loaded plug-in, an open panel and three boxes: Left and Right, which
// meet at x = 1, and a Bezier box apart from them at x = 3. A test fills widgets through SetFile
// and SetRows, then calls Changed to run the function on them.
class IGAPanel : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Left = Host.AddObject(BoxTV(0));
        Right = Host.AddObject(BoxTV(1));
        Bezier = Host.AddObject(BoxTV(3, true));
        Panel = Host.OpenPanel("VRN_MDLR_ISO_GEOM_ANALYSIS");
        ASSERT_NE(Panel, nullptr);
        // The process number keeps test processes that run at the same time from sharing files.
        Out = ::testing::TempDir() + "iga_" + std::to_string(::getpid()) + ".xml";
        Template = ::testing::TempDir() + "iga_" + std::to_string(::getpid()) + ".feb";
        // The stream is a temporary, closed at the end of this statement, so the template is
        // complete on disk before a test reads it. Control stands for a section the editor must
        // carry over untouched.
        std::ofstream(Template)
            << "<febio_spec version=\"2.5\"><Control><time_steps>7</time_steps></Control>"
               "<Material><material id=\"1\" name=\"Soft\" type=\"neo-Hookean\"><E>10</E>"
               "</material><material id=\"2\" name=\"Hard\" type=\"rigid body\"/></Material>"
               "</febio_spec>";
    }
    void TearDown() override
    {
        // A test that saves nothing leaves no such file; remove then merely fails, and its result
        // is not looked at.
        std::remove(Out.c_str());
        std::remove(Template.c_str());
    }

    void *Holder(int Index) { return Panel->Record()->LclData()->ParamPtr[Index]; }
    KelmoMdlrDllListValsClass *Table(int Index)
    {
        // The cast is not checked, so Index must be that of a list or table parameter: 3, 5, 6 or
        // 12.
        return static_cast<KelmoMdlrDllListValsClass *>(Holder(Index));
    }
    // Typed into the file field: the panel hands it to the function.
    void SetFile(int Index, const std::string &Name) { ASSERT_TRUE(Panel->SetText(Index, Name)); }
    // The function run as after a change of parameter Index (row Row).
    void Changed(int Index, int Row = -1)
    {
        // The function learns what changed from these two fields, so they are set before the event
        // is sent. A Row of -1 stands for no row.
        Panel->Record()->IntermediateWidgetMajor = Index;
        Panel->Record()->IntermediateWidgetMinor = Row;
        ASSERT_TRUE(Panel->Press(VRN_MDLR_EVENT_INTERMEDIATE));
    }
    void SetRows(int Index, std::initializer_list<const char *> Rows)
    {
        // Emptied first, so the rows replace the old ones. This does not run the function; a
        // Changed call must follow where it has to see them.
        Table(Index)->Reset(0, VRN_MDLR_NO_EXPR);
        int i = 0;
        for (const char *r : Rows)
            Table(Index)->Insert(i++, r);
    }
    // A field row selected and given its trivariates.
    void Field(int Row, std::initializer_list<const char *> TVs)
    {
        // The order matters: the trivariate table belongs to the selected field, so the row is
        // chosen first, then the table filled, then its change reported.
        Changed(5, Row);
        SetRows(6, TVs);
        Changed(6);
    }
    std::vector<std::string> Errors() const { return Host.Messages(2); }

    KelmoPluginHarness Host;
    KelmoHarnessPanel *Panel = nullptr;
    // The names the host gave the boxes, used in rows to refer to them, and the paths of the two
    // files.
    std::string Left, Right, Bezier, Out, Template;
};

TEST_F(IGAPanel, SaveIsEnabledOnlyWithANonBlankName)
{
    EXPECT_FALSE(Panel->Enabled(14));
    // Spaces alone, and a quoted space, count as blank.
    for (const char *name : {"  ", "\" \"", "a.xml"}) {
        SetFile(13, name);
        // The run reports the prescribed value as changed, so the button has to follow the file
        // name whichever parameter caused the run.
        Changed(11);
        EXPECT_EQ(Panel->Enabled(14), std::string(name) == "a.xml") << name;
    }
}

TEST_F(IGAPanel, BoundaryRowsAreColouredByValidity)
{
    // The first two rows are valid. The others fail one by one through a trailing comma, a face in
    // upper case (code 1536), a type in the wrong case (3) and an object that does not exist. The
    // joined strings are temporaries that live until SetRows returns, long enough for it to insert
    // them.
    SetRows(12, {("obj = " + Left + ", face = u_min, type = fix, bc = xyz, value = 0").c_str(),
                 ("obj = " + Left + ", face = w_max, type = prescribe, bc = z, value = 1").c_str(),
                 ("obj = " + Left + ", face = u_min, type = fix,").c_str(),
                 ("obj = " + Left + ", face = U_MIN, type = fix").c_str(),
                 ("obj = " + Left + ", face = v_min, type = Fix").c_str(),
                 "obj = Nothing, face = v_min, type = fix"});
    // Row 0 is reported as the selected one, which the check for a displayed face at the end
    // relies on.
    Changed(12, 0);
    const bool valid[] = {true, true, false, false, false, false};
    for (int row = 0; row < 6; row++) {
        unsigned char rgb[3] = {0, 0, 0};
        ASSERT_TRUE(Panel->ListRowColour(12, row, rgb)) << row;
        // Pure red marks an invalid row.
        const bool red = rgb[0] == 255 && rgb[1] == 0 && rgb[2] == 0;
        EXPECT_EQ(!red, valid[row]) << row;
    }
    unsigned char fix[3], prescribe[3];
    Panel->ListRowColour(12, 0, fix);
    Panel->ListRowColour(12, 1, prescribe);
    EXPECT_FALSE(fix[0] == prescribe[0] && fix[1] == prescribe[1] && fix[2] == prescribe[2]);
    EXPECT_FALSE(Host.TempDisplayObjects().empty()); // the chosen face is shown
}

TEST_F(IGAPanel, AClickOnAFaceAddsThatFacesRow)
{
    // The view's pick of a trivariate carries the point, not its parameters.
    const struct {
        // Both points lie on Left, the unit box at the origin: z = 1 is its w_max face and x = 0
        // its u_min face. Modifiers is 2 for Ctrl, which adds a fix row, and 6 for Ctrl+Shift,
        // which adds a prescribe row.
        double Point[3];
        int Modifiers;
        const char *Face, *Type;
    } cases[] = {{{0.3, 0.6, 1.0}, 2, "face = w_max", "type = fix"},
                 {{0.0, 0.2, 0.7}, 6, "face = u_min", "type = prescribe"}};
    for (size_t i = 0; i < std::size(cases); i++) {
        VrnMdlrMouseEventStruct event{};
        event.Type = 1;
        event.Modifiers = cases[i].Modifiers;
        event.PObj = Host.SceneObject(Left);
        for (int k = 0; k < 3; k++)
            event.Coord[k] = cases[i].Point[k];
        ASSERT_NE(event.PObj, nullptr);
        Host.Mouse(event);
        // Each click appends one row and leaves the earlier ones, so the new row is the last.
        ASSERT_EQ(Table(12)->GetLength(), static_cast<int>(i + 1)) << cases[i].Face;
        const std::string row = Table(12)->GetString(static_cast<int>(i));
        EXPECT_NE(row.find("obj = " + Left), std::string::npos) << row;
        EXPECT_NE(row.find(cases[i].Face), std::string::npos) << row;
        EXPECT_NE(row.find(cases[i].Type), std::string::npos) << row;
    }
}

TEST_F(IGAPanel, EachExportFailureGivesOneMessage)
{
    // Each case has one fault: a material without an id, an id used twice, a field naming material
    // 9, a Bezier trivariate, and a field with no trivariates. The third message names the field
    // by its id 3, not by its row.
    struct Case {
        std::initializer_list<const char *> Materials;
        std::initializer_list<const char *> Fields;
        bool BezierInField, EmptyField;
        const char *Message;
    } cases[] = {
        {{"id = 1, name = a, type = t", "name = b"}, {"id = 1, material = 1"}, false, false,
         "Invalid Material Format name = b"},
        {{"id = 1, name = a, type = t", "id = 1, name = b, type = t"}, {"id = 1, material = 1"},
         false, false, "Material # 1 is duplicated"},
        {{"id = 1, name = a, type = t"}, {"id = 3, material = 9"}, false, false,
         "Field # 3 is using an undefined material"},
        {{"id = 1, name = a, type = t"}, {"id = 1, material = 1"}, true, false,
         "Bezier trivariates are not supported"},
        {{"id = 1, name = a, type = t"}, {"id = 1, material = 1"}, false, true,
         "Can't complete the IGA arrangement"},
    };
    SetFile(13, Out);
    for (const Case &c : cases) {
        // The host keeps earlier messages, so each case is judged by how many were added.
        const size_t before = Errors().size();
        SetRows(3, c.Materials);
        SetRows(5, c.Fields);
        if (!c.EmptyField)
            Field(0, {c.BezierInField ? Bezier.c_str() : Left.c_str()});
        else
            Field(0, {});
        // Reporting the button as changed is what starts the export.
        Changed(14);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), before + 1) << c.Message;
        EXPECT_NE(errors.back().find(c.Message), std::string::npos) << errors.back();
        EXPECT_EQ(std::fopen(Out.c_str(), "r"), nullptr) << c.Message; // nothing written
    }
}

TEST_F(IGAPanel, ASavedArrangementReadsBack)
{
    SetFile(1, Template);
    // Reading the template fills the material list; its attributes come first in a row, then the
    // child nodes such as E.
    Changed(1);
    ASSERT_EQ(Table(3)->GetLength(), 2);
    EXPECT_STREQ(Table(3)->GetString(0), "id = 1, name = Soft, type = neo-Hookean, E = 10");
    // The ids are out of order on purpose: the saved file must list field 2 before field 5.
    SetRows(5, {"id = 5, material = 2", "id = 2, material = 1"});
    Field(0, {Right.c_str()});
    Field(1, {Left.c_str()});
    SetRows(12, {("obj = " + Left + ", face = u_min, type = fix, bc = xyz, value = 0").c_str()});
    Changed(12);
    SetFile(13, Out);
    Changed(14);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
    std::ifstream in(Out);
    std::stringstream s;
    s << in.rdbuf();
    const std::string xml = s.str();
    EXPECT_NE(xml.find("<time_steps>7</time_steps>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<material id=\"1\" name=\"Soft\" type=\"neo-Hookean\">"), std::string::npos);
    // The tags are left open because more attributes follow the id.
    const size_t f2 = xml.find("<field id=\"2\""), f5 = xml.find("<field id=\"5\"");
    ASSERT_NE(f2, std::string::npos);
    ASSERT_NE(f5, std::string::npos);
    EXPECT_LT(f2, f5);
    // Left ends at x = 1, so a point with x = 2 can only come from Right. The search starts at
    // field 5, which holds it.
    EXPECT_NE(xml.find("<cp>2 1 1</cp>", f5), std::string::npos); // Right's corner, in field 5
    // The value given in the row is not written for a fix boundary.
    EXPECT_NE(xml.find("<fix trivariate=\"" + Left + "\" face=\"u_min\" bc=\"xyz\"/>"),
              std::string::npos);
}

} // namespace
