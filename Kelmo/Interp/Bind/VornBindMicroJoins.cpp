// Support pillars under overhanging facets: the script's lists fill the
// kernel's settings record.
#include "VornBindMicroJoins.h"

#include <memory>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "user_micro_support.h"

// Named: the room compiles its files in batches.
namespace bind_micro_joins {

// The numbers of a list of exactly Count numbers, fetched as typed lists are
// (their messages under the name AMSUPPORT).
bool Numbers(const VPObjectStruct *List, int Count, double *Out)
{
    const std::vector<int> types(static_cast<std::size_t>(Count), VP_OBJ_NUMERIC);
    std::unique_ptr<VPObjectStruct *[]> m(
        FetchTypedListParams(List, types.data(), Count, "AMSUPPORT"));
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
