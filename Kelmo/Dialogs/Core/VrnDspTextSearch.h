// The search state of a find dialog: the text searched last and where its
// previous match began. A new text searches from the start; the same text
// again from one character after the previous match, so no match is found
// twice; there is no wrap-around. Positions count characters; an editor that
// counts bytes of its UTF-8 text has them converted (VrnDspEditorPosition).
#ifndef VRN_DSP_TEXT_SEARCH_H
#define VRN_DSP_TEXT_SEARCH_H

#include <string>

class VrnDspTextSearch
{
  public:
    enum class Outcome { NoText, NoMore, Found };
    struct Result {
        Outcome What = Outcome::NoText;
        long From = 0; // the match [From, To) in positions of the whole text
        long To = 0;
    };

    // Searches Text (the editor's whole text) for Wanted, case-sensitively.
    // The start is kept inside the text: the text may have changed since the
    // previous search.
    Result FindNext(const std::wstring &Wanted, const std::wstring &Text);

    const std::wstring &LastText() const { return Last; }
    long Position() const { return Start; }

  private:
    std::wstring Last;
    long Start = 0;
};

// How an editor counts positions in its text: characters (the toolkit's text
// controls) or bytes of the UTF-8 text (the styled text control).
enum class VrnDspTextUnits { Characters, Utf8Bytes };

// The editor position of character Index of Text (Index is kept inside it).
long VrnDspEditorPosition(const std::wstring &Text, long Index, VrnDspTextUnits Units);

inline constexpr const char *kVrnDspNoMoreOccurrences =
    "No more occurrences of the specified text found.\n";

#endif
