/*
 * Builds the small curves, surfaces, polygons and other objects that go into the scene, and picks
 * among them for a function's object parameters. The builders in the unnamed namespace return new
 * kernel geometry; KelmoRoundTripAddInputs wraps it in scene objects, gives these to the host and
 * records type, role and scene name. KelmoRoundTripArgs works on those records alone and hands out
 * names, not pointers. The order in which the inputs are added matters, because the choice starts
 * from the first one that fits.
 */
#include "RoundTripInputs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

#include "cagd.h"
#include "prim.h"
#include "trim.h"
#include "triv.h"

namespace
{

// An open cubic through a gentle S in the plane z = 0.
CagdCrvStruct *OpenCubic()
{
    const double xs[6] = {-1.0, -0.6, -0.2, 0.2, 0.6, 1.0};
    const double ys[6] = {0.0, 0.5, -0.3, 0.4, -0.2, 0.1};
    // Six points at order 4 need 6 + 4 = 10 knots. The open knot vector makes the curve begin at
    // the first point and end at the last. The coordinates start at Points[1]; Points[0] is for
    // weights, which an E3 curve has not.
    CagdCrvStruct *crv = BspCrvNew(6, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(6, 4, crv->KnotVector);
    for (int i = 0; i < 6; i++) {
        crv->Points[1][i] = xs[i];
        crv->Points[2][i] = ys[i];
        crv->Points[3][i] = 0.0;
    }
    return crv;
}

// A polynomial Bezier curve in the plane z = 0 through its control points.
CagdCrvStruct *Bezier(std::initializer_list<std::pair<double, double>> Points)
{
    // The number of points is the order, so three points give a quadratic.
    CagdCrvStruct *crv = BzrCrvNew(static_cast<int>(Points.size()), CAGD_PT_E3_TYPE);
    int i = 0;
    for (const auto &[x, y] : Points) {
        crv->Points[1][i] = x;
        crv->Points[2][i] = y;
        crv->Points[3][i++] = 0.0;
    }
    return crv;
}

// A bicubic bump over [-1, 1]^2.
CagdSrfStruct *Bump()
{
    CagdSrfStruct *srf = BspSrfNew(4, 4, 4, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(4, 4, srf->UKnotVector);
    BspKnotUniformOpen(4, 4, srf->VKnotVector);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            // U runs fastest: i = 1, j = 2 is slot 9, at x = -1/3, y = 1/3. Only the four inner
            // points are raised, so the border stays at z = 0.
            const int k = i + 4 * j;
            srf->Points[1][k] = -1.0 + 2.0 * i / 3;
            srf->Points[2][k] = -1.0 + 2.0 * j / 3;
            srf->Points[3][k] = (i == 1 || i == 2) && (j == 1 || j == 2) ? 0.5 : 0.0;
        }
    return srf;
}

// Three points on a broken line.
VPObjectStruct *Polyline()
{
    VPVertexStruct *vertices = nullptr;
    const double pts[3][3] = {{0, 0, 0}, {1, 0.5, 0}, {2, 0, 0.5}};
    // Each new vertex is put in front of the list so far, so the points are taken from last to
    // first to leave the list in their order.
    for (int i = 2; i >= 0; i--) {
        vertices = VPAllocVertex2(vertices);
        for (int c = 0; c < 3; c++)
            vertices->Coord[c] = pts[i][c];
    }
    return VPGenPOLYLINEObject(VPAllocPolygon(0, vertices, nullptr));
}

// Trilinear, with its control points at the corners of the unit cube, so the parameters (u, v, w)
// give the point (u, v, w).
TrivTVStruct *UnitBox()
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int p = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][p] = i;
                tv->Points[2][p] = j;
                tv->Points[3][p] = k;
            }
    return tv;
}

// The bump trimmed to the disc of radius 0.4 about the middle of its domain.
TrimSrfStruct *TrimmedBump()
{
    // The bump's domain is [0, 1] in both directions, so the circle spans 0.1 to 0.9 and stays
    // inside it.
    const double centre[3] = {0.5, 0.5, 0.0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 0.4);
    // A trimming curve lies in the parameter plane, so z is dropped; the P2 type keeps the weights
    // a rational circle needs.
    CagdCrvStruct *loop = CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(circle);
    return TrimSrfNew2(Bump(), loop, TRUE);
}

} // namespace

