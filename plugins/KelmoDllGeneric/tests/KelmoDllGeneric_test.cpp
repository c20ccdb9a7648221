// The generic operations plug-in on the headless host: merge, split,
// convert, negate, duplicate, mirror (with the spatial selection), random
// colours and exploded views, checked against geometry computed here.
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllGenericMath.h"
#include "KelmoHarnessTexts.h"
#include "KelmoHarnessEvents.h"
#include "KelmoPluginHarness.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "prim.h"
#include "trim.h"

namespace
{

[[maybe_unused]] std::vector<std::string> BaseNames(const KelmoPluginHarness &Host)
{
    return KelmoHarnessBaseNames(Host);
}

using Vec = std::array<double, 3>;

std::vector<std::string> AllMessages(const KelmoPluginHarness &Host)
{
    return KelmoHarnessAllTexts(Host, 10);
}

// Counts messages that contain Part, not occurrences within one. Tests that call it repeatedly on
// one host compare running totals.
int CountLogged(const KelmoPluginHarness &Host, const std::string &Part)
{
    int count = 0;
    for (const std::string &text : AllMessages(Host))
        count += text.find(Part) != std::string::npos ? 1 : 0;
    return count;
}

// Each test gets its own host and its own name table. Objects go in through Add, and Run and Open
// then translate the plain names of a coding into the names the scene gave.
class GenericTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a host
        // without the plug-in.
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)) << ::testing::PrintToString(AllMessages(Host));
    }
    // The scene may hand back another name than the one asked for, so the given name is both
    // recorded for Coded and returned for tests that look for it in messages.
    std::string Add(VPObjectStruct *Obj, const char *Name)
    {
        VPSetObjectName(Obj, Name);
        const std::string given = Host.AddObject(Obj);
        // The quotes are part of both strings, so that replacing "C" cannot touch "C1" or "CUBE".
        Given.emplace_back(std::string("\"") + Name + "\"", "\"" + given + "\"");
        return given;
    }
    // The coding with the quoted names of added objects as the scene gave them.
    std::string Coded(std::string Coding) const
    {
        // The search goes on behind the text just put in. A given name that contains the base name
        // is therefore not replaced again, and the loop ends.
        for (const auto &[base, given] : Given)
            for (size_t at = Coding.find(base); at != std::string::npos;
                 at = Coding.find(base, at + given.size()))
                Coding.replace(at, base.size(), given);
        return Coding;
    }
    // Without a list of events the function gets a single OK; the tests that change an object's
    // attributes pass Apply instead.
    bool Run(const std::string &StrId, const std::string &Coding,
             const std::vector<int> &Events = {VRN_MDLR_EVENT_OK})
    {
        return Host.Run(StrId, Coded(Coding), Events);
    }
    bool Open(const std::string &StrId, const std::string &Coding)
    {
        return Host.Open(StrId, Coded(Coding));
    }
    KelmoPluginHarness Host;
    std::vector<std::pair<std::string, std::string>> Given;
};

VPObjectStruct *Line(Vec From, Vec To)
{
    return VPGenCRVObject(CagdMergePtPt2(From.data(), To.data()));
}

VPObjectStruct *Point(Vec P)
{
    return VPGenPTObject(&P[0], &P[1], &P[2]);
}

// Corner is the lowest corner of the cube. The primitive type is a setting of the library that
// outlasts the call, so it is set each time; the tests rely on getting six polygons, not surfaces
// or a model.
VPObjectStruct *Box(Vec Corner, double Size)
{
    PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    return PrimGenBOXObject(Corner.data(), Size, Size, Size);
}

// A bicubic-by-quadratic Bezier patch with no symmetry, so that any reversal shows.
CagdSrfStruct *Patch()
{
    CagdSrfStruct *srf = BzrSrfNew(4, 3, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++) {
            // Control points lie row by row with the U index running fastest: i = 3, j = 2 gives
            // 11, the last of the twelve.
            const int k = j * 4 + i;
            srf->Points[1][k] = i;
            srf->Points[2][k] = j * 1.5;
            // Coordinates start at Points[1], since slot 0 is for the weights of rational types.
            // The mixed term makes the height differ from corner to corner: i = 3, j = 2 gives 1.8
            // + 0.9 - 0.4 = 2.3.
            srf->Points[3][k] = 0.3 * i * j + 0.1 * i * i - 0.2 * j;
        }
    return srf;
}

Vec SrfAt(const CagdSrfStruct *Srf, double u, double v)
{
    Vec p{};
    CagdSrfEvalToE3(Srf, u, v, p.data());
    return p;
}

