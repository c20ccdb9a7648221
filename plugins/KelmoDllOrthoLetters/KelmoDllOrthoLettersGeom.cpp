// The letter sculptures without the host.
#include "KelmoDllOrthoLettersGeom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "attr.h"
#include "bool.h"
#include "cagd_closed_srf.h"
#include "cagd_extrude_list.h"
#include "geom_crv_list_transform.h"
#include "mvar.h"
#include "user.h"
#include "user_poly_crvs.h"

namespace
{

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kMargin = 0.1;          // the extrusions reach this far past the other text
constexpr double kCoplanarShift = 0.000130106; // keeps the texts' flat tops and feet apart
constexpr double kFlatGlyph = 1e-10;     // below this height a glyph is not scaled

struct Pt2 {
    double X, Y;
};
using Pt3 = std::array<double, 3>;

// The outline curves of a character member (a curve object, or the list of
// it and its filled face) and its face's triangles.
struct Glyph {
    const CagdCrvStruct *Crvs = nullptr;
    const VPPolygonStruct *Face = nullptr;
};

Glyph GlyphOf(const VPObjectStruct *Member)
{
    Glyph g;
    if (Member == nullptr)
        return g;
    if (VP_IS_CRV_OBJ(Member))
        g.Crvs = Member->U.Crvs;
    else if (VP_IS_OLST_OBJ(Member))
        for (int i = 0; i < VPListObjectLength(Member); i++) {
            const VPObjectStruct *m = VPListObjectGet(Member, i);
            if (VP_IS_CRV_OBJ(m))
                g.Crvs = m->U.Crvs;
            else if (VP_IS_POLY_OBJ(m))
                g.Face = m->U.Pl;
        }
    return g;
}

// A curve's control points in the glyph's plane (the outlines are linear).
std::vector<Pt2> PointsOf(const CagdCrvStruct *C)
{
    std::vector<Pt2> pts;
    for (int i = 0; i < C->Length; i++) {
        const Pt2 p{C->Points[1][i], C->Points[2][i]};
        if (pts.empty() || p.X != pts.back().X || p.Y != pts.back().Y)
            pts.push_back(p);
    }
    while (pts.size() > 1 && pts.front().X == pts.back().X && pts.front().Y == pts.back().Y)
        pts.pop_back();
    return pts;
}

double SignedArea(const std::vector<Pt2> &R)
{
    double a = 0;
    for (size_t i = 0, n = R.size(); i < n; i++)
        a += R[i].X * R[(i + 1) % n].Y - R[(i + 1) % n].X * R[i].Y;
    return a / 2;
}

bool Inside(const Pt2 &P, const std::vector<Pt2> &R)
{
    bool in = false;
    for (size_t i = 0, j = R.size() - 1; i < R.size(); j = i++)
        if ((R[i].Y > P.Y) != (R[j].Y > P.Y) &&
            P.X < (R[j].X - R[i].X) * (P.Y - R[i].Y) / (R[j].Y - R[i].Y) + R[i].X)
            in = !in;
    return in;
}

// Maps a glyph point into space: the glyph's plane stood up, and its
// extrusion vector.
struct Placement {
    // Base(x, y) = Origin + x * AxisX + y * ScaleY * AxisY (after the height
    // map y -> (y - FromY) * ScaleY + ToY).
    Pt3 Origin, AxisX, AxisY, Extrude;
    double FromY = 0, ScaleY = 1, ToY = 0;

