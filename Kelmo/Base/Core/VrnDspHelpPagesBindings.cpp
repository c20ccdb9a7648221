// The key, mouse and gesture bindings page.
#include <cctype>
#include <initializer_list>
#include <string>

#include "VrnDspBindings.h"
#include "VrnDspConfig.h"
#include "VrnDspFormat.h"
#include "VrnDspHelpPages.h"
#include "VrnDspHelpPagesHtml.h"
#include "VrnDspUtf8.h"

namespace
{

constexpr const char *kNoInformation = "No information for this option";

// Type selects the group's columns through VrnDspWindowColumnBits, and Name is the text put before
// " Win):" in the second cell of a row.
struct WindowGroup {
    int Type;
    const char *Name;
};

// The order of the groups on the page.
constexpr WindowGroup kWindowGroups[] = {
    {kVrnDspWindowHierarchy, "Hier"}, {kVrnDspWindowOpenGL, "Ogl"},
    {kVrnDspWindowText, "Txt"},       {kVrnDspWindowAnimation, "Anim"},
    {kVrnDspWindowAntNest, "AntNest"},
};

// Bits 4 to 7 of a column number select the window, while the modifier flags are read from the
// same number by ModifierPrefix. Column 0x23, for example, belongs to the group whose bits are
// 0x20.
constexpr int kWindowBitsMask = 0xF0;

// Named keys 158 to 172 as the page writes them (171, caps lock, is listed
// with the mouse bindings).
constexpr const char *kNamedKeyNames[] = {"BkSp", "Esc ", "Rtrn", "Del ", "Ins ",
                                          "Home", "End ", "Left", "Rigt", "Up  ",
                                          "Down", "PgUp", "PgDn", "CpLk", "Prnt"};
// Indexed by the distance from kVrnDspKeyMouseRight, so the order must follow the key codes:
// right, middle, left, each as press, click and double click.
constexpr const char *kMouseNames[] = {"R ", "CR", "DR", "M ", "CM", "DM", "L ", "CL", "DL"};
constexpr int kLastFunctionKeyRow = 157;

// Splits the rows between the two binding tables, so that a bound cell is listed in one of them
// and not in both. Caps lock needs its own test because its code lies among the named keys.
bool IsMouseRow(int KeyCode)
{
    return (KeyCode >= kVrnDspKeyMouseRight && KeyCode <= kVrnDspKeyMouseLeftDouble) ||
           KeyCode == kVrnDspKeyCapsLock;
}

std::string KeyName(int KeyCode)
{
    if (KeyCode >= kVrnDspKeyMouseRight && KeyCode <= kVrnDspKeyMouseLeftDouble)
        return kMouseNames[KeyCode - kVrnDspKeyMouseRight];
    if (KeyCode >= kVrnDspKeyF1 && KeyCode <= kLastFunctionKeyRow)
        return VrnDspFormatText("F%-d ", KeyCode - kVrnDspKeyF1 + 1);
    // Row 160, for example, gives index 160 - 158 = 2, which is "Rtrn".
    if (KeyCode >= kVrnDspKeyBackSpace && KeyCode <= kVrnDspKeyPrint)
        return kNamedKeyNames[KeyCode - kVrnDspKeyBackSpace];
    // The limit of 128 comes first because a single byte above it would not be valid UTF-8, the
    // character set the page declares. Code 107 gives "k", while code 9 falls through to "\x09".
    if (KeyCode < 128 && std::isprint(KeyCode))
        return std::string(1, static_cast<char>(KeyCode));
    // A control character would vanish from the page; its code is shown.
    return VrnDspFormatText("\\x%02X", KeyCode);
}

// A column with the Shift and Control flags gives "SC-". Without modifiers the prefix stays empty,
// dash included, so that the key name stands alone.
std::string ModifierPrefix(int Column)
{
    std::string letters;
    if (Column & kVrnDspModShift)
        letters += 'S';
    if (Column & kVrnDspModControl)
        letters += 'C';
    if (Column & kVrnDspModAlt)
        letters += 'A';
    if (Column & kVrnDspModTab)
        letters += 'T';
    return letters.empty() ? letters : letters + "-";
}

std::string DescriptionOf(int ActionId)
{
    std::optional<std::string> description = VrnDspConfigGetActionDescription(ActionId);
    // A missing description and an empty one are treated alike, so a bound key still gets a
    // readable row.
    return description && !description->empty() ? *description : kNoInformation;
}

// Escaping here lets callers pass descriptions and gesture names as they are; a "<" in one of them
// shows as text and cannot open a tag.
void Row(VrnDspHtmlPage &Page, std::initializer_list<std::string> Cells)
{
    Page.Html("<TR>");
    for (const std::string &cell : Cells) {
        Page.Html("<TD>");
        Page.Html(VrnDspHtmlEscape(cell));
        Page.Html("</TD>");
    }
    Page.Html("</TR>\n");
}

// Title is added as HTML without escaping, and the table opened here stays open until EndSection.
void StartSection(VrnDspHtmlPage &Page, const char *Title)
{
    Page.Html("<H3>");
    Page.Html(Title);
    Page.Html("</H3><TABLE>\n");
}

void EndSection(VrnDspHtmlPage &Page)
{
    Page.Html("</TABLE>\n");
}

// Every bound cell whose row passes the filter: window groups in page order,
// columns and key codes increasing.
void BoundRows(VrnDspHtmlPage &Page, const VrnDspKeyBindingTable &Table, bool Mouse)
{
    for (const WindowGroup &group : kWindowGroups) {
        const int bits = VrnDspWindowColumnBits(group.Type).value_or(0);
        for (int column = 0; column < VrnDspKeyBindingTable::kColumns; column++) {
            // The window bits are compared for equality instead of being tested with "&", so a
            // group whose bits are 0 takes just the columns with bits 4 to 7 clear.
            if ((column & kWindowBitsMask) != bits)
                continue;
            for (int key = 0; key < VrnDspKeyBindingTable::kRows; key++) {
                const int action = Table.Get(key, column);
                // A negative action marks an unbound cell; 0 is a usable action id and is listed.
                if (action < 0 || IsMouseRow(key) != Mouse)
                    continue;
                Row(Page, {ModifierPrefix(column) + KeyName(key),
                           std::string("(") + group.Name + " Win):",
                           ": " + DescriptionOf(action)});
            }
        }
    }
}

} // namespace

