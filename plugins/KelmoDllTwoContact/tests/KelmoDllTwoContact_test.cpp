// The two-contact graph from motion polylines made by hand (whose
// configurations are known), its search and its storage; the function on
// the headless host with an ellipse sliding between two lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KelmoDllTwoContact.h"
#include "KelmoDllTwoContactGraph.h"
#include "KelmoHarnessPanel.h"
#include "KelmoPluginHarness.h"
#include "VrnDspColor.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

CagdCrvStruct *Segment(double X0, double Y0, double X1, double Y1)
{
    // A curve of two control points is linear in its parameter, so obstacle parameters can be read
    // as positions: Segment(0, 0, 10, 0) at 0.3 is (3, 0).
    CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E2_TYPE);
    crv->Points[1][0] = X0;
    crv->Points[2][0] = Y0;
    crv->Points[1][1] = X1;
    crv->Points[2][1] = Y1;
    return crv;
}

// A motion point: moving parameter t, obstacle parameters s and r, angle.
struct MotionPt {
    double T, S, R, Theta;
};

// Makes a polyline the way the graph builder reads it, with five coordinates a point and the third
// left at 0 because the builder does not use it. Passing an earlier polyline as Pnext puts the new
// one in front of it.
MvarPolylineStruct *Motion(const std::vector<MotionPt> &Pts, MvarPolylineStruct *Pnext = nullptr)
{
    MvarPtStruct *head = nullptr;
    // Goes from the last point to the first, so that linking at the head leaves the points in the
    // order given.
    for (size_t i = Pts.size(); i-- > 0;) {
        MvarPtStruct *p = MvarPtNew(5);
        const double v[5] = {Pts[i].T, Pts[i].S, 0.0, Pts[i].R, Pts[i].Theta};
        for (int k = 0; k < 5; k++)
            p->Pt[k] = v[k];
        p->Pnext = head;
        head = p;
    }
    MvarPolylineStruct *poly = MvarPolylineNew(head);
    // The first contact is on obstacle 0 and the second on obstacle 1, the order in which Graph
    // passes them.
    AttrIDSetIntAttrib(&poly->Attr, 320, 0);
    AttrIDSetIntAttrib(&poly->Attr, 563, 1);
    poly->Pnext = Pnext;
    return poly;
}

// The moving curve is the unit segment (-1, 0)..(1, 0), already centred
// (R = 1); obstacle 0 is the x axis from 0 to 10, so a point (t, s, th)
// sits at (10 s + (1 - 2t) cos th, (1 - 2t) sin th, th).
// With Upright, obstacle 0 runs up the y axis instead: at th = 0 a point
// sits at (1 - 2t, 10 s).
VPObjectStruct *Graph(MvarPolylineStruct *Motions, std::string &Error, bool Upright = false)
{
    const double none[3] = {0, 0, 0};
    // The three segments are taken over by the call, whether it succeeds or not.
    VPObjectStruct *g = TwoContactBuildGraph(Segment(-1, 0, 1, 0),
                                             {Upright ? Segment(0, 0, 0, 10) : Segment(0, 0, 10, 0),
                                              Segment(0, 5, 10, 5)},
                                             Motions, "Graph", none, Error);
    // The polylines stay with the caller of the builder, so they are freed here, also when no
    // graph came back.
    MvarPolylineFreeList(Motions);
    return g;
}

VPObjectStruct *Member(const VPObjectStruct *G, int I)
{
    return VPListObjectGet(G, I);
}

int Count(const VPObjectStruct *List)
{
    return VPListObjectLength(List);
}

std::array<double, 3> ConfigOf(const VPObjectStruct *Vertex)
{
    // Read from the attributes and not from the sphere, so the result is the solved configuration
    // even after a translation.
    return {AttrIDGetObjectRealAttrib(Vertex, 259), AttrIDGetObjectRealAttrib(Vertex, 260),
            AttrIDGetObjectRealAttrib(Vertex, 261)};
}

