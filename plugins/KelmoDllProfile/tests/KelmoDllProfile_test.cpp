// The profile plug-in on the headless harness: profiles from lines and
// curves checked for closure, crossings and orientation computed here; the
// error table; fillets and chamfers; pinned corners; the corner menu.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllProfile.h"
#include "KelmoHarnessCurves.h"
#include "KelmoHarnessEvents.h"
#include "KelmoHarnessPluginTest.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"

namespace
{

using Pt = std::array<double, 3>;

// Runs the profile function on known lines and curves and measures the outline it leaves in the
// scene with plain geometry. The fixture puts curves in the scene and writes the parameter text; a
// test then runs the function in one go, or opens it and sends events one by one where it has to
// look at the local data or move the mouse in between. The free helpers sample the resulting curve
// to get its area, its closure and its distance from a point. The last two tests go without the
// host and call the builder and the menu functions directly.
class ProfileTest : public KelmoHarnessPluginTest
{
  protected:
    const CagdCrvStruct *Curve(const std::string &Name)
    {
        return KelmoHarnessCurveOf(KelmoHarnessSceneResult(Host, Name));
    }
    std::string AddCurve(CagdCrvStruct *Crv, const std::string &Name)
    {
        VPObjectStruct *obj = VPGenCRVObject(Crv);
        VPSetObjectName(obj, Name.c_str());
        return Host.AddObject(obj);
    }
    std::string AddLine(const Pt &A, const Pt &B, const std::string &Name)
    {
        return AddCurve(KelmoHarnessLine(A, B), Name);
    }
    // The 3-4-5 triangle's sides (corners (0, 0), (4, 0), (0, 3)).
    std::vector<std::string> Triangle(const std::string &Prefix = "")
    {
        // Each line runs past both of its corners, so the corners come from crossings and not from
        // shared end points. The slope falls 4.5 over 6 units of x, which puts it through (4, 0)
        // and (0, 3).
        return {AddLine({-1, 0, 0}, {5, 0, 0}, Prefix + "Bottom"),
                AddLine({0, -1, 0}, {0, 4, 0}, Prefix + "Left"),
                AddLine({5, -0.75, 0}, {-1, 3.75, 0}, Prefix + "Slope")};
    }
    // For the name Lens and the curves a and b this gives G"Lens";LO2,"a","b"; with Rest after it.
    // The count must match the number of names that follow.
    static std::string Coding(const std::string &Name, const std::vector<std::string> &Curves,
                              const std::string &Rest = "")
    {
        std::string list = "LO" + std::to_string(Curves.size());
        for (const std::string &c : Curves)
            list += ",\"" + c + "\"";
        return "G\"" + Name + "\";" + list + ";" + Rest;
    }
};

// Samples over the domain with every knot among them (the corners of a
// profile of lines are knots), in parameter order.
std::vector<Pt> Samples(const CagdCrvStruct *Crv, int N = 400)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    std::vector<double> params = KelmoHarnessEvenParams(Crv, N);
    // Evenly spaced parameters can step over a corner and cut it off, so the knots inside the
    // domain are added. Knots repeated in the vector give repeated points, which add nothing to an
    // area.
    if (CAGD_IS_BSPLINE_CRV(Crv))
        for (int i = 0; i < Crv->Length + Crv->Order; i++)
            if (Crv->KnotVector[i] >= t0 && Crv->KnotVector[i] <= t1)
                params.push_back(Crv->KnotVector[i]);
    // The knots were appended after the even parameters. SignedArea and Closed both need the
    // points in curve order.
    std::sort(params.begin(), params.end());
    std::vector<Pt> out;
    for (double t : params) {
        Pt p{};
        CagdCrvEvalToE3(Crv, t, p.data());
        out.push_back(p);
    }
    return out;
}

