// The local data of every conic function: one object per open panel (or
// direct call). Each member the host writes a parameter into stands beside
// its parameter row (type, name, tool tip, default); the function rows take
// their parameters from these lists, parameter i being field i.
#ifndef KELMO_DLL_CONICS_LOCAL_DATA_H
#define KELMO_DLL_CONICS_LOCAL_DATA_H

#include <cstddef>
#include <cstring>
#include <tuple>
#include <utility>

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrPickFilters.h"

// Holds the panel data of the arc, circle and ellipse functions and ties each value to its
// parameter number. Panels made of points or curves are assembled from two templates, with small
// tail structs adding a radius, a flag or a tolerance, while the others list their fields
// themselves. Parameter 0 is the name, so the first value is parameter 1, and callbacks use these
// numbers for input domains and picks. The order of rows, array elements and tail structs must
// therefore agree. Classes with draggable points also carry the state of the drag.
struct VrnMdlrConicsMouseDataStruct;

// Short forms of the expression types, to keep the parameter rows below readable.
inline constexpr VrnMdlrExprType kPt = VRN_MDLR_PT_VEC_EXPR, kReal = VRN_MDLR_NUMERIC_EXPR,
                                 kBool = VRN_MDLR_BOOLEAN_EXPR, kCrv = VRN_MDLR_CURVE_EXPR;

// The help texts the three groups' rows end with.
#define CONICS_TABLE_HELP                                                                          \
    " Points are edited in the table: 'a' appends, 'i' inserts, 'c' copies, 'd' deletes an item "  \
    "and 'D' deletes all; Alt-up/down arrows move rows; the mouse edits values; "                  \
    "Ctrl-Shift-left-click-and-drag moves points in the view; Ctrl-left-click picks points in "    \
    "the view with the grid on."
// Like the other help endings, it opens with a space because it is pasted straight after a
// sentence.
#define CONICS_DRAG_HELP " The points can be moved in the view with Ctrl+Shift+left-click-and-drag."
#define CONICS_CRV_HELP                                                                            \
    " Curves can also be chosen by dragging objects from the view with the Alt key and the "       \
    "right button."

// Picks the parameter a Ctrl+Shift drag moves (-1: none) and writes a
// dragged position into a parameter.
using VrnMdlrConicsPickFuncType = int (*)(VrnMdlrMouseEventStruct *Event);
using VrnMdlrConicsSetPointFuncType = int (*)(VrnMdlrFuncInfoStruct *FI, const double *Point,
                                              int Index);

// What a drag needs to act on a panel: the function it belongs to, how to pick and how to store.
// The panel's data object holds it through MouseData and deletes it.
struct VrnMdlrConicsMouseDataStruct {
    VrnMdlrFuncInfoStruct *FI;
    VrnMdlrConicsPickFuncType Pick;
    // Its Index is whatever number Pick returned, so the two functions must agree on whether that
    // is a parameter or a table row.
    VrnMdlrConicsSetPointFuncType SetPoint;
};

// The common base of the functions whose points are dragged in the view.
class VrnMdlrConicsMouseCallBackLclClass : public VrnMdlrKitData
{
  public:
    using VrnMdlrKitData::VrnMdlrKitData;
    // Deleting null does nothing, so a panel on which no drag was installed needs no special case.
    ~VrnMdlrConicsMouseCallBackLclClass() override { delete MouseData; }

    // Owned by this object from the moment it is stored; it stays null until then.
    VrnMdlrConicsMouseDataStruct *MouseData = nullptr;
    int Dragging = 0;
    // Starts at -1, the value a pick function gives for no parameter, since 0 is a valid index.
    int PickedParam = -1;
    double DragPos[3] = {0, 0, 0};
    // The pick filters before the panel made temporary points pickable.
    VrnMdlrPickFilters PickFilters;
};

inline void VrnMdlrConicsSetPt(double Dst[3], double X, double Y, double Z)
{
    Dst[0] = X, Dst[1] = Y, Dst[2] = Z;
}

// The members that follow a point-driven function's points, one each, in
// row order: a signed radius, the rational box, the clockwise box, the
// solver's subdivision tolerance.
struct VrnMdlrConicsRadius {
    // The struct gives both the storage and, in Member, the pointer that binds it to a row. A
    // class inherits it, so callbacks read data->Radius as if it were declared there. A struct can
    // appear only once in a tail, because C++ does not allow the same direct base twice.
    double Radius;
    static constexpr auto Member = &VrnMdlrConicsRadius::Radius;
};
struct VrnMdlrConicsRational {
    // An int and not a bool, like the other check box members.
    int Rational;
    static constexpr auto Member = &VrnMdlrConicsRational::Rational;
};
struct VrnMdlrConicsClockwise {
    int Clockwise;
    static constexpr auto Member = &VrnMdlrConicsClockwise::Clockwise;
};

