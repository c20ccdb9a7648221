// The measurement plug-in: the shapes of an annotation checked against their
// construction, and the function on the headless harness driven through the
// table changes and the mouse as a panel would drive it.
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "KelmoDllMeasure.h"
#include "KelmoDllMeasureGeom.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "geom.h"

namespace
{

// The extent of Obj along the unit direction Dir: (min, max) of its vertices.
std::pair<double, double> Extent(const VPObjectStruct *Obj, const double Dir[3])
{
    std::pair<double, double> range{1e30, -1e30};
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            const double s = GMVecDotProd(v->Coord, Dir);
            range.first = std::min(range.first, s);
            range.second = std::max(range.second, s);
            v = v->Pnext;
        } while (v != nullptr && v != pl->PVertex);
    }
    return range;
}

double Length(const std::pair<double, double> &Range)
{
    return Range.second - Range.first;
}

const VrnDspRGBColorStruct kRed(200, 0, 0);

TEST(MeasureGeom, ArrowHeadsAndShaftSplitTheLength)
{
    const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, x[3] = {1, 0, 0};
    std::string message;
    VPObjectStruct *arrow = MeasureArrowGeom(p1, p2, 0.3, kRed, &message);
    ASSERT_EQ(VPListObjectLength(arrow), 3);
    EXPECT_TRUE(message.empty());
    const char *labels[] = {"Arrow", "Head_2", "Head_1"};
    const double expected[3][2] = {{0.3, 0.7}, {0.7, 1.0}, {0.0, 0.3}};
    for (int i = 0; i < 3; i++) {
        const VPObjectStruct *part = VPListObjectGet(arrow, i);
        EXPECT_STREQ(AttrIDGetObjectStrAttrib(part, 565), labels[i]);
        const auto range = Extent(part, x);
        EXPECT_NEAR(range.first, expected[i][0], 1e-9) << labels[i];
        EXPECT_NEAR(range.second, expected[i][1], 1e-9) << labels[i];
    }
    VPFreeObject(arrow);

    // Heads of 0.6 do not fit: each takes a fifth, and the message says why.
    arrow = MeasureArrowGeom(p1, p2, 0.6, kRed, &message);
    EXPECT_NEAR(Length(Extent(VPListObjectGet(arrow, 1), x)), 0.2, 1e-9);
    EXPECT_NEAR(Length(Extent(VPListObjectGet(arrow, 0), x)), 0.6, 1e-9);
    EXPECT_EQ(message,
              "Arrow heads total length (1.200000) is greater than arrow length ((1.000000).");
    VPFreeObject(arrow);
}

TEST(MeasureGeom, UpVectorIsUnitAndPerpendicular)
{
    const double dirs[][3] = {{1, 0, 0},  {0, 1, 0},  {0, 0, 1},  {-1, 0, 0}, {0, -1, 0},
                              {0, 0, -1}, {1, 1, 0},  {1, 0, 1},  {0, 1, 1},  {1, 1, 1},
                              {1, -2, 3}, {-3, 1, 2}, {2, 3, -1}, {1, 1, -1}};
    for (const auto &d : dirs) {
        double up[3];
        MeasureUpVector(d, up);
        EXPECT_NEAR(GMVecLength(up), 1.0, 1e-12) << d[0] << " " << d[1] << " " << d[2];
        EXPECT_NEAR(GMVecDotProd(up, d), 0.0, 1e-12) << d[0] << " " << d[1] << " " << d[2];
    }
    // In the xy plane: the direction turned by +90 degrees about z.
    const double x[3] = {1, 0, 0};
    double up[3];
    MeasureUpVector(x, up);
    EXPECT_NEAR(up[1], 1.0, 1e-12);
}

// Where the label's reading direction, its up side and its centre land.
struct Placement {
    double Reading[3], Up[3], Centre[3];
};