Vec CrvAt(const CagdCrvStruct *Crv, double t)
{
    Vec p{};
    CagdCrvEvalToE3(Crv, t, p.data());
    return p;
}

double Distance(const Vec &A, const Vec &B)
{
    return std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]);
}

GMBBBboxStruct BoxOf(const VPObjectStruct *Obj)
{
    GMBBBboxStruct box{};
    GMBBComputeBboxObject(Obj, &box, false);
    return box;
}

// Follows the Pnext links from the given curve; null counts as 0.
int ChainLength(const CagdCrvStruct *Crv)
{
    int n = 0;
    for (; Crv != nullptr; Crv = Crv->Pnext)
        n++;
    return n;
}

// Positive codes are for VPCoerceObjectTo, and the negative ones carry the order for the low order
// approximation. The last two rows, 22 and -1, must be refused.
TEST(GenericMathTest, ConvertOptionsMapToCodes)
{
    const std::pair<int, int> table[] = {{0, 1100}, {3, 1103}, {5, 1105}, {6, 5014}, {7, 5015},
                                         {8, 5016}, {9, 5010}, {10, 5013}, {11, 5012}, {12, 5011},
                                         {13, 7},   {14, 8},   {15, 12},  {16, 13},  {17, 17},
                                         {18, 16},  {19, 18},  {20, -3},  {21, -4},  {22, kGenericNoOption},
                                         {-1, kGenericNoOption}};
    for (auto [option, code] : table)
        EXPECT_EQ(KelmoGenericCoerceCode(option), code) << option;
}

TEST(GenericMathTest, ShiftsChannelsAndDominantAxis)
{
    const double left[3] = {-1, 0, 0}, right[3] = {1, 0, 0}, origin[3] = {0, 0, 0};
    const double up[3] = {0, 0, 1}, xDir[3] = {2, 0, 0}, zero[3] = {0, 0, 0};
    double shift[3];
    // Not directional: the shift is the way from the origin to the leaf times the scale, and the
    // direction passed in has no say.
    ASSERT_TRUE(KelmoGenericExplodeShift(false, left, origin, up, 1, shift));
    EXPECT_EQ((Vec{shift[0], shift[1], shift[2]}), (Vec{-1, 0, 0}));
    // The direction has length 2, but only its orientation may count: the leaf lies 1 along x, and
    // the scale 2 makes that 2.
    ASSERT_TRUE(KelmoGenericExplodeShift(true, right, origin, xDir, 2, shift));
    EXPECT_EQ((Vec{shift[0], shift[1], shift[2]}), (Vec{2, 0, 0}));
    // Directional along z: a leaf beside the centre on x does not move.
    ASSERT_TRUE(KelmoGenericExplodeShift(true, right, origin, up, 1, shift));
    EXPECT_EQ((Vec{shift[0], shift[1], shift[2]}), (Vec{0, 0, 0}));
    // A zero vector gives no direction to move along, so the call must report failure.
    EXPECT_FALSE(KelmoGenericExplodeShift(true, right, origin, zero, 1, shift));

    EXPECT_EQ(KelmoGenericColourChannel(255, 1), 255);
    // 201.9 * 0.5 is 100.95, and the expected 100 shows that the fraction is dropped, not rounded.
    EXPECT_EQ(KelmoGenericColourChannel(201.9, 0.5), 100);
    EXPECT_EQ(KelmoGenericColourChannel(180, 0), 0);

    // The second and third components tie in size. The earlier one is kept, with its sign, and the
    // others become 0.
    double v[3] = {0.5, -2, 2};
    KelmoGenericDominantAxis(v);
    EXPECT_EQ((Vec{v[0], v[1], v[2]}), (Vec{0, -2, 0}));
}

