// Toolkit key codes to binding key codes, the Shift forms, and the GL
// attribute list of the views.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include "OglWindow.h"
#include "VrnDspKeyCodes.h"
#include "VrnDspKeyText.h"

namespace
{

TEST(KeyCodes, ToolkitKeysBecomeBindingCodes)
{
    // Letters come out in lower case and digits unchanged, and the two enter keys share 160. F1
    // and F12 are eleven keys apart, and so are their codes, 138 and 149. Keys without a binding,
    // such as F13, give -1.
    const std::pair<int, int> table[] = {
        {'A', 'a'},          {'z', 'z'},           {'2', '2'},
        {WXK_BACK, 158},     {WXK_RETURN, 160},    {WXK_NUMPAD_ENTER, 160},
        {WXK_LEFT, 165},     {WXK_CAPITAL, 171},   {WXK_PRINT, 172},
        {WXK_F1, 138},       {WXK_F12, 149},       {WXK_F13, -1},
        {WXK_NUMPAD5, -1},   {200, -1},
    };
    for (const auto &[toolkit, binding] : table)
        EXPECT_EQ(VrnDspNormalizeKeyCode(toolkit), binding) << toolkit;
}

TEST(KeyCodes, ShiftGivesTheShiftedCharacter)
{
    // A character that is already shifted ('A') and a code that is no character (158) come back
    // unchanged.
    const std::pair<int, int> table[] = {{'2', '@'}, {'a', 'A'},  {'\'', '"'}, {'9', '('},
                                         {'`', '~'}, {'\\', '|'}, {'A', 'A'},  {158, 158}};
    for (const auto &[plain, shifted] : table)
        EXPECT_EQ(VrnDspShiftedKey(plain), shifted) << plain;
}

TEST(GlAttributes, KeysAreFoundAndOnlyExistingOnesChange)
{
    EXPECT_EQ(VrnDspOglGetAttrib(WX_GL_STENCIL_SIZE), 8);
    EXPECT_EQ(VrnDspOglGetAttrib(WX_GL_SAMPLES), -1);
    // Setting a key the list lacks must fail without adding it, so the next lookup still gives -1.
    EXPECT_FALSE(VrnDspOglSetAttrib(WX_GL_SAMPLES, 4));
    EXPECT_EQ(VrnDspOglGetAttrib(WX_GL_SAMPLES), -1);
    EXPECT_TRUE(VrnDspOglSetAttrib(WX_GL_DEPTH_SIZE, 16));
    EXPECT_EQ(VrnDspOglGetAttrib(WX_GL_DEPTH_SIZE), 16);
    // The change outlasts the call, so the test ends on 24 and does not leave its trial 16 behind.
    EXPECT_TRUE(VrnDspOglSetAttrib(WX_GL_DEPTH_SIZE, 24));
}

} // namespace
