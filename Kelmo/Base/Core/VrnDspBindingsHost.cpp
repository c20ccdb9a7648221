/*
 * Holds the process-wide links between the bindings code and the parts above it: the command table
 * by value, the registry and the frame as borrowed pointers. Whoever installs an object must
 * withdraw it before destroying it.
 */
#include "VrnDspBindingsHost.h"

#include <utility>

namespace
{

std::vector<VrnDspActionStruct> &CommandTable()
{
    static std::vector<VrnDspActionStruct> table;
    return table;
}

VrnDspMdlrFunctionRegistry *InstalledRegistry = nullptr;
VrnDspBindingsFrame *InstalledFrame = nullptr;

} // namespace

void VrnDspSetCommandTable(std::vector<VrnDspActionStruct> Table)
{
    // Replacing the table invalidates row pointers and references taken earlier.
    CommandTable() = std::move(Table);
}

const std::vector<VrnDspActionStruct> &VrnDspGetCommandTable()
{
    return CommandTable();
}

VrnDspMdlrFunctionRegistry *VrnDspGetMdlrFunctionRegistry()
{
    return InstalledRegistry;
}

void VrnDspSetMdlrFunctionRegistry(VrnDspMdlrFunctionRegistry *Registry)
{
    InstalledRegistry = Registry;
}

VrnDspBindingsFrame &VrnDspGetBindingsFrame()
{
    // The fallback has only the empty base methods, so callers need no null test.
    static VrnDspBindingsFrame doNothing;
    return InstalledFrame != nullptr ? *InstalledFrame : doNothing;
}

void VrnDspSetBindingsFrame(VrnDspBindingsFrame *Frame)
{
    InstalledFrame = Frame;
}
