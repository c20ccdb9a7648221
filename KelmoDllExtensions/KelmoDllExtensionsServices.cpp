// The KelmoMdlrDll functions: each formats what the plug-in passes the way
// its service takes it and forwards the call to its slot.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "KelmoDllExtensions.h"
#include "KelmoDllExtensionsTable.h"
#include "KelmoDllFreeformPolygons.h"

namespace
{

// A plug-in's printf-style request as one finished text.
std::string FormatText(const char *Format, va_list Args)
{
    // A null Format gives an empty text, so the services still receive a valid C string.
    if (Format == nullptr)
        return std::string();
    va_list measure;
    // Formatting takes two passes, and a pass uses up the argument list it reads. The measuring
    // pass therefore runs on a copy, which leaves Args fresh for the writing pass.
    va_copy(measure, Args);
    const int length = std::vsnprintf(nullptr, 0, Format, measure);
    va_end(measure);
    // A negative length means the format could not be converted; it ends as an empty text, just
    // like a length of zero.
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    // The limit counts the terminating null, which lands on the string's own terminator. For "%d"
    // with 42, length is 2 and the limit 3: two digits and the null.
    std::vsnprintf(text.data(), text.size() + 1, Format, Args);
    return text;
}

// A printf-style request to a service that takes a number and a text.
template <typename Service>
void ForwardText(VrnMdlrFuncInfoStruct *FI, int Slot, const char *Function, int Number,
                 const char *Format, va_list Args)
{
    auto service = KelmoDllExtService<Service>(FI, Slot, Function);
    // An empty slot has already been reported by the lookup, so the request is simply dropped. The
    // formatted text lives only until the service returns.
    if (service != nullptr)
        service(FI, Number, FormatText(Format, Args).c_str());
}

} // namespace

bool KelmoMdlrDllRegister(VrnMdlrFuncTableStruct *FuncTable, int NumFuncs, const char *GroupName,
                          const char *const *GroupIcon, int Version)
{
    auto service = KelmoDllExtService<VrnMdlrService::Register>(nullptr, kVrnMdlrSlotRegister,
                                                                "KelmoMdlrDllRegister");
    return service != nullptr && service(nullptr, FuncTable, NumFuncs, GroupName, GroupIcon, Version);
}

void KelmoMdlrDllPrintf(VrnMdlrFuncInfoStruct *FI, int Level, const char *Format, ...)
{
    // When this slot is empty, the lookup's report goes to standard error, because there is no
    // message service to carry it; the text itself follows there, without its Level.
    auto service = KelmoDllExtService<VrnMdlrService::PrintLine>(FI, kVrnMdlrSlotPrintLine,
                                                                 "KelmoMdlrDllPrintf");
    va_list args;
    va_start(args, Format);
    const std::string text = FormatText(Format, args);
    va_end(args);
    if (service != nullptr)
        service(FI, Level, text.c_str());
    else
        std::fputs(text.c_str(), stderr);
}

void KelmoMdlrDllStatusPrintf(VrnMdlrFuncInfoStruct *FI, int Field, const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    ForwardText<VrnMdlrService::StatusPrintf>(FI, kVrnMdlrSlotStatusPrintf,
                                              "KelmoMdlrDllStatusPrintf", Field, Format, args);
    // ForwardText has consumed args by now, so va_end is the only thing left to do with it.
    va_end(args);
}

void KelmoMdlrDllInterpPrintf(VrnMdlrFuncInfoStruct *FI, int Kind, const char *Format, ...)
{
    va_list args;
    va_start(args, Format);
    ForwardText<VrnMdlrService::InterpPrintf>(FI, kVrnMdlrSlotInterpPrintf,
                                              "KelmoMdlrDllInterpPrintf", Kind, Format, args);
    va_end(args);
}

void KelmoMdlrDllAddTempDisplayObject(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, bool Rebuild,
                                      int LineWidth, int Colour, bool ControlMesh)
{
    if (auto service = KelmoDllExtService<VrnMdlrService::AddTempDisplayObject>(
            FI, kVrnMdlrSlotAddTempDisplayObject, "KelmoMdlrDllAddTempDisplayObject"))
        service(FI, false, Obj, Rebuild, LineWidth, Colour, ControlMesh);
}

void KelmoMdlrDllClearTempDisplayObjs(VrnMdlrFuncInfoStruct *FI, bool Free)
{
    // The program always frees what it took over; Free is kept for the call's shape.
    (void)Free;
    if (auto service = KelmoDllExtService<VrnMdlrService::ClearTempDisplayObjs>(
            FI, kVrnMdlrSlotClearTempDisplayObjs, "KelmoMdlrDllClearTempDisplayObjs"))
        service(FI);
}

VPObjectStruct *KelmoMdlrDllGenPolygonRepresentation(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj)
{
    // Polygons made here stay owned by Obj as its cached attribute, so the caller must not free
    // them. A null from a failed tessellation is returned as it is; other kinds, and a null Obj,
    // go to the program.
    if (Obj != nullptr && KelmoDllIsTessellatedKind(Obj->ObjType))
        return KelmoDllFreeformPolygons(Obj);
    return KelmoMdlrDllGetObjPolyForm(FI, Obj);
}
