// The values the grid and shadow panel derives from its record: the scale
// snapping step, and what its "All" controls show (the mean of the three
// plane positions and of the three plane or shadow colours).
#ifndef VRN_DSP_GRID_SHADOW_VALUES_H
#define VRN_DSP_GRID_SHADOW_VALUES_H

#include "VrnDspSettingsRecords.h"

// Factor to the power 1 / Steps: Steps steps of this size gain Factor.
// 0 when Factor is not above 0 or Steps is below 1.
double VrnDspGridScaleStep(double Factor, int Steps);

// Red, green and blue each the integer mean of the three colours'; alpha 0
// and the colour marked defined, as a colour the user chose.
VrnDspRGBColorStruct VrnDspMeanColour(const VrnDspRGBColorStruct &A, const VrnDspRGBColorStruct &B,
                                    const VrnDspRGBColorStruct &C);

// The mean of the XY, YZ and XZ plane positions.
double VrnDspMeanPlanePosition(const VrnDspGridShadowPropsStruct &Props);

#endif
