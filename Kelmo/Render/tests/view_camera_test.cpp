// The view camera's matrices and navigation, checked against hand-computed values.
#include <gtest/gtest.h>

#include <cmath>

#include "MatrixUtil.h"
#include "ViewCamera.h"
#include "VrnDspDbCameraParams.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

// The projection is compared element by element with values worked out from the field of view, the
// window's aspect and the near and far planes. The matrix is stored by rows, so m[4 * r + c] is
// row r, column c.
TEST(ViewCamera, PerspectiveProjectionMatchesItsDefinition)
{
    gr::CameraRecord camera;
    gr::ProjectionSettings settings;
    settings.Perspective = true;
    settings.FieldOfView = 45.0;
    settings.Near = 0.1;
    settings.Far = 100.0;
    float m[16];
    gr::ProjectionMatrix(camera, settings, 900, 600, m);
    // Half of the 45 degree field of view is 22.5 degrees, so t is about 0.41421 and 1 / t about
    // 2.41421. The x scale is divided by the aspect as well: 900 / 600 is 1.5, which gives about
    // 1.6095.
    const double t = std::tan(22.5 * kPi / 180.0);
    // Row 2 holds (far + near) / (near - far) and 2 x far x near / (near - far), that is 100.1 /
    // -99.9 and 20 / -99.9. The -1 in the last row copies -z into w, which makes the later
    // division shrink distant points.
    const float expected[16] = {static_cast<float>(1 / t / 1.5), 0, 0, 0,
                                0, static_cast<float>(1 / t), 0, 0,
                                0, 0, static_cast<float>(100.1 / -99.9), static_cast<float>(20.0 / -99.9),
                                0, 0, -1, 0};
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(m[i], expected[i], 1e-5) << "element " << i;
}

TEST(ViewCamera, OrthographicViewShowsThe45DegreeExtentAtTheEyeDistance)
{
    struct Case {
        float Offset[3];
        int Width, Height;
        double HalfHeight; // 0.41421356 times the eye distance
        double Aspect;
    };
    // The second offset (3, 0, 4) has length 5, and 5 x 0.41421356 is 2.0710678. An offset off the
    // z axis shows that the extent follows the whole distance and not just its z part.
    const Case cases[] = {
        {{0, 0, 2}, 400, 400, 0.82842712, 1.0},
        {{3, 0, 4}, 600, 300, 2.0710678, 2.0},
        {{0, 0, 1}, 1, 300, 0.41421356, 1.0 / 300.0}, // a width below 2 counts as 1
    };
    for (const Case &c : cases) {
        gr::CameraRecord camera;
        std::copy(c.Offset, c.Offset + 3, camera.EyeOffset);
        gr::ProjectionSettings settings; // orthographic, near -10, far 10
        float m[16];
        gr::ProjectionMatrix(camera, settings, c.Width, c.Height, m);
        // The y scale is the reciprocal of the half height, and the x scale is that divided by the
        // aspect, so the two quotients give both back.
        EXPECT_NEAR(1.0 / m[5], c.HalfHeight, 1e-5);
        EXPECT_NEAR(m[5] / m[0], c.Aspect, 1e-5);
        // The depth scale is -2 / (far - near). The planes -10 and 10 lie evenly about zero, so
        // the depth offset vanishes.
        EXPECT_NEAR(m[10], -2.0 / 20.0, 1e-7);
        EXPECT_NEAR(m[11], 0.0, 1e-7);
        EXPECT_EQ(m[15], 1.0f);
    }
}

TEST(ViewCamera, ViewMatrixLooksFromTheEyeAtTheTarget)
{
    gr::CameraRecord camera;
    camera.Target[0] = 1, camera.Target[1] = 2, camera.Target[2] = 0;
    camera.EyeOffset[0] = 0, camera.EyeOffset[1] = 0, camera.EyeOffset[2] = 5;
    camera.Up[0] = 0, camera.Up[1] = 1, camera.Up[2] = 0;
    float m[16];
    gr::ViewMatrix(camera, m);
    // The eye is target plus offset, (1, 2, 5), looking down -z with y up. The rotation is
    // therefore the identity and the last column is the negated eye position.
    const float expected[16] = {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -5, 0, 0, 0, 1};
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(m[i], expected[i], 1e-6) << "element " << i;
    // The target lands on the line of sight, the eye at the origin.
    const double target[3] = {1, 2, 0};
    double mapped[3];
    gr::TransformPoint(m, target, mapped);
    EXPECT_NEAR(mapped[0], 0.0, 1e-6);
    EXPECT_NEAR(mapped[1], 0.0, 1e-6);
    EXPECT_NEAR(mapped[2], -5.0, 1e-6);
}