TEST_F(GenericTest, TwoCurvesAndAPointMergeIntoThreeCurvesOrOneThroughThePoint)
{
    Add(Line({0, 0, 0}, {1, 0, 0}), "C1");
    Add(Line({1, 0, 0}, {2, 1, 0}), "C2");
    Add(Point({3, 1, 0}), "P");
    ASSERT_TRUE(Run("VRN_MDLR_OBJS_MERGE", "G\"Three\";B0;O\"\";LO3,\"C1\",\"C2\",\"P\";B0;B1;B0;"))
        << ::testing::PrintToString(AllMessages(Host));
    // The coding names the result Three, but it is looked up in capitals.
    const VPObjectStruct *three = Host.Result("THREE");
    ASSERT_NE(three, nullptr) << ::testing::PrintToString(AllMessages(Host));
    ASSERT_EQ(three->ObjType, VP_OBJ_CURVE);
    ASSERT_EQ(ChainLength(three->U.Crvs), 3);
    // The inputs keep their order, so the third record is the point, turned into a curve with a
    // single control point.
    const CagdCrvStruct *pointCurve = three->U.Crvs->Pnext->Pnext;
    EXPECT_EQ(pointCurve->Length, 1);
    EXPECT_EQ(pointCurve->PType, CAGD_PT_E3_TYPE);
    EXPECT_EQ(CrvAt(pointCurve, 0), (Vec{3, 1, 0}));

    // The same inputs again; only the first flag after the list changes, and it asks for one
    // joined curve.
    ASSERT_TRUE(Run("VRN_MDLR_OBJS_MERGE", "G\"One\";B0;O\"\";LO3,\"C1\",\"C2\",\"P\";B1;B1;B0;"));
    const VPObjectStruct *one = Host.Result("ONE");
    ASSERT_NE(one, nullptr) << ::testing::PrintToString(AllMessages(Host));
    ASSERT_EQ(ChainLength(one->U.Crvs), 1);
    // The merged curve interpolates the point at one of its knots.
    const CagdCrvStruct *crv = one->U.Crvs;
    double nearest = 1e30;
    // There are Length + Order knots. Which of them belongs to the point depends on the
    // parametrisation, so the closest of them all is taken.
    for (int i = 0; i < crv->Length + crv->Order; i++)
        nearest = std::min(nearest, Distance(CrvAt(crv, crv->KnotVector[i]), {3, 1, 0}));
    EXPECT_LT(nearest, 1e-10);
    EXPECT_LT(Distance(CrvAt(crv, crv->KnotVector[0]), {0, 0, 0}), 1e-10);
}

TEST_F(GenericTest, MergeRefusesMixedHiddenAndTooFewInputs)
{
    Add(Box({0, 0, 0}, 1), "B");
    Add(Line({0, 0, 0}, {1, 0, 0}), "C");
    // A polygonal box and a curve are different kinds, so there is nothing to merge them into. The
    // message speaks of M, the name meant for the result.
    ASSERT_TRUE(Run("VRN_MDLR_OBJS_MERGE", "G\"M\";B0;O\"\";LO2,\"B\",\"C\";B0;B1;B0;"));
    EXPECT_EQ(CountLogged(Host, "Object \"M\"'s geometry is not homogeneous and cannot be merged."), 1)
        << ::testing::PrintToString(AllMessages(Host));

    VPObjectStruct *folder = VPGenLISTObject(nullptr);
    for (int i = 0; i < 2; i++) {
        VPObjectStruct *leaf = Line({0, double(i), 0}, {1, double(i), 0});
        // Both leaves are marked invisible, so the folder is not empty but offers nothing to
        // merge.
        AttrIDSetObjectIntAttrib(leaf, VORN_ATTR_ID_INVISIBLE, 1);
        VPListObjectAppend(folder, leaf);
    }
    // The message quotes the folder by the name the scene gave it, hence the use of what Add
    // returned.
    const std::string folderName = Add(folder, "F");
    ASSERT_TRUE(Run("VRN_MDLR_OBJS_MERGE", "G\"M\";B1;O\"F\";LO0;B0;B1;B0;"));
    EXPECT_EQ(CountLogged(Host, "No object found in \"" + folderName + "\" to merge.  Maybe object \"" +
                                    folderName + "\" is completely invisible?"),
              1)
        << ::testing::PrintToString(AllMessages(Host))
        << ::testing::PrintToString(AllMessages(Host));

    // One row: not enough; Cancel leaves one empty row.
    ASSERT_TRUE(Open("VRN_MDLR_OBJS_MERGE", "G\"M\";B0;O\"\";LO1,\"C\";B0;B1;B0;"));
    // Opened and called step by step, unlike Run, so that the record can still be looked at after
    // Cancel.
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_APPLY));
    EXPECT_EQ(CountLogged(Host, "Not enough objects to merge."), 1);
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_CANCEL));
    // ParamPtr is indexed by the fields after the result name: 1 is the flag, 2 the folder and 3
    // the list of objects.
    const auto *table =
        static_cast<KelmoMdlrDllListValsClass *>(Host.Record()->_LclData->ParamPtr[3]);
    EXPECT_EQ(table->GetLength(), 1);
    // None of the refused merges above may have left an object behind.
    EXPECT_EQ(Host.Result("M"), nullptr);
}

