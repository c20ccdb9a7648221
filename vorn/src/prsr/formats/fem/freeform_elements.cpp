// Curves, surfaces, trivariates and the records made of them as elements:
// every (Bezier) piece sampled on its regular grid, cells become elements.
#include <string>
#include <vector>

#include "misc.h"
#include "prsr/formats/fem/mesh_builder.h"
#include "prsr/formats/fem/spline_sampler.h"
#include "prsr/formats/fem/trim_domain.h"
#include "prsr/read_errors.h"

namespace vorn::prsr::formats::fem
{

namespace
{

// Grid points of one piece beyond which the sample counts are refused rather
// than exhausting memory.
constexpr double kMaxPointsPerPiece = double(1 << 22);

// Checks the size of the sampling grid before any piece is made, then splits the spline. The Add
// methods for curves, surfaces and trivariates all pass through here before they sample.
bool PiecesOf(const tensor::Spline &S, const SamplingOptions &Options,
              std::vector<SplinePiece> &Pieces)
{
    // In doubles: three large counts would overflow any integer.
    double points = 1;
    // Only the directions the spline has are multiplied, so a curve is not refused for a large V
    // or W count. The limit is 4194304 points: 161 samples in each of three directions give
    // 4173281 and pass, 162 give 4251528 and are refused.
    for (int d = 0; d < S.Dims; ++d)
        points *= Options.Samples[d];
    if (points > kMaxPointsPerPiece) {
        ReportFileError(std::string(Options.Caller) + ": " + std::to_string(Options.Samples[0]) +
                        " x " + std::to_string(Options.Samples[1]) + " x " +
                        std::to_string(Options.Samples[2]) + " samples per piece are too many\n");
        return false;
    }
    return SplitIntoPieces(S, Options.BezierOnly, Pieces);
}

} // namespace

// Joins the sampled points of each piece into a chain of lines, so a grid of 5 points gives 4
// lines. Adjacent pieces are sampled separately and connect because Node merges points closer than
// the tolerance.
bool MeshBuilder::AddCurve(const CagdCrvStruct *Crv)
{
    tensor::Spline spline;
    std::vector<SplinePiece> pieces;
    if (!SplineOfCurve(Crv, spline) || !PiecesOf(spline, options_, pieces))
        return false;
    SampleGrid grid;
    for (const SplinePiece &piece : pieces) {
        SampleOnGrid(piece, options_.Samples, grid);
        // Each line reuses the end node of the one before it, so the first point has to be turned
        // into a node ahead of the loop.
        int previous = Node(grid.Points[0]);
        for (size_t i = 1; i < grid.Points.size(); ++i) {
            const int current = Node(grid.Points[i]);
            AddLine(previous, current);
            previous = current;
        }
    }
    return true;
}

// Domain may be null, and then every cell is kept. Otherwise it must describe the same parameter
// space as Srf, because cells are tested by their parameter values.
bool MeshBuilder::AddSurface(const CagdSrfStruct *Srf, const TrimDomain *Domain)
{
    tensor::Spline spline;
    std::vector<SplinePiece> pieces;
    if (!SplineOfSurface(Srf, spline) || !PiecesOf(spline, options_, pieces))
        return false;
    SampleGrid grid;
    std::vector<int> nodes;
    for (const SplinePiece &piece : pieces) {
        SampleOnGrid(piece, options_.Samples, grid);
        // Nodes only for the corners of kept cells, so that trimmed-away parts
        // leave none behind.
        nodes.assign(grid.Points.size(), -1);
        // Creates a node the first time a kept cell asks for it and returns the stored index
        // afterwards. The -1 entries are reset for each piece, as grid indices start again with
        // each one.
        const auto node = [&](int I, int J) {
            const size_t k = static_cast<size_t>(grid.Index(I, J, 0));
            if (nodes[k] < 0)
                nodes[k] = Node(grid.Points[k]);
            return nodes[k];
        };
        // These are references into the grid, which the next SampleOnGrid call refills, so they
        // are taken anew for each piece.
        const std::vector<double> &us = grid.Params[0], &vs = grid.Params[1];
        for (int j = 0; j + 1 < grid.Counts[1]; ++j)
            for (int i = 0; i + 1 < grid.Counts[0]; ++i) {
                // A cell is kept or dropped whole, by its centre: one spanning u 0.25 to 0.5 and v
                // 0 to 0.25 is tested at (0.375, 0.125). The trimmed border therefore follows the
                // cell edges in steps, and more samples make it finer.
                const size_t i0 = static_cast<size_t>(i), j0 = static_cast<size_t>(j);
                if (Domain != nullptr &&
                    !Domain->Keeps(0.5 * (us[i0] + us[i0 + 1]), 0.5 * (vs[j0] + vs[j0 + 1])))
                    continue;
                // Counter-clockwise in (u, v): the element follows Su x Sv.
                AddQuad(node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1));
            }
    }
    return true;
}

