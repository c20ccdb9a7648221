/*
 * Turns the tree of menu entries into the pages and controls that one tab shows, without drawing
 * anything. VrnDspBuildMenuTabPages walks the top-level entries, and PageBuilder makes controls of
 * their children, calling itself again for grids. What an action is, what it holds and how it is
 * described comes through VrnDspMenuTabSource, which forwards to the action dispatch and the
 * function registry. The kind an action answers is written back into its entry, so a build changes
 * the tree. Faulty entries are logged, and the build goes on.
 */
#include "VrnDspMenuTabModel.h"

#include <cstring>
#include <cwchar>

#include "VrnDspActionDispatch.h"
#include "VrnDspBindings.h"
#include "VrnDspCommandTable.h"
#include "VrnDspLog.h"
#include "VrnMdlrRegistry.h"

namespace
{

constexpr const char *kNoFunctions =
    "Configuration: No modeling functions were registered!  Likely a defective installation of "
    "shared extensions' modeling functions\n";
constexpr int kDefaultIconSize = 16;
// An entry whose limits differ from these two values counts as having been given limits;
// CheckParameters then reports them on a kind other than Integer.
constexpr int32_t kDefaultMinValue = -2147483647;
constexpr int32_t kDefaultMaxValue = 2147483647;
// A selection's list can never be longer than this; a list without its end
// mark stops here instead of running through memory.
constexpr size_t kMaxChoices = 100000;

bool IsIconKind(int Kind)
{
    return Kind == kVrnDspMenuRegular || Kind == kVrnDspMenuSeparator || Kind == kVrnDspMenuMenu;
}

// A fully transparent colour and pure white both count as no background.
bool HasBackground(const VrnDspMenuColour &Colour)
{
    return Colour.Alpha != 0 && !(Colour.Red == 255 && Colour.Green == 255 && Colour.Blue == 255);
}

// Copies the bytes because Arg.Value need not be aligned for T. T must be trivially copyable and
// no larger than Arg.Value.
template <typename T> T Read(const VrnDspActionArgStruct &Arg)
{
    T value{};
    std::memcpy(&value, Arg.Value, sizeof(value));
    return value;
}

// The value of a queried record, by kind.
VrnDspMenuControlValue ValueOf(int Kind, const VrnDspActionArgStruct &Arg)
{
    VrnDspMenuControlValue value;
    switch (Kind) {
    case kVrnDspMenuCheckBox:
        value.Check = Arg.Value[0] != 0;
        break;
    case kVrnDspMenuRadioBox:
    case kVrnDspMenuInteger:
        value.Integer = Read<int32_t>(Arg);
        break;
    case kVrnDspMenuSelection: {
        // A pointer to a null-ended array of wide strings; none leaves the list empty.
        const auto *list = Read<const wchar_t *const *>(Arg);
        for (size_t i = 0; list != nullptr && i < kMaxChoices && list[i] != nullptr; i++)
            value.Choices.emplace_back(list[i]);
        break;
    }
    case kVrnDspMenuText:
        value.Text = VrnDspActionValueString(Arg);
        break;
    case kVrnDspMenuReal:
        value.Real = Read<double>(Arg);
        break;
    case kVrnDspMenuVector:
        value.Vector = Read<std::array<double, 3>>(Arg);
        break;
    default:
        break;
    }
    return value;
}

// Whether an entry or one below it lost entries to absent plug-ins.
bool LeftOutBelow(const VrnDspMenuEntryStruct *Entry)
{
    if (Entry->LeftOut > 0)
        return true;
    for (const VrnDspMenuEntryStruct *child = Entry->Child.get(); child != nullptr;
         child = child->Next.get())
        if (LeftOutBelow(child))
            return true;
    return false;
}

// Builds the controls for one tab. It keeps references to the tab name and the source, so both
// must outlive it.
class PageBuilder
{
  public:
    PageBuilder(const std::string &TabName, VrnDspMenuTabSource &Source)
        : TabName(TabName), Source(Source)
    {
    }

