// The object display-properties panel on the real main frame: its controls
// reach the objects' properties by id, the freeform box follows the object
// kind, the enabling rules, the fineness modes, colours, texture, attributes
// and the shading section of the active window's style.
#include <cstring>
#include <string>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "OglWindow.h"
#include "PropertyPanelGuiSupport.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspTestMode.h"
#include "VrnDspWxRefWidgets.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// Works the panel through its controls and reads the outcome from the objects, so a test compares
// two independent sides. Surface inserts an object and Open shows the panel on it; a control is
// then found by its numeric id and changed, and BoolOf or RealOf looks up the stored member by
// name in the object's OglProps. Which controls exist or are enabled depends on the object and on
// the view's style, so tests that change either one click 5100 and open a new panel. A panel
// pointer is not used after that click.
class ObjectDisplayPanelGuiTest : public PropertyPanelGuiTest
{
  protected:
    // A flat surface over the unit square at z = 0: a freeform object with U and V directions but
    // no W.
    VrnDspDbObjectClass *Surface(const char *Name)
    {
        return Insert(VPGenSrfObject(Name, CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr));
    }
    // Passes the object's own OglProps as the values to show, and flushes pending events so that
    // the caller sees a settled panel. The result is not checked here; callers assert that it is
    // not null.
    VrnDspPanelOpenGlObjClass *Open(VrnDspDbObjectClass *Object)
    {
        VrnDspPanelOpenGlObjClass *panel =
            Panels().OpenObjectOglPanel(false, {Object}, Object->OglProps, nullptr);
        Flush();
        return panel;
    }
    // A name that is not found, or a member of another type, also reads as false, so only an
    // expected true proves that the name exists.
    static bool BoolOf(VrnDspDbObjectClass *Object, const char *Name)
    {
        const auto *member = dynamic_cast<const VrnDspAnimatableBoolClass *>(Object->OglProps->FindMember(Name));
        return member != nullptr && member->Value != 0;
    }
    // The fallback of -1e300 lies far from the values the tests set, so a wrong name fails the
    // comparison instead of matching by chance, as 0 could.
    static double RealOf(VrnDspDbObjectClass *Object, const char *Name)
    {
        const auto *member = dynamic_cast<const VrnDspAnimatableRealClass *>(Object->OglProps->FindMember(Name));
        return member != nullptr ? member->Value : -1e300;
    }
};

