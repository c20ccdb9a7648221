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

// What a handler parameter of type T takes from the converted argument: 'd'
// a number by value, 'n' the number's or the coordinates' doubles, 's' the
// characters, 'o' the object, '?' anything else. The evaluator hands a
// numeric argument as its double, a point, vector or plane as its
// coordinates, a string as its characters and every other kind as the
// object, so a row's masks and its handler's types must agree on these.
template <typename T> constexpr char ParamKind()
{
    using P = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_same_v<T, double>)
        return 'd';
    else if constexpr (!std::is_pointer_v<T>)
        return '?';
    else if constexpr (std::is_same_v<P, double>)
        return 'n';
    else if constexpr (std::is_same_v<P, char>)
        return 's';
    else if constexpr (std::is_same_v<P, VPObjectStruct>)
        return 'o';
    else
        return '?';
}

template <auto Handler> struct Typed;

template <typename R, typename... A, R (*Handler)(A...)> struct Typed<Handler> {
    static constexpr char Kinds[] = {ParamKind<A>()..., '\0'};

    static void Call(void *const *Args, VornFuncResult *Result)
    {
        if (Args == nullptr) {
            Result->ParamKinds = Kinds;
            return;
        }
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
void VornFuncEvaluatedInPlace(void *const *Args, VornFuncResult *)
{
    // Asked for its parameter kinds (no arguments): it has none to give.
    if (Args == nullptr)
        return;
    VornFatalError("A control statement was called as a function.\n");
}

#endif
