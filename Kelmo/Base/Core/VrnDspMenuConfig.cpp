// Building the configured-menu tree from `MenuBinding`.
#include "VrnDspMenuConfig.h"

#include <vector>

#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnDspMenuConfigAttributes.h"
#include "misc.h"

namespace
{

// One row serves both directions: word to number in VrnDspMenuKindOfWord, number to shown text in
// VrnDspMenuEntryTypeName. A new kind must also fit the number ranges tested in TakesAction and
// ParseTriplet.
struct KindRow {
    const char *Word;
    int Kind;
    const char *DisplayName;
};

constexpr KindRow kKinds[] = {
    {"REGULAR", kVrnDspMenuRegular, "Regular"},   {"WIDGET", kVrnDspMenuWidget, "Unknown"},
    {"CHECKBOX", kVrnDspMenuCheckBox, "Checkbox"}, {"RADIOBOX", kVrnDspMenuRadioBox, "Radiobox"},
    {"SELECTION", kVrnDspMenuSelection, "Selection"}, {"TEXT", kVrnDspMenuText, "Text"},
    {"INTEGER", kVrnDspMenuInteger, "Integer"},   {"REAL", kVrnDspMenuReal, "Real"},
    {"VECTOR", kVrnDspMenuVector, "Vector"},      {"SEPARATOR", kVrnDspMenuSeparator, "Separator"},
    {"TAB", kVrnDspMenuTab, "Tab"},               {"MENU", kVrnDspMenuMenu, "Menu"},
    {"GRID", kVrnDspMenuGrid, "Grid"},
};

void LogError(const std::string &Message)
{
    KelmoLogPrintMsg(Message.c_str(), kKelmoLogError);
}

// The At == 0 test keeps this from reading before the text. In "a\.b" the dot at 2 follows "\" and
// does not split; in "a.b" the dot at 1 does.
bool IsDotAt(const std::string &Path, size_t At)
{
    return Path[At] == '.' && (At == 0 || Path[At - 1] != '\\');
}

// Split at each "." not preceded by "\"; the "\" stays in the segment.
std::vector<std::string> SplitPath(const std::string &Path)
{
    // Starting with one empty segment keeps the result from being empty, so segments[0] and back()
    // are valid for the callers. "File." gives "File" and "".
    std::vector<std::string> segments(1);
    for (size_t i = 0; i < Path.size(); i++) {
        if (IsDotAt(Path, i))
            segments.emplace_back();
        else
            segments.back() += Path[i];
    }
    return segments;
}

bool HasUnescapedDot(const std::string &Path)
{
    for (size_t i = 0; i < Path.size(); i++)
        if (IsDotAt(Path, i))
            return true;
    return false;
}

// The first of several equal names wins, so children of a repeated parent name gather below the
// earliest one.
VrnDspMenuEntryStruct *FindInChain(VrnDspMenuEntryStruct *Chain, const std::string &Name)
{
    for (VrnDspMenuEntryStruct *entry = Chain; entry != nullptr; entry = entry->Next.get())
        if (entry->Name == Name)
            return entry;
    return nullptr;
}

VrnDspMenuEntryStruct *AppendToChain(std::unique_ptr<VrnDspMenuEntryStruct> &Head,
                                     const std::string &Name)
{
    // slot points at the owning pointer itself, first Head and then each Next, so the same
    // assignment extends an empty and a filled chain.
    std::unique_ptr<VrnDspMenuEntryStruct> *slot = &Head;
    while (*slot)
        slot = &(*slot)->Next;
    *slot = std::make_unique<VrnDspMenuEntryStruct>();
    (*slot)->Name = Name;
    return slot->get();
}

// The entry a path names, made in its place; null (reported) when the path
// cannot be placed. The first path names the root itself.
VrnDspMenuEntryStruct *PlaceEntry(VrnDspMenuEntryStruct &Root, const std::string &Path)
{
    if (Root.Name.empty()) {
        // A dotted path has no parent to go below yet. It is dropped and the root stays unnamed,
        // so the next triplet that gets this far tries for the root again.
        if (HasUnescapedDot(Path)) {
            LogError(VrnDspFormatText(
                "Configuration: Parent menu entry: \"%s\" can not be dotted string.\n",
                Path.c_str()));
            return nullptr;
        }
        Root.Name = Path;
        return &Root;
    }
    const std::vector<std::string> segments = SplitPath(Path);
    // A one-segment path becomes the last sibling of the root, with no search for an equal name:
    // repeats make separate entries.
    if (segments.size() == 1) {
        VrnDspMenuEntryStruct *last = &Root;
        while (last->Next)
            last = last->Next.get();
        last->Next = std::make_unique<VrnDspMenuEntryStruct>();
        last->Next->Name = segments[0];
        return last->Next.get();
    }
    // Each parent is looked for among the children of the one before it; a
    // parent without children has no deeper parents.
    VrnDspMenuEntryStruct *chain = &Root;
    VrnDspMenuEntryStruct *parent = nullptr;
    // For "File.Edit.Copy" the first pass finds "File" in the root's chain, the second "Edit"
    // among its children, and "Copy" is then appended below "Edit". Parents must therefore come
    // earlier in the list than their children.
    for (size_t i = 0; i + 1 < segments.size(); i++) {
        parent = FindInChain(chain, segments[i]);
        if (parent == nullptr) {
            LogError(VrnDspFormatText("Configuration: Parent menu entry: \"%s\" was not created.\n",
                                      segments[i].c_str()));
            return nullptr;
        }
        chain = parent->Child.get();
    }
    return AppendToChain(parent->Child, segments.back());
}

// The entry holding the entry a path would name (null at the top level or
// when a parent is missing); nothing is made.
VrnDspMenuEntryStruct *ParentOfPath(VrnDspMenuEntryStruct &Root, const std::string &Path)
{
    if (Root.Name.empty())
        return nullptr;
    const std::vector<std::string> segments = SplitPath(Path);
    VrnDspMenuEntryStruct *chain = &Root;
    VrnDspMenuEntryStruct *parent = nullptr;
    // This must stay the same walk as in PlaceEntry, or LeftOut would be counted on the wrong
    // entry. With one segment the loop does not run and the result is null.
    for (size_t i = 0; i + 1 < segments.size(); i++) {
        parent = FindInChain(chain, segments[i]);
        if (parent == nullptr)
            return nullptr;
        chain = parent->Child.get();
    }
    return parent;
}

bool TakesAction(int Kind)
{
    // Kinds 0 to 8 and the unknown 2000 need an action; separator, tab, menu and grid (1000 to
    // 1003) do not.
    return Kind < kVrnDspMenuSeparator || Kind == kVrnDspMenuUnknownKind;
}

// The checks of kind and action come before PlaceEntry, so a triplet they refuse leaves no
// half-filled entry in the tree.
void ParseTriplet(VrnDspMenuEntryStruct &Root, const char *PathText, const char *ActionText,
                  const char *AttributeText)
{
    const std::string path = PathText != nullptr ? PathText : "";
    const std::string action = ActionText != nullptr ? ActionText : "";
    const std::string attributes = AttributeText != nullptr ? AttributeText : "";
    std::optional<int> kind = VrnDspMenuReadKind(attributes, path, action);
    if (!kind)
        return;
    int actionId = kVrnDspUnboundAction;
    if (TakesAction(*kind)) {
        // An absent plug-in's entry: left out without a word, counted on its
        // parent so that a grid or page it leaves empty goes quietly too.
        if (VrnDspConfigNamesAbsentFunction(action.c_str())) {
            if (VrnDspMenuEntryStruct *parent = ParentOfPath(Root, path))
                parent->LeftOut++;
            return;
        }
        actionId = VrnDspConfigGetActionId(action.c_str(), path.c_str());
        if (actionId == kVrnDspUnboundAction)
            return;
        // Kinds 2 to 8 cannot be asked for directly: "Type:INTEGER" gives 6 and is refused here
        // even though its action is known.
        if (*kind >= kVrnDspMenuCheckBox && *kind <= kVrnDspMenuVector) {
            LogError(VrnDspFormatText(
                "Menu entry type has to be \"WIDGET\", action \"%s\" ignored.\n", path.c_str()));
            return;
        }
    }
    VrnDspMenuEntryStruct *entry = PlaceEntry(Root, path);
    if (entry == nullptr)
        return;
    entry->Kind = *kind;
    // This has to come before WindowType is set below: a WIDGET entry ends up with the main window
    // whatever its attribute text says.
    VrnDspMenuReadAttributes(*entry, attributes, action);
    if (!TakesAction(*kind))
        return;
    entry->Action = actionId;
    if (*kind == kVrnDspMenuWidget)
        entry->WindowType = kVrnDspMenuWindowMain;
    entry->KeyBinding = VrnDspConfigFindKeyBinding(action.c_str(), kVrnDspAnyWindow);
}

std::unique_ptr<VrnDspMenuEntryStruct> BuildTree(char **List, size_t TripletCount)
{
    auto root = std::make_unique<VrnDspMenuEntryStruct>();
    // Triplets are taken strictly in list order because later paths rely on entries made by
    // earlier ones. Triplet 1 is items 3, 4 and 5.
    for (size_t i = 0; i < TripletCount; i++)
        ParseTriplet(*root, List[3 * i], List[3 * i + 1], List[3 * i + 2]);
    if (root->Name.empty())
        return nullptr;
    return root;
}

size_t ListLength(char **List)
{
    size_t length = 0;
    while (List[length] != nullptr)
        length++;
    return length;
}

constexpr const char *kIncompleteTriplets =
    "Config's menu binding lines are incomplete - expecting triplets.\n";

} // namespace

