#include "common/record_checks.h"

namespace vorn
{

bool CheckPointType(LibErrorFunc Report, CagdPointType PType)
{
    if (CAGD_IS_VALID_PT_TYPE(PType))
        return true;
    Report(CAGD_ERR_UNSUPPORT_PT);
    return false;
}

bool CheckDirection(LibErrorFunc Report, int Length, int Order, bool Periodic)
{
    if (Length < 1) {
        Report(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    if (Order < 1 || (!Periodic && Order > Length)) {
        Report(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    return true;
}

bool MeshSize(LibErrorFunc Report, const int *Lengths, int Count, int &Total)
{
    int product = 1;
    for (int i = 0; i < Count; ++i) {
        if (Lengths[i] < 1 || __builtin_mul_overflow(product, Lengths[i], &product)) {
            Report(CAGD_ERR_OUT_OF_RANGE);
            return false;
        }
    }
    Total = product;
    return true;
}

bool MeshSize(LibErrorFunc Report, std::initializer_list<int> Lengths, int &Total)
{
    return MeshSize(Report, Lengths.begin(), static_cast<int>(Lengths.size()), Total);
}

} // namespace vorn
