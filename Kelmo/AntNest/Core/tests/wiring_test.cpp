// Wires at both ends, the wire curve, the port under a point and the type
// check of a source against a parameter type.
#include <gtest/gtest.h>

#include "AntNestTestSupport.h"
#include "BaseTestSupport.h"
#include "VrnDspANComponent.h"
#include "VrnDspANNumeric.h"
#include "VrnDspLog.h"
#include "VrnMdlrDefs.h"
#include "RecordingFrameServices.h"

namespace
{

// A component whose inputs take the given parameter type words.
class TypedComponent : public VrnDspANComponentClass
{
  public:
    // One input is added for each word, so input i of the component answers with word i and the
    // list sets how many inputs a test gets. The braces at the call sites, as in target({2, 2,
    // 2}), fill the vector and give three inputs.
    TypedComponent(std::vector<uint64_t> Words, int Kind = kVrnDspANKindFunction)
        : VrnDspANComponentClass(300.0, 100.0, 0, Kind, 80.0, "Typed", 1, 2.0,
                                 VrnDspANColourOf(AN_COMP_RECT_COLOR), nullptr, -1),
          Types(std::move(Words))
    {
        // Types must already be filled here: AddInput runs in the derived body, where virtual
        // calls reach this class and may look up a word.
        for (size_t i = 0; i < Types.size(); i++)
            AddInput(VrnDspANColourOf(AN_COMP_TEXT_COLOR), nullptr);
    }
    VrnDspANComponentClass *Clone() const override { return new TypedComponent(*this); }
    // The index is not checked, so callers must stay below the number of words given.
    uint64_t GetInputParamType(int Index) const override
    {
        return Types[static_cast<size_t>(Index)];
    }
    // Counts calls of Execute, which lets a test tell a silent connection from one that ran the
    // component.
    int Runs = 0;
    void Execute() override { Runs++; }
    std::vector<uint64_t> Types;
};

// A source of any kind, for the type table.
class KindSource : public VrnDspANComponentClass
{
  public:
    // The dimension is given apart from the kind, because a real vector of 1 and one of 3 share a
    // kind and TypeCheck must still tell them apart.
    explicit KindSource(int Kind, int Dimension = -1)
        : VrnDspANComponentClass(0.0, 0.0, 0, Kind, 80.0, nullptr, 1, 2.0,
                                 VrnDspANColourOf(AN_COMP_RECT_COLOR), nullptr, -1),
          Dim(Dimension)
    {
    }
    VrnDspANComponentClass *Clone() const override { return new KindSource(*this); }
    int GetDimension() const override { return Dim; }
    int Dim;
};

} // namespace