    // The controls of the sibling list that starts at First.
    std::vector<VrnDspMenuTabControl> Build(VrnDspMenuEntryStruct *First, bool InGrid)
    {
        std::vector<VrnDspMenuTabControl> controls;
        std::vector<std::string> radioChoices;
        for (VrnDspMenuEntryStruct *entry = First; entry != nullptr; entry = entry->Next.get()) {
            // Tested before anything else, so the action of an entry that belongs to the other tab
            // is not queried.
            if (!VrnDspMenuTabShowsEntry(TabName, entry->WindowType))
                continue;
            const std::string description = DescriptionOf(entry->Action);
            if (entry->Name.empty()) {
                KelmoLogErrPrintf("Empty menu entry, action \"%s\" ignored.\n", description.c_str());
                continue;
            }
            // Describe may replace the entry's kind with the one its action answers, so the
            // parameters are checked, and the switch below is taken, only after it.
            VrnDspMenuTabControl control = Describe(*entry, description);
            CheckParameters(*entry, control.Kind, description);
            switch (control.Kind) {
            case kVrnDspMenuRegular:
            case kVrnDspMenuCheckBox:
            case kVrnDspMenuSelection:
            case kVrnDspMenuText:
            case kVrnDspMenuInteger:
            case kVrnDspMenuReal:
            case kVrnDspMenuVector:
                controls.push_back(std::move(control));
                break;
            case kVrnDspMenuRadioBox: {
                // Consecutive entries of one action are the choices of one box,
                // made at the last of them; the run may be of any length.
                radioChoices.push_back(control.Label);
                // Entries of action 7 labelled A, B and C, followed by one of action 8, add
                // nothing at A and B; at C one control is added with the choices A, B, C. Its
                // label, value and tool tip are those of C, the last entry.
                const VrnDspMenuEntryStruct *next = entry->Next.get();
                if (next == nullptr || next->Action != entry->Action) {
                    control.Choices = std::move(radioChoices);
                    // A moved-from vector has an unspecified content, so it is cleared before the
                    // next box collects its labels.
                    radioChoices.clear();
                    controls.push_back(std::move(control));
                }
                break;
            }
            case kVrnDspMenuSeparator:
                if (InGrid)
                    KelmoLogPrintMsg("Seperator inside a grid is ignored.", kKelmoLogError);
                else
                    controls.push_back(std::move(control));
                break;
            case kVrnDspMenuTab:
            case kVrnDspMenuMenu:
            case kVrnDspMenuGrid:
                if (!entry->Child) {
                    // Emptied by absent plug-ins: nothing to show, nothing wrong.
                    if (entry->LeftOut == 0)
                        KelmoLogErrPrintf("No sub-entries found for \"%s\".\n",
                                          entry->Name.c_str());
                    break;
                }
                // A Tab below the top level shows nothing of its children.
                if (control.Kind == kVrnDspMenuGrid) {
                    // Separators are dropped inside a grid, and a grid left without a tool is
                    // dropped as a whole. A Menu control is added without its children; they stay
                    // reachable through its Entry.
                    control.Children = Build(entry->Child.get(), true);
                    if (!VrnDspMenuControlsHaveTool(control.Children))
                        break;
                }
                if (control.Kind != kVrnDspMenuTab)
                    controls.push_back(std::move(control));
                break;
            default:
                KelmoLogErrPrintf("Undefined menu type, menu \"%s\".\n", entry->Name.c_str());
                break;
            }
        }
        return controls;
    }

  private:
    std::string DescriptionOf(int ActionId)
    {
        // The placeholder is for log messages. Describe asks the source again for the tool tip, so
        // that a missing description shows as an empty tip and not as question marks.
        std::optional<std::string> description = Source.Description(ActionId);
        return description ? *description : "???";
    }

    VrnDspMenuTabControl Describe(VrnDspMenuEntryStruct &Entry, const std::string &Description)
    {
        VrnDspMenuTabControl control;
        control.Entry = &Entry;
        control.ActionId = Entry.Action;
        control.Label = VrnDspMenuControlLabel(Entry.Name);
        if (Entry.KeyBinding)
            control.KeySuffix = VrnDspKeyBindingSuffix(*Entry.KeyBinding);
        // A widget entry keeps the kind its action answered, so a rebuilt
        // page asks again for the value (the lists change between builds).
        if (Entry.Kind >= kVrnDspMenuRegular && Entry.Kind <= kVrnDspMenuVector)
            Resolve(Entry, Description, control);
        // Taken after Resolve, which may just have changed the entry's kind.
        control.Kind = Entry.Kind;
        if (const VrnMdlrFuncTableStruct *function = Source.Function(Entry.Action)) {
            // A registered function supplies its help text and may start disabled; an action
            // without a function table falls back to its description.
            control.ToolTip = VrnDspMenuToolTipOfHelp(function->Help);
            control.Enabled = (function->Flags & kVrnDspMenuStartsDisabled) == 0;
        } else {
            std::optional<std::string> description = Source.Description(Entry.Action);
            control.ToolTip = description ? *description : "";
        }
        if (IsIconKind(control.Kind)) {
            // A size of zero or below means none was given and becomes 16.
            control.IconSize = Entry.Size >= 1 ? Entry.Size : kDefaultIconSize;
            control.Background = HasBackground(Entry.Background);
        }
        return control;
    }

