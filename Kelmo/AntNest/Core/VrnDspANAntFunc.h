// An Ant Nest function: one node that stands for a function component (the
// inner function) and the whole graph feeding it. The graph stays in the
// scene, hidden; the node shows a picture of it, offers every input of the
// graph that was left unwired as its own, and forwards each wire made to
// one of them to the hidden input behind it. The inner function computes;
// the node takes over its result object under the node's own name.
#ifndef VRN_DSP_AN_ANT_FUNC_H
#define VRN_DSP_AN_ANT_FUNC_H

#include <memory>
#include <string>
#include <vector>

#include "VrnDspANFuncComponent.h"

inline constexpr int kVrnDspANAntFunctionCommand = 298;

// True when the component can be wrapped: it feeds nothing, has an object
// input and every object input is wired.
bool VrnDspANCanMakeAntFunction(const VrnDspANComponentClass &Component);

// Adds to Map every unwired input of Component's graph, descending through
// wired object inputs; other wired inputs stay inside with their sources.
void VrnDspANCollectOpenInputs(VrnDspANComponentClass &Component, VrnDspANTargetList &Map);

class VrnDspANComponentAntFuncClass : public VrnDspANComponentBaseFuncClass
{
  public:
    // Without a map, the map is collected from Inner's graph. IconXpm: the
    // picture's XPM lines (empty: none). The graph is hidden; the owner
    // links are left to the creator (SetOwnerLinks).
    VrnDspANComponentAntFuncClass(VrnDspANComponentFuncClass *Inner, double Left, double Top,
                                  const char *Title, std::vector<std::string> IconXpm,
                                  const char *ResultName,
                                  std::unique_ptr<VrnDspANTargetList> Map);
    // A copy takes a new inner graph through AdoptInnerGraph.
    VrnDspANComponentAntFuncClass(const VrnDspANComponentAntFuncClass &Other);
    // Shows the graph again, unwires the inputs the node forwarded to and
    // removes the shared result.
    ~VrnDspANComponentAntFuncClass() override;
    VrnDspANComponentClass *Clone() const override;

    uint64_t GetInputParamType(int Index) const override;
    void ConnectInput(int Index, VrnDspANComponentClass *Source, bool InitSource,
                      bool Run) override;
    void Execute() override;
    void BuildToolTip() override;

    // The copy's inner function (a duplicate of the original's graph): the
    // map is collected from it, the copy's title loses its number.
    void AdoptInnerGraph(VrnDspANComponentFuncClass *Inner);
    // The map entry covering input Index and the inner index behind it.
    const VrnDspANTargetStruct *EntryOf(int Index, int *InnerIndex) const;
    const VrnDspANTargetStruct *FindMapEntry(const VrnDspANComponentClass *Component) const;
    // The entry keeps its place with no component.
    void ForgetMapComponent(const VrnDspANComponentClass *Component);
    void SetOwnerLinks(bool On);
    void DetachMap();
    void DisconnectMapInputs();
    // The inner function is being deleted: the result stays with the node.
    void ForgetInner();

    VrnDspANComponentFuncClass *InnerFunc = nullptr; // not owned
    std::unique_ptr<VrnDspANTargetList> InputMap;
    std::vector<std::string> IconLines; // the picture as XPM

  private:
    void UseIcon(std::vector<std::string> Lines);
    void AddMapInputs();
    void HideGraph();
    std::vector<const char *> IconPointers;
};

#endif