// Each check box and real field reaches the member of its name on the
// panel's objects (a wrong property id would change another member).
TEST_F(ObjectDisplayPanelGuiTest, EachControlReachesItsPropertyOnTheObjects)
{
    VrnDspDbObjectClass *a = Surface("A");
    VrnDspDbObjectClass *b = Surface("B");
    // Both objects are edited but the values shown come from A. Reading B as well proves that a
    // change is written to each object, not just to the one that supplied the values.
    VrnDspPanelOpenGlObjClass *panel =
        Panels().OpenObjectOglPanel(false, {a, b}, a->OglProps, nullptr);
    ASSERT_NE(panel, nullptr);
    Flush();
    struct CheckRow {
        int Id;
        const char *Member;
    };
    // The rows run in order on one panel, and some controls are linked: turning "Solid" on also
    // turns polygons on. Moving a row can therefore change the state in which a later one starts.
    const CheckRow checks[] = {
        {17052, "DrwPgns"},   {17037, "DrwSolid"},  {17038, "DrwWrfrm"},   {17045, "DrwPts"},
        {17058, "DrwSIsos"},  {17059, "DrwCtMsh"},  {17063, "ClipPoles"},  {17066, "DrwOrient"},
        {17053, "DrwBndry"},  {17050, "DrwShdw"},   {17051, "DrwRflctn"},  {17054, "DrwSilh"},
        {17055, "DrwDiscnt"}, {17056, "DrwIEdge"},  {17061, "DrwCont"},    {17060, "DrwIsoph"},
        {17057, "DrwKnotLns"}, {17042, "DrwVNrml"}, {17043, "DrwPNrml"},   {17044, "RvrsNrml"},
        {17046, "DrwBBox"},   {17048, "DrwBBSolid"}, {17047, "DrwBBWrfrm"}, {17062, "SbtrctBlnd"},
    };
    for (const CheckRow &row : checks) {
        auto *box = Control<wxCheckBox>(panel, row.Id);
        ASSERT_NE(box, nullptr) << row.Id;
        // A cross-cast: the check box must also be a VrnDspWxRefWidgetClass, so a plain check box
        // with the right id fails.
        EXPECT_NE(dynamic_cast<VrnDspWxRefWidgetClass *>(box), nullptr) << row.Id;
        // Taking the opposite of what the box shows makes each step a real change, whatever the
        // default is.
        const bool on = !box->GetValue();
        if (row.Id == 17037 && !on)
            continue; // unchecking "Solid" is covered by the polygons rule
        Check(panel, row.Id, on);
        EXPECT_EQ(BoolOf(a, row.Member), on) << row.Member;
        EXPECT_EQ(BoolOf(b, row.Member), on) << row.Member;
    }
    struct RealRow {
        int Id;
        const char *Member;
        double Value;
    };
    // The stored number must equal the entered one, so a value here has to lie within its field's
    // limits; one outside would be altered, as 0 becomes 1 in field 17085 of the shading test.
    const RealRow reals[] = {
        {17017, "ObjTransp", 0.25}, {17081, "SpclPwr", 16},  {17082, "SpclInt", 0.5},
        {17025, "PlnZOff", 0.002},  {17021, "NumIsosU", 7},  {17022, "NumIsosV", 9},
        {17026, "PlgnFnns", 0.5},   {17024, "PllnFnns", 0.3}, {17027, "CntrsXDir", -1},
        {17029, "CntrsZDir", 2},    {17030, "CntrsNum", 5},  {17032, "IsophYDir", 3},
        {17034, "IsophNum", 4},     {17019, "NrmlLen", -2},  {17049, "BBTransp", 0.75},
        {17018, "PtSize", 3},       {17020, "LineWidth", 2.5},
    };
    for (const RealRow &row : reals) {
        VrnDspWxRefRealSpinCtrl *field = panel->RealField(row.Id);
        ASSERT_NE(field, nullptr) << row.Id;
        field->SetValue(row.Value);
        EXPECT_DOUBLE_EQ(RealOf(a, row.Member), row.Value) << row.Member;
        EXPECT_DOUBLE_EQ(RealOf(b, row.Member), row.Value) << row.Member;
    }
    // The index of the choice is itself the stored value: entry 2 gives Shading 2.
    Choose(panel, 17039, 2);
    EXPECT_EQ(a->OglProps->Shading.Value, 2);
    EXPECT_EQ(panel->FindWindow(17017)->GetToolTipText(),
              "Selects the transparency level of the object.\nSet to zero to disable.");
}

TEST_F(ObjectDisplayPanelGuiTest, TheFreeformBoxFollowsTheObjectKind)
{
    // V and W tell whether the controls of those directions are enabled. They are compared only
    // when Box is true, so their values in the polygon row have no effect.
    struct Case {
        VPObjectStruct *Kernel; // null: the defaults panel
        bool Box, V, W;
    };
    const Case cases[] = {
        {VPGenSrfObject("S", CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr), true, true, false},
        {VPGenCrvObject("C", BzrCrvNew(2, CAGD_PT_E3_TYPE), nullptr), true, false, false},
        {VPGenPolyObject("P", nullptr, nullptr), false, false, false},
        {nullptr, true, true, true},
    };
    for (const Case &c : cases) {
        VrnDspPanelOpenGlObjClass *panel =
            c.Kernel != nullptr ? Open(Insert(c.Kernel)) : Panels().OpenDefaultOglPanel();
        ASSERT_NE(panel, nullptr);
        const std::string what = c.Kernel != nullptr ? VPGetObjectName(c.Kernel) : "defaults";
        // The isoline check box 17058 stands for the whole freeform box: it exists only when the
        // box does.
        EXPECT_EQ(panel->FindWindow(17058) != nullptr, c.Box) << what;
        if (c.Box) {
            EXPECT_TRUE(panel->FindWindow(17021)->IsEnabled()) << what;
            EXPECT_EQ(panel->FindWindow(17022)->IsEnabled(), c.V) << what;
            EXPECT_EQ(panel->FindWindow(17023)->IsEnabled(), c.W) << what;
            EXPECT_EQ(panel->FindWindow(17064)->IsEnabled(), c.W) << what;
        }
        // Ends this panel, so that the next kind is shown in a newly built one.
        Click(panel, 5100);
    }
}

