// Arrow, label placement, extension lines and offsets of measurement
// annotations.
#include "KelmoDllMeasureGeom.h"

#include <cmath>
#include <cstdio>

#include "VrnDspBasicDefs.h"
#include "attr.h"
#include "geom.h"
#include "prim.h"

namespace
{

// Builds the geometry of dimension arrows and works out the vectors and matrices that place labels
// and move arrows. The functions share no state: they work on the points passed in and return new
// objects or fill the caller's arrays, so applying an offset is left to the caller.
// MeasureUpVector is the common base of label placement and constrained dragging, which keeps both
// on the same perpendicular of the arrow.
constexpr VornAttrIDType kPartLabelAttr = 565;

void Sub(const double A[3], const double B[3], double R[3])
{
    for (int k = 0; k < 3; k++)
        R[k] = A[k] - B[k];
}

// A null object passes straight through, so a primitive that could not be made is skipped by the
// caller's test.
VPObjectStruct *Labelled(VPObjectStruct *Obj, const char *Label)
{
    if (Obj != nullptr)
        AttrIDSetObjectStrAttrib(Obj, kPartLabelAttr, Label);
    return Obj;
}

} // namespace

// Compares axis by axis, not by distance: one coordinate differing by the tolerance is enough.
bool MeasurePointsDiffer(const double A[3], const double B[3])
{
    for (int k = 0; k < 3; k++)
        if (std::fabs(A[k] - B[k]) >= kMeasureSamePointEps)
            return true;
    return false;
}

VPObjectStruct *MeasureArrowGeom(const double P1[3], const double P2[3], double HeadLen,
                                 const VrnDspRGBColorStruct &Color, std::string *Message)
{
    double d[3];
    Sub(P2, P1, d);
    const double len = GMVecLength(d);
    // t is the share of the arrow taken by each head. With HeadLen 0.3 and length 3 it is 0.1,
    // leaving a shaft of 2.4. At length 0.5 two heads of 0.3 do not fit, so each takes a fifth,
    // 0.1, and the shaft keeps 0.3. The comparison is strict, as an exact fit would leave no
    // shaft.
    double t = 0.2;
    if (len > 2 * HeadLen) {
        t = HeadLen / len;
    } else if (Message != nullptr) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Arrow heads total length (%f) is greater than arrow length ((%f).",
                      2 * HeadLen, len);
        *Message = text;
    }
    // The cones stand on the two shaft ends and point outwards, so their tips fall exactly on P1
    // and P2: base + back is P1 and tip + head is P2.
    double head[3], shaft[3], base[3], tip[3], back[3];
    for (int k = 0; k < 3; k++) {
        head[k] = t * d[k];
        shaft[k] = d[k] - 2 * head[k];
        base[k] = P1[k] + head[k];
        tip[k] = base[k] + shaft[k];
        back[k] = -head[k];
    }
    VPObjectStruct *arrow = VPGenLISTObject(nullptr);
    // The shaft goes in first because FirstCall reads the arrow's colour from item 0.
    if (VPObjectStruct *o =
            Labelled(PrimGenCYLINObject(base, shaft, kMeasureShaftRadius, 0), "Arrow"))
        VPListObjectAppend(arrow, o);
    if (VPObjectStruct *o = Labelled(PrimGenCONEObject(tip, head, kMeasureHeadRadius, 1), "Head_2"))
        VPListObjectAppend(arrow, o);
    if (VPObjectStruct *o = Labelled(PrimGenCONEObject(base, back, kMeasureHeadRadius, 1), "Head_1"))
        VPListObjectAppend(arrow, o);
    AttrIDSetObjectRGBColor(arrow, Color.Red, Color.Green, Color.Blue);
    return arrow;
}