// The third and fourth points differ by 2 pi in angle, so the builder cuts between them. The first
// piece makes vertices 0 and 1, the link makes vertex 2 at angle 0, and the second piece ends in
// vertex 3.
TEST(TwoContactGraph, AMotionAcrossTheWholeTurnGivesTwoEdgesJoinedByAFreeLinkBetweenTwins)
{
    const double tau = 2 * M_PI;
    std::string error;
    VPObjectStruct *g = Graph(Motion({{0.5, 0.1, 0, 6.0},
                                      {0.5, 0.2, 0, 6.2},
                                      {0.5, 0.3, 0, tau},
                                      {0.5, 0.3, 0, 0.0},
                                      {0.5, 0.4, 0, 0.1},
                                      {0.5, 0.5, 0, 0.3}}),
                              error);
    ASSERT_NE(g, nullptr) << error;
    ASSERT_EQ(Count(g), 5);
    // The member order is part of the stored layout, as the search reads the members by position.
    const char *names[5] = {"Vertices", "Edges", "ContactTraces", "Moving_Curve", "Obstacle_Curves"};
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(VPGetObjectName(Member(g, i)), names[i]);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(g, 601), 1);

    const VPObjectStruct *vertices = Member(g, 0), *edges = Member(g, 1);
    ASSERT_EQ(Count(vertices), 4);
    // At t = 0.5 the contact is the middle of the moving segment, so x is 10 s: parameters 0.1,
    // 0.3 and 0.5 give 1, 3 and 5.
    const std::array<double, 3> expected[4] = {{1, 0, 6.0}, {3, 0, tau}, {3, 0, 0.0}, {5, 0, 0.3}};
    for (int i = 0; i < 4; i++) {
        const VPObjectStruct *v = VPListObjectGet(vertices, i);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(v, 669), i);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(ConfigOf(v)[k], expected[i][k], 1e-12) << i;
    }
    // The vertices at 2 pi and 0 of one place are twins, the others have none.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(VPListObjectGet(vertices, 1), 208), 2);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(VPListObjectGet(vertices, 2), 208), 1);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(VPListObjectGet(vertices, 0), 208), VORN_ATTR_MISSING_INT);

    ASSERT_EQ(Count(edges), 3);
    ASSERT_EQ(Count(Member(g, 2)), 3);
    const int ends[3][2] = {{0, 1}, {1, 2}, {2, 3}};
    // With R = 1 the angle counts as it is. The first piece moves by 2 and turns from 6.0 to 2 pi,
    // the link is free, and the last piece moves by 2 and turns by 0.3.
    const double weights[3] = {2 + 0.2 + (tau - 6.2), 0.0, 2 + 0.3};
    for (int i = 0; i < 3; i++) {
        const VPObjectStruct *e = VPListObjectGet(edges, i);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(e, 586), ends[i][0]);
        EXPECT_EQ(AttrIDGetObjectIntAttrib(e, 397), ends[i][1]);
        EXPECT_NEAR(TwoContactEdgeWeight(e->U.Crvs, 1.0), weights[i], 1e-12) << i;
        // Each trace holds the two contacts, one point per configuration.
        const VPObjectStruct *trace = VPListObjectGet(Member(g, 2), i);
        ASSERT_NE(trace->U.Crvs->Pnext, nullptr);
        EXPECT_EQ(trace->U.Crvs->Length, e->U.Crvs->Length);
        EXPECT_EQ(trace->U.Crvs->Pnext->Length, e->U.Crvs->Length);
    }

    // The route from the first vertex to the last runs through the link.
    TwoContactSearch search;
    ASSERT_TRUE(search.Build(g, error)) << error;
    // Build can return true and still leave a message, so the message is checked apart from the
    // result.
    EXPECT_TRUE(error.empty()) << error;
    std::vector<VPObjectStruct *> steps;
    const auto path = search.Path(3, search.ShortestPath(0), &steps);
    EXPECT_EQ(path, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(steps.size(), 3u);
    // The free link is the middle step of the route, between the twins 1 and 2.
    EXPECT_EQ(steps[1], VPListObjectGet(edges, 1));
    bool backwards = true;
    // The last edge is stored from 2 to 3, so asking for it from 3 to 2 finds it in the reverse
    // order.
    ASSERT_NE(search.Between(3, 2, backwards), nullptr);
    EXPECT_TRUE(backwards);
    VPFreeObject(g);
}

// The first part stays under the smallest edge weight of 0.001. The second checks that the search
// settles a tie in the same way from either end.
TEST(TwoContactGraph, AMotionThatHardlyMovesMakesNoEdgeAndEqualRoutesKeepTheFirstFound)
{
    std::string error;
    // Two points 0.0001 apart: no motion worth an edge.
    VPObjectStruct *still = Graph(Motion({{0.5, 0.1, 0, 1.0}, {0.5, 0.10001, 0, 1.0}}), error);
    ASSERT_NE(still, nullptr) << error;
    EXPECT_EQ(Count(Member(still, 1)), 0);
    // The weight is tested before vertices are made, so a dropped motion leaves none behind.
    EXPECT_EQ(Count(Member(still, 0)), 0);
    VPFreeObject(still);

    // A square of unit edges (0,0)-(1,0)-(1,1) and (0,0)-(0,1)-(1,1), made
    // in that order.
    MvarPolylineStruct *m = Motion({{0.5, 0.1, 0, 0}, {0.0, 0.1, 0, 0}}); // (0,1)-(1,1)
    m = Motion({{0.5, 0.0, 0, 0}, {0.5, 0.1, 0, 0}}, m);                  // (0,0)-(0,1)
    m = Motion({{0.0, 0.0, 0, 0}, {0.0, 0.1, 0, 0}}, m);                  // (1,0)-(1,1)
    m = Motion({{0.5, 0.0, 0, 0}, {0.0, 0.0, 0, 0}}, m);                  // (0,0)-(1,0)
    // On the upright obstacle x comes from t and y from s, which is how both sides of the square
    // can be made with no turning.
    VPObjectStruct *g = Graph(m, error, true);
    ASSERT_NE(g, nullptr) << error;
    ASSERT_EQ(Count(Member(g, 0)), 4);
    TwoContactSearch search;
    ASSERT_TRUE(search.Build(g, error));
    // Vertices: 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1); both routes are 2 long.
    EXPECT_EQ(search.Path(2, search.ShortestPath(0), nullptr), (std::vector<int>{0, 1, 2}));
    // From corner 2, corners 1 and 3 both lie at distance 1. The queue takes the lower index
    // first, so corner 0 is reached through 1, and the later equal route through 3 does not
    // replace it.
    EXPECT_EQ(search.Path(0, search.ShortestPath(2), nullptr), (std::vector<int>{2, 1, 0}));
    VPFreeObject(g);
}

