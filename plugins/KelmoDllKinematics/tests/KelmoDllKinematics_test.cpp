// The kinematics plug-in: its stored tables, its list grids mirrored on the
// entity lists, the element rules of constraints, a Ctrl-click adding a
// point, solving a crank-rocker four-bar through the panel, stepping
// through the motions and the result made at OK and read again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KelmoDllKinematics.h"
#include "KelmoPluginHarness.h"
#include "attr.h"
#include "cagd.h"
#include "vp.h"

namespace
{

// ---- Tables (the units compiled into this test).

struct Lists {
    KnmtcsPointList Points{5};
    KnmtcsBarList Bars{5};
    KnmtcsConstraintList Constraints{5};
    // The lists hold plain pointers, so entities created with new in a test are deleted here, also
    // when an ASSERT leaves the test early.
    ~Lists()
    {
        KnmtcsDeleteAll(Points);
        KnmtcsDeleteAll(Bars);
        KnmtcsDeleteAll(Constraints);
    }
};

// Takes over the text allocated by the writers and frees it with VornFree, as KnmtcsCommit does,
// so that tests can compare plain strings.
std::string Take(char *Text)
{
    std::string s = Text;
    VornFree(Text);
    return s;
}

TEST(KinematicsTables, RoundTripKeepsEveryField)
{
    Lists in;
    auto *p = new KnmtcPointStruct("Crank pin"); // a blank: stored as "_"
    p->Pos[0] = 1.23456789;
    p->Pos[1] = -2.5;
    p->Type = 6;
    p->Center[2] = 0.125;
    KnmtcsSetName(p->CrvSrfName, "Circle_000003");
    in.Points.Append(p);
    // The empty name checks the fallback: this point is expected back as POINT, and the unnamed
    // constraint below as CNSTRNT.
    auto *q = new KnmtcPointStruct("");
    q->Type = 1;
    in.Points.Append(q);
    auto *b = new KnmtcBarStruct("Crank");
    KnmtcsSetName(b->Pt2Name, "Crank_pin");
    KnmtcsSetName(b->AttachName, "Gear_000012");
    in.Bars.Append(b);
    auto *c = new KnmtcConstraintStruct("");
    c->Type = 2;
    KnmtcsSetName(c->Elem1Name, "Crank_pin");
    KnmtcsSetName(c->Elem2Name, "Crank");
    c->DistToCrvSrf = 1;
    c->Value = 0.1234567;
    in.Constraints.Append(c);

    // The counter is stored at the head of the points table, ahead of the bar sign; the bars table
    // has no such head.
    KnmtcsSetNameCounter(10042);
    const std::string pts = Take(KnmtcsPointsToStr(in.Points));
    const std::string bars = Take(KnmtcsBarsToStr(in.Bars));
    const std::string cons = Take(KnmtcsConstraintsToStr(in.Constraints));
    EXPECT_EQ(pts.substr(0, 7), "10042 |");
    // The unset first end is written as NONE, which keeps the number of fields in a row constant;
    // reading turns it back into an empty name.
    EXPECT_EQ(bars, "Crank NONE Crank_pin Gear_000012 ;");

    // Moves the counter away from the stored value, so that finding 10042 again below proves it
    // came from the table.
    KnmtcsSetNameCounter(1);
    Lists out;
    EXPECT_EQ(KnmtcsStrToPoints(pts.c_str(), out.Points, nullptr), 2);
    EXPECT_EQ(KnmtcsStrToBars(bars.c_str(), out.Bars, nullptr), 1);
    EXPECT_EQ(KnmtcsStrToConstraints(cons.c_str(), out.Constraints), 1);
    EXPECT_EQ(KnmtcsNameCounter(), 10042);

    const KnmtcPointStruct *r = out.Points[0];
    EXPECT_STREQ(r->Name, "Crank_pin");
    EXPECT_NEAR(r->Pos[0], 1.234568, 1e-12); // six decimals
    // -2.5 and 0.125 survive six decimals without loss and are compared exactly, while 1.23456789
    // comes back as 1.234568 and needs a tolerance.
    EXPECT_EQ(r->Pos[1], -2.5);
    EXPECT_EQ(r->Type, 6);
    EXPECT_EQ(r->Center[2], 0.125);
    EXPECT_STREQ(r->CrvSrfName, "Circle_000003");
    EXPECT_STREQ(r->AttachName, "");
    EXPECT_STREQ(out.Points[1]->Name, "POINT");
    EXPECT_STREQ(out.Points[1]->CrvSrfName, "");
    EXPECT_STREQ(out.Bars[0]->Pt1Name, "");
    EXPECT_STREQ(out.Bars[0]->Pt2Name, "Crank_pin");
    EXPECT_STREQ(out.Bars[0]->AttachName, "Gear_000012");
    const KnmtcConstraintStruct *rc = out.Constraints[0];
    EXPECT_STREQ(rc->Name, "CNSTRNT");
    EXPECT_EQ(rc->Type, 2);
    EXPECT_STREQ(rc->Elem1Name, "Crank_pin");
    EXPECT_STREQ(rc->Elem2Name, "Crank");
    EXPECT_EQ(rc->DistToCrvSrf, 1);
    EXPECT_NEAR(rc->Value, 0.123457, 1e-12);
}

TEST(KinematicsTables, HeadersAndBadRows)
{
    // In the fourth table row A is whole and B has too few fields. Reading stops there, so C is
    // not read although it is whole, and the count is 1. In the fifth no semicolon ends A, so B's
    // fields belong to A's row and are not read as a second point.
    struct Case {
        const char *Table;
        int Read, Counter; // Counter -1: left as it was (7)
    } cases[] = {
        {"10005 |", 0, 10005},
        {"no number |P 0 0 0 1 0 0 0 NONE NONE ;", 0, -1},
        {"12 P 0 0 0 1 0 0 0 NONE NONE ;", 0, 12},          // no bar: no rows
        {"13 |A 0 0 0 1 0 0 0 NONE NONE ;B 0 0 ;C 1 1 1 1 0 0 0 NONE NONE ;", 1, 13},
        {"14 |A 0 0 0 1 0 0 0 NONE NONE B 1 1 1 1 0 0 0 NONE NONE ;", 1, 14}, // row ends at ';' only
    };
    for (const Case &c : cases) {
        // Starting each case from 7 shows whether the head of the table changed the counter or
        // left it alone.
        KnmtcsSetNameCounter(7);
        Lists l;
        EXPECT_EQ(KnmtcsStrToPoints(c.Table, l.Points, nullptr), c.Read) << c.Table;
        EXPECT_EQ(KnmtcsNameCounter(), c.Counter < 0 ? 7 : c.Counter) << c.Table;
    }
    // A new name takes the current number and then raises the counter, whatever the prefix, so the
    // bar after Point10005 is Bar10006.
    KnmtcsSetNameCounter(10005);
    EXPECT_EQ(KnmtcsNewName("Point"), "Point10005");
    EXPECT_EQ(KnmtcsNewName("Bar"), "Bar10006");
}

TEST(KinematicsTables, LongNamesAreCutNotOverrun)
{
    // 400 characters are more than the 255 a name can hold, so the reader has to cut; the 145 left
    // over stand where the first end point is expected.
    const std::string longName(400, 'x');
    const std::string table = longName + " NONE NONE NONE ;";
    Lists l;
    // The name is cut at 255 characters; the rest of the token reads as
    // the next field.
    ASSERT_EQ(KnmtcsStrToBars(table.c_str(), l.Bars, nullptr), 1);
    EXPECT_EQ(std::strlen(l.Bars[0]->Name), 255u);
    // The constructor is a second way for a long name to get in and has to cut at the same length.
    KnmtcBarStruct b(longName.c_str());
    EXPECT_EQ(std::strlen(b.Name), 255u);
}

TEST(KinematicsTables, LinkedNamesFollowTheirBaseName)
{
    // Gear_000012 is missing, but two objects share its base Gear; the first in the list,
    // Gear_000031, is the one expected. An empty answer means there is nothing to replace.
    const std::vector<std::string> scene = {"Crank_000002", "Gear_000031", "Gear_000040"};
    EXPECT_EQ(KnmtcsRepairLinkedName("Gear_000012", scene), "Gear_000031");
    EXPECT_EQ(KnmtcsRepairLinkedName("Gear_000031", scene), "") << "present: kept";
    EXPECT_EQ(KnmtcsRepairLinkedName("Wheel_000001", scene), "") << "no such base: kept";
    EXPECT_EQ(KnmtcsRepairLinkedName("", scene), "");
}

TEST(KinematicsSteps, TheThreeCyclicModes)
{
    // Three sets of 5, 7 and 4 points.
    auto lengths = [](const void *, int Set) { return Set == 0 ? 5 : Set == 1 ? 7 : Set == 2 ? 4 : 0; };
    // Worked through for {2, 0, -1}: the point lies before set 0, so the set wraps to 2, which has
    // 4 points, and the point becomes 3. For {5, 2, 9}, 9 is past the 4 points of set 2 and is
    // held at 3.
    struct Case {
        int Mode, Set, Pt, WantSet, WantPt;
    } cases[] = {
        {0, 1, -1, 1, 0}, {0, 1, 7, 1, 6}, {0, 1, 3, 1, 3},
        {1, 1, -1, 1, 6}, {1, 1, 7, 1, 0},
        {2, 1, -1, 0, 4}, {2, 0, -1, 2, 3}, {2, 1, 7, 2, 0}, {2, 2, 4, 0, 0},
        {5, 2, 9, 2, 3}, // another mode behaves as Regular
    };
    for (const Case &c : cases) {
        // KnmtcsStepIndices changes its arguments in place, so it gets copies and the table row
        // stays intact for the messages.
        int set = c.Set, pt = c.Pt;
        // The solution may be null here because the lengths function ignores it. That function
        // captures nothing, which is what lets it convert to the plain function pointer required.
        KnmtcsStepIndices(c.Mode, 3, lengths, nullptr, set, pt);
        EXPECT_EQ(set, c.WantSet) << "mode " << c.Mode << " set " << c.Set << " pt " << c.Pt;
        EXPECT_EQ(pt, c.WantPt) << "mode " << c.Mode << " set " << c.Set << " pt " << c.Pt;
    }
}

// ---- The function on the harness.

class Kinematics : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The ASSERTs stop a test whose plug-in or panel did not come up, since the helpers below
        // use both without further tests.
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Panel = Host.OpenPanel("VRN_MDLR_KINEMATICS");
        ASSERT_NE(Panel, nullptr) << (Host.Messages(2).empty() ? "" : Host.Messages(2).back());
    }
    VrnMdlrKinematicsLclClass *Data() const
    {
        // Fetched anew on each call, because opening the function again within a test may give the
        // host another record with other local data.
        return dynamic_cast<VrnMdlrKinematicsLclClass *>(Host.Record()->LclData());
    }
    KelmoMdlrDllListValsClass *Rows(int Param) const
    {
        VrnMdlrKinematicsLclClass *d = Data();
        // Any parameter other than the point and bar rows is taken to mean the constraint rows.
        return Param == KNMTCS_POINT_ROWS ? d->PointRows : Param == KNMTCS_BAR_ROWS ? d->BarRows : d->ConstraintRows;
    }
    // What a list grid does to its rows, then the function's call.
    void Grid(int Param, int Row, int Op)
    {
        // Plays the part of the grid: the row texts change first and the event follows, so the
        // function finds the rows as they are after the operation and has to bring its entities in
        // line.
        KelmoMdlrDllListValsClass *rows = Rows(Param);
        // The length before the operation decides whether the row is valid. For an invalid row the
        // texts stay as they are but the event is still sent, which lets tests check the
        // function's own handling of such an index.
        const int n = rows->GetLength();
        auto swap = [rows](int A, int B) {
            // Both texts are copied before either row is written, since a pointer from GetString
            // need not outlive a change of the row.
            const std::string a = rows->GetString(A), b = rows->GetString(B);
            rows->SetString(A, b.c_str());
            rows->SetString(B, a.c_str());
        };
        if (Op == KNMTCS_ROW_APPENDED || Op == KNMTCS_ROW_INSERTED)
            rows->Insert(Row, "");
        else if (Op == KNMTCS_ROW_DOWN && Row >= 0 && Row < n - 1)
            swap(Row, Row + 1);
        else if (Op == KNMTCS_ROW_UP && Row > 0 && Row < n)
            swap(Row, Row - 1);
        else if (Op == KNMTCS_ROW_DELETED && Row >= 0 && Row < n)
            rows->Delete(Row);
        Change(Param, Row, Op);
    }
    // Sends an event without touching the rows, for operations that leave them alone or whose row
    // change the test has made itself. The control, the row and the operation travel in three
    // fields of the record, which must be filled before the call.
    void Change(int Param, int Row = -1, int Op = 0)
    {
        VrnMdlrFuncInfoStruct *fi = Host.Record();
        fi->IntermediateWidgetMajor = Param;
        fi->IntermediateWidgetMinor = Row;
        fi->ChangedValue = Op;
        Host.Call(VRN_MDLR_EVENT_INTERMEDIATE);
    }
    std::vector<std::string> Names(int Param) const
    {
        // Names from the entity lists in list order; comparing them with RowTexts shows whether
        // the grid and the entities agree.
        std::vector<std::string> n;
        VrnMdlrKinematicsLclClass *d = Data();
        const uint32_t count = Param == KNMTCS_POINT_ROWS ? d->Points.GetNumItems()
                               : Param == KNMTCS_BAR_ROWS ? d->Bars.GetNumItems()
                                                          : d->Constraints.GetNumItems();
        for (uint32_t i = 0; i < count; ++i)
            n.emplace_back(Param == KNMTCS_POINT_ROWS ? d->Points[i]->Name
                           : Param == KNMTCS_BAR_ROWS ? d->Bars[i]->Name
                                                      : d->Constraints[i]->Name);
        return n;
    }
    std::vector<std::string> RowTexts(int Param) const
    {
        std::vector<std::string> n;
        KelmoMdlrDllListValsClass *rows = Rows(Param);
        for (int i = 0; i < rows->GetLength(); ++i)
            n.emplace_back(rows->GetString(i));
        return n;
    }
    // A point appended and given a kind and a position.
    void AddPoint(int Kind, double X, double Y)
    {
        // The row count before appending is the index of the new row. The append makes the new
        // point current, and the kind and coordinates set afterwards go to that point.
        const int r = Rows(KNMTCS_POINT_ROWS)->GetLength();
        Grid(KNMTCS_POINT_ROWS, r, KNMTCS_ROW_APPENDED);
        Panel->SetInteger(KNMTCS_POINT_KIND, Kind);
        Panel->SetCoordinate(KNMTCS_POINT_COORDS, 0, X);
        Panel->SetCoordinate(KNMTCS_POINT_COORDS, 1, Y);
    }
    // A bar between point rows I and J (choice indices I + 1 and J + 1).
    void AddBar(int I, int J)
    {
        // Choice 0 stands for no point, hence the offset of 1 between rows and choices.
        Grid(KNMTCS_BAR_ROWS, Rows(KNMTCS_BAR_ROWS)->GetLength(), KNMTCS_ROW_APPENDED);
        Panel->SetInteger(KNMTCS_BAR_PT1, I + 1);
        Panel->SetInteger(KNMTCS_BAR_PT2, J + 1);
    }
    // A constraint of Kind between element choices E1 and E2.
    void AddConstraint(int Kind, int E1, int E2, double Value)
    {
        // The kind is set before the elements, because the choice of an element is checked against
        // the rules of the kind. The choices count the points first and the bars after them.
        Grid(KNMTCS_CONSTRAINT_ROWS, Rows(KNMTCS_CONSTRAINT_ROWS)->GetLength(), KNMTCS_ROW_APPENDED);
        Panel->SetInteger(KNMTCS_CONSTRAINT_KIND, Kind);
        Panel->SetInteger(KNMTCS_ELEMENT1, E1);
        Panel->SetInteger(KNMTCS_ELEMENT2, E2);
        Panel->SetNumber(KNMTCS_CONSTRAINT_VALUE, Value);
    }
    // The crank-rocker: A (0,0) and D (4,0) fixed, crank AB 1, coupler BC
    // 3.5, rocker CD 3; bars on the three links; distances on the bars.
    void CrankRocker()
    {
        // Kind 1 is used for the two fixed points and kind 2 for the moving ones. The crank can
        // turn fully, since shortest plus longest link, 1 + 4 = 5, is less than the other two, 3 +
        // 3.5 = 6.5.
        AddPoint(1, 0, 0);
        AddPoint(2, 1, 0);
        // A rough start is enough: from B this is about 3.44 instead of 3.5 and from D about 2.97
        // instead of 3, and the solver closes the gap.
        AddPoint(2, 3, 2.8);
        AddPoint(1, 4, 0);
        AddBar(0, 1);
        AddBar(1, 2);
        AddBar(2, 3);
        // Choices 1 to 4 are the points A to D here and 5 to 7 would be the bars, so the distances
        // are set between points.
        AddConstraint(1, 1, 2, 1.0);
        AddConstraint(1, 2, 3, 3.5);
        AddConstraint(1, 3, 4, 3.0);
    }

    KelmoPluginHarness Host;
    KelmoHarnessPanel *Panel = nullptr;
};