    Pt3 At(const Pt2 &P) const
    {
        const double y = (P.Y - FromY) * ScaleY + ToY;
        Pt3 q;
        for (size_t k = 0; k < 3; k++)
            q[k] = Origin[k] + P.X * AxisX[k] + y * AxisY[k];
        return q;
    }
    Pt3 Far(const Pt2 &P) const
    {
        Pt3 q = At(P);
        for (size_t k = 0; k < 3; k++)
            q[k] += Extrude[k];
        return q;
    }
};

VPPolygonStruct *Polygon(const std::vector<Pt3> &V, VPPolygonStruct *Next)
{
    VPVertexStruct *head = nullptr;
    for (auto p = V.rbegin(); p != V.rend(); ++p) {
        head = VPAllocVertex2(head);
        for (size_t k = 0; k < 3; k++)
            head->Coord[k] = (*p)[k];
    }
    return VPAllocPolygon(0, head, Next);
}

// The closed prism of a glyph extruded by the placement: its walls, one quad
// per outline segment, and its two end caps from the glyph's filled face.
// The outlines being polylines, these are their extrusions' exact facets; the
// caps' corners are the outlines' own points, so the prism closes.
VPObjectStruct *Prism(const Glyph &G, const Placement &Pl)
{
    std::vector<std::vector<Pt2>> rings;
    for (const CagdCrvStruct *c = G.Crvs; c != nullptr; c = c->Pnext) {
        std::vector<Pt2> r = PointsOf(c);
        if (r.size() >= 3 && SignedArea(r) != 0)
            rings.push_back(std::move(r));
    }
    if (rings.empty() || G.Face == nullptr)
        return nullptr;
    // Which way the glyph's plane faces against the extrusion.
    const Pt3 o = Pl.At({0, 0}), ex = Pl.At({1, 0}), ey = Pl.At({0, 1});
    const double ax[3] = {ex[0] - o[0], ex[1] - o[1], ex[2] - o[2]};
    const double ay[3] = {ey[0] - o[0], ey[1] - o[1], ey[2] - o[2]};
    const double n[3] = {ax[1] * ay[2] - ax[2] * ay[1], ax[2] * ay[0] - ax[0] * ay[2],
                         ax[0] * ay[1] - ax[1] * ay[0]};
    const bool along = n[0] * Pl.Extrude[0] + n[1] * Pl.Extrude[1] + n[2] * Pl.Extrude[2] > 0;

    VPPolygonStruct *polys = nullptr;
    for (size_t i = 0; i < rings.size(); i++) {
        // Outer rings counter-clockwise, holes (inside an odd number of
        // others) clockwise: then every wall faces out of the solid.
        int depth = 0;
        for (size_t j = 0; j < rings.size(); j++)
            if (j != i && Inside(rings[i][0], rings[j]))
                depth++;
        std::vector<Pt2> r = rings[i];
        if ((SignedArea(r) > 0) != (depth % 2 == 0))
            std::reverse(r.begin(), r.end());
        for (size_t k = 0; k < r.size(); k++) {
            const Pt2 &a = r[k], &b = r[(k + 1) % r.size()];
            std::vector<Pt3> quad = {Pl.At(a), Pl.At(b), Pl.Far(b), Pl.Far(a)};
            if (!along)
                std::reverse(quad.begin(), quad.end());
            polys = Polygon(quad, polys);
        }
    }
    for (const VPPolygonStruct *t = G.Face; t != nullptr; t = t->Pnext) {
        std::vector<Pt2> tri;
        const VPVertexStruct *v = t->PVertex;
        for (int k = 0; v != nullptr && k < 64; v = v->Pnext, k++) {
            tri.push_back({v->Coord[0], v->Coord[1]});
            if (v->Pnext == t->PVertex)
                break;
        }
        if (tri.size() < 3)
            continue;
        if (SignedArea(tri) < 0)
            std::reverse(tri.begin(), tri.end());
        std::vector<Pt3> bottom, top;
        for (const Pt2 &p : tri) {
            bottom.push_back(Pl.At(p));
            top.push_back(Pl.Far(p));
        }
        // The far cap faces along the extrusion, the near one against it.
        std::reverse(along ? bottom.begin() : top.begin(), along ? bottom.end() : top.end());
        polys = Polygon(bottom, polys);
        polys = Polygon(top, polys);
    }
    return VPGenPOLYObject(polys);
}

// The fatal error the Boolean step reported, kept for its message; the
// handler returns and the operation gives null.
thread_local int BoolErrorSeen = 0;
void NoteBoolError(int Code)
{
    BoolErrorSeen = Code;
}

VPObjectStruct *IntersectSolid(const Glyph &G1, const Placement &Pl1, const Glyph &G2,
                               const Placement &Pl2, std::vector<std::string> &Messages)
{
    VPObjectStruct *p1 = Prism(G1, Pl1), *p2 = Prism(G2, Pl2);
    VPObjectStruct *r = nullptr;
    BoolErrorSeen = 0;
    if (p1 != nullptr && p2 != nullptr) {
        // The handler and the coplanar setting are put back at once, so no
        // later Boolean reports into a finished call.
        const BoolFatalErrorFuncType before = BoolSetFatalErrorFunc(NoteBoolError);
        const int coplanar = BoolSetHandleCoplanarPoly(1);
        r = BooleanAND(p1, p2);
        BoolSetHandleCoplanarPoly(coplanar);
        BoolSetFatalErrorFunc(before);
    }
    VPFreeObject(p1);
    VPFreeObject(p2);
    if (BoolErrorSeen != 0 && r == nullptr) {
        Messages.push_back(std::string("Fatal error: ") + BoolDescribeError(BoolErrorSeen) + ".");
        return nullptr;
    }
    if (r == nullptr || r->U.Pl == nullptr) {
        VPFreeObject(r);
        Messages.push_back("Result is empty - Boolean operation failed.");
        return nullptr;
    }
    AttrFreeAttributes(&r->Attr);
    return r;
}

// The intersection curves of every surface of S1 with every one of S2, one
// curve object per pair that meets, in a list; null when none meets.
VPObjectStruct *IntersectCurves(const CagdSrfStruct *S1, const CagdSrfStruct *S2,
                                const OrthoLettersSettings &S)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (const CagdSrfStruct *a = S1; a != nullptr; a = a->Pnext)
        for (const CagdSrfStruct *b = S2; b != nullptr; b = b->Pnext) {
            MvarPolylineStruct *lines =
                MvarSrfSrfInter(a, b, S.Tolerances[2], S.Tolerances[0], S.Tolerances[1]);
            if (lines == nullptr)
                continue;
            VPPolygonStruct *polys = nullptr;
            for (const MvarPolylineStruct *l = lines; l != nullptr; l = l->Pnext) {
                std::vector<Pt3> pts;
                for (const MvarPtStruct *p = l->Pl; p != nullptr; p = p->Pnext) {
                    Pt3 e{};
                    CagdSrfEvalToE3(a, p->Pt[0], p->Pt[1], e.data());
                    pts.push_back(e);
                }
                if (!pts.empty())
                    polys = Polygon(pts, polys);
            }
            MvarPolylineFreeList(lines);
            if (CagdCrvStruct *crvs = UserPolylines2LinBsplineCrvs(polys, TRUE))
                VPListObjectAppend(list, VPGenCRVObject(crvs));
            VPFreePolygonList(polys);
        }
    if (VPListObjectLength(list) == 0) {
        VPFreeObject(list);
        return nullptr;
    }
    return list;
}

