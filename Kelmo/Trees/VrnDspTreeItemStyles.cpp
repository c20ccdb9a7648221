/*
 * Changes the expansion, fonts and colours of tree items, for a single item or down a whole
 * subtree. The recursive changes treat an item first and then reach its children through
 * ForEachChild. The font setters share ChangeFont and pass it only the edit to make. An item that
 * is not ok is left alone.
 */
#include "VrnDspTreeItemStyles.h"

#include <functional>
#include <strings.h>

namespace
{

void ForEachChild(wxTreeCtrl &Tree, const wxTreeItemId &Item,
                  const std::function<void(const wxTreeItemId &)> &Visit)
{
    // The cookie carries the position from one call to the next, so each level of the recursion
    // needs its own.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = Tree.GetFirstChild(Item, cookie); child.IsOk();
         child = Tree.GetNextChild(Item, cookie))
        Visit(child);
}

// The item's font changed by Change, then its children's when Recursive.
void ChangeFont(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Recursive,
                const std::function<void(wxFont &)> &Change)
{
    if (!Item.IsOk())
        return;
    wxFont font = Tree.GetItemFont(Item);
    // An item without a font of its own can report an invalid one, so the tree's font becomes the
    // base. Editing a full font keeps the other attributes: turning an item italic leaves its size
    // and weight alone.
    if (!font.IsOk())
        font = Tree.GetFont();
    Change(font);
    Tree.SetItemFont(Item, font);
    if (Recursive)
        ForEachChild(Tree, Item,
                     [&](const wxTreeItemId &Child) { ChangeFont(Tree, Child, true, Change); });
}

} // namespace

void VrnDspExpandTreeSubtree(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Expand)
{
    if (!Item.IsOk())
        return;
    // The hidden root cannot be collapsed or expanded itself.
    const bool hiddenRoot = Item == Tree.GetRootItem() && Tree.HasFlag(wxTR_HIDE_ROOT);
    // For a hidden root only this step is skipped; its children are still visited below.
    if (!hiddenRoot && Tree.ItemHasChildren(Item)) {
        if (Expand)
            Tree.Expand(Item);
        else
            Tree.Collapse(Item);
    }
    // Descendants are collapsed too, so reopening the item later shows closed branches.
    ForEachChild(Tree, Item,
                 [&](const wxTreeItemId &Child) { VrnDspExpandTreeSubtree(Tree, Child, Expand); });
}

void VrnDspSetTreeSubtreeBold(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Bold)
{
    if (!Item.IsOk())
        return;
    // Removing bold also closes the branch, whereas setting it leaves the expansion as it is.
    if (!Bold)
        VrnDspExpandTreeSubtree(Tree, Item, false);
    Tree.SetItemBold(Item, Bold);
    ForEachChild(Tree, Item,
                 [&](const wxTreeItemId &Child) { VrnDspSetTreeSubtreeBold(Tree, Child, Bold); });
}

void VrnDspSetTreeItemFontStyle(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Italic,
                                bool Recursive)
{
    ChangeFont(Tree, Item, Recursive, [Italic](wxFont &Font) {
        Font.SetStyle(Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    });
}

void VrnDspSetTreeItemFontSize(wxTreeCtrl &Tree, const wxTreeItemId &Item, int Size, bool Recursive)
{
    // A Size of -1 means the tree's own point size, looked up once before the recursion starts.
    const int size = Size == -1 ? Tree.GetFont().GetPointSize() : Size;
    ChangeFont(Tree, Item, Recursive, [size](wxFont &Font) { Font.SetPointSize(size); });
}

void VrnDspSetTreeItemFontWeight(wxTreeCtrl &Tree, const wxTreeItemId &Item, bool Bold,
                                 bool Recursive)
{
    ChangeFont(Tree, Item, Recursive,
               [Bold](wxFont &Font) { Font.SetNumericWeight(Bold ? 700 : 400); });
}

void VrnDspSetTreeItemColour(wxTreeCtrl &Tree, const wxTreeItemId &Item, const wxColour &Colour,
                             bool Recursive)
{
    if (!Item.IsOk())
        return;
    Tree.SetItemTextColour(Item, Colour);
    if (Recursive)
        ForEachChild(Tree, Item, [&](const wxTreeItemId &Child) {
            VrnDspSetTreeItemColour(Tree, Child, Colour, true);
        });
}

bool VrnDspExpandTreePathToName(wxTreeCtrl &Tree, const wxTreeItemId &Item, const std::string &Name)
{
    if (!Item.IsOk())
        return false;
    wxTreeItemIdValue cookie;
    // Depth-first search that ignores case and stops at the first match in tree order. Parents
    // open from the inside out as the calls return: with A > B > C below Item and Name "C", B is
    // expanded, then A. Neither the match nor Item itself is expanded here.
    for (wxTreeItemId child = Tree.GetFirstChild(Item, cookie); child.IsOk();
         child = Tree.GetNextChild(Item, cookie)) {
        const std::string label = Tree.GetItemText(child).utf8_string();
        if (strcasecmp(label.c_str(), Name.c_str()) == 0)
            return true;
        if (VrnDspExpandTreePathToName(Tree, child, Name)) {
            Tree.Expand(child);
            return true;
        }
    }
    return false;
}

void VrnDspSetTreeItemMark(wxTreeCtrl &Tree, const wxTreeItemId &Item, const wxColour &Colour)
{
    if (!Item.IsOk())
        return;
    const wxColour current = Tree.GetItemBackgroundColour(Item);
    // An item with no background of its own counts as white, so clearing a mark it never had sets
    // nothing.
    if (!current.IsOk() && Colour == *wxWHITE)
        return;
    if (current != Colour)
        Tree.SetItemBackgroundColour(Item, Colour);
}