// First in this file: the plug-in's counter is still at its start.
TEST_F(Kinematics, OneNameCounterForAllThreeKinds)
{
    Grid(KNMTCS_POINT_ROWS, 0, KNMTCS_ROW_APPENDED);
    Grid(KNMTCS_POINT_ROWS, 1, KNMTCS_ROW_APPENDED);
    Grid(KNMTCS_BAR_ROWS, 0, KNMTCS_ROW_APPENDED);
    Grid(KNMTCS_CONSTRAINT_ROWS, 0, KNMTCS_ROW_APPENDED);
    // The table tests set the counter to other values, yet the numbers start at 10000 here: those
    // tests use the units compiled into the test, while the loaded plug-in has its own counter.
    EXPECT_EQ(Names(KNMTCS_POINT_ROWS), (std::vector<std::string>{"Point10000", "Point10001"}));
    EXPECT_EQ(Names(KNMTCS_BAR_ROWS), std::vector<std::string>{"Bar10002"});
    EXPECT_EQ(Names(KNMTCS_CONSTRAINT_ROWS), std::vector<std::string>{"Constraint10003"});
    // The grid helper inserted empty rows, so these texts were written by the function.
    EXPECT_EQ(RowTexts(KNMTCS_POINT_ROWS), Names(KNMTCS_POINT_ROWS));
}

