// What the two tilers' tests check of a packing: it stays inside its box.
#ifndef TILES_WITHIN_SQUARE_H
#define TILES_WITHIN_SQUARE_H

#include <gtest/gtest.h>

#include "geom.h"

// Obj's bounding box lies within [-Half, Half] in x and in y.
inline void ExpectWithinSquare(const VPObjectStruct *Obj, double Half)
{
    GMBBBboxStruct box;
    GMBBComputeBboxObject(Obj, &box, false);
    for (int axis = 0; axis < 2; axis++) {
        EXPECT_GE(box.Min[axis], -Half - 1e-9) << axis;
        EXPECT_LE(box.Max[axis], Half + 1e-9) << axis;
    }
}

#endif
