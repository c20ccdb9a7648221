// The library's C boundary: no C++ exception leaves an exported function.
#ifndef VORN_COMMON_EXCEPTION_GUARD_H
#define VORN_COMMON_EXCEPTION_GUARD_H

#include <type_traits>
#include <utility>

namespace vorn {

// Reports the exception being handled through the fatal-error handler, naming
// FuncName and the reason ("out of memory" for a failed allocation). Call it
// only from inside a catch block. A handler that throws in turn is ignored:
// the handler is the caller's code and nothing may leave the library.
void ReportEscapingException(const char *FuncName) noexcept;

// Runs Body and returns its result; a failed allocation, a throwing callback
// or any other exception becomes the fatal-error report and Failure. The
// path without an exception costs nothing beyond the call.
template <class Result, class Body>
Result GuardedEntry(const char *FuncName, Result Failure, Body &&Run) noexcept
{
    try {
        return std::forward<Body>(Run)();
    } catch (...) {
        ReportEscapingException(FuncName);
        return Failure;
    }
}

// The same with the result type's zero (null, FALSE, 0) as the failure; an
// entry without a result simply stops.
template <class Body> auto GuardedEntry(const char *FuncName, Body &&Run) noexcept
{
    using Result = std::invoke_result_t<Body>;
    if constexpr (std::is_void_v<Result>) {
        try {
            std::forward<Body>(Run)();
        } catch (...) {
            ReportEscapingException(FuncName);
        }
    } else {
        return GuardedEntry(FuncName, Result{}, std::forward<Body>(Run));
    }
}

} // namespace vorn

#endif
