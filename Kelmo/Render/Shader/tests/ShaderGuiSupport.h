// What the shader renderer's GUI tests share: the view-window fixture with
// the shader renderer registered, its renderer, and views reopened with
// either renderer so that pictures can be compared.
#ifndef KELMO_RENDER_SHADER_TESTS_SHADER_GUI_SUPPORT_H
#define KELMO_RENDER_SHADER_TESTS_SHADER_GUI_SUPPORT_H

#include "RenderGuiSupport.h"

#include "Ogl3Renderer.h"
#include "VrnDspDisplayState.h"

class ShaderViewTest : public ViewGuiTest
{
  protected:
    static void SetUpTestSuite()
    {
        ViewGuiTest::SetUpTestSuite();
        gr::RegisterShaderRenderer();
    }
    // The view is inactive: its border is cyan, and the pointer resting on
    // the display cannot change that.
    void SetUp() override
    {
        VrnDspGraphicsState().UseOpenGL32 = 1;
        ViewGuiTest::SetUp();
        if (!IsSkipped())
            View->SetActive(false);
    }
    void TearDown() override
    {
        ViewGuiTest::TearDown();
        VrnDspGraphicsState().UseOpenGL32 = 1;
    }

    // The frame's shader renderer (null before the first render or when the
    // view made the fixed-function one).
    gr::OglThreeRendererClass *Renderer() const
    {
        return Frame != nullptr ? dynamic_cast<gr::OglThreeRendererClass *>(Frame->Renderer())
                                : nullptr;
    }

    // A new frame and view whose renderer is the shader one or the
    // fixed-function one; the scene stays.
    void ReopenView(bool Shaders)
    {
        CloseView();
        VrnDspGraphicsState().UseOpenGL32 = Shaders ? 1 : 0;
        OpenView();
        View->SetActive(false);
    }

    // The colour at pixel (X, Y), y down, of a picture read back earlier.
    static Rgb PixelOf(const std::vector<unsigned char> &Picture, int Width, int Height, int X,
                       int Y)
    {
        const size_t i = (static_cast<size_t>(Height - 1 - Y) * Width + X) * 3;
        return {Picture[i], Picture[i + 1], Picture[i + 2]};
    }
};

#endif
