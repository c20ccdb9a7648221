// "Ortho Letters": the handler, reading the panel, keeping the matcher grid
// and handing the sculptures to the program.
#include "KelmoDllOrthoLetters.h"

#include <string>
#include <vector>

#include "KelmoDllOrthoLettersGeom.h"
#include "KelmoDllOrthoLettersGrid.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"

// Turns two texts and a grid of letter pairs, all read from the panel, into one list of sculptures
// handed to the program. The constructor ties the data fields to parameter numbers, and the
// handler works on those fields at every run. It first brings the panel into line (tolerances,
// scaling, grid titles, default pairs), then makes both texts' outlines, combines the marked pairs
// and inserts the result. The order matters: the grid must fit the current texts before its rows
// are read as pairs.
VrnMdlrOrthoLettersLclClass::VrnMdlrOrthoLettersLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI), Matcher(new KelmoMdlrDllListValsClass(VRN_MDLR_STRING_TABLE_EXPR, 0))
{
    // The first argument is the number of the first field, and the rest count up from it: 14, 15
    // and 16 are Tolerances, ZScaling and Matcher. These must agree with the k...Param constants
    // below.
    BindInOrder(1, &OutputType, &Joints);
    BindInOrder(4, &Text1, &Font1, &Style1, &Spacing1);
    BindInOrder(9, &Text2, &Font2, &Style2, &Spacing2);
    BindInOrder(14, Tolerances, &ZScaling, Matcher);
}

VrnMdlrOrthoLettersLclClass::~VrnMdlrOrthoLettersLclClass()
{
    delete Matcher;
    VornFree(Text1);
    VornFree(Text2);
    VornFree(Font1);
    VornFree(Font2);
}

namespace
{

constexpr int kOutputParam = 1, kJointsParam = 2, kText1Param = 4, kText2Param = 9,
              kTolParam = 14, kZScalingParam = 15, kMatcherParam = 16;

// A selection outside 0 to 3 falls back to style 0, so 3 stays 3 while 4 or -1 becomes 0.
int KernelStyle(const VrnMdlrOptionsParamStruct &Style)
{
    return Style.Selected >= 0 && Style.Selected <= 3 ? Style.Selected : 0;
}

std::wstring Wide(const wchar_t *Text)
{
    return Text != nullptr ? std::wstring(Text) : std::wstring();
}

void SetTitles(VrnMdlrFuncInfoStruct *FI, int Which, const std::wstring &Text)
{
    const std::wstring titles = OrthoLettersGridTitles(Text);
    // Intermediate updates are held off while the titles are set, and switched on afterwards
    // whatever their state was before.
    KelmoMdlrDllEnableIntermediateUpdate(FI, 0);
    KelmoMdlrDllSetListGridParams(FI, kMatcherParam, Which, titles.c_str(), 25);
    KelmoMdlrDllEnableIntermediateUpdate(FI, 1);
}

// Rows without a mark get the default pairs, and the grid shows them.
void FillDefaultPairs(VrnMdlrFuncInfoStruct *FI, KelmoMdlrDllListValsClass &Matcher, int Len1,
                      int Len2)
{
    // The rows are copied out first because Matcher is emptied and refilled below.
    std::vector<std::string> rows;
    for (int i = 0; i < Matcher.GetLength(); i++) {
        const char *row = Matcher.GetString(i);
        rows.emplace_back(row != nullptr ? row : "");
    }
    rows = OrthoLettersDefaultRows(rows, Len1, Len2);
    Matcher.Reset(0, VRN_MDLR_NO_EXPR);
    for (size_t i = 0; i < rows.size(); i++)
        Matcher.Insert(static_cast<int>(i), rows[i].c_str());
    KelmoMdlrDllSetInputParameter(FI, kMatcherParam, &Matcher);
}

// The tolerances the output kind asks for: the solid needs a fine first
// one and no others; curves and tubes use all three.
void OutputChosen(VrnMdlrFuncInfoStruct *FI, VrnMdlrOrthoLettersLclClass &D)
{
    // Tubes keep whatever first tolerance was there: going from solid to tubes leaves 0.01, while
    // going to curves sets 0.25.
    const bool solid = D.OutputType.Selected == ORTHO_LETTERS_SOLID;
    if (solid)
        D.Tolerances[0] = 0.01;
    else if (D.OutputType.Selected == ORTHO_LETTERS_CURVES)
        D.Tolerances[0] = 0.25;
    KelmoMdlrDllSetInputParameter(FI, kTolParam, D.Tolerances);
    KelmoMdlrDllEnableInputParameter(FI, !solid, kTolParam, 1);
    KelmoMdlrDllEnableInputParameter(FI, !solid, kTolParam, 2);
}

} // namespace