// Gets a unit vector perpendicular to D by crossing it with a coordinate axis. The axis chosen is
// one where D is zero or smallest, so the two are not close to parallel. D = (1, 0, 0) takes (0,
// 0, -1) and gives (0, 1, 0); D = (1, 2, 3) takes (-1, 0, 0) and gives (0, -3, 2) before
// normalizing.
void MeasureUpVector(const double D[3], double Up[3])
{
    double x[3] = {0, 0, 0};
    if (std::fabs(D[2]) < kMeasureSamePointEps)
        x[2] = -1;
    else if (std::fabs(D[0]) < kMeasureSamePointEps)
        x[0] = -1;
    else if (std::fabs(D[1]) < kMeasureSamePointEps)
        x[1] = 1;
    else if (std::fabs(D[0]) <= std::fabs(D[1]) && std::fabs(D[0]) <= std::fabs(D[2]))
        x[0] = D[1] < 0 ? 1 : -1;
    else if (std::fabs(D[1]) <= std::fabs(D[0]) && std::fabs(D[1]) <= std::fabs(D[2]))
        x[1] = 1;
    else
        x[2] = -1;
    GMVecCrossProd(Up, D, x);
    GMVecNormalize(Up);
}

void MeasureLabelMatrix(const VPObjectStruct *Label, double Height, const double P1[3],
                        const double P2[3], const double *Dragged, double Spacing,
                        VornHmgnMatType M)
{
    GMBBBboxStruct box;
    // Stays at the origin when the label is null or has no extent, which makes the first
    // translation an identity.
    double centre[3] = {0, 0, 0};
    if (Label != nullptr && GMBBComputeBboxObject(Label, &box, FALSE) != nullptr && box.Dim > 0)
        for (int k = 0; k < 2; k++)
            centre[k] = (box.Min[k] + box.Max[k]) / 2;
    VornHmgnMatType m1, r, t;
    MatGenMatTrans(-centre[0], -centre[1], 0, m1);

    double d[3];
    Sub(P2, P1, d);
    // Turns the direction round when it runs towards negative x, or straight down, so the text is
    // not upside down. From (5, 0, 0) to (1, 0, 0) the direction becomes (4, 0, 0).
    if (d[0] < -kMeasureSamePointEps || (std::fabs(d[0]) < kMeasureSamePointEps && d[1] < 0))
        Sub(P1, P2, d);
    GMVecNormalize(d);

    double up[3];
    // For a dragged arrow, up follows the line from Dragged to P1, flipped if it points towards
    // negative y. It has to be perpendicular to the arrow for r to be a pure rotation, as the
    // offsets of an ortho drag are.
    if (Dragged != nullptr) {
        Sub(P1, Dragged, up);
        if (up[1] < -kMeasureSamePointEps)
            for (double &c : up)
                c = -c;
        GMVecNormalize(up);
    } else {
        MeasureUpVector(d, up);
    }
    double w[3];
    GMVecCrossProd(w, d, up);
    GMVecNormalize(w);

    MatGenUnitMat(r);
    // Points are row vectors here, so the rows of r are the directions onto which the label's x, y
    // and z axes are turned.
    for (int k = 0; k < 3; k++) {
        r[0][k] = d[k];
        r[1][k] = up[k];
        r[2][k] = w[k];
    }
    // The label is centred on its own middle, hence half its height: Height 0.2 and Spacing 0.05
    // lift it by 0.15, and its lower edge clears the arrow's axis by 0.05.
    const double lift = Height / 2 + Spacing;
    MatGenMatTrans((P1[0] + P2[0]) / 2 + lift * up[0], (P1[1] + P2[1]) / 2 + lift * up[1],
                   (P1[2] + P2[2]) / 2 + lift * up[2], t);
    // The order is fixed: centre the label at the origin, turn it, then carry it to the lifted
    // midpoint. Turning before centring would swing it off its place.
    MatMultTwo4by4(M, m1, r);
    MatMultTwo4by4(M, M, t);
}

// Draws one line per arrow end, from the anchor to a little past the end. With the anchor at (0,
// 0, 0), the end at (0, 2, 0) and Extension 0.05, it runs to (0, 2.05, 0).
VPObjectStruct *MeasureExtensionLines(const double P1[3], const double P2[3], const double A1[3],
                                      const double A2[3], double Extension,
                                      const VrnDspRGBColorStruct &Color)
{
    VPObjectStruct *lines = VPGenLISTObject(nullptr);
    const double *ends[2][2] = {{P1, A1}, {P2, A2}};
    for (const auto &end : ends) {
        double e[3];
        Sub(end[0], end[1], e);
        GMVecNormalize(e);
        VPVertexStruct *to = VPAllocVertex2(nullptr);
        VPVertexStruct *from = VPAllocVertex2(to);
        for (int k = 0; k < 3; k++) {
            from->Coord[k] = end[0][k] + Extension * e[k];
            to->Coord[k] = end[1][k];
        }
        VPListObjectAppend(lines, VPGenPOLYLINEObject(VPAllocPolygon(0, from, nullptr)));
    }
    VrnDspSetObjRGBAttr(lines, Color);
    return lines;
}