// Of the same type as the radius, so swapping the two in a tail or in the rows would still compile
// but bind each value to the other's row.
struct VrnMdlrConicsSubdivTol {
    double SubdivTol;
    static constexpr auto Member = &VrnMdlrConicsSubdivTol::SubdivTol;
};

// The fields of a class whose parameters are the N elements of its array
// member Array, then the members of Tail...: Rows in that order.
template <auto Array, std::size_t N, const auto &Rows, class... Tail>
constexpr auto VrnMdlrConicsArrayFields()
{
    return
        []<std::size_t... I, std::size_t... J>(std::index_sequence<I...>, std::index_sequence<J...>)
    {
        // The name has no entry in Rows, so parameter i uses Rows[i - 1]. As Fields is a
        // compile-time constant, too few rows stop the build, but spare rows at the end go
        // unnoticed.
        return std::tuple{VrnMdlrNameField(), VrnMdlrElementField(Array, I, Rows[I])...,
                          VrnMdlrField(Tail::Member, Rows[N + J])...};
    }
    (std::make_index_sequence<N>{}, std::index_sequence_for<Tail...>{});
}

// A function whose parameters are N points dragged in the view (the array
// P), then the members of Tail...: Rows are the points' rows and the tail's,
// Starts the points' starting places.
template <std::size_t N, const auto &Rows, const auto &Starts, class... Tail>
class VrnMdlrConicsPtsLclClass : public VrnMdlrConicsMouseCallBackLclClass, public Tail...
{
  public:
    // Copies the starting points in one block of sizeof P bytes, 72 for three points of three
    // 8-byte doubles. Starts must therefore hold at least N points, which the template does not
    // check.
    explicit VrnMdlrConicsPtsLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI)
    {
        std::memcpy(P, Starts, sizeof P);
    }
    // Lets code that has only the class type learn how many of its parameters are points; these
    // are parameters 1 to N.
    static constexpr std::size_t NumPoints = N;
    double P[N][3];

    using C = VrnMdlrConicsPtsLclClass;
    // Needs Rows as an object with static storage, which is why the row tables in this header are
    // inline constexpr arrays at namespace scope.
    static constexpr auto Fields = VrnMdlrConicsArrayFields<&C::P, N, Rows, Tail...>();
};

// A function whose parameters are N curves (the array Crv), then the members
// of Tail...: Rows are the curves' rows and the tail's.
template <std::size_t N, const auto &Rows, class... Tail>
class VrnMdlrConicsCrvsLclClass : public VrnMdlrKitData, public Tail...
{
  public:
    using VrnMdlrKitData::VrnMdlrKitData;
    // Parameters 1 to N. The callbacks turn each into a curve and stop if one is null.
    VrnMdlrObjParamStruct Crv[N];

    using C = VrnMdlrConicsCrvsLclClass;
    static constexpr auto Fields = VrnMdlrConicsArrayFields<&C::Crv, N, Rows, Tail...>();
};

// ---- Arcs.
inline constexpr VrnMdlrParam kClockwiseArc = {kBool, "Clockwise Arc",
                                               "The arc turns clockwise from start to end", true};

