// VPOBJLoadFile and its defaults: parses the file as it is read, reads the
// material libraries it names, and builds the kernel objects.
#include <memory>
#include <string>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/input_file.h"
#include "prsr/formats/obj/obj_builder.h"
#include "prsr/formats/obj/obj_materials.h"
#include "prsr/formats/obj/obj_parser.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace {

constexpr const char *kCaller = "VPOBJLoadFile";

void ReportRead(const char *FileName, const vorn::prsr::formats::obj::Model &M)
{
    size_t faces = 0, lines = 0, points = 0;
    for (const auto &g : M.Groups) {
        faces += g.Faces.size();
        lines += g.Lines.size();
        points += g.Points.size();
    }
    VornInformationMsgPrintf("%s: \"%s\": %zu vertices, %zu faces, %zu lines, %zu points\n",
                             kCaller, FileName, M.Positions.size(), faces, lines, points);
}

} // namespace

extern "C" {

// Messages on, groups merged, a fully transparent material kept opaque, no
// forced smoothing.
VPOBJLoadParamsStruct VPOBJLoadDfltParams = {1, 0, 1, 0};

void VPOBJLoadFileSetDefaultParameters(int Messages, int SplitGroups, int IgnoreFullTransp,
                                       int ForceSmoothing)
{
    VPOBJLoadDfltParams = {Messages, SplitGroups, IgnoreFullTransp, ForceSmoothing};
}

VPObjectStruct *VPOBJLoadFile(const char *FileName, const VPOBJLoadParamsStruct *Params)
try {
    using namespace vorn::prsr;
    using namespace vorn::prsr::formats;
    ClearFileError();
    const VPOBJLoadParamsStruct params = Params != nullptr ? *Params : VPOBJLoadDfltParams;
    return Guarded(kCaller, FileName, static_cast<VPObjectStruct *>(nullptr),
                   [&]() -> VPObjectStruct * {
        std::string problem;
        std::unique_ptr<InputFile> in = InputFile::Open(FileName, problem);
        if (in == nullptr) {
            ReportFileError(std::string(kCaller) + ": " + problem + "\n");
            return nullptr;
        }
        obj::Model model;
        const obj::ParseResult parsed = obj::ParseObjFile(*in, FileName, kCaller, model);
        in.reset();
        if (!parsed.Ok)
            return nullptr;
        obj::MaterialTable materials;
        if (!obj::LoadMaterialLibraries(model.MaterialLibraries, FileName, kCaller,
                                        params.Messages != 0, materials))
            return nullptr;
        obj::BuildOptions options;
        options.SplitGroups = params.SplitGroups != 0;
        options.IgnoreFullTransp = params.IgnoreFullTransp != 0;
        options.ForceSmoothing = params.ForceSmoothing != 0;
        options.Messages = params.Messages != 0;
        options.Caller = kCaller;
        options.FileName = FileName;
        VPObjectStruct *objects = obj::BuildObjects(model, materials, options);
        if (objects != nullptr && params.Messages) {
            ReportRead(FileName, model);
            if (!parsed.Skipped.empty())
                VornWarningMsgPrintf("%s: \"%s\": statements skipped: %s\n", kCaller, FileName,
                                     parsed.Skipped.c_str());
        }
        return objects;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