Placement Place(const double P1[3], const double P2[3], const double *Dragged)
{
    // A label 2 wide and 1 high with its corner at the origin.
    VPVertexStruct *v3 = VPAllocVertex2(nullptr), *v2 = VPAllocVertex2(v3),
                   *v1 = VPAllocVertex2(v2);
    v1->Coord[0] = 0, v1->Coord[1] = 0, v1->Coord[2] = 0;
    v2->Coord[0] = 2, v2->Coord[1] = 0, v2->Coord[2] = 0;
    v3->Coord[0] = 2, v3->Coord[1] = 1, v3->Coord[2] = 0;
    VPObjectStruct *label = VPGenPOLYLINEObject(VPAllocPolygon(0, v1, nullptr));
    VornHmgnMatType m;
    MeasureLabelMatrix(label, 1.0, P1, P2, Dragged, 0.02, m);
    VPFreeObject(label);
    Placement p;
    const double centre[3] = {1, 0.5, 0}, xAxis[3] = {1, 0, 0}, yAxis[3] = {0, 1, 0};
    MatMultPtby4by4(p.Centre, centre, m);
    MatMultVecby4by4(p.Reading, xAxis, m);
    MatMultVecby4by4(p.Up, yAxis, m);
    return p;
}

TEST(MeasureGeom, LabelReadsTowardsPlusXOrUpAboveTheArrow)
{
    const double x1[3] = {1, 0, 0}, origin[3] = {0, 0, 0}, y1[3] = {0, 1, 0};
    // (1, 0, 0) to (0, 0, 0): reads along +x, centred over the middle, on +y.
    Placement p = Place(x1, origin, nullptr);
    EXPECT_NEAR(p.Reading[0], 1, 1e-12);
    EXPECT_NEAR(p.Centre[0], 0.5, 1e-12);
    EXPECT_NEAR(p.Centre[1], 0.52, 1e-12); // half the height and the spacing
    // (0, 1, 0) to (0, 0, 0): reads upwards, on the -x side.
    p = Place(y1, origin, nullptr);
    EXPECT_NEAR(p.Reading[1], 1, 1e-12);
    EXPECT_NEAR(p.Centre[1], 0.5, 1e-12);
    EXPECT_NEAR(p.Centre[0], -0.52, 1e-12);
    // Dragged down away from its anchor: the label stays above (y never points down).
    const double p1[3] = {0, -2, 0}, p2[3] = {1, -2, 0}, anchor[3] = {0, 0, 0};
    p = Place(p1, p2, anchor);
    EXPECT_GT(p.Up[1], 0.99);
}

TEST(MeasureGeom, ExtensionLinesRunFromBeyondTheArrowToTheAnchor)
{
    const double p1[3] = {0, 2, 0}, p2[3] = {3, 2, 0}, a1[3] = {0, 0, 0}, a2[3] = {3, 0, 0};
    VPObjectStruct *lines = MeasureExtensionLines(p1, p2, a1, a2, 0.05, kRed);
    ASSERT_EQ(VPListObjectLength(lines), 2);
    const double *ends[2][2] = {{p1, a1}, {p2, a2}};
    for (int k = 0; k < 2; k++) {
        const VPObjectStruct *line = VPListObjectGet(lines, k);
        ASSERT_TRUE(VP_IS_POLYLINE_OBJ(line));
        const VPVertexStruct *from = line->U.Pl->PVertex, *to = from->Pnext;
        EXPECT_NEAR(from->Coord[0], ends[k][0][0], 1e-12);
        EXPECT_NEAR(from->Coord[1], 2.05, 1e-12);
        EXPECT_NEAR(to->Coord[0], ends[k][1][0], 1e-12);
        EXPECT_NEAR(to->Coord[1], 0, 1e-12);
    }
    VPFreeObject(lines);
}

TEST(MeasureGeom, DragOffsetKeepsLengthWhenOrthogonal)
{
    const double axes[][3] = {{3, 4, 0}, {1, 2, 3}, {0, 2, 1}, {2, 0, 5}};
    const double delta[3] = {0.7, -0.3, 0.4};
    for (const auto &a : axes) {
        double t[3];
        MeasureDragOffset(a, delta, true, t);
        // The arrow moves as a whole, so its direction and length stay; the
        // motion along it is dropped.
        EXPECT_NEAR(GMVecDotProd(t, a), 0.0, 1e-12) << a[0] << a[1] << a[2];
    }
    double t[3];
    MeasureDragOffset(axes[0], delta, false, t);
    EXPECT_DOUBLE_EQ(t[0], 0.7);
    EXPECT_DOUBLE_EQ(t[1], -0.3);
    EXPECT_DOUBLE_EQ(t[2], 0.0);
}

