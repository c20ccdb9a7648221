// A scalar property over surfaces as vertex colours: tessellate, sample the
// property at each vertex's (u, v), normalise, map and colour.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "attr.h"
#include "geom.h"
#include "mapping_expr.h"
#include "obj_leaves.h"
#include "user_srf_vis.h"
#include "vg_tess.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_srf_vis
{

// Turns geometry and property surfaces into one coloured polygon object by way of a flat list of
// triangles whose corners carry position, normal, (u, v) and property values. Surfaces are
// tessellated and polygons taken as they are; AddPolys triangulates both and Subdivide refines
// them. SampleProp then fills Prop at the final corners, so it has to run after subdivision, which
// builds new corners with empty values. Once all triangles are sampled, the value range is
// settled, and PolygonOf writes the polygons with colours derived from that range.
struct Corner {
    double P[3];
    double N[3];
    bool HasN;
    double UV[2];
    double Prop[CAGD_MAX_PT_SIZE]; // the property's coordinates, from index 1
};
using Tri = std::array<Corner, 3>;

void SampleProp(const CagdSrfStruct *Prop, Corner &C)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Prop, &u0, &u1, &v0, &v1);
    double buf[CAGD_MAX_PT_SIZE] = {};
    // The parameters are clamped to the property's own domain, which may differ from the
    // geometry's.
    CagdSrfEvalToData(Prop, std::clamp(C.UV[0], u0, u1), std::clamp(C.UV[1], v0, v1), buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Prop->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Prop->PType);
    // Rational values are divided by their weight: a weight of 2 with a first coordinate of 6
    // stores 3 in Prop[1]. A zero weight stores 0 instead of dividing.
    for (int c = 1; c <= n && c < CAGD_MAX_PT_SIZE; c++)
        C.Prop[c] = rational ? (buf[0] != 0 ? buf[c] / buf[0] : 0) : buf[c - 1];
}

Corner CornerOf(const VPVertexStruct *V)
{
    // Zero initialisation matters: a vertex without a UV attribute keeps (0, 0), and that is where
    // the property gets sampled.
    Corner c{};
    for (int k = 0; k < 3; k++) {
        c.P[k] = V->Coord[k];
        c.N[k] = V->Normal[k];
    }
    c.HasN = (V->Tags & VP_VRTX_NORMAL_TAG) != 0;
    if (const float *uv = AttrIDGetUVAttrib(V->Attr, VORN_ATTR_ID_VERTEX_UV)) {
        c.UV[0] = uv[0];
        c.UV[1] = uv[1];
    }
    return c;
}

double Len(const Corner &A, const Corner &B)
{
    double d = 0;
    for (int k = 0; k < 3; k++)
        d += (A.P[k] - B.P[k]) * (A.P[k] - B.P[k]);
    return std::sqrt(d);
}

