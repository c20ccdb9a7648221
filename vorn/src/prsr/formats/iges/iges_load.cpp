// The IGES entry points: the reader's defaults and VPIgesLoadFile.
#include <new>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/iges/iges_reader.h"
#include "prsr/read_errors.h"

using namespace vorn::prsr;
using namespace vorn::prsr::formats;
using namespace vorn::prsr::formats::iges;

namespace {

constexpr const char *kCaller = "VPIgesLoadFile";

size_t CountMembers(const VPObjectStruct *List)
{
    size_t count = 0;
    while (VPListObjectGet(List, static_cast<int>(count)) != nullptr)
        ++count;
    return count;
}

} // namespace

extern "C" {

// Groups are flattened and parameter-space trimming curves preferred unless
// the caller asks otherwise; messages are off by default.
VPIgesLoadParamsStruct VPIgesLoadDfltParams = {0, 0, 1, 0, 1, 0};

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

VPObjectStruct *VPIgesLoadFile(const char *FileName, const VPIgesLoadParamsStruct *Params)
{
    ClearFileError();
    const VPIgesLoadParamsStruct &params = Params != nullptr ? *Params : VPIgesLoadDfltParams;
    std::string bytes;
    if (!ReadWholeFile(FileName, kCaller, bytes))
        return nullptr;
    LoadOptions options;
    options.ClipTrimmedSrfs = params.ClipTrimmedSrfs != 0;
    options.DumpAll = params.DumpAll != 0;
    options.IgnoreGrouping = params.IgnoreGrouping != 0;
    options.ConvertApprox = params.ConvertApprox != 0;
    options.ParamTrimCrvs = params.ParamTrimCrvs != 0;
    options.Messages = params.Messages != 0;
    try {
        const IgesSections sections = SplitSections(bytes);
        const GlobalInfo global = ReadGlobal(sections);
        IgesReader reader(sections, global, options, FileName);
        OwnedObject result = reader.ReadAll();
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
    } catch (const std::bad_alloc &) {
        ReportFileError(std::string(kCaller) + ": " + FileName + ": not enough memory\n");
    }
    return nullptr;
}

} // extern "C"
