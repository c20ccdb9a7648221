// What the Ant Nest components need from above them: text turned into line
// geometry, the status line and a refresh of the views. The canvas installs
// the program's; the default builds text with the kernel's font outlines and
// sends status texts to the log.
#ifndef VRN_DSP_AN_SERVICES_H
#define VRN_DSP_AN_SERVICES_H

#include <string>

struct VPObjectStruct;

class VrnDspANServices
{
  public:
    virtual ~VrnDspANServices() = default;
    // Text as line geometry at Size with letter Spacing (a fraction of the
    // size), owned by the caller; null when it cannot be made.
    virtual VPObjectStruct *MakeTextGeometry(const char *Text, double Size, double Spacing);
    virtual void StatusPrint(const std::string &Text);
    virtual void RefreshAll() {}
};

VrnDspANServices &VrnDspANGetServices();
// Null restores the default; the installer keeps ownership.
void VrnDspANSetServices(VrnDspANServices *Services);

// The face of all Ant Nest text: `ANTNestFontName`, "Times New Roman" when unset.
std::string VrnDspANFontName();

#endif