std::vector<KelmoRoundTripInput> KelmoRoundTripAddInputs(KelmoPluginHarness &Host)
{
    const double origin[3] = {0, 0, 0};
    const double point[3] = {0.25, 0.5, 0.75};
    const double direction[3] = {0, 0, 1};
    const double ctlpt[3] = {0.5, -0.25, 1.0};
    std::vector<KelmoRoundTripInput> inputs;
    auto add = [&](const char *Role, VPObjectStruct *Obj) {
        // Read before the host gets the object, so nothing here touches Obj after the hand-over.
        const VPObjStructType type = Obj->ObjType;
        inputs.push_back({type, Role, Host.AddObject(Obj)});
    };
    add("curve", VPGenCRVObject(OpenCubic()));
    add("arc", VPGenCRVObject(Bezier({{-1.0, 1.0}, {0.0, -1.0}, {1.0, 1.0}})));
    // The middle ordinate 1.6 gives a peak of 2 * 0.25 * 1.6 = 0.8, so x and y both stay within
    // [0, 1] and the curve also fits inside a unit parameter domain.
    add("map", VPGenCRVObject(Bezier({{0.0, 0.0}, {0.5, 1.6}, {1.0, 0.0}})));
    add("circle", VPGenCRVObject(BspCrvCreateCircle(origin, 1.0)));
    add("bump", VPGenSRFObject(Bump()));
    add("sphere", VPGenSRFObject(PrimGenSPHERESrf(origin, 1.0)));
    add("box", PrimGenBOXObject(origin, 1.0, 1.0, 1.0));
    add("polyline", Polyline());
    add("trivariate", VPGenTRIVARObject(UnitBox()));
    add("trimmed", VPGenTRIMSRFObject(TrimmedBump()));
    add("point", VPGenPTObject(&point[0], &point[1], &point[2]));
    add("vector", VPGenVECObject(&direction[0], &direction[1], &direction[2]));
    add("ctlpt", VPGenCTLPTObject(CAGD_PT_E3_TYPE, ctlpt));
    add("number", VPGenNUMValObject(0.5));
    VPObjectStruct *list = VPGenListObject(nullptr, nullptr, nullptr);
    VPListObjectAppend(list, VPGenCRVObject(OpenCubic()));
    VPListObjectAppend(list, VPGenCRVObject(BspCrvCreateCircle(point, 0.5)));
    add("list", list);
    return inputs;
}

KelmoHarnessArgs KelmoRoundTripArgs(const VrnMdlrFuncTableStruct &Row,
                                    const std::vector<KelmoRoundTripInput> &Inputs,
                                    const KelmoHarnessArgs &Given)
{
    KelmoHarnessArgs args;
    std::map<std::string, int> used;
    for (int i = 0; i < Row.NumParams; i++) {
        if (!KelmoHarnessTakesObject(Row.ParamObjType[i]))
            continue;
        // Bit T - 1 of the type word accepts kernel object type T.
        const KelmoRoundTripInput *chosen = nullptr;
        // The first accepted input is the candidate; if it was used before, the first unused one
        // replaces it. Two curve parameters get "curve" and then "arc"; once all four curves are
        // used, a further parameter that takes only curves gets "curve" again.
        for (const KelmoRoundTripInput &input : Inputs) {
            if ((Row.ParamObjType[i] & (VrnMdlrExprType{1} << (input.Type - 1))) == 0)
                continue;
            if (chosen == nullptr || (used[chosen->Name] > 0 && used[input.Name] == 0))
                chosen = &input;
            if (used[chosen->Name] == 0)
                break;
        }
        if (chosen == nullptr)
            continue;
        used[chosen->Name]++;
        args.emplace_back(KelmoHarnessParamLabel(Row.ParamName[i]), chosen->Name);
    }
    // A copy, because an "@role" text is overwritten with the scene name. A text whose role
    // matches no input is passed on as it stands.
    for (KelmoHarnessArg given : Given) {
        if (auto *text = std::get_if<std::string>(&given.Value); text != nullptr && !text->empty() &&
                                                                 (*text)[0] == '@')
            for (const KelmoRoundTripInput &input : Inputs)
                if ("@" + input.Role == *text)
                    given.Value = input.Name;
        // Values meet by name, so a given one replaces a chosen one only if it is spelt as
        // KelmoHarnessParamLabel returns the label; otherwise it is added.
        const auto same = std::find_if(args.begin(), args.end(), [&given](const KelmoHarnessArg &A) {
            return A.Name == given.Name;
        });
        if (same != args.end())
            *same = given;
        else
            args.push_back(given);
    }
    return args;
}
