// Turns an object (lists walked) into the nodes and elements of a Mesh:
// curves into lines, surfaces into quads or triangles, trivariates into
// hexahedra, sampled per (Bezier) piece on a regular grid; trimmed surfaces
// and models keep the cells whose centre their loops keep; polygon objects
// give their polygons, polylines and points. Every leaf object is a group.
#ifndef VORN_PRSR_FORMATS_FEM_MESH_BUILDER_H
#define VORN_PRSR_FORMATS_FEM_MESH_BUILDER_H

#include <array>

#include "prsr/formats/fem/fem_mesh.h"
#include "prsr/formats/fem/node_merger.h"
#include "vp.h"

namespace vorn::prsr::formats::fem
{

class TrimDomain;

class MeshBuilder
{
  public:
    MeshBuilder(const SamplingOptions &Options, Mesh &Out);

    // False when a freeform cannot be sampled (reported); what was added
    // before stays in the mesh.
    bool AddObject(const VPObjectStruct *Obj);

  private:
    bool AddLeaf(const VPObjectStruct *Obj);

    // freeform_elements.cpp
    bool AddCurve(const CagdCrvStruct *Crv);
    bool AddSurface(const CagdSrfStruct *Srf, const TrimDomain *Domain);
    bool AddTrivariate(const TrivTVStruct *TV);
    bool AddTrimmedSurface(const TrimSrfStruct *TrimSrf);
    bool AddModel(const MdlModelStruct *Model);
    bool AddVModel(const VMdlVModelStruct *VModel);

    // poly_elements.cpp
    void AddPolyObject(const VPObjectStruct *Obj);
    void AddPolygon(const VPPolygonStruct *Pl);
    void AddStrip(const VPPolygonStruct *Pl);
    void AddPolyline(const VPPolygonStruct *Pl);
    bool AddConverted(const VPObjectStruct *Obj);

    // Elements of the current group; collapsed elements (nodes merged into
    // one another) lose the repeated nodes or, left without area, are dropped.
    int Node(const std::array<double, 3> &P) { return merger_.Add(P); }
    void AddPoint(int A);
    void AddLine(int A, int B);
    void AddTriangle(int A, int B, int C);
    // A, B, C, D counter-clockwise about the face's normal.
    void AddQuad(int A, int B, int C, int D);
    // Corners in the order of the formats' eight-node brick (bottom face,
    // then top face); turned over when its volume comes out negative. A
    // brick whose nodes merged becomes a wedge (one face collapsed to an
    // edge) or the tetrahedra of it that keep a volume; no element keeps a
    // repeated node.
    void AddHexahedron(std::array<int, 8> Corners);
    void AddTetrahedron(int A, int B, int C, int D);
    // Triangles A B C and D E F, A-D, B-E and C-F the edges between them.
    void AddWedge(std::array<int, 6> Corners);
    double Volume6(int A, int B, int C, int D) const;

    SamplingOptions options_;
    Mesh &mesh_;
    NodeMerger merger_;
    int group_ = -1;
};

} // namespace vorn::prsr::formats::fem

#endif
