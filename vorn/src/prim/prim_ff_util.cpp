// Shared pieces of the freeform primitives (prim_ff_util.h).
#include "prim/prim_ff_util.h"

#include <utility>

#include "geom.h"
#include "prim.h"

namespace vorn::prim::ff
{

namespace
{

// The XY circle or arc Crv turned into the XZ plane: (x, y) -> (x, 0, y).
void IntoXZPlane(CagdCrvStruct *Crv)
{
    for (int i = 0; i < Crv->Length; ++i)
        std::swap(Crv->Points[2][i], Crv->Points[3][i]);
}

// The polynomial unit circle scaled by Radius and moved by (Dx, Dy) in its plane.
CagdCrvStruct *PolynomialCircle(double Radius, double Dx, double Dy)
{
    CagdCrvStruct *crv = BspCrvCreateUnitPCircle();
    if (crv == nullptr)
        return nullptr;
    for (int i = 0; i < crv->Length; ++i) {
        crv->Points[1][i] = Dx + Radius * crv->Points[1][i];
        crv->Points[2][i] = Dy + Radius * crv->Points[2][i];
    }
    return crv;
}

} // namespace

bool RationalCircles()
{
    // The settings protocol: query, then put the value straight back.
    const int value = PrimSetSurfacePrimitiveRational(VORN_QUERY_INT_VALUE);
    PrimSetSurfacePrimitiveRational(value);
    return value != 0;
}

CagdCrvStruct *ProfileCircle(double CenterX, double Radius, bool Rational)
{
    const double center[3] = {CenterX, 0.0, 0.0};
    CagdCrvStruct *crv =
        Rational ? BspCrvCreateCircle(center, Radius) : PolynomialCircle(Radius, CenterX, 0.0);
    if (crv != nullptr)
        IntoXZPlane(crv);
    return crv;
}

CagdCrvStruct *ProfileHalfCircle(double Radius, bool Rational)
{
    if (Rational) {
        const double origin[3] = {0.0, 0.0, 0.0};
        CagdCrvStruct *arc = CagdCrvCreateArc(origin, Radius, -90.0, 90.0);
        if (arc != nullptr)
            IntoXZPlane(arc);
        return arc;
    }
    // The upper half of the polynomial circle, (1, 0) -> (0, 1) -> (-1, 0),
    // turned by -90 degrees: (x, y) -> (y, -x).
    CrvPtr circle(PolynomialCircle(Radius, 0.0, 0.0));
    CagdCrvStruct *half = circle ? CagdCrvRegionFromCrv(circle.get(), 0.0, 0.5) : nullptr;
    if (half == nullptr)
        return nullptr;
    for (int i = 0; i < half->Length; ++i) {
        const double x = half->Points[1][i], y = half->Points[2][i];
        half->Points[1][i] = y;
        half->Points[2][i] = 0.0;
        half->Points[3][i] = -x;
    }
    return half;
}

CagdCrvStruct *ProfileSegment(double R0, double R1, double Height)
{
    CagdCrvStruct *line = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    if (line == nullptr)
        return nullptr;
    line->Points[1][0] = R0;
    line->Points[1][1] = R1;
    line->Points[2][0] = line->Points[2][1] = 0.0;
    line->Points[3][0] = 0.0;
    line->Points[3][1] = Height;
    return line;
}

CagdSrfStruct *RevolveAboutZ(const CagdCrvStruct *Profile, bool Rational)
{
    return Rational ? CagdSurfaceRev(Profile) : CagdSurfaceRevPolynomialApprox(Profile);
}

CagdSrfStruct *Disk(double Radius, double Z, bool Up, bool Rational)
{
    const double center[3] = {0.0, 0.0, Z};
    CrvPtr rim(Rational ? BspCrvCreateCircle(center, Radius) : PolynomialCircle(Radius, 0.0, 0.0));
    CrvPtr hub(ProfileSegment(0.0, 0.0, 0.0));
    if (!rim || !hub)
        return nullptr;
    if (!Rational)
        for (int i = 0; i < rim->Length; ++i)
            rim->Points[3][i] = Z;
    hub->Points[3][0] = hub->Points[3][1] = Z;
    // Rulings from the rim inwards face +Z (counter-clockwise rim x inward).
    return Up ? CagdRuledSrf(rim.get(), hub.get(), 2, 2) : CagdRuledSrf(hub.get(), rim.get(), 2, 2);
}

void PlaceInFrame(CagdSrfStruct *Chain, const Frame &F)
{
    // Row vectors: a point (x, y, z, 1) times the matrix.
    VornHmgnMatType mat;
    for (int k = 0; k < 3; ++k) {
        mat[0][k] = F.U[k];
        mat[1][k] = F.V[k];
        mat[2][k] = F.W[k];
        mat[3][k] = F.Origin[k];
        mat[k][3] = 0.0;
    }
    mat[3][3] = 1.0;
    for (CagdSrfStruct *srf = Chain; srf != nullptr; srf = srf->Pnext)
        CagdSrfMatTransform(srf, mat);
}

void Append(SrfPtr &Head, CagdSrfStruct *Srf)
{
    if (!Head) {
        Head.reset(Srf);
        return;
    }
    CagdSrfStruct *last = Head.get();
    while (last->Pnext != nullptr)
        last = last->Pnext;
    last->Pnext = Srf;
}

} // namespace vorn::prim::ff
