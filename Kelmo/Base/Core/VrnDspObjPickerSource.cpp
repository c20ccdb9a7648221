/*
 * Holds one process-wide pointer to the installed picker source and hands out a built-in default
 * whenever that pointer is null.
 */
#include "VrnDspObjPickerSource.h"

#include "VrnDspBindingsHost.h"
#include "vp.h"

namespace
{

VrnDspObjPickerSource *&InstalledSource()
{
    static VrnDspObjPickerSource *source = nullptr;
    return source;
}

constexpr uint32_t kWidgetKindBits = 0xff000000u;

} // namespace

bool VrnDspObjPickerSource::ParamAcceptsObject(uint32_t Type, const VrnDspPickerObject &Object) const
{
    const int kernelType = Object.GetKernelType();
    // Any other type would make the shift count below negative or wider than the word, which is
    // undefined.
    if (kernelType < 1 || kernelType > 32)
        return false;
    if ((Type & (1u << (kernelType - 1))) != 0)
        return true;
    // A numeric object also passes when any of bits 24 to 31 is set, even if its own type bit is
    // clear.
    return kernelType == VP_OBJ_NUMERIC && (Type & kWidgetKindBits) != 0;
}

bool VrnDspObjPickerSource::IsFunctionRegistered(const std::string &StringId) const
{
    VrnDspMdlrFunctionRegistry *registry = VrnDspGetMdlrFunctionRegistry();
    return registry != nullptr && registry->FindByStrId(StringId.c_str()) != nullptr;
}

VrnDspObjPickerSource &VrnDspGetObjPickerSource()
{
    static VrnDspObjPickerSource defaults;
    VrnDspObjPickerSource *source = InstalledSource();
    return source != nullptr ? *source : defaults;
}

void VrnDspSetObjPickerSource(VrnDspObjPickerSource *Source)
{
    InstalledSource() = Source;
}
