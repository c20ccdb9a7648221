// Reading a function's parameters for it: objects found by name in the
// active scene (moved ones as a cached transformed copy, broken curves
// refused), the result named as its own parameter, values written back to a
// panel, choices, domains and the explicit polynomial parser.
#include <cctype>
#include <memory>

#include "BindingsTestSupport.h"
#include "HostFixturePlugin.h"
#include "ModelerTestSupport.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamAccess.h"
#include "VrnMdlrServices.h"
#include "cagd.h"
#include "geom.h"
#include "mvar.h"

namespace
{

// These values index both ParamPtr and the row's ParamObjType, so their order must match the words
// listed in SetUp. Inserting a value means inserting a word at the same place.
enum AccessParam { kName, kNumber, kPoint, kCurve, kSurface, kAnyObject, kChoice, kInteger };

// Gives the host the address of each variable it fills or reads. The variable's type has to suit
// the parameter's type word, since the pointers themselves carry no type: kPoint leads to three
// doubles, kInteger to one int. kName is not set here.
class AccessData : public VrnMdlrLclDataClass
{
  public:
    explicit AccessData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[kNumber] = &Number;
        ParamPtr[kPoint] = Point;
        ParamPtr[kCurve] = &Curve;
        ParamPtr[kSurface] = &Surface;
        ParamPtr[kAnyObject] = &AnyObject;
        ParamPtr[kChoice] = &Choice;
        ParamPtr[kInteger] = &Integer;
    }
    double Number = 0.0;
    double Point[3] = {};
    VrnMdlrObjectParam Curve, Surface, AnyObject;
    VrnMdlrSelectionParam Choice;
    int Integer = 0;
};

// The guard keeps the existing data when the function is called again for the same record; without
// it, values set by a test would be replaced.
void AccessFunction(VrnMdlrFuncInfoStruct *FI)
{
    if (FI->_LclData == nullptr)
        FI->LclData(new AccessData(FI));
}

// A panel whose controls show fixed numbers and points and that records
// what the host writes into it.
class FakePanel : public VrnMdlrPanelInterface
{
  public:
    // Attaches itself to the record on construction and detaches on destruction, so the record
    // must still exist when the panel goes.
    explicit FakePanel(VrnMdlrFuncInfoStruct *FI) : FI(FI) { FI->Panel = this; }
    ~FakePanel() override { FI->Panel = nullptr; }
    VrnMdlrFuncInfoStruct *Record() override { return FI; }
    // Only numbers and points are written to Value. For other kinds Value stays untouched and just
    // the type word is returned.
    VrnMdlrExprType GetParamControl(int Index, void *Value) override
    {
        const VrnMdlrExprType word = FI->FuncTbl->ParamObjType[Index];
        if (word == VRN_MDLR_NUMERIC_EXPR)
            *static_cast<double *>(Value) = ShownNumber;
        else if (word == VRN_MDLR_POINT_EXPR)
            std::copy(ShownPoint, ShownPoint + 3, static_cast<double *>(Value));
        return word;
    }
    void SetParamControl(int Index, const void *) override { Writes.push_back(Index); }
    bool OptionOn(VrnMdlrPanelOption) const override { return false; }
    double PointSize() const override { return Size; }
    // Returns the previous state, as a caller needs it to restore the setting, and logs each
    // request so a test can check the order of the switches.
    bool SetUpdatesEnabled(bool Enabled) override
    {
        // Writing a control while updates are on would run the function.
        UpdatesSeen.push_back(Enabled);
        const bool was = UpdatesOn;
        UpdatesOn = Enabled;
        return was;
    }
    void Update(bool, int, int) override {}
    int GetPreviewGeometry(VPObjectStruct *[2]) override { return 0; }
    void RunFunc(int) override {}

    VrnMdlrFuncInfoStruct *FI;
    double ShownNumber = 0.0;
    double ShownPoint[3] = {};
    double Size = 1.0;
    bool UpdatesOn = false;
    std::vector<bool> UpdatesSeen;
    std::vector<int> Writes;
};

class ParamAccessTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        _KelmoMdlrDllExtensionsRegister(&Flag, &Flag, VrnMdlrServiceTable());
        VrnMdlrFuncTableStruct *rows = Rows.Group({"VRN_MDLR_ACCESS"}, AccessFunction);
        VrnMdlrFuncTableStruct &row = rows[0];
        row.DefaultName = "Access";
        const VrnMdlrExprType words[] = {VRN_MDLR_STRING_EXPR, VRN_MDLR_NUMERIC_EXPR,
                                         VRN_MDLR_POINT_EXPR,  VRN_MDLR_CURVE_EXPR,
                                         VRN_MDLR_SURFACE_EXPR, VRN_MDLR_GEOMETRY_EXPR,
                                         VRN_MDLR_SELECT_EXPR, VRN_MDLR_INTEGER_EXPR};
        row.NumParams = static_cast<int>(std::size(words));
        std::copy(std::begin(words), std::end(words), row.ParamObjType);
        // Registration comes before the record is made, because the record is created from the
        // row's Id, and the local data can only be made once there is a record.
        ASSERT_TRUE(VrnMdlrRegistry().Register(rows, 1, "Access", nullptr, 1082));
        Record = std::make_unique<VrnMdlrScopedFuncInfo>(static_cast<int>(row.Id), nullptr);
        VrnMdlrMakeLocalData(Record->Get());
        VrnDspSetBindingsFrame(&Frame);
    }
    void TearDown() override
    {
        VrnDspSetBindingsFrame(nullptr);
        // The panel goes before the record: its destructor writes to the record's Panel field.
        Panel.reset();
        Record.reset();
    }

    VrnMdlrFuncInfoStruct *FI() { return Record->Get(); }
    // The cast holds because AccessFunction, the only function in the table, creates AccessData.
    AccessData &Data() { return *static_cast<AccessData *>(FI()->_LclData); }
    // Replaces the panel kept in the fixture, which owns it; a reference from an earlier call is
    // no longer valid afterwards.
    FakePanel &OpenPanel()
    {
        Panel = std::make_unique<FakePanel>(FI());
        return *Panel;
    }
    VrnDspDbObjectClass *AddToScene(VPObjectStruct *Obj)
    {
        return SceneDb.AddGeometry(Obj);
    }
    // The parameter owns its name as a Vorn allocation, so the old one is freed and a new copy
    // made rather than a pointer into the std::string stored.
    static void SetName(VrnMdlrObjectParam &Param, const std::string &Name)
    {
        VornFree(Param.Name);
        Param.Name = VornStrdup(Name.c_str());
    }
    // The display name of the object the scene made for Obj (its kernel name
    // with the object's id).
    static std::string NameOf(const VPObjectStruct *Obj) { return VPGetObjectName(Obj); }
    // The cast to unsigned char matters: std::tolower is undefined for negative char values other
    // than EOF.
    static std::string Lower(std::string Text)
    {
        for (char &c : Text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return Text;
    }

    ScopedTestMode TestMode{true};
    ScopedEcho Echo{0};
    InstalledRecordingFrame Log;
    RecordingBindingsFrame Frame;
    FixtureRows Rows;
    ScopedRegistry Fresh;
    ScopedSceneDb SceneDb;
    std::unique_ptr<VrnDBClass> &Db = SceneDb.Db;
    VrnDspDbObjectSceneClass *&Scene = SceneDb.Scene;
    std::unique_ptr<VrnMdlrScopedFuncInfo> Record;
    std::unique_ptr<FakePanel> Panel;
    bool Flag = false;
};

TEST_F(ParamAccessTest, ObjectParametersAreFoundByNameAndGiveTheirGeometry)
{
    CagdCrvStruct *circle = BspCrvCreateUnitPCircle();
    VPObjectStruct *curve = VPGenCRVObject(circle);
    VPSetObjectName(curve, "C1");
    AddToScene(curve);
    const double centre[3] = {0, 0, 0};
    VPObjectStruct *sphere = VPGenSRFObject(PrimGenSPHERESrf(centre, 1));
    VPSetObjectName(sphere, "S1");
    AddToScene(sphere);
    OpenPanel();

    SetName(Data().Curve, Lower(NameOf(curve))); // names are matched without regard to case
    SetName(Data().Surface, NameOf(sphere));
    // No scene object has this name. The call as a whole returns null, yet the curve and surface
    // are still resolved, and the unmatched name is kept.
    SetName(Data().AnyObject, "NONE");
    EXPECT_EQ(VrnMdlrGetInputParameters(FI()), nullptr); // an object is missing
    // The parameter points at the scene object's own curve, not at a copy, so it must not be freed
    // through the parameter.
    EXPECT_EQ(Data().Curve.Obj, curve->U.Crvs);
    EXPECT_EQ(Data().Surface.Obj, sphere->U.Srfs);
    EXPECT_STREQ(Data().AnyObject.Name, "NONE");

    SetName(Data().AnyObject, NameOf(sphere));
    EXPECT_EQ(VrnMdlrGetInputParameters(FI()), FI()->_LclData);
    EXPECT_EQ(Data().AnyObject.Obj, sphere); // the kernel object for a general object

    // A curve parameter naming a surface is cleared, name and all.
    SetName(Data().Curve, NameOf(sphere));
    // The call succeeds although the object has the wrong type: the parameter simply ends up
    // empty. This differs from an unknown name, which stays in place.
    EXPECT_TRUE(VrnMdlrGetInputParameter(FI(), kCurve, &Data().Curve, 0));
    EXPECT_EQ(Data().Curve.Name, nullptr);
    EXPECT_EQ(Data().Curve.Obj, nullptr);
}

