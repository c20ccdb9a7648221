// Scaling and translation of a curve's control points in place.
#include "cagd.h"
#include "cagd/crv_util.h"

using namespace vorn::cagd;

namespace
{

// Applies p -> p * Scale[j] + Trans[j] to each Euclidean coordinate (a
// rational point's stored w*x becomes w*(x*s + t)).
void ScaleMove(CagdCrvStruct *Crv, const double *Scale, double Uniform, const double *Trans)
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const int len = Crv->Length;
    for (int j = 1; j <= coords && j <= 3; ++j) {
        const double s = Scale != nullptr ? Scale[j - 1] : Uniform;
        const double t = Trans != nullptr ? Trans[j - 1] : 0.0;
        double *coord = Crv->Points[j];
        for (int i = 0; i < len; ++i) {
            const double w = rational ? Crv->Points[0][i] : 1.0;
            coord[i] = coord[i] * s + t * w;
        }
    }
    for (int j = 4; j <= coords; ++j)
        for (int i = 0; i < len; ++i)
            Crv->Points[j][i] *= Scale != nullptr ? 1.0 : Uniform;
}

} // namespace

extern "C" {

void CagdCrvScale(CagdCrvStruct *Crv, const double *Scale)
{
    if (Scale == nullptr || !CheckCrvFast(Crv))
        return;
    ScaleMove(Crv, Scale, 1.0, nullptr);
}

void CagdCrvTransform(CagdCrvStruct *Crv, const double *Translate, double Scale)
{
    if (!CheckCrvFast(Crv))
        return;
    ScaleMove(Crv, nullptr, Scale, Translate);
}

} // extern "C"
