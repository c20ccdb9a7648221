// What either sand-art panel records of a drop before making it: the mask,
// the operation, the height scale and the colour, and with a colour set the
// white the mask's pixels start from (5 bytes each).
#ifndef SAND_ART_DROP_RECORD_H
#define SAND_ART_DROP_RECORD_H

#include <cstring>

#include "VrnDspBasicDefs.h"

template <class Record, class Mask, class Data> void SandArtStartRecord(Record &R, Mask *M, const Data &D)
{
    R.Mask = M;
    R.OpType = D.OpType;
    R.HeightScale = static_cast<float>(D.SandArtParams[2]);
    R.Color = D.MaskColor;
    if (D.MaskColor.IsSet && M->GetYRes() >= 0) {
        const size_t pixels = static_cast<size_t>(M->GetXRes() + 1) * static_cast<size_t>(M->GetYRes() + 1);
        R.DropColors.resize(5 * pixels);
        const VrnDspRGBColorStruct white(255, 255, 255, 0, 1);
        for (size_t i = 0; i < pixels; i++)
            std::memcpy(R.DropColors.data() + 5 * i, &white, 5);
    }
}

#endif