void Matrix(VornHmgnMatType Out, std::initializer_list<VornHmgnMatType *> Steps)
{
    MatGenUnitMat(Out);
    for (VornHmgnMatType *m : Steps) {
        VornHmgnMatType t;
        MatMultTwo4by4(t, Out, *m);
        MatCopy(Out, t);
    }
}

bool YRange(const CagdCrvStruct *C, double *Lo, double *Hi)
{
    CagdBBoxStruct box;
    if (!CagdCrvListBBox(C, &box))
        return false;
    *Lo = box.Min[1];
    *Hi = box.Max[1];
    return true;
}

} // namespace

bool OrthoLettersMakeText(const std::wstring &Text, const char *Font, int Style, double Spacing,
                          bool Filled, OrthoLettersText *Out, std::string *Error)
{
    const double setup[2] = {0.01, 0.3};
    auto convert = [&](const std::wstring &T, VPObjectStruct **Geom) {
        char *error = nullptr;
        const int ok = UserFontConvertTextToGeom(T.c_str(), Font, Style, 1.0, Spacing * 1000, 0,
                                                 setup, 0.05, Filled ? 1 : 2, FALSE, nullptr, Geom,
                                                 &error);
        if (!ok && Error != nullptr)
            *Error = error != nullptr ? error : "";
        VornFree(error);
        return ok != 0;
    };
    Out->Geom = nullptr;
    Out->MemberOf.clear();
    if (!convert(Text, &Out->Geom))
        return false;
    const int members = Out->Geom != nullptr ? VPListObjectLength(Out->Geom) : 0;
    if (members == static_cast<int>(Text.size())) {
        for (int i = 0; i < members; i++)
            Out->MemberOf.push_back(i);
        return true;
    }
    // Characters without an outline (spaces) have no member: each character
    // is asked alone whether it has one.
    int next = 0;
    for (wchar_t c : Text) {
        VPObjectStruct *one = nullptr;
        const bool visible = convert(std::wstring(1, c), &one) && one != nullptr &&
                             VPListObjectLength(one) > 0;
        VPFreeObject(one);
        Out->MemberOf.push_back(visible && next < members ? next++ : -1);
    }
    return true;
}