TEST_F(Kinematics, GridOperationsKeepRowsAndEntitiesInStep)
{
    for (int i = 0; i < 3; ++i)
        Grid(KNMTCS_POINT_ROWS, i, KNMTCS_ROW_APPENDED);
    const std::vector<std::string> start = Names(KNMTCS_POINT_ROWS);
    // Row 0 cannot go up and row 2 of three cannot go down. The helper leaves the texts alone but
    // still sends the events, so the entity list has to ignore them by itself.
    Grid(KNMTCS_POINT_ROWS, 0, KNMTCS_ROW_UP);
    Grid(KNMTCS_POINT_ROWS, 2, KNMTCS_ROW_DOWN);
    EXPECT_EQ(Names(KNMTCS_POINT_ROWS), start) << "first up and last down change nothing";
    Grid(KNMTCS_POINT_ROWS, 0, KNMTCS_ROW_DOWN);
    EXPECT_EQ(Names(KNMTCS_POINT_ROWS), (std::vector<std::string>{start[1], start[0], start[2]}));
    Grid(KNMTCS_POINT_ROWS, 99, KNMTCS_ROW_DELETED);
    EXPECT_EQ(Names(KNMTCS_POINT_ROWS).size(), 3u) << "a row index out of range is ignored";
    // The deleted row's entity goes, not the selected one.
    Change(KNMTCS_POINT_ROWS, 0, KNMTCS_ROW_SELECTED);
    // Row 0 is current while row 2 goes, so a deletion that used the selection instead of the
    // reported row would remove the wrong point and leave CurPoint dangling.
    Grid(KNMTCS_POINT_ROWS, 2, KNMTCS_ROW_DELETED);
    EXPECT_EQ(Names(KNMTCS_POINT_ROWS), (std::vector<std::string>{start[1], start[0]}));
    EXPECT_EQ(Data()->CurPoint, Data()->Points[0]);
    // A typed name with a blank renames the row's point, blank as "_".
    Rows(KNMTCS_POINT_ROWS)->SetString(1, "Crank pin");
    // The function changes the blank in the entity and writes the corrected name back to the row;
    // a blank would break the stored tables, where it separates fields.
    Change(KNMTCS_POINT_ROWS, 1, KNMTCS_ROW_EDITED);
    EXPECT_EQ(Names(KNMTCS_POINT_ROWS)[1], "Crank_pin");
    EXPECT_EQ(RowTexts(KNMTCS_POINT_ROWS)[1], "Crank_pin");
    // A duplicated row (the grid puts the copy before the original and
    // reports the original's row) names a copy under a new name.
    Panel->SetCoordinate(KNMTCS_POINT_COORDS, 0, 2.5);
    // Inserting at row 1 pushes the original to row 2, which is why the event below reports 2 and
    // the new name is expected in row 1.
    Rows(KNMTCS_POINT_ROWS)->Insert(1, "Crank_pin");
    Change(KNMTCS_POINT_ROWS, 2, KNMTCS_ROW_COPIED);
    ASSERT_EQ(Names(KNMTCS_POINT_ROWS).size(), 3u);
    EXPECT_NE(Names(KNMTCS_POINT_ROWS)[1], "Crank_pin");
    EXPECT_EQ(Names(KNMTCS_POINT_ROWS)[2], "Crank_pin");
    EXPECT_EQ(RowTexts(KNMTCS_POINT_ROWS), Names(KNMTCS_POINT_ROWS));
    // The copy carries the position given to the original just before, and the next check makes
    // sure that it is an object of its own, so editing one point does not move the other.
    EXPECT_EQ(Data()->Points[1]->Pos[0], 2.5);
    EXPECT_NE(Data()->Points[1], Data()->Points[2]);
    // Sent without clearing the row texts, so just the entity list is checked afterwards.
    Change(KNMTCS_POINT_ROWS, 0, KNMTCS_ROWS_CLEARED);
    EXPECT_TRUE(Names(KNMTCS_POINT_ROWS).empty());
}

