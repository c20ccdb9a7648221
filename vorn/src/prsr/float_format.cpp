// The printf format used for reals in printed objects. Formats come from
// scripts, so one is accepted only when it holds exactly one conversion of a
// floating kind and nothing a printf could misuse.
#include "vp.h"

#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "prsr/vp_settings.h"
#include "common/exception_guard.h"

namespace {

constexpr const char *kDefaultFloatFormat = "%-16.14lg";
constexpr int kMaxFieldDigits = 2;

int SkipDigits(const char *&P)
{
    int count = 0;
    while (std::isdigit(static_cast<unsigned char>(*P))) {
        ++P;
        ++count;
    }
    return count;
}

// One directive after its '%': flags "-+ #0", a width and a precision of at
// most two digits each, an optional 'l', then one of e E f F g G.
bool IsFloatDirective(const char *&P)
{
    while (*P != '\0' && std::strchr("-+ #0", *P) != nullptr)
        ++P;
    if (SkipDigits(P) > kMaxFieldDigits)
        return false;
    if (*P == '.') {
        ++P;
        if (SkipDigits(P) > kMaxFieldDigits)
            return false;
    }
    if (*P == 'l')
        ++P;
    if (*P == '\0' || std::strchr("eEfFgG", *P) == nullptr)
        return false;
    ++P;
    return true;
}

} // namespace

bool vorn::IsValidFloatFormat(const char *Format)
{
    int conversions = 0;
    for (const char *p = Format; *p != '\0';) {
        if (*p++ != '%')
            continue;
        if (*p == '%') { // a literal percent sign
            ++p;
            continue;
        }
        if (!IsFloatDirective(p) || ++conversions > 1)
            return false;
    }
    return conversions == 1;
}

namespace {

// Two slots: the installed format and the one it replaced, so that the pointer
// a call returns stays valid until the next call.
std::mutex FormatLock;
std::string FormatSlots[2] = {kDefaultFloatFormat, kDefaultFloatFormat};
int CurrentSlot = 0;

} // namespace

namespace vorn {

const char *CurrentFloatFormat()
{
    std::lock_guard<std::mutex> lock(FormatLock);
    return FormatSlots[CurrentSlot].c_str();
}

} // namespace vorn

extern "C" {

const char *VPSetFloatFormat(const char *Format)
try {
    if (Format == nullptr || !vorn::IsValidFloatFormat(Format)) {
        VornWarningMsgPrintf("VPSetFloatFormat: invalid real number format \"%s\" ignored\n",
                             Format != nullptr ? Format : "(null)");
        return vorn::CurrentFloatFormat();
    }
    std::string installed = Format; // Format may be the slot about to be reused
    std::lock_guard<std::mutex> lock(FormatLock);
    int previous = CurrentSlot;
    CurrentSlot = 1 - CurrentSlot;
    FormatSlots[CurrentSlot] = std::move(installed);
    return FormatSlots[previous].c_str();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