TEST_F(ParamAccessTest, TheResultCannotBeItsOwnParameter)
{
    VPObjectStruct *curve = VPGenCRVObject(BspCrvCreateUnitPCircle());
    VPSetObjectName(curve, "C1");
    AddToScene(curve);
    // The record owns ResultName, so it is freed before being replaced. The lower-case spelling
    // shows that the comparison with the parameter ignores case, and the message quotes this
    // spelling.
    VornFree(FI()->ResultName);
    FI()->ResultName = VornStrdup(Lower(NameOf(curve)).c_str());
    SetName(Data().Curve, NameOf(curve));
    // A clash with the result makes the read itself fail, unlike a wrong type, which clears the
    // parameter and returns true.
    EXPECT_FALSE(VrnMdlrGetInputParameter(FI(), kCurve, &Data().Curve, 0));
    ASSERT_FALSE(Frame.StatusTexts.empty());
    EXPECT_EQ(Frame.StatusTexts.back(), "[Label of VRN_MDLR_ACCESS]: \"" + Lower(NameOf(curve)) +
                                            "\" is both a parameter and the resulting object.");
}

TEST_F(ParamAccessTest, BrokenCurvesAreRefusedWithTheReason)
{
    struct Case {
        const char *Name;
        bool BreakKnots;
        bool Degenerate;
        const char *Message;
    };
    const Case cases[] = {
        {"BAD_KNOTS", true, false, "Invalid knot sequence in curve - ignored. "},
        {"DOT", false, true, "Zero length curve detected and ignored. "},
    };
    for (const Case &c : cases) {
        CagdCrvStruct *circle = BspCrvCreateUnitPCircle();
        if (c.BreakKnots)
            circle->KnotVector[circle->Order + 1] = -10.0;
        if (c.Degenerate)
            for (int k = 1; k <= 3; k++)
                if (circle->Points[k] != nullptr)
                    std::fill(circle->Points[k], circle->Points[k] + circle->Length, 0.5);
        VPObjectStruct *curve = VPGenCRVObject(circle);
        VPSetObjectName(curve, c.Name);
        AddToScene(curve);
        SetName(Data().Curve, NameOf(curve));
        // A broken curve is treated like a wrong type: true is returned, name and object are
        // cleared, and the reason goes to the status line.
        EXPECT_TRUE(VrnMdlrGetInputParameter(FI(), kCurve, &Data().Curve, 0)) << c.Name;
        EXPECT_EQ(Data().Curve.Name, nullptr) << c.Name;
        EXPECT_EQ(Data().Curve.Obj, nullptr) << c.Name;
        ASSERT_FALSE(Frame.StatusTexts.empty());
        EXPECT_EQ(Frame.StatusTexts.back(), std::string("[Label of VRN_MDLR_ACCESS]: ") + c.Message);
    }
}

