// The group "Ellipse/Conic Constructors": an ellipse from its centre and
// radii, the least-area ellipses through three or four points, and a conic
// from the six coefficients of its equation.
#include <cmath>
#include <initializer_list>
#include <strings.h>

#include "KelmoDllConics.h"
#include "VrnMdlrKitRows.h"
#include "attr.h"
#include "symb_arcs.h"

#include "KelmoDllConicsConic6CoefsIcon.xpm"
#include "KelmoDllConicsEllipse3PtsIcon.xpm"
#include "KelmoDllConicsEllipse4PtsIcon.xpm"
#include "KelmoDllConicsEllipseDiamsIcon.xpm"
#include "KelmoDllConicsGroupEllipsesIcon.xpm"

namespace
{

// Builds ellipses and general conics as curves and offers them as menu rows. The panels driven by
// three or four points first get six coefficients from a fit and then share InsertConic, while the
// panel for centre and radii shapes a circle by scaling. The coefficient panel calls the same
// conic builder itself, because a hyperbola needs cutting and perhaps splitting before insertion.
// In each path a curve that cannot be built ends in a status message and nothing is inserted.
constexpr int kConicKindAttr = 239;
// Half the parameter range kept of a hyperbola: the curve is cut to -10 to 10.
constexpr double kHyperbolaHalfDomain = 10.0;
// Limits handed to the pole splitting of a hyperbola; other conics do not use them.
constexpr double kPoleEps = 1e-14, kPoleMaxCoord = 10000.0;

// Starts with a space because it is joined directly to the end of the sentence before it in a
// row's help text.
#define ELLIPSE_HELP                                                                               \
    " The ellipse lies in an XY-parallel plane; it is a precise rational ellipse when the box is " \
    "checked, else a polynomial approximation."

// Written by hand because the data class for this panel has no Fields list. The order must match
// its binding: the name is parameter 0, A is parameter 1 and lands in Coefs[0], and so on to F,
// parameter 6, in Coefs[5].
constexpr VrnMdlrParam kCrv6coefsConicParams[] = {
    VrnMdlrNameParam,
    {kReal, "A", "Coefficient of x^2"},
    {kReal, "B", "Coefficient of xy"},
    {kReal, "C", "Coefficient of y^2"},
    {kReal, "D", "Coefficient of x"},
    {kReal, "E", "Coefficient of y"},
    {kReal, "F", "The constant"},
};

constexpr VrnMdlrRowStyle kCurveRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_POINT_SIZE, kCrv};

// clang-format off
const VrnMdlrKitRow EllipseFunctions[] = {
    VrnMdlrRow(kCurveRows, "VRN_MDLR_CRV_2DIAM_ELLIPSE", "Ellipse 2 Diam",
               "Ellipse from center & 2 Diameters",
               kConicsEllipseDiamsIcon, VrnMdlrEllipse2Diams, "ElpsDiams",
               VrnMdlrParamsOf<VrnMdlrEllipseDiamsLclClass>,
               "Creates an ellipse from its center, its major radius along X and its minor "
               "radius along Y." ELLIPSE_HELP),
    VrnMdlrRow(kCurveRows, "VRN_MDLR_CRV_3PTS_MIN_AREA_ELLIPSE", "Ellipse 3 Pts",
               "Min. area ellipse through 3 points",
               kConicsEllipse3PtsIcon, VrnMdlrEllipse3Pts, "Elps3Pts",
               VrnMdlrParamsOf<VrnMdlrEllipse3PtsLclClass>,
               "Creates the ellipse of minimal area through three points." ELLIPSE_HELP
               CONICS_DRAG_HELP),
    VrnMdlrRow(kCurveRows, "VRN_MDLR_CRV_4PTS_MIN_AREA_ELLIPSE", "Ellipse 4 Pts",
               "Min. area ellipse through 4 points ",
               kConicsEllipse4PtsIcon, VrnMdlrEllipse4Pts, "Elps4Pts",
               VrnMdlrParamsOf<VrnMdlrEllipse4PtsLclClass>,
               "Creates the ellipse of minimal area through four points." ELLIPSE_HELP
               CONICS_DRAG_HELP),
    VrnMdlrRow(kCurveRows, "VRN_MDLR_CRV_6COEFS_CONIC", "Rational quadratic curve",
               "Rational quadratic conic curve",
               kConicsConic6CoefsIcon, VrnMdlrConic6Coefs, "Conic", kCrv6coefsConicParams,
               "Creates the conic A x^2 + B xy + C y^2 + D x + E y + F = 0 of the XY plane as a "
               "rational quadratic curve; a hyperbola is kept over [-10, 10] and split at its "
               "poles."),
};
// clang-format on

constexpr const char *kFailedEllipse = "Failed to create requested ellipse.";

// The conic of the coefficients (or a failure message), at height Z.
void InsertConic(VrnMdlrFuncInfoStruct *FI, const double K[6], double Z, int Rational,
                 const char *Name)
{
    // K holds A to F in the order of the equation. Z only sets the height of the plane, as the
    // coefficients describe the curve in x and y alone.
    CagdCrvStruct *crv = CagdCreateConicCurve(K[0], K[1], K[2], K[3], K[4], K[5], Z, Rational);
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedEllipse);
        return;
    }
    VrnMdlrConicsInsert(FI, VPGenCRVObject(crv), Name, false);
}

} // namespace

const VrnMdlrKitGroup kConicsEllipsesGroup =
    VrnMdlrGroup(EllipseFunctions, "Ellipse/Conic Constructors", kConicsGroupEllipsesIcon);

