// Where the orientation icon sits: the matrix that puts the axes, turned like
// the view, at a corner of the window. Pure functions of the view, tested
// alone.
#ifndef KELMO_DLL_AXES_ICON_CORNER_H
#define KELMO_DLL_AXES_ICON_CORNER_H

#include "misc.h"

// The corner's direction by the "Location" choice: 0 top left (-1, 1, 0),
// 1 top right, 2 bottom left, 3 bottom right; any other as top left.
void AxesIconCornerVec(int Location, double Corner[3]);

// The window's share of its larger side: A = W / max(W, H), B = H / max(W, H)
// (1 and 1 for a window of no size).
void AxesIconWindowShares(int Width, int Height, double *A, double *B);

// The uniform scale that makes the larger of the axes' X and Y extents Size;
// 1 when an extent is zero (nothing to scale by).
double AxesIconScale(double Size, double ExtentX, double ExtentY);

// The axes origin's place on the screen: Size inside the corner,
// ((A - Size) Corner[0], (B - Size) Corner[1], 0).
void AxesIconTranslation(double A, double B, double Size, const double Corner[3], double T[3]);

// What the matrix is made from: the view matrix and (for a perspective view)
// the projection matrix in row-vector form, the eye-to-target distance.
struct AxesIconView {
    double A = 1, B = 1;
    VornHmgnMatType ViewMat = {};
    bool Perspective = false;
    double Distance = 1;
    VornHmgnMatType ProjMat = {};
};

// The object matrix (row vectors: the view's rotation, the scale, the
// translation, for a perspective view the inverse projection, then the
// screen-to-view scaling and the inverse view). False when the view or the
// projection has no inverse.
bool AxesIconMatrix(const AxesIconView &View, double Scale, double Size, const double Corner[3],
                    VornHmgnMatType M);

#endif
