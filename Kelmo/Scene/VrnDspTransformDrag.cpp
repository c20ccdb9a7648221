// A drag on the transform controller: mouse motion turned into a rotation,
// scale or translation step, accumulated, snapped and reported.
#include <algorithm>
#include <cmath>
#include <string>

#include "VrnDB.h"
#include "VrnDspFormat.h"
#include "VrnDspSnapping.h"
#include "VrnDspTransformControl.h"
#include "geom.h"

// Amounts shown in the status line add 0.0: a snapped -0 reads as 0.

namespace
{

// A button going down (left, middle, right) and a button coming up.
constexpr int kButtonDownBits = 0x15;
constexpr int kButtonUpBits = 0x2a;
// Entries of the combined matrix that are smaller than this in size are moved out to it.
constexpr double kMinMatrixEntry = 1e-5;

} // namespace

// Builds h from the controller's world matrix, the view scale and the view, then maps the three
// unit axes through it. For each axis, components 0 and 1 tell how it runs across the screen and
// component 2 how it runs in depth. The result is one step, not a total; DragStep does the
// accumulating.
bool VrnDspTransCtrlStateStruct::DragToTransform(double Dx, double Dy, double DepthFactor,
                                                 double Sensitivity,
                                                 const VornHmgnMatType ViewMatrix, double ViewScale,
                                                 int *AxisCount, double Vector[3], double *Angle)
{
    VornHmgnMatType world, scaled, h;
    MatGenUnitMat(world);
    if (const VrnDspDbObjTransCtrlrClass *controller = Controller())
        controller->GetWorldMatrix(world);
    MatGenMatUnifScale(ViewScale, scaled);
    VornHmgnMatType view;
    std::copy(&ViewMatrix[0][0], &ViewMatrix[0][0] + 16, &view[0][0]);
    MatMultTwo4by4(scaled, scaled, view);
    MatMultTwo4by4(h, world, scaled);
    // The sign is kept, and an exact zero becomes -1e-5.
    for (auto &row : h)
        for (double &entry : row)
            if (std::fabs(entry) < kMinMatrixEntry)
                entry = entry > 0.0 ? kMinMatrixEntry : -kMinMatrixEntry;
    const double s = MatScaleFactorMatrix(h);
    static constexpr double kAxes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const bool set[3] = {AxisX, AxisY, AxisZ};
    double mapped[3][3];
    for (int a = 0; a < 3; a++)
        MatMultVecby4by4(mapped[a], kAxes[a], h);
    *AxisCount = static_cast<int>(set[0]) + static_cast<int>(set[1]) + static_cast<int>(set[2]);
    Dx *= Sensitivity;
    Dy *= Sensitivity;
    double v[3] = {0.0, 0.0, 0.0};
    switch (Mode) {
    // An axis is weighted by how far the motion runs across its screen direction. For an axis
    // pointing straight up with length 1, ten pixels to the right at sensitivity 1 give a weight
    // and an angle of 5, while motion along the axis gives no weight. The angle has no sign; the
    // direction of turning is carried by Vector.
    case kVrnDspTransformRotate:
        Dx /= 2.0;
        Dy /= 2.0;
        for (int a = 0; a < 3; a++)
            if (set[a])
                v[a] = Dx * mapped[a][1] - Dy * mapped[a][0];
        MatMultVecby4by4(Vector, v, world);
        *Angle = std::max(std::fabs(Dx), std::fabs(Dy));
        break;
    case kVrnDspTransformScale: {
        // Motion to the right or up enlarges. Ten pixels each way give 20 * 0.005 = 0.1, which
        // becomes the factor 1.1 once 1 is added below.
        for (int a = 0; a < 3; a++)
            if (set[a])
                v[a] = (Dx + Dy) * 0.005;
        MatMultVecby4by4(Vector, v, world);
        // Mapping through the world matrix also brings in its scale, which is divided out so that
        // an already enlarged object doesn't react more strongly.
        const double worldScale = MatScaleFactorMatrix(world);
        for (int a = 0; a < 3; a++)
            Vector[a] /= worldScale != 0.0 ? worldScale : 1.0;
        // The world rotation can spread the amounts unevenly over the axes; averaging keeps a
        // scale on all three uniform.
        if (*AxisCount == 3) {
            const double average = (Vector[0] + Vector[1] + Vector[2]) / 3.0;
            Vector[0] = Vector[1] = Vector[2] = average;
        }
        for (int a = 0; a < 3; a++)
            Vector[a] += 1.0;
        break;
    }
    case kVrnDspTransformTranslate: {
        double t = 1.0;
        // For a single axis, t is the part of its length seen on screen: a depth share of 0.6
        // leaves 0.8. With s and DepthFactor at 1, c is 0.64, so 8 pixels along that axis give 8 /
        // 0.64 * 0.8 = 10 units, which again cover 8 on screen.
        if (*AxisCount == 1)
            for (int a = 0; a < 3; a++)
                if (set[a]) {
                    const double share = mapped[a][2] / s;
                    t = std::sqrt(1.0 - std::min(1.0, share * share));
                }
        // The floor avoids a division by zero when the axis points straight at the viewer.
        const double c = std::max((t * s) * (t * s) * DepthFactor, 1e-14);
        Dx /= c;
        Dy /= c;
        for (int a = 0; a < 3; a++)
            if (set[a])
                v[a] = Dx * mapped[a][0] + Dy * mapped[a][1];
        MatMultVecby4by4(Vector, v, world);
        break;
    }
    default:
        return false;
    }
    return true;
}