TEST_F(GenericTest, SplitNamesItsPiecesAfterTheResult)
{
    VPObjectStruct *curves = Line({0, 0, 0}, {1, 0, 0});
    // Two more segments are linked behind the first, so a single object holds a chain of three
    // curves.
    curves->U.Crvs->Pnext = CagdMergePtPt2(Vec{1, 0, 0}.data(), Vec{1, 1, 0}.data());
    curves->U.Crvs->Pnext->Pnext = CagdMergePtPt2(Vec{1, 1, 0}.data(), Vec{0, 1, 0}.data());
    Add(curves, "THREE");
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_SPLIT", "G\"OSplit\";O\"THREE\";"));
    const VPObjectStruct *list = Host.Result("OSPLIT");
    ASSERT_NE(list, nullptr) << ::testing::PrintToString(Host.SceneNames());
    ASSERT_EQ(list->ObjType, VP_OBJ_LIST_OBJ);
    for (int i = 0; i < 3; i++) {
        const VPObjectStruct *piece = VPListObjectGet(list, i);
        ASSERT_NE(piece, nullptr);
        // The scene may have added a suffix starting with "_@", which is cut off before comparing.
        // Without one, find gives npos and the whole name is kept. Case is ignored.
        EXPECT_STRCASEEQ(std::string(piece->ObjName).substr(0, std::string(piece->ObjName).find("_@")).c_str(),
                         ("OSplit_" + std::to_string(i + 1)).c_str());
        // A length of 1 shows that each piece was unlinked from the curves that followed it.
        EXPECT_EQ(ChainLength(piece->U.Crvs), 1);
    }
    // Three curves give the indices 0 to 2, so index 3 must find nothing.
    EXPECT_EQ(VPListObjectGet(list, 3), nullptr);
}

TEST_F(GenericTest, ConvertGivesTheOptionsKindOrPointType)
{
    Add(VPGenSRFObject(Patch()), "S");
    Add(Box({0, 0, 0}, 1), "B");
    CagdCrvStruct *arc = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double ctl[4][3] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    // The loops turn the table of points into one array per coordinate, again starting at
    // Points[1].
    for (int k = 0; k < 4; k++)
        for (int i = 0; i < 3; i++)
            arc->Points[i + 1][k] = ctl[k][i];
    Add(VPGenCRVObject(arc), "ARC");

    struct Case {
        const char *Object;
        int Option;
        int Kind;      // expected object kind, 0: nothing inserted
        int PointType; // expected point type of the first record, 0: not checked
    } cases[] = {{"S", 3, VP_OBJ_SURFACE, 1103},  {"S", 15, VP_OBJ_TRIMSRF, 0},
                 {"S", 17, VP_OBJ_MULTIVAR, 0},   {"S", 18, VP_OBJ_MODEL, 0},
                 {"ARC", 5, VP_OBJ_CURVE, 1105},  {"ARC", 17, VP_OBJ_MULTIVAR, 0},
                 {"ARC", 20, VP_OBJ_CURVE, 0},    {"B", 14, 0, 0},
                 {"ARC", 16, 0, 0}};
    int made = 0;
    // Results are named R0, R1 and on by their place in the table, refused cases included. The
    // checks below ask for R1 (surface to trimmed surface) and R6 (arc to order 3), so a new case
    // belongs at the end.
    for (const Case &c : cases) {
        const std::string name = "R" + std::to_string(made++);
        const std::string coding = "G\"" + name + "\";O\"" + c.Object + "\";s" +
                                   std::to_string(c.Option) + ";";
        // What Run returns is not checked, as the table also holds conversions that must fail; the
        // result object decides.
        Run("VRN_MDLR_OBJ_CONVERT", coding);
        const VPObjectStruct *result = Host.Result(name);
        if (c.Kind == 0) {
            EXPECT_EQ(result, nullptr) << coding;
            continue;
        }
        ASSERT_NE(result, nullptr) << coding << ::testing::PrintToString(AllMessages(Host));
        EXPECT_EQ(result->ObjType, c.Kind) << coding;
        if (c.PointType == 0)
            continue;
        // Only surface and curve rows of the table name a point type, so choosing between these
        // two is enough.
        const int type = result->ObjType == VP_OBJ_SURFACE ? result->U.Srfs->PType
                                                           : result->U.Crvs->PType;
        EXPECT_EQ(type, c.PointType) << coding;
    }

    // The trimmed surface is the surface over its whole domain.
    const VPObjectStruct *trimmed = Host.Result("R1");
    ASSERT_NE(trimmed, nullptr);
    const Vec before = SrfAt(Host.Result("S")->U.Srfs, 0.3, 0.7);
    EXPECT_LT(Distance(SrfAt(trimmed->U.TrimSrfs->Srf, 0.3, 0.7), before), 1e-12);

    // Quadratic pieces stay within the relative tolerance of the cubic.
    const VPObjectStruct *quadratic = Host.Result("R6");
    ASSERT_NE(quadratic, nullptr);
    const CagdCrvStruct *cubic = Host.Result("ARC")->U.Crvs;
    const int pieces = ChainLength(quadratic->U.Crvs);
    // One quadratic cannot follow this cubic closely enough, so the arc must have been cut.
    EXPECT_GT(pieces, 1);
    double worst = 0;
    int index = 0;
    for (const CagdCrvStruct *piece = quadratic->U.Crvs; piece != nullptr; piece = piece->Pnext) {
        // Order 3 means degree 2, as the code -3 of option 20 asks for.
        EXPECT_EQ(piece->Order, 3);
        // Pieces split [0, 1] into halvings; each follows its own stretch.
        for (int s = 0; s <= 8; s++) {
            // Each Bezier piece has its own domain from 0 to 1, whatever stretch of the arc it
            // covers, so the parameter cannot be compared with that of the cubic and the nearest
            // point is searched instead.
            const Vec p = CrvAt(piece, s / 8.0);
            double nearest = 1e30;
            // The nearest of 2001 samples is never closer than the curve itself, so sampling can
            // only overstate the error.
            for (int k = 0; k <= 2000; k++)
                nearest = std::min(nearest, Distance(p, CrvAt(cubic, k / 2000.0)));
            worst = std::max(worst, nearest);
        }
        index++;
    }
    // The arc spans 4 in x and rises to 1.5 in y at its middle; for z the control point's height 1
    // is taken. The root of 19.25 is about 4.387, so the limit is about 0.00443, with one percent
    // of slack.
    const double diagonal = std::sqrt(4 * 4 + 1.5 * 1.5 + 1 * 1.0);
    EXPECT_LT(worst, diagonal * 1e-3 * 1.01);
}