std::string VrnDspKeyBindingsPage()
{
    const VrnDspConfigClass *config = VrnDspGetConfig();
    // Stands in when there is no configuration, so BoundRows needs no null check. It must live as
    // long as the reference below, which may be bound to it.
    const VrnDspKeyBindingTable emptyTable;
    const VrnDspKeyBindingTable &table =
        config != nullptr ? config->KeyTable() : emptyTable;

    VrnDspHtmlPage page = VrnDspStartHelpPage("Keyboard and Mouse Binding");

    StartSection(page, "KEYBOARD BINDINGS");
    Row(page, {" C, A, S", "For Control-, Alt-, Shift-, respectively"});
    // These two moves are written by hand, not read from the table, so they appear even without a
    // configuration.
    Row(page, {"S-Dwn", "(Hier Win):", "Move an item down in the tree (built in command)"});
    Row(page, {"S-Up", "(Hier Win):", "Move an item up in the tree (built in command)"});
    BoundRows(page, table, false);
    EndSection(page);

    StartSection(page, "MOUSE BINDINGS");
    Row(page, {" L, M, R", "For Left-, Middle-, Right-mouse button, respectively"});
    Row(page, {" CL, CM, CR", "For Left-, Middle-, Right-mouse click button, respectively"});
    Row(page, {" DL, DM, DR", "For Left-, Middle-, Right-mouse double click button, respectively"});
    Row(page, {" C, A, S, T", "For Control-, Alt-, Shift-, Tab-key, respectively"});
    Row(page, {"DL", "(Hier Win):", "On object label - hide/show object (built in command)"});
    Row(page, {"DL", "(Hier Win):", "On object icon - transform object (built in command)"});
    BoundRows(page, table, true);
    EndSection(page);

    StartSection(page, "GESTURE BINDINGS");
    Row(page, {" L, R, U, D",
               "For Left, Right, Up, Down mouse motions while both left & right mouse buttons down"});
    // Without a configuration the section keeps just its explanatory row. Gesture names are wide
    // strings and are converted to UTF-8 to match the page.
    if (config != nullptr)
        for (const VrnDspGestureTable::Entry &gesture :
             config->GestureTable().Used())
            Row(page, {VrnDspWideToUtf8(gesture.Name), ": " + DescriptionOf(gesture.ActionId)});
    EndSection(page);
    return page.Finish();
}
