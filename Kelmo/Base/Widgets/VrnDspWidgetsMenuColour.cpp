/*
 * Gives a menu item's label a text colour and reads it back. On GTK the setter writes the label as
 * markup with a foreground attribute, and the getter finds that same attribute in the label's
 * markup, so the label itself is the only store. Both reach the label through library functions
 * looked up once by name. On Windows the toolkit's own item colour is used, and elsewhere nothing
 * is set.
 */
#include "VrnDspWidgetsMenuColour.h"

#include <wx/menuitem.h>

#ifdef __WXGTK__
#include <dlfcn.h>

#include "VrnDspWidgets.h"
#endif

#ifdef __WXGTK__
namespace
{

// The few GTK and GLib entry points needed, looked up in the process: the
// program does not compile against GTK's headers.
struct GtkLabelCalls {
    using GetChild = void *(*)(void *);
    using SetMarkup = void (*)(void *, const char *);
    using GetLabel = const char *(*)(void *);
    using EscapeText = char *(*)(const char *, long);
    using Free = void (*)(void *);
    using LabelType = unsigned long (*)();
    using IsA = int (*)(void *, unsigned long);

    GetChild BinGetChild = nullptr;
    SetMarkup LabelSetMarkup = nullptr;
    GetLabel LabelGetLabel = nullptr;
    EscapeText MarkupEscapeText = nullptr;
    Free GFree = nullptr;
    LabelType LabelGetType = nullptr;
    IsA InstanceIsA = nullptr;

    // One missing entry point rules out all of them, so no caller has to test single pointers.
    bool Complete() const
    {
        return BinGetChild && LabelSetMarkup && LabelGetLabel && MarkupEscapeText && GFree &&
               LabelGetType && InstanceIsA;
    }
};

template <typename Function> void Find(Function &Target, const char *Name)
{
    // Searches the libraries already loaded into the process; a name that is not found gives null,
    // which Complete() then reports. The target's type sets the cast, so each field must match the
    // C signature of the function it is paired with.
    Target = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, Name));
}

const GtkLabelCalls &Calls()
{
    // The lookup runs on the first call only, and its result, complete or not, is kept for the
    // rest of the process.
    static const GtkLabelCalls calls = [] {
        GtkLabelCalls found;
        Find(found.BinGetChild, "gtk_bin_get_child");
        Find(found.LabelSetMarkup, "gtk_label_set_markup");
        Find(found.LabelGetLabel, "gtk_label_get_label");
        Find(found.MarkupEscapeText, "g_markup_escape_text");
        Find(found.GFree, "g_free");
        Find(found.LabelGetType, "gtk_label_get_type");
        Find(found.InstanceIsA, "g_type_check_instance_is_a");
        return found;
    }();
    return calls;
}

// The label widget inside the item's GTK menu item, or null.
void *LabelOf(const wxMenuItem *Item)
{
    const GtkLabelCalls &calls = Calls();
    // The completeness test must come before the calls below, which go through these pointers
    // unchecked.
    if (Item == nullptr || !calls.Complete() || Item->GetMenuItem() == nullptr)
        return nullptr;
    void *child = calls.BinGetChild(Item->GetMenuItem());
    // A menu item's child need not be a label, and the label functions accept nothing else, hence
    // the type check.
    if (child == nullptr || !calls.InstanceIsA(child, calls.LabelGetType()))
        return nullptr;
    return child;
}

constexpr const char kForegroundAttribute[] = "foreground=\"#";

} // namespace
#endif

bool VrnDspSetMenuItemTextColour(wxMenuItem *Item, const wxColour &Colour)
{
#ifdef __WXGTK__
    void *label = LabelOf(Item);
    if (label == nullptr || !Colour.IsOk())
        return false;
    const GtkLabelCalls &calls = Calls();
    const std::string text = VrnDspWxStr2Char(Item->GetItemLabelText());
    // Characters such as & and < in the item's text would otherwise be read as markup. The
    // returned copy belongs to the caller and is freed with GLib's own function once the markup
    // string has been built.
    char *escaped = calls.MarkupEscapeText(text.c_str(), long(text.size()));
    // The HTML form of (200, 0, 0) is #C80000. Mid(1) drops its # because the attribute constant
    // already ends in one.
    const std::string markup = std::string("<span ") + kForegroundAttribute +
                               VrnDspWxStr2Char(Colour.GetAsString(wxC2S_HTML_SYNTAX).Mid(1)) +
                               "\">" + escaped + "</span>";
    calls.GFree(escaped);
    calls.LabelSetMarkup(label, markup.c_str());
    return true;
#elif defined(__WXMSW__)
    Item->SetTextColour(Colour);
    return true;
#else
    (void)Item;
    (void)Colour;
    return false;
#endif
}

wxColour VrnDspGetMenuItemTextColour(const wxMenuItem *Item)
{
#ifdef __WXGTK__
    void *label = LabelOf(Item);
    if (label == nullptr)
        return wxColour();
    // Returns the label's source with its markup, not the displayed text; the string stays the
    // label's and is copied here.
    const char *shown = Calls().LabelGetLabel(label);
    const std::string markup = shown != nullptr ? shown : "";
    const size_t at = markup.find(kForegroundAttribute);
    if (at == std::string::npos)
        return wxColour();
    // sizeof counts the terminating zero, hence the - 1: the constant has 13 characters, so the
    // six hex digits start 13 after the match.
    const size_t start = at + sizeof(kForegroundAttribute) - 1;
    return wxColour("#" + markup.substr(start, 6));
#elif defined(__WXMSW__)
    return Item->GetTextColour();
#else
    (void)Item;
    return wxColour();
#endif
}
