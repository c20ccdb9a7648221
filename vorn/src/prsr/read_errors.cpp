// The pending data-file error and VPHasError.
#include "prsr/read_errors.h"

#include <mutex>

#include "vp.h"

namespace vorn::prsr {

namespace {

std::mutex ErrorGuard;
std::string PendingError;
bool HavePendingError = false;

} // namespace

void ClearFileError()
{
    std::lock_guard<std::mutex> lock(ErrorGuard);
    HavePendingError = false;
    PendingError.clear();
}

void SetFileError(const std::string &Message, bool Report)
{
    {
        std::lock_guard<std::mutex> lock(ErrorGuard);
        PendingError = Message;
        HavePendingError = true;
    }
    if (Report)
        VornFatalErrorPrintf("%s", Message.c_str());
}

void ReportFileError(const std::string &Message)
{
    SetFileError(Message, true);
}

void ReportFormatError(const char *Source, const std::string &Where, const std::string &What)
{
    ReportFileError(std::string(Source != nullptr ? Source : "(input)") + ", " + Where + ": " +
                    What + "\n");
}

} // namespace vorn::prsr

extern "C" const char *VPHasError(void)
{
    using namespace vorn::prsr;
    std::lock_guard<std::mutex> lock(ErrorGuard);
    return HavePendingError ? PendingError.c_str() : nullptr;
}