// Shared by its order with the tail: three points, then the one flag, so the flag is parameter 4.
inline constexpr VrnMdlrParam kArcStartEndCntrRows[] = {
    {kPt, "Start point", "Start of the arc"},
    {kPt, "End Point", "End of the arc"},
    {kPt, "Center point", "Center of the arc"},
    kClockwiseArc,
};
// Start and end both lie at distance 1 from the centre (0,0), so the first arc has a consistent
// radius.
inline constexpr double kArcStartEndCntrStarts[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
using VrnMdlrArcStartEndCntrPtsLclClass =
    VrnMdlrConicsPtsLclClass<3, kArcStartEndCntrRows, kArcStartEndCntrStarts,
                             VrnMdlrConicsClockwise>;

inline constexpr VrnMdlrParam kArcStartEndRadiusRows[] = {
    {kPt, "Start point", "Start of the arc"},
    {kPt, "End point", "End of the arc"},
    {kReal, "Radius", "Radius of the arc; its sign chooses the side of the center", 1.0},
    kClockwiseArc,
};
// The ends are 2 apart and the default radius is 1, exactly half of that, so the centre is the
// midpoint (0,0) for either sign of the radius. A smaller default would fit no arc.
inline constexpr double kArcStartEndRadiusStarts[2][3] = {{-1, 0, 0}, {1, 0, 0}};
using VrnMdlrArcStartEndRadiusLclClass =
    VrnMdlrConicsPtsLclClass<2, kArcStartEndRadiusRows, kArcStartEndRadiusStarts,
                             VrnMdlrConicsRadius, VrnMdlrConicsClockwise>;

// Points only: the arc's direction follows from the third point, so there is no clockwise flag and
// the tail is empty.
inline constexpr VrnMdlrParam kArcStartEndMidRows[] = {
    {kPt, "Start point", "Start of the arc"},
    {kPt, "End point", "End of the arc"},
    {kPt, "Point on arc", "A point the arc passes through"},
};
// The three points lie on the unit circle, with the third at its top.
inline constexpr double kArcStartEndMidStarts[3][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}};
using VrnMdlrArcStartEndMidLclClass =
    VrnMdlrConicsPtsLclClass<3, kArcStartEndMidRows, kArcStartEndMidStarts>;

// The last three rows follow the tail's order of radius, clockwise and tolerance.
inline constexpr VrnMdlrParam kArc2TangentRadiusRows[] = {
    {kCrv, "1st curve", "First tangent curve"},
    {kCrv, "2nd curve", "Second tangent curve"},
    {kReal, "Radius", "Radius of the arcs", 1.0},
    {kBool, "Clockwise", "The arcs turn clockwise from the first curve to the second", true},
    {kReal, "Subdivision\nTolerance", "Subdivision tolerance of the solver", 0.01},
};
using VrnMdlrArc2TangentRadiusLclClass =
    VrnMdlrConicsCrvsLclClass<2, kArc2TangentRadiusRows, VrnMdlrConicsRadius,
                              VrnMdlrConicsClockwise, VrnMdlrConicsSubdivTol>;

// Lists its own fields because its single point comes after three numbers, an order the point
// template cannot express. The centre is parameter 4.
class VrnMdlrArc2AnglesRadiusLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    using VrnMdlrConicsMouseCallBackLclClass::VrnMdlrConicsMouseCallBackLclClass;
    double StartAngle;
    double EndAngle;
    double Radius;
    // Given its start here because its row carries no default, unlike the rows of the angles and
    // the radius.
    double Center[3] = {0, 0, 0};

    using C = VrnMdlrArc2AnglesRadiusLclClass;
    static constexpr auto Fields = std::tuple{
        VrnMdlrNameField(),
        VrnMdlrField(&C::StartAngle, {kReal, "Start\nAngle", "Start angle in degrees", 0.0}),
        VrnMdlrField(&C::EndAngle, {kReal, "End\nAngles", "End angle in degrees", 90.0}),
        VrnMdlrField(&C::Radius, {kReal, "Radius", "Radius of the arc", 1.0}),
        VrnMdlrField(&C::Center, {kPt, "Center", "Center of the arc"}),
    };
};

// Built on the plain data base and not the mouse one, since the curve is chosen as an object and
// there is no point to drag.
class VrnMdlrArcBiArcsLclClass : public VrnMdlrKitData
{
  public:
    using VrnMdlrKitData::VrnMdlrKitData;
    VrnMdlrObjParamStruct Crv;
    double Tolerance;
    double MaxAngle;

    using C = VrnMdlrArcBiArcsLclClass;
    static constexpr auto Fields = std::tuple{
        VrnMdlrNameField(),
        VrnMdlrField(&C::Crv, {kCrv, "Curve", "The curve to approximate"}),
        VrnMdlrField(&C::Tolerance, {kReal, "Tolerance", "Largest distance from the curve", 0.1}),
        VrnMdlrField(&C::MaxAngle,
                     {kReal, "Max\nAngle", "Largest angle of one arc, in degrees", 360.0}),
    };
};

// ---- Circles.
inline constexpr VrnMdlrParam kRationalCircle = {
    kBool, "Rational\ncircle", "A precise rational circle, else a polynomial approximation", false};

