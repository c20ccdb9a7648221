// Surfaces swept from curves, each an exact B-spline of its curves: 118
// ruled surface, 120 surface of revolution, 122 tabulated cylinder.
#include <algorithm>
#include <cmath>
#include <memory>

#include "geom.h"
#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
constexpr double kRadToDeg = 180.0 / M_PI;

// u in [0, 1] of the entity onto the domain of Crv.
std::function<double(double)> UnitToDomain(const CagdCrvStruct *Crv)
{
    double t0 = 0, t1 = 1;
    CagdCrvDomain(Crv, &t0, &t1);
    return [t0, t1](double U) { return t0 + U * (t1 - t0); };
}

} // namespace

OwnedSrf IgesReader::RuledSurface(int Index, ParamCursor &P, NativeMap *Map)
{
    P.Need(4, "a ruled surface");
    const int first = Resolve(P.Pointer("the first curve pointer"), P);
    const int second = Resolve(P.Pointer("the second curve pointer"), P);
    const long long direction = P.Int("the direction flag");
    P.Int("the developable flag");
    OwnedCrv rail1 = Curve(first), rail2 = Curve(second);
    if (rail1 == nullptr || rail2 == nullptr) {
        NoteUnsupported(Index, "a ruled surface of an unsupported curve");
        return nullptr;
    }
    // Direction 1 joins the first curve's start to the second curve's end.
    if (direction == 1) {
        rail2.reset(CagdCrvReverse(rail2.get()));
        if (rail2 == nullptr)
            P.Fail("cannot reverse the second curve");
    }
    // Both forms are ruled by equal parameter fractions; the form that rules
    // by arc length is the same surface for rails parametrised by length.
    OwnedSrf srf(CagdRuledSrf(rail1.get(), rail2.get(), 2, 2));
    if (srf == nullptr)
        P.Fail("cannot build the ruled surface");
    if (Map != nullptr) {
        const auto along = UnitToDomain(rail1.get());
        *Map = [along](double U, double V) { return std::array<double, 2>{along(U), V}; };
    }
    return srf;
}

OwnedSrf IgesReader::RevolvedSurface(int Index, ParamCursor &P, NativeMap *Map)
{
    P.Need(4, "a surface of revolution");
    const int axisIndex = Resolve(P.Pointer("the axis pointer"), P);
    const int curveIndex = Resolve(P.Pointer("the generatrix pointer"), P);
    double start = P.Real("the start angle");
    double end = P.Real("the end angle");
    if (Entry(axisIndex).Type != 110)
        P.Fail("the axis of a surface of revolution is " + Where(axisIndex) + ", not a line (110)");
    OwnedCrv axis = Curve(axisIndex);
    OwnedCrv generatrix = Curve(curveIndex);
    if (generatrix == nullptr) {
        NoteUnsupported(Index, "a surface of revolution of an unsupported curve");
        return nullptr;
    }
    double a[3], b[3];
    CagdCoerceToE3(a, axis->Points, 0, axis->PType);
    CagdCoerceToE3(b, axis->Points, axis->Length - 1, axis->PType);
    const double direction[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    if (!(std::hypot(direction[0], direction[1], direction[2]) > 0))
        P.Fail("the axis of a surface of revolution has no length");
    if (!(end > start) || end - start > kTwoPi * (1 + 1e-12))
        P.Fail("invalid angles " + std::to_string(start) + " .. " + std::to_string(end));
    end = std::min(end, start + kTwoPi);
    // Revolve about Z in a frame whose Z is the axis, then back: the
    // generatrix turns by each angle about the axis, counter-clockwise seen
    // from the axis' end.
    VornHmgnMatType toAxis, fromAxis, move, turn;
    GMGenMatrixZ2Dir(turn, direction);
    MatGenMatTrans(a[0], a[1], a[2], move);
    MatMultTwo4by4(fromAxis, turn, move);
    if (!MatInverseMatrix(fromAxis, toAxis))
        P.Fail("cannot place the axis of a surface of revolution");
    CagdCrvMatTransform(generatrix.get(), toAxis);
    OwnedSrf srf(CagdSurfaceRev2(generatrix.get(), FALSE, start * kRadToDeg, end * kRadToDeg));
    if (srf == nullptr)
        P.Fail("cannot build the surface of revolution");
    CagdSrfMatTransform(srf.get(), fromAxis);
    if (Map != nullptr) {
        // The entity's parameters are (curve parameter, angle); the
        // B-spline's (arc parameter of the angle, curve parameter).
        std::shared_ptr<const AngleParam> angles = std::make_shared<AngleParam>(start, end);
        *Map = [angles](double U, double V) { return std::array<double, 2>{angles->Param(V), U}; };
    }
    return srf;
}

OwnedSrf IgesReader::TabulatedCylinder(int Index, ParamCursor &P, NativeMap *Map)
{
    P.Need(4, "a tabulated cylinder");
    const int directrixIndex = Resolve(P.Pointer("the directrix pointer"), P);
    double tip[3];
    for (double &c : tip)
        c = P.Real("the generatrix end");
    OwnedCrv directrix = Curve(directrixIndex);
    if (directrix == nullptr) {
        NoteUnsupported(Index, "a tabulated cylinder of an unsupported curve");
        return nullptr;
    }
    // The generatrix end is given in the entity's space; the directrix has
    // its own transformation already, so only the difference is taken.
    double t0, t1, start[3];
    CagdCrvDomain(directrix.get(), &t0, &t1);
    CagdCrvEvalToE3(directrix.get(), t0, start);
    CagdVecStruct vec;
    for (int c = 0; c < 3; ++c)
        vec.Vec[c] = tip[c] - start[c];
    if (!(std::hypot(vec.Vec[0], vec.Vec[1], vec.Vec[2]) > 0))
        P.Fail("a tabulated cylinder of no height");
    OwnedSrf srf(CagdExtrudeSrf(directrix.get(), &vec));
    if (srf == nullptr)
        P.Fail("cannot build the tabulated cylinder");
    if (Map != nullptr) {
        const auto along = UnitToDomain(directrix.get());
        *Map = [along](double U, double V) { return std::array<double, 2>{along(U), V}; };
    }
    return srf;
}

} // namespace vorn::prsr::formats::iges