std::string Upper(std::string Text)
{
    // The cast to unsigned char keeps toupper defined for characters that are negative as plain
    // char.
    for (char &c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

// Half the sum of the cross products of successive samples: positive for a counter-clockwise
// outline, negative for a clockwise one. The corners (0, 0), (4, 0), (0, 3) and back give (0 + 12
// + 0) / 2 = 6. No closing term is added, so the value is an area only for a closed curve.
double SignedArea(const CagdCrvStruct *Crv)
{
    const std::vector<Pt> s = Samples(Crv, 2000);
    double area = 0;
    for (size_t i = 0; i + 1 < s.size(); i++)
        area += s[i][0] * s[i + 1][1] - s[i][1] * s[i + 1][0];
    return 0.5 * area;
}

double Nearest(const CagdCrvStruct *Crv, const Pt &P)
{
    // The nearest of dense samples, refined by ternary search between its
    // neighbours (the distance is unimodal there).
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    // Only x and y count; a difference in z goes unnoticed.
    const auto dist = [&](double T) {
        Pt q{};
        CagdCrvEvalToE3(Crv, T, q.data());
        return std::hypot(q[0] - P[0], q[1] - P[1]);
    };
    const int n = 8000;
    int best = 0;
    for (int i = 1; i <= n; i++)
        if (dist(t0 + (t1 - t0) * i / n) < dist(t0 + (t1 - t0) * best / n))
            best = i;
    // The bracket is cut off at the ends of the domain, so it is one-sided when the best sample is
    // the first or the last.
    double lo = t0 + (t1 - t0) * std::max(best - 1, 0) / n, hi = t0 + (t1 - t0) * std::min(best + 1, n) / n;
    // Each pass keeps two thirds of the bracket, so 200 passes shrink it down to rounding error.
    for (int it = 0; it < 200; it++) {
        const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        (dist(a) < dist(b) ? hi : lo) = dist(a) < dist(b) ? b : a;
    }
    // The best sample stays a candidate, so the refinement can't make the answer worse than the
    // sampling did.
    return std::fmin(dist(0.5 * (lo + hi)), dist(t0 + (t1 - t0) * best / n));
}

bool Closed(const CagdCrvStruct *Crv)
{
    // Two even samples are enough, as only the first and last points are compared; for a B-spline
    // the knots at both ends of the domain are among them.
    const std::vector<Pt> s = Samples(Crv, 2);
    return std::hypot(s.front()[0] - s.back()[0], s.front()[1] - s.back()[1]) < 1e-9;
}

TEST_F(ProfileTest, ThreeLinesGiveTheClosedCounterClockwiseTriangle)
{
    // Either listing order gives the same counter-clockwise outline.
    for (const bool reversed : {false, true}) {
        // The first round's lines are still in the scene, so the second round's get a prefix to
        // keep the names apart.
        std::vector<std::string> sides = Triangle(reversed ? "R" : "");
        // Swapping the outer two of three reverses the list: Slope, Left, Bottom.
        if (reversed)
            std::swap(sides[0], sides[2]);
        const std::string name = reversed ? "TriR" : "Tri";
        ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_PROFILE", Coding(name, sides)))
            << ::testing::PrintToString(Host.Messages(2)) << ::testing::PrintToString(Host.Messages(1))
            << ::testing::PrintToString(Host.StatusTexts()) << Coding(name, sides);
        const CagdCrvStruct *crv = Curve(name);
        ASSERT_NE(crv, nullptr);
        // One joined curve is expected, not a chain of separate sides.
        EXPECT_EQ(crv->Pnext, nullptr);
        EXPECT_TRUE(Closed(crv));
        EXPECT_NEAR(SignedArea(crv), 6.0, 1e-6);
        for (const Pt &corner : {Pt{0, 0, 0}, Pt{4, 0, 0}, Pt{0, 3, 0}})
            EXPECT_LT(Nearest(crv, corner), 1e-9);
        // Nothing of the lines beyond the corners.
        for (const Pt &p : Samples(crv))
            EXPECT_TRUE(p[0] > -1e-9 && p[1] > -1e-9 && p[0] / 4 + p[1] / 3 < 1 + 1e-9);
    }
}

TEST_F(ProfileTest, TwoCurvesCrossingTwiceGiveTheLens)
{
    // y = 1 - 8 u^2 (u = t - 1/2) over x = -2 + 4t, cut by the x axis: the
    // lens between them has area 4 sqrt(2) / 3.
    CagdCrvStruct *arch = BzrCrvNew(3, CAGD_PT_E3_TYPE);
    // The control heights -1, 3, -1 give y = 1 at the middle. The arch meets y = 0 at u = ±1 / (2
    // sqrt 2), which is x = 4u = ±sqrt 2.
    const double pts[3][2] = {{-2, -1}, {0, 3}, {2, -1}};
    for (int i = 0; i < 3; i++)
        arch->Points[1][i] = pts[i][0], arch->Points[2][i] = pts[i][1], arch->Points[3][i] = 0;
    const std::string a = AddCurve(arch, "Arch"), b = AddLine({-3, 0, 0}, {3, 0, 0}, "Base");
    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_PROFILE", Coding("Lens", {a, b})));
    const CagdCrvStruct *crv = Curve("Lens");
    ASSERT_NE(crv, nullptr);
    EXPECT_TRUE(Closed(crv));
    // The area comes from chords of a curved side, hence a wider tolerance than for the triangle.
    EXPECT_NEAR(SignedArea(crv), 4 * std::sqrt(2.0) / 3, 1e-5);
    EXPECT_LT(Nearest(crv, {std::sqrt(2.0), 0, 0}), 1e-6);
    EXPECT_LT(Nearest(crv, {-std::sqrt(2.0), 0, 0}), 1e-6);
}

TEST_F(ProfileTest, CurvesThatBoundNoSingleRegionAreRefusedWithTheirMessage)
{
    const std::vector<std::string> tri = Triangle();
    CagdCrvStruct *wave = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    // About the line y = 10 the wave starts 1 below, is above at a quarter, on it at the middle,
    // below at three quarters and ends 1 above: three crossings.
    const double pts[4][2] = {{-3, -1}, {-1, 4}, {1, -4}, {3, 1}};
    for (int i = 0; i < 4; i++)
        wave->Points[1][i] = pts[i][0], wave->Points[2][i] = pts[i][1] + 10, wave->Points[3][i] = 0;
    const std::string w = AddCurve(wave, "Wave"), flat = AddLine({-4, 10, 0}, {4, 10, 0}, "Flat");
    // Crosses Bottom at (2, 0) and stops at y = 1, short of Slope, which is at y = 1.5 there.
    // Bottom then has three partners: Left, Slope and this line.
    const std::string cross = AddLine({2, -1, 0}, {2, 1, 0}, "Cross");
    // P and Q cross only each other, at (21, 20), and R and S only each other, at (31, 30). The
    // four make two separate pairs and no ring.
    const std::string p = AddLine({20, 19, 0}, {22, 21, 0}, "P"), q = AddLine({20, 21, 0}, {22, 19, 0}, "Q");
    const std::string r = AddLine({30, 29, 0}, {32, 31, 0}, "R"), s = AddLine({30, 31, 0}, {32, 29, 0}, "S");
    struct Case {
        std::vector<std::string> Curves;
        const char *Message;
    };
    // The third case repeats Bottom in capitals, so names that differ only in case must count as
    // the same curve. In the last case the wave lies far above the other two and meets neither.
    const Case cases[] = {
        {{w, flat}, "The two profile curves intersect more than twice."},
        {{tri[0], tri[1], tri[2], cross}, "is intersected by more than two curves."},
        {{tri[0], tri[1], Upper(tri[0])}, "Duplicate curves '"},
        {{p, q, r, s}, "Not a cycle."},
        {{tri[0], cross, w}, "Not a cycle."},
    };
    int index = 0;
    for (const Case &c : cases) {
        // A name of its own for each case, so that a curve found under it could not stem from an
        // earlier case.
        const std::string name = "Bad" + std::to_string(index++);
        Host.Run("VRN_MDLR_CRV_PROFILE", Coding(name, c.Curves));
        EXPECT_TRUE(Said(c.Message)) << name << ": " << c.Message << ::testing::PrintToString(Host.StatusTexts());
        EXPECT_EQ(Curve(name), nullptr) << name;
    }
}

TEST_F(ProfileTest, FilletAndChamferAllRoundOrCutEveryCorner)
{
    const std::vector<std::string> tri = Triangle();
    const double r = 0.05;
    // Opened and called step by step, since the corner flags have to be read before the function
    // closes.
    ASSERT_TRUE(Host.Open("VRN_MDLR_CRV_PROFILE", Coding("Round", tri, "R0.05;s1;")));
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    auto *data = dynamic_cast<VrnMdlrCrvProfileLclClass *>(Host.Record()->_LclData);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Flags->GetLength(), 3);
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(static_cast<int>(data->Flags->GetNumber(k)), kProfileFillet);
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    Host.Close();
    const CagdCrvStruct *round = Curve("Round");
    ASSERT_NE(round, nullptr) << ::testing::PrintToString(Host.StatusTexts());
    EXPECT_TRUE(Closed(round));
    // The three fillets together take only about 0.007 off the area of 6, so a result below 5.9
    // would mean that more than the corners went.
    EXPECT_GT(SignedArea(round), 5.9);
    // The right-angled corner's fillet: the quarter circle about (r, r),
    // touching both legs at (r, 0) and (0, r).
    for (const double a : {180.0, 202.5, 225.0, 247.5, 270.0}) {
        const Pt on = {r + r * std::cos(a * M_PI / 180), r + r * std::sin(a * M_PI / 180), 0};
        EXPECT_LT(Nearest(round, on), 1e-6) << a;
    }
    // The corner is r sqrt 2 from the fillet's centre and the arc is r nearer: about 0.0207 for r
    // = 0.05.
    EXPECT_NEAR(Nearest(round, {0, 0, 0}), r * (std::sqrt(2.0) - 1), 1e-6);

    ASSERT_TRUE(Host.Run("VRN_MDLR_CRV_PROFILE", Coding("Cut", tri, "R0.05;s2;")));
    const CagdCrvStruct *cut = Curve("Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(Closed(cut));
    // The chamfer of the right angle runs from (r, 0) to (0, r).
    EXPECT_LT(Nearest(cut, {r / 2, r / 2, 0}), 1e-9);
    // The nearest point of the cut is its middle (r / 2, r / 2), about 0.0354 from the corner.
    EXPECT_NEAR(Nearest(cut, {0, 0, 0}), r / std::sqrt(2.0), 1e-9);
    // The largest circle inside this triangle has radius 1, so fillets of radius 3 can't fit.
    // Either message is accepted, as the test doesn't fix which check refuses first.
    Host.Run("VRN_MDLR_CRV_PROFILE", Coding("Huge", tri, "R3;s1;"));
    EXPECT_EQ(Curve("Huge"), nullptr);
    EXPECT_TRUE(Said("are too large.") || Said("Fillet cannot be applied"));
}

TEST_F(ProfileTest, DraggedCornerIsPinnedAndBothItsSidesFollowIt)
{
    const std::vector<std::string> tri = Triangle();
    ASSERT_TRUE(Host.Open("VRN_MDLR_CRV_PROFILE", Coding("Drag", tri)));
    // The first build finds the corners; without it there would be none to pick.
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    auto *data = dynamic_cast<VrnMdlrCrvProfileLclClass *>(Host.Record()->_LclData);
    ASSERT_NE(data, nullptr);
    // The displayed corners as the point list the view would pick.
    VPObjectStruct *marks = VPGenPOLYLINEObject(VPAllocPolygon(0, VPAllocVertex2(nullptr), nullptr));
    VP_SET_POINTLIST_OBJ(marks);
    const auto send = [&](int Type, int Mods, const Pt &At) {
        VrnMdlrMouseEventStruct event = KelmoHarnessPointerEvent(Type, Mods, marks, At);
        return Host.Mouse(event);
    };
    EXPECT_FALSE(send(1, 2, {0.01, 0.01, 0})); // Ctrl alone: the view's
    EXPECT_FALSE(send(2, 6, {0, 0, 0}));       // no drag to end
    // The press is slightly off the corner at (0, 0), so it also shows that a near hit picks it.
    ASSERT_TRUE(send(1, 6, {0.01, 0.01, 0}));
    ASSERT_TRUE(send(64, 6, {-0.5, -0.5, 0}));
    // A rebuild in the middle of the drag must neither end it nor lose the moved corner.
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    ASSERT_TRUE(send(2, 6, {-0.5, -0.5, 0}));
    // A later build keeps the pinned corner where the drag left it.
    ASSERT_TRUE(Host.Call(VRN_MDLR_EVENT_OK));
    const CagdCrvStruct *crv = Curve("Drag");
    ASSERT_NE(crv, nullptr) << ::testing::PrintToString(Host.StatusTexts());
    EXPECT_TRUE(Closed(crv));
    for (const Pt &corner : {Pt{-0.5, -0.5, 0}, Pt{4, 0, 0}, Pt{0, 3, 0}})
        EXPECT_LT(Nearest(crv, corner), 1e-9);
    // With the corner at (-0.5, -0.5) the area is 7.75. A clockwise outline would give a negative
    // value and fail too.
    EXPECT_GT(SignedArea(crv), 6.0);
    int pinned = 0;
    for (int k = 0; k < data->Flags->GetLength(); k++)
        pinned += static_cast<int>(data->Flags->GetNumber(k)) & kProfilePinned;
    // The masked flags are summed, so 1 means that one corner carries the bit and that the bit's
    // own value is 1.
    EXPECT_EQ(pinned, 1);
    Host.Close();
    VPFreeObject(marks);
}

TEST_F(ProfileTest, PinnedCornerOntoItsNeighbourIsRefused)
{
    std::vector<const CagdCrvStruct *> curves;
    std::vector<std::string> names = {"a", "b", "c"};
    const Pt ends[3][2] = {{{-1, 0, 0}, {5, 0, 0}}, {{0, -1, 0}, {0, 4, 0}}, {{5, -0.75, 0}, {-1, 3.75, 0}}};
    // The builder takes pointers to const, so the same curves are also kept here as non-const
    // pointers for freeing at the end.
    std::vector<CagdCrvStruct *> owned;
    for (const auto &e : ends) {
        CagdCrvStruct *crv = KelmoHarnessLine(e[0], e[1]);
        owned.push_back(crv);
        curves.push_back(crv);
    }
    VrnMdlrProfileState state;
    std::string message;
    // This build fills the state with the flags and vertices that the next lines change; the
    // second build starts from that state.
    CagdCrvStruct *first = VrnMdlrProfileBuild(curves, names, true, state, message);
    ASSERT_NE(first, nullptr) << message;
    CagdCrvFree(first);
    state.Flags[1] |= kProfilePinned;
    // An exact copy of vertex 0 leaves the side between the two corners without length.
    state.Vertices[1] = state.Vertices[0];
    EXPECT_EQ(VrnMdlrProfileBuild(curves, names, true, state, message), nullptr);
    EXPECT_EQ(message, "Vertices 0 and 1 coincide.");
    for (CagdCrvStruct *crv : owned)
        CagdCrvFree(crv);
}

TEST_F(ProfileTest, CornerMenuShowsAndTogglesTheVertexChoices)
{
    // A radius of 0 stands for the default, which is shown without a star; a radius of the
    // corner's own gets the star.
    EXPECT_EQ(VrnMdlrProfileMenuText(0, 0, 0.05), "- Unpinned;- Fillet;- Chamfer;-;Set Radius (0.05)  ");
    EXPECT_EQ(VrnMdlrProfileMenuText(kProfilePinned | kProfileFillet, 0.2, 0.05),
              "+ Pinned;+ Fillet;- Chamfer;-;Set Radius (0.20) *");
    struct Case {
        int Flags;
        double Radius;
        int Choice;
        const char *Answer;
        int ExpectedFlags;
        double ExpectedRadius;
        bool Changed;
    };
    // Choices 0, 1 and 2 toggle the pin, the fillet and the chamfer, and 3 takes the typed radius;
    // the menu's separator has no number. Fillet and chamfer exclude each other, but the pin
    // outlasts a switch between them. A negative or unreadable radius falls back to 0 and still
    // counts as a change.
    const Case cases[] = {
        {0, 0, 0, nullptr, kProfilePinned, 0, true},
        {kProfilePinned, 0, 0, nullptr, 0, 0, true},
        {kProfileChamfer, 0, 1, nullptr, kProfileFillet, 0, true}, // fillet replaces chamfer
        {kProfileFillet, 0, 1, nullptr, 0, 0, true},
        {kProfileFillet | kProfilePinned, 0, 2, nullptr, kProfileChamfer | kProfilePinned, 0, true},
        {0, 0, 3, "0.2", 0, 0.2, true},
        {0, 0.2, 3, "0.05", 0, 0, true}, // the default radius is stored as 0
        {0, 0.2, 3, "-1", 0, 0, true},
        {0, 0.2, 3, "abc", 0, 0, true},
        {kProfileFillet, 0.2, -1, nullptr, kProfileFillet, 0.2, false},
    };
    for (const Case &c : cases) {
        int flags = c.Flags;
        double radius = c.Radius;
        EXPECT_EQ(VrnMdlrProfileMenuChoice(c.Choice, c.Answer, 0.05, &flags, &radius), c.Changed)
            << c.Choice << " " << (c.Answer ? c.Answer : "");
        EXPECT_EQ(flags, c.ExpectedFlags) << c.Choice;
        // Exact comparison works because the text 0.2 and the literal 0.2 give the same double.
        EXPECT_EQ(radius, c.ExpectedRadius) << c.Choice;
    }
}

} // namespace
