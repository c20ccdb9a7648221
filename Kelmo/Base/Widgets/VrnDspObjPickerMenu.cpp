/*
 * Builds plain menu descriptions for the object picker from the scene's objects or from a text of
 * choices. For objects, VrnDspAddObjectRange and AddObjectItems call each other down the tree: the
 * first cuts long member ranges into submenus, the second adds leaves and nested members. Both
 * return how many ids they used, and the caller goes on from there, so ids run through the tree
 * without gaps. For choices, backslashes make nested groups while the ids follow the order of the
 * pieces.
 */
#include "VrnDspObjPickerMenu.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "VrnDspBindingsConstructors.h"
#include "VrnDspObjPickerSource.h"
#include "VrnDspWidgets.h"
#include "vp.h"

namespace
{

bool IsList(const VrnDspPickerObject &Object)
{
    return Object.GetKernelType() == VP_OBJ_LIST_OBJ;
}

bool CoversAllMembers(const VrnDspPickerObject &Object, int First, int Last)
{
    return First == 0 && Last == Object.GetMemberCount() - 1;
}

bool IsOffered(const VrnDspPickerObject &Object, const VrnDspObjPickerSource &Source)
{
    return !Object.IsHidden() || Source.ShowSelectionOnHidden();
}

// The object's name, or for part of its members "<first member>-<suffix of
// the last member after its last '_'>".
std::string RangeLabel(const VrnDspPickerObject &Object, int First, int Last)
{
    if (Object.GetMemberCount() == 0 || CoversAllMembers(Object, First, Last))
        return Object.GetName();
    const VrnDspPickerObject *first = Object.GetMember(First);
    const VrnDspPickerObject *last = Object.GetMember(Last);
    if (first == nullptr || last == nullptr)
        return Object.GetName();
    // Members "Curve_1" to "Curve_50" give "Curve_1-50"; a last name without an underscore is used
    // whole.
    const std::string lastName = last->GetName();
    const size_t underscore = lastName.rfind('_');
    return first->GetName() + "-" +
           (underscore == std::string::npos ? lastName : lastName.substr(underscore + 1));
}

// The reference points into Items and holds only until the next entry is added, so it has to be
// used at once.
VrnDspPickerMenuItem &Append(VrnDspPickerMenu &Menu, int Id, const std::string &Label,
                             const std::string &Help, bool Grey = false)
{
    VrnDspPickerMenuItem item;
    item.Id = Id;
    item.Label = Label;
    item.Help = Help;
    item.Grey = Grey;
    Menu.Items.push_back(std::move(item));
    return Menu.Items.back();
}

// Adds the object itself, or a submenu of its members First to Last, and returns the number of ids
// taken from Id on; 0 means nothing was added.
int AddObjectItems(const VrnDspPickerObject &Object, int First, int Last, VrnDspPickerMenu &Menu,
                   int Id, uint32_t Type, const VrnDspObjPickerSource &Source)
{
    if (!IsOffered(Object, Source))
        return 0;
    const std::string label = RangeLabel(Object, First, Last);
    if (Object.GetMemberCount() == 0) {
        if (!Source.ParamAcceptsObject(Type, Object))
            return 0;
        Append(Menu, Id, label, "0", Object.IsHidden());
        return 1;
    }

    // Members with members of their own keep the list worth opening, since an accepted list may
    // lie deeper.
    bool anyNested = false;
    for (int i = First; i <= Last; i++)
        if (const VrnDspPickerObject *member = Object.GetMember(i))
            anyNested = anyNested || member->GetMemberCount() > 0;
    // A parameter that takes only lists takes this list itself, not its flat members.
    if (!anyNested && Type == kVrnDspListTypeBit)
        return 0;

    auto submenu = std::make_unique<VrnDspPickerMenu>();
    int used = 0;
    for (int i = First; i <= Last; i++) {
        const VrnDspPickerObject *member = Object.GetMember(i);
        if (member == nullptr)
            break;
        // A member without members gets the range 0 to -1 and ends as a leaf, if its type is
        // accepted. Id + used goes on where the previous member stopped.
        used += VrnDspAddObjectRange(*member, 0, member->GetMemberCount() - 1, *submenu, Id + used,
                                     Type, Source);
    }
    if (used == 0)
        return 0;
    // The submenu's own entry has id -1 and takes no number, so only the entries inside it are
    // counted.
    Append(Menu, -1, label, "0", Object.IsHidden()).Submenu = std::move(submenu);
    return used;
}

// Sorted labels of the configured constructors for a parameter type whose
// modelling function is registered: curve constructors for curves (or lists
// of them), surface constructors for surfaces, lists or trimmed surfaces.
std::vector<std::string> RegisteredConstructorLabels(uint32_t Type,
                                                     const VrnDspObjPickerSource &Source)
{
    std::vector<VrnDspConstructor> constructors;
    if (Type == 0x40 || Type == 0x240)
        constructors = VrnDspConfigGetCurveConstructors();
    else if (Type == 0x80 || Type == 0x280 || Type == 0x880)
        constructors = VrnDspConfigGetSurfaceConstructors();
    std::vector<std::string> labels;
    for (const VrnDspConstructor &constructor : constructors)
        if (Source.IsFunctionRegistered(constructor.Function))
            labels.push_back(constructor.Label);
    std::sort(labels.begin(), labels.end());
    return labels;
}

// Icon labels come from plug-in texts: only a plain file name is looked up.
std::string IconPathFor(const std::string &Folder, const std::string &Label)
{
    if (Folder.empty() || Label.find('/') != std::string::npos ||
        Label.find("..") != std::string::npos)
        return std::string();
    const std::filesystem::path path = std::filesystem::path(Folder) / (Label + ".xpm");
    std::error_code error;
    // With the error_code a failed lookup gives false instead of throwing, and the item just has
    // no icon.
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

void FinishChoiceItem(VrnDspPickerMenuItem &Item, const std::string &IconFolder)
{
    if (Item.Label.empty())
        Item.Label = kVrnDspBlankPlaceholder;
    Item.IconPath = IconPathFor(IconFolder, Item.Label);
}

void AddChoice(VrnDspPickerMenu &Menu, const std::string &Piece, int Number,
               const std::string &IconFolder)
{
    // Only the first backslash is cut here and the rest goes to the recursive call: "Bolts\Hex\M6"
    // makes the groups Bolts and Hex and the leaf M6, which gets Number.
    const size_t separator = Piece.find('\\');
    if (separator != std::string::npos) {
        const std::string group = Piece.substr(0, separator);
        const std::string rest = Piece.substr(separator + 1);
        // A later piece with the same group joins the submenu already there; a leaf of that name
        // is passed over.
        for (VrnDspPickerMenuItem &item : Menu.Items)
            if (item.Submenu && item.Label == group) {
                AddChoice(*item.Submenu, rest, Number, IconFolder);
                return;
            }
        VrnDspPickerMenuItem item;
        item.Label = group;
        item.Submenu = std::make_unique<VrnDspPickerMenu>();
        AddChoice(*item.Submenu, rest, Number, IconFolder);
        FinishChoiceItem(item, IconFolder);
        Menu.Items.push_back(std::move(item));
        return;
    }
    VrnDspPickerMenuItem item;
    item.Id = Number;
    item.Label = Piece;
    item.Help = "0";
    // A leading tab is cut off and recorded as help text "1"; a piece that is just a tab stays as
    // it is. Groups are split off before this test, so the tab counts at the start of the last
    // part.
    if (Piece.size() >= 2 && Piece[0] == '\t') {
        item.Label = Piece.substr(1);
        item.Help = "1";
    }
    FinishChoiceItem(item, IconFolder);
    Menu.Items.push_back(std::move(item));
}

} // namespace

const VrnDspPickerMenuItem *VrnDspPickerMenu::FindByLabel(const std::string &Label) const
{
    // The search is depth first in menu order, and a submenu's own label is compared before its
    // content.
    for (const VrnDspPickerMenuItem &item : Items) {
        if (item.Label == Label)
            return &item;
        if (item.Submenu)
            if (const VrnDspPickerMenuItem *found = item.Submenu->FindByLabel(Label))
                return found;
    }
    return nullptr;
}

bool VrnDspIsObjectsPicker(uint64_t Mask)
{
    return (uint32_t(Mask) & kVrnDspPickableTypes) != 0;
}

int VrnDspAddObjectRange(const VrnDspPickerObject &Object, int First, int Last,
                         VrnDspPickerMenu &Menu, int Id, uint32_t Type,
                         const VrnDspObjPickerSource &Source)
{
    if (!IsOffered(Object, Source))
        return 0;
    const std::string label = RangeLabel(Object, First, Last);
    const bool grey = Object.IsHidden();

    int used = 0;
    int listItemId = -1;
    // A list that the type accepts is offered as an entry of its own beside its members. A partial
    // range is not, so the pieces cut below do not offer the list again.
    if (Object.GetMemberCount() > 0 && CoversAllMembers(Object, First, Last) &&
        (Type & kVrnDspListTypeBit) != 0) {
        Append(Menu, Id, label, "0", grey);
        listItemId = Id;
        used = 1;
    }

    if (Last - First + 1 > kVrnDspPickerRangeSize) {
        // Very long ranges get larger pieces, so that the submenu stays near 50 entries: 5000
        // members give 4999 / 50 = 99 per piece, which makes 51 pieces. A piece still above the
        // range size is cut again by the recursive call.
        const int chunk = Last - First < 2550 ? kVrnDspPickerRangeSize : (Last - First) / 50;
        auto submenu = std::make_unique<VrnDspPickerMenu>();
        int chunksUsed = 0;
        for (int start = First; start <= Last; start += chunk)
            chunksUsed += VrnDspAddObjectRange(Object, start, std::min(start + chunk - 1, Last),
                                               *submenu, Id + used + chunksUsed, Type, Source);
        if (chunksUsed == 0)
            return used;
        // The submenu repeats the id of the list's own entry, or has -1 when there is none, so it
        // takes no new number.
        Append(Menu, listItemId, label, "0", grey).Submenu = std::move(submenu);
        return used + chunksUsed;
    }
    return used + AddObjectItems(Object, First, Last, Menu, Id + used, Type, Source);
}

std::unique_ptr<VrnDspPickerMenu> VrnDspBuildObjectsMenu(uint64_t Mask,
                                                         const VrnDspObjPickerSource &Source,
                                                         const std::string &KeepName)
{
    const VrnDspPickerObject *folder = Source.GetGeometryFolder();
    if (folder == nullptr)
        return nullptr;
    const uint32_t type = uint32_t(Mask) & kVrnDspPickerTypeBits;
    auto menu = std::make_unique<VrnDspPickerMenu>();

    std::vector<std::string> constructors;
    if ((Mask & kVrnDspPickerNoConstructors) == 0)
        constructors = RegisteredConstructorLabels(type, Source);
    const int constructorCount = int(constructors.size());

    // Constructors keep the ids 0, 1, ... in sorted order, and their own blank
    // entry the next one; a blank first entry then takes the id after that.
    if ((Mask & kVrnDspPickerBlankFirst) != 0)
        Append(*menu, constructorCount == 0 ? 0 : constructorCount + 1, kVrnDspBlankPlaceholder,
               "0");
    if (constructorCount > 0) {
        for (int i = 0; i < constructorCount; i++)
            Append(*menu, i, constructors[size_t(i)], "1");
        Append(*menu, constructorCount, kVrnDspBlankPlaceholder, "0");
    }

    // The ids so far run from 0, so the number of entries is the next free id: a blank first entry
    // (4), three constructors (0 to 2) and their blank (3) make it 5.
    int id = int(menu->Items.size());
    for (int i = 0; i < folder->GetMemberCount(); i++) {
        const VrnDspPickerObject *member = folder->GetMember(i);
        if (member == nullptr)
            break;
        const int count = IsList(*member) ? member->GetMemberCount() : 1;
        id += VrnDspAddObjectRange(*member, 0, count - 1, *menu, id, type, Source);
    }

    // A chosen object that the menu does not offer is added at the end, so the picker can still
    // find it by name. A line break is the picker's name for no choice.
    if (!KeepName.empty() && KeepName != "\n" && menu->FindByLabel(KeepName) == nullptr)
        Append(*menu, id, KeepName, "0");
    return menu;
}

VrnDspPickerMenu VrnDspBuildChoicesMenu(const std::string &Choices, const std::string &IconFolder)
{
    VrnDspPickerMenu menu;
    size_t position = 0;
    // Empty pieces are numbered too: "A;;B" gives A 0, the placeholder 1 and B 2. An empty text
    // makes one placeholder.
    for (int number = 0;; number++) {
        const size_t separator = Choices.find(';', position);
        if (separator == std::string::npos) {
            AddChoice(menu, Choices.substr(position), number, IconFolder);
            break;
        }
        AddChoice(menu, Choices.substr(position, separator - position), number, IconFolder);
        position = separator + 1;
        // A closing semicolon adds no blank choice: "A;B;" gives two entries.
        if (position >= Choices.size())
            break;
    }
    return menu;
}
