// What the Ant Nest components need from above them: text turned into line
// geometry, the status line and a refresh of the views. The canvas installs
// the program's; the default builds text with the kernel's font outlines and
// sends status texts to the log.
#ifndef VRN_DSP_AN_SERVICES_H
#define VRN_DSP_AN_SERVICES_H

#include <cstdint>
#include <string>
#include <vector>

struct VPObjectStruct;
class VrnDspDbObjectClass;

class VrnDspANServices
{
  public:
    virtual ~VrnDspANServices() = default;
    // Text as line geometry at Size with letter Spacing (a fraction of the
    // size), owned by the caller; null when it cannot be made.
    virtual VPObjectStruct *MakeTextGeometry(const char *Text, double Size, double Spacing);
    virtual void StatusPrint(const std::string &Text);
    virtual void RefreshAll() {}

    // The editor's questions. Each is true on OK with the answer in its last
    // argument; the default asks no one and takes the test queue's next
    // answer (none: Cancel).
    virtual bool AskFile(const std::string &Message, const std::string &Wildcard, bool Save,
                         bool MustExist, std::string &Path);
    virtual bool AskFont(std::string &Face);
    virtual bool AskString(const std::string &Title, const std::string &Label, std::string &Text);
    // Text starts as the current choice; Index is the chosen one's.
    virtual bool AskChoice(const std::string &Title, const std::string &Label,
                           const std::vector<std::string> &Choices, std::string &Text,
                           int &Index);
    // A scene object of a type in Filter.
    virtual bool AskObject(const std::string &Title, const std::string &Label, uint64_t Filter,
                           std::string &Name, unsigned &Index);
    virtual bool AskReal(const std::string &Title, const std::string &Label, double &Value);
    virtual bool AskPair(const std::string &Title, const std::string &Label, double Pair[2]);
    virtual bool Confirm(const std::string &Title, const std::string &Text);
    // A colour as red, green, blue and alpha bytes, starting from Rgba.
    virtual bool AskColour(unsigned char Rgba[4]);
    // The attribute table of a scene object, until the person closes it.
    virtual void ShowObjectAttributes(VrnDspDbObjectClass *Object);
};

VrnDspANServices &VrnDspANGetServices();
// Null restores the default; the installer keeps ownership.
void VrnDspANSetServices(VrnDspANServices *Services);

// The face of all Ant Nest text: `ANTNestFontName`, "Times New Roman" when unset.
std::string VrnDspANFontName();

#endif
