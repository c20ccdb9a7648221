// The renderers' 4 x 4 float matrices: stored row by row for column vectors
// (translation in elements 3, 7 and 11). The kernel's matrices are doubles
// for row vectors (translation in the last row), that is the transpose; so
// is OpenGL's column-major layout.
#ifndef KELMO_RENDER_MATRIX_UTIL_H
#define KELMO_RENDER_MATRIX_UTIL_H

#include "misc.h"

namespace gr
{

inline void SetIdentity(float M[16])
{
    for (int i = 0; i < 16; i++)
        M[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

inline void Transpose(const float M[16], float Out[16])
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            Out[c * 4 + r] = M[r * 4 + c];
}

// Out = A B (Out may not alias A or B).
inline void Multiply(const float A[16], const float B[16], float Out[16])
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            double sum = 0.0;
            for (int k = 0; k < 4; k++)
                sum += static_cast<double>(A[r * 4 + k]) * B[k * 4 + c];
            Out[r * 4 + c] = static_cast<float>(sum);
        }
}

inline void FromKernelMatrix(const VornHmgnMatType K, float Out[16])
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            Out[r * 4 + c] = static_cast<float>(K[c][r]);
}

inline void ToKernelMatrix(const float M[16], VornHmgnMatType Out)
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            Out[c][r] = M[r * 4 + c];
}

// M applied to the point (x, y, z, 1).
inline void TransformPoint(const float M[16], const double P[3], double Out[3])
{
    for (int r = 0; r < 3; r++)
        Out[r] = M[r * 4] * P[0] + M[r * 4 + 1] * P[1] + M[r * 4 + 2] * P[2] + M[r * 4 + 3];
}

} // namespace gr

#endif
