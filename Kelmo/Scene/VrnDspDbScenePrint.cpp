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

// Cameras and lights print alike: a folder as its name and its children, an
// object as its head line, its properties (when any) and, when verbose, its
// kernel object.
void PrintGlyphObject(const VrnDspDbObjectClass &Object, bool IsContainer, const char *Kind,
                      const std::string &Head, const std::string &Properties, int Indent,
                      bool Verbose)
{
    if (IsContainer) {
        VrnDspDbPrintLine(
            Indent, VrnDspFormatText("%s FOLDER: \"%s\"\n", Kind, Object.GetName().c_str()),
            kKelmoLogInfo);
        PrintChildren(Object, Indent, Verbose);
        return;
    }
    VrnDspDbPrintLine(Indent, Head, kKelmoLogInfo);
    if (!Properties.empty())
        VrnDspDbPrintLine(Indent, Properties, kKelmoLogInfo);
    if (Verbose)
        VrnDspDbPrintKernelText(Object.KernelObj, Indent + kNested);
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
    // The name on a line of its own; the properties follow as a block.
    const std::string properties =
        "Camera Properties:\n\tEye Pos:\t" + Triple(Params.EyePos) + "\n\tLook At:\t" +
        Triple(Params.LookAt) + "\n\tLook Up:\t" + Triple(Params.UpVec) +
        VrnDspFormatText("\n\t%s projection, Size = %12.8f\n",
                         Params.Perspective == 0 ? "Orthographic" : "Perspective", Params.Size);
    PrintGlyphObject(*this, IsContainer, "CAMERA",
                     VrnDspFormatText("CAMERA OBJECT: \"%s\"\n", GetName().c_str()), properties,
                     Indent, Verbose);
}

void VrnDspDbObjectLightClass::Print(int Indent, bool Verbose)
{
    const double *at = Params.Position;
    PrintGlyphObject(*this, IsContainer, "LIGHT",
                     VrnDspFormatText("LIGHT OBJECT: \"%s\" at  %10.7f  %10.7f  %10.7f  %10.7f\n",
                                      GetName().c_str(), at[0], at[1], at[2], at[3]),
                     std::string(), Indent, Verbose);
}