    // Asks the action what it is and what it shows.
    void Resolve(VrnDspMenuEntryStruct &Entry, const std::string &Description,
                 VrnDspMenuTabControl &Control)
    {
        // Stays 0 if the action reports no kind. That is an error for a Widget entry, which relies
        // on the answer, while a Regular entry is wrong when the answer is anything but 0. The
        // mismatch is only logged: the answered kind is stored in either case, and the value is
        // read by it.
        int kind = 0;
        VrnDspActionArgStruct arg{};
        arg.Query = true;
        Source.Query(Entry.Action, &kind, &arg);
        if ((Entry.Kind == kVrnDspMenuWidget && kind == 0) ||
            (Entry.Kind == kVrnDspMenuRegular && kind != 0))
            KelmoLogErrPrintf("Menu type is wrong, action \"%s\" is of type %s.\n",
                              Description.c_str(), VrnDspMenuEntryTypeName(kind));
        Entry.Kind = kind;
        Control.Value = ValueOf(kind, arg);
    }

    // Only reports parameters that do not suit the kind; the entry keeps them and the control is
    // still built. One entry can cause several messages, since each group of parameters is tested
    // on its own.
    static void CheckParameters(const VrnDspMenuEntryStruct &Entry, int Kind,
                                const std::string &Description)
    {
        const auto report = [&](const char *Which) {
            KelmoLogErrPrintf("%s parameter is ignored, action \"%s\" is of type %s.\n", Which,
                              Description.c_str(), VrnDspMenuEntryTypeName(Kind));
        };
        if ((Entry.Size > 0 || HasBackground(Entry.Background)) && !IsIconKind(Kind))
            report("Regular");
        // The range test relies on the kinds from Selection to Vector being numbered without a gap
        // or a foreign kind between them.
        if ((Entry.Width != 0 || Entry.Height != 0) &&
            (Kind < kVrnDspMenuSelection || Kind > kVrnDspMenuVector))
            report("Control size");
        if ((Entry.RadioMajorDim == 'R' || Entry.RadioMajorDim == 'C' || Entry.Dimension != 0 ||
             !Entry.Caption.empty()) &&
            Kind != kVrnDspMenuRadioBox)
            report("Radiobox");
        if ((Entry.MinValue != kDefaultMinValue || Entry.MaxValue != kDefaultMaxValue) &&
            Kind != kVrnDspMenuInteger)
            report("Integer");
        if ((Entry.PopupWidth != 0 || Entry.PopupHeight != 0) && Kind != kVrnDspMenuSelection)
            report("Selection");
        if ((Entry.Columns != 0 || Entry.VerticalGap != 0 || Entry.HorizontalGap != 0) &&
            Kind != kVrnDspMenuGrid)
            report("Grid");
    }

    const std::string &TabName;
    VrnDspMenuTabSource &Source;
};

} // namespace

int VrnDspMenuTabSource::RegisteredFunctionCount()
{
    // The count is 0 as long as the next id to be given out is still the first one.
    return VrnMdlrRegistry().NextFuncId() - VRN_MDLR_FIRST_FUNC_ID;
}

void VrnDspMenuTabSource::Query(int ActionId, int *Kind, VrnDspActionArgStruct *Arg)
{
    // Has to be a named object: it lives until the function returns, whereas an unnamed temporary
    // would be gone before the action runs.
    const VrnDspSilentQueries silent;
    VrnDspExecuteAction(ActionId, Kind, Arg);
}

std::optional<std::string> VrnDspMenuTabSource::Description(int ActionId)
{
    return VrnDspConfigGetActionDescription(ActionId);
}

const VrnMdlrFuncTableStruct *VrnDspMenuTabSource::Function(int ActionId)
{
    // Ids below the first function id are not looked up in the registry; the null result sends
    // Describe to the description instead.
    return ActionId >= VRN_MDLR_FIRST_FUNC_ID ? VrnMdlrGetFuncTableById(ActionId) : nullptr;
}

