// Message and fatal-error handlers. Every report returns to the caller.
#include "misc.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

void DefaultInfo(const char *Msg)
{
    std::fputs(Msg, stdout);
}

void DefaultWarning(const char *Msg)
{
    std::fprintf(stderr, "Vorn Warning: %s", Msg);
}

void DefaultFatal(const char *Msg)
{
    std::fprintf(stderr, "Vorn Error: %s", Msg);
}

VornPrintFuncType InfoFunc = DefaultInfo;
VornPrintFuncType WarningFunc = DefaultWarning;
VornPrintFuncType FatalFunc = DefaultFatal;

std::string FormatV(const char *Fmt, va_list Args)
{
    va_list copy;
    va_copy(copy, Args);
    int n = std::vsnprintf(nullptr, 0, Fmt, copy);
    va_end(copy);
    if (n < 0)
        return std::string(Fmt);
    std::string s(static_cast<size_t>(n), '\0');
    std::vsnprintf(s.data(), s.size() + 1, Fmt, Args);
    return s;
}

VornPrintFuncType Install(VornPrintFuncType &Slot, VornPrintFuncType Func, VornPrintFuncType Dflt)
{
    VornPrintFuncType old = Slot;
    Slot = Func != nullptr ? Func : Dflt;
    return old;
}

} // namespace

extern "C" {

VornPrintFuncType VornSetInfoMsgFunc(VornPrintFuncType Func)
{
    return Install(InfoFunc, Func, DefaultInfo);
}

VornPrintFuncType VornSetWarningMsgFunc(VornPrintFuncType Func)
{
    return Install(WarningFunc, Func, DefaultWarning);
}

VornPrintFuncType VornSetFatalErrorFunc(VornPrintFuncType Func)
{
    return Install(FatalFunc, Func, DefaultFatal);
}

void VornInformationMsg(const char *Msg)
{
    InfoFunc(Msg != nullptr ? Msg : "");
}

void VornInformationMsgPrintf(const char *Fmt, ...)
{
    va_list args;
    va_start(args, Fmt);
    std::string s = FormatV(Fmt, args);
    va_end(args);
    InfoFunc(s.c_str());
}

void VornWarningMsg(const char *Msg)
{
    WarningFunc(Msg != nullptr ? Msg : "");
}

void VornWarningMsgPrintf(const char *Fmt, ...)
{
    va_list args;
    va_start(args, Fmt);
    std::string s = FormatV(Fmt, args);
    va_end(args);
    WarningFunc(s.c_str());
}

void VornFatalError(const char *Msg)
{
    FatalFunc(Msg != nullptr ? Msg : "");
}

void VornFatalErrorPrintf(const char *Fmt, ...)
{
    va_list args;
    va_start(args, Fmt);
    std::string s = FormatV(Fmt, args);
    va_end(args);
    FatalFunc(s.c_str());
}

void VornNotAvailable(const char *FuncName)
{
    VornFatalErrorPrintf("%s: not available\n", FuncName);
}

} // extern "C"