VrnDspMenuEntryStruct::~VrnDspMenuEntryStruct()
{
    // Each pass takes the following entry out of Next before the current one is freed, so a freed
    // entry has no sibling left to recurse into. Children are still freed recursively, one level
    // per nesting depth.
    std::unique_ptr<VrnDspMenuEntryStruct> next = std::move(Next);
    while (next)
        next = std::move(next->Next);
}

void VrnDspMenuEntryInit(VrnDspMenuEntryStruct &Entry, const std::string &Name)
{
    // A fresh entry supplies the defaults, so they are kept in the header alone. Next is reset
    // too, which frees the later siblings. Name is copied only after that and must not refer to a
    // text inside the freed entries.
    const VrnDspMenuEntryStruct defaults;
    Entry.Next.reset();
    Entry.Child.reset();
    Entry.Name = Name;
    Entry.Caption.clear();
    Entry.Action = defaults.Action;
    Entry.Kind = defaults.Kind;
    Entry.KeyBinding.reset();
    Entry.Size = defaults.Size;
    Entry.PopupWidth = Entry.PopupHeight = Entry.Width = Entry.Height = 0;
    Entry.Dimension = Entry.Columns = Entry.VerticalGap = Entry.HorizontalGap = 0;
    Entry.MinValue = defaults.MinValue;
    Entry.MaxValue = defaults.MaxValue;
    Entry.RadioMajorDim = defaults.RadioMajorDim;
    Entry.Background = defaults.Background;
    Entry.Foreground = defaults.Foreground;
    Entry.ShowText = defaults.ShowText;
    Entry.WindowType = defaults.WindowType;
    Entry.LeftOut = 0;
}