// Compares the search structures built from a graph in memory with those from the same graph after
// a trip through a file. The motion crosses the wrap, so a link and a pair of twins go through the
// file too.
TEST(TwoContactGraph, AGraphSavedAndReadBackHasTheSameAdjacency)
{
    std::string error;
    // From the fifth point on t leaves 0.5, so the contact is off the centre of the moving segment
    // and the turning also changes the position.
    VPObjectStruct *g = Graph(Motion({{0.5, 0.1, 0, 6.0}, {0.5, 0.2, 0, 6.2}, {0.5, 0.3, 0, 2 * M_PI},
                                      {0.5, 0.3, 0, 0.0}, {0.2, 0.4, 0, 0.1}, {0.1, 0.5, 0, 0.3}}),
                              error);
    ASSERT_NE(g, nullptr) << error;
    const std::string path = testing::TempDir() + "two_contact_graph.vtd";
    ASSERT_TRUE(VPPutObjectToFile3(path.c_str(), g, 0));
    const char *files[1] = {path.c_str()};
    VPObjectStruct *back = VPGetDataFiles(files, 1, TRUE, FALSE);
    ASSERT_NE(back, nullptr);
    TwoContactSearch a, b;
    ASSERT_TRUE(a.Build(g, error)) << error;
    ASSERT_TRUE(b.Build(back, error)) << error;
    ASSERT_EQ(a.NumVertices(), b.NumVertices());
    for (int v = 0; v < a.NumVertices(); v++) {
        ASSERT_EQ(a.Neighbours(v).size(), b.Neighbours(v).size()) << v;
        for (size_t k = 0; k < a.Neighbours(v).size(); k++) {
            // Neighbour indices have to match exactly. Weights are computed again from the
            // coordinates that were read, so they are allowed a small difference.
            EXPECT_EQ(a.Neighbours(v)[k].first, b.Neighbours(v)[k].first);
            EXPECT_NEAR(a.Neighbours(v)[k].second, b.Neighbours(v)[k].second, 1e-9);
        }
    }
    VPFreeObject(back);
    VPFreeObject(g);
    std::remove(path.c_str());
}

// First a graph that grows too large while it is built, then small graphs with one attribute
// spoiled before the search reads them.
TEST(TwoContactGraph, TooManyVerticesOrBadIndicesAreRefusedWithAMessage)
{
    std::string error;
    // 501 separate motions of two ends each: 1002 vertices.
    MvarPolylineStruct *m = nullptr;
    // Each motion turns by 1 in place, which weighs 1 and is kept. Neighbouring motions stand 0.01
    // apart, far more than the 1e-5 within which vertices are merged, so no two share an end.
    for (int i = 0; i < 501; i++)
        m = Motion({{0.5, i * 0.001, 0, 1.0}, {0.5, i * 0.001, 0, 2.0}}, m);
    EXPECT_EQ(Graph(m, error), nullptr);
    // The limit is named in the message, which shows that the graph was refused for its size.
    EXPECT_NE(error.find("1000"), std::string::npos) << error;

    // An attribute to change, the value to give it, whether Build must refuse the graph, and a
    // part of the message expected.
    struct Case {
        int Attr, Value;
        bool Refused;
        const char *Says;
    } cases[] = {{586, 7, true, "Invalid graph"},
                 {397, -1, true, "Invalid graph"},
                 {669, 5, true, "Invalid graph"},
                 {586, VORN_ATTR_MISSING_INT, false, "failed to find start/end indices on edges"}};
    // The graph has two vertices and one edge. Ends 7 and -1 therefore lie outside 0 to 1, and an
    // index of 5 does not fit vertex 0. The removed end is the mild case, where Build still
    // returns true but leaves a message.
    for (const Case &c : cases) {
        // Cleared on each round, or a message from the case before could satisfy the search for
        // the text.
        error.clear();
        VPObjectStruct *g = Graph(Motion({{0.5, 0.1, 0, 1.0}, {0.5, 0.2, 0, 1.0}}), error);
        ASSERT_NE(g, nullptr);
        // The vertex index sits on a member of the first list, and the edge ends on a member of
        // the second.
        VPObjectStruct *target = VPListObjectGet(Member(g, c.Attr == 669 ? 0 : 1), 0);
        if (c.Value == VORN_ATTR_MISSING_INT)
            AttrIDFreeObjectAttribute(target, c.Attr);
        else
            AttrIDSetObjectIntAttrib(target, c.Attr, c.Value);
        TwoContactSearch search;
        EXPECT_EQ(search.Build(g, error), !c.Refused) << c.Says;
        EXPECT_NE(error.find(c.Says), std::string::npos) << error;
        VPFreeObject(g);
    }
}

// The five items kept are the id, the name, the moving curve, the obstacles and the tolerances.
// The old V1 2 3 after them is dropped and the new translation is written with six decimals. A
// coding with two semicolons is left as it was.
TEST(TwoContactCoding, TheTranslationReplacesWhatFollowsTheFifthSemicolon)
{
    const double t[3] = {0, 0, 0};
    std::string coding = "FVRN_MDLR_TWO_CONTACT;G\"TC\";O\"M\";LO1,\"A\";V0.001 0.001 1e-08;V1 2 3;";
    ASSERT_TRUE(TwoContactRewriteCoding(coding, t));
    EXPECT_EQ(coding, "FVRN_MDLR_TWO_CONTACT;G\"TC\";O\"M\";LO1,\"A\";V0.001 0.001 1e-08;V0.000000 0.000000 0.000000;");
    std::string shortCoding = "FVRN_MDLR_TWO_CONTACT;G\"TC\";";
    EXPECT_FALSE(TwoContactRewriteCoding(shortCoding, t));
    EXPECT_EQ(shortCoding, "FVRN_MDLR_TWO_CONTACT;G\"TC\";");
}

