#include "VrnDspUnsavedWork.h"

#include "VrnDspPickIndex.h"

namespace
{

// The program has one scene database, used from the GUI thread only.
bool SceneChangedFlag = false;

} // namespace

bool VrnDspSceneChanged()
{
    return SceneChangedFlag;
}

void VrnDspSetSceneChanged(bool Value)
{
    VrnDspNoteSceneChange();
    SceneChangedFlag = Value;
}