// Raw and RawAngle hold the unsnapped totals, Applied and AppliedAngle the snapped ones. Vector
// and Angle come in as a step and go out as the difference between the new and the previous
// snapped total, so small motions add up until they reach the next snap position.
std::string VrnDspTransCtrlStateStruct::DragStep(int MouseEvent, int StepMode, bool LengthSnap,
                                                 double Vector[3], double *Angle)
{
    // A button-down event resets the totals and then goes on to handle its own step. Scaling
    // starts from 1 because its steps are multiplied; rotation keeps the first Vector as its
    // reference direction.
    if (MouseEvent & kButtonDownBits) {
        AppliedAngle = RawAngle = 0.0;
        for (int i = 0; i < 3; i++) {
            if (StepMode == kVrnDspTransformRotate) {
                Raw[i] = Vector[i];
                Applied[i] = 0.0;
            } else {
                Raw[i] = Applied[i] = StepMode == kVrnDspTransformScale ? 1.0 : 0.0;
            }
        }
    } else if (MouseEvent & kButtonUpBits) {
        return std::string();
    }
    const VrnDspGridShadowPropsStruct *snap =
        Database != nullptr && Database->GridShadowSettings.SnapToGrid ? &Database->GridShadowSettings
                                                                        : nullptr;
    static constexpr char kAxisNames[3] = {'X', 'Y', 'Z'};
    std::string text;
    switch (StepMode) {
    case kVrnDspTransformTranslate: {
        text = "Translate:";
        for (int i = 0; i < 3; i++)
            Raw[i] += Vector[i];
        double applied[3] = {Raw[0], Raw[1], Raw[2]};
        const double step = snap != nullptr ? snap->TranslationSnapStep : 0.0;
        // Length snapping keeps the direction and changes only the distance. If (3, 4, 0) with
        // length 5 snaps to 6, the result is (3.6, 4.8, 0).
        if (step != 0.0 && LengthSnap) {
            const double length = std::sqrt(GMVecDotProd(Raw, Raw));
            const double snapped = VrnDspSnapValue(length, step);
            text += VrnDspFormatText(" (%.4g)", snapped + 0.0);
            for (double &c : applied)
                c = length != 0.0 ? c * (snapped / length) : 0.0;
        } else if (step != 0.0) {
            for (double &c : applied)
                c = VrnDspSnapValue(c, step);
        }
        for (int i = 0; i < 3; i++) {
            Vector[i] = applied[i] - Applied[i];
            Applied[i] = applied[i];
            text += VrnDspFormatText(" %c = %.4g,", kAxisNames[i], Applied[i] + 0.0);
        }
        break;
    }
    case kVrnDspTransformScale: {
        text = "Scale:";
        const double g = snap != nullptr ? snap->ScaleSnapFactor : 0.0;
        // A factor of 1 has the logarithm 0 and would divide by zero below, so it counts as no
        // snapping.
        const bool snapping = g > 0.0 && g != 1.0;
        for (int i = 0; i < 3; i++) {
            Raw[i] = std::max(Raw[i] * Vector[i], kVrnDspMinScaleFactor);
            // Snaps to a whole power of g. With g = 2, a total of 3 has the exponent 1.585; adding
            // 0.5 and truncating gives 2, so 4 is applied. If 2 was applied before, the step
            // handed back is 2.
            const double applied =
                snapping ? std::exp(std::trunc(std::log(Raw[i]) / std::log(g) + 0.5) * std::log(g))
                         : Raw[i];
            Vector[i] = applied / Applied[i];
            Applied[i] = applied;
            text += VrnDspFormatText(" %c = %.4g,", kAxisNames[i], Applied[i]);
        }
        break;
    }
    case kVrnDspTransformRotate: {
        // The reference direction is still zero if the drag began without motion, so the first
        // later step supplies it.
        if (Raw[0] == 0.0 && Raw[1] == 0.0 && Raw[2] == 0.0)
            for (int i = 0; i < 3; i++)
                Raw[i] = Vector[i];
        // A step against the reference direction is turned round and its angle subtracted, so that
        // dragging back unwinds the same rotation instead of adding to it.
        if (GMVecDotProd(Vector, Raw) < 0.0) {
            for (int i = 0; i < 3; i++)
                Vector[i] = -Vector[i];
            RawAngle -= *Angle;
        } else {
            RawAngle += *Angle;
        }
        const double step = snap != nullptr ? snap->RotationSnapStep : 0.0;
        // With a step of 15, a total of 40 gives 3.17 after adding 0.5, truncated to 3, so 45 is
        // applied. If 30 was applied before, Angle returns 15.
        const double applied = step != 0.0 ? std::trunc(RawAngle / step + 0.5) * step : RawAngle;
        *Angle = applied - AppliedAngle;
        AppliedAngle = applied;
        text = VrnDspFormatText("Rotate: %.4g", AppliedAngle + 0.0);
        break;
    }
    default:
        return std::string();
    }
    if (!text.empty() && text.back() == ',')
        text.pop_back();
    VrnDspGetFrameHooks().StatusMessage(text.c_str());
    return text;
}
