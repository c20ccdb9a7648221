// The property panels by kind, for the frame that opens them: each panel
// has files of its own.
#ifndef VRN_DSP_PROPERTY_PANEL_KINDS_H
#define VRN_DSP_PROPERTY_PANEL_KINDS_H

#include "VrnDspPanelAxes.h"
#include "VrnDspPanelCamera.h"
#include "VrnDspPanelGridShadow.h"
#include "VrnDspPanelLightSource.h"
#include "VrnDspPanelMouseSense.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPanelOpenGlWin.h"

#endif
