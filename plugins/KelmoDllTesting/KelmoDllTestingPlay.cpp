// Play Events: a recorded sequence of spatial (hand-tracking) events of a
// file of the testing folder's Data/, pushed to the program one by one as a
// device would push them, so that a script can drive a function's spatial
// handler without a device. It acts on OK and Apply only: a script that sets
// the file and presses OK plays the sequence once.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KelmoDllTesting.h"
#include "KelmoDllTestingPaths.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrKit.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "misc.h"

namespace
{

class PlayData : public VrnMdlrKitData
{
  public:
    explicit PlayData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI) { Bind(0, &FileName); }
    ~PlayData() override { VornFree(FileName); }
    wchar_t *FileName = nullptr;
};

std::string Narrow(const wchar_t *Wide)
{
    std::string text;
    for (; Wide != nullptr && *Wide != 0; Wide++)
        text += *Wide < 0x80 ? static_cast<char>(*Wide) : '?';
    return text;
}

} // namespace

bool KelmoTestingReadSpatialEvents(std::istream &In, std::vector<KelmoTestingSpatialEvent> *Events,
                                   int *BadLine)
{
    Events->clear();
    std::string line;
    int number = 0;
    while (std::getline(In, line)) {
        number++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        int kind = 0;
        if (!(fields >> kind))
            continue; // blank or comment only
        KelmoTestingSpatialEvent event;
        std::string rest;
        if (kind != VRN_MDLR_GENERIC_SPATIAL ||
            !(fields >> event.Code >> event.Pos[0] >> event.Pos[1] >> event.Pos[2]) ||
            (fields >> rest)) {
            *BadLine = number;
            Events->clear();
            return false;
        }
        Events->push_back(event);
    }
    return true;
}

void KelmoTestingPlayEvents(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<PlayData>(FI, VrnMdlrFrame::Results);
    if (data == nullptr)
        return;
    const VrnMdlrSystemPropsStruct *props = KelmoMdlrDllGetKelmoSystemProps(FI);
    const std::string dir =
        props != nullptr && props->TestingPath != nullptr ? props->TestingPath : "";
    std::string why;
    const std::string path = KelmoTestingLoadPath(dir, Narrow(data->FileName), &why);
    if (path.empty()) {
        KelmoMdlrDllPrintf(FI, 2, "%s; nothing played.\n", why.c_str());
        return;
    }
    std::ifstream in(path);
    if (!in) {
        KelmoMdlrDllPrintf(FI, 2, "Error reading \"%s\"; nothing played.\n", path.c_str());
        return;
    }
    std::vector<KelmoTestingSpatialEvent> events;
    int bad = 0;
    if (!KelmoTestingReadSpatialEvents(in, &events, &bad)) {
        KelmoMdlrDllPrintf(
            FI, 2, "Line %d of \"%s\" is not a spatial event (3 code x y z); nothing played.\n",
            bad, path.c_str());
        return;
    }
    for (const KelmoTestingSpatialEvent &e : events) {
        VrnMdlrSpatialMMouseEventStruct payload{};
        for (int c = 0; c < 3; c++)
            payload.Pos[0][c] = e.Pos[c];
        payload.EventCode[0] = e.Code;
        payload.NumOfEvents = 1;
        KelmoMdlrDllPushGenericEvent(
            FI, new VrnMdlrGenericEventStruct(VRN_MDLR_GENERIC_SPATIAL, &payload, sizeof(payload)));
    }
}
