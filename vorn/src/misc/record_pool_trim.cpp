// The kernel entry that trims the record pools (misc_record_pool.h).
#include "misc_record_pool.h"

#include "common/exception_guard.h"
#include "common/record_pool.h"

size_t VornRecordPoolTrim(void)
{
    return vorn::GuardedEntry("VornRecordPoolTrim", [] { return vorn::pool::TrimKeptBlocks(); });
}
