// Pairing, sampling and colouring shared by the volume visualisations.
#include "vol_vis_common.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "attr.h"
#include "geom.h"
#include "obj_leaves.h"

namespace vorn_vol_vis
{

namespace
{

// Flattens Obj into its leaves, then follows each leaf's Pnext chain, so one object may add
// several trivariates. The pointers are borrowed from Obj, which must outlive Out. A wrong leaf
// stops the search, and Out may then already hold earlier trivariates.
bool Trivariates(const VPObjectStruct *Obj, const char *What, std::vector<const TrivTVStruct *> &Out,
                 char *ErrStr)
{
    std::vector<const VPObjectStruct *> leaves;
    vorn_user::Leaves(Obj, leaves);
    for (const VPObjectStruct *leaf : leaves) {
        if (leaf->ObjType != VP_OBJ_TRIVAR || leaf->U.Trivars == nullptr) {
            SetError(ErrStr, "the %s must be trivariates (or lists of them)", What);
            return false;
        }
        for (const TrivTVStruct *tv = leaf->U.Trivars; tv != nullptr; tv = tv->Pnext)
            Out.push_back(tv);
    }
    if (Out.empty()) {
        SetError(ErrStr, "no %s trivariate", What);
        return false;
    }
    return true;
}

int Byte(double V)
{
    return static_cast<int>(std::lround(std::clamp(V, 0.0, 255.0)));
}

} // namespace

void SetError(char *ErrStr, const char *Format, ...)
{
    if (ErrStr == nullptr)
        return;
    va_list args;
    va_start(args, Format);
    // Longer messages are cut to fit, so a caller's buffer must hold at least USER_VOL_VIS_ERR_LEN
    // characters.
    std::vsnprintf(ErrStr, USER_VOL_VIS_ERR_LEN, Format, args);
    va_end(args);
}

bool PairUp(const VPObjectStruct *Geom, const VPObjectStruct *Prop, std::vector<Pair> &Out,
            char *ErrStr)
{
    std::vector<const TrivTVStruct *> geoms, props;
    if (!Trivariates(Geom, "geometry", geoms, ErrStr) ||
        !Trivariates(Prop, "property", props, ErrStr))
        return false;
    // Either one property serves every geometry, or the two lists pair up by position: 3
    // geometries accept 1 or 3 properties, but not 2.
    if (props.size() != 1 && props.size() != geoms.size()) {
        SetError(ErrStr, "%d property trivariates do not match %d geometry trivariates",
                 static_cast<int>(props.size()), static_cast<int>(geoms.size()));
        return false;
    }
    for (size_t i = 0; i < geoms.size(); i++)
        Out.push_back({geoms[i], props[props.size() == 1 ? 0 : i]});
    return true;
}

std::array<double, 6> Domain(const TrivTVStruct *TV)
{
    std::array<double, 6> d = {0, 1, 0, 1, 0, 1};
    TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    return d;
}

int EvalEuclid(const TrivTVStruct *TV, const double UVW[3], double Out[CAGD_MAX_PT_SIZE])
{
    const std::array<double, 6> d = Domain(TV);
    double buf[CAGD_MAX_PT_SIZE] = {};
    // Clamping keeps a parameter that rounding pushed slightly past the end of the domain from
    // being evaluated outside it.
    TrivTVEvalToData(TV, std::clamp(UVW[0], d[0], d[1]), std::clamp(UVW[1], d[2], d[3]),
                     std::clamp(UVW[2], d[4], d[5]), buf);
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int n = CAGD_NUM_OF_PT_COORD(TV->PType);
    // A rational point has its weight at buf[0], so its coordinates start one place later and are
    // divided by that weight; a zero weight gives 0 instead of a division by zero.
    for (int c = 0; c < n; c++)
        Out[c] = rational ? (buf[0] != 0 ? buf[c + 1] / buf[0] : 0) : buf[c];
    for (int c = n; c < CAGD_MAX_PT_SIZE; c++)
        Out[c] = 0;
    return n;
}

void SampleProperty(const Pair &P, const double UVW[3], Vertex &V)
{
    const std::array<double, 6> g = Domain(P.Geom), p = Domain(P.Prop);
    double at[3];
    for (size_t k = 0; k < 3; k++) {
        const double span = g[2 * k + 1] - g[2 * k];
        // The two domains may differ, so the place is carried over as a fraction: 0.5 in a
        // geometry range [0, 2] is 0.25, which lands at 12.5 in a property range [10, 20]. An
        // empty range maps to the property's start.
        const double t = span > 0 ? (UVW[k] - g[2 * k]) / span : 0;
        at[k] = p[2 * k] + t * (p[2 * k + 1] - p[2 * k]);
    }
    double coords[CAGD_MAX_PT_SIZE];
    const int n = EvalEuclid(P.Prop, at, coords);
    // Coordinates move up by one, because index 0 is the value of PropCoord that asks for direct
    // RGB colouring and so can't name a coordinate.
    for (int c = 1; c < CAGD_MAX_PT_SIZE; c++)
        V.Prop[c] = c <= n ? coords[c - 1] : 0;
    V.Prop[0] = 0;
}

int PropertyDim(const std::vector<Pair> &Pairs)
{
    // The smallest count is kept so that a coordinate accepted for one pair exists in all of them.
    int dim = CAGD_MAX_PT_SIZE - 1;
    for (const Pair &p : Pairs)
        dim = std::min(dim, CAGD_NUM_OF_PT_COORD(p.Prop->PType));
    return dim;
}

int GridCells(double Size, double MaxEdgeLen, int Default, int Max)
{
    // Written as a negation so that a NaN length also gives Default, which is returned without
    // being limited to Max.
    if (!(MaxEdgeLen > 0) || !std::isfinite(Size))
        return Default;
    // Rounding up keeps cells no longer than asked until Max cuts in: size 10 with length 3 gives
    // 4 cells. Max must be at least 2 for the clamp to be valid.
    return std::clamp(static_cast<int>(std::ceil(Size / MaxEdgeLen)), 2, Max);
}

double Extent(const TrivTVStruct *TV)
{
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    const int count = TV->UVPlane * TV->WLength;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int n = std::min(3, CAGD_NUM_OF_PT_COORD(TV->PType));
    for (int i = 0; i < count; i++)
        for (int c = 0; c < n; c++) {
            // Control points are stored multiplied by their weight, so they are divided by it
            // before entering the box.
            const double w = rational ? TV->Points[0][i] : 1;
            const double v = w != 0 ? TV->Points[c + 1][i] / w : 0;
            lo[c] = std::min(lo[c], v);
            hi[c] = std::max(hi[c], v);
        }
    double d = 0;
    for (int c = 0; c < n; c++)
        d += (hi[c] - lo[c]) * (hi[c] - lo[c]);
    return std::sqrt(d);
}

VPObjectStruct *ColouredPolygons(const std::vector<Tri> &Tris, int PropCoord, int PropDim,
                                 UserVolVisColorFuncType ColorFunc, void *ColorData, double Min,
                                 double Max, char *ErrStr)
{
    if (PropCoord < 0 || PropCoord > PropDim) {
        SetError(ErrStr, "property coordinate %d is outside the property's [0..%d]", PropCoord,
                 PropDim);
        return nullptr;
    }
    if (Tris.empty()) {
        SetError(ErrStr, "nothing to colour: the extracted geometry is empty");
        return nullptr;
    }
    // With PropCoord 0, three consecutive coordinates become red, green and blue: 4 to 6 if the
    // property has more than three, otherwise 1 to 3. Channels past PropDim stay 0, so with
    // PropDim 5 blue is 0.
    int first = PropCoord, last = PropCoord;
    if (PropCoord == 0) {
        first = PropDim > 3 ? 4 : 1;
        last = std::min(PropDim, first + 2);
    }
    const double span = Max - Min;
    const auto normalise = [&](double V) {
        // An empty or reversed range, or a value that isn't finite, gives 0; with Min 10 and Max
        // 20, 12.5 gives 0.25.
        const double t = span > 0 ? (V - Min) / span : 0.0;
        return std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    };
    VPPolygonStruct *result = nullptr;
    // Triangles and vertices are both visited backwards because each new one is put at the head of
    // its list, which leaves them in their original order and keeps the winding.
    for (size_t t = Tris.size(); t-- > 0;) {
        VPVertexStruct *head = nullptr;
        for (size_t i = 3; i-- > 0;) {
            const Vertex &v = Tris[t][i];
            head = VPAllocVertex2(head);
            for (int k = 0; k < 3; k++) {
                head->Coord[k] = v.P[k];
                head->Normal[k] = v.N[k];
            }
            if (v.HasN)
                head->Tags |= VP_VRTX_NORMAL_TAG;
            AttrIDSetUVAttrib(&head->Attr, VORN_ATTR_ID_VERTEX_UV, v.UV[0], v.UV[1]);
            int rgb[3] = {0, 0, 0};
            if (PropCoord == 0) {
                for (int k = 0; k < 3; k++)
                    rgb[k] = first + k <= last ? Byte(255 * normalise(v.Prop[first + k])) : 0;
            } else {
                double r = 0, g = 0, b = 0;
                // ColorFunc gets the normalised value and returns channels on a 0 to 255 scale. A
                // missing function or a 0 result paints the vertex black.
                if (ColorFunc == nullptr ||
                    ColorFunc(ColorData, normalise(v.Prop[PropCoord]), &r, &g, &b) == 0)
                    r = g = b = 0;
                rgb[0] = Byte(r);
                rgb[1] = Byte(g);
                rgb[2] = Byte(b);
            }
            AttrIDSetRGBColor(&head->Attr, rgb[0], rgb[1], rgb[2]);
        }
        result = VPAllocPolygon(VP_POLY_CONVEX_TAG, head, result);
        // The plane is derived from the vertices, so this must follow their linking into the
        // polygon.
        GMUpdatePolygonPlane(result);
    }
    return VPGenPOLYObject(result);
}

} // namespace vorn_vol_vis