// ---- The function on the headless host.

constexpr int kSolve = 4, kTranslation = 5, kAnimate = 6;

// A host with the plug-in loaded and an ellipse between the lines y = 0 and y = 1.5. Its extent
// across them runs from 1 when flat to 2 when upright, so it can touch both lines at certain tilts
// and then slide along them.
struct TwoContactHost {
    TwoContactHost()
    {
        Loaded = Host.Load(KELMO_PLUGIN_FILE);
        CagdCrvStruct *ellipse = [] {
            const double centre[3] = {0, 0, 0};
            CagdCrvStruct *c = BspCrvCreateCircle(centre, 1.0);
            // Scaling the y coordinates of the control points and leaving the weights alone
            // squeezes the circle into an exact ellipse with semi-axes 1 and 0.5.
            for (int i = 0; i < c->Length; i++)
                c->Points[2][i] *= 0.5;
            return c;
        }();
        // The names returned by the host are kept, because the coding refers to scene objects by
        // name.
        Moving = Host.AddObject(VPGenCRVObject(ellipse));
        Lower = Host.AddObject(VPGenCRVObject(Segment(-3, 0, 3, 0)));
        Upper = Host.AddObject(VPGenCRVObject(Segment(-3, 1.5, 3, 1.5)));
    }
    std::string Coding() const
    {
        // Holds the items up to the tolerances, in the order of the panel's rows: name, moving
        // curve, a list of two obstacles, then step, subdivision and numerical tolerance. The
        // translation is left out.
        return "G\"TC\";O\"" + Moving + "\";LO2,\"" + Lower + "\",\"" + Upper + "\";V0.01 0.001 1e-10;";
    }
    // Finds the shown graph by its shape, a list of five members. Callers ask again after a button
    // or a translation, since the graph may have been replaced or shown anew.
    VPObjectStruct *TempGraph() const
    {
        for (VPObjectStruct *o : Host.TempDisplayObjects())
            if (VP_IS_OLST_OBJ(o) && VPListObjectLength(o) == 5)
                return o;
        return nullptr;
    }
    // The function's panel on this scene, its graph solved; null (the
    // failing step reported) when the plug-in did not load, the panel did
    // not open or Solve did not run.
    KelmoHarnessPanel *OpenSolved()
    {
        // The ASSERT macros can be used only in functions returning void, so failures are reported
        // with EXPECT and end in a null that callers assert on.
        EXPECT_TRUE(Loaded);
        if (!Loaded)
            return nullptr;
        KelmoHarnessPanel *panel = Host.OpenPanel("VRN_MDLR_TWO_CONTACT", Coding());
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr)
            return nullptr;
        const bool solved = panel->PressButton(kSolve);
        EXPECT_TRUE(solved);
        return solved ? panel : nullptr;
    }
    // A Ctrl click on Obj (a member of the shown graph); whether the
    // function took it.
    bool CtrlClick(VPObjectStruct *Obj)
    {
        VrnMdlrMouseEventStruct click{};
        click.Type = 1;
        // The value 2 is the Ctrl modifier. The test with the circles uses 4 for Shift and 1 for
        // Alt.
        click.Modifiers = 2;
        click.PObj = Obj;
        return Host.Mouse(click);
    }
    // The animation counts as playing while its marker of this name is on the temporary display.
    // The name has to match the one the plug-in gives.
    bool Playing() const
    {
        for (VPObjectStruct *o : Host.TempDisplayObjects())
            if (std::string(VPGetObjectName(o)) == "moving_000001")
                return true;
        return false;
    }
    KelmoPluginHarness Host;
    bool Loaded = false;
    std::string Moving, Lower, Upper;
};

// Width of the ellipse (semi-axes 1, 0.5) turned by th, across horizontal lines.
double Width(double Theta)
{
    // The extent is twice the root of sin² + 0.25 cos², which is 1 at angle 0 and 2 at a right
    // angle. An extent of 1.5 needs sin² = 0.3125 / 0.75, an angle of about 0.70, and its mirror
    // images.
    return 2.0 * std::sqrt(std::sin(Theta) * std::sin(Theta) + 0.25 * std::cos(Theta) * std::cos(Theta));
}