void VrnDspMenuEntryTreeFree(std::unique_ptr<VrnDspMenuEntryStruct> &Entry)
{
    Entry.reset();
}

const char *VrnDspMenuEntryTypeName(int Kind)
{
    for (const KindRow &row : kKinds)
        if (row.Kind == Kind)
            return row.DisplayName;
    return "Unknown";
}

int VrnDspMenuKindOfWord(const std::string &Word)
{
    for (const KindRow &row : kKinds)
        if (VornStrICmp(Word.c_str(), row.Word) == 0)
            return row.Kind;
    // An unknown word is no error here: the entry goes on with kind 2000 and is then treated as
    // one that needs an action.
    return kVrnDspMenuUnknownKind;
}

int VrnDspMenuWindowTypeOfWord(const std::string &Word)
{
    if (VornStrICmp(Word.c_str(), "KELMO") == 0)
        return kVrnDspMenuWindowMain;
    if (VornStrICmp(Word.c_str(), "ANTNEST") == 0)
        return kVrnDspMenuWindowAntNest;
    if (VornStrICmp(Word.c_str(), "BOTH") == 0)
        return kVrnDspMenuWindowBoth;
    return kVrnDspMenuWindowOther;
}

const VrnDspMenuEntryStruct *VrnDspConfigFindMenuEntry(const VrnDspMenuEntryStruct *Entry,
                                                        int ActionId)
{
    // Siblings are looped over and only children recursed into. Entries without an action hold
    // kVrnDspUnboundAction, so a search for that value finds the first of them.
    for (const VrnDspMenuEntryStruct *entry = Entry; entry != nullptr; entry = entry->Next.get()) {
        if (entry->Action == ActionId)
            return entry;
        if (const VrnDspMenuEntryStruct *below = VrnDspConfigFindMenuEntry(entry->Child.get(), ActionId))
            return below;
    }
    return nullptr;
}

std::unique_ptr<VrnDspMenuEntryStruct> VrnDspConfigBuildMenuTree()
{
    char **list = VrnDspConfigMain().MenuBinding;
    if (list == nullptr)
        return nullptr;
    const size_t length = ListLength(list);
    if (length % 3 != 0)
        KelmoLogPrintMsg(kIncompleteTriplets, kKelmoLogError);
    // The division drops an incomplete rest: 7 items give 2 triplets, items 0 to 5, and item 6 is
    // not used.
    return BuildTree(list, length / 3);
}

void VrnDspConfigClass::ParseMenuBinding()
{
    char **list = VrnDspConfigMain().MenuBinding;
    if (list == nullptr)
        return;
    const size_t length = ListLength(list);
    // A refused list leaves Menu as it was.
    if (length % 3 != 0) {
        KelmoLogPrintMsg(kIncompleteTriplets, kKelmoLogError);
        return;
    }
    Menu = BuildTree(list, length / 3);
}

namespace
{

std::string Replaced(std::string Text, const std::string &From, const std::string &To)
{
    // The search goes on behind the inserted text, so a replacement is not itself replaced. From
    // must not be empty, or the loop would not end.
    for (size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
        Text.replace(at, From.size(), To);
    return Text;
}

} // namespace

std::string VrnDspMenuControlLabel(const std::string &Name)
{
    return Replaced(Replaced(Name, "\\.", "."), "\\n", "\n");
}

std::string VrnDspMenuPageTitle(const std::string &Name)
{
    // A "\n" stays in the title as its two characters.
    return Replaced(Name, "\\.", ".");
}

std::string VrnDspMenuItemLabel(const std::string &Name)
{
    return Replaced(Replaced(Name, "\\.", "."), "\\n", " ");
}

