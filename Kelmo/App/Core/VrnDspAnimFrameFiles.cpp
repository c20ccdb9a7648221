/*
 * Names the numbered files of a playback and saves the scene's geometry at a given time as one
 * data file.
 */
#include "VrnDspAnimFrameFiles.h"

#include <cstdio>

#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "anim.h"
#include "vp.h"

std::string VrnDspAnimFrameFileName(const std::string &Prefix, int Number)
{
    const std::string::size_type dot = Prefix.rfind('.');
    if (dot == std::string::npos)
        return Prefix + std::to_string(Number);
    // Sixteen bytes hold an int of any size with its sign. The width only pads, so 7 becomes
    // "0007" and 12345 keeps its five digits.
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%04d", Number);
    return Prefix.substr(0, dot) + digits + Prefix.substr(dot);
}

bool VrnDspAnimWriteGeometryFrame(VrnDspDbObjectSceneClass *Scene, const std::string &FileName,
                                  double Time)
{
    const int handler = VPOpenDataFile(FileName.c_str(), FALSE, FALSE);
    if (handler < 0) {
        KelmoLogErrPrintf("Failed to open geometry file \"%s\"\n", FileName.c_str());
        return false;
    }
    if (Scene != nullptr && Scene->GeomRoot != nullptr)
        for (const VrnDspDbObjectClass *object : Scene->GeomRoot->Children) {
            if (object->KernelObj == nullptr)
                continue;
            // The evaluated object belongs to this loop and is freed once written, while KernelObj
            // stays with the scene. Objects that yield nothing are skipped and the frame still
            // counts as saved.
            VPObjectStruct *evaluated = GMAnimEvalObjAtTime(Time, object->KernelObj);
            if (evaluated == nullptr)
                continue;
            VPPutObjectToHandler(handler, evaluated);
            VPFreeObject(evaluated);
        }
    VPCloseStream(handler, TRUE);
    KelmoLogInfoPrintf("Saved geometry file into \"%s\"\n", FileName.c_str());
    return true;
}