// Checks the solution against geometry worked out independently, then the state of the panel's
// rows before and after Solve, and last what a translation moves and what it leaves.
TEST(TwoContactFunction, SolveShowsAGraphOfConfigurationsTouchingBothLines)
{
    TwoContactHost h;
    ASSERT_TRUE(h.Loaded);
    KelmoHarnessPanel *panel = h.Host.OpenPanel("VRN_MDLR_TWO_CONTACT", h.Coding());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Enabled(kSolve));
    // A translation needs a graph to move, so its row is closed until Solve has made one.
    EXPECT_FALSE(panel->Enabled(kTranslation));
    ASSERT_TRUE(panel->PressButton(kSolve));
    const VPObjectStruct *g = h.TempGraph();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(panel->Enabled(kTranslation));
    EXPECT_FALSE(panel->Enabled(kAnimate)); // no start and goal yet
    const VPObjectStruct *vertices = Member(g, 0), *edges = Member(g, 1);
    ASSERT_GT(Count(edges), 0);
    ASSERT_GT(Count(vertices), 1);
    for (int i = 0; VPObjectStruct *v = VPListObjectGet(vertices, i); i++)
        EXPECT_NEAR(Width(ConfigOf(v)[2]), 1.5, 1e-6);
    // The third coordinate of an edge is the angle. Checking it at every control point shows that
    // the contact holds along the motion and not just at its ends.
    for (int i = 0; VPObjectStruct *e = VPListObjectGet(edges, i); i++)
        for (int k = 0; k < e->U.Crvs->Length; k++)
            EXPECT_NEAR(Width(e->U.Crvs->Points[3][k]), 1.5, 1e-6);
    // The scene's curves are hidden behind the graph's copies.
    EXPECT_FALSE(h.Host.IsVisible(h.Lower));
    EXPECT_FALSE(h.Host.IsVisible(h.Moving));

    // A translation moves the vertices and edges, not the moving curve.
    auto centreX = [](const VPObjectStruct *Sphere) {
        // Takes the middle between the lowest and highest x over the sphere's polygons, so the
        // result does not depend on how the sphere is divided up.
        double lo = 1e30, hi = -1e30;
        for (const VPPolygonStruct *pl = Sphere->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                lo = std::min(lo, v->Coord[0]);
                hi = std::max(hi, v->Coord[0]);
                // A polygon's vertices may form a ring. The loop ends on coming back to the first
                // one, and also at a null in an open list.
                if (v->Pnext == pl->PVertex)
                    break;
            }
        return (lo + hi) / 2;
    };
    const VPObjectStruct *v0 = VPListObjectGet(vertices, 0);
    EXPECT_NEAR(centreX(v0), ConfigOf(v0)[0], 1e-9);
    // Kept as plain numbers from before the translation, so that the later checks do not compare a
    // moved object with itself.
    const double edgeX = VPListObjectGet(edges, 0)->U.Crvs->Points[1][0];
    const double movingX = Member(g, 3)->U.Crvs->Points[1][0];
    ASSERT_TRUE(panel->SetCoordinate(kTranslation, 0, 4.0));
    g = h.TempGraph();
    ASSERT_NE(g, nullptr);
    // The attributes still hold the solved configuration, so the sphere has to stand 4 away from
    // it.
    EXPECT_NEAR(centreX(VPListObjectGet(Member(g, 0), 0)), ConfigOf(v0)[0] + 4.0, 1e-9);
    EXPECT_NEAR(VPListObjectGet(Member(g, 1), 0)->U.Crvs->Points[1][0], edgeX + 4.0, 1e-9);
    // Compared exactly, because a curve that is left alone must keep the very same number.
    EXPECT_EQ(Member(g, 3)->U.Crvs->Points[1][0], movingX);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

// What the program draws of a member of the shown graph.
struct Look {
    // With these starting values a property that could not be read fails the checks: a trace would
    // seem visible and a curve would have no width.
    bool Visible = true;
    double LineWidth = 0.0;
    VrnDspRGBColorStruct Iso, Wire;
};

Look LookOf(VPObjectStruct *Obj)
{
    Look look;
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(nullptr, Obj);
    EXPECT_NE(props, nullptr) << VPGetObjectName(Obj);
    // Without properties the starting values are returned, and the failure has already been
    // recorded.
    if (props == nullptr)
        return look;
    EXPECT_TRUE(KelmoMdlrDllGetOGLProp(nullptr, props, "Visible", VRN_MDLR_OGL_PROP_BOOL, &look.Visible));
    EXPECT_TRUE(KelmoMdlrDllGetOGLProp(nullptr, props, "LineWidth", VRN_MDLR_OGL_PROP_REAL, &look.LineWidth));
    EXPECT_TRUE(KelmoMdlrDllGetOGLProp(nullptr, props, "IsoSClr", VRN_MDLR_OGL_PROP_COLOR, &look.Iso));
    EXPECT_TRUE(KelmoMdlrDllGetOGLProp(nullptr, props, "WireClr", VRN_MDLR_OGL_PROP_COLOR, &look.Wire));
    return look;
}