TEST_F(Kinematics, FewerThanTwoPointsDisableBarsAndConstraints)
{
    Grid(KNMTCS_POINT_ROWS, 0, KNMTCS_ROW_APPENDED);
    EXPECT_FALSE(Panel->Enabled(KNMTCS_BAR_ROWS));
    EXPECT_FALSE(Panel->Enabled(KNMTCS_CONSTRAINT_ROWS));
    Grid(KNMTCS_POINT_ROWS, 1, KNMTCS_ROW_APPENDED);
    EXPECT_TRUE(Panel->Enabled(KNMTCS_BAR_ROWS));
    EXPECT_TRUE(Panel->Enabled(KNMTCS_CONSTRAINT_ROWS));
    // The grid for bars is open with two points, but the choice of end points needs a current bar,
    // and stepping needs a solution.
    EXPECT_FALSE(Panel->Enabled(KNMTCS_BAR_PT1)) << "no bar yet";
    EXPECT_FALSE(Panel->Enabled(KNMTCS_SOL_SET)) << "not solved";
}

TEST_F(Kinematics, ElementRulesOfConstraints)
{
    // Choices: 1, 2 the points, 3, 4 the bars.
    AddPoint(1, 0, 0);
    // With two points and two bars there are choices of both sorts, so each kind can be tried with
    // fitting and unfitting elements.
    AddPoint(2, 1, 0);
    AddBar(0, 1);
    AddBar(1, 0);
    // A null Message marks a pair that must be accepted. Kind 2 accepts point and bar in both
    // orders, as the solver does. The row for kind 5 leaves element 2 unset, so its message has to
    // come from element 1 alone.
    struct Case {
        int Kind, E1, E2; // E2 set first (0: unset)
        const char *Message;
    } cases[] = {
        {1, 3, 1, "Distance constraint \"%s\" expects points only."},
        {1, 1, 2, nullptr},
        {1, 2, 2, "Two element in constraint \"%s\" must be different."},
        {2, 1, 2, "Distance constraint \"%s\" expects a point and a bar."},
        {2, 3, 4, "Distance constraint \"%s\" expects a point and a bar."},
        {2, 1, 3, nullptr},
        {2, 3, 1, nullptr},
        {5, 1, 0, "Distance constraint \"%s\" expects bar only."},
        {8, 2, 3, "A parallel/angular/orthogonal constraint \"%s\" expects only bars."},
        {11, 4, 3, nullptr},
        {10, 2, 1, "Kinematics: a tangency constraint \"%s\" expects a point and a bar."},
    };
    Grid(KNMTCS_CONSTRAINT_ROWS, 0, KNMTCS_ROW_APPENDED);
    const std::string name = Data()->CurConstraint->Name;
    for (const Case &c : cases) {
        KnmtcConstraintStruct *con = Data()->CurConstraint;
        // The same constraint serves all cases. Its names and choices are emptied before the
        // checks, so that nothing from the previous case takes part in them.
        con->Elem1Name[0] = con->Elem2Name[0] = '\0';
        Panel->SetInteger(KNMTCS_ELEMENT1, 0);
        Panel->SetInteger(KNMTCS_CONSTRAINT_KIND, c.Kind);
        Panel->SetInteger(KNMTCS_ELEMENT2, 0);
        // The other element first, while element 1 is unset: always taken.
        Panel->SetInteger(KNMTCS_ELEMENT2, c.E2);
        // Counted after element 2 is in place, so a new message can come only from setting element
        // 1.
        const size_t before = Host.Messages(1).size();
        // Setting the control succeeds even for an element that is refused; the refusal shows in
        // the message and in the choice falling back to 0 with an empty name.
        EXPECT_TRUE(Panel->SetInteger(KNMTCS_ELEMENT1, c.E1)) << Panel->ChoiceItems(KNMTCS_ELEMENT1);
        const std::vector<std::string> after = Host.Messages(1);
        if (c.Message == nullptr) {
            EXPECT_EQ(after.size(), before) << c.Kind << " " << c.E1 << " " << c.E2;
            EXPECT_EQ(Data()->Element1.Selected, c.E1);
            EXPECT_STRNE(con->Elem1Name, "");
        } else {
            char want[512];
            // The message pattern takes the name of the constraint, which was generated by the
            // counter and is therefore read from the data and not written out here.
            std::snprintf(want, sizeof(want), c.Message, name.c_str());
            ASSERT_GT(after.size(), before) << want << " " << c.Kind << " " << c.E1 << " " << c.E2;
            EXPECT_NE(after.back().find(want), std::string::npos) << after.back();
            EXPECT_EQ(Data()->Element1.Selected, 0) << want;
            EXPECT_STREQ(con->Elem1Name, "") << want;
        }
    }
}

