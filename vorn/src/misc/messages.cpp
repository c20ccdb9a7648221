// Message and fatal-error handlers. Every report returns to the caller.
#include "misc.h"

#include <cstdarg>
#include <cstdio>

namespace {

void DefaultInfo(const char *Msg)
{
    std::fputs(Msg, stdout);
}

// The prefix is added here and not by the reporters, so an installed handler receives the bare
// message.
void DefaultWarning(const char *Msg)
{
    std::fprintf(stderr, "Vorn Warning: %s", Msg);
}

void DefaultFatal(const char *Msg)
{
    std::fprintf(stderr, "Vorn Error: %s", Msg);
}

// These slots are never null: they start at the defaults and Install puts the default back for a
// null, so the reporters call them unchecked.
VornPrintFuncType InfoFunc = DefaultInfo;
VornPrintFuncType WarningFunc = DefaultWarning;
VornPrintFuncType FatalFunc = DefaultFatal;

// The formatted text to Func; a format that cannot be formatted is shown as it is.
void DeliverFormatted(VornPrintFuncType Func, const char *Fmt, va_list Args)
{
    char *text = VornFormatTextV(Fmt, Args);
    // The text is null for a null format, a formatting error or a failed allocation.
    Func(text != nullptr ? text : Fmt != nullptr ? Fmt : "");
    // The text lives only during the call, so a handler that keeps it must copy it.
    VornFree(text);
}

// The returned handler can be passed back later to restore it.
VornPrintFuncType Install(VornPrintFuncType &Slot, VornPrintFuncType Func, VornPrintFuncType Dflt)
{
    VornPrintFuncType old = Slot;
    Slot = Func != nullptr ? Func : Dflt;
    return old;
}

} // namespace

extern "C" {

// The caller owns the result and releases it with VornFree.
char *VornFormatTextV(const char *Format, va_list Args)
{
    if (Format == nullptr)
        return nullptr;
    // Measured first, so that a text of any length fits.
    va_list measureArgs;
    // vsnprintf uses up the list it is given, so measuring works on a copy and Args stays fresh
    // for the real pass.
    va_copy(measureArgs, Args);
    const int length = std::vsnprintf(nullptr, 0, Format, measureArgs);
    va_end(measureArgs);
    if (length < 0)
        return nullptr;
    // The measured length leaves out the terminating zero: "%d" with 42 measures 2 and takes 3
    // bytes.
    auto *text = static_cast<char *>(VornMalloc(static_cast<size_t>(length) + 1));
    if (text != nullptr)
        std::vsnprintf(text, static_cast<size_t>(length) + 1, Format, Args);
    return text;
}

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
    DeliverFormatted(InfoFunc, Fmt, args);
    va_end(args);
}

void VornWarningMsg(const char *Msg)
{
    WarningFunc(Msg != nullptr ? Msg : "");
}

void VornWarningMsgPrintf(const char *Fmt, ...)
{
    va_list args;
    va_start(args, Fmt);
    DeliverFormatted(WarningFunc, Fmt, args);
    va_end(args);
}

// Nothing is formatted or allocated here, which lets VornMalloc report exhausted memory through it
// without calling itself again.
void VornFatalError(const char *Msg)
{
    FatalFunc(Msg != nullptr ? Msg : "");
}

void VornFatalErrorPrintf(const char *Fmt, ...)
{
    va_list args;
    va_start(args, Fmt);
    DeliverFormatted(FatalFunc, Fmt, args);
    va_end(args);
}

void VornNotAvailable(const char *FuncName)
{
    VornFatalErrorPrintf("%s: not available\n", FuncName);
}

} // extern "C"
