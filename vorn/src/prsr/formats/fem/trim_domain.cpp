// The trimmed part of a surface's domain, from the tessellator's own trimming
// region (the loops sampled as uv polylines, even-odd rule).
#include "prsr/formats/fem/trim_domain.h"

#include "vg/trim_tess.h"

namespace vorn::prsr::formats::fem
{

namespace
{

// The loop sampling count handed to the tessellator (which takes twice as
// many points on each curved loop curve; linear ones at their breaks only):
// fine enough for a cell's centre to fall on the right side of a curved loop.
constexpr double kLoopSamples = 32.0;

} // namespace

struct TrimDomain::Loops {
    bool Trimmed = false;
    vg::TrimRegion Region;

    bool Build(const CagdSrfStruct *Srf, const std::vector<vg::UVLoop> &UVLoops)
    {
        Trimmed = !UVLoops.empty();
        if (!Trimmed)
            return true;
        vg::SrfEvaluator evaluator;
        return evaluator.Init(Srf) &&
               vg::BuildTrimRegion(evaluator, UVLoops, kLoopSamples, false, Region);
    }
};

TrimDomain::TrimDomain() : loops_(std::make_unique<Loops>()) {}
TrimDomain::~TrimDomain() = default;

bool TrimDomain::BuildFor(const TrimSrfStruct *TrimSrf)
{
    return loops_->Build(TrimSrf->Srf, vg::LoopsOfTrimSrf(TrimSrf));
}

bool TrimDomain::BuildFor(const MdlTrimSrfStruct *ModelSrf)
{
    return loops_->Build(ModelSrf->Srf, vg::LoopsOfModelSrf(ModelSrf));
}

bool TrimDomain::Keeps(double U, double V) const
{
    return !loops_->Trimmed || loops_->Region.Inside(U, V);
}

} // namespace vorn::prsr::formats::fem
