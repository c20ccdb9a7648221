// The explosion and the melting on kernel objects (see the header).
#include "KelmoDllAnimationsEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "attr.h"
#include "geom.h"

namespace
{

// Within this of the end time a step is the last one.
constexpr double kEndTolerance = 1e-5;

// Every vertex of a polygon, once, whether its list is a ring or a chain.
template <class Visit> void ForEachVertex(VPPolygonStruct *Pl, Visit Fn)
{
    // Remembering the first vertex ends a ring after one round; a chain ends at null. Fn must not
    // free or unlink its vertex, since Pnext is read after the call.
    VPVertexStruct *first = Pl->PVertex;
    for (VPVertexStruct *v = first; v != nullptr;) {
        Fn(v);
        v = v->Pnext;
        if (v == first)
            break;
    }
}

// Calls Fn on Obj, or on every member of a list object, recursively.
template <class Visit> void ForEachPolyObject(VPObjectStruct *Obj, Visit Fn)
{
    if (Obj == nullptr)
        return;
    // Lists may hold lists, hence the recursion; a null member marks the end. Objects that are
    // neither lists nor polygonal are passed over silently.
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0;; i++) {
            VPObjectStruct *member = VPListObjectGet(Obj, i);
            if (member == nullptr)
                break;
            ForEachPolyObject(member, Fn);
        }
        return;
    }
    if (VP_IS_POLY_OBJ(Obj))
        Fn(Obj);
}

double DefaultedReal(const VPObjectStruct *Obj, int Id)
{
    // A missing attribute reads as a value above VORN_ATTR_MISSING_REAL_TEST, so a stored value
    // that large also counts as missing and becomes 1.0.
    const double value = AttrIDGetObjectRealAttrib(Obj, Id);
    return value > VORN_ATTR_MISSING_REAL_TEST ? 1.0 : value;
}

bool HasReal(const VornAttribStruct *Attrs, int Id)
{
    return AttrIDGetRealAttrib(Attrs, Id) < VORN_ATTR_MISSING_REAL_TEST;
}

} // namespace

bool AnimAtEnd(const VrnMdlrAnimTimingStruct *Timing)
{
    // No timing counts as the end, which lets a caller put an object back outside playback by
    // passing null. With End = 1, a Current of 0.999995 is already the end.
    return Timing == nullptr || std::fabs(Timing->Current - Timing->End) < kEndTolerance;
}

double AnimFraction(const VrnMdlrAnimTimingStruct *Timing)
{
    // The end gives 0, not 1, so that the explosion returns to its stored places. From 0 to 2, a
    // Current of 1.5 gives 0.75, but 2 gives 0.
    if (AnimAtEnd(Timing))
        return 0.0;
    const double span = Timing->End - Timing->Start;
    // A playback without length is always at its end: no motion.
    return span != 0.0 ? (Timing->Current - Timing->Start) / span : 0.0;
}

void ExplodeObject(VPObjectStruct *Obj, double Size, bool Init,
                   const VrnMdlrAnimTimingStruct *Timing)
{
    const bool end = !Init && AnimAtEnd(Timing);
    // With Size 2 and a fraction of 0.25, c is 0.5. At the end c is 0, so the loop below writes
    // the stored places back without a separate branch.
    const double c = Init ? 0.0 : AnimFraction(Timing) * Size;
    ForEachPolyObject(Obj, [&](VPObjectStruct *Poly) {
        for (VPPolygonStruct *pl = Poly->U.Pl; pl != nullptr; pl = pl->Pnext) {
            auto *orig =
                static_cast<VPVertexStruct *>(AttrIDGetRefPtrAttrib(pl->Attr, kAnimOrigVrtcsAttr));
            if (Init) {
                // A playback started again before its end keeps the first
                // stored places, so its end still restores the original.
                if (orig == nullptr)
                    AttrIDSetRefPtrAttrib(&pl->Attr, kAnimOrigVrtcsAttr,
                                          VPCopyVertexList(pl->PVertex));
                continue;
            }
            // A polygon with no stored places, such as one added after the start, is left where it
            // is.
            if (orig == nullptr)
                continue;
            VPVertexStruct *v = pl->PVertex, *o = orig;
            // The two lists are walked in step and paired by position, so vertices must not be
            // added, removed or reordered during playback. The walk stops when either list ends or
            // closes its ring.
            while (v != nullptr && o != nullptr) {
                // Each step starts from the stored place, so steps do not add up. A plane normal
                // of (0, 0, 1) and c = 0.5 lower z by 0.5.
                for (int k = 0; k < 3; k++)
                    v->Coord[k] = o->Coord[k] - c * pl->Plane[k];
                v = v->Pnext;
                o = o->Pnext;
                if (v == pl->PVertex || o == orig)
                    break;
            }
            if (end) {
                // The attribute only refers to the copied vertices, so they are freed separately.
                // Dropping it also lets the next start store new places.
                AttrIDFreeOneAttribute(&pl->Attr, kAnimOrigVrtcsAttr);
                VPFreeVertexList(orig);
            }
        }
    });
}

