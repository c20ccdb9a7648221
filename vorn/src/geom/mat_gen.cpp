// Generation of the elementary matrices. Row-vector convention: a point
// transforms as [x y z 1] * M, so translation sits in row 3 and a rotation's
// rows are the images of the axes.
#include "geom.h"
#include "common/exception_guard.h"

#include <cmath>
#include <cstring>

extern "C" {

void MatGenUnitMat(VornHmgnMatType Mat)
try {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            Mat[i][j] = i == j ? 1.0 : 0.0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VornBType MatIsUnitMatrix(VornHmgnMatType Mat, double Eps)
try {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            if (std::fabs(Mat[i][j] - (i == j ? 1.0 : 0.0)) > Eps)
                return FALSE;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void MatGenMatTrans(double Tx, double Ty, double Tz, VornHmgnMatType Mat)
try {
    MatGenUnitMat(Mat);
    Mat[3][0] = Tx;
    Mat[3][1] = Ty;
    Mat[3][2] = Tz;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatGenMatUnifScale(double Scale, VornHmgnMatType Mat)
try {
    MatGenMatScale(Scale, Scale, Scale, Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatGenMatScale(double Sx, double Sy, double Sz, VornHmgnMatType Mat)
try {
    MatGenUnitMat(Mat);
    Mat[0][0] = Sx;
    Mat[1][1] = Sy;
    Mat[2][2] = Sz;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Counter-clockwise when looking down the axis toward the origin: +X takes
// Y to Z, +Y takes Z to X, +Z takes X to Y.
void MatGenMatRotX(double CosTeta, double SinTeta, VornHmgnMatType Mat)
try {
    MatGenUnitMat(Mat);
    Mat[1][1] = CosTeta;
    Mat[1][2] = SinTeta;
    Mat[2][1] = -SinTeta;
    Mat[2][2] = CosTeta;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatGenMatRotY(double CosTeta, double SinTeta, VornHmgnMatType Mat)
try {
    MatGenUnitMat(Mat);
    Mat[0][0] = CosTeta;
    Mat[0][2] = -SinTeta;
    Mat[2][0] = SinTeta;
    Mat[2][2] = CosTeta;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatGenMatRotZ(double CosTeta, double SinTeta, VornHmgnMatType Mat)
try {
    MatGenUnitMat(Mat);
    Mat[0][0] = CosTeta;
    Mat[0][1] = SinTeta;
    Mat[1][0] = -SinTeta;
    Mat[1][1] = CosTeta;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatGenMatRotX1(double Teta, VornHmgnMatType Mat)
try {
    MatGenMatRotX(std::cos(Teta), std::sin(Teta), Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatGenMatRotY1(double Teta, VornHmgnMatType Mat)
try {
    MatGenMatRotY(std::cos(Teta), std::sin(Teta), Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatGenMatRotZ1(double Teta, VornHmgnMatType Mat)
try {
    MatGenMatRotZ(std::cos(Teta), std::sin(Teta), Mat);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MatCopy(VornHmgnMatType Dst, VornHmgnMatType Src)
{
    if (Dst != Src)
        std::memmove(Dst, Src, sizeof(VornHmgnMatType));
}

} // extern "C"
