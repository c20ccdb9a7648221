// VPMshSaveFile: Gmsh MSH 2.2 ASCII. Every group (source object) is one
// physical group and one elementary entity, tag = its position from 1; named
// groups are listed in $PhysicalNames.
#include <string>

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

constexpr const char *kCaller = "VPMshSaveFile";

// Gives the element type numbers of the MSH format. They do not follow the node count: the
// six-node wedge is 6 and the eight-node brick is 5.
int MshType(ElementKind Kind)
{
    switch (Kind) {
    case ElementKind::Point:
        return 15;
    case ElementKind::Line:
        return 1;
    case ElementKind::Triangle:
        return 2;
    case ElementKind::Quad:
        return 3;
    case ElementKind::Tetrahedron:
        return 4;
    case ElementKind::Wedge:
        return 6;
    case ElementKind::Hexahedron:
        return 5;
    }
    // Reached only by a value outside the kinds listed above.
    return 0;
}

// A name inside the quotes of $PhysicalNames: no quote, no line break.
std::string QuotableName(const std::string &Name)
{
    // Works on a copy, so the group keeps its name in the mesh; a"b is written as a_b.
    std::string out = Name;
    for (char &c : out)
        if (c == '"' || c == '\n' || c == '\r')
            c = '_';
    return out;
}

std::string MshText(const Mesh &M, const std::string &RealFormat)
{
    // Version 2.2, then 0 for ASCII and 8 for the size of a double.
    std::string text = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n";
    const std::vector<int> dimensions = GroupDimensions(M);
    // The section opens with its number of entries, so the named groups are counted first; with
    // none, the section is left out.
    int named = 0;
    for (const Group &g : M.Groups)
        named += g.Name.empty() ? 0 : 1;
    if (named > 0) {
        text += "$PhysicalNames\n" + std::to_string(named) + "\n";
        // Unnamed groups are skipped but keep their number: names on the first and third group
        // give tags 1 and 3. The element lines derive their tags the same way, which is what ties
        // the two sections together.
        for (size_t g = 0; g < M.Groups.size(); ++g)
            if (!M.Groups[g].Name.empty())
                text += std::to_string(dimensions[g]) + " " + std::to_string(g + 1) + " \"" +
                        QuotableName(M.Groups[g].Name) + "\"\n";
        text += "$EndPhysicalNames\n";
    }
    text += "$Nodes\n" + std::to_string(M.Nodes.size()) + "\n";
    AppendNodeLines(text, M, RealFormat, " ");
    text += "$EndNodes\n$Elements\n" + std::to_string(M.Elements.size()) + "\n";
    for (size_t e = 0; e < M.Elements.size(); ++e) {
        const Element &element = M.Elements[e];
        const std::string tag = std::to_string(element.Group + 1);
        // The 2 announces two tags, physical and elementary, both the group's number. A triangle
        // that is the second element, in the first group, starts with "2 2 2 1 1", and its nodes
        // follow.
        text += std::to_string(e + 1) + " " + std::to_string(MshType(element.Kind)) + " 2 " + tag +
                " " + tag;
        AppendElementNodes(text, element, " ");
        text += "\n";
    }
    text += "$EndElements\n";
    return text;
}

VPMshSaveParamsStruct DefaultMshParams()
{
    // Value initialisation zeroes the fields not set below, Messages among them, so the defaults
    // ask for no messages.
    VPMshSaveParamsStruct p{};
    p.USamples = p.VSamples = p.WSamples = 2;
    p.Tolerance = 1e-3;
    p.BezierOnly = 1;
    p.RealFormat = nullptr;
    p.MixedElements = 1;
    p.Quads = 1;
    return p;
}

} // namespace

VornBType VPMshSaveFile(const VPObjectStruct *Obj, const char *FileName,
                        const VPMshSaveParamsStruct *Params)
try {
    // Clears the file error before any work, so that one left by an earlier call is not taken for
    // this one's.
    vorn::prsr::ClearFileError();
    const VPMshSaveParamsStruct p = Params != nullptr ? *Params : DefaultMshParams();
    ExportRequest request;
    request.Obj = Obj;
    request.FileName = FileName;
    request.Sampling.Samples[0] = p.USamples;
    request.Sampling.Samples[1] = p.VSamples;
    request.Sampling.Samples[2] = p.WSamples;
    request.Sampling.Tolerance = p.Tolerance;
    request.Sampling.BezierOnly = p.BezierOnly != 0;
    request.Sampling.Quads = p.Quads != 0;
    request.Sampling.Caller = kCaller;
    request.MixedElements = p.MixedElements != 0;
    // MshText is handed over as the function that turns the mesh into text; this function only
    // translates the parameters.
    return SaveMeshFile(request, p.RealFormat, p.Messages != 0, MshText) ? TRUE : FALSE;
} catch (...) {
    // Exceptions end here and are reported rather than passed to the caller, who gets a zero
    // result.
    vorn::ReportEscapingException(__func__);
    return {};
}
