// Script lines of calls: every parameter kind as its argument, and the line
// of a menu control's call from the value the menu passed.
#include <cstring>

#include "HostFixturePlugin.h"
#include "ModelerTestSupport.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrResults.h"
#include "VrnMdlrScriptGen.h"
#include "VrnMdlrServices.h"

namespace
{

// Two rows are registered for the same function: one that MakeEveryKindRow gives a full set of
// parameters, and one that stands for a menu control. Each test then prepares a call record by
// hand, as a real call would leave it, and compares the text from VrnMdlrTakeScriptCall. The first
// test draws its arguments from the record's local data, the second from MenuValue.
class ScriptGenTest : public RegistryFixture
{
  protected:
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        VrnMdlrFuncTableStruct *rows =
            Rows.Group({"VRN_MDLR_EVERY_KIND", "VRN_MDLR_MENU_CONTROL"}, EveryKindFunction);
        // The parameters are put into the row before it is registered, and the ids are read from
        // the rows only after Register has succeeded.
        MakeEveryKindRow(rows[0]);
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 2, "Kinds", nullptr, 1082));
        Every = static_cast<int>(rows[0].Id);
        Menu = static_cast<int>(rows[1].Id);
    }

    ScopedRegistry Fresh;
    ScopedSceneDb SceneDb;
    int Every = 0, Menu = 0;
    bool Flag = false;
};

// The order matters: the local data must exist before FillEveryKind writes through it, and the
// object must be inserted before the line is taken, because its name becomes the left side of the
// assignment. Reals come out with six significant digits, so a third reads 0.333333.
TEST_F(ScriptGenTest, EveryParameterKindBecomesItsArgument)
{
    VrnMdlrScopedFuncInfo record(Every, nullptr);
    VrnMdlrMakeLocalData(record.Get());
    FillEveryKind(*static_cast<EveryKindData *>(record.Get()->_LclData));
    record.Get()->Event = VRN_MDLR_EVENT_OK;
    const double at[3] = {0, 0, 0};
    VrnMdlrInsertModelingFuncObj(record.Get(), VPGenPtObject("Ball", at, nullptr), false, false, 1,
                                 true, false);
    // A std::string must not be built from a null pointer, so the test stops here if no name was
    // recorded.
    ASSERT_NE(record.Get()->InsertedName, nullptr);
    const std::string name = record.Get()->InsertedName;
    // Texts are escaped the way the script language reads them; the file
    // keeps its whole path; the colour map and the animation player give none.
    EXPECT_EQ(VrnMdlrTakeScriptCall(Every, record.Get(), 0),
              name +
                  " = Kelmo_Every( 0.1, point( 1.5, -2, 0.001 ), -7, true, 1302, 1403, 2, 3, 4, 2, "
                  "1, \"say \\\"hi\\\" \\\\ there, friend\", \"\xc3\xa9t\xc3\xa9 \\\"\", "
                  "\"Sans \\\"Bold\\\"\", \"C:/models/a,b.vrn\", \"/tmp/x, y\", list( 1, 0, 1 ), "
                  "CRV\"2, list( 0.333333, -4 ), list(  vector( 1, 2, 3 ),  vector( 4, 5, 6 ) ), "
                  "list( \"alpha, beta\", \"back\\\\slash\" ),  ctlpt( P2, 0.5, 1, 2 ) , "
                  "list( C1, C 2 ) )");
}

TEST_F(ScriptGenTest, AMenuControlsCallCarriesTheValueItPassed)
{
    // Kind both selects how the value is stored and is passed on as the last argument of
    // VrnMdlrTakeScriptCall.
    struct Case {
        int Kind;
        const char *Argument;
    };
    const Case cases[] = {{VRN_MDLR_MENU_CHECKBOX, "true"}, {VRN_MDLR_MENU_INTEGER, "-5"},
                          {VRN_MDLR_MENU_REAL, "2.5"},      {VRN_MDLR_MENU_VECTOR, "vector( 1, 2, 3 )"},
                          {VRN_MDLR_MENU_TEXT, "\"Top\""}};
    for (const Case &c : cases) {
        // Value is raw storage, so typed values are copied in as bytes: 4 for the integer, 8 for
        // the real, 24 for the vector. The text is UTF-16 and is copied with its closing zero, 8
        // bytes for "Top".
        VrnDspActionArgStruct value{};
        const int32_t integer = -5;
        const double real = 2.5, vector[3] = {1, 2, 3};
        const char16_t text[] = u"Top";
        switch (c.Kind) {
        case VRN_MDLR_MENU_CHECKBOX: value.Value[0] = 1; break;
        case VRN_MDLR_MENU_INTEGER: std::memcpy(value.Value, &integer, sizeof integer); break;
        case VRN_MDLR_MENU_REAL: std::memcpy(value.Value, &real, sizeof real); break;
        case VRN_MDLR_MENU_VECTOR: std::memcpy(value.Value, vector, sizeof vector); break;
        default: std::memcpy(value.Value, text, sizeof text); break;
        }
        VrnMdlrScopedFuncInfo record(Menu, nullptr);
        record.Get()->MenuValue = &value;
        // Nothing was inserted in this call, so the line is a bare call with no name and equals
        // sign in front.
        EXPECT_EQ(VrnMdlrTakeScriptCall(Menu, record.Get(), c.Kind),
                  std::string("Kelmo_Label of VRN_MDLR_MENU_CONTROL( ") + c.Argument + " )");
        // The value lives on this round's stack and is only borrowed, so it is detached before the
        // record is destroyed.
        record.Get()->MenuValue = nullptr;
    }
}

} // namespace
