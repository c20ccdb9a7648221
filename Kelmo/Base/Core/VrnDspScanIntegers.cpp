/*
 * Scans decimal integers from left to right with strtol and stops at the first one that is missing
 * or out of range, keeping those already stored.
 */
#include "VrnDspScanIntegers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

int VrnDspScanIntegers(const char *Text, char Separator, int Count, int *Values)
{
    if (Text == nullptr)
        return 0;
    const char *p = Text;
    int read = 0;
    for (; read < Count; read++) {
        if (read > 0 && Separator == ',') {
            if (*p != ',')
                break;
            p++;
        }
        char *end = nullptr;
        // strtol sets errno on overflow but never clears it, so an old ERANGE would end the scan.
        errno = 0;
        long value = std::strtol(p, &end, 10);
        if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            break;
        Values[read] = static_cast<int>(value);
        p = end;
    }
    return read;
}
