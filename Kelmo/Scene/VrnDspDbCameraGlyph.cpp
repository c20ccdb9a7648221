/*
 * Provides the shapes that stand for cameras and lights. A glyph file is looked up and read first;
 * if that yields nothing, a message is logged and a simple primitive is generated. Both ways end
 * in Finish, so file and fallback shapes get the same treatment.
 */
#include "VrnDspDbCameraGlyph.h"

#include <string>

#include "VrnDspConfigKeys.h"
#include "VrnDspLog.h"
#include "geom.h"
#include "prim.h"
#include "vp.h"

namespace {

constexpr const char *kCameraGlyphFile = "KelmoCamera.vtd";
constexpr const char *kLightGlyphFile = "KelmoLight.vtd";

// Message is a format string and must take two strings, the file name and then the path.
VPObjectStruct *ReadGlyphFile(const char *FileName, const char *Message)
{
    const char *objectsDir = VrnDspConfigMain().AppObjectsDir;
    const std::string path = std::string(objectsDir != nullptr ? objectsDir : "") + "/" + FileName;
    // searchpath writes at most a path's worth into the buffer it is given.
    std::string found(4096, '\0');
    VPObjectStruct *glyph = nullptr;
    if (searchpath(path.c_str(), found.data()) != nullptr) {
        const char *names[1] = {found.c_str()};
        glyph = VPGetDataFiles(names, 1, 0, 0);
    }
    if (glyph == nullptr)
        KelmoLogErrPrintf(Message, FileName, path.c_str());
    return glyph;
}

// Lists are walked to any depth; objects that are neither polygons nor lists stay as they are.
void MakeConvex(VPObjectStruct *Glyph)
{
    if (Glyph == nullptr)
        return;
    if (Glyph->ObjType == VP_OBJ_POLY) {
        VGConfirmConvexPolys(Glyph);
    } else if (Glyph->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; VPObjectStruct *part = VPListObjectGet(Glyph, i); i++)
            MakeConvex(part);
    }
}

VPObjectStruct *Finish(VPObjectStruct *Glyph)
{
    // Instances are resolved first so that MakeConvex also reaches the geometry they refer to, and
    // the returned object replaces the one passed in.
    if (Glyph != nullptr)
        Glyph = VPResolveInstances(Glyph);
    MakeConvex(Glyph);
    return Glyph;
}

} // namespace

VPObjectStruct *VrnDspDbLoadCameraGlyph()
{
    VPObjectStruct *glyph = ReadGlyphFile(
        kCameraGlyphFile, "Cannot find camera file %s at path %s. Using default camera.\n");
    if (glyph == nullptr) {
        const double origin[3] = {0.0, 0.0, 0.0};
        const double direction[3] = {-1.0, 0.0, 0.0};
        glyph = PrimGenCONEObject(origin, direction, 0.3, 3);
    }
    return Finish(glyph);
}

VPObjectStruct *VrnDspDbLoadLightGlyph()
{
    VPObjectStruct *glyph = ReadGlyphFile(
        kLightGlyphFile, "Cannot find light file %s at path %s. Using default light.\n");
    if (glyph == nullptr) {
        const double origin[3] = {0.0, 0.0, 0.0};
        glyph = PrimGenSPHEREObject(origin, 0.5);
    }
    return Finish(glyph);
}