TEST_F(Kinematics, SameEndPointTwiceIsRefused)
{
    AddPoint(1, 0, 0);
    AddPoint(2, 1, 0);
    // The first end takes the point; choosing it again for the second end is refused, which leaves
    // that end empty and its choice at 0.
    AddBar(0, 0);
    EXPECT_STREQ(Data()->CurBar->Pt2Name, "");
    EXPECT_EQ(Data()->BarPt2.Selected, 0);
    const std::vector<std::string> warnings = Host.Messages(1);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("Cannot select the same point for both end points of the bar."), std::string::npos);
}

TEST_F(Kinematics, CtrlClickAppendsAPointThere)
{
    // A fixed view ties the mouse position to known coordinates, so the click at 0.5, -0.25 can be
    // compared with the new point's position.
    Host.UseFixedView(true);
    EXPECT_TRUE(Host.Mouse(1, 0.5, -0.25, 2));
    ASSERT_EQ(Data()->Points.GetNumItems(), 1u);
    const KnmtcPointStruct *p = Data()->Points[0];
    EXPECT_NEAR(p->Pos[0], 0.5, 1e-9);
    EXPECT_NEAR(p->Pos[1], -0.25, 1e-9);
    // The point made by the click becomes current and gets a row with its name, just as one
    // appended through the grid does.
    EXPECT_EQ(Data()->CurPoint, p);
    EXPECT_EQ(RowTexts(KNMTCS_POINT_ROWS), std::vector<std::string>{p->Name});
}

