// The depth examiner: renders the scene offscreen from cameras and writes a
// histogram of the distances seen, a false-colour depth image and a colour
// image. Shared by the plug-in's units.
#ifndef KELMO_DLL_DEPTH_EXAMINER_H
#define KELMO_DLL_DEPTH_EXAMINER_H

#include <cstdint>
#include <string>

#include "KelmoDllExtensions.h"
#include "VrnDspCameraParams.h"

inline constexpr int kDepthExaminerParamCount = 11;
inline constexpr int kConvertViewPointsButton = 9;
inline constexpr int kRenderViewPointsButton = 10;

// The panel's values and the render's working state.
class VrnMdlrDepthExaminerLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrDepthExaminerLclClass(const VrnMdlrFuncInfoStruct *FI);

    int Width = 800;
    int Height = 800;
    double CameraOptions[3] = {0.01, 20.0, 45.0}; // near, far, field of view (degrees)
    int MultipleRenders = 0;
    // Minimal, maximal distance, size; 0 to 0: the scene's depth range in the view.
    double HistOptions[3] = {0.0, 0.0, 101.0};
    VrnMdlrFileParamStruct HistFile;
    VrnMdlrFileParamStruct ZBufferFile;
    VrnMdlrFileParamStruct RGBFile;
    uint32_t Framebuffer = 0;
    uint32_t Renderbuffers[2] = {0, 0}; // colour, depth
    void *OffscreenWindow = nullptr;
    double ProjMat[16] = {};
};

// One render's request: the camera, the image size and the three files
// (empty: not written).
struct DepthRenderRequest {
    int Width = 0, Height = 0;
    double Eye[3] = {}, LookAt[3] = {}, Up[3] = {};
    double FieldOfView = 45, Near = 0.01, Far = 20;
    bool MultipleRenders = false;
    double HistOptions[3] = {0, 0, 101};
    std::string HistFile, ZBufferFile, RGBFile;
};

// A request from a camera record and the panel's values and file names.
DepthRenderRequest DepthRequestFromCamera(const VrnMdlrDepthExaminerLclClass &Data,
                                          const VrnDspCameraParamsStruct &Camera);

// Renders one view, or the two turned views of a wide render; true when
// every view succeeded.
bool DepthExaminerRender(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data,
                         const DepthRenderRequest &Request);

// A new camera record for a view point or a clicked point.
VrnDspCameraParamsStruct DepthExaminerCamera(VrnMdlrFuncInfoStruct *FI,
                                             const VrnMdlrDepthExaminerLclClass &Data,
                                             const double Eye[3], const double LookAt[3]);

// The two buttons: every view point of the scene made a camera (and
// hidden); every view point rendered from its camera.
void DepthExaminerConvertViewPoints(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data);
void DepthExaminerRenderViewPoints(VrnMdlrFuncInfoStruct *FI, VrnMdlrDepthExaminerLclClass &Data);

// Ctrl-click on a polygonal object: a camera at the clicked point looking
// along the polygon's normal (against it with Shift).
int DepthExaminerMouse(VrnMdlrMouseEventStruct *Event);

void VRN_MDLR_DEPTH_EXAMINER(VrnMdlrFuncInfoStruct *FI);

#endif
