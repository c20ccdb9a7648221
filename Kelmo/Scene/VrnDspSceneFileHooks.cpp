// The installed scene-file and editing hooks, and the redraw suspension.
#include "VrnDspSceneFileHooks.h"

#include <cstdint>

#include "VrnDspDbEditingHooks.h"
#include "VrnDspLog.h"

namespace
{

VrnDspSceneFileHooks DefaultSceneFileHooks;
// This pointer and the one for the editing hooks start at the defaults, and their setters turn
// null into the defaults, so the getters can dereference them unchecked. Installed hooks must
// outlive their use or be replaced first.
VrnDspSceneFileHooks *SceneFileHooks = &DefaultSceneFileHooks;
VrnDspDbEditingHooks DefaultEditingHooks;
VrnDspDbEditingHooks *EditingHooks = &DefaultEditingHooks;
// Open redraw suspensions, and whether a dependency-window rebuild waits for
// the last of them: the window walks every object, so a rebuild per inserted
// object made a load quadratic.
int SuspensionDepth = 0;
bool DependencyRebuildPending = false;
// Objects inserted during the current suspension, and the first one's name.
int64_t ProcessedWhileSuspended = 0;
std::string FirstProcessed;

void SayProcessed(const std::string &Name)
{
    KelmoLogInfoPrintf("Processed \"%s\" successfully.\n", Name.c_str());
}

// Letters are plain ASCII ones. Because '@' counts as part of a word, "A" is not found as a whole
// word in "@A".
bool IsWordChar(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
           C == '_' || C == '@';
}

} // namespace

VrnDspSceneFileHooks &VrnDspGetSceneFileHooks() { return *SceneFileHooks; }
void VrnDspSetSceneFileHooks(VrnDspSceneFileHooks *Hooks)
{
    SceneFileHooks = Hooks != nullptr ? Hooks : &DefaultSceneFileHooks;
}

VrnDspDbEditingHooks &VrnDspGetEditingHooks() { return *EditingHooks; }
void VrnDspSetEditingHooks(VrnDspDbEditingHooks *Hooks)
{
    EditingHooks = Hooks != nullptr ? Hooks : &DefaultEditingHooks;
}

// The state is read before it is set. A nested suspension therefore remembers true and leaves the
// redraw off when it ends; only the outermost one brings back the frame's own state.
VrnDspRedrawSuspension::VrnDspRedrawSuspension()
    : Previous(VrnDspGetFrameHooks().RedrawSuspended())
{
    ++SuspensionDepth;
    VrnDspGetFrameHooks().SetRedrawSuspended(true);
}

VrnDspRedrawSuspension::~VrnDspRedrawSuspension()
{
    // The count goes down here once for the whole destructor, and the later check relies on it.
    // Inner suspensions report nothing, so their objects are counted into the outermost one's
    // line.
    if (--SuspensionDepth == 0 && ProcessedWhileSuspended > 0) {
        if (ProcessedWhileSuspended == 1)
            SayProcessed(FirstProcessed);
        else
            KelmoLogInfoPrintf("Processed %lld objects successfully.\n",
                               static_cast<long long>(ProcessedWhileSuspended));
        ProcessedWhileSuspended = 0;
        FirstProcessed.clear();
    }
    // The rebuild runs while redrawing is still suspended; the previous state comes back last.
    if (SuspensionDepth == 0 && DependencyRebuildPending) {
        DependencyRebuildPending = false;
        VrnDspGetTreeHooks().RebuildDependencyWindow();
    }
    VrnDspGetFrameHooks().SetRedrawSuspended(Previous);
}

void VrnDspNoteProcessedObject(const std::string &Name)
{
    if (SuspensionDepth == 0) {
        SayProcessed(Name);
        return;
    }
    // Only the first name is kept, as it is needed only if no other object follows: one insertion
    // reports its name, three report the number 3.
    if (ProcessedWhileSuspended++ == 0)
        FirstProcessed = Name;
}

void VrnDspRebuildDependencyWindowSoon()
{
    if (SuspensionDepth > 0)
        DependencyRebuildPending = true;
    else
        VrnDspGetTreeHooks().RebuildDependencyWindow();
}

// Replaces Word only where no word character touches it on either side: with "A" to "B", the text
// "A+AB*A" becomes "B+AB*B".
std::string VrnDspReplaceWholeWord(const std::string &Text, const std::string &Word,
                                   const std::string &Replacement)
{
    // An empty word would be found at every position, so the text is returned as it is.
    if (Word.empty())
        return Text;
    std::string result;
    size_t from = 0;
    for (size_t at = Text.find(Word); at != std::string::npos; at = Text.find(Word, at + 1)) {
        // The search moves on by one character, so it can find a match overlapping one just
        // replaced. In "a a a" with the word "a a", the match at 2 lies before from, which is 3,
        // and is skipped.
        if (at < from)
            continue;
        // The neighbours are looked up in Text, not in result, so inserted replacements are never
        // searched or replaced again.
        const bool startsWord = at == 0 || !IsWordChar(Text[at - 1]);
        const size_t end = at + Word.size();
        const bool endsWord = end == Text.size() || !IsWordChar(Text[end]);
        if (!startsWord || !endsWord)
            continue;
        result.append(Text, from, at - from);
        result += Replacement;
        from = end;
    }
    // Adds what follows the last replacement, or the whole text when there was none.
    result.append(Text, from, std::string::npos);
    return result;
}
