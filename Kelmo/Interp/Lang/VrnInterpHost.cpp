// The default host (does nothing) and the installed one.
#include "VrnInterpHost.h"

#include <cctype>
#include <cstdio>

#include "vp.h"

namespace
{

VrnInterpHost DefaultHost;
// Null stands for DefaultHost; VrnInterpGetHost makes that choice on each call.
VrnInterpHost *InstalledHost = nullptr;

constexpr const char *kIdMark = "_@";
constexpr size_t kIdDigits = 6;

} // namespace

// The id of a name that ends in "_@" and six digits, else -1.
int VrnInterpHost::NameId(const std::string &Name) const
{
    // The last mark counts, and the length test demands exactly six characters after it:
    // "A_@000012" gives 12, while "A_@12" gives -1.
    size_t mark = Name.rfind(kIdMark);
    if (mark == std::string::npos || Name.size() != mark + 2 + kIdDigits)
        return -1;
    int id = 0;
    for (size_t i = mark + 2; i < Name.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(Name[i])))
            return -1;
        id = id * 10 + (Name[i] - '0');
    }
    return id;
}

std::string VrnInterpHost::MakeUniqueName(const std::string &Name)
{
    char suffix[16];
    // The modulo holds the number to six digits, the form NameId accepts. The first name made from
    // "A" is "A_@000001".
    std::snprintf(suffix, sizeof suffix, "%s%06d", kIdMark, ++UniqueNameCounter % 1000000);
    return Name + suffix;
}

void VrnInterpHost::InsertResultObject(VPObjectStruct *Obj)
{
    // Ownership has passed to the host, and with no scene to keep the object it is freed.
    VPFreeObject(Obj);
}

std::string VrnInterpHost::DescribeObject(const VPObjectStruct *Obj)
{
    char *text = VPObjectToString(Obj, 0);
    std::string description = text != nullptr ? text : "";
    VornFree(text);
    return description;
}

VrnInterpHost &VrnInterpGetHost()
{
    return InstalledHost != nullptr ? *InstalledHost : DefaultHost;
}

void VrnInterpSetHost(VrnInterpHost *Host)
{
    InstalledHost = Host;
}