TEST(MeasureGeom, OffsetFromObjectRefusesAnArrowSeenEndOn)
{
    const double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 2}, view[3] = {0, 0, -1};
    double move[3] = {7, 7, 7};
    EXPECT_FALSE(MeasureOffsetFromObject(p1, p2, view, 3, move));
    EXPECT_EQ(move[0], 7);
    const double q2[3] = {2, 0, 0};
    ASSERT_TRUE(MeasureOffsetFromObject(p1, q2, view, 3, move));
    EXPECT_NEAR(GMVecLength(move), 3, 1e-12);
    EXPECT_NEAR(move[0], 0, 1e-12);
}

// ---- The function on the harness.

class MeasureFunction : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        ASSERT_TRUE(Host.Open("VRN_MDLR_OBJ_MEASURE", ""));
        FI = Host.Record();
    }
    // Points the plug-in at a folder for its symbol file (the harness's
    // system record is the host's own).
    void UseAuxiliary(const char *Dir) { KelmoMdlrDllGetKelmoSystemProps(FI)->AuxiliaryDir = Dir; }
    void Start()
    {
        UseAuxiliary(KELMO_SOURCE_AUXILIARY);
        ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INITIAL));
        ASSERT_NE(Data()->Arrows, nullptr);
    }
    VrnMdlrMeasureDistanceLclClass *Data()
    {
        return static_cast<VrnMdlrMeasureDistanceLclClass *>(FI->LclData());
    }
    CagdCtlPtStruct *Row(int R) { return Data()->CtlPts->GetCtlPt(R); }
    // A table change as the table control reports it, then the call.
    void Change(int Code, int R)
    {
        FI->IntermediateWidgetMajor = 1;
        FI->IntermediateWidgetMinor = R;
        FI->ChangedValue = Code;
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
        FI->IntermediateWidgetMajor = FI->IntermediateWidgetMinor = -1;
    }
    // Appends a row measuring P1-P2 and reports it as picked.
    void AddRow(std::array<double, 3> P1, std::array<double, 3> P2)
    {
        CagdCtlPtStruct pt;
        std::memset(&pt, 0, sizeof pt);
        pt.PtType = CAGD_PT_E7_TYPE;
        for (int k = 0; k < 3; k++)
            pt.Coords[1 + k] = P1[k], pt.Coords[4 + k] = P2[k];
        const int r = Data()->CtlPts->GetLength();
        Data()->CtlPts->Insert(r, &pt);
        Change(3, r);
    }
    // The glyph names of row R's label, joined ("sym_053 sym_046 ..."), without
    // the unique ids the scene adds when it shows them.
    std::string LabelGlyphs(int R)
    {
        std::string names;
        const VPObjectStruct *label = VPListObjectGet(VPListObjectGet(Data()->Arrows, R), 1);
        for (int i = 0; const VPObjectStruct *g = VPListObjectGet(label, i); i++)
        {
            const std::string name = g->ObjName != nullptr ? g->ObjName : "?";
            names += (names.empty() ? "" : " ") + name.substr(0, name.find("_@"));
        }
        return names;
    }
    static std::string Glyphs(const std::string &Text)
    {
        std::string names;
        for (unsigned char c : Text) {
            char n[16];
            std::snprintf(n, sizeof n, "sym_%03d", c);
            names += (names.empty() ? "" : " ") + std::string(n);
        }
        return names;
    }
    KelmoPluginHarness Host;
    VrnMdlrFuncInfoStruct *FI = nullptr;
};

TEST_F(MeasureFunction, MissingSymbolFileStopsThePanel)
{
    UseAuxiliary("/nonexistent-kelmo-aux");
    Host.Call(VRN_MDLR_EVENT_INITIAL);
    bool said = false;
    for (const std::string &m : Host.Messages(2))
        said = said || m.find("Failed to load fonts from \"/nonexistent-kelmo-aux/Measure/"
                              "Symbols.vtd\".") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(Data()->Arrows, nullptr);
    // No mouse handler was pushed, and later calls do nothing.
    VrnMdlrMouseEventStruct event{};
    event.Modifiers = 6;
    event.Type = 1;
    EXPECT_FALSE(Host.Mouse(event));
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(Data()->Arrows, nullptr);
}

