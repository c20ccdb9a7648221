// Turns an exception caught at the library's boundary into the fatal report.
#include "exception_guard.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "misc.h"

namespace vorn {

void ReportEscapingException(const char *FuncName) noexcept
{
    // A fixed buffer: the report must not allocate when memory just ran out.
    char reason[160] = "unexpected failure";
    try {
        throw;
    } catch (const std::bad_alloc &) {
        std::strncpy(reason, "out of memory", sizeof(reason) - 1);
    } catch (const std::exception &error) {
        std::strncpy(reason, "unexpected failure: ", sizeof(reason) - 1);
        std::strncat(reason, error.what(), sizeof(reason) - std::strlen(reason) - 1);
    } catch (...) {
    }
    char message[256];
    std::snprintf(message, sizeof(message), "%s: %s, the operation was abandoned.\n",
                  FuncName != nullptr ? FuncName : "Vorn", reason);
    try {
        VornFatalError(message);
    } catch (...) {
    }
}

} // namespace vorn
