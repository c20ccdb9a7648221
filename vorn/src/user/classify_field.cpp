// Elements of geometry sorted into inside, across and outside the solid that
// a chain of models encloses: the models are polygonised and every point is
// tested by the parity of the faces a ray from it pierces.
#include "user_classify.h"

#include <array>
#include <vector>

#include "common/exception_guard.h"
#include "geom.h"
#include "vg.h"

namespace vorn::user::classify
{

// Turns the model chain into one polygon list, splits the geometry into copied elements, and
// collects points from each element to test against those faces. Whether all, some or none of the
// points fall inside decides which of the three output lists takes the element and which attribute
// value it gets. The caller's geometry is only read, and the face list lives for a single call.
// Curves, surfaces and trivariates are judged by their control points, so their class follows the
// control mesh rather than points on the shape itself.
constexpr double kFaceTolerance = 1e-3;

// The faces of every model of the chain as one polygon list (owned).
VPPolygonStruct *Faces(const MdlModelStruct *Model)
{
    VPFFCState state{};
    state.DrawFFGeom = TRUE;
    state.FineNess = kFaceTolerance;
    state.OptimalPolygons = TRUE;
    state.CrvApproxTolSamples = 16;
    VPPolygonStruct *all = nullptr;
    for (const MdlModelStruct *m = Model; m != nullptr; m = m->Pnext) {
        // A holder that borrows the model for the conversion.
        VPObjectStruct *holder = VPAllocObject(nullptr, VP_OBJ_MODEL, nullptr);
        if (holder == nullptr)
            break;
        holder->U.Mdls = const_cast<MdlModelStruct *>(m);
        // Cuts the chain behind this model during the conversion, so that a pass sees one model
        // and not the rest of the chain again. The link is written in the caller's const input and
        // put back straight after, so nothing else may walk the chain meanwhile.
        MdlModelStruct *next = m->Pnext;
        holder->U.Mdls->Pnext = nullptr;
        VPObjectStruct *polys = VPConvertFreeForm(holder, &state);
        holder->U.Mdls->Pnext = next;
        // The model still belongs to the caller; the holder must let go of it before being freed.
        holder->U.Mdls = nullptr;
        VPFreeObject(holder);
        for (VPObjectStruct *o = polys; o != nullptr; o = o->Pnext)
            if (o->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(o) && o->U.Pl != nullptr) {
                // A copy is needed because the converted objects are freed at the end of this
                // pass.
                VPPolygonStruct *copy = VPCopyPolygonList(o->U.Pl);
                VPPolygonStruct *last = copy;
                while (last->Pnext != nullptr)
                    last = last->Pnext;
                // Prepends the copy, so only the new polygons are walked to find an end, however
                // long the gathered list is. Later models thus come first, which does not matter
                // for counting faces.
                last->Pnext = all;
                all = copy;
            }
        VPFreeObjectList(polys);
    }
    return all;
}

void MeshPoints(double *const Points[CAGD_MAX_PT_SIZE], int Count, CagdPointType PType,
                std::vector<std::array<double, 3>> &Out)
{
    // Points holds one array per coordinate, so entry i across the arrays makes up one point;
    // coercion brings every point type to the same three numbers.
    for (int i = 0; i < Count; ++i) {
        std::array<double, 3> p;
        CagdCoerceToE3(p.data(), Points, i, PType);
        Out.push_back(p);
    }
}

// Appends the points that stand for Obj in the test. For polygons these are the vertices alone, so
// an edge that leaves the solid between two inside vertices goes unnoticed.
void ElementPoints(const VPObjectStruct *Obj, std::vector<std::array<double, 3>> &Out)
{
    switch (Obj->ObjType) {
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
        Out.push_back({Obj->U.Pt[0], Obj->U.Pt[1], Obj->U.Pt[2]});
        break;
    case VP_OBJ_CTLPT: {
        // Aims one slot at each coordinate, so the single control point reads like a mesh of
        // length 1 and shares the coercion in MeshPoints.
        double *slots[CAGD_MAX_PT_SIZE];
        auto *coords = const_cast<double *>(Obj->U.CtlPt.Coords);
        for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
            slots[c] = coords + c;
        MeshPoints(slots, 1, Obj->U.CtlPt.PtType, Out);
        break;
    }
    case VP_OBJ_POLY:
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr;) {
                Out.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
                // Vertex lists may be closed rings or end in null; this test stops the first kind
                // and the loop condition the second.
                if ((v = v->Pnext) == pl->PVertex)
                    break;
            }
        break;
    case VP_OBJ_CURVE:
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext)
            MeshPoints(c->Points, c->Length, c->PType, Out);
        break;
    case VP_OBJ_SURFACE:
        for (const CagdSrfStruct *s = Obj->U.Srfs; s != nullptr; s = s->Pnext)
            MeshPoints(s->Points, s->ULength * s->VLength, s->PType, Out);
        break;
    case VP_OBJ_TRIVAR:
        for (const TrivTVStruct *t = Obj->U.Trivars; t != nullptr; t = t->Pnext)
            MeshPoints(t->Points, t->UVPlane * t->WLength, t->PType, Out);
        break;
    // Other types add no points, and Classify then drops the element. A list nested inside the
    // geometry list ends here too, since Elements opens one level only.
    default:
        break;
    }
}

