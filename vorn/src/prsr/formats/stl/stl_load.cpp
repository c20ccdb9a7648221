// VPSTLLoadFile and its defaults.
#include <string>
#include <vector>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/input_file.h"
#include "prsr/formats/stl/stl_readers.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

using namespace vorn::prsr;
using namespace vorn::prsr::formats;
using namespace vorn::prsr::formats::stl;

// Text, little-endian, as the file says, quiet: a caller that retries with the
// other form gets the failure from VPHasError without a report on screen.
VPSTLLoadParamsStruct VPSTLLoadDfltParams = {0, 0, 0, 0};

void VPSTLLoadFileSetDefaultParameters(int BinarySTL, int EndianSwap, int NormalFlip, int Messages)
{
    VPSTLLoadDfltParams.BinarySTL = BinarySTL;
    VPSTLLoadDfltParams.EndianSwap = EndianSwap;
    VPSTLLoadDfltParams.NormalFlip = NormalFlip;
    VPSTLLoadDfltParams.Messages = Messages;
}

namespace {

// A text file of several solids gives a list of their objects; of one, the
// object itself. Solids without triangles are left out.
VPObjectStruct *TextResult(std::vector<OwnedObject> &Solids)
{
    std::vector<OwnedObject> kept;
    for (OwnedObject &solid : Solids)
        if (solid->U.Pl != nullptr)
            kept.push_back(std::move(solid));
    if (kept.size() == 1)
        return kept.front().release();
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    if (list == nullptr)
        return nullptr;
    for (OwnedObject &solid : kept)
        VPListObjectAppend(list, solid.release());
    return list;
}

VPObjectStruct *Load(const char *FileName, const VPSTLLoadParamsStruct &Params)
{
    const LoadReport report{FileName, Params.Messages != 0};
    std::string problem;
    std::unique_ptr<InputFile> in = InputFile::Open(FileName, problem);
    if (in == nullptr) {
        SetFileError(std::string(kLoadCaller) + ": " + problem + "\n", Params.Messages != 0);
        return nullptr;
    }
    const long long size = in->ContentSize();
    const char *head = nullptr;
    const size_t headSize = in->Peek(head, kBinaryPreambleSize);
    // The binary flag forces the binary form; otherwise the file's own
    // layout decides, so that binary files load on the ordinary path.
    const bool binary = Params.BinarySTL != 0 ||
                        LooksBinary(std::string_view(head, headSize), size, Params.EndianSwap != 0);

    long triangles = 0;
    OwnedObject result;
    if (binary) {
        if (!ReadBinaryStl(*in, size, report, Params.EndianSwap != 0, Params.NormalFlip != 0,
                           result, triangles))
            return nullptr;
    } else {
        std::vector<OwnedObject> solids;
        if (!ReadTextStl(*in, report, Params.NormalFlip != 0, solids, triangles))
            return nullptr;
        if (triangles == 0) {
            report.Fail("holds no triangles");
            return nullptr;
        }
        result.reset(TextResult(solids));
        if (result == nullptr) {
            report.Fail("not enough memory for the list of solids");
            return nullptr;
        }
    }
    if (Params.Messages)
        VornInformationMsgPrintf("%s: read %ld triangles from the %s file \"%s\".\n", kLoadCaller,
                                 triangles, binary ? "binary" : "text", FileName);
    return result.release();
}

} // namespace

VPObjectStruct *VPSTLLoadFile(const char *FileName, const VPSTLLoadParamsStruct *Params)
try {
    ClearFileError();
    const VPSTLLoadParamsStruct params = Params != nullptr ? *Params : VPSTLLoadDfltParams;
    return Guarded(kLoadCaller, FileName, static_cast<VPObjectStruct *>(nullptr),
                   [&] { return Load(FileName, params); });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
