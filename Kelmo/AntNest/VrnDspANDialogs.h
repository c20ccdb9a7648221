// The editor's questions as the program's dialogs, hung on the canvas (in
// test mode they take queued answers and never wait).
#ifndef VRN_DSP_AN_DIALOGS_H
#define VRN_DSP_AN_DIALOGS_H

#include "VrnDspANServices.h"

// Holds no state of its own. The methods that return bool give true when the user accepted; the
// reference and array arguments then hold the answer, and several of them supply the starting
// value as well.
class VrnDspANDialogServices : public VrnDspANServices
{
  public:
    bool AskFile(const std::string &Message, const std::string &Wildcard, bool Save,
                 bool MustExist, std::string &Path) override;
    bool AskFont(std::string &Face) override;
    bool AskString(const std::string &Title, const std::string &Label, std::string &Text) override;
    bool AskChoice(const std::string &Title, const std::string &Label,
                   const std::vector<std::string> &Choices, std::string &Text,
                   int &Index) override;
    // Filter limits what can be picked; Name goes in as the starting name and comes out as the
    // chosen one.
    bool AskObject(const std::string &Title, const std::string &Label, uint64_t Filter,
                   std::string &Name, unsigned &Index) override;
    bool AskReal(const std::string &Title, const std::string &Label, double &Value) override;
    // Pair must point to two doubles, since the 2 in the parameter is not enforced.
    bool AskPair(const std::string &Title, const std::string &Label, double Pair[2]) override;
    bool Confirm(const std::string &Title, const std::string &Text) override;
    bool AskColour(unsigned char Rgba[4]) override;
    void ShowObjectAttributes(VrnDspDbObjectClass *Object) override;
};

#endif
