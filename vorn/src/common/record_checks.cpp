/*
 * Checks a record's point type, the length and order of a direction, and the size of the whole
 * mesh. Each check reports its first problem through the caller's handler and returns false.
 */
#include "common/record_checks.h"

#include <string>

#include "misc.h"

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
    // Length 3 with order 4 passes only when periodic.
    if (Order < 1 || (!Periodic && Order > Length)) {
        Report(CAGD_ERR_WRONG_ORDER);
        return false;
    }
    return true;
}

bool MeshSize(LibErrorFunc Report, const int *Lengths, int Count, int &Total)
{
    // The product in 64 bits (lengths are below 2^31 and the product is
    // stopped once past the cap), so the message states the real count.
    long long product = 1;
    for (int i = 0; i < Count; ++i) {
        if (Lengths[i] < 1) {
            Report(CAGD_ERR_OUT_OF_RANGE);
            return false;
        }
        // The product is at most 2^26 before a multiplication, so it stays below 2^57 after it.
        // Later lengths are still checked against 1.
        if (product <= kMaxMeshPoints)
            product *= Lengths[i];
    }
    if (product > kMaxMeshPoints) {
        std::string sides;
        // The loop above may have skipped lengths, so the count is multiplied out again in
        // floating point, which cannot wrap.
        long double exact = 1.0L;
        for (int i = 0; i < Count; ++i) {
            sides += (i > 0 ? " x " : "") + std::to_string(Lengths[i]);
            exact *= Lengths[i];
        }
        VornWarningMsgPrintf("A control mesh of %s = %.0Lf points is too large (at most %lld); "
                             "refused.\n",
                             sides.c_str(), exact, kMaxMeshPoints);
        Report(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    // At most 2^26, so it fits an int; on failure Total is left unwritten.
    Total = static_cast<int>(product);
    return true;
}

bool MeshSize(LibErrorFunc Report, std::initializer_list<int> Lengths, int &Total)
{
    return MeshSize(Report, Lengths.begin(), static_cast<int>(Lengths.size()), Total);
}

} // namespace vorn