double OrthoLettersExtent(const VPObjectStruct *G1, const VPObjectStruct *G2)
{
    double d = 0;
    for (const VPObjectStruct *g : {G1, G2})
        for (int i = 0; g != nullptr && i < VPListObjectLength(g); i++) {
            CagdBBoxStruct box;
            if (CagdCrvListBBox(GlyphOf(VPListObjectGet(g, i)).Crvs, &box))
                for (int k = 0; k < 2; k++)
                    d = std::max({d, std::fabs(box.Min[k]), std::fabs(box.Max[k])});
        }
    return d;
}

VPObjectStruct *OrthoLettersPairPiece(const VPObjectStruct *C1, const VPObjectStruct *C2, double D,
                                      const OrthoLettersSettings &S,
                                      std::vector<std::string> &Messages)
{
    const Glyph g1 = GlyphOf(C1), g2 = GlyphOf(C2);
    if (g1.Crvs == nullptr || g2.Crvs == nullptr)
        return nullptr;
    // The second letter brought to the first one's height.
    double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    const bool scale = S.ZScaling && YRange(g1.Crvs, &a1, &b1) && YRange(g2.Crvs, &a2, &b2) &&
                       b2 - a2 >= kFlatGlyph;
    const double length = D + 2 * kMargin;

    if (S.Output == ORTHO_LETTERS_SOLID) {
        Placement p1{{0, -kMargin, 0}, {1, 0, 0}, {0, 0, 1}, {0, length, 0}};
        Placement p2{{D + kMargin, 0, kCoplanarShift}, {0, 1, 0}, {0, 0, 1}, {-length, 0, 0}};
        if (scale) {
            p2.FromY = a2;
            p2.ScaleY = (b1 - a1) / (b2 - a2);
            p2.ToY = a1;
        }
        return IntersectSolid(g1, p1, g2, p2, Messages);
    }

    // Tubes are not made yet: their centre curves are (the caller says so).
    // C1 stood up in the XZ plane; C2 stood up and turned into the YZ plane.
    VornHmgnMatType rotX, rotZ, m1, m2, t1, t2, lift, shrink, drop;
    MatGenMatRotX1(kHalfPi, rotX);
    MatGenMatRotZ1(kHalfPi, rotZ);
    MatGenMatTrans(0, -kMargin, 0, t1);
    MatGenMatTrans(-kMargin + length, 0, 0, t2);
    Matrix(m1, {&rotX, &t1});
    if (scale) {
        MatGenMatTrans(0, -a2, 0, drop);
        MatGenMatScale(1, (b1 - a1) / (b2 - a2), 1, shrink);
        MatGenMatTrans(0, a1, 0, lift);
        Matrix(m2, {&drop, &shrink, &lift, &rotX, &rotZ, &t2});
    } else {
        Matrix(m2, {&rotX, &rotZ, &t2});
    }
    CagdCrvStruct *l1 = CagdCrvListMatTransform(g1.Crvs, m1);
    CagdCrvStruct *l2 = CagdCrvListMatTransform(g2.Crvs, m2);
    CagdVecStruct v1{}, v2{};
    v1.Vec[1] = length;
    v2.Vec[0] = -length;
    CagdSrfStruct *s1 = CagdExtrudeSrfList(l1, &v1);
    CagdSrfStruct *s2 = CagdExtrudeSrfList(l2, &v2);
    VPObjectStruct *piece = s1 != nullptr && s2 != nullptr ? IntersectCurves(s1, s2, S) : nullptr;
    CagdSrfFreeList(s1);
    CagdSrfFreeList(s2);
    CagdCrvFreeList(l1);
    CagdCrvFreeList(l2);
    return piece;
}

VPObjectStruct *OrthoLettersCombine(const OrthoLettersText &T1, const OrthoLettersText &T2,
                                    const std::vector<std::pair<int, int>> &Pairs,
                                    const OrthoLettersSettings &S, std::vector<std::string> &Messages)
{
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    const double d = OrthoLettersExtent(T1.Geom, T2.Geom);
    for (const auto &[row, column] : Pairs) {
        if (column < 0 || column >= static_cast<int>(T1.MemberOf.size()) || row < 0 ||
            row >= static_cast<int>(T2.MemberOf.size()))
            continue;
        const int m1 = T1.MemberOf[static_cast<size_t>(column)];
        const int m2 = T2.MemberOf[static_cast<size_t>(row)];
        if (m1 < 0 || m2 < 0)
            continue;
        if (VPObjectStruct *piece = OrthoLettersPairPiece(VPListObjectGet(T1.Geom, m1),
                                                          VPListObjectGet(T2.Geom, m2), d, S,
                                                          Messages))
            VPListObjectAppend(result, piece);
    }
    return result;
}