TEST(ViewCamera, ParametersAndViewMatricesRoundTrip)
{
    VrnDspCameraParamsStruct params = VrnDspCameraParamsDefault();
    params.EyePos[0] = 3, params.EyePos[1] = -2, params.EyePos[2] = 4;
    params.LookAt[0] = 0.5, params.LookAt[1] = 0.25, params.LookAt[2] = -1;
    params.UpVec[0] = 0, params.UpVec[1] = 0.3, params.UpVec[2] = 1; // not orthogonal
    gr::CameraRecord camera;
    gr::CameraFromParams(camera, params);
    VrnDspCameraParamsStruct back = VrnDspCameraParamsDefault();
    gr::CameraToParams(camera, back);
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(back.EyePos[i], params.EyePos[i], 1e-5);
        EXPECT_NEAR(back.LookAt[i], params.LookAt[i], 1e-6);
    }
    const float dot = camera.Up[0] * camera.EyeOffset[0] + camera.Up[1] * camera.EyeOffset[1] +
                      camera.Up[2] * camera.EyeOffset[2];
    EXPECT_NEAR(dot, 0.0f, 1e-5f) << "the up vector is made orthogonal to the line of sight";
    EXPECT_NEAR(std::hypot(camera.Up[0], camera.Up[1], camera.Up[2]), 1.0f, 1e-6f);

    // A view matrix (kernel layout) gives back the same view.
    float view[16], again[16];
    gr::ViewMatrix(camera, view);
    double kernel[16];
    // The kernel layout is the transpose, with the translation in the last row: view[3] goes to
    // kernel[12].
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            kernel[4 * c + r] = view[4 * r + c];
    gr::CameraRecord fromMatrix;
    // A view matrix does not tell how far along the line of sight the target lies, so the
    // reciprocal of the eye distance goes in beside it. The target is compared separately below,
    // because a wrong distance would still give the same view matrix.
    gr::CameraFromViewMatrix(fromMatrix, kernel, 1.0 / gr::EyeDistance(camera));
    gr::ViewMatrix(fromMatrix, again);
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(again[i], view[i], 1e-4) << "element " << i;
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(fromMatrix.Target[i], camera.Target[i], 1e-4);
}

TEST(ViewCamera, NavigationKeepsTheTargetOrMovesItAsAsked)
{
    gr::CameraRecord camera;
    const gr::CameraRecord start = camera;
    const float tiny[3] = {1e-8f, 0.0f, 0.0f};
    gr::CameraRotate(camera, tiny, 1.0f);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(camera.EyeOffset[i], start.EyeOffset[i]) << "an axis of no length turns nothing";

    const float z[3] = {0, 0, 1};
    // A quarter turn about z takes (x, y) to (-y, x), so an offset starting with (1, 1) becomes
    // (-1, 1) while its length stays the square root of 3.
    gr::CameraRotate(camera, z, static_cast<float>(kPi / 2));
    EXPECT_NEAR(camera.EyeOffset[0], -1.0f, 1e-6);
    EXPECT_NEAR(camera.EyeOffset[1], 1.0f, 1e-6);
    EXPECT_NEAR(camera.Target[0], 0.0f, 1e-7) << "rotation orbits the target";
    EXPECT_NEAR(gr::EyeDistance(camera), std::sqrt(3.0f), 1e-5);

    gr::CameraRecord panned;
    panned.EyeOffset[0] = 0, panned.EyeOffset[1] = 0, panned.EyeOffset[2] = 2;
    panned.Up[0] = 0, panned.Up[1] = 1, panned.Up[2] = 0;
    // The eye distance is 2, so a pan of 0.5 moves the target by 1.0. CameraPanView below is not
    // scaled that way: 0.25 stays 0.25.
    gr::CameraPan(panned, 0.5f, 0.0f, 0.0f);
    EXPECT_NEAR(panned.Target[0], 1.0f, 1e-6) << "a pan moves by the eye distance";
    const float p[3] = {0.0f, 0.25f, 0.0f};
    gr::CameraPanView(panned, p);
    EXPECT_NEAR(panned.Target[1], 0.25f, 1e-6);

    // Zooming about a pivot on the line of sight keeps the pivot in the middle.
    gr::CameraRecord zoomed = panned;
    const double pivot[3] = {panned.Target[0], panned.Target[1], 0.5};
    // The eye is at z = 2, which is 1.5 from the pivot at z = 0.5. The factor 0.5 halves that to
    // 0.75, and the target moves onto the pivot.
    gr::CameraZoom(zoomed, pivot, 0.5f, true);
    EXPECT_NEAR(zoomed.Target[2], 0.5f, 1e-6);
    EXPECT_NEAR(zoomed.EyeOffset[2], 0.75f, 1e-6);
}

} // namespace