TEST_F(ObjectDisplayPanelGuiTest, LinkedControlsIsolinesSidesPolygonsAndFineness)
{
    VrnDspDbObjectClass *surface = Surface("S");
    VrnDspPanelOpenGlObjClass *panel = Open(surface);
    ASSERT_NE(panel, nullptr);

    // "All": one isoline count sets the three.
    Check(panel, 17065, true);
    panel->RealField(17021)->SetValue(12);
    // NumIsosW becomes 12 too, although a surface has no W direction and its W field is disabled.
    for (const char *member : {"NumIsosU", "NumIsosV", "NumIsosW"})
        EXPECT_DOUBLE_EQ(RealOf(surface, member), 12.0) << member;

    // One side always stays drawn.
    Check(panel, 17041, false);
    // 17041 is the front side and 17040 the back. Turning the front off forces the back on, and
    // turning the front on again leaves the back as it is, so both end up drawn.
    EXPECT_TRUE(Control<wxCheckBox>(panel, 17040)->GetValue());
    EXPECT_FALSE(BoolOf(surface, "DrwFFace"));
    EXPECT_TRUE(BoolOf(surface, "DrwBFace"));
    Check(panel, 17041, true);
    EXPECT_TRUE(BoolOf(surface, "DrwFFace"));
    EXPECT_TRUE(BoolOf(surface, "DrwBFace"));

    // Polygons off disables what draws them; reopened, only the three.
    Check(panel, 17052, true);
    // Polygons were turned on just before, so this is a real change whatever the default was.
    Check(panel, 17052, false);
    for (int id : {17037, 17038, 17045, 17042, 17043, 17044, 17009, 17010, 17004, 17005})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    Click(panel, 5100);
    // The new panel takes its state from the stored properties. Only "Solid", wireframe and points
    // start disabled; the other controls, disabled by the change itself, are enabled again.
    panel = Open(surface);
    ASSERT_NE(panel, nullptr);
    for (int id : {17037, 17038, 17045})
        EXPECT_FALSE(panel->FindWindow(id)->IsEnabled()) << id;
    for (int id : {17042, 17009})
        EXPECT_TRUE(panel->FindWindow(id)->IsEnabled()) << id;
    // "Solid" on turns polygons on too.
    Check(panel, 17037, true);
    EXPECT_TRUE(Control<wxCheckBox>(panel, 17052)->GetValue());

    // The bounding-box box enables its options.
    Check(panel, 17046, false);
    EXPECT_FALSE(panel->FindWindow(17047)->IsEnabled());
    EXPECT_FALSE(panel->RealField(17049)->IsEnabled());
    Check(panel, 17046, true);
    EXPECT_TRUE(panel->RealField(17049)->IsEnabled());

    // Fineness modes.
    auto *polygons = Control<wxButton>(panel, 17036);
    ASSERT_NE(polygons, nullptr);
    // The button's label names the mode in force and a click switches it. Starting from "Optimal"
    // makes the next click lead to "Uniform" whatever the default is.
    if (polygons->GetLabel() != "Optimal")
        Click(panel, 17036);
    Click(panel, 17036);
    EXPECT_EQ(polygons->GetLabel(), "Uniform");
    // A switch of mode replaces the fineness with that mode's own number: 20 with PgnOAprx off for
    // "Uniform", 0.005 with it on for "Optimal".
    EXPECT_DOUBLE_EQ(panel->RealField(17026)->GetRealValue(), 20.0);
    EXPECT_DOUBLE_EQ(RealOf(surface, "PlgnFnns"), 20.0);
    EXPECT_FALSE(BoolOf(surface, "PgnOAprx"));
    Click(panel, 17036);
    EXPECT_EQ(polygons->GetLabel(), "Optimal");
    EXPECT_DOUBLE_EQ(RealOf(surface, "PlgnFnns"), 0.005);
    EXPECT_TRUE(BoolOf(surface, "PgnOAprx"));
}