// The graph's curves are drawn three pixels wide in their colours and its
// contact traces not at all, right after Solve and when a translation shows
// the graph anew.
TEST(TwoContactFunction, TheGraphIsDrawnWideInItsColoursWithItsContactTracesHidden)
{
    TwoContactHost h;
    KelmoHarnessPanel *panel = h.OpenSolved();
    ASSERT_NE(panel, nullptr);
    // The first round looks at the graph straight after Solve. The translation at the end of the
    // loop prepares the second round, which fetches the graph again.
    for (const char *when : {"solved", "translated"}) {
        SCOPED_TRACE(when);
        VPObjectStruct *g = h.TempGraph();
        ASSERT_NE(g, nullptr);
        struct Expected {
            VPObjectStruct *Obj;
            int R, G, B;
        };
        // The colours are those the graph builder gives to the moving curve, the edges and the
        // obstacles. The tilt stays the same along a motion in this scene, so no angle wraps and
        // there is no uncoloured link among the edges.
        std::vector<Expected> curves = {{Member(g, 3), 255, 255, 100}};
        for (int i = 0; VPObjectStruct *e = VPListObjectGet(Member(g, 1), i); i++)
            curves.push_back({e, 100, 200, 255});
        for (int i = 0; VPObjectStruct *o = VPListObjectGet(Member(g, 4), i); i++)
            curves.push_back({o, 100, 200, 150});
        ASSERT_EQ(Count(Member(g, 4)), 2);
        for (const Expected &c : curves) {
            SCOPED_TRACE(VPGetObjectName(c.Obj));
            const Look look = LookOf(c.Obj);
            EXPECT_TRUE(look.Visible);
            EXPECT_EQ(look.LineWidth, 3.0);
            EXPECT_EQ(look.Iso.Red, c.R);
            EXPECT_EQ(look.Iso.Green, c.G);
            EXPECT_EQ(look.Iso.Blue, c.B);
            // The view draws a curve's line in its wire colour.
            EXPECT_EQ(look.Wire.Red, c.R);
            EXPECT_EQ(look.Wire.Green, c.G);
            EXPECT_EQ(look.Wire.Blue, c.B);
        }
        VPObjectStruct *traces = Member(g, 2);
        // Without this check an empty list of traces would pass the loop below with nothing
        // tested.
        ASSERT_GT(Count(traces), 0);
        EXPECT_FALSE(LookOf(traces).Visible);
        for (int i = 0; VPObjectStruct *t = VPListObjectGet(traces, i); i++)
            EXPECT_FALSE(LookOf(t).Visible) << VPGetObjectName(t);
        ASSERT_TRUE(panel->SetCoordinate(kTranslation, 0, 4.0));
    }
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

// Clicking an edge chooses both of its ends at once, which is enough to open Animate. The
// animation is run once to its end and once broken off by Cancel.
TEST(TwoContactFunction, ACtrlClickOnAnEdgeAnimatesItOneFramePerControlPointAndCancelStopsIt)
{
    TwoContactHost h;
    // Taken before the panel opens and compared after Cancel, so that the function is seen to
    // leave the pick mask as it found it.
    const int before = KelmoMdlrDllPickKelmoObjTypeMask(nullptr, 0x40000000);
    KelmoHarnessPanel *panel = h.OpenSolved();
    ASSERT_NE(panel, nullptr);
    VPObjectStruct *g = h.TempGraph();
    ASSERT_NE(g, nullptr);
    VPObjectStruct *edge = VPListObjectGet(Member(g, 1), 0);
    ASSERT_NE(edge, nullptr);
    ASSERT_TRUE(h.CtrlClick(edge));
    EXPECT_TRUE(panel->Enabled(kAnimate));
    // The edge's ends are the start and the goal.
    auto *data = dynamic_cast<VrnMdlrTwoContactLclClass *>(h.Host.Record()->LclData());
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->StartVertex, nullptr);
    ASSERT_NE(data->GoalVertex, nullptr);
    EXPECT_EQ(AttrIDGetObjectIntAttrib(data->StartVertex, 669), AttrIDGetObjectIntAttrib(edge, 586));
    EXPECT_EQ(AttrIDGetObjectIntAttrib(data->GoalVertex, 669), AttrIDGetObjectIntAttrib(edge, 397));

    ASSERT_TRUE(panel->PressButton(kAnimate));
    int frames = 0;
    // The limit turns an animation that does not end into a failed count instead of a test that
    // hangs. A step is counted while the marker is still shown after it, so the step that clears
    // the display is not.
    while (frames < 100000) {
        h.Host.Idle();
        if (!h.Playing())
            break;
        frames++;
    }
    EXPECT_EQ(frames, edge->U.Crvs->Length);

    // Again, and Cancel halfway: the markers go and idle steps do nothing more.
    ASSERT_TRUE(panel->PressButton(kAnimate));
    // Three steps must leave the animation unfinished, so the edge needs more than three control
    // points. The check after the loop confirms that it is still playing.
    for (int i = 0; i < 3; i++)
        h.Host.Idle();
    EXPECT_TRUE(h.Playing());
    panel->Press(VRN_MDLR_EVENT_CANCEL);
    // Idle steps after Cancel must not bring the markers back.
    for (int i = 0; i < 3; i++)
        h.Host.Idle();
    EXPECT_FALSE(h.Playing());
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, 0x40000000), before);
}

// The graph is moved by 4 before OK. What is stored must nevertheless stand where it was solved,
// with a translation of zero written in its coding.
TEST(TwoContactFunction, OkOnAFreshGraphStoresItWithAZeroTranslation)
{
    TwoContactHost h;
    const int before = KelmoMdlrDllPickKelmoObjTypeMask(nullptr, 0x40000000);
    KelmoHarnessPanel *panel = h.OpenSolved();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->SetCoordinate(kTranslation, 0, 4.0));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *g = h.Host.Result("TC");
    ASSERT_NE(g, nullptr);
    // The stored object carries its parameter coding in this string attribute.
    const char *coding = AttrIDGetObjectStrAttrib(g, 382);
    ASSERT_NE(coding, nullptr);
    const std::string text = coding, tail = "V0.000000 0.000000 0.000000;";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    // The mark of a graph not yet committed has to be gone from the stored object.
    EXPECT_EQ(AttrIDGetObjectIntAttrib(g, 601), VORN_ATTR_MISSING_INT);
    // Stored as solved: vertices where their configurations are.
    const VPObjectStruct *v = VPListObjectGet(Member(g, 0), 0);
    ASSERT_NE(v, nullptr);
    // Looks for the lowest x among the first vertices of the polygons. The sphere has a radius of
    // 0.08, so this lies within 0.1 of the configuration, while a graph stored with its shift
    // would be off by about 4.
    double lo = 1e9;
    for (const VPPolygonStruct *pl = v->U.Pl; pl != nullptr; pl = pl->Pnext)
        lo = std::min(lo, pl->PVertex->Coord[0]);
    EXPECT_LT(std::fabs(lo - ConfigOf(v)[0]), 0.1);
    EXPECT_EQ(KelmoMdlrDllPickKelmoObjTypeMask(nullptr, 0x40000000), before);
}

} // namespace