TEST_F(MeasureFunction, PickingAPairMakesAGroupWithTheLength)
{
    Start();
    // The first pick of a pair: a point and "1st_Pt", no group yet.
    CagdCtlPtStruct pt;
    std::memset(&pt, 0, sizeof pt);
    pt.PtType = CAGD_PT_E7_TYPE;
    pt.Coords[1] = 1;
    Data()->CtlPts->Insert(0, &pt);
    AttrIDSetStrAttrib(&Row(0)->Attr, kMeasureRowTextAttr, "1st_Pt");
    Change(3, 0);
    EXPECT_EQ(MeasureGroupCount(Data()->Arrows), 0);
    // The second pick completes the row: one group of arrow and label.
    AttrIDFreeOneAttribute(&Row(0)->Attr, kMeasureRowTextAttr);
    Row(0)->Coords[4] = 4, Row(0)->Coords[5] = 4;
    Change(3, 0);
    ASSERT_EQ(MeasureGroupCount(Data()->Arrows), 1);
    EXPECT_EQ(VPListObjectLength(VPListObjectGet(Data()->Arrows, 0)), 2);
    EXPECT_DOUBLE_EQ(Row(0)->Coords[7], 5.0);
    EXPECT_EQ(LabelGlyphs(0), Glyphs("5.000000"));
}

TEST_F(MeasureFunction, TypedTextAndPrecisionShapeTheLabel)
{
    Start();
    AddRow({0, 0, 0}, {3, 4, 0});
    AddRow({0, 0, 0}, {1, 0, 0});
    AttrIDSetStrAttrib(&Row(1)->Attr, kMeasureRowTextAttr, "=5");
    Change(1, 1);
    EXPECT_EQ(LabelGlyphs(1), Glyphs("5"));
    // Four digits: the length row is reprinted, the typed row left as it is.
    Data()->Precision = 4;
    FI->IntermediateWidgetMajor = 5;
    Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    EXPECT_EQ(LabelGlyphs(0), Glyphs("5.0000"));
    EXPECT_EQ(LabelGlyphs(1), Glyphs("5"));
}

TEST_F(MeasureFunction, MovedRowsTakeTheirGroupsAndLengthsAlong)
{
    Start();
    AddRow({0, 0, 0}, {1, 0, 0});
    AddRow({0, 0, 0}, {2, 0, 0});
    AddRow({0, 0, 0}, {3, 0, 0});
    ASSERT_EQ(MeasureGroupCount(Data()->Arrows), 3);
    VPObjectStruct *groups[3];
    for (int i = 0; i < 3; i++)
        groups[i] = VPListObjectGet(Data()->Arrows, i);
    // The host exchanges rows 0 and 1 of the table, then reports row 0 moved down.
    std::swap(*Row(0), *Row(1));
    Change(5, 0);
    EXPECT_EQ(VPListObjectGet(Data()->Arrows, 0), groups[1]);
    EXPECT_EQ(VPListObjectGet(Data()->Arrows, 1), groups[0]);
    EXPECT_DOUBLE_EQ(Data()->Lengths[0], 2.0);
    EXPECT_DOUBLE_EQ(Data()->Lengths[1], 1.0);
    // And row 2 moved up back over row 1.
    std::swap(*Row(1), *Row(2));
    Change(6, 2);
    EXPECT_EQ(VPListObjectGet(Data()->Arrows, 1), groups[2]);
    EXPECT_EQ(VPListObjectGet(Data()->Arrows, 2), groups[0]);
    EXPECT_DOUBLE_EQ(Data()->Lengths[2], 1.0);
}