TEST_F(Kinematics, SolvesTheCrankRockerAndStepsThroughIt)
{
    CrankRocker();
    Panel->PressButton(KNMTCS_SOLVE);
    VrnMdlrKinematicsLclClass *d = Data();
    ASSERT_EQ(d->Solved, 1) << (Host.Messages(2).empty() ? "" : Host.Messages(2).back());
    EXPECT_GE(d->NumSolSets, 1);
    EXPECT_TRUE(Panel->Enabled(KNMTCS_SOL_SET_PT));
    const int n = UserKnmtcsNumOfSolPts(d->Solution, 0);
    // With more than 100 points the samples 1, n / 2 and n - 1 are different configurations spread
    // over the motion.
    ASSERT_GT(n, 100);
    auto dist = [d](int i, int j) {
        const double *a = d->Points[static_cast<uint32_t>(i)]->Pos, *b = d->Points[static_cast<uint32_t>(j)]->Pos;
        return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    };
    // Setting the control steps the solution and copies new positions into the points. The link
    // lengths are checked and not the positions, because where a motion starts is up to the
    // kernel; the fixed point D has to stay at exactly 4.
    for (int k : {1, n / 2, n - 1}) {
        Panel->SetInteger(KNMTCS_SOL_SET_PT, k);
        EXPECT_NEAR(dist(0, 1), 1.0, 1e-6);
        EXPECT_NEAR(dist(1, 2), 3.5, 1e-6);
        EXPECT_NEAR(dist(2, 3), 3.0, 1e-6);
        EXPECT_EQ(d->Points[3]->Pos[0], 4.0);
    }
    // Past the end in Local Cyclic mode wraps to the set's start.
    Panel->SetInteger(KNMTCS_CYCLIC, 1);
    // Points run from 0 to n - 1, so n is the first index past the end and wraps to 0; in the
    // default mode it would be held at n - 1.
    Panel->SetInteger(KNMTCS_SOL_SET_PT, n);
    EXPECT_EQ(d->SolSetPt, 0);
    EXPECT_EQ(Panel->Integer(KNMTCS_SOL_SET_PT), 0) << "the control follows";
    // Any change of the mechanism drops the solved state.
    Change(KNMTCS_POINT_ROWS, 0, KNMTCS_ROW_SELECTED);
    // Even selecting a row counts as a change here, so stepping is closed until the next solve.
    EXPECT_EQ(d->Solved, 0);
    EXPECT_FALSE(Panel->Enabled(KNMTCS_SOL_SET_PT));
}

