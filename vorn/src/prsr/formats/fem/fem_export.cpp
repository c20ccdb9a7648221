// Building and reducing the mesh that a finite-element file holds.
#include "prsr/formats/fem/fem_export.h"

#include <algorithm>

#include "prsr/formats/fem/mesh_builder.h"
#include "prsr/formats/format_support.h"
#include "misc.h"
#include "prsr/read_errors.h"

namespace vorn::prsr::formats::fem
{

namespace
{

// Point elements are dropped first when they are not asked for. Otherwise, without MixedElements,
// only elements of TopDimension stay: in a mesh of hexahedra, quads and lines, just the hexahedra.
bool Wanted(const Element &E, const ExportRequest &Request, int TopDimension)
{
    if (E.Kind == ElementKind::Point && !Request.PointElements)
        return false;
    return Request.MixedElements || DimensionOf(E.Kind) == TopDimension;
}

// Keeps the wanted elements; renumbers nodes and groups densely in order.
void Reduce(const ExportRequest &Request, Mesh &M)
{
    // Points that will be dropped do not count towards the top dimension. The value stays -1 when
    // nothing is left to count.
    int top = -1;
    for (const Element &e : M.Elements)
        if (e.Kind != ElementKind::Point || Request.PointElements)
            top = std::max(top, DimensionOf(e.Kind));
    // Both tables map old indices to new ones, with -1 for an entry not yet used by a kept
    // element. New numbers follow first use: if the first kept element is a line on nodes 5 and 2,
    // they become nodes 0 and 1.
    std::vector<int> nodeIndex(M.Nodes.size(), -1), groupIndex(M.Groups.size(), -1);
    Mesh reduced;
    for (const Element &e : M.Elements) {
        if (!Wanted(e, Request, top))
            continue;
        Element kept = e;
        // Only the first NodesOf(e.Kind) slots hold node indices, so the rest of the array must
        // not be used as an index.
        for (int k = 0; k < NodesOf(e.Kind); ++k) {
            // A reference, so that the number assigned below is remembered for later elements
            // sharing this node.
            int &index = nodeIndex[static_cast<size_t>(e.Nodes[static_cast<size_t>(k)])];
            if (index < 0) {
                index = static_cast<int>(reduced.Nodes.size());
                reduced.Nodes.push_back(
                    M.Nodes[static_cast<size_t>(e.Nodes[static_cast<size_t>(k)])]);
            }
            kept.Nodes[static_cast<size_t>(k)] = index;
        }
        int &group = groupIndex[static_cast<size_t>(e.Group)];
        if (group < 0) {
            group = static_cast<int>(reduced.Groups.size());
            reduced.Groups.push_back(M.Groups[static_cast<size_t>(e.Group)]);
        }
        kept.Group = group;
        reduced.Elements.push_back(kept);
    }
    // M is replaced only after the loop, because the loop still reads the old nodes, groups and
    // elements from it.
    M = std::move(reduced);
}

} // namespace

// The format and the file name are checked before the possibly long sampling starts. Building,
// formatting and writing then run inside Guarded, and the counts are reported only once the file
// has been written.
bool SaveMeshFile(const ExportRequest &Request, const char *RealFormat, bool Messages,
                  const MeshTextFunc &Text)
{
    const char *caller = Request.Sampling.Caller;
    std::string realFormat;
    if (!CheckRealFormat(RealFormat, caller, realFormat))
        return false;
    if (Request.FileName == nullptr || Request.FileName[0] == '\0') {
        ReportFileError(std::string(caller) + ": no file name\n");
        return false;
    }
    return Guarded(caller, Request.FileName, false, [&] {
        Mesh mesh;
        if (!BuildExportMesh(Request, mesh) ||
            !WriteWholeFile(Request.FileName, caller, Text(mesh, realFormat)))
            return false;
        if (Messages)
            VornInformationMsgPrintf("%s: %zu nodes and %zu elements written to \"%s\"\n",
                                     caller, mesh.Nodes.size(), mesh.Elements.size(),
                                     Request.FileName);
        return true;
    });
}

bool BuildExportMesh(const ExportRequest &Request, Mesh &Out)
{
    // The builder adds to the mesh it is given, so anything left in Out from an earlier use has to
    // go first.
    Out = Mesh();
    MeshBuilder builder(Request.Sampling, Out);
    if (!builder.AddObject(Request.Obj))
        return false;
    Reduce(Request, Out);
    // Tested after Reduce, since an object made only of points gives elements that the request may
    // then filter out.
    if (Out.Elements.empty()) {
        ReportFileError(std::string(Request.Sampling.Caller) + ": nothing to write to \"" +
                        (Request.FileName != nullptr ? Request.FileName : "") +
                        "\": the object has no curves, surfaces, volumes or polygons\n");
        return false;
    }
    return true;
}

// A group with a line and a triangle gets 2. One without elements keeps the initial 0, the same
// value as a group of points.
std::vector<int> GroupDimensions(const Mesh &M)
{
    std::vector<int> dimensions(M.Groups.size(), 0);
    for (const Element &e : M.Elements) {
        int &d = dimensions[static_cast<size_t>(e.Group)];
        d = std::max(d, DimensionOf(e.Kind));
    }
    return dimensions;
}

void AppendNodeLines(std::string &Text, const Mesh &M, const std::string &RealFormat,
                     const char *Separator)
{
    for (size_t n = 0; n < M.Nodes.size(); ++n) {
        // Indices are 0-based in memory and 1-based in the file. AppendElementNodes adds the same
        // 1, and the two must stay in step.
        Text += std::to_string(n + 1);
        for (double c : M.Nodes[n]) {
            Text += Separator;
            Text += FormatReal(RealFormat, c);
        }
        Text += '\n';
    }
}

// Writes neither the element's own number nor a line end; both are left to the caller. A triangle
// on nodes 0, 3 and 4 with the separator ", " gives ", 1, 4, 5".
void AppendElementNodes(std::string &Text, const Element &E, const char *Separator)
{
    for (int n = 0; n < NodesOf(E.Kind); ++n) {
        Text += Separator;
        Text += std::to_string(E.Nodes[static_cast<size_t>(n)] + 1);
    }
}

} // namespace vorn::prsr::formats::fem
