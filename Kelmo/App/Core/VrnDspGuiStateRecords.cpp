/*
 * Moves the panel settings between the text keys of the GUI configuration and the scene database.
 * At start-up VrnDspApplyGuiStateRecords decodes each filled key into a record, empties the key
 * and hands the record to the database. For saving, VrnDspStoreGuiStateRecords writes the records
 * back as hex text, and VrnDspClearGuiStateRecordKeys empties the keys afterwards. The shared
 * state is the object that VrnDspGuiConfig returns, whose keys own their memory and are replaced
 * through the two setters here.
 */
#include "VrnDspGuiStateRecords.h"

#include "VrnDB.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDisplayPropsHex.h"
#include "VrnDspLog.h"
#include "VrnDspSettingsRecords.h"

namespace
{

bool HasText(const char *Key)
{
    return Key != nullptr && *Key != '\0';
}

} // namespace

// Key must be null or own its text, because the old text is freed here. An empty key is stored as
// null, not as an empty string.
void VrnDspSetGuiKeyText(char *&Key, const std::string &Text)
{
    VornFree(Key);
    Key = Text.empty() ? nullptr : VornStrdup(Text.c_str());
}

void VrnDspSetGuiKeyList(char **&Key, const std::vector<std::string> &Items)
{
    VornConfigFreeStrList(Key);
    // Cleared before the early returns, so that an empty list or a failed allocation leaves a null
    // key and not a pointer to freed memory.
    Key = nullptr;
    if (Items.empty())
        return;
    // One slot more than there are items holds the end mark: two items take three pointers.
    auto **list = static_cast<char **>(VornMalloc((Items.size() + 1) * sizeof(char *)));
    if (list == nullptr)
        return;
    for (size_t i = 0; i < Items.size(); i++)
        list[i] = VornStrdup(Items[i].c_str());
    list[Items.size()] = nullptr;
    Key = list;
}

// Reads up to the null end mark and copies each text, so the result stays valid after the key is
// freed. A null key gives an empty vector.
std::vector<std::string> VrnDspGetGuiKeyList(char *const *Key)
{
    std::vector<std::string> items;
    for (size_t i = 0; Key != nullptr && Key[i] != nullptr; i++)
        items.emplace_back(Key[i]);
    return items;
}

void VrnDspApplyGuiStateRecords(VrnDBClass &Db)
{
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    if (HasText(gui.ConfigPanel)) {
        VrnDspConfigPanelPropsStruct record{};
        VrnDspConfigPanelPropsFromGuiState(&record, gui.ConfigPanel);
        // A refused image leaves the defaults, which take the same cut.
        record.SelectableObjectKinds &= kVrnDspObjKindsAll;
        record.ImageFileName[0] = '\0';
        // Emptying frees the text, so it has to follow the decoding that reads it; the blocks
        // below keep the same order.
        VrnDspSetGuiKeyText(gui.ConfigPanel, "");
        Db.ConfigPanelProps(&record);
    }
    if (HasText(gui.GridShadowPanel)) {
        VrnDspGridShadowPropsStruct record{};
        VrnDspGridShadowPropsFromHex(&record, gui.GridShadowPanel);
        VrnDspSetGuiKeyText(gui.GridShadowPanel, "");
        Db.GridShadowSettings = record;
    }
    if (HasText(gui.AxesPanel)) {
        VrnDspAxesPropsStruct record{};
        VrnDspAxesPropsFromHex(&record, gui.AxesPanel);
        VrnDspSetGuiKeyText(gui.AxesPanel, "");
        Db.AxesSettings = record;
        // The axes are rebuilt from AxesSettings, so the new record must be in place first.
        Db.UpdateAxes();
    }
    if (HasText(gui.MouseSensePanel)) {
        VrnDspMouseSensePropsStruct record{};
        VrnDspMouseSensePropsFromHex(&record, gui.MouseSensePanel);
        VrnDspSetGuiKeyText(gui.MouseSensePanel, "");
        Db.MouseSense = record;
    }
    if (HasText(gui.OpenGLObjDefValPanel)) {
        VrnDspOglObjectPropsClass record(0, nullptr);
        VrnDspOglObjectPropsFromHex(&record, gui.OpenGLObjDefValPanel);
        VrnDspSetGuiKeyText(gui.OpenGLObjDefValPanel, "");
        Db.DefaultObjectProps = record;
    }
}

void VrnDspStoreGuiStateRecords(VrnDBClass &Db, const VrnDspOglObjectPropsClass *SceneProps)
{
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    VrnDspSetGuiKeyText(gui.GridShadowPanel, VrnDspGridShadowPropsToHex(Db.GridShadowSettings));
    VrnDspSetGuiKeyText(gui.AxesPanel, VrnDspAxesPropsToHex(Db.AxesSettings));
    VrnDspSetGuiKeyText(gui.ConfigPanel, VrnDspConfigPanelPropsToHex(*Db.ConfigPanelProps()));
    VrnDspSetGuiKeyText(gui.MouseSensePanel, VrnDspMouseSensePropsToHex(Db.MouseSense));
    const VrnDspOglObjectPropsClass still = VrnDspDbCopyPropsWithoutAnimation(
        SceneProps != nullptr ? *SceneProps : Db.DefaultObjectProps);
    VrnDspSetGuiKeyText(gui.OpenGLObjDefValPanel, VrnDspOglObjectPropsToHex(still));
}

std::string VrnDspWindowPropsImage(const VrnDspOglWindowPropsClass &Props)
{
    for (const VrnDspAnimatableObjectClass *member : Props.Members())
        if (member->IsAnimated())
            KelmoLogWarnPrintf("Animation defined for %s will be ignored.\n", member->Name());
    return VrnDspOglWindowPropsToHex(Props);
}

void VrnDspClearGuiStateRecordKeys()
{
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    // The loop runs over the addresses of the keys, so the setter nulls the pointers in the
    // settings themselves and not copies of them.
    for (char **key : {&gui.GridShadowPanel, &gui.AxesPanel, &gui.ConfigPanel,
                       &gui.MouseSensePanel, &gui.OpenGLObjDefValPanel})
        VrnDspSetGuiKeyText(*key, "");
    VrnDspSetGuiKeyList(gui.OpenGLWinPanels, {});
    VrnDspSetGuiKeyList(gui.CameraPropertiesOgl, {});
}