// Each row pairs a type word with its printed name and the exact set of sources it takes. A source
// that is not listed must be refused, so a new kind belongs in the list of all sources as well as
// in the rows that accept it.
TEST(AntNestWiring, TypeCheckTable)
{
    FixedWidthServices text;
    ScopedTestMode testMode(true);
    InstalledRecordingFrame log;
    const KindSource number(kVrnDspANKindRealVector, 1), vector(kVrnDspANKindRealVector, 3),
        integer(kVrnDspANKindIntVector), box(kVrnDspANKindCheckBox),
        string(kVrnDspANKindString), function(kVrnDspANKindFunction),
        antFunction(kVrnDspANKindAntFunction), objects(kVrnDspANKindObjSelection),
        none(kVrnDspANKindNone);
    struct Case {
        uint64_t Word;
        const char *Name;
        std::vector<const KindSource *> Accepted;
    };
    // The source of kind none stands here but in no row, so every word is checked to refuse it.
    const std::vector<const KindSource *> all = {&number, &vector, &integer, &box, &string,
                                                 &function, &antFunction, &objects, &none};
    // The last row sets the curve bit too, yet takes none of the sources that a curve alone takes:
    // with both bits the table bit decides the name and the answer.
    const Case cases[] = {
        {VRN_MDLR_NUMERIC_EXPR, "numeric", {&number}},
        {VRN_MDLR_POINT_EXPR, "vector", {&vector}},
        {VRN_MDLR_VECTOR_EXPR, "vector", {&vector}},
        {VRN_MDLR_PT_VEC_EXPR, "vector", {&vector}},
        {0x10, "unknown", {}}, // a plane
        {VRN_MDLR_STRING_EXPR, "string", {&string}},
        {VRN_MDLR_INTEGER_EXPR, "integer", {&integer}},
        {VRN_MDLR_MVAR_DIR_EXPR, "integer", {&integer}},
        {VRN_MDLR_BOOLEAN_EXPR, "boolean", {&box}},
        {VRN_MDLR_END_COND_EXPR, "selection", {}},
        {VRN_MDLR_COLOR_MAP_EXPR, "none", {}},
        {VRN_MDLR_CURVE_EXPR, "object", {&function, &antFunction, &objects}},
        {VRN_MDLR_SURFACE_EXPR, "object", {&function, &antFunction, &objects}},
        {VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR, "object-list", {}},
    };
    // Fourteen words against nine sources make 126 checks; the trace prints the word in hex so
    // that a failure can be matched to its row.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Word);
        EXPECT_STREQ(VrnDspANTypeName(c.Word), c.Name);
        TypedComponent target({c.Word});
        // Sources are found by address, so the rows and the full list have to point at the same
        // local objects.
        for (const KindSource *source : all) {
            const bool expected =
                std::find(c.Accepted.begin(), c.Accepted.end(), source) != c.Accepted.end();
            EXPECT_EQ(target.TypeCheck(source, 0), expected) << source->GetKindName();
        }
    }
    // A refusal names both kinds and the input; a source of kind 0 is refused silently.
    log.Frame.Outputs.clear();
    TypedComponent target({VRN_MDLR_INTEGER_EXPR});
    EXPECT_FALSE(target.TypeCheck(&string, 0));
    EXPECT_FALSE(target.TypeCheck(&none, 0));
    // The whole list is compared, so a second line, such as one from the source of kind none,
    // would fail the test too.
    EXPECT_EQ(log.Frame.TextsAt(kKelmoLogError),
              (std::vector<std::string>{"Source component type (String), does not match input "
                                        "parameter type (integer), param. 0\n"}));
}

// A source keeps one entry for each target component, holding the numbers of the inputs it feeds.
// Wiring inputs 0, 2 and 2 again gives one entry with 0 and 2; taking off 0 leaves 2, and taking
// off 2 removes the entry itself.
TEST(AntNestWiring, TargetEntryGrowsAndShrinksWithTheWires)
{
    FixedWidthServices text;
    const VrnDspANSliderInit value{0, -1, 1};
    // The source is declared before its target in these tests, so the target, destroyed first,
    // never outlives a source its inputs may still point to.
    VrnDspANComponentVecClass source(&value, 0, 0, kVrnDspANRealSliderCommand, 1);
    TypedComponent target({2, 2, 2});
    target.ConnectInput(0, &source, false, false);
    target.ConnectInput(2, &source, false, false);
    target.ConnectInput(2, &source, false, false); // wired already: nothing
    ASSERT_EQ(source.Targets.Entries.size(), 1u);
    EXPECT_EQ(source.Targets.Entries[0].InputIndices, (std::vector<unsigned>{0, 2}));
    EXPECT_EQ(target.Inputs[0]->Highlighted, 1);

    target.DisconnectInput(0);
    ASSERT_EQ(source.Targets.Entries.size(), 1u);
    EXPECT_EQ(source.Targets.Entries[0].InputIndices, (std::vector<unsigned>{2}));
    EXPECT_EQ(target.Inputs[0]->Source, nullptr);
    target.DisconnectInput(2);
    EXPECT_TRUE(source.Targets.Entries.empty());
    EXPECT_EQ(target.CountWiredInputs(), 0);
}

// The last argument of ConnectInput asks for a run. The first wire leaves the count at 0 and the
// second brings it to 1, so one connection runs the target once and not once for each wired input.
TEST(AntNestWiring, ConnectingRunsOnlyWhenAsked)
{
    FixedWidthServices text;
    const VrnDspANSliderInit value{0, -1, 1};
    VrnDspANComponentVecClass source(&value, 0, 0, kVrnDspANRealSliderCommand, 1);
    TypedComponent target({2, 2});
    target.ConnectInput(0, &source, false, false);
    EXPECT_EQ(target.Runs, 0);
    target.ConnectInput(1, &source, false, true);
    EXPECT_EQ(target.Runs, 1);
}

