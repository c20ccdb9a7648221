// VPInpSaveFile: Abaqus input. One *NODE block, then per group (source
// object) one *ELEMENT block per element type, the group's elements in the
// element set named after the object. Point elements have no Abaqus type
// here and are left out.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "misc.h"
#include "prsr/formats/fem/fem_export.h"
#include "prsr/formats/format_support.h"
#include "prsr/read_errors.h"
#include "vp_formats.h"
#include "common/exception_guard.h"

namespace
{

using namespace vorn::prsr::formats;
using namespace vorn::prsr::formats::fem;

constexpr const char *kCaller = "VPInpSaveFile";
constexpr size_t kMaxLabel = 80; // Abaqus label length
// Gives the order of the blocks within a group, and the position in this array is also the slot
// number used in InpText. Point is absent, so a point element would match no slot and not be
// written.
constexpr ElementKind kBlockOrder[] = {ElementKind::Line,        ElementKind::Triangle,
                                       ElementKind::Quad,        ElementKind::Tetrahedron,
                                       ElementKind::Wedge,       ElementKind::Hexahedron};

// The empty result is for points only, and InpText asks only for the kinds in kBlockOrder.
const char *InpType(ElementKind Kind)
{
    switch (Kind) {
    case ElementKind::Line:
        return "T3D2";
    case ElementKind::Triangle:
        return "S3";
    case ElementKind::Quad:
        return "S4";
    case ElementKind::Tetrahedron:
        return "C3D4";
    case ElementKind::Wedge:
        return "C3D6";
    case ElementKind::Hexahedron:
        return "C3D8";
    case ElementKind::Point:
        break;
    }
    return "";
}

// An Abaqus label: a letter first, then letters, digits and underscores.
std::string ElsetName(const std::string &Name, size_t GroupIndex)
{
    // Other characters become underscores, and a name not starting with a letter gets an E in
    // front: "2nd part" turns into "E2nd_part". An unnamed group at index 2 becomes "Object3". The
    // cast to unsigned char is needed because isalnum is undefined for negative values.
    std::string out;
    for (char c : Name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    if (out.empty())
        out = "Object" + std::to_string(GroupIndex + 1);
    else if (!std::isalpha(static_cast<unsigned char>(out[0])))
        out = "E" + out;
    // The cut comes last so that an added E counts towards the limit too.
    if (out.size() > kMaxLabel)
        out.resize(kMaxLabel);
    return out;
}

// A heading line must not read as a keyword or a comment.
std::string Heading(const VPObjectStruct *Obj)
{
    std::string name = Obj != nullptr ? VPGetObjectName(Obj) : "";
    // Line breaks become spaces first, so the heading stays on one line whatever the name holds.
    // Leading asterisks are then removed, and a name made only of them falls back to the plain
    // heading.
    for (char &c : name)
        if (c == '\n' || c == '\r')
            c = ' ';
    while (!name.empty() && name[0] == '*')
        name.erase(0, 1);
    return name.empty() ? "Finite-element mesh" : "Finite-element mesh of " + name;
}

// Writes the nodes, sorts the element indices into blocks, then prints the blocks group by group.
// Obj is needed only for the heading.
std::string InpText(const VPObjectStruct *Obj, const Mesh &M, const std::string &RealFormat)
{
    std::string text = "*HEADING\n" + Heading(Obj) + "\n*NODE\n";
    AppendNodeLines(text, M, RealFormat, ", ");
    // Element indices by group and type, so that each block is written whole.
    const size_t kinds = std::size(kBlockOrder);
    // One flat table with six slots per group: quads are slot 2 of their group, so those of group
    // 2 are in block 2 * 6 + 2 = 14. Within a block the elements keep their mesh order.
    std::vector<std::vector<size_t>> blocks(M.Groups.size() * kinds);
    for (size_t e = 0; e < M.Elements.size(); ++e)
        for (size_t k = 0; k < kinds; ++k)
            if (M.Elements[e].Kind == kBlockOrder[k])
                blocks[static_cast<size_t>(M.Elements[e].Group) * kinds + k].push_back(e);
    // Runs on through all blocks and groups, so element numbers are unique in the file. It is
    // raised before printing, which makes the first one 1.
    size_t label = 0;
    for (size_t g = 0; g < M.Groups.size(); ++g) {
        const std::string elset = ElsetName(M.Groups[g].Name, g);
        for (size_t k = 0; k < kinds; ++k) {
            const std::vector<size_t> &block = blocks[g * kinds + k];
            // A keyword line is written only when element lines follow it.
            if (block.empty())
                continue;
            text += std::string("*ELEMENT, TYPE=") + InpType(kBlockOrder[k]) + ", ELSET=" + elset +
                    "\n";
            for (size_t e : block) {
                text += std::to_string(++label);
                AppendElementNodes(text, M.Elements[e], ", ");
                text += "\n";
            }
        }
    }
    return text;
}

// Used when the caller passes no parameters. Fields not set here stay zero, so Messages is off.
VPInpSaveParamsStruct DefaultInpParams()
{
    VPInpSaveParamsStruct p{};
    p.USamples = p.VSamples = p.WSamples = 2;
    p.Tolerance = 1e-3;
    p.BezierOnly = 1;
    return p;
}

} // namespace

VornBType VPInpSaveFile(const VPObjectStruct *Obj, const char *FileName,
                        const VPInpSaveParamsStruct *Params)
try {
    vorn::prsr::ClearFileError();
    // Works on a copy, so the given and the default parameters take the same path from here on.
    const VPInpSaveParamsStruct p = Params != nullptr ? *Params : DefaultInpParams();
    // The format's buffer is meant to be terminated; one that is not is refused.
    const size_t formatLength = strnlen(p.RealFormat, sizeof p.RealFormat);
    if (formatLength == sizeof p.RealFormat) {
        vorn::prsr::ReportFileError(std::string(kCaller) +
                                    ": the real number format is not terminated\n");
        return FALSE;
    }
    // MixedElements keeps its default of true, so lines, surface cells and solids can all appear
    // in one file.
    ExportRequest request;
    request.Obj = Obj;
    request.FileName = FileName;
    request.Sampling.Samples[0] = p.USamples;
    request.Sampling.Samples[1] = p.VSamples;
    request.Sampling.Samples[2] = p.WSamples;
    request.Sampling.Tolerance = p.Tolerance;
    request.Sampling.BezierOnly = p.BezierOnly != 0;
    request.Sampling.Quads = true;
    request.Sampling.Caller = kCaller;
    // Has Reduce drop the point elements along with nodes used by nothing else, so the node block
    // holds no leftovers. An object made only of points is then reported as having nothing to
    // write.
    request.PointElements = false;
    // SaveMeshFile hands over only the mesh and the checked format, so the object for the heading
    // is captured here.
    const auto text = [Obj](const Mesh &M, const std::string &RealFormat) {
        return InpText(Obj, M, RealFormat);
    };
    // The temporary string holding the format lives until the whole call has returned, so the
    // pointer stays valid throughout the save.
    return SaveMeshFile(request, std::string(p.RealFormat, formatLength).c_str(), p.Messages != 0,
                        text)
               ? TRUE
               : FALSE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
