// Exploded views: the parts of an object pushed apart from a centre so that
// an assembly or a closed mesh can be seen part by part.
#include <cmath>
#include <vector>

#include "geom.h"
#include "common/exception_guard.h"

namespace
{

// Splits an object into copied parts and returns them in a new list, each shifted by a translation
// that grows with its distance from a chosen centre. PartsOf does the splitting and copying, so
// the moves are made on copies. GMObjExplodeObject then takes each copy's bounding box, turns the
// box centre into a move and applies it in place.
constexpr int kExplodeRadial = 0, kExplodeAlongDir = 1;

// The parts of Obj as new objects: the members of a list, the polygons of a
// polygon object one by one, or a copy of anything else whole.
std::vector<VPObjectStruct *> PartsOf(const VPObjectStruct *Obj)
{
    std::vector<VPObjectStruct *> parts;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0;; ++i) {
            const VPObjectStruct *member = VPListObjectGet(Obj, i);
            if (member == nullptr)
                break;
            parts.push_back(VPCopyObject(nullptr, member, FALSE));
        }
    } else if (Obj->ObjType == VP_OBJ_POLY && Obj->U.Pl != nullptr && Obj->U.Pl->Pnext != nullptr) {
        for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
            VPObjectStruct *part = VPGenPOLYObject(VPCopyPolygon(pl));
            if (part != nullptr)
                part->Tags = Obj->Tags;
            parts.push_back(part);
        }
    } else {
        // A single polygon ends up here too, since the branch above asks for a second one in the
        // chain.
        parts.push_back(VPCopyObject(nullptr, Obj, FALSE));
    }
    return parts;
}

} // namespace

extern "C" {

// Amount 0 leaves the parts where they are, and -1 in radial mode brings box centres onto Center.
// Dir must not be null even in radial mode, where its value plays no part.
VPObjectStruct *GMObjExplodeObject(const VPObjectStruct *Obj, int Mode, const VornVecType Dir, double Amount,
                                   const VornVecType Center, int /*Flags*/)
try {
    if (Obj == nullptr || Dir == nullptr || Center == nullptr || !std::isfinite(Amount) ||
        (Mode != kExplodeRadial && Mode != kExplodeAlongDir)) {
        VornGeomFatalError(GEOM_ERR_UNSUPPORTED_OBJECT);
        return nullptr;
    }
    double axis[3] = {Dir[0], Dir[1], Dir[2]};
    const double axisLength = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (Mode == kExplodeAlongDir) {
        // The negated test refuses a NaN length along with zero.
        if (!(axisLength > 0.0)) {
            VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
            return nullptr;
        }
        for (double &c : axis)
            c /= axisLength;
    }
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    int index = 0;
    for (VPObjectStruct *part : PartsOf(Obj)) {
        if (part == nullptr)
            continue;
        GMBBBboxStruct box;
        GMBBComputeBboxObject(part, &box, FALSE);
        double move[3] = {0, 0, 0};
        // A part without geometry has an empty box, Min above Max; it has no centre to measure
        // from, so it joins the result unmoved.
        if (box.Min[0] <= box.Max[0]) {
            double offset[3];
            for (int c = 0; c < 3; ++c)
                offset[c] = 0.5 * (box.Min[c] + box.Max[c]) - Center[c];
            // With Amount 0.5 and a box centre 4 units from Center, the part moves 2 further and
            // ends 6 away.
            if (Mode == kExplodeRadial) {
                for (int c = 0; c < 3; ++c)
                    move[c] = Amount * offset[c];
            } else {
                // Only the offset along the axis counts, and its sign sends parts on opposite
                // sides of Center opposite ways. Offset (3, 4, 0), axis (1, 0, 0) and Amount 2
                // give the move (6, 0, 0).
                const double along = offset[0] * axis[0] + offset[1] * axis[1] + offset[2] * axis[2];
                for (int c = 0; c < 3; ++c)
                    move[c] = Amount * along * axis[c];
            }
        }
        VornHmgnMatType mat;
        MatGenMatTrans(move[0], move[1], move[2], mat);
        GMTransformObjectInPlace(part, mat);
        // The index advances only for parts really inserted, so a skipped null leaves no gap in
        // the list.
        VPListObjectInsert(result, index++, part);
    }
    VPListObjectInsert(result, index, nullptr);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
