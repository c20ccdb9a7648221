// What the MSH and INP writers share: the mesh of an object reduced to what
// the file is to hold, and the checks and reports around it.
#ifndef VORN_PRSR_FORMATS_FEM_FEM_EXPORT_H
#define VORN_PRSR_FORMATS_FEM_FEM_EXPORT_H

#include <functional>
#include <string>
#include <vector>

#include "prsr/formats/fem/fem_mesh.h"
#include "vp.h"

namespace vorn::prsr::formats::fem
{

struct ExportRequest {
    const VPObjectStruct *Obj = nullptr;
    const char *FileName = nullptr;
    SamplingOptions Sampling;  // Sampling.Caller names the writer in reports
    bool MixedElements = true; // else only the elements of the highest dimension
    bool PointElements = true; // else point elements are left out
};

// The text of a file holding the mesh, reals printed in the checked format.
using MeshTextFunc = std::function<std::string(const Mesh &M, const std::string &RealFormat)>;

// The save both writers run: the real format (null: the default) and the file
// name checked, the mesh built, its text written whole, and with Messages the
// counts reported. False, reported, at the first step that fails.
bool SaveMeshFile(const ExportRequest &Request, const char *RealFormat, bool Messages,
                  const MeshTextFunc &Text);

// The mesh to write: elements filtered as asked, nodes that no element uses
// dropped, groups without elements dropped, everything renumbered in order.
// False, reported, when the object cannot be sampled or leaves nothing to write.
bool BuildExportMesh(const ExportRequest &Request, Mesh &Out);

// The highest dimension among a group's elements, per group.
std::vector<int> GroupDimensions(const Mesh &M);

// One line per node: its number from 1, then its coordinates in RealFormat,
// each after Separator.
void AppendNodeLines(std::string &Text, const Mesh &M, const std::string &RealFormat,
                     const char *Separator);
// An element's node numbers (from 1), each after Separator.
void AppendElementNodes(std::string &Text, const Element &E, const char *Separator);

} // namespace vorn::prsr::formats::fem

#endif
