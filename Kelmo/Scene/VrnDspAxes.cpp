// The axes object: one of the axes variants, scaled and shown as the axes
// settings say.
#include "VrnDB.h"
#include "geom.h"

void VrnDBClass::UpdateAxes()
{
    const int index = AxesSettings.VariantIndex;
    if (index < 0 || static_cast<size_t>(index) >= AxesVariants.size() ||
        AxesVariants[static_cast<size_t>(index)] == nullptr)
        return;
    Axes = AxesVariants[static_cast<size_t>(index)].get();
    VornHmgnMatType scale;
    MatGenMatUnifScale(AxesSettings.Scale, scale);
    Axes->SetMatrix(scale, false);
    PropagateVisibility(Axes, AxesSettings.Visible != 0);
}
