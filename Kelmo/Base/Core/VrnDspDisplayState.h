// The process-wide display state: the kernel's graphics-state record followed
// by the program's own display defaults. It seeds every display-property
// record, decides which renderer is made, and takes the display settings of
// the configuration files and the command line.
#ifndef VRN_DSP_DISPLAY_STATE_H
#define VRN_DSP_DISPLAY_STATE_H

#include "vg.h"

struct VrnDspConfigDisplayDefaults;

struct VrnDspGraphicsStateStruct {
    // The kernel's part, handed to it whole (VGGraphicsStateSet).
    VGGraphicsStateStruct Kernel;

    int UseDisplayList;
    int UseOpenGL32; // the shader renderer instead of the fixed-function one
    // Colours as red, green, blue ints; the display-property records take
    // the low byte of each.
    int BackgroundColour[3];
    int TopRightColour[3]; // of the gradient background
    int BottomLeftColour[3];
    int BottomRightColour[3];
    int DrawContours;
    int DrawIsophotes;
    int ClipAtPoles; // handed to the kernel after every command-line parse
    double ContoursDir[3];
    double ContoursNum;
    double IsophotesDir[3];
    double IsophotesNum;
    double Infinity;
    double PointWidth;
    double NormalLength;
    double PolylineZOffset;
};

// The kernel's default graphics state, then the program's defaults on both
// parts (the kernel's DrawKnotLines is kept). Returns the record.
VrnDspGraphicsStateStruct *VrnDspGraphicsStateInit(VrnDspGraphicsStateStruct *State);

// The global display state, filled by VrnDspGraphicsStateInit on first use.
// Display-property records read it when they are built.
VrnDspGraphicsStateStruct &VrnDspGraphicsState();

// Copies the display settings that the configuration keys and command-line
// flags wrote (VrnDspConfigKeys.h) into the record; Echo is the log's echo
// flag (-m).
void VrnDspGraphicsStateApplyConfig(VrnDspGraphicsStateStruct *State,
                                    const VrnDspConfigDisplayDefaults &Display, int Echo);

// The start-up calls this once the configuration object is built (files read,
// command line parsed): the global state takes the configured values.
// Records built before keep their values.
void VrnDspGraphicsStateTakeConfig();

#endif