TEST_F(GenericTest, NegateReversesOrSwapsDirections)
{
    Add(VPGenSRFObject(Patch()), "S");
    // Without trimming curves the whole patch is kept. S and T hold separate patches with the same
    // numbers, so the surface of S serves as the reference for both.
    Add(VPGenTRIMSRFObject(TrimSrfNew(Patch(), nullptr, true)), "T");
    const CagdSrfStruct *original = Host.Result("S")->U.Srfs;
    // Equal indices reverse one direction, here V; the next run has different ones and swaps U
    // with V. The last gives 2 twice for a trimmed surface, which falls back to the first
    // parameter.
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_NEGATE", "G\"V\";O\"S\";I1;I1;"));
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_NEGATE", "G\"UV\";O\"S\";I0;I1;"));
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_NEGATE", "G\"TU\";O\"T\";I2;I2;"));
    const VPObjectStruct *v = Host.Result("V"), *uv = Host.Result("UV"),
                         *tu = Host.Result("TU");
    ASSERT_TRUE(v != nullptr && uv != nullptr && tu != nullptr);
    // The four corners and one point off the middle. At (0.3, 0.7) the three results must match
    // the original at (0.3, 0.3), (0.7, 0.3) and (0.7, 0.7), so no two operations can be mistaken
    // for each other.
    for (auto [a, b] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {0.3, 0.7}}) {
        EXPECT_LT(Distance(SrfAt(v->U.Srfs, a, b), SrfAt(original, a, 1 - b)), 1e-12);
        EXPECT_LT(Distance(SrfAt(uv->U.Srfs, a, b), SrfAt(original, b, a)), 1e-12);
        EXPECT_LT(Distance(SrfAt(tu->U.TrimSrfs->Srf, a, b), SrfAt(original, 1 - a, b)), 1e-12);
    }
    // Only the trimmed run may print this; the two surface runs handle their directions as asked.
    EXPECT_EQ(CountLogged(Host, "Only reverse along 1st parameter is supported and used for "
                                "trimmed surfaces."),
              1);
    bool warned = false;
    // The count above looks at all messages; this loop makes sure that the text came at level 1,
    // the one KelmoGenericNegate passes.
    for (const std::string &text : Host.Messages(1))
        warned = warned || text.find("Only reverse along") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(GenericTest, ScriptLineDuplicatesItsOwnCurveMovedByAVector)
{
    // The curve is a script variable only, never a scene object.
    VPObjectStruct *copy = Host.RunScript(
        "C = cbezier(list(ctlpt(E3, 0, 0, 0), ctlpt(E3, 1, 2, 0), ctlpt(E3, 2, 0, 1)));\n"
        "D = Kelmo_ODuplicate(C, vector(0.5, -1, 2));\n",
        "D");
    ASSERT_NE(copy, nullptr) << ::testing::PrintToString(AllMessages(Host));
    ASSERT_EQ(copy->ObjType, VP_OBJ_CURVE);
    // The script's control points plus (0.5, -1, 2): for example (1, 2, 0) becomes (1.5, 1, 2).
    const double expected[][3] = {{0.5, -1, 2}, {1.5, 1, 2}, {2.5, -1, 3}};
    ASSERT_EQ(copy->U.Crvs->Length, 3);
    for (int k = 0; k < 3; k++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(copy->U.Crvs->Points[c + 1][k], expected[k][c], 1e-12) << k << "," << c;
    VPFreeObject(copy);
}

TEST_F(GenericTest, DuplicateMovesAndMirrorReflectsKeepingFacesOut)
{
    Add(Box({0, 0, 0}, 1), "CUBE");
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_DUPLICATE", "G\"D\";O\"CUBE\";V0.2 0.2 0.2;"));
    const GMBBBboxStruct moved = BoxOf(Host.Result("D"));
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(moved.Min[i], 0.2, 1e-12);
        EXPECT_NEAR(moved.Max[i], 1.2, 1e-12);
    }
    // The plane is z = 1 although the normal has length 2, so the offset is measured along the
    // unit normal. Each z becomes 2 - z, which takes the cube from 0..1 to 1..2.
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_MIRROR", "G\"M\";O\"CUBE\";V0 0 2;R1;"));
    const VPObjectStruct *mirrored = Host.Result("M");
    ASSERT_NE(mirrored, nullptr);
    const GMBBBboxStruct box = BoxOf(mirrored);
    EXPECT_NEAR(box.Min[2], 1.0, 1e-12);
    EXPECT_NEAR(box.Max[2], 2.0, 1e-12);
    bool cornerFound = false;
    // The middle of the mirrored cube, whose z runs from 1 to 2.
    const Vec centre{0.5, 0.5, 1.5};
    for (const VPPolygonStruct *pl = mirrored->U.Pl; pl != nullptr; pl = pl->Pnext) {
        // Newell's normal of the vertices as they run must point away from the centre.
        Vec normal{0, 0, 0}, mean{0, 0, 0};
        int n = 0;
        const VPVertexStruct *v = pl->PVertex;
        do {
            // The last vertex is paired with the first. This and the loop's end condition work for
            // a vertex list that ends in null as well as for a closed one.
            const VPVertexStruct *w = v->Pnext != nullptr ? v->Pnext : pl->PVertex;
            normal[0] += (v->Coord[1] - w->Coord[1]) * (v->Coord[2] + w->Coord[2]);
            normal[1] += (v->Coord[2] - w->Coord[2]) * (v->Coord[0] + w->Coord[0]);
            normal[2] += (v->Coord[0] - w->Coord[0]) * (v->Coord[1] + w->Coord[1]);
            for (int i = 0; i < 3; i++)
                mean[i] += v->Coord[i];
            n++;
            cornerFound = cornerFound || Distance({v->Coord[0], v->Coord[1], v->Coord[2]},
                                                  {0, 0, 2}) < 1e-12;
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
        // The normal is compared with the way from the cube's middle to the polygon's middle. A
        // reflection alone turns the running order around and would make this negative; it is
        // positive because KelmoGenericMirror reverses the object afterwards.
        double outward = 0;
        for (int i = 0; i < 3; i++)
            outward += normal[i] * (mean[i] / n - centre[i]);
        EXPECT_GT(outward, 0);
    }
    EXPECT_TRUE(cornerFound); // (0, 0, 0) went to (0, 0, 2)
}