// Makes a circle of the minor radius at the origin, stretches it along X, and moves it to the
// centre. Negative radii count by their size, and the major radius may be the smaller one, which
// just shrinks the circle along X.
void VrnMdlrEllipse2Diams(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrEllipseDiamsLclClass>(FI);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        // A zero radius would make an infinite scale.
        KelmoMdlrDllSetRealInputDomain(FI, kConicsMinRadius, VORN_INFINITY, 2, 0);
        // Parameters 2 and 3 are the major and minor radius, following the name and the centre.
        KelmoMdlrDllSetRealInputDomain(FI, kConicsMinRadius, VORN_INFINITY, 3, 0);
    }
    // The domain above does not replace this test, because minor is a divisor below. The negated
    // form also refuses NaN.
    if (!(std::fabs(data->Minor) >= kConicsMinRadius) ||
        !(std::fabs(data->Major) >= kConicsMinRadius)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "A request to create a zero radius ellipse ignored.");
        return;
    }
    // The circle must start at the origin: scaling a circle already moved to its centre would
    // stretch the centre's x as well.
    const double origin[3] = {0, 0, 0}, minor = std::fabs(data->Minor);
    CagdCrvStruct *crv =
        data->Rational ? BspCrvCreateCircle(origin, minor) : BspCrvCreatePCircle(origin, minor);
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kFailedEllipse);
        return;
    }
    // With major 3 and minor 0.5 the factor is 6, so the radius along X becomes 0.5 * 6 = 3 while
    // the one along Y stays 0.5.
    const double scale[3] = {std::fabs(data->Major) / minor, 1.0, 1.0};
    CagdCrvScale(crv, scale);
    // Moves by the centre with a scale of 1.0, so the size set above is kept.
    CagdCrvTransform(crv, data->Center, 1.0);
    VrnMdlrConicsInsert(FI, VPGenCRVObject(crv), data->GetName(), false);
}

// Fits the coefficients in x and y, then builds the curve at the points' common height.
void VrnMdlrEllipse3Pts(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBeginDraggedArray<VrnMdlrEllipse3PtsLclClass>(FI);
    if (data == nullptr)
        return;
    // Must come before the fit: InsertConic takes the height from P[0] alone, which is right for
    // all three only once their z values agree.
    VrnMdlrConicsPlane3(data->P[0], data->P[1], data->P[2], 2);
    double k[6];
    if (CagdEllipse3Points(data->P[0], data->P[1], data->P[2], &k[0], &k[1], &k[2], &k[3], &k[4],
                           &k[5]))
        // In the points' plane (the plane rule made their z values one).
        InsertConic(FI, k, data->P[0][2], data->Rational, data->GetName());
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create ellipse.");
    // Drawn after a failed fit too, so that the points can still be seen and dragged to a better
    // place.
    VrnMdlrConicsShowTempPts(FI, {data->P[0], data->P[1], data->P[2]});
}

// Like the three point case, but no plane rule is applied, so the points may differ in height. The
// curve is placed at their mean z: heights 0, 0, 0 and 4 give 1, and the curve then passes above
// or below the points.
void VrnMdlrEllipse4Pts(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBeginDraggedArray<VrnMdlrEllipse4PtsLclClass>(FI);
    if (data == nullptr)
        return;
    double k[6];
    if (CagdEllipse4Points(data->P[0], data->P[1], data->P[2], data->P[3], &k[0], &k[1], &k[2],
                           &k[3], &k[4], &k[5]))
        InsertConic(FI, k, 0.25 * (data->P[0][2] + data->P[1][2] + data->P[2][2] + data->P[3][2]),
                    data->Rational, data->GetName());
    else
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create ellipse.");
    VrnMdlrConicsShowTempPts(FI, {data->P[0], data->P[1], data->P[2], data->P[3]});
}

// Builds the conic at z = 0, always as a rational curve. Ellipses and parabolas are inserted as
// built; a hyperbola is first cut to a finite range and then split where it has poles.
void VrnMdlrConic6Coefs(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrConicsBegin<VrnMdlrEllipse6CoefsLclClass>(FI);
    if (data == nullptr)
        return;
    const double *k = data->Coefs;
    CagdCrvStruct *crv = CagdCreateConicCurve(k[0], k[1], k[2], k[3], k[4], k[5], 0.0, TRUE);
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create requested curve.");
        return;
    }
    // The builder's kind label decides the path. A curve with no label is treated as not a
    // hyperbola and goes in uncut.
    const char *kind = AttrIDGetStrAttrib(crv->Attr, static_cast<VornAttrIDType>(kConicKindAttr));
    if (kind != nullptr && strcasecmp(kind, "Hyper") == 0) {
        // The region is a new curve, so the full one is freed right after, whether or not the cut
        // worked.
        CagdCrvStruct *piece =
            CagdCrvRegionFromCrv(crv, -kHyperbolaHalfDomain, kHyperbolaHalfDomain);
        CagdCrvFree(crv);
        if (piece == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create requested curve.");
            return;
        }
        crv = piece;
        // Poles are points where the weight passes through zero and the curve runs to infinity,
        // which a hyperbola can still have inside the kept range.
        if (CagdPointsHasPoles(crv->Points, crv->Length, 0.0)) {
            // If the split gives nothing the cut piece is kept as it is; otherwise the piece is
            // freed and replaced. Either way crv is the single curve left to insert.
            CagdCrvStruct *split = SymbCrvSplitPoleParams(crv, kPoleEps, kPoleMaxCoord);
            if (split != nullptr) {
                CagdCrvFree(crv);
                crv = split;
            }
        }
    }
    VrnMdlrConicsInsert(FI, VPGenCRVObject(crv), data->GetName(), false);
}