TEST_F(ObjectDisplayPanelGuiTest, ColoursTextureAndAttributes)
{
    VrnDspDbObjectClass *surface = Surface("S");
    // Must be set before the panel opens: the two "intensity" names counted below depend on it.
    AttrSetStrAttrib(&surface->KernelObj->Attr, "intensity", "0.5");
    VrnDspPanelOpenGlObjClass *panel = Open(surface);
    ASSERT_NE(panel, nullptr);

    // A chosen colour is stored opaque.
    VrnDspTestMode::QueueAnswer("10, 20, 30");
    Click(panel, 17002);
    EXPECT_EQ(surface->OglProps->FFaceClr.Red, 10);
    EXPECT_EQ(surface->OglProps->FFaceClr.Blue, 30);
    EXPECT_EQ(surface->OglProps->FFaceClr.Alpha, 255);

    // Texture: backslashes become slashes; an empty name removes it.
    Control<wxCheckBox>(panel, 17072)->SetValue(false);
    Control<wxTextCtrl>(panel, 17069)->ChangeValue("img\\wood.png");
    Click(panel, 17073);
    const VornAttribStruct *texture = surface->FindAttribute("ptexture");
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->U.Str, "img/wood.png, S 1.000000 1.000000");
    Control<wxTextCtrl>(panel, 17069)->ChangeValue("");
    Click(panel, 17073);
    EXPECT_EQ(surface->FindAttribute("ptexture"), nullptr);

    // The object's own "intensity" is listed after the fixed one.
    auto *names = Control<wxChoice>(panel, 17075);
    ASSERT_NE(names, nullptr);
    // Counted in a loop because a search by name would stop at the first match and could not tell
    // one entry from two.
    int intensities = 0;
    for (unsigned i = 0; i < names->GetCount(); i++)
        intensities += names->GetString(i) == "intensity" ? 1 : 0;
    EXPECT_EQ(intensities, 2);

    // "New" with a listed name selects it and adds none; an empty name is refused.
    const unsigned count = names->GetCount();
    VrnDspTestMode::QueueAnswer("transp");
    Click(panel, 17078);
    EXPECT_EQ(names->GetCount(), count);
    EXPECT_EQ(names->GetStringSelection(), "transp");
    // "width" is not listed yet, so the list grows by one. The object itself gets no such
    // attribute until 17080 is clicked with a type chosen.
    VrnDspTestMode::QueueAnswer("width");
    Click(panel, 17078);
    EXPECT_EQ(names->GetCount(), count + 1);
    // No type chosen: refused.
    Control<wxTextCtrl>(panel, 17077)->ChangeValue("3");
    Click(panel, 17080);
    EXPECT_NE(General().find("Must selected attribute type. Operation aborted."), std::string::npos);
    EXPECT_EQ(surface->FindAttribute("width"), nullptr);
    auto *type = Control<wxChoice>(panel, 17076);
    type->SetSelection(1); // Float
    Click(panel, 17080);
    const VornAttribStruct *width = surface->FindAttribute("width");
    ASSERT_NE(width, nullptr);
    // The text "3" is read through U.R because Float was chosen; the texture string above is read
    // through U.Str.
    EXPECT_DOUBLE_EQ(width->U.R, 3.0);
}

TEST_F(ObjectDisplayPanelGuiTest, TheShadingSectionFollowsTheActiveWindowsStyle)
{
    ASSERT_FALSE(Frame->Views().empty());
    gr::OglWindow *view = Frame->Views().front();
    VrnDspDbObjectClass *surface = Surface("S");
    // The style is set before the panel opens, since it decides which shading controls are built.
    // Style 0 has none of the sixteen ids from 17083 to 17098.
    view->Props().ShadingStyle.Value = 0;
    VrnDspPanelOpenGlObjClass *panel = Open(surface);
    ASSERT_NE(panel, nullptr);
    for (int id = 17083; id <= 17098; id++)
        EXPECT_EQ(panel->FindWindow(id), nullptr) << id;
    Click(panel, 5100);

    view->Props().ShadingStyle.Value = 1;
    panel = Open(surface);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->RealField(17085), nullptr);
    // Each style brings its own controls: style 1 has 17085 but not 17090, which belongs to style
    // 3.
    EXPECT_EQ(panel->FindWindow(17090), nullptr);
    panel->RealField(17085)->SetValue(0); // below the minimum
    // The entered 0 is raised to the minimum, and the object receives the corrected 1, not the
    // typed number.
    EXPECT_DOUBLE_EQ(RealOf(surface, "CrtnQntLvl"), 1.0);
    Click(panel, 5100);

    view->Props().ShadingStyle.Value = 3;
    // Set before opening, so that the radio box starts from it.
    surface->OglProps.Edit().LnDrwngUseFd.Value = 1;
    panel = Open(surface);
    ASSERT_NE(panel, nullptr);
    for (int id : {17090, 17091, 17092, 17093, 17094, 17097})
        EXPECT_NE(panel->RealField(id), nullptr) << id;
    for (int id : {17095, 17096, 17098})
        EXPECT_NE(panel->FindWindow(id), nullptr) << id;
    // The radio box runs opposite to the flag: LnDrwngUseFd 1 shows as entry 0, and choosing entry
    // 1 stores false.
    EXPECT_EQ(Control<wxRadioBox>(panel, 17098)->GetSelection(), 0);
    Choose(panel, 17098, 1);
    EXPECT_FALSE(BoolOf(surface, "LnDrwngUseFd"));
    // Compares just the first 22 characters, the length of the expected text, so the rest of the
    // tip may vary.
    EXPECT_EQ(panel->FindWindow(17094)->GetToolTipText().Left(22), "Set the far plane for ");
}

} // namespace