// A selection event (kind 6) of the objects given.
VrnMdlrGenericEventStruct *Selection(std::vector<VPObjectStruct *> &Objects)
{
    return KelmoHarnessDropEvent(Objects);
}

// Builds a pointing event of the first hand at At.
VrnMdlrGenericEventStruct *Pointing(Vec At)
{
    VrnMdlrSpatialMMouseEventStruct payload{};
    // Every hand starts as empty, so that only the one set below can count as pointing.
    for (int32_t &code : payload.EventCode)
        code = VRN_MDLR_SPATIAL_EMPTY;
    payload.EventCode[0] = 3;
    // The bytes from 160 on are where the position of the first hand is expected; the Delta
    // checked in the test below depends on it.
    std::memcpy(payload.WriterFields1 + 160, At.data(), sizeof(At));
    return new VrnMdlrGenericEventStruct(3, &payload, sizeof(payload));
}

TEST_F(GenericTest, SpatialSelectionMustBeOneLivingObject)
{
    Add(Box({0, 0, 0}, 1), "A");
    Add(Box({2, 0, 0}, 1), "B");
    ASSERT_TRUE(Open("VRN_MDLR_OBJ_DUPLICATE", "G\"D\";O\"\";V0 0 0;"));
    // DuplicateSpatial is registered by KelmoGenericDuplicate while RunCount is 0, so the function
    // has to run once before events are sent.
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INITIAL));
    const std::string error = "Please select one object to duplicate.";

    std::vector<VPObjectStruct *> two = {Host.Result("A"), Host.Result("B")};
    // A selection alone reports nothing. It is only noted, and the pointing event after it finds
    // that it was not one object, prints the error and is used up by that.
    Host.SendGeneric(Selection(two));
    Host.SendGeneric(Pointing({5, 5, 5}));
    EXPECT_EQ(CountLogged(Host, error), 1);

    // An object gone before the pointing event: only its name was kept.
    {
        // The box is never added to the scene and is freed before the pointing event, so a kept
        // pointer would dangle; the lookup by name just finds nothing.
        VPObjectStruct *ghost = Box({9, 9, 9}, 1);
        VPSetObjectName(ghost, "GHOST");
        std::vector<VPObjectStruct *> one = {ghost};
        Host.SendGeneric(Selection(one));
        VPFreeObject(ghost);
    }
    Host.SendGeneric(Pointing({5, 5, 5}));
    EXPECT_EQ(CountLogged(Host, error), 2);

    // One living object: it becomes the parameter and pointing sets Delta
    // from its centre.
    std::vector<VPObjectStruct *> one = {Host.Result("B")};
    Host.SendGeneric(Selection(one));
    // This first pointing event is spent on the selection: it sets the object and its centre but
    // not Delta, so (5, 5, 5) must leave no trace.
    Host.SendGeneric(Pointing({5, 5, 5}));
    EXPECT_EQ(CountLogged(Host, error), 2);
    // B spans 2 to 3 in x and 0 to 1 in y and z, so its centre is (2.5, 0.5, 0.5) and Delta
    // becomes (1, 1, 0).
    Host.SendGeneric(Pointing({3.5, 1.5, 0.5}));
    const double *delta = static_cast<double *>(Host.Record()->_LclData->ParamPtr[2]);
    EXPECT_EQ((Vec{delta[0], delta[1], delta[2]}), (Vec{1, 1, 0}));
    const auto *object =
        static_cast<VrnMdlrObjParamStruct *>(Host.Record()->_LclData->ParamPtr[1]);
    // The scene's name for B starts with "B_", so the parameter holds the name found in the scene.
    EXPECT_EQ(std::string(object->Name).substr(0, 2), "B_");
}