TEST_F(ParamAccessTest, AMovedObjectIsReadAsItsCachedTransformedCopy)
{
    const double origin[3] = {1, 0, 0};
    VPObjectStruct *point = VPGenPtObject("P1", origin, nullptr);
    VrnDspDbObjectClass *object = AddToScene(point);
    VornHmgnMatType move;
    MatGenMatTrans(0, 2, 0, move);
    // The move is kept as a matrix on the scene object; the point's own coordinates stay (1, 0,
    // 0).
    object->SetMatrix(move, false);

    SetName(Data().AnyObject, NameOf(point));
    ASSERT_TRUE(VrnMdlrGetInputParameter(FI(), kAnyObject, &Data().AnyObject, 0));
    auto *copy = static_cast<VPObjectStruct *>(Data().AnyObject.Obj);
    ASSERT_NE(copy, nullptr);
    // With a matrix set, the parameter gets a separate object whose y is 0 + 2 = 2, under the same
    // name as the original.
    ASSERT_NE(copy, point);
    EXPECT_EQ(copy->U.Pt[1], 2.0);
    EXPECT_EQ(NameOf(copy), NameOf(point));

    // The new matrix replaces the first one, so y becomes 5 and not 7.
    MatGenMatTrans(0, 5, 0, move);
    object->SetMatrix(move, false);
    ASSERT_TRUE(VrnMdlrGetInputParameter(FI(), kAnyObject, &Data().AnyObject, 0));
    // The cached record is refilled in place. A pointer kept from an earlier read stays valid but
    // now shows the new position.
    EXPECT_EQ(Data().AnyObject.Obj, copy); // the same record, fresh geometry
    EXPECT_EQ(copy->U.Pt[1], 5.0);
    // Neither read changed the source point, so the moves cannot add up in it.
    EXPECT_EQ(point->U.Pt[1], 0.0);
}