namespace
{

// A circle of radius 2 between unit circles 5 apart turns in place above
// and below the gap: each motion passes the whole turn, so its graph has
// twin vertices at 2 pi and 0.
TEST(TwoContactFunction, ClicksPickStartAndGoalWithTheirTwinsAndOthersAreLeftToTheHost)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    // The moving circle touches both others when its centre is 2 + 1 = 3 from each of theirs. That
    // puts it on the axis between them at a height of sqrt(9 - 6.25), about 1.66, above or below.
    const double c0[3] = {0, 0, 0}, c1[3] = {-2.5, 0, 0}, c2[3] = {2.5, 0, 0};
    const std::string moving = host.AddObject(VPGenCRVObject(BspCrvCreateCircle(c0, 2.0)));
    const std::string left = host.AddObject(VPGenCRVObject(BspCrvCreateCircle(c1, 1.0)));
    const std::string right = host.AddObject(VPGenCRVObject(BspCrvCreateCircle(c2, 1.0)));
    KelmoHarnessPanel *panel = host.OpenPanel(
        "VRN_MDLR_TWO_CONTACT",
        "G\"Turn\";O\"" + moving + "\";LO2,\"" + left + "\",\"" + right + "\";V0.02 0.001 1e-10;");
    ASSERT_NE(panel, nullptr);

    // Before Solve there is no graph: a click is the host's.
    VrnMdlrMouseEventStruct click{};
    click.Type = 1;
    click.Modifiers = 2;
    EXPECT_FALSE(host.Mouse(click));

    ASSERT_TRUE(panel->PressButton(4));
    VPObjectStruct *g = nullptr;
    for (VPObjectStruct *o : host.TempDisplayObjects())
        if (VP_IS_OLST_OBJ(o) && VPListObjectLength(o) == 5)
            g = o;
    ASSERT_NE(g, nullptr);
    const VPObjectStruct *vertices = VPListObjectGet(g, 0);
    VPObjectStruct *twinned = nullptr;
    // Keeps the last vertex that has a twin. Which one it is does not matter to the checks that
    // follow.
    for (int i = 0; VPObjectStruct *v = VPListObjectGet(vertices, i); i++)
        if (AttrIDGetObjectIntAttrib(v, 208) != VORN_ATTR_MISSING_INT)
            twinned = v;
    ASSERT_NE(twinned, nullptr);
    // The twin attribute is a position in the vertex list, so it can be used directly to fetch the
    // other vertex.
    VPObjectStruct *twin = VPListObjectGet(vertices, AttrIDGetObjectIntAttrib(twinned, 208));
    ASSERT_NE(twin, nullptr);
    auto colour = [](const VPObjectStruct *O) {
        // Starts at -1, which no colour has, so an object without a colour cannot match by chance.
        int r = -1, gr = -1, b = -1;
        AttrIDGetObjectRGBColor(O, &r, &gr, &b);
        return std::array<int, 3>{r, gr, b};
    };
    EXPECT_EQ(colour(twinned), (std::array<int, 3>{255, 128, 0}));

    // Ctrl picks the start: it and its twin turn the start's colour.
    click.PObj = twinned;
    EXPECT_TRUE(host.Mouse(click));
    EXPECT_EQ(colour(twinned), (std::array<int, 3>{0, 0, 132}));
    EXPECT_EQ(colour(twin), (std::array<int, 3>{0, 0, 132}));
    // Shift picks the goal among the vertices; a click on no vertex is
    // taken and changes nothing; Alt alone is left to the host.
    click.Modifiers = 4;
    // The twin of the start is chosen as the goal, so start and goal are one pose seen at both
    // ends of the turn. The goal's colour replaces the start's on it.
    click.PObj = twin;
    EXPECT_TRUE(host.Mouse(click));
    EXPECT_EQ(colour(twin), (std::array<int, 3>{255, 0, 0}));
    // Start and goal are both set now, which is what Animate waits for.
    EXPECT_TRUE(panel->Enabled(6));
    click.PObj = VPListObjectGet(g, 3); // the moving curve
    EXPECT_TRUE(host.Mouse(click));
    EXPECT_EQ(colour(twin), (std::array<int, 3>{255, 0, 0}));
    click.Modifiers = 1;
    click.PObj = twinned;
    EXPECT_FALSE(host.Mouse(click));
    // The start and goal curves are in the scene, once each however often
    // they were placed.
    auto count = [&](const std::string &Prefix) {
        int n = 0;
        // Tests whether the name begins with the prefix, so a name with something added after it
        // is counted too.
        for (const std::string &name : host.SceneNames())
            n += name.rfind(Prefix, 0) == 0;
        return n;
    };
    EXPECT_EQ(count("StartCrv"), 1) << testing::PrintToString(host.SceneNames());
    EXPECT_EQ(count("EndCrv"), 1) << testing::PrintToString(host.SceneNames());
    panel->Press(VRN_MDLR_EVENT_CANCEL);
    // Cancel takes them away again.
    EXPECT_EQ(count("StartCrv") + count("EndCrv"), 0) << testing::PrintToString(host.SceneNames());
}

} // namespace