void MeltObject(VPObjectStruct *Obj, double X, const double Dir[3], bool Init,
                const VrnMdlrAnimTimingStruct *Timing)
{
    const bool end = !Init && AnimAtEnd(Timing);
    ForEachPolyObject(Obj, [&](VPObjectStruct *Poly) {
        // X is used only here, to set the factors; later steps read them from the vertices.
        if (Init) {
            GMBBBboxStruct box;
            // Each polygonal object is scaled by its own box, so members of a list get their
            // patterns independently of each other.
            GMBBComputeBboxObject(Poly, &box, false);
            const double extent = std::max({box.Max[0] - box.Min[0], box.Max[1] - box.Min[1],
                                            box.Max[2] - box.Min[2]});
            // A single point (or an empty box) has no extent to divide by.
            const double k = extent > 0.0 && std::isfinite(extent) ? X / extent : 0.0;
            for (VPPolygonStruct *pl = Poly->U.Pl; pl != nullptr; pl = pl->Pnext)
                ForEachVertex(pl, [&](VPVertexStruct *v) {
                    if (HasReal(v->Attr, kAnimMeltOrigXAttr))
                        return; // kept from a playback not yet ended
                    const double *p = v->Coord;
                    // f lies between -1 and 1, so the stored factor runs from 0.1 to 1.1 and no
                    // vertex stands still. With k = 0 every factor is 0.1 and the object moves as
                    // a whole.
                    const double f = std::sin(k * p[0]) * std::cos(k * p[1]) * std::sin(k * p[2]);
                    AttrIDSetRealAttrib(&v->Attr, kAnimMeltFactorAttr, f * f + 0.1);
                    // The three coordinates use consecutive attribute ids from kAnimMeltOrigXAttr,
                    // so the two ids after it must stay reserved for y and z.
                    for (int i = 0; i < 3; i++)
                        AttrIDSetRealAttrib(&v->Attr, kAnimMeltOrigXAttr + i, p[i]);
                });
            return;
        }
        if (end) {
            for (VPPolygonStruct *pl = Poly->U.Pl; pl != nullptr; pl = pl->Pnext)
                ForEachVertex(pl, [&](VPVertexStruct *v) {
                    // Coordinates are written back only when all three are stored. The attributes
                    // are then removed, because a leftover x would make the next start keep the
                    // old places.
                    if (HasReal(v->Attr, kAnimMeltOrigXAttr) &&
                        HasReal(v->Attr, kAnimMeltOrigXAttr + 1) &&
                        HasReal(v->Attr, kAnimMeltOrigXAttr + 2))
                        for (int i = 0; i < 3; i++)
                            v->Coord[i] = AttrIDGetRealAttrib(v->Attr, kAnimMeltOrigXAttr + i);
                    AttrIDFreeOneAttribute(&v->Attr, kAnimMeltFactorAttr);
                    for (int i = 0; i < 3; i++)
                        AttrIDFreeOneAttribute(&v->Attr, kAnimMeltOrigXAttr + i);
                });
            return;
        }
        const double b = AnimFraction(Timing);
        // The cube makes the motion start slowly: half way through, a step is scaled by 0.125.
        const double d[3] = {Dir[0] * b * b * b, Dir[1] * b * b * b, Dir[2] * b * b * b};
        for (VPPolygonStruct *pl = Poly->U.Pl; pl != nullptr; pl = pl->Pnext)
            ForEachVertex(pl, [&](VPVertexStruct *v) {
                if (!HasReal(v->Attr, kAnimMeltFactorAttr))
                    return;
                const double mf = AttrIDGetRealAttrib(v->Attr, kAnimMeltFactorAttr);
                // The shift is added to the place left by the previous step, so the total depends
                // on how many steps are played. With factor 0.1 and direction (0, 0, 1), the step
                // at half time adds 0.0125 to z.
                for (int i = 0; i < 3; i++)
                    v->Coord[i] += mf * d[i];
            });
    });
}

void AnimMeltingDir(const char *Text, double Dir[3])
{
    // "1 2 3" fails the first format at the missing comma and is read by the second. A text that
    // fits neither may leave Dir partly written, so all three values are set below.
    if (Text != nullptr &&
        (std::sscanf(Text, "%lf, %lf, %lf", &Dir[0], &Dir[1], &Dir[2]) == 3 ||
         std::sscanf(Text, "%lf %lf %lf", &Dir[0], &Dir[1], &Dir[2]) == 3))
        return;
    Dir[0] = 0.0;
    Dir[1] = 0.0;
    Dir[2] = 1.0;
}

double AnimExplosionSize(const VPObjectStruct *Obj)
{
    return DefaultedReal(Obj, kAnimExplodeSizeAttr);
}

double AnimMeltingFrequency(const VPObjectStruct *Obj)
{
    return DefaultedReal(Obj, kAnimMeltFreqAttr);
}