// Each of the two named tabs hides just the entries meant for the other's window. An entry with
// another window type shows in both, and a tab with another name shows everything.
bool VrnDspMenuTabShowsEntry(const std::string &TabName, int WindowType)
{
    if (TabName == kVrnDspAntNestMenuTabName && WindowType == kVrnDspMenuWindowMain)
        return false;
    if (TabName == kVrnDspMainMenuTabName && WindowType == kVrnDspMenuWindowAntNest)
        return false;
    return true;
}

// Pages and controls point into the tree under Root and do not own it, so the tree must outlive
// them. Entries are changed during the build, as their kinds are resolved, which is why Root is
// not const.
std::vector<VrnDspMenuTabPage> VrnDspBuildMenuTabPages(VrnDspMenuEntryStruct *Root,
                                                       const std::string &TabName,
                                                       VrnDspMenuTabSource &Source)
{
    std::vector<VrnDspMenuTabPage> pages;
    // Without plug-ins the warning still says the installation lacks them,
    // but the pages of built-in commands (open, save, views, exit) stay: a
    // tab without pages would leave the program without any way to them.
    if (Source.RegisteredFunctionCount() == 0)
        KelmoLogPrintMsg(kNoFunctions, kKelmoLogWarning);
    PageBuilder builder(TabName, Source);
    std::string hidden;
    for (VrnDspMenuEntryStruct *entry = Root; entry != nullptr; entry = entry->Next.get()) {
        if (!VrnDspMenuTabShowsEntry(TabName, entry->WindowType))
            continue;
        // A page all of whose tools were left out (a plug-in's page when the
        // plug-in is not installed) would be an empty tab: it is hidden.
        if (!entry->Child && entry->LeftOut == 0)
            continue;
        VrnDspMenuTabPage page;
        page.Entry = entry;
        page.Title = VrnDspMenuPageTitle(entry->Name);
        // A page without children gets this far only if LeftOut is above 0. Its controls stay
        // empty, so the test below hides it.
        if (entry->Child)
            page.Controls = builder.Build(entry->Child.get(), false);
        // Both conditions are needed. A page that holds only separators but lost nothing to absent
        // plug-ins stays, and so does one that lost some entries but still has a tool.
        if (LeftOutBelow(entry) && !VrnDspMenuControlsHaveTool(page.Controls)) {
            hidden += (hidden.empty() ? "" : ", ") + page.Title;
            continue;
        }
        pages.push_back(std::move(page));
    }
    // Once, for the main tab: the Ant Nest tab hides the same pages.
    if (!hidden.empty() && TabName == kVrnDspMainMenuTabName)
        KelmoLogPrintMsg(("Configuration: pages whose plug-ins are not installed are hidden: " +
                          hidden + ".\n")
                             .c_str(),
                         kKelmoLogInfo);
    return pages;
}

// A grid counts only if something inside it does, at whatever depth, and a separator does not
// count. Any other control does, including a Menu whose children were not built.
bool VrnDspMenuControlsHaveTool(const std::vector<VrnDspMenuTabControl> &Controls)
{
    for (const VrnDspMenuTabControl &control : Controls)
        if (control.Kind == kVrnDspMenuGrid ? VrnDspMenuControlsHaveTool(control.Children)
                                            : control.Kind != kVrnDspMenuSeparator)
            return true;
    return false;
}

// Removes each stretch enclosed in a pair of backslash-apostrophe marks, along with the marks. In
// Cut\'x\' it the marks stand at 3 and 6, so 6 + 2 - 3 = 5 characters go and "Cut it" remains. The
// search resumes at the same position, where the text after the stretch now begins. A null Help
// gives an empty text.
std::string VrnDspMenuToolTipOfHelp(const char *Help)
{
    if (Help == nullptr)
        return std::string();
    std::string text = Help;
    const std::string quote = "\\'";
    for (size_t start = text.find(quote); start != std::string::npos; start = text.find(quote, start)) {
        const size_t end = text.find(quote, start + quote.size());
        if (end == std::string::npos)
            break; // an unclosed stretch stays as written
        text.erase(start, end + quote.size() - start);
    }
    return text;
}

// Goes down from First through first children, not siblings, until it meets an entry that is no
// separator, tab or menu. A grid is therefore returned itself. The result is null if First is null
// or the descent ends at an entry without a child.
const VrnDspMenuEntryStruct *VrnDspMenuIconEntry(const VrnDspMenuEntryStruct *First)
{
    const VrnDspMenuEntryStruct *entry = First;
    while (entry != nullptr && (entry->Kind == kVrnDspMenuSeparator || entry->Kind == kVrnDspMenuTab ||
                                entry->Kind == kVrnDspMenuMenu))
        entry = entry->Child.get();
    return entry;
}