TEST_F(GenericTest, RandomColoursRepeatWithASeedAndFollowTheScale)
{
    Add(Box({0, 0, 0}, 1), "CUBE");
    auto colourOf = [&] {
        const char *text = AttrIDGetObjectStrAttrib(Host.Result("CUBE"), VORN_ATTR_ID_RGB);
        return std::string(text != nullptr ? text : "");
    };
    // The last field is the seed. Two runs with 7 must give the same colour, whatever the object
    // carried before.
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_RANDOM_RGB_ATTR", "O\"CUBE\";s0;V1 1 1;I7;",
                         {VRN_MDLR_EVENT_APPLY}));
    const std::string first = colourOf();
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_RANDOM_RGB_ATTR", "O\"CUBE\";s0;V1 1 1;I7;",
                         {VRN_MDLR_EVENT_APPLY}));
    EXPECT_EQ(colourOf(), first);

    // With 0 in the seed field the colour is not fixed, so five runs check its range. Scale 1
    // leaves red within 100 to 255, and scale 0 turns green and blue into 0.
    for (int run = 0; run < 5; run++) {
        ASSERT_TRUE(Run("VRN_MDLR_OBJ_RANDOM_RGB_ATTR", "O\"CUBE\";s0;V1 0 0;I0;",
                             {VRN_MDLR_EVENT_APPLY}));
        int r = -1, g = -1, b = -1;
        ASSERT_EQ(std::sscanf(colourOf().c_str(), "%d,%d,%d", &r, &g, &b), 3) << colourOf();
        EXPECT_GE(r, 100);
        EXPECT_LE(r, 255);
        EXPECT_EQ(g, 0);
        EXPECT_EQ(b, 0);
    }

    // Per-polygon colours, then scale 0 takes them away.
    auto coloured = [&] {
        // Counts the polygons with a colour of their own; it is kept in the polygon's attributes,
        // apart from the object's colour read by colourOf.
        int n = 0;
        for (const VPPolygonStruct *pl = Host.Result("CUBE")->U.Pl; pl; pl = pl->Pnext)
            n += AttrGetStrAttrib(pl->Attr, "rgb") != nullptr ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_RANDOM_RGB_ATTR", "O\"CUBE\";s3;V1 1 1;I3;",
                         {VRN_MDLR_EVENT_APPLY}));
    // One colour for each of the six faces of the box.
    EXPECT_EQ(coloured(), 6);
    // With all three scales at 0 the attribute has to go; a black "0,0,0" would still be counted.
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_RANDOM_RGB_ATTR", "O\"CUBE\";s3;V0 0 0;I3;",
                         {VRN_MDLR_EVENT_APPLY}));
    EXPECT_EQ(coloured(), 0);
}