// The elements of Geom as new objects.
std::vector<VPObjectStruct *> Elements(const VPObjectStruct *Geom)
{
    std::vector<VPObjectStruct *> out;
    if (Geom->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Geom, i); ++i)
            out.push_back(VPCopyObject(nullptr, m, FALSE));
    } else if (Geom->ObjType == VP_OBJ_POLY && Geom->U.Pl != nullptr && !VP_IS_POINTLIST_OBJ(Geom)) {
        for (const VPPolygonStruct *pl = Geom->U.Pl; pl != nullptr; pl = pl->Pnext) {
            // Copying the whole object carries over more than the polygons; its polygon list is
            // then swapped for a copy of just this one.
            VPObjectStruct *one = VPCopyObject(nullptr, Geom, FALSE);
            VPFreePolygonList(one->U.Pl);
            one->U.Pl = VPCopyPolygon(pl);
            out.push_back(one);
        }
    } else if (Geom->ObjType == VP_OBJ_POLY && Geom->U.Pl != nullptr) {
        // A point list has no faces or edges to keep together, so each vertex becomes a point
        // object that is classified separately.
        for (const VPPolygonStruct *pl = Geom->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr;) {
                out.push_back(VPGenPTObject(&v->Coord[0], &v->Coord[1], &v->Coord[2]));
                if ((v = v->Pnext) == pl->PVertex)
                    break;
            }
    } else {
        out.push_back(VPCopyObject(nullptr, Geom, FALSE));
    }
    return out;
}

VornBType Classify(const MdlModelStruct *Model, const VPObjectStruct *Geom, VornAttrIDType AttrID,
                   VPObjectStruct **Inside, VPObjectStruct **Across, VPObjectStruct **Outside)
{
    *Inside = *Across = *Outside = nullptr;
    // The outputs are already null at this point, so a FALSE return leaves no stale pointers
    // behind.
    VPPolygonStruct *faces = Model != nullptr && Geom != nullptr ? Faces(Model) : nullptr;
    if (faces == nullptr) {
        VornFatalError("UserMJClassifyFieldElmnts: no faces to classify against.\n");
        return FALSE;
    }
    VPObjectStruct **slots[3] = {Inside, Across, Outside};
    // Attribute values in the order of slots: 1 inside, 0 across, -1 outside.
    static const int kValues[3] = {1, 0, -1};
    for (VPObjectStruct *e : Elements(Geom)) {
        if (e == nullptr)
            continue;
        std::vector<std::array<double, 3>> pts;
        ElementPoints(e, pts);
        if (pts.empty()) {
            VPFreeObject(e);
            continue;
        }
        size_t in = 0;
        for (const auto &p : pts)
            in += GMPolygonPointInclusion3D(faces, p.data()) != 0;
        // With 4 points of which 3 are inside, k is 1: the element goes to Across with value 0. A
        // single point gives in = 1 or 0, hence k = 0 or 2, and can't land in Across.
        const int k = in == pts.size() ? 0 : in == 0 ? 2 : 1;
        if (AttrID != ATTRIB_ID_NONE)
            AttrIDSetObjectIntAttrib(e, AttrID, kValues[k]);
        // Lists are made on first use, so a class without elements stays null rather than becoming
        // an empty list.
        if (*slots[k] == nullptr)
            *slots[k] = VPGenLISTObject(nullptr);
        VPListObjectAppend(*slots[k], e);
    }
    VPFreePolygonList(faces);
    return TRUE;
}

} // namespace vorn::user::classify

namespace cls = vorn::user::classify;

extern "C" VornBType UserMJClassifyFieldElmnts(const MdlModelStruct *Model,
                                               const VPObjectStruct *Geom, VornAttrIDType AttrID,
                                               VPObjectStruct **Inside, VPObjectStruct **Across,
                                               VPObjectStruct **Outside)
{
    return vorn::GuardedEntry("UserMJClassifyFieldElmnts", [&]() -> VornBType {
        // Classify writes through all three pointers before anything else, so they are checked
        // first.
        if (Inside == nullptr || Across == nullptr || Outside == nullptr)
            return FALSE;
        return cls::Classify(Model, Geom, AttrID, Inside, Across, Outside);
    });
}
