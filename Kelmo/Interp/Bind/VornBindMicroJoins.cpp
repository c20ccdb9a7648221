// Micro-structure joins and support pillars: tiles kept whole through
// volumetric Booleans and joined into closed bodies, tiles laid in a solid
// as a field picks them, and pillars under overhanging facets (the script's
// lists fill the kernel's settings record).
#include "VornBindMicroJoins.h"

#include <memory>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "user_micro_joins.h"
#include "user_micro_support.h"

// Named: the room compiles its files in batches.
namespace bind_micro_joins {

// The numbers of a list of exactly Count numbers, fetched as typed lists are
// (their messages under Name).
bool Numbers(const VPObjectStruct *List, int Count, double *Out, const char *Name = "AMSUPPORT")
{
    const std::vector<int> types(static_cast<std::size_t>(Count), VP_OBJ_NUMERIC);
    std::unique_ptr<VPObjectStruct *[]> m(FetchTypedListParams(List, types.data(), Count, Name));
    if (!m)
        return false;
    for (int i = 0; i < Count; ++i)
        Out[i] = m[static_cast<std::size_t>(i)]->U.R;
    return true;
}

} // namespace bind_micro_joins

VPObjectStruct *VornMicroStructAMSupport(VPObjectStruct *Polys, VPObjectStruct *Params)
{
    using namespace bind_micro_joins;
    const int types[] = {VP_OBJ_NUMERIC, VP_OBJ_LIST_OBJ, VP_OBJ_LIST_OBJ, VP_OBJ_LIST_OBJ,
                         VP_OBJ_LIST_OBJ};
    std::unique_ptr<VPObjectStruct *[]> m(FetchTypedListParams(Params, types, 5, "AMSUPPORT"));
    if (!m)
        return nullptr;
    UserMicroAMSupportParamStruct p = {};
    double widths[4], last[4];
    p.OverhangAngle = m[0]->U.R;
    if (!Numbers(m[1], 3, p.BuildDir) || !Numbers(m[2], 3, p.PlatePoint) ||
        !Numbers(m[3], 4, widths) || !Numbers(m[4], 4, last))
        return nullptr;
    p.Spacing[0] = widths[0];
    p.Spacing[1] = widths[1];
    p.BaseWidth = widths[2];
    p.TipWidth = widths[3];
    p.Gap = last[0];
    p.MinHeight = last[3];
    p.Sides = VornBindTrunc(last[1]);
    p.StandOnPart = VornBindTrunc(last[2]);
    return UserMicroGenAMSupport(Polys, &p);
}

VPObjectStruct *MicroStructVModel(const double *State, VPObjectStruct *Params)
{
    const int state = VornBindRound(*State);
    if (state == 1) {
        VMdlSetBoolOpCBFunc(UserMJVMdlBooleanCallBack);
        return nullptr;
    }
    if (state != 2) {
        VornNonFatalError("MicroVMStrct: Invalid state request.  Ignored.\n");
        return nullptr;
    }
    VMdlSetBoolOpCBFunc(nullptr);
    const int types[] = {VP_OBJ_VMODEL, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC, VP_OBJ_NUMERIC,
                         VP_OBJ_NUMERIC, VP_OBJ_NUMERIC};
    std::unique_ptr<VPObjectStruct *[]> m(FetchTypedListParams(Params, types, 6, "MicroVMStrct"));
    if (!m)
        return nullptr;
    return UserMJMicroJoinSynthesize(m[0]->U.VMdls, m[1]->U.R, m[2]->U.R, m[3]->U.R, m[4]->U.R,
                                     VornBindRound(m[5]->U.R));
}

VPObjectStruct *MicroStructBRep(VPObjectStruct *Geom, VPObjectStruct *Tiles, VPObjectStruct *Field,
                                VPObjectStruct *Params)
{
    double n[3];
    if (!bind_micro_joins::Numbers(Params, 3, n, "MicroBrepStrct"))
        return nullptr;
    return UserMJMicroFieldTiles(Tiles, Field, Geom, n[0], n[1], n[2]);
}

void VornBindMicroJoinsReset()
{
    // Another callback was not ours to remove: it is put back.
    if (VMdlBoolOpCBFuncType previous = VMdlSetBoolOpCBFunc(nullptr);
        previous != UserMJVMdlBooleanCallBack)
        VMdlSetBoolOpCBFunc(previous);
}