namespace
{

using Adjacency = std::vector<std::vector<std::pair<int, double>>>;

Adjacency AdjacencyOf(const TwoContactSearch &S)
{
    // Copies the lists out of the search, so they can still be compared once the panel and its
    // data are gone.
    Adjacency a;
    for (int v = 0; v < S.NumVertices(); v++)
        a.push_back(S.Neighbours(v));
    return a;
}

// Stores a graph with OK, opens the function again on it, and checks that the search rebuilt from
// the stored object equals the one made by Solve.
TEST(TwoContactFunction, EditingAStoredGraphTakesUpTheSameAdjacencyAndItsObstacles)
{
    TwoContactHost h;
    KelmoHarnessPanel *panel = h.OpenSolved();
    ASSERT_NE(panel, nullptr);
    auto *data = dynamic_cast<VrnMdlrTwoContactLclClass *>(h.Host.Record()->LclData());
    ASSERT_NE(data, nullptr);
    const Adjacency solved = AdjacencyOf(data->Search);
    ASSERT_GT(solved.size(), 1u);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *stored = h.Host.Result("TC");
    ASSERT_NE(stored, nullptr);
    // Kept as a copy, so the name no longer depends on the stored object.
    const std::string name = stored->ObjName;

    ASSERT_TRUE(h.Host.Open("VRN_MDLR_TWO_CONTACT", h.Coding(), {}));
    // The name of the stored object is set before the first intermediate call, which is when the
    // function takes up the graph to edit.
    h.Host.Record()->ResultName = VornStrdup(name.c_str());
    h.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    // Reopening made a new record, so its data must be fetched again and the earlier pointer is
    // not to be used.
    data = dynamic_cast<VrnMdlrTwoContactLclClass *>(h.Host.Record()->LclData());
    ASSERT_NE(data, nullptr);
    const Adjacency taken = AdjacencyOf(data->Search);
    ASSERT_EQ(taken.size(), solved.size());
    for (size_t v = 0; v < taken.size(); v++) {
        ASSERT_EQ(taken[v].size(), solved[v].size()) << v;
        for (size_t k = 0; k < taken[v].size(); k++) {
            EXPECT_EQ(taken[v][k].first, solved[v][k].first);
            EXPECT_NEAR(taken[v][k].second, solved[v][k].second, 1e-12);
        }
    }
    // The obstacles are now the graph's own copies, recognised by the number at the start of their
    // names, and not the two lines of the scene.
    ASSERT_EQ(data->Obstacles->GetLength(), 2);
    EXPECT_EQ(std::string(data->Obstacles->GetString(0)).rfind("0Obstacle", 0), 0u);
    EXPECT_EQ(std::string(data->Obstacles->GetString(1)).rfind("1Obstacle", 0), 0u);
    h.Host.Close();
}

} // namespace

namespace
{

// Pressing Solve with a graph already shown puts a question. The test goes through the refusal
// first and then the consent.
TEST(TwoContactFunction, SolvingAgainAsksFirstAndDecliningKeepsTheGraph)
{
    TwoContactHost h;
    KelmoHarnessPanel *panel = h.OpenSolved();
    ASSERT_NE(panel, nullptr);
    const VPObjectStruct *first = h.TempGraph();
    ASSERT_NE(first, nullptr);
    // The number is taken now, because the first graph is replaced further down and its pointer is
    // not used after that.
    const int edges = Count(Member(first, 1));

    // No answer given: the question's default, no, keeps the graph.
    ASSERT_TRUE(panel->PressButton(kSolve));
    // The same address shows that the graph was kept, and not solved again with an equal result.
    ASSERT_EQ(h.TempGraph(), first);
    EXPECT_EQ(Count(Member(first, 1)), edges);

    // Yes: solved again from the graph's own (centred) moving curve, the
    // same motions, shown in place of the old graph.
    h.Host.Answer("Yes");
    ASSERT_TRUE(panel->PressButton(kSolve));
    const VPObjectStruct *second = h.TempGraph();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Count(Member(second, 1)), edges);
    // Counts the lists of five members on display, so an old graph left beside the new one would
    // be noticed.
    int graphs = 0;
    for (VPObjectStruct *o : h.Host.TempDisplayObjects())
        graphs += VP_IS_OLST_OBJ(o) && VPListObjectLength(o) == 5;
    EXPECT_EQ(graphs, 1);
    panel->Press(VRN_MDLR_EVENT_CANCEL);
}

} // namespace

namespace
{

// Closes the host's panel with neither OK nor Cancel while frames are still due. The idle steps
// after that must add nothing to the display.
TEST(TwoContactFunction, APanelClosedWhilePlayingGetsNoMoreFrames)
{
    TwoContactHost h;
    KelmoHarnessPanel *panel = h.OpenSolved();
    ASSERT_NE(panel, nullptr);
    VPObjectStruct *g = h.TempGraph();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(h.CtrlClick(VPListObjectGet(Member(g, 1), 0)));
    ASSERT_TRUE(panel->PressButton(kAnimate));
    h.Host.Idle();
    h.Host.Idle();
    ASSERT_TRUE(h.Playing());
    // The moving curve is shown in its place with the three balls.
    int curves = 0;
    // Looks for names that start with moving_curve in lower case, which tells the animated copy
    // from the graph's member Moving_Curve.
    for (VPObjectStruct *o : h.Host.TempDisplayObjects())
        curves += std::string(VPGetObjectName(o)).rfind("moving_curve", 0) == 0;
    EXPECT_EQ(curves, 1);
    h.Host.Close();
    // Counted after the close, so whatever the close removes is already gone and a change from
    // here on could only come from the idle steps.
    const size_t shown = h.Host.TempDisplayObjects().size();
    for (int i = 0; i < 3; i++)
        h.Host.Idle();
    EXPECT_EQ(h.Host.TempDisplayObjects().size(), shown);
}

} // namespace
