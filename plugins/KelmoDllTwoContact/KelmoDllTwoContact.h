// The two-contact motion function: its local data, handler and mouse
// handler, and the coding rewrite done at OK.
#ifndef KELMO_DLL_TWO_CONTACT_H
#define KELMO_DLL_TWO_CONTACT_H

#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "KelmoDllTwoContactGraph.h"
#include "VrnMdlrKitData.h"
#include "VrnMdlrParamValues.h"
#include "VrnMdlrPickFilters.h"

enum {
    TWO_CONTACT_NAME = 0,
    TWO_CONTACT_MOVING_CRV,
    TWO_CONTACT_OBSTACLE_NAMES,
    TWO_CONTACT_TOLERANCES,
    TWO_CONTACT_SOLVE,
    TWO_CONTACT_TRANSLATION,
    TWO_CONTACT_ANIMATE
};

// One frame of the animation: a configuration and its two contact points.
struct TwoContactFrame {
    double X, Y, Theta;
    double Contact1[3], Contact2[3];
};

class VrnMdlrTwoContactLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrTwoContactLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrTwoContactLclClass() override;

    VrnMdlrObjParamStruct MovingCrv;
    KelmoMdlrDllListValsClass *Obstacles;
    double Tolerances[3] = {0.001, 0.001, 1e-8};
    double Translation[3] = {0.0, 0.0, 0.0};
    // The translation the graph's vertices and edges carry now.
    double Applied[3] = {0.0, 0.0, 0.0};

    VPObjectStruct *StartVertex = nullptr, *GoalVertex = nullptr, *SelectedEdge = nullptr;
    // The graph of the last Solve, not yet committed (the plug-in's), or null.
    VPObjectStruct *Graph = nullptr;
    TwoContactSearch Search;
    std::vector<VPObjectStruct *> PathEdges;
    VrnMdlrPickFilters PickFilters;
    // The names the scene gave the start and goal curves ("" for none).
    std::string StartCrvName, EndCrvName;

    // The animation: the frames still to show, one an idle step, and its
    // markers (on the temporary display) while it plays.
    std::vector<TwoContactFrame> Frames;
    size_t NextFrame = 0;
    bool Playing = false;
    VPObjectStruct *Markers[4] = {nullptr, nullptr, nullptr, nullptr};
    // The moving curve the animation places at each frame (the plug-in's).
    CagdCrvStruct *AnimCurve = nullptr;
    VrnMdlrFuncInfoStruct *Record = nullptr;
};

void VrnMdlrTwoContact(VrnMdlrFuncInfoStruct *FI);
int TwoContactMouseEvent(VrnMdlrMouseEventStruct *Event);

// The parameter coding kept up to and including its fifth ';' (the id and
// the Name, Moving Curve, Obstacle Curves and Tolerances items) with the
// translation item appended; false (Coding untouched) when it has fewer.
bool TwoContactRewriteCoding(std::string &Coding, const double Translation[3]);

#endif