TEST_F(GenericTest, ExplodedViewMovesLeavesByMatricesOrCurves)
{
    auto cubes = [&](const char *Name) {
        VPObjectStruct *list = VPGenLISTObject(nullptr);
        // The two cubes have their centres at (-1, 0, 0) and (1, 0, 0), so about the origin and
        // with scale 1 each moves by just its own centre.
        VPObjectStruct *left = Box({-1.5, -0.5, -0.5}, 1), *right = Box({0.5, -0.5, -0.5}, 1);
        VPSetObjectName(left, "L");
        VPSetObjectName(right, "R");
        VPListObjectAppend(list, left);
        VPListObjectAppend(list, right);
        return Add(list, Name);
    };
    cubes("PAIR");
    // The first flag is off, so the shift is radial and the direction (0, 0, 1) does not matter.
    // The last one is off too, so the shift is stored in the matrices.
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_EXPLODED_VIEW", "O\"PAIR\";B0;V0 0 0;V0 0 1;R1;B0;",
                         {VRN_MDLR_EVENT_APPLY}));
    const VPObjectStruct *pair = Host.Result("PAIR");
    ASSERT_NE(pair, nullptr);
    const double expected[2] = {-1, 1};
    for (int i = 0; i < 2; i++) {
        VPObjectStruct *leaf = VPListObjectGet(pair, i);
        const double *matrix = KelmoMdlrDllGetObjectMatrix(nullptr, leaf);
        ASSERT_NE(matrix, nullptr) << i;
        // Elements 12 to 14 of the matrix hold the translation.
        EXPECT_NEAR(matrix[12], expected[i], 1e-12);
        EXPECT_NEAR(matrix[13], 0, 1e-12);
        EXPECT_NEAR(matrix[14], 0, 1e-12);
    }

    // Now the last flag asks for curves. The object still has the matrices of the run before, and
    // their translation must be gone, or the leaves would be moved twice.
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_EXPLODED_VIEW", "O\"PAIR\";B0;V0 0 0;V0 0 1;R1;B1;",
                         {VRN_MDLR_EVENT_APPLY}));
    for (int i = 0; i < 2; i++) {
        VPObjectStruct *leaf = VPListObjectGet(pair, i);
        const double *matrix = KelmoMdlrDllGetObjectMatrix(nullptr, leaf);
        if (matrix != nullptr) {
            EXPECT_NEAR(matrix[12], 0, 1e-12);
        }
        const VPObjectStruct *curve = AttrIDGetObjectObjAttrib(leaf, 188);
        ASSERT_NE(curve, nullptr);
        EXPECT_STREQ(curve->ObjName, "mov_xyz");
        // The curve starts at rest at 0 and reaches the full shift at 1.
        EXPECT_LT(Distance(CrvAt(curve->U.Crvs, 0), {0, 0, 0}), 1e-12);
        EXPECT_LT(Distance(CrvAt(curve->U.Crvs, 1), {expected[i], 0, 0}), 1e-12);
    }

    VPObjectStruct *three = VPGenLISTObject(nullptr);
    for (int i = 0; i < 3; i++)
        VPListObjectAppend(three, Box({double(3 * i), 5, 0}, 1));
    Add(three, "THREE");
    // Directional, but with a zero vector. The message comes once for each of the three leaves.
    ASSERT_TRUE(Run("VRN_MDLR_OBJ_EXPLODED_VIEW", "O\"THREE\";B1;V0 0 0;V0 0 0;R1;B0;",
                         {VRN_MDLR_EVENT_APPLY}));
    EXPECT_EQ(CountLogged(Host, "Direction vector cannot be a zero vector; exploded view ignored."),
              3);
    for (int i = 0; i < 3; i++) {
        const double *matrix =
            KelmoMdlrDllGetObjectMatrix(nullptr, VPListObjectGet(Host.Result("THREE"), i));
        // A leaf may have no matrix at all or one without a shift; both mean that it stayed in
        // place.
        if (matrix != nullptr) {
            EXPECT_NEAR(matrix[12], 0, 1e-12);
        }
    }
}

} // namespace
