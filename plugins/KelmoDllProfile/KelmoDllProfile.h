// The profile plug-in: one function that builds a closed, counter-clockwise
// outline from a cycle of crossing XY curves, with per-corner fillets,
// chamfers and pinned (dragged) corners.
#ifndef KELMO_DLL_PROFILE_H
#define KELMO_DLL_PROFILE_H

#include <array>
#include <string>
#include <vector>

#include "VrnMdlrKit.h"
#include "cagd_conics.h"

// Vertex flags (parameter 6).
inline constexpr int kProfilePinned = 1;
inline constexpr int kProfileFillet = 2;
inline constexpr int kProfileChamfer = 4;
inline constexpr double kProfileDefaultRadius = 0.05;

// Table parameters carry this bit beside the table type: state the function
// computes and the panel keeps.
inline constexpr VrnMdlrExprType kProfileStateBit = 0x800000000;

class VrnMdlrCrvProfileLclClass : public VrnMdlrLclDataClass
{
  public:
    explicit VrnMdlrCrvProfileLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrCrvProfileLclClass() override;

    KelmoMdlrDllListValsClass *Curves;   // 1: curve names
    double DefaultRadius = kProfileDefaultRadius;
    VrnMdlrOptionsParamStruct ApplyAll;  // 3: "None;Fillet All;Chamfer All"
    KelmoMdlrDllListValsClass *Segments; // 4: per curve (start t, end t, start vertex)
    KelmoMdlrDllListValsClass *Vertices; // 5: control points of type E3
    KelmoMdlrDllListValsClass *Flags;    // 6: numbers, kProfile* bits
    KelmoMdlrDllListValsClass *Radii;    // 7: numbers, 0: the default radius
    int Dragging = 0;
    int CurrentVertex = -1;
    // The apply-to-all choice last applied (-2: none yet).
    int AppliedChoice = -2;
    VrnMdlrPickFilters PickFilters;
};

// One crossing of curves First < Second at parameters T1 (on First) and T2.
struct VrnMdlrProfileCrossing {
    int First, Second;
    double T1, T2;
};

// ---- The headless steps (tests call them on kernel curves).
// The crossings of Curves (Names[i] names curve i), one per adjacent pair
// of the cycle, in chain order: consecutive records share a curve, record 0
// sharing its first curve with record 1. "" on success, else the message.
std::string VrnMdlrProfileCrossings(const std::vector<const CagdCrvStruct *> &Curves,
                                    const std::vector<std::string> &Names,
                                    std::vector<VrnMdlrProfileCrossing> &Out);
// The segment item of each curve from the ordered crossings: (parameter at
// its start vertex, at its end vertex, start vertex index).
std::vector<std::array<double, 3>> VrnMdlrProfileSegments(
    const std::vector<VrnMdlrProfileCrossing> &Crossings, int NumCurves);
// The whole build from the curves and the panel state: the closed outline
// (a new curve) or null with Message set. Vertices, Flags and Radii hold one
// item per vertex; Segments one per curve. When Analyse, the crossings are
// found again and the unpinned vertices placed on them.
struct VrnMdlrProfileState {
    std::vector<std::array<double, 3>> Segments;
    std::vector<std::array<double, 3>> Vertices;
    std::vector<int> Flags;
    std::vector<double> Radii;
    double DefaultRadius = kProfileDefaultRadius;
    int ApplyAll = 0; // -1 or 0 none, 1 fillet all, 2 chamfer all
    // The apply-to-all choice rewrites every corner's fillet and chamfer
    // bits only when set, so that per-corner choices survive later builds.
    bool RewriteFlags = false;
};
CagdCrvStruct *VrnMdlrProfileBuild(const std::vector<const CagdCrvStruct *> &Curves,
                                   const std::vector<std::string> &Names, bool Analyse,
                                   VrnMdlrProfileState &State, std::string &Message);

// ---- The corner menu.
std::string VrnMdlrProfileMenuText(int Flags, double Radius, double DefaultRadius);
// Applies menu choice Choice to a vertex's flags and radius (Answer is the
// typed radius of choice 3); true when either changed.
bool VrnMdlrProfileMenuChoice(int Choice, const char *Answer, double DefaultRadius, int *Flags,
                              double *Radius);

// ---- The function, its mouse handler and the group.
void VrnMdlrCrvProfile(VrnMdlrFuncInfoStruct *FI);
int VrnMdlrCrvProfileMouseCB(VrnMdlrMouseEventStruct *Event);
// Registers the group "Crv Profile" under its function's icon.
bool VrnMdlrCrvProfileRegister();

#endif
