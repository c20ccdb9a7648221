// The feedback about the pointer: the hover and pick reports and the
// highlight. (The pick itself is the interaction object's.)
#include "GlHeaders.h"

#include <cmath>

#include "OglWindow.h"
#include "VrnDspFormat.h"
#include "VrnDspFrame.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspStatusBar.h"
#include "VrnDspUtf8Wx.h"

namespace
{

// A coordinate or parameter at or above this limit stands for "no value".
constexpr double kAbsentValue = 1e6;

// The first parameter alone decides; the second and third are tested later to tell how many there
// are.
bool HasParameters(const VrnDspPickRecordStruct &Record)
{
    return Record.Uvw[0] < kAbsentValue;
}

} // namespace

// Null and an unnamed object are treated alike: the first field is cleared and the second goes
// back to "Ready".
void VrnDspFrameClass::ReportHoverObject(VrnDspDbObjectClass *Object)
{
    const std::string name = Object != nullptr ? Object->GetName() : std::string();
    if (name.empty()) {
        SetStatusMessage("", 0);
        SetStatusMessage("Ready", 1);
        return;
    }
    SetStatusMessage(name, 1);
}

// The parameters present choose the form. With Uvw = {0.25, 1e6, 1e6} the third and second count
// as absent, so the text ends in "T = [0.250]"; with {0.25, 0.5, 1e6} it ends in "UV = [0.250,
// 0.500]". A polygon id above 0, say 7, adds "[7]" to the name in the UV form only.
std::string VrnDspPickPositionText(const VrnDspPickRecordStruct &Pick, const std::string &Name)
{
    const double *p = Pick.Point;
    const double *uvw = Pick.Uvw;
    // The distance from the origin is tested, not each coordinate, so a point 1e6 or more away
    // gives the name alone.
    if (std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) >= kAbsentValue)
        return Name;
    if (!HasParameters(Pick))
        return VrnDspFormatText("%s: XYZ = [%.4f, %.4f, %.4f]", Name.c_str(), p[0], p[1], p[2]);
    // Must come before the test of the second parameter, since all three are written when the
    // third is present.
    if (uvw[2] < kAbsentValue)
        return VrnDspFormatText("%s: XYZ = [%.4f, %.4f, %.4f], UVW = [%.3f, %.3f, %.3f]",
                                Name.c_str(), p[0], p[1], p[2], uvw[0], uvw[1], uvw[2]);
    if (uvw[1] >= kAbsentValue)
        return VrnDspFormatText("%s: XYZ = [%.4f, %.4f, %.4f], T = [%.3f]", Name.c_str(), p[0],
                                p[1], p[2], uvw[0]);
    if (Pick.PolygonId <= 0)
        return VrnDspFormatText("%s: XYZ = [%.4f, %.4f, %.4f], UV = [%.3f, %.3f]", Name.c_str(),
                                p[0], p[1], p[2], uvw[0], uvw[1]);
    return VrnDspFormatText("%s[%d]: XYZ = [%.4f, %.4f, %.4f], UV = [%.3f, %.3f]", Name.c_str(),
                            Pick.PolygonId, p[0], p[1], p[2], uvw[0], uvw[1]);
}

// A pick without a scene object still reports its position, while an object without a name resets
// the line to "Ready".
void VrnDspFrameClass::ReportPickPosition(const VrnDspPickRecordStruct *Pick)
{
    if (PaneSet.StatusBar == nullptr || Pick == nullptr) {
        SetStatusMessage("Ready", 1);
        return;
    }
    std::string name;
    if (Pick->SceneObject != nullptr) {
        name = Pick->SceneObject->GetName();
        if (name.empty()) {
            SetStatusMessage("", 0);
            SetStatusMessage("Ready", 1);
            return;
        }
    }
    const std::string text = VrnDspPickPositionText(*Pick, name);
    PaneSet.StatusBar->FitFieldToText(VrnDspUtf8ToWx(text.c_str()), 1);
    SetStatusMessage(text, 1);
}

// Null takes the highlight off. An object that is filtered out or hidden leaves the view's present
// highlight as it is.
void VrnDspFrameClass::HighlightInActiveWindow(VrnDspDbObjectClass *Object, int Kind)
{
    gr::OglWindow *view = FindOglWindow(true);
    if (view == nullptr)
        return;
    if (Object == nullptr) {
        view->HighlightObject(false, nullptr, 1);
        return;
    }
    // The object's type must be among the kinds the configuration lets the user select. An object
    // without a kernel object has no such type and passes.
    if (Object->KernelObj != nullptr &&
        (VrnDspObjTypeToBit(static_cast<int>(Object->KernelObj->ObjType)) &
         static_cast<int>(Db.ConfigPanelSettings.SelectableGeometryKinds)) == 0)
        return;
    if (!Object->IsVisible())
        return;
    view->HighlightObject(true, Object, Kind);
    RefreshAll();
}
