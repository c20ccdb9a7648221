// The IGES entry points: the reader's defaults and VPIgesLoadFile.
#include <memory>
#include <string>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/input_file.h"
#include "prsr/formats/iges/iges_reader.h"
#include "prsr/read_errors.h"
#include "common/exception_guard.h"

using namespace vorn::prsr;
using namespace vorn::prsr::formats;
using namespace vorn::prsr::formats::iges;

namespace {

constexpr const char *kCaller = "VPIgesLoadFile";

// Probes indexes from 0 upwards, so the first null ends the count.
size_t CountMembers(const VPObjectStruct *List)
{
    size_t count = 0;
    while (VPListObjectGet(List, static_cast<int>(count)) != nullptr)
        ++count;
    return count;
}

// Returns an object the caller owns, or null once the failure has been reported. Only IgesError is
// handled here; other exceptions pass on to the Guarded call in VPIgesLoadFile.
VPObjectStruct *Load(const char *FileName, const VPIgesLoadParamsStruct &Params)
{
    std::string problem;
    std::unique_ptr<InputFile> in = InputFile::Open(FileName, problem);
    if (in == nullptr) {
        ReportFileError(std::string(kCaller) + ": " + problem + "\n");
        return nullptr;
    }
    LoadOptions options;
    options.ClipTrimmedSrfs = Params.ClipTrimmedSrfs != 0;
    options.DumpAll = Params.DumpAll != 0;
    options.IgnoreGrouping = Params.IgnoreGrouping != 0;
    options.ConvertApprox = Params.ConvertApprox != 0;
    options.ParamTrimCrvs = Params.ParamTrimCrvs != 0;
    options.Messages = Params.Messages != 0;
    try {
        const IgesSections sections = SplitSections(*in);
        // The input is let go before any entity is read, so the code below must work from sections
        // alone.
        in.reset();
        // Comes before the reader is built because the parameter records can only be split with
        // the delimiters found here.
        const GlobalInfo global = ReadGlobal(sections);
        IgesReader reader(sections, global, options, FileName);
        if (sections.TrailingBytes)
            reader.Note("bytes after the Terminate record were ignored");
        // result owns the object while the messages are built, so an exception there frees it;
        // release() at the end hands it to the caller.
        OwnedObject result = reader.ReadAll();
        // Said even without messages (then as information, for the log): a
        // file that reads as less than it holds should not pass unnoticed.
        const std::string skipped = reader.SkippedSummary();
        if (!skipped.empty()) {
            const std::string line = std::string(kCaller) + ": " + FileName + ": " + skipped + "\n";
            if (options.Messages)
                VornWarningMsg(line.c_str());
            else
                VornInformationMsg(line.c_str());
        }
        if (options.Messages)
            VornInformationMsgPrintf("%s: read %zu objects of %zu entities from \"%s\" (units %s)\n",
                                     kCaller, CountMembers(result.get()),
                                     sections.Entries.size(), FileName, global.UnitsName.c_str());
        return result.release();
    } catch (const IgesError &error) {
        if (error.Line > 0)
            ReportLineError(kCaller, FileName, error.Line, error.What);
        else
            ReportFileError(std::string(kCaller) + ": " + FileName + ": " + error.What + "\n");
    }
    return nullptr;
}

} // namespace

extern "C" {

// Groups are flattened and parameter-space trimming curves preferred unless
// the caller asks otherwise; messages are off by default.
VPIgesLoadParamsStruct VPIgesLoadDfltParams = {0, 0, 1, 0, 1, 0};

// Replaces all six defaults at once, for later calls that pass no Params. A load already under way
// keeps the copy it took at its start.
void VPIgesLoadFileSetDefaultParameters(int ClipTrimmedSrfs, int DumpAll, int IgnoreGrouping,
                                        int ConvertApprox, int ParamTrimCrvs, int Messages)
{
    VPIgesLoadDfltParams.ClipTrimmedSrfs = ClipTrimmedSrfs;
    VPIgesLoadDfltParams.DumpAll = DumpAll;
    VPIgesLoadDfltParams.IgnoreGrouping = IgnoreGrouping;
    VPIgesLoadDfltParams.ConvertApprox = ConvertApprox;
    VPIgesLoadDfltParams.ParamTrimCrvs = ParamTrimCrvs;
    VPIgesLoadDfltParams.Messages = Messages;
}

// The function-level try also covers the lines outside Guarded, since no exception may cross into
// C callers; the catch returns null, the same result as a failed load.
VPObjectStruct *VPIgesLoadFile(const char *FileName, const VPIgesLoadParamsStruct *Params)
try {
    ClearFileError();
    const VPIgesLoadParamsStruct params = Params != nullptr ? *Params : VPIgesLoadDfltParams;
    return Guarded(kCaller, FileName, static_cast<VPObjectStruct *>(nullptr),
                   [&] { return Load(FileName, params); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
