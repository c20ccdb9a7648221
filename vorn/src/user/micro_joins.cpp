// Micro-structure joins: Booleans of volumetric models that keep tiles whole,
// the closed skins of tiles that meet face to face, and tiles laid in the
// cells of a solid as a field picks them.
#include "user_micro_joins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "common/exception_guard.h"
#include "geom.h"
#include "triv_bndry_list.h"
#include "vg.h"

namespace vorn::user::micro_joins
{

using Box = std::array<double, 6>; // min x, y, z, max x, y, z

// Bounds the control points, not the volume itself. With positive weights the volume lies inside
// their convex hull, so this box encloses it but may be larger, and tests built on it can report
// an overlap the shapes don't have.
Box ControlBox(const TrivTVStruct *TV)
{
    // Starts inside out, so the first point sets both ends of each axis. With no points the box
    // stays inverted and overlaps nothing.
    Box b = {HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const int n = TV->UVPlane * TV->WLength;
    for (int i = 0; i < n; ++i) {
        double p[3];
        CagdCoerceToE3(p, TV->Points, i, TV->PType);
        for (int c = 0; c < 3; ++c) {
            b[c] = std::min(b[c], p[c]);
            b[c + 3] = std::max(b[c + 3], p[c]);
        }
    }
    return b;
}

// Overlapping by more than a sliver in every axis: touching is not meeting.
bool Meets(const TrivTVStruct *A, const VMdlVModelStruct *Other)
{
    const Box a = ControlBox(A);
    for (const VMdlVModelStruct *m = Other; m != nullptr; m = m->Pnext)
        for (const VMdlVolumeElementStruct *e = m->VolElements; e != nullptr; e = e->Pnext) {
            if (e->TV == nullptr)
                continue;
            const Box b = ControlBox(e->TV);
            bool overlap = true;
            // The common extent of two intervals is the lower maximum less the higher minimum. For
            // [0, 1] and [1, 2] it is 0, a mere touch; for [0, 1] and [0.9, 2] it is 0.1, an
            // overlap.
            for (int c = 0; c < 3 && overlap; ++c)
                overlap = std::min(a[c + 3], b[c + 3]) - std::max(a[c], b[c]) > 1e-9;
            if (overlap)
                return true;
        }
    return false;
}

// Tail refers to the caller's pointer to the last link, so successive calls keep the order without
// walking the list. If the copy fails, the list is left as it was.
void Append(VMdlVolumeElementStruct **&Tail, const VMdlVolumeElementStruct *E)
{
    VMdlVolumeElementStruct *copy = VMdlVolumeElementCopy(E);
    if (copy == nullptr)
        return;
    // Ends the list here, whatever link the copy was given.
    copy->Pnext = nullptr;
    *Tail = copy;
    Tail = &copy->Pnext;
}

// The pointers are borrowed from VModel, which must outlive the vector. Elements without a
// trivariate are skipped, so an index here need not match an element's position in the model.
std::vector<const TrivTVStruct *> ElementTVs(const VMdlVModelStruct *VModel)
{
    std::vector<const TrivTVStruct *> tvs;
    for (const VMdlVModelStruct *m = VModel; m != nullptr; m = m->Pnext)
        for (const VMdlVolumeElementStruct *e = m->VolElements; e != nullptr; e = e->Pnext)
            if (e->TV != nullptr)
                tvs.push_back(e->TV);
    return tvs;
}

// A chain of copies of the trivariates (linked through Pnext), Bezier ones
// as B-splines so that a Bezier tile's face matches a B-spline neighbour's.
TrivTVStruct *Chain(const std::vector<const TrivTVStruct *> &TVs)
{
    TrivTVStruct *head = nullptr, **tail = &head;
    for (const TrivTVStruct *tv : TVs) {
        TrivTVStruct *copy =
            tv->GType == TRIV_TVBEZIER_TYPE ? TrivCnvrtBzr2BspTV(tv) : TrivTVCopy(tv);
        // All or nothing: a chain lacking one tile would have a different skin, so the copies made
        // so far are freed and the caller gets null.
        if (copy == nullptr) {
            TrivTVFreeList(head);
            return nullptr;
        }
        // A left-handed parametrisation would turn the "outward" faces in.
        if (TrivTVVolume(copy, FALSE) < 0) {
            // Reversing one parameter direction flips the sign of the Jacobian, and so of the
            // signed volume, without changing the shape.
            TrivTVStruct *turned = TrivTVReverseDir(copy, CAGD_CONST_U_DIR);
            TrivTVFree(copy);
            if ((copy = turned) == nullptr) {
                TrivTVFreeList(head);
                return nullptr;
            }
        }
        copy->Pnext = nullptr;
        *tail = copy;
        tail = &copy->Pnext;
    }
    return head;
}

int CountSrfs(const CagdSrfStruct *S)
{
    int n = 0;
    for (; S != nullptr; S = S->Pnext)
        ++n;
    return n;
}

// Two trivariates share a face when their skin together has fewer faces
// than each one's skin.
bool ShareFace(const TrivTVStruct *A, const TrivTVStruct *B, double Tol, int SkipCollapsed)
{
    // A cheap rejection before the costly face matching. Unlike Meets, touching passes here, as
    // does a gap up to Tol: with Tol 1e-6 a gap of 5e-7 goes on to the full test, while one of 0.1
    // ends it.
    const Box a = ControlBox(A), b = ControlBox(B);
    for (int c = 0; c < 3; ++c)
        if (std::min(a[c + 3], b[c + 3]) - std::max(a[c], b[c]) < -Tol)
            return false;
    TrivTVStruct *pair = Chain({A, B});
    if (pair == nullptr)
        return false;
    // The two calls differ only in the fourth argument: with 0 every face is kept, with 1 the
    // faces matched between tiles drop out. Two cuboids sharing one whole face give 12 and 10, so
    // they count as joined.
    CagdSrfStruct *all = TrivBndrySrfsFromTVs(pair, Tol, 1, 0, SkipCollapsed);
    CagdSrfStruct *skin = TrivBndrySrfsFromTVs(pair, Tol, 1, 1, SkipCollapsed);
    const bool shared = CountSrfs(skin) < CountSrfs(all);
    CagdSrfFreeList(all);
    CagdSrfFreeList(skin);
    TrivTVFreeList(pair);
    return shared;
}

// Union-find lookup with path halving: each step points a node at its grandparent, which shortens
// later searches. With Parent {0, 0, 1, 2}, Root(3) sets Parent[3] to 1, moves to 1 and then to 0,
// and returns 0. A root is its own parent.
int Root(std::vector<int> &Parent, int I)
{
    while (Parent[I] != I)
        I = Parent[I] = Parent[Parent[I]];
    return I;
}

// Every polygon of the conversion of Obj, in one polygon object.
VPObjectStruct *Polygonise(const VPObjectStruct *Obj, double Fineness)
{
    // Works on a copy of the default state, so these settings don't leak into other conversions.
    VPFFCState state = *VPFFCStateDefault();
    state.DrawFFGeom = TRUE;
    state.DrawFFMesh = FALSE;
    state.DumpObjsAsPolylines = FALSE;
    state.FineNess = Fineness;
    state.OptimalPolygons = TRUE;
    VPObjectStruct *polys = VPConvertFreeForm(Obj, &state);
    VPPolygonStruct *all = nullptr;
    for (VPObjectStruct *o = polys; o != nullptr; o = o->Pnext)
        if (o->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(o) && o->U.Pl != nullptr) {
            // Copied because the converted objects are freed below. Each copy goes in front of
            // what is already gathered, so the objects' groups end up in reverse order while the
            // polygons within one keep theirs.
            VPPolygonStruct *copy = VPCopyPolygonList(o->U.Pl);
            VPPolygonStruct *last = copy;
            while (last->Pnext != nullptr)
                last = last->Pnext;
            last->Pnext = all;
            all = copy;
        }
    VPFreeObjectList(polys);
    return all == nullptr ? nullptr : VPGenPOLYObject(all);
}

// The faces of Geom as polygons (owned), or null.
VPPolygonStruct *Faces(const VPObjectStruct *Geom)
{
    constexpr double kFineness = 1e-3;
    VPObjectStruct *polys = nullptr;
    if (Geom->ObjType == VP_OBJ_POLY) {
        if (!VP_IS_POLYGON_OBJ(Geom) || Geom->U.Pl == nullptr)
            return nullptr;
        // A copy even though the polygons already exist, so that the caller can free the result
        // whichever branch made it.
        return VPCopyPolygonList(Geom->U.Pl);
    }
    if (Geom->ObjType == VP_OBJ_VMODEL) {
        TrivTVStruct *tvs = Chain(ElementTVs(Geom->U.VMdls));
        CagdSrfStruct *skin = tvs != nullptr ? TrivBndrySrfsFromTVs(tvs, 1e-6, 1, 1, 1) : nullptr;
        TrivTVFreeList(tvs);
        if (skin == nullptr)
            return nullptr;
        VPObjectStruct *srfs = VPGenSRFObject(skin);
        polys = Polygonise(srfs, kFineness);
        VPFreeObject(srfs);
    } else if (Geom->ObjType == VP_OBJ_SURFACE || Geom->ObjType == VP_OBJ_TRIMSRF ||
               Geom->ObjType == VP_OBJ_MODEL) {
        polys = Polygonise(Geom, kFineness);
    }
    if (polys == nullptr)
        return nullptr;
    VPPolygonStruct *pl = polys->U.Pl;
    // Detaches the list before its wrapper is freed; otherwise the polygons returned would go with
    // it.
    polys->U.Pl = nullptr;
    VPFreeObject(polys);
    return pl;
}

void BBox(const VPPolygonStruct *Pl, double Min[3], double Max[3])
{
    for (int c = 0; c < 3; ++c)
        Min[c] = HUGE_VAL, Max[c] = -HUGE_VAL;
    for (; Pl != nullptr; Pl = Pl->Pnext)
        for (const VPVertexStruct *v = Pl->PVertex; v != nullptr;) {
            for (int c = 0; c < 3; ++c) {
                Min[c] = std::min(Min[c], v->Coord[c]);
                Max[c] = std::max(Max[c], v->Coord[c]);
            }
            // Vertex lists may be closed loops or end in null; the loop stops on either.
            if ((v = v->Pnext) == Pl->PVertex)
                break;
        }
}

} // namespace vorn::user::micro_joins

namespace mj = vorn::user::micro_joins;

extern "C" {

// Each element is kept or dropped whole, and nothing is trimmed. Subtraction keeps the elements of
// VModel1 clear of VModel2, intersection those that meet it, and union takes the elements of both,
// overlapping or not. The result holds copies; an empty one is null, without a warning.
VMdlVModelStruct *UserMJVMdlBooleanCallBack(const VMdlVModelStruct *VModel1,
                                            const VMdlVModelStruct *VModel2, VMdlBoolOpType Op,
                                            const VMdlParamsStruct *Params)
try {
    (void)Params;
    if (VModel1 == nullptr || VModel2 == nullptr) {
        VornWarningMsgPrintf("UserMJVMdlBooleanCallBack: undefined volumetric model");
        return nullptr;
    }
    VMdlVolumeElementStruct *elements = nullptr, **tail = &elements;
    for (const VMdlVolumeElementStruct *e = VModel1->VolElements; e != nullptr; e = e->Pnext) {
        if (e->TV == nullptr)
            continue;
        const bool meets = mj::Meets(e->TV, VModel2);
        if (Op == VMDL_BOOL_OP_UNION || (Op == VMDL_BOOL_OP_SUBTRACT && !meets) ||
            (Op == VMDL_BOOL_OP_INTERSECT && meets))
            mj::Append(tail, e);
    }
    if (Op == VMDL_BOOL_OP_UNION)
        for (const VMdlVolumeElementStruct *e = VModel2->VolElements; e != nullptr; e = e->Pnext)
            if (e->TV != nullptr)
                mj::Append(tail, e);
    return elements == nullptr ? nullptr : VMdlVModelNew(elements);
} catch (...) {
    // Exceptions must not cross the C interface, so they are reported here and the caller gets
    // null.
    vorn::ReportEscapingException(__func__);
    return {};
}

// Groups the tiles into bodies with union-find, then gives each body of at least MinTiles tiles
// one object holding its outer skin. The result is a list, or null when no body qualifies.
VPObjectStruct *UserMJMicroJoinSynthesize(const VMdlVModelStruct *VModel, double Tol,
                                          double Fineness, double SkipCollapsed, double Separate,
                                          int MinTiles)
try {
    const std::vector<const TrivTVStruct *> tvs =
        VModel != nullptr ? mj::ElementTVs(VModel) : std::vector<const TrivTVStruct *>();
    if (tvs.empty() || MinTiles < 0) {
        VornWarningMsgPrintf("UserMJMicroJoinSynthesize: %s",
                             tvs.empty() ? "no volume elements to join"
                                         : "the least number of tiles is negative");
        return nullptr;
    }
    // Written as a negation so that NaN also falls back to the default.
    if (!(Tol > 0))
        Tol = 1e-6;
    const int skip = SkipCollapsed != 0 ? 1 : 0;
    const size_t n = tvs.size();
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // With Separate zero all tiles go into one body without any geometric test, even those
            // that don't touch.
            if (Separate == 0) {
                parent[mj::Root(parent, static_cast<int>(j))] = mj::Root(parent, 0);
                continue;
            }
            // Comparing roots first spares ShareFace for tiles already linked through others.
            // Joining is transitive: if A meets B and B meets C, all three form one body though A
            // and C share no face.
            if (mj::Root(parent, static_cast<int>(i)) != mj::Root(parent, static_cast<int>(j)) &&
                mj::ShareFace(tvs[i], tvs[j], Tol, skip))
                parent[mj::Root(parent, static_cast<int>(j))] = mj::Root(parent, static_cast<int>(i));
        }
    VPObjectStruct *result = nullptr;
    std::vector<bool> done(n, false);
    for (size_t i = 0; i < n; ++i) {
        // The root need not be the body's lowest index. If tile 2 meets both 0 and 1, the first
        // pass puts 2 under 0 and the next puts 0 under 1, so tile 0 has root 1. Hence done is
        // indexed by root, not by i.
        const int root = mj::Root(parent, static_cast<int>(i));
        if (done[static_cast<size_t>(root)])
            continue;
        done[static_cast<size_t>(root)] = true;
        std::vector<const TrivTVStruct *> body;
        // Starting at i misses nothing: an earlier tile with this root would already have marked
        // it done.
        for (size_t j = i; j < n; ++j)
            if (mj::Root(parent, static_cast<int>(j)) == root)
                body.push_back(tvs[j]);
        if (static_cast<int>(body.size()) < MinTiles)
            continue;
        TrivTVStruct *chain = mj::Chain(body);
        CagdSrfStruct *skin = chain != nullptr ? TrivBndrySrfsFromTVs(chain, Tol, 1, 1, skip)
                                               : nullptr;
        TrivTVFreeList(chain);
        if (skin == nullptr)
            continue;
        VPObjectStruct *obj = VPGenSRFObject(skin);
        // A positive Fineness replaces the surfaces with polygons; otherwise the body stays as
        // surfaces.
        if (Fineness > 0) {
            VPObjectStruct *polys = mj::Polygonise(obj, Fineness);
            VPFreeObject(obj);
            obj = polys;
            if (obj == nullptr)
                continue;
        }
        AttrSetIntAttrib(&obj->Attr, "tiles", static_cast<int>(body.size()));
        if (result == nullptr)
            result = VPGenLISTObject(nullptr);
        VPListObjectAppend(result, obj);
    }
    if (result == nullptr)
        VornWarningMsgPrintf("UserMJMicroJoinSynthesize: no body of at least %d tiles", MinTiles);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Divides the bounding box of Geom into a grid and puts one tile in each cell whose centre lies
// inside the solid. The field value at that centre picks the tile.
VPObjectStruct *UserMJMicroFieldTiles(const VPObjectStruct *Tiles, const VPObjectStruct *Field,
                                      const VPObjectStruct *Geom, double NumX, double NumY,
                                      double NumZ)
try {
    std::vector<const VPObjectStruct *> tiles;
    if (Tiles != nullptr && Tiles->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *t = VPListObjectGet(Tiles, i); ++i)
            tiles.push_back(t);
    } else if (Tiles != nullptr) {
        tiles.push_back(Tiles);
    }
    VPPolygonStruct *faces = Geom != nullptr ? mj::Faces(Geom) : nullptr;
    if (tiles.empty() || faces == nullptr) {
        VPFreePolygonList(faces);
        VornWarningMsgPrintf("UserMJMicroFieldTiles: %s",
                             tiles.empty() ? "no tiles given" : "the geometry has no faces");
        return nullptr;
    }
    int cells[3];
    const double nums[3] = {NumX, NumY, NumZ};
    // Counts are rounded and held to 1 to 256, and a non-finite one becomes 1: 2.5 gives 3, 0
    // gives 1 and 1000 gives 256.
    for (int c = 0; c < 3; ++c)
        cells[c] = std::clamp(static_cast<int>(std::lround(std::isfinite(nums[c]) ? nums[c] : 1)),
                              1, 256);
    double lo[3], hi[3];
    mj::BBox(faces, lo, hi);
    const TrivTVStruct *field =
        Field != nullptr && Field->ObjType == VP_OBJ_TRIVAR ? Field->U.Trivars : nullptr;
    double dom[6] = {0, 1, 0, 1, 0, 1};
    if (field != nullptr)
        TrivTVDomain(field, &dom[0], &dom[1], &dom[2], &dom[3], &dom[4], &dom[5]);
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    const int n = static_cast<int>(tiles.size());
    for (int k = 0; k < cells[2]; ++k)
        for (int j = 0; j < cells[1]; ++j)
            for (int i = 0; i < cells[0]; ++i) {
                const int idx[3] = {i, j, k};
                double frac[3], centre[3], size[3], corner[3];
                for (int c = 0; c < 3; ++c) {
                    // With 4 cells over 0 to 8, index 1 gives fraction 0.375, size 2, corner 2 and
                    // centre 3.
                    frac[c] = (idx[c] + 0.5) / cells[c];
                    size[c] = (hi[c] - lo[c]) / cells[c];
                    corner[c] = lo[c] + idx[c] * size[c];
                    centre[c] = lo[c] + frac[c] * (hi[c] - lo[c]);
                }
                // Only the centre is tested, so tiles in border cells can stick out of the solid,
                // and parts of the solid near its skin can stay empty.
                if (GMPolygonPointInclusion3D(faces, centre) == 0)
                    continue;
                // The first tile is used when there is no trivariate field or its evaluation
                // fails.
                int pick = 0;
                if (field != nullptr) {
                    double buf[CAGD_MAX_PT_SIZE] = {};
                    // Maps the fraction of the box linearly to the field's own domain, so the
                    // field always spans the whole box: 0.375 in a domain from 2 to 4 is evaluated
                    // at 2.75.
                    if (TrivTVEvalToData(field, dom[0] + frac[0] * (dom[1] - dom[0]),
                                         dom[2] + frac[1] * (dom[3] - dom[2]),
                                         dom[4] + frac[2] * (dom[5] - dom[4]), buf)) {
                        const double f = CAGD_IS_RATIONAL_PT(field->PType) ? buf[1] / buf[0]
                                                                          : buf[0];
                        // Splits [0, 1] into n equal bands, values outside going to the end ones.
                        // With three tiles 0.5 gives index 1, while 1.0 would give 3 and is capped
                        // at 2.
                        pick = std::min(static_cast<int>(std::floor(std::clamp(f, 0.0, 1.0) * n)),
                                        n - 1);
                    }
                }
                VornHmgnMatType scale, move, mat;
                MatGenMatScale(size[0], size[1], size[2], scale);
                MatGenMatTrans(corner[0], corner[1], corner[2], move);
                // Scale first, then move: a tile modelled in the unit cube then fills its cell
                // exactly. The other order would scale the corner offset too.
                MatMultTwo4by4(mat, scale, move);
                VPObjectStruct *placed = GMTransformObject(tiles[static_cast<size_t>(pick)], mat);
                if (placed == nullptr)
                    continue;
                AttrSetIntAttrib(&placed->Attr, "tile", pick);
                VPListObjectAppend(result, placed);
            }
    VPFreePolygonList(faces);
    // The list is empty, not null, when no cell centre falls inside the solid.
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