TEST_F(Kinematics, RefusedMechanisms)
{
    CrankRocker();
    // A bar's end renamed away: Solve stops with the bar's message.
    KnmtcsSetName(Data()->Bars[1]->Pt2Name, "Nowhere");
    // The name was changed directly in the data, since the panel offers existing points only. Bar
    // 1 is the coupler, and its second end is point row 2.
    Panel->PressButton(KNMTCS_SOLVE);
    EXPECT_EQ(Data()->Solved, 0);
    ASSERT_FALSE(Host.Messages(2).empty());
    EXPECT_NE(Host.Messages(2).back().find("Point \"Nowhere\" of bar \"" + std::string(Data()->Bars[1]->Name) +
                                           "\" not found."),
              std::string::npos);
    // Puts the bar right again, so the next refusal can come only from the constraint changed
    // below.
    KnmtcsSetName(Data()->Bars[1]->Pt2Name, Data()->Points[2]->Name);
    // Without the rocker's length the coupler point moves in two dimensions.
    Data()->Constraints[2]->Type = 0;
    // Kind 0 takes the third distance out of play. B and C have four plane coordinates between
    // them; two distances leave 2 dimensions, where all three leave the single one of a proper
    // mechanism.
    Panel->PressButton(KNMTCS_SOLVE);
    EXPECT_EQ(Data()->Solved, 0);
    ASSERT_FALSE(Host.Messages(1).empty());
    EXPECT_NE(Host.Messages(1).back().find("Solution dimension is 2 - mechanism is defined incorrectly."),
              std::string::npos);
    // Pushes the upper Y bound below the lower one. The domain is tested first in KnmtcsSolve, so
    // it does not matter that the mechanism is still two-dimensional.
    Panel->SetCoordinate(KNMTCS_MAX_DOMAIN, 1, -6);
    Panel->PressButton(KNMTCS_SOLVE);
    EXPECT_NE(Host.Messages(2).back().find("Search domain is empty in (at least) the 'Y' axis"), std::string::npos);
}

// The member of that name; the scene adds its unique "_@" suffix.
const VPObjectStruct *Member(const VPObjectStruct *List, const char *Name)
{
    for (int i = 0; i < VPListObjectLength(List); ++i) {
        const VPObjectStruct *m = VPListObjectGet(List, i);
        const std::string n = m->ObjName != nullptr ? m->ObjName : "";
        // Asking for the whole name or the name followed by the suffix mark keeps KnmtcsCrv1Trace1
        // from matching KnmtcsCrv1Trace10.
        if (n == Name || n.rfind(std::string(Name) + "_@", 0) == 0)
            return m;
    }
    return nullptr;
}

std::string BaseName(const VPObjectStruct *Obj)
{
    const std::string n = Obj->ObjName != nullptr ? Obj->ObjName : "";
    // Without a suffix, find gives npos and substr returns the whole name.
    return n.substr(0, n.find("_@"));
}

