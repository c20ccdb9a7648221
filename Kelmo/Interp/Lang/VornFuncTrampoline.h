// The typed trampoline of a built-in's handler: VornFuncTrampoline<&F> has
// the one type every table row keeps and calls F through F's own type, each
// argument turned back into F's parameter type (a pointer as it is, a number
// read from the double it points at), the result stored by kind.
#ifndef KELMO_INTERP_VORN_FUNC_TRAMPOLINE_H
#define KELMO_INTERP_VORN_FUNC_TRAMPOLINE_H

#include <cstddef>
#include <type_traits>
#include <utility>

#include "VornFuncTables.h"
#include "misc.h"

namespace vorn_func_detail {

template <typename T> T Argument(void *Arg)
{
    if constexpr (std::is_pointer_v<T>) {
        return static_cast<T>(Arg);
    } else {
        // Numbers by value are the numeric functions' (sin, atan2, ...).
        static_assert(std::is_same_v<T, double>, "handler parameters are pointers or doubles");
        return *static_cast<const double *>(Arg);
    }
}

template <auto Handler> struct Typed;

template <typename R, typename... A, R (*Handler)(A...)> struct Typed<Handler> {
    static void Call(void *const *Args, VornFuncResult *Result)
    {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_void_v<R>) {
                Handler(Argument<A>(Args[I])...);
            } else if constexpr (std::is_arithmetic_v<R>) {
                Result->Number = static_cast<double>(Handler(Argument<A>(Args[I])...));
            } else {
                Result->Object = Handler(Argument<A>(Args[I])...);
            }
        }(std::index_sequence_for<A...>{});
    }
};

} // namespace vorn_func_detail

template <auto Handler>
void VornFuncTrampoline(void *const *Args, VornFuncResult *Result)
{
    vorn_func_detail::Typed<Handler>::Call(Args, Result);
}

// The row of a built-in that the evaluator runs itself (IF, FOR, WHILE take
// unevaluated arguments and the evaluation context): the row names the
// handler, and a call through the table would be a fault, reported as one.
template <auto Handler>
void VornFuncEvaluatedInPlace(void *const *, VornFuncResult *)
{
    VornFatalError("A control statement was called as a function.\n");
}

#endif