// T cut into n x n triangles with no edge above MaxEdgeLen in its plane;
// new points lie on GeomSrf when given (else interpolated).
void Subdivide(const Tri &T, const CagdSrfStruct *GeomSrf, double MaxEdgeLen, std::vector<Tri> &Out)
{
    int n = 1;
    if (MaxEdgeLen > 0) {
        const double longest = std::max({Len(T[0], T[1]), Len(T[1], T[2]), Len(T[2], T[0])});
        // A longest edge of 5 with a limit of 2 gives n = 3, hence 9 triangles. The cap of 256
        // bounds the output at 65536 triangles per input, so very long edges can stay above the
        // limit.
        n = std::clamp(static_cast<int>(std::ceil(longest / MaxEdgeLen)), 1, 256);
    }
    if (n == 1) {
        Out.push_back(T);
        return;
    }
    // Grid point (I, J) has barycentric weights b = I/n, c = J/n and a = 1 - b - c, so (0, 0), (n,
    // 0) and (0, n) are the corners of T.
    const auto at = [&](int I, int J) {
        const double b = static_cast<double>(I) / n, c = static_cast<double>(J) / n, a = 1 - b - c;
        Corner r{};
        for (int k = 0; k < 2; k++)
            r.UV[k] = a * T[0].UV[k] + b * T[1].UV[k] + c * T[2].UV[k];
        for (int k = 0; k < 3; k++) {
            r.P[k] = a * T[0].P[k] + b * T[1].P[k] + c * T[2].P[k];
            r.N[k] = a * T[0].N[k] + b * T[1].N[k] + c * T[2].N[k];
        }
        r.HasN = T[0].HasN && T[1].HasN && T[2].HasN;
        if (GeomSrf != nullptr) {
            // The interpolated (u, v) is kept, while the flat position and normal are replaced by
            // those of the surface there.
            CagdSrfEvalToE3(GeomSrf, r.UV[0], r.UV[1], r.P);
            r.HasN = CagdSrfNormalToData(GeomSrf, r.UV[0], r.UV[1], TRUE, r.N) != FALSE;
        }
        return r;
    };
    for (int j = 0; j < n; j++)
        for (int i = 0; i + j < n; i++) {
            Out.push_back({at(i, j), at(i + 1, j), at(i, j + 1)});
            // The inverted triangle between upright ones exists only while its far corner stays
            // inside T. Its corners run in the same rotational sense as the upright one's, so
            // orientation is kept. Both kinds together make n * n.
            if (i + j + 1 < n)
                Out.push_back({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
}

void AddPolys(const VPPolygonStruct *Pls, const CagdSrfStruct *GeomSrf, double MaxEdgeLen,
              std::vector<Tri> &Out)
{
    VPPolygonStruct *tris = GMTriangulatePolygonList(Pls);
    for (const VPPolygonStruct *p = tris; p != nullptr; p = p->Pnext) {
        std::vector<Corner> corners;
        const VPVertexStruct *first = p->PVertex;
        // Handles both closed and null-terminated vertex lists. Stopping at four corners is enough
        // to tell that a polygon is no triangle, and such a polygon is skipped below.
        for (const VPVertexStruct *v = first; v != nullptr && corners.size() < 4;) {
            corners.push_back(CornerOf(v));
            v = v->Pnext;
            if (v == first)
                break;
        }
        if (corners.size() == 3)
            Subdivide({corners[0], corners[1], corners[2]}, GeomSrf, MaxEdgeLen, Out);
    }
    VPFreePolygonList(tris);
}

VPPolygonStruct *PolygonOf(const Tri &T, const std::array<std::array<int, 3>, 3> &Rgb,
                           VPPolygonStruct *Pnext)
{
    VPVertexStruct *head = nullptr;
    // Vertices are prepended, so going from 2 down to 0 leaves them in the order of T.
    for (int i = 2; i >= 0; i--) {
        head = VPAllocVertex2(head);
        const Corner &c = T[static_cast<size_t>(i)];
        for (int k = 0; k < 3; k++) {
            head->Coord[k] = c.P[k];
            head->Normal[k] = c.N[k];
        }
        if (c.HasN)
            head->Tags |= VP_VRTX_NORMAL_TAG;
        AttrIDSetUVAttrib(&head->Attr, VORN_ATTR_ID_VERTEX_UV, c.UV[0], c.UV[1]);
        const auto &rgb = Rgb[static_cast<size_t>(i)];
        AttrIDSetRGBColor(&head->Attr, rgb[0], rgb[1], rgb[2]);
    }
    VPPolygonStruct *pl = VPAllocPolygon(VP_POLY_CONVEX_TAG, head, Pnext);
    // The plane is updated once the vertices are linked and hold their coordinates.
    GMUpdatePolygonPlane(pl);
    return pl;
}

int Byte(double V)
{
    return static_cast<int>(std::lround(std::clamp(V, 0.0, 255.0)));
}

} // namespace vorn_srf_vis

namespace vsv = vorn_srf_vis;

// Min and Max are both input and output: a range with *Min < *Max is used as given, otherwise the
// measured one is written back. A rejected argument returns null with the reason in ErrStr, which
// must hold USER_SRF_VIS_ERR_LEN characters when supplied.
extern "C" VPObjectStruct *UserSrfVisSurfaceVisualize(
    const VPObjectStruct *Geom, const VPObjectStruct *Prop, int Reserved1, int Reserved2,
    UserSrfVisColorFuncType ColorFunc, void *ColorData, int PropCoord, double *Min, double *Max,
    const char *MappingFunc, double MaxEdgeLen, char *ErrStr)
try {
    char scratch[USER_SRF_VIS_ERR_LEN];
    if (ErrStr == nullptr)
        ErrStr = scratch;
    ErrStr[0] = '\0';
    const auto fail = [&](const char *Why) -> VPObjectStruct * {
        std::snprintf(ErrStr, USER_SRF_VIS_ERR_LEN, "%s", Why);
        return nullptr;
    };
    if (Reserved1 != 0 || Reserved2 != 0)
        return fail("reserved arguments must be 0");
    if (Geom == nullptr || Prop == nullptr || Min == nullptr || Max == nullptr)
        return fail("geometry, property and range are required");
    std::vector<const VPObjectStruct *> geoms, props;
    vorn_user::Leaves(Geom, geoms);
    vorn_user::Leaves(Prop, props);
    for (const VPObjectStruct *p : props)
        if (p->ObjType != VP_OBJ_SURFACE || p->U.Srfs == nullptr)
            return fail("the property must be a surface or a list of surfaces");
    // Pairing is by leaf position, so a geometry leaf of an unsupported type yields no triangles
    // but still uses up its place in the property list.
    if (props.empty() || (props.size() != 1 && props.size() != geoms.size()))
        return fail("one property surface, or one per geometry, is expected");
    // The smallest coordinate count among the properties is the limit, so a chosen coordinate
    // exists in all of them.
    int dim = CAGD_MAX_PT_SIZE - 1;
    for (const VPObjectStruct *p : props)
        dim = std::min(dim, CAGD_NUM_OF_PT_COORD(p->U.Srfs->PType));
    if (PropCoord < 0 || PropCoord > dim) {
        std::snprintf(ErrStr, USER_SRF_VIS_ERR_LEN,
                      "property coordinate %d is outside the property's [0..%d]", PropCoord, dim);
        return nullptr;
    }
    vorn::user::MappingExpr mapping;
    bool mapped = false;
    if (MappingFunc != nullptr && MappingFunc[0] != '\0') {
        std::string why;
        if (!mapping.Parse(MappingFunc, why)) {
            std::snprintf(ErrStr, USER_SRF_VIS_ERR_LEN, "mapping function \"%.80s\": %s",
                          MappingFunc, why.c_str());
            return nullptr;
        }
        mapped = true;
    }

    std::vector<vsv::Tri> tris;
    for (size_t i = 0; i < geoms.size(); i++) {
        const VPObjectStruct *g = geoms[i];
        const CagdSrfStruct *prop = props[props.size() == 1 ? 0 : i]->U.Srfs;
        // Marks where this leaf's triangles start, so that they alone are sampled from its
        // property.
        const size_t before = tris.size();
        if (g->ObjType == VP_OBJ_SURFACE && g->U.Srfs != nullptr) {
            VPTessInfoStruct info;
            VPTSrf2PlysInitTessInfo2(&info, FALSE, 16, TRUE, FALSE, TRUE, nullptr);
            VPPolygonStruct *pls = VPSurface2Polygons(g->U.Srfs, &info);
            vsv::AddPolys(pls, g->U.Srfs, MaxEdgeLen, tris);
            VPFreePolygonList(pls);
        } else if (g->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(g)) {
            vsv::AddPolys(g->U.Pl, nullptr, MaxEdgeLen, tris);
        }
        for (size_t t = before; t < tris.size(); t++)
            for (vsv::Corner &c : tris[t])
                vsv::SampleProp(prop, c);
    }
    if (tris.empty())
        return fail("no surface or polygon geometry to colour");

    // The coordinates that hold the value: one, or three for colours held in the property.
    int first = PropCoord, last = PropCoord;
    if (PropCoord == 0) {
        // Six coordinates take the colour from 4 to 6, three take it from 1 to 3. With five,
        // coordinates 4 and 5 give red and green, and blue stays 0.
        first = dim > 3 ? 4 : 1;
        last = std::min(dim, first + 2);
    }
    // Colour coordinates share one range, so their relative strengths survive normalising.
    if (*Min >= *Max) {
        *Min = 1e300;
        *Max = -1e300;
        for (const vsv::Tri &t : tris)
            for (const vsv::Corner &c : t)
                for (int k = first; k <= last; k++) {
                    *Min = std::min(*Min, c.Prop[k]);
                    *Max = std::max(*Max, c.Prop[k]);
                }
    }
    const double span = *Max - *Min;
    const auto normalise = [&](double V) {
        // In the range 10 to 30 a value of 15 becomes 0.25; a constant property becomes 0. The
        // mapping sees t before clamping, so with a given range it can receive values outside 0 to
        // 1. A result that is not finite counts as 0.
        double t = span > 0 ? (V - *Min) / span : 0.0;
        if (mapped)
            t = mapping.Eval(t);
        return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    };
    VPPolygonStruct *result = nullptr;
    // Walking backwards while prepending leaves the polygons in the order of tris.
    for (size_t t = tris.size(); t-- > 0;) {
        std::array<std::array<int, 3>, 3> rgb{};
        for (size_t i = 0; i < 3; i++) {
            const vsv::Corner &c = tris[t][i];
            if (PropCoord == 0) {
                for (int k = 0; k < 3; k++)
                    rgb[i][static_cast<size_t>(k)] =
                        first + k <= last ? vsv::Byte(255 * normalise(c.Prop[first + k])) : 0;
                continue;
            }
            double r = 0, g = 0, b = 0;
            // Without a colour function, or when it returns 0, the corner is black. Its results
            // are taken on a 0 to 255 scale and are rounded and clamped by Byte.
            if (ColorFunc == nullptr || ColorFunc(ColorData, normalise(c.Prop[PropCoord]), &r, &g, &b) == 0)
                r = g = b = 0;
            rgb[i] = {vsv::Byte(r), vsv::Byte(g), vsv::Byte(b)};
        }
        result = vsv::PolygonOf(tris[t], rgb, result);
    }
    return VPGenPOLYObject(result);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