// The inner control points keep the height of their own end, so the wire leaves and arrives level
// and only their x is shifted by the bend. In the steep case the bend of 20 gives x values 0, 20,
// -10 and 10.
TEST(AntNestWiring, WireControlPointsBendByDistance)
{
    struct Case {
        VrnDspANPoint2 From, To;
        double Bend;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 50},    // level: half the horizontal distance
        {{0, 0}, {10, -100}, 20},  // steep: a fifth of the drop
        {{0, 0}, {-40, 50}, 20},   // backwards, 10 <= 40: half of 40
    };
    for (const Case &c : cases) {
        VPObjectStruct *wire = VrnDspANMakeWire(c.From, c.To);
        ASSERT_NE(wire, nullptr);
        const CagdCrvStruct *curve = wire->U.Crvs;
        // This has to stop the test on a mismatch, since the loop below reads four control points.
        ASSERT_EQ(curve->Order, 4);
        const double xs[4] = {c.From[0], c.From[0] + c.Bend, c.To[0] - c.Bend, c.To[0]};
        const double ys[4] = {c.From[1], c.From[1], c.To[1], c.To[1]};
        // The comparison is exact, without a tolerance; row 1 of the points holds x and row 2
        // holds y.
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(curve->Points[1][i], xs[i]) << i;
            EXPECT_EQ(curve->Points[2][i], ys[i]) << i;
        }
        // The wire was made for the caller and hangs on no input, so the test frees it.
        VPFreeObject(wire);
    }
}

TEST(AntNestWiring, MovingAComponentReroutesItsOwnWiresOnly)
{
    FixedWidthServices text;
    const VrnDspANSliderInit value{0, -1, 1};
    VrnDspANComponentVecClass source(&value, 0, 0, kVrnDspANRealSliderCommand, 1);
    VrnDspANComponentVecClass other(&value, 0, -100, kVrnDspANRealSliderCommand, 1);
    TypedComponent target({2, 2});
    target.ConnectInput(0, &source, false, false);
    target.ConnectInput(1, &other, false, false);
    // Taken before the move, as a plain number, so that it stays valid even if the wire is
    // replaced.
    const double otherStart = target.Inputs[1]->Wire->U.Crvs->Points[1][0];
    source.Move(10, 20);
    // The curve is fetched again after the move instead of being kept from before, because
    // rerouting may put a new one in its place.
    const CagdCrvStruct *moved = target.Inputs[0]->Wire->U.Crvs;
    // The wire starts 4 to the right of the source's right edge, at half its height.
    EXPECT_EQ(moved->Points[1][0], source.Right + 4);
    EXPECT_EQ(moved->Points[2][0], (source.Top + source.Bottom) / 2);
    EXPECT_EQ(target.Inputs[1]->Wire->U.Crvs->Points[1][0], otherStart);
    // Moving the target shifts the other end: control point 3 is the last one and must lie at the
    // height of the input.
    target.Move(0, -5);
    EXPECT_EQ(target.Inputs[0]->Wire->U.Crvs->Points[2][3], target.InputPoint(0)[1]);
}

TEST(AntNestWiring, HitPortFindsNearestInputOrTheOutput)
{
    FixedWidthServices text;
    TypedComponent target({2, 2, 2}); // inputs at Top - 12, - 32, - 52
    // The point is 2 away from input 1 at Top - 32 and 18 away from input 0 at Top - 12, so input
    // 1 wins. The hit reports the position of the port, not the point asked about.
    VrnDspANPortHit hit = target.HitPort(target.Left + 3, target.Top - 30);
    EXPECT_TRUE(hit.IsInput);
    EXPECT_EQ(hit.Index, 1);
    EXPECT_EQ(hit.X, target.Left - 4);
    hit = target.HitPort(target.Left - 10, target.Bottom - 200); // below: the lowest
    EXPECT_EQ(hit.Index, 2);
    hit = target.HitPort(target.Left, target.Top - 22); // a tie: the lower index
    EXPECT_EQ(hit.Index, 0);
    hit = target.HitPort(target.Right + 14, target.Top);
    EXPECT_FALSE(hit.IsInput);
    EXPECT_EQ(hit.Index, 0);
    EXPECT_EQ(hit.Y, (target.Top + target.Bottom) / 2);
    // Forty inside the left edge is too far from either side, and index -1 stands for no port.
    EXPECT_EQ(target.HitPort(target.Left + 40, target.Top).Index, -1);
    // With no inputs the left edge has nothing to offer, so the same -1 comes back.
    TypedComponent bare({});
    EXPECT_EQ(bare.HitPort(bare.Left, bare.Top).Index, -1);
}