TEST_F(Kinematics, OkMakesTheResultAndEditingRestoresTheLists)
{
    CrankRocker();
    // Traces are switched on before OK, because the result gets its KnmtcsCrvTraces list only with
    // this setting and a solution present.
    Panel->SetInteger(KNMTCS_TRACES, 1);
    Panel->PressButton(KNMTCS_SOLVE);
    ASSERT_EQ(Data()->Solved, 1);
    // The names are kept before OK, to be compared with the result's members and with the lists
    // read back later.
    const std::vector<std::string> points = Names(KNMTCS_POINT_ROWS);
    const std::vector<std::string> bars = Names(KNMTCS_BAR_ROWS);
    Panel->Press(VRN_MDLR_EVENT_OK);
    const VPObjectStruct *result = Host.Result("Kinematics");
    ASSERT_NE(result, nullptr);
    const VPObjectStruct *pts = Member(result, "KnmtcsPts");
    const VPObjectStruct *brs = Member(result, "KnmtcsBars");
    const VPObjectStruct *traces = Member(result, "KnmtcsCrvTraces");
    ASSERT_NE(pts, nullptr);
    ASSERT_NE(brs, nullptr);
    ASSERT_NE(traces, nullptr);
    EXPECT_EQ(VPListObjectLength(pts), 4);
    EXPECT_EQ(VPListObjectLength(brs), 3);
    // Members follow the order of the rows, so index 1 is the second point.
    EXPECT_EQ(BaseName(VPListObjectGet(pts, 1)), points[1]);
    EXPECT_GE(VPListObjectLength(traces), 1);
    // Groups and the curves within them are both numbered from 1, so the first curve of the first
    // group has this name.
    EXPECT_NE(Member(VPListObjectGet(traces, 0), "KnmtcsCrv1Trace1"), nullptr);
    // These three texts are what the second half of the test relies on: without them the result
    // could be shown but not edited again.
    for (int id : {VRN_MDLR_ATTR_KNMTCS_PTS, VRN_MDLR_ATTR_KNMTCS_BARS, VRN_MDLR_ATTR_KNMTCS_CNSTRNTS})
        EXPECT_NE(AttrIDGetObjectStrAttrib(result, id), nullptr) << id;
    // Copied as a string, so that it does not depend on the object once the function is opened
    // again.
    const std::string name = result->ObjName;

    ASSERT_TRUE(Host.Open("VRN_MDLR_KINEMATICS", "", {}));
    // The result's name has to be in the record before the initial event, since that is where the
    // function reads the stored tables back into its lists.
    Host.Record()->ResultName = VornStrdup(name.c_str());
    Host.Call(VRN_MDLR_EVENT_INITIAL);
    EXPECT_EQ(Names(KNMTCS_POINT_ROWS), points);
    EXPECT_EQ(Names(KNMTCS_BAR_ROWS), bars);
    // The row texts must be rebuilt along with the entities, or the grid would be empty beside a
    // filled list.
    EXPECT_EQ(RowTexts(KNMTCS_BAR_ROWS), bars);
    ASSERT_EQ(Data()->Constraints.GetNumItems(), 3u);
    // 3.5 survives the six stored decimals without loss, so exact comparison holds.
    EXPECT_EQ(Data()->Constraints[1]->Value, 3.5);
    EXPECT_STREQ(Data()->Constraints[1]->Elem1Name, points[1].c_str());
}

// A result read again after its linked curve came back under another
// suffix: the point's attachment and the bar's follow the curve's base name,
// each with the warning; a name of no scene object's base stays.
TEST_F(Kinematics, ReadingAResultRelinksAttachmentsWhoseSuffixChanged)
{
    const double centre[3] = {0, 0, 0};
    VPObjectStruct *gearObj = VPGenCRVObject(BspCrvCreateCircle(centre, 1.0));
    VPSetObjectName(gearObj, "Gear_000031");
    // The scene may add a suffix, so the checks below use the name it returns and not the one set
    // above.
    const std::string gear = Host.AddObject(gearObj);
    ASSERT_EQ(gear.rfind("Gear", 0), 0u) << gear;
    // A hand-built result: the curve inside is there to give the list a member, and the tables are
    // attached as text. It has no constraint table, so reading has to manage without one.
    VPObjectStruct *mech = VPGenListObject("Mech", VPGenCRVObject(BspCrvCreateCircle(centre, 0.5)), nullptr);
    AttrIDSetObjectStrAttrib(mech, VRN_MDLR_ATTR_KNMTCS_PTS,
                             "10005 |A 0 0 0 1 0 0 0 NONE Gear_000012 ;B 1 0 0 2 0 0 0 NONE Wheel_000002 ;");
    // The bar runs from A to B and names the same missing gear as point A, so two entities need
    // the same replacement.
    AttrIDSetObjectStrAttrib(mech, VRN_MDLR_ATTR_KNMTCS_BARS, "AB A B Gear_000012 ;");
    const std::string name = Host.AddObject(mech);

    // Earlier warnings are left out of the count by starting from this position.
    const size_t before = Host.Messages(1).size();
    ASSERT_TRUE(Host.Open("VRN_MDLR_KINEMATICS", "", {}));
    Host.Record()->ResultName = VornStrdup(name.c_str());
    Host.Call(VRN_MDLR_EVENT_INITIAL);
    ASSERT_EQ(Data()->Points.GetNumItems(), 2u);
    ASSERT_EQ(Data()->Bars.GetNumItems(), 1u);
    EXPECT_EQ(std::string(Data()->Points[0]->AttachName), gear);
    EXPECT_EQ(std::string(Data()->Bars[0]->AttachName), gear);
    // No object in the scene has the base Wheel, so the name is kept as it was stored.
    EXPECT_STREQ(Data()->Points[1]->AttachName, "Wheel_000002");
    const std::vector<std::string> warnings = Host.Messages(1);
    const std::string said = "Linked object \"Gear_000012\" not found and replaced by \"" + gear + "\".";
    size_t told = 0;
    for (size_t i = before; i < warnings.size(); i++)
        told += warnings[i].find(said) != std::string::npos ? 1 : 0;
    // One warning for point A and one for bar AB; the kept Wheel name does not add to the count.
    EXPECT_EQ(told, 2u) << said;
}

} // namespace
