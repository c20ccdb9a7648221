// Printing a scene, its Cameras and Lights containers, cameras and lights
// into the general output, for the object commands' print entries.
#include <string>

#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"

namespace
{

constexpr int kNested = 4;

std::string Triple(const double Values[3])
{
    return VrnDspFormatText("  %12.8lf  %12.8lf  %12.8lf", Values[0], Values[1], Values[2]);
}

void PrintChildren(const VrnDspDbObjectClass &Container, int Indent, bool Verbose)
{
    for (VrnDspDbObjectClass *child : Container.Children)
        child->Print(Indent + kNested, Verbose);
}

} // namespace

void VrnDspDbObjectSceneClass::Print(int Indent, bool Verbose)
{
    VrnDspDbPrintLine(Indent, VrnDspFormatText("SCENE OBJECT: \"%s\"\n", SceneName.c_str()),
                      kKelmoLogWarning);
    // The three parts are the scene's own, not among its Children.
    GeomRoot->Print(Indent + kNested, Verbose);
    Cameras->Print(Indent + kNested, Verbose);
    Lights->Print(Indent + kNested, Verbose);
}

void VrnDspDbObjectCameraClass::Print(int Indent, bool Verbose)
{
    const std::string name = GetName();
    if (IsContainer) {
        VrnDspDbPrintLine(Indent, VrnDspFormatText("CAMERA FOLDER: \"%s\"\n", name.c_str()),
                          kKelmoLogInfo);
        PrintChildren(*this, Indent, Verbose);
        return;
    }
    // The name on a line of its own; the properties follow as a block.
    std::string text = VrnDspFormatText("CAMERA OBJECT: \"%s\"\n", name.c_str());
    VrnDspDbPrintLine(Indent, text, kKelmoLogInfo);
    text = "Camera Properties:\n\tEye Pos:\t" + Triple(Params.EyePos) + "\n\tLook At:\t" +
           Triple(Params.LookAt) + "\n\tLook Up:\t" + Triple(Params.UpVec) +
           VrnDspFormatText("\n\t%s projection, Size = %12.8f\n",
                            Params.Perspective == 0 ? "Orthographic" : "Perspective", Params.Size);
    VrnDspDbPrintLine(Indent, text, kKelmoLogInfo);
    if (Verbose)
        VrnDspDbPrintKernelText(KernelObj, Indent + kNested);
}

void VrnDspDbObjectLightClass::Print(int Indent, bool Verbose)
{
    const std::string name = GetName();
    if (IsContainer) {
        VrnDspDbPrintLine(Indent, VrnDspFormatText("LIGHT FOLDER: \"%s\"\n", name.c_str()),
                          kKelmoLogInfo);
        PrintChildren(*this, Indent, Verbose);
        return;
    }
    const double *at = Params.Position;
    VrnDspDbPrintLine(Indent,
                      VrnDspFormatText("LIGHT OBJECT: \"%s\" at  %10.7f  %10.7f  %10.7f  %10.7f\n",
                                       name.c_str(), at[0], at[1], at[2], at[3]),
                      kKelmoLogInfo);
    if (Verbose)
        VrnDspDbPrintKernelText(KernelObj, Indent + kNested);
}