// The move is perpendicular to both the view and the arrow, so the arrow shifts sideways on the
// screen by Extent. View (0, 0, 1), arrow (2, 0, 0) and Extent 5 give (0, 5, 0). On false, Move is
// not written.
bool MeasureOffsetFromObject(const double P1[3], const double P2[3], const double ViewDir[3],
                             double Extent, double Move[3])
{
    double d[3], n[3];
    Sub(P2, P1, d);
    GMVecCrossProd(n, ViewDir, d);
    const double len = GMVecLength(n);
    // Relative to the arrow's own length, so that short arrows are judged alike.
    if (len <= 1e-10 * GMVecLength(d) || len < 1e-30)
        return false;
    for (int k = 0; k < 3; k++)
        Move[k] = n[k] * Extent / len;
    return true;
}

// Maps the pointer back through the inverse view at two depths and cuts the resulting line with
// the plane z = Height. For end heights 10 and -10 and Height 5, t is (5 - 10) / -20 = 0.25.
bool MeasurePointerAtHeight(const double ViewMat[4][4], double X, double Y, double Height,
                            double Out[3])
{
    VornHmgnMatType m, inverse;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            m[i][j] = ViewMat[i][j];
    if (!MatInverseMatrix(m, inverse))
        return false;
    const double nearEnd[3] = {X, Y, -1.0}, farEnd[3] = {X, Y, 1.0};
    double a[3], b[3];
    MatMultPtby4by4(a, nearEnd, inverse);
    MatMultPtby4by4(b, farEnd, inverse);
    const double rise = b[2] - a[2];
    // A line almost parallel to the plane has no usable cut. The negated test also rejects a rise
    // that is not a number.
    if (!(std::fabs(rise) > 1e-12 * (std::fabs(a[2]) + std::fabs(b[2]) + 1.0)))
        return false;
    const double t = (Height - a[2]) / rise;
    for (int k = 0; k < 3; k++)
        Out[k] = a[k] + t * (b[k] - a[k]);
    // Set directly, so rounding in the interpolation cannot move the point off the plane.
    Out[2] = Height;
    return true;
}

void MeasureDragOffset(const double A[3], const double Delta[3], bool Ortho, double T[3])
{
    // A free drag follows the pointer in x and y and leaves the height alone.
    if (!Ortho) {
        T[0] = Delta[0], T[1] = Delta[1], T[2] = 0;
        return;
    }
    double up[3];
    MeasureUpVector(A, up);
    double w[3] = {Delta[0], Delta[1], Delta[2]};
    // The axes are tested in the same order as in MeasureUpVector, so up lies in the plane of the
    // other two. The drag then runs along up alone: arrow (4, 0, 0) and Delta (3, 2, 0) give (0,
    // 2, 0).
    int flat = -1;
    if (std::fabs(A[2]) < kMeasureSamePointEps)
        flat = 2;
    else if (std::fabs(A[0]) < kMeasureSamePointEps)
        flat = 0;
    else if (std::fabs(A[1]) < kMeasureSamePointEps)
        flat = 1;
    if (flat >= 0) {
        w[flat] = 0;
        const double along = GMVecDotProd(w, up);
        for (int k = 0; k < 3; k++)
            T[k] = up[k] * along;
        return;
    }
    // For a slanted arrow, up and n span the plane perpendicular to it, so the result is Delta
    // without its part along the arrow.
    double n[3];
    GMVecCrossProd(n, A, up);
    GMVecNormalize(n);
    const double u = GMVecDotProd(Delta, up), v = GMVecDotProd(Delta, n);
    for (int k = 0; k < 3; k++)
        T[k] = up[k] * u + n[k] * v;
}