// Samples each piece on a three-way grid and makes one hexahedron per cell, so a grid of 3 by 3 by
// 3 points gives 8 of them.
bool MeshBuilder::AddTrivariate(const TrivTVStruct *TV)
{
    tensor::Spline spline;
    std::vector<SplinePiece> pieces;
    if (!SplineOfTrivariate(TV, spline) || !PiecesOf(spline, options_, pieces))
        return false;
    SampleGrid grid;
    std::vector<int> nodes;
    for (const SplinePiece &piece : pieces) {
        SampleOnGrid(piece, options_.Samples, grid);
        nodes.resize(grid.Points.size());
        // No cell is skipped here, so every grid point is used and can become a node at once,
        // unlike in AddSurface.
        for (size_t k = 0; k < grid.Points.size(); ++k)
            nodes[k] = Node(grid.Points[k]);
        const auto node = [&](int I, int J, int K) {
            return nodes[static_cast<size_t>(grid.Index(I, J, K))];
        };
        // The corners go round the face at k and then in the same order round the face at k + 1,
        // so corner n + 4 lies across from corner n. Changing this order would twist or invert the
        // elements.
        for (int k = 0; k + 1 < grid.Counts[2]; ++k)
            for (int j = 0; j + 1 < grid.Counts[1]; ++j)
                for (int i = 0; i + 1 < grid.Counts[0]; ++i)
                    AddHexahedron({node(i, j, k), node(i + 1, j, k), node(i + 1, j + 1, k),
                                   node(i, j + 1, k), node(i, j, k + 1), node(i + 1, j, k + 1),
                                   node(i + 1, j + 1, k + 1), node(i, j + 1, k + 1)});
    }
    return true;
}

// Trimming is handled by building the domain first and letting AddSurface skip the cells outside
// it. The surface pointer is checked beforehand because AddSurface is given it directly.
bool MeshBuilder::AddTrimmedSurface(const TrimSrfStruct *TrimSrf)
{
    if (TrimSrf->Srf == nullptr) {
        VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
        return false;
    }
    TrimDomain domain;
    // The surface is sampled only if the domain could be built. The domain is a local passed by
    // address, so it must outlive the AddSurface call.
    return domain.BuildFor(TrimSrf) && AddSurface(TrimSrf->Srf, &domain);
}

bool MeshBuilder::AddModel(const MdlModelStruct *Model)
{
    // Each surface gets its own domain, since trimming belongs to one surface. The first failure
    // ends the walk, and elements added so far stay in the mesh; BuildExportMesh then returns
    // false, so SaveMeshFile does not write them.
    for (const MdlTrimSrfStruct *srf = Model->TrimSrfList; srf != nullptr; srf = srf->Pnext) {
        if (srf->Srf == nullptr) {
            VornCagdFatalError(CAGD_ERR_UNDEF_SRF);
            return false;
        }
        TrimDomain domain;
        if (!domain.BuildFor(srf) || !AddSurface(srf->Srf, &domain))
            return false;
    }
    return true;
}

bool MeshBuilder::AddVModel(const VMdlVModelStruct *VModel)
{
    // A volume element without a trivariate is passed over, whereas a trimmed surface without its
    // surface is an error. An empty list adds nothing and still succeeds.
    for (const VMdlVolumeElementStruct *ve = VModel->VolElements; ve != nullptr; ve = ve->Pnext)
        if (ve->TV != nullptr && !AddTrivariate(ve->TV))
            return false;
    return true;
}

} // namespace vorn::prsr::formats::fem