void VrnMdlrOrthoLetters(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrOrthoLettersLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    data->FuncInfo = FI;
    KelmoMdlrDllEnableInputParameter(FI, data->OutputType.Selected == ORTHO_LETTERS_TUBES,
                                     kJointsParam, -1);
    // Runs only when the output kind itself was changed, so a first tolerance typed by the user
    // survives other edits.
    if (FI->IntermediateWidgetMajor == kOutputParam)
        OutputChosen(FI, *data);

    const std::wstring text1 = Wide(data->Text1), text2 = Wide(data->Text2);
    // With either text empty there is nothing to pair, so the grid and the last result are left
    // alone.
    if (text1.empty() || text2.empty())
        return;
    // Words of 3 and 4 letters, for example, clear the flag both here and on the panel, so the two
    // stay in step.
    if (text1.size() != text2.size() && data->ZScaling) {
        data->ZScaling = 0;
        KelmoMdlrDllSetInputParameter(FI, kZScalingParam, &data->ZScaling);
        KelmoMdlrDllPrintf(
            FI, 1, "OrthoText: Allows vertical scaling only for words of same size. Request ignored.\n");
    }

    const bool first = FI->RunCount == 0;
    const bool changed1 = FI->IntermediateWidgetMajor == kText1Param;
    const bool changed2 = FI->IntermediateWidgetMajor == kText2Param;
    if (first || changed1)
        SetTitles(FI, VRN_MDLR_LIST_COLUMN_TITLES, text1);
    // Columns stand for the first text and rows for the second; OrthoLettersCombine indexes the
    // pairs the same way.
    if (first || changed2)
        SetTitles(FI, VRN_MDLR_LIST_ROW_TITLES, text2);
    // Once the titles have changed, the grid is read again so that the default pairs build on its
    // present rows.
    if (!first && (changed1 || changed2))
        KelmoMdlrDllGetInputParameter(FI, kMatcherParam, data->Matcher, 0);
    if (first || changed1 || changed2)
        FillDefaultPairs(FI, *data->Matcher, static_cast<int>(text1.size()),
                         static_cast<int>(text2.size()));

    // Solids need filled glyphs, since the prisms take their end caps from the faces; curves need
    // the outlines alone.
    const bool solid = data->OutputType.Selected == ORTHO_LETTERS_SOLID;
    OrthoLettersText t1, t2;
    std::string error;
    // The second text is not converted if the first fails, so the error belongs to the one that
    // failed.
    if (!OrthoLettersMakeText(text1, data->Font1, KernelStyle(data->Style1), data->Spacing1, solid,
                              &t1, &error) ||
        !OrthoLettersMakeText(text2, data->Font2, KernelStyle(data->Style2), data->Spacing2, solid,
                              &t2, &error)) {
        VPFreeObject(t1.Geom);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create text: \"%s\"", error.c_str());
        return;
    }

    std::vector<std::string> rows;
    for (int i = 0; i < data->Matcher->GetLength(); i++) {
        const char *row = data->Matcher->GetString(i);
        rows.emplace_back(row != nullptr ? row : "");
    }
    OrthoLettersSettings s;
    s.Output = data->OutputType.Selected;
    for (int k = 0; k < 3; k++)
        s.Tolerances[k] = data->Tolerances[k];
    s.ZScaling = data->ZScaling != 0;
    if (s.Output == ORTHO_LETTERS_TUBES)
        KelmoMdlrDllPrintf(FI, 1, "OrthoText: tubes output is not yet supported; reverting to curves output.\n");
    std::vector<std::string> messages;
    // A pair that yields no piece is skipped, so the list may be shorter than the pairs, or even
    // empty, and the other sculptures still come out.
    VPObjectStruct *result = OrthoLettersCombine(
        t1, t2,
        OrthoLettersSelectedPairs(rows, static_cast<int>(text1.size()), static_cast<int>(text2.size())),
        s, messages);
    for (const std::string &m : messages)
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", m.c_str());
    VrnMdlrInsertResult(FI, result, data->GetName());
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
        // The outlines show beside the preview; the program frees them.
        KelmoMdlrDllAddTempDisplayObject(FI, t1.Geom, false, 3, 1, true);
        KelmoMdlrDllAddTempDisplayObject(FI, t2.Geom, false, 3, 1, true);
    } else {
        // The pieces hold geometry of their own, so the outlines can go once the result is built.
        VPFreeObject(t1.Geom);
        VPFreeObject(t2.Geom);
    }
}