TEST_F(ParamAccessTest, WritingBackTouchesOnlyChangedControlsAndTurnsUpdatesOn)
{
    FakePanel &panel = OpenPanel();
    // The shown number 2.5 and point (1, 0, 0) equal the function's data below, so both count as
    // unchanged.
    panel.ShownNumber = 2.5;
    panel.ShownPoint[0] = 1;
    Data().Number = 2.5;
    Data().Point[0] = 1;
    Data().Integer = 4;
    EXPECT_TRUE(VrnMdlrSetInputParameters(FI()));
    // The name, the objects, the choice and the integer are always written;
    // the number and the point the panel already shows are not.
    EXPECT_EQ(panel.Writes,
              (std::vector<int>{kName, kCurve, kSurface, kAnyObject, kChoice, kInteger}));
    // Updates go off before the first write and on after the last. The panel started with them
    // off, so the final true is set outright and not restored from the earlier state.
    EXPECT_EQ(panel.UpdatesSeen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(panel.UpdatesOn);
    EXPECT_EQ(VrnMdlrIntermediateUpdates(), 1);

    panel.Writes.clear();
    Data().Number = 3;
    VrnMdlrSetInputParameters(FI());
    // Writes follow parameter order: kName is at position 0, so the changed number now appears at
    // position 1.
    EXPECT_EQ(panel.Writes[1], kNumber);

    // One control at a time, only with a panel and a parameter index.
    panel.Writes.clear();
    const double value = 7;
    EXPECT_TRUE(VrnMdlrSetInputParameter(FI(), kNumber, &value));
    // Valid indices run from 0 to VRN_MDLR_MAX_PARAMS - 1, so the limit itself and -1 are refused
    // and nothing reaches the panel.
    EXPECT_FALSE(VrnMdlrSetInputParameter(FI(), VRN_MDLR_MAX_PARAMS, &value));
    EXPECT_FALSE(VrnMdlrSetInputParameter(FI(), -1, &value));
    EXPECT_EQ(panel.Writes, (std::vector<int>{kNumber}));
    // A zeroed record has no panel to write to.
    VrnMdlrFuncInfoStruct noPanel{};
    EXPECT_FALSE(VrnMdlrSetInputParameter(&noPanel, kNumber, &value));
}

TEST_F(ParamAccessTest, ChoiceDataKeepsTheChosenItemsText)
{
    // Items are split at semicolons and counted from 0, so index 1 is "/a/sphere\cone". Only the
    // part after the last slash of either kind is kept, which gives "cone".
    VrnMdlrSetSelectionParamData(FI(), kChoice, 1, "C:\\icons\\box;/a/sphere\\cone;torus", nullptr);
    EXPECT_EQ(Data().Choice.Selected, 1);
    EXPECT_EQ(Data().Choice.OptionsChanged, 1);
    EXPECT_STREQ(Data().Choice.Text, "cone");
    // Null options leave the earlier list in place, so the new index is looked up among the same
    // three items.
    VrnMdlrSetSelectionParamData(FI(), kChoice, 7, nullptr, "icons");
    EXPECT_STREQ(Data().Choice.Text, "torus"); // past the end: the last item
    EXPECT_STREQ(Data().Choice.IconFolder, "icons");

    Data().Integer = 3;
    // kInteger is not a selection parameter, so the call leaves it alone instead of writing choice
    // data over an int.
    VrnMdlrSetSelectionParamData(FI(), kInteger, 1, "x;y", nullptr);
    EXPECT_EQ(Data().Integer, 3);
}

TEST_F(ParamAccessTest, DomainChecksReportTheDomain)
{
    CagdCrvStruct *circle = BspCrvCreateUnitPCircle();
    double tMin = 0, tMax = 0;
    ASSERT_TRUE(CagdCrvDomain(circle, &tMin, &tMax));
    struct Case {
        double T;
        bool Strict;
        bool Inside;
    };
    // The ends belong to the domain unless the check is strict: tMax passes the first case and
    // fails the second. The midpoint passes even when strict.
    const Case cases[] = {{tMax, false, true}, {tMax, true, false}, {tMin - 0.5, false, false},
                          {(tMin + tMax) / 2, true, true}};
    for (const Case &c : cases)
        EXPECT_EQ(VrnMdlrVerifyCurveDomain(FI(), "Cut", circle, c.T, c.Strict), c.Inside)
            << c.T << " " << c.Strict;
    // The last text comes from the third case, tMin - 0.5, because the fourth passes and reports
    // nothing.
    EXPECT_EQ(Frame.StatusTexts.back(),
              VrnDspFormatText("[Label of VRN_MDLR_ACCESS]: Cut: parameter (%lf) is not inside "
                               "curve's domain [%lf, %lf].",
                               tMin - 0.5, tMin, tMax));
    // This curve was never put in a scene, so the test must free it itself.
    CagdCrvFree(circle);

    const double centre[3] = {0, 0, 0};
    CagdSrfStruct *sphere = PrimGenSPHERESrf(centre, 1);
    double uMin, uMax, vMin, vMax;
    ASSERT_TRUE(CagdSrfDomain(sphere, &uMin, &uMax, &vMin, &vMax));
    // Passing kVrnMdlrInfinity for U skips the check in that direction; V at vMax passes because
    // the check is not strict.
    EXPECT_TRUE(VrnMdlrVerifySurfaceDomain(FI(), "At", sphere, kVrnMdlrInfinity, vMax, false));
    // U sits in the middle of its range, so V is what fails. A strict check words the message with
    // "interior" and round brackets, as the ends are excluded.
    EXPECT_FALSE(
        VrnMdlrVerifySurfaceDomain(FI(), "At", sphere, (uMin + uMax) / 2, vMax, true));
    EXPECT_EQ(Frame.StatusTexts.back(),
              VrnDspFormatText("[Label of VRN_MDLR_ACCESS]: At: V parameter (%lf) is not inside "
                               "surface's domain interior (%lf, %lf).",
                               vMax, vMin, vMax));
    CagdSrfFree(sphere);
}

TEST_F(ParamAccessTest, ExplicitPolynomialBecomesABezierMultivariate)
{
    // A is the first variable and B the second. At (0.5, 0.25) the value is 0.25 + 0.375 - 1 =
    // -0.375. The caller owns the result and frees it.
    MvarMVStruct *mv = VrnMdlrParseExplicitPolyForm(FI(), 2, "A^2 + 3*A*B - 1");
    ASSERT_NE(mv, nullptr);
    const double at[2] = {0.5, 0.25};
    EXPECT_NEAR(MvarMVEval(mv, at)[0], 0.25 + 3 * 0.125 - 1, 1e-12);
    MvarMVFree(mv);
    // Text that does not parse gives null rather than a partial result.
    EXPECT_EQ(VrnMdlrParseExplicitPolyForm(FI(), 2, "A +* ("), nullptr);
}

TEST_F(ParamAccessTest, PointWeightsAndRadiiFollowThePanelsPointSize)
{
    // The numbers follow radius = weight * point size / 10. Without a panel the size counts as 1,
    // giving 2 * 1 / 10 = 0.2; with size 4 it is 0.8.
    EXPECT_DOUBLE_EQ(VrnMdlrFFWeight2CircRadius(FI(), 2), 0.2);
    OpenPanel().Size = 4;
    EXPECT_DOUBLE_EQ(VrnMdlrFFWeight2CircRadius(FI(), 2), 0.8);
    // The inverse under the same size 4: 0.8 * 10 / 4 = 2, the weight started from.
    EXPECT_DOUBLE_EQ(VrnMdlrCircRadius2FFWeight(FI(), 0.8), 2);
}

} // namespace
