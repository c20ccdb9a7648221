// VPSTLSaveFile: one file of all the polygon objects, or one file each.
#include <string>
#include <vector>

#include "misc.h"
#include "prsr/formats/format_support.h"
#include "prsr/formats/stl/stl_writer.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

using namespace vorn::prsr;
using namespace vorn::prsr::formats;
using namespace vorn::prsr::formats::stl;

namespace {

// FileName without a final ".stl" (any case).
std::string BaseName(const std::string &FileName)
{
    static const std::string extension = ".stl";
    // A shorter name cannot end in the extension, and the unsigned subtraction below would wrap
    // around.
    if (FileName.size() < extension.size())
        return FileName;
    const size_t at = FileName.size() - extension.size();
    for (size_t i = 0; i < extension.size(); ++i) {
        // Lowers a copy of the character, so the part that is returned keeps its case: "Part.STL"
        // gives "Part".
        char c = FileName[at + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i])
            return FileName;
    }
    return FileName.substr(0, at);
}

// Encodes the whole file in memory before writing, so a solid list refused for its triangle count
// does not touch the file on disk.
bool WriteSolids(const std::string &FileName, const std::vector<SolidTriangles> &Solids,
                 const VPSTLSaveParamsStruct &Params, const std::string &RealFormat)
{
    std::string bytes;
    if (!Params.BinarySTL) {
        bytes = EncodeText(Solids, RealFormat);
    } else if (!EncodeBinary(Solids, Params.EndianSwap != 0, bytes)) {
        ReportFileError(std::string(kSaveCaller) + ": \"" + FileName +
                        "\": too many triangles for a binary STL file\n");
        return false;
    }
    return WriteWholeFile(FileName.c_str(), kSaveCaller, bytes);
}

// Collects the triangles of all polygon leaves before the first write, so an object with nothing
// to write creates no file. Errors are reported whatever Messages says; the flag controls only the
// information lines.
VornBType Save(const VPObjectStruct *Obj, VornHmgnMatType Mat, const char *FileName,
               const VPSTLSaveParamsStruct &params)
{
    if (FileName == nullptr || FileName[0] == '\0' || Obj == nullptr) {
        ReportFileError(std::string(kSaveCaller) + ": " +
                        (Obj == nullptr ? "no object to write\n" : "no file name\n"));
        return FALSE;
    }
    std::string realFormat;
    // Binary output has no formatted numbers, so RealFormat is checked for text only, and
    // realFormat stays empty for binary.
    if (!params.BinarySTL && !CheckRealFormat(params.RealFormat, kSaveCaller, realFormat))
        return FALSE;

    std::vector<SolidTriangles> solids;
    int skipped = 0;
    long triangles = 0, dropped = 0;
    for (const OwnedObject &leaf : CollectPolyObjects(Obj, Mat)) {
        if (!VP_IS_POLYGON_OBJ(leaf.get())) {
            ++skipped;
            continue;
        }
        SolidTriangles solid{VPGetObjectName(leaf.get()),
                             PolygonObjectTriangles(leaf.get(), params.ReverseOrientation != 0,
                                                    params.RegularTriangles != 0, dropped)};
        // Left out before the solids are counted, so a leaf without triangles makes no empty solid
        // and uses up no file number. Of two leaves with one empty, the other is saved under the
        // caller's own file name.
        if (solid.Triangles.empty())
            continue;
        triangles += static_cast<long>(solid.Triangles.size());
        solids.push_back(std::move(solid));
    }
    if (skipped > 0 && params.Messages)
        VornInformationMsgPrintf("%s: %d polyline or point list object(s) skipped: STL holds "
                                 "triangles only.\n",
                                 kSaveCaller, skipped);
    if (solids.empty()) {
        ReportFileError(std::string(kSaveCaller) + ": \"" + FileName +
                        "\": nothing to write, the object has no polygons\n");
        return FALSE;
    }

    // One object, even with MultipleObjects, keeps the name the caller chose.
    const bool separateFiles = params.MultipleObjects && solids.size() > 1;
    if (separateFiles) {
        const std::string base = BaseName(FileName);
        // Two solids and "part.stl" give "part1.stl" and "part2.stl". A failed write ends the
        // loop, and the files written before it stay on disk.
        for (size_t i = 0; i < solids.size(); ++i) {
            const std::string name = base + std::to_string(i + 1) + ".stl";
            std::vector<SolidTriangles> one;
            // Moved, not copied, as the triangles can be large. The vector keeps its length, so
            // solids.size() still gives the object count for the message below; the triangle total
            // was summed earlier for the same reason.
            one.push_back(std::move(solids[i]));
            if (!WriteSolids(name, one, params, realFormat))
                return FALSE;
        }
    } else if (!WriteSolids(FileName, solids, params, realFormat)) {
        return FALSE;
    }
    if (params.Messages)
        VornInformationMsgPrintf("%s: wrote %ld triangles of %zu object(s) to \"%s\"%s; %ld "
                                 "of no area left out.\n",
                                 kSaveCaller, triangles, solids.size(), FileName,
                                 separateFiles ? " (one file each, numbered)" : "", dropped);
    return TRUE;
}

} // namespace

// Clears the previous call's error first, so that what is recorded afterwards belongs to this
// save. A null Params selects the static defaults; otherwise the caller's struct is used in place,
// by reference, and must stay unchanged during the call.
VornBType VPSTLSaveFile(const VPObjectStruct *Obj, VornHmgnMatType Mat, const char *FileName,
                        const VPSTLSaveParamsStruct *Params)
try {
    ClearFileError();
    static const VPSTLSaveParamsStruct kDefaults = {0, 0, 0, 0, 0, 0, nullptr, 0, 0};
    const VPSTLSaveParamsStruct &params = Params != nullptr ? *Params : kDefaults;
    return Guarded(kSaveCaller, FileName, static_cast<VornBType>(FALSE),
                   [&] { return Save(Obj, Mat, FileName, params); });
} catch (...) {
    // Catches what is thrown outside Guarded or gets past it, so that no exception leaves this
    // function.
    vorn::ReportEscapingException(__func__);
    return {};
}