// The centre is parameter 1 and the radius parameter 2. The circle callback relies on both
// numbers, for its pick function and for the radius domain, so the order of Fields cannot change
// alone.
class VrnMdlrCrvCntrRadCircleLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    using VrnMdlrConicsMouseCallBackLclClass::VrnMdlrConicsMouseCallBackLclClass;
    double Center[3] = {0, 0, 0};
    double Radius;
    int Rational;

    using C = VrnMdlrCrvCntrRadCircleLclClass;
    static constexpr auto Fields = std::tuple{
        VrnMdlrNameField(),
        VrnMdlrField(&C::Center, {kPt, "Circle\nCenter", "The center of the circle"}),
        VrnMdlrField(&C::Radius, {kReal, "Circle\nradius", "The radius of the circle", 1.0}),
        VrnMdlrField(&C::Rational, kRationalCircle),
    };
};

inline constexpr VrnMdlrParam kCircle3PtsRows[] = {
    {kPt, "1st Point", "First point on the circle"},
    {kPt, "2nd Point", "Second point on the circle"},
    {kPt, "3rd Point", "Third point on the circle"},
    kRationalCircle,
};
// Three points of the unit circle, distinct and not on one line, so the first run has a circle to
// show.
inline constexpr double kCircle3PtsStarts[3][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
using VrnMdlrCrv3PtsCircleLclClass =
    VrnMdlrConicsPtsLclClass<3, kCircle3PtsRows, kCircle3PtsStarts, VrnMdlrConicsRational>;

// Keeps its points in a table of any length instead of a fixed array, so a drag addresses rows and
// needs its own setter.
class VrnMdlrCrvLstSqrCircleLclClass : public VrnMdlrConicsMouseCallBackLclClass
{
  public:
    explicit VrnMdlrCrvLstSqrCircleLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrConicsMouseCallBackLclClass(FI),
          Points(new KelmoMdlrDllListValsClass(VRN_MDLR_PT_VEC_TABLE_EXPR, 0))
    {
    }
    // The table was created in the constructor and belongs to this object; the base destructor
    // then releases the drag data.
    ~VrnMdlrCrvLstSqrCircleLclClass() override { delete Points; }
    int Rational;
    // Bound as parameter 2, after the rational flag.
    KelmoMdlrDllListValsClass *Points;

    using C = VrnMdlrCrvLstSqrCircleLclClass;
    static constexpr auto Fields = std::tuple{
        VrnMdlrNameField(),
        VrnMdlrField(&C::Rational, kRationalCircle),
        VrnMdlrField(&C::Points, {VRN_MDLR_PT_VEC_TABLE_EXPR, "Points",
                                  "The points to fit." CONICS_TABLE_HELP}),
    };
};

inline constexpr VrnMdlrParam kCircleDiamRows[] = {
    {kPt, "1st Point", "One end of the diameter"},
    {kPt, "2nd Point", "The other end of the diameter"},
    kRationalCircle,
};
// These ends give centre (0.5,0.5) and radius about 0.707.
inline constexpr double kCircleDiamStarts[2][3] = {{1, 0, 0}, {0, 1, 0}};
using VrnMdlrCrv2PtsDiamCircleLclClass =
    VrnMdlrConicsPtsLclClass<2, kCircleDiamRows, kCircleDiamStarts, VrnMdlrConicsRational>;

inline constexpr VrnMdlrParam kCircle2PtsRadiusRows[] = {
    {kPt, "1st Point", "First point on the circle"},
    {kPt, "2nd Point", "Second point on the circle"},
    {kReal, "Radius", "The radius; its sign chooses the side of the center", 1.0},
    kRationalCircle,
};
// The points are about 1.414 apart, so the default radius of 1 is more than the 0.707 needed to
// reach both.
inline constexpr double kCircle2PtsRadiusStarts[2][3] = {{1, 0, 0}, {0, 1, 0}};
using VrnMdlrCrv2PtsRadiusCircleLclClass =
    VrnMdlrConicsPtsLclClass<2, kCircle2PtsRadiusRows, kCircle2PtsRadiusStarts, VrnMdlrConicsRadius,
                             VrnMdlrConicsRational>;

// Five rows for two curves and three tail members; the flag's row must stay between the two real
// numbers, as in the tail.
inline constexpr VrnMdlrParam kCircle2TanRows[] = {
    {kCrv, "1st Curve", "First tangent curve"},
    {kCrv, "2nd Curve", "Second tangent curve"},
    {kReal, "Radius", "The circles' radius", 1.0},
    {kBool, "Ratio.\ncirc", "Precise rational circles, else polynomial approximations", false},
    {kReal, "Subdiv.\nTol", "Subdivision tolerance of the solver", 0.01},
};
using VrnMdlrCrv2TanCrvsCircleLclClass =
    VrnMdlrConicsCrvsLclClass<2, kCircle2TanRows, VrnMdlrConicsRadius, VrnMdlrConicsRational,
                              VrnMdlrConicsSubdivTol>;

// No radius row, because the radius comes out of the solution, and no tolerance row, because the
// callback uses a fixed one.
inline constexpr VrnMdlrParam kCircle3TanRows[] = {
    {kCrv, "1st Curve", "First tangent curve"},
    {kCrv, "2nd Curve", "Second tangent curve"},
    {kCrv, "3rd Curve", "Third tangent curve"},
    {kBool, "Rational\ncircle", "Precise rational circles, else polynomial approximations", false},
};
using VrnMdlrCrv3TanCrvsCircleLclClass =
    VrnMdlrConicsCrvsLclClass<3, kCircle3TanRows, VrnMdlrConicsRational>;

// ---- Ellipses and conics.
inline constexpr VrnMdlrParam kRationalEllipse = {
    kBool, "Rational\nEllipse", "A precise rational ellipse, else a polynomial approximation",
    false};

// Centre, major and minor are parameters 1 to 3. The callback limits the input of 2 and 3 to keep
// zero radii out.
class VrnMdlrEllipseDiamsLclClass : public VrnMdlrKitData
{
  public:
    using VrnMdlrKitData::VrnMdlrKitData;
    double Center[3] = {0, 0, 0};
    double Major;
    double Minor;
    int Rational;

    using C = VrnMdlrEllipseDiamsLclClass;
    static constexpr auto Fields = std::tuple{
        VrnMdlrNameField(),
        VrnMdlrField(&C::Center, {kPt, "Center\npoint", "Center of the ellipse"}),
        VrnMdlrField(&C::Major, {kReal, "Major\nradius", "Radius along X", 2.0}),
        VrnMdlrField(&C::Minor, {kReal, "Minor\nradius", "Radius along Y", 1.0}),
        VrnMdlrField(&C::Rational, kRationalEllipse),
    };
};

inline constexpr VrnMdlrParam kEllipse3PtsRows[] = {
    {kPt, "1st point", "First point on the ellipse"},
    {kPt, "2nd point", "Second point on the ellipse"},
    {kPt, "3rd point", "Third point on the ellipse"},
    kRationalEllipse,
};
// A triangle, not three points on a line, as no ellipse passes through three collinear points.
inline constexpr double kEllipse3PtsStarts[3][3] = {{0, 0.5, 0}, {-0.5, 0, 0}, {0.5, 0, 0}};
using VrnMdlrEllipse3PtsLclClass =
    VrnMdlrConicsPtsLclClass<3, kEllipse3PtsRows, kEllipse3PtsStarts, VrnMdlrConicsRational>;

inline constexpr VrnMdlrParam kEllipse4PtsRows[] = {
    {kPt, "1st point", "First point on the ellipse"},
    {kPt, "2nd point", "Second point on the ellipse"},
    {kPt, "3rd point", "Third point on the ellipse"},
    {kPt, "4th point", "Fourth point on the ellipse"},
    kRationalEllipse,
};
// The points are the corners of a convex quadrilateral, without which no ellipse passes through
// all four.
inline constexpr double kEllipse4PtsStarts[4][3] = {
    {0, 0.5, 0}, {-1, 0.1, 0}, {1, 0, 0}, {0.1, -0.5, 0}};
using VrnMdlrEllipse4PtsLclClass =
    VrnMdlrConicsPtsLclClass<4, kEllipse4PtsRows, kEllipse4PtsStarts, VrnMdlrConicsRational>;

// The six coefficients are one array, parameters 1 to 6: bound by hand.
class VrnMdlrEllipse6CoefsLclClass : public VrnMdlrLclDataClass
{
  public:
    // Stores the address of each coefficient in the parameter table: Coefs[0] goes to entry 1 and
    // Coefs[5] to entry 6. Entry 0 is left alone, as it stands for the name.
    explicit VrnMdlrEllipse6CoefsLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        for (int i = 0; i < 6; i++)
            ParamPtr[i + 1] = &Coefs[i];
    }
    // The starting values describe an ellipse: B^2 - 4AC is 0.01 - 0.04 = -0.03, below zero.
    // Multiplied by -10 the equation reads x^2 + xy + y^2 - x - y = 0, which passes through (0,0),
    // (1,0) and (0,1).
    double Coefs[6] = {-0.1, -0.1, -0.1, 0.1, 0.1, 0};
};

#endif
