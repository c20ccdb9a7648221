// The script line that applies a GUI transformation to an object: readable
// factors (rx, sc, trans, ...) when the matrix decomposes into rotations, a
// scale and a translation, else the raw matrix.
#include <cmath>
#include <string>

#include "VornInterpEntry.h"
#include "VrnDspFormat.h"
#include "geom.h"

namespace {

constexpr double kRadToDeg = 57.29577951308232;
constexpr double kScaleEps = 1e-5;

std::string AxisOrVector(const char *const AxisNames[3], const char *VectorName,
                         const double V[3], double Neutral)
{
    int count = 0, axis = 0;
    for (int i = 0; i < 3; ++i)
        if (V[i] != Neutral) {
            ++count;
            axis = i;
        }
    if (count == 0)
        return "";
    if (count == 1)
        return VrnDspFormatText(" * %s( %lg )", AxisNames[axis], V[axis]);
    return VrnDspFormatText(" * %s( vector( %lg, %lg, %lg ))", VectorName, V[0], V[1], V[2]);
}

// Whether the scale is written at all: the overall factor differs from 1.
bool WritesScale(VornHmgnMatType Mat)
{
    return std::fabs(MatScaleFactorMatrix(Mat) - 1) >= kScaleEps;
}

std::string ScaleFactor(const double Scale[3])
{
    int count = 0;
    for (int i = 0; i < 3; ++i)
        count += Scale[i] != 1;
    if (count >= 2 && std::fabs(Scale[0] - Scale[1]) < kScaleEps &&
        std::fabs(Scale[0] - Scale[2]) < kScaleEps)
        return VrnDspFormatText(" * sc( %lg )", Scale[0]);
    static const char *const kAxes[3] = {"sx", "sy", "sz"};
    return AxisOrVector(kAxes, "scale", Scale, 1);
}

// The factors apply rotations, then the scale, then the translation; that
// reproduces only matrices built in this order (no shear, no scale applied
// after a rotation, no projective part). Anything else is written whole.
bool FactorsRebuild(VornHmgnMatType Mat, const double Angles[3], const double Scale[3],
                    bool WithScale, const double Trans[3])
{
    constexpr double kRebuildEps = 1e-4;
    VornHmgnMatType rebuilt, factor;
    MatGenMatRotX1(Angles[0], rebuilt);
    MatGenMatRotY1(Angles[1], factor);
    MatMultTwo4by4(rebuilt, rebuilt, factor);
    MatGenMatRotZ1(Angles[2], factor);
    MatMultTwo4by4(rebuilt, rebuilt, factor);
    if (WithScale) {
        MatGenMatScale(Scale[0], Scale[1], Scale[2], factor);
        MatMultTwo4by4(rebuilt, rebuilt, factor);
    }
    MatGenMatTrans(Trans[0], Trans[1], Trans[2], factor);
    MatMultTwo4by4(rebuilt, rebuilt, factor);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(rebuilt[i][j] - Mat[i][j]) >
                kRebuildEps * std::fmax(1, std::fabs(Mat[i][j])))
                return false;
    return true;
}

std::string HomoMatLine(const char *Name, VornHmgnMatType Mat)
{
    std::string line = VrnDspFormatText("%s = %s * homomat( list( ", Name, Name);
    for (int row = 0; row < 4; ++row)
        line += VrnDspFormatText("%slist(%lg, %lg, %lg, %lg)", row > 0 ? ", " : "",
                                 Mat[row][0], Mat[row][1], Mat[row][2], Mat[row][3]);
    return line + "));\n";
}

} // namespace

std::string VornInterpGenTransformLine(const char *Name, VornHmgnMatType Mat)
{
    double scale[3], trans[3], angles[3];
    VornHmgnMatType rotation;
    bool withScale = WritesScale(Mat);
    if (!GMMatrixToTransform(Mat, scale, rotation, trans) ||
        !GMQuatMatrixToAngles(rotation, angles) ||
        !FactorsRebuild(Mat, angles, scale, withScale, trans))
        return HomoMatLine(Name, Mat);

    std::string factors;
    static const char *const kRotations[3] = {"rx", "ry", "rz"};
    for (int i = 0; i < 3; ++i)
        if (angles[i] != 0)
            factors += VrnDspFormatText(" * %s( %lg )", kRotations[i], angles[i] * kRadToDeg);
    if (withScale)
        factors += ScaleFactor(scale);
    static const char *const kTranslations[3] = {"tx", "ty", "tz"};
    factors += AxisOrVector(kTranslations, "trans", trans, 0);
    return VrnDspFormatText("%s = %s%s;\n", Name, Name, factors.c_str());
}