TEST_F(MeasureFunction, ReportedRowsOutsideTheTableChangeNothing)
{
    Start();
    AddRow({0, 0, 0}, {1, 0, 0});
    const VPObjectStruct *group = VPListObjectGet(Data()->Arrows, 0);
    for (int row : {-1, 1, 7}) {
        for (int code : {1, 3, 5, 6, 7}) {
            Change(code, row);
            EXPECT_EQ(MeasureGroupCount(Data()->Arrows), 1) << code << " at " << row;
            EXPECT_EQ(VPListObjectGet(Data()->Arrows, 0), group) << code << " at " << row;
        }
    }
}

TEST_F(MeasureFunction, CtrlShiftDragMovesTheArrow)
{
    Start();
    AddRow({0, 0, 0}, {3, 4, 0});
    const VPObjectStruct *shaft =
        VPListObjectGet(VPListObjectGet(VPListObjectGet(Data()->Arrows, 0), 0), 0);
    VrnMdlrMouseEventStruct event{};
    event.Modifiers = 6;
    event.Type = 1;
    event.PObj = const_cast<VPObjectStruct *>(shaft);
    ASSERT_TRUE(Host.Mouse(event));
    event.Type = 64;
    event.PObj = nullptr;
    event.Coord[0] = 1, event.Coord[1] = 2;
    ASSERT_TRUE(Host.Mouse(event));
    double d[3];
    for (int k = 0; k < 3; k++)
        d[k] = Row(0)->Coords[4 + k] - Row(0)->Coords[1 + k];
    EXPECT_NEAR(GMVecLength(d), 5.0, 1e-12);
    EXPECT_TRUE(MeasurePointsDiffer(MeasureP1(Row(0)), MeasureP1(Data()->AnchorPts->GetCtlPt(0))));
    // The moved arrow now has extension lines back to its anchor.
    EXPECT_EQ(VPListObjectLength(VPListObjectGet(Data()->Arrows, 0)), 3);
    event.Type = 2;
    EXPECT_TRUE(Host.Mouse(event));

    // Without orthogonal dragging the arrow follows x and y.
    Data()->OrthoDragging = 0;
    const double before[3] = {Row(0)->Coords[1], Row(0)->Coords[2], Row(0)->Coords[3]};
    event.Type = 1;
    event.Coord[0] = event.Coord[1] = 0;
    event.PObj = const_cast<VPObjectStruct *>(
        VPListObjectGet(VPListObjectGet(VPListObjectGet(Data()->Arrows, 0), 0), 0));
    ASSERT_TRUE(Host.Mouse(event));
    event.Type = 64;
    event.Coord[0] = 0.5, event.Coord[1] = -0.25, event.Coord[2] = 9;
    ASSERT_TRUE(Host.Mouse(event));
    EXPECT_NEAR(Row(0)->Coords[1], before[0] + 0.5, 1e-12);
    EXPECT_NEAR(Row(0)->Coords[2], before[1] - 0.25, 1e-12);
    EXPECT_NEAR(Row(0)->Coords[3], before[2], 1e-12);
}

TEST_F(MeasureFunction, OkInsertsTheDistanceList)
{
    Start();
    AddRow({0, 0, 0}, {3, 4, 0});
    AddRow({1, 1, 0}, {1, 2, 0});
    Host.Call(VRN_MDLR_EVENT_OK);
    const VPObjectStruct *result = nullptr;
    for (const std::string &name : Host.SceneNames())
        if (name.rfind("Distance", 0) == 0 || name.rfind("DISTANCE", 0) == 0)
            result = Host.SceneObject(name);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(VPListObjectLength(result), 2);
    EXPECT_NE(AttrIDGetObjectIntAttrib(result, kMeasureTempPreviewAttr), 1);
}

TEST_F(MeasureFunction, CancelLeavesNothingBehind)
{
    // With a shown list and with an empty one never shown (no leak under ASan).
    for (bool withRow : {true, false}) {
        ASSERT_TRUE(Host.Open("VRN_MDLR_OBJ_MEASURE", ""));
        FI = Host.Record();
        Start();
        if (withRow)
            AddRow({0, 0, 0}, {3, 4, 0});
        Host.Call(VRN_MDLR_EVENT_CANCEL);
        EXPECT_EQ(Data()->Arrows, nullptr);
        Host.Close();
        EXPECT_TRUE(Host.SceneNames().empty());
    }
}

} // namespace
