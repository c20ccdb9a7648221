// Key-frame animation played in the program: a file whose cube carries two
// key frames (x = 0 at t = 0, x = 1 at t = 1) named on the command line, the
// cube picked in the tree, the animation manager opened from the Animation
// page, its "Test Animation" button opening the animation panel, and the
// panel's fast-forward button playing it: the manager draws the cube's strip,
// and at the end the cube is drawn one edge's length away from where it was
// at the start.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AviReader.h"
#include "JourneySupport.h"

namespace
{

// The centre of the pixels close to Red, Green, Blue; (-1, -1) when none.
wxRealPoint CentreOfColour(const wxImage &Image, int Red, int Green, int Blue)
{
    const unsigned char *data = Image.GetData();
    double x = 0.0, y = 0.0;
    long count = 0;
    for (int row = 0; row < Image.GetHeight(); row++)
        for (int column = 0; column < Image.GetWidth(); column++) {
            const unsigned char *p =
                data + 3 * (static_cast<long>(row) * Image.GetWidth() + column);
            if (std::abs(p[0] - Red) < 40 && std::abs(p[1] - Green) < 40 &&
                std::abs(p[2] - Blue) < 40) {
                x += column;
                y += row;
                count++;
            }
        }
    return count > 0 ? wxRealPoint(x / count, y / count) : wxRealPoint(-1.0, -1.0);
}

// How far the picked cube's outline (drawn in the selection's yellow; the
// grid's lines are darker) lies from where it was, in pixels.
double OutlineMoved(const wxRealPoint &From, const wxImage &Now)
{
    const wxRealPoint at = CentreOfColour(Now, 255, 255, 62);
    return std::hypot(at.x - From.x, at.y - From.y);
}

// Pixels of the image close to Red, Green, Blue.
long PixelsNear(const wxImage &Image, int Red, int Green, int Blue)
{
    const unsigned char *data = Image.GetData();
    const long pixels = static_cast<long>(Image.GetWidth()) * Image.GetHeight();
    long count = 0;
    for (long i = 0; i < pixels; i++)
        count += std::abs(data[3 * i] - Red) < 40 && std::abs(data[3 * i + 1] - Green) < 40 &&
                 std::abs(data[3 * i + 2] - Blue) < 40;
    return count;
}

// Clicks the shown widget once the layout has settled.
void ClickWidget(KelmoJourney &Journey, const std::string &Kind, const std::string &Text,
                 const std::string &ClassPart = "")
{
    const JourneyWidgetMap map = Journey.WaitForSteadyWidget(Kind, Text, ClassPart);
    const JourneyWidget *widget = map.Find(Kind, Text, ClassPart);
    ASSERT_NE(widget, nullptr) << Text << "\n" << map.Raw();
    Journey.X().Click(widget->CentreX(), widget->CentreY());
}

// The panel is scrolled with the wheel at the main window's right edge,
// over its scroll bar. The toolkit's overlay bar takes the wheel only while
// it is shown, and on a busy program the wheel may reach the time field
// beneath it and move the time: before a play the time is set back to the
// start with Jump to Start, as a user makes sure of.
void JumpToStart(KelmoJourney &Journey)
{
    // Near the button's right end: the panel, wider than its pane, may be
    // scrolled sideways so that the button's left half lies beyond the pane.
    const JourneyWidgetMap shown =
        Journey.WaitForSteadyWidget("window", "", "wxBitmapButton/JumpStart");
    const JourneyWidget *button = shown.Find("window", "", "wxBitmapButton/JumpStart");
    ASSERT_NE(button, nullptr) << shown.Raw();
    Journey.X().Click(button->X + button->Width - 8, button->CentreY());
    const JourneyWidgetMap map = Journey.WaitForMap(
        [](const JourneyWidgetMap &Map) { return Map.Find("window", "0", "/AnimTime") != nullptr; });
    ASSERT_NE(map.Find("window", "0", "/AnimTime"), nullptr) << map.Raw();
}

// Images and movies are taken from the active view, the one the pointer last
// entered: the pointer passes over the view as a person's does, and the
// view's border turns from cyan to blue.
void PassPointerOverView(KelmoJourney &Journey)
{
    const JourneyWidgetMap map = Journey.Map();
    const JourneyWidget *view = map.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << map.Raw();
    JourneyWidget topEdge = *view;
    topEdge.Height = 2;
    Journey.X().MoveTo(view->CentreX(), view->CentreY());
    EXPECT_TRUE(JourneyWaitUntil(
        [&] { return PixelsNear(Journey.Pixels(topEdge), 0, 0, 255) > topEdge.Width; },
        KelmoJourney::kStepSeconds))
        << "the view did not become the active one";
}

} // namespace

TEST(AnimationJourney, KeyFramesPlayedFromTheManagersTestButtonMoveTheObjectInTheView)
{
    JourneyOptions options;
    options.Arguments = {KELMO_KEYFRAMED_CUBE};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap started = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("Cube") != nullptr;
    });
    const JourneyWidget *item = started.ItemStartingWith("Cube");
    ASSERT_NE(item, nullptr) << started.Raw();
    const std::string name = item->Text;
    journey.X().Click(item->CentreX(), item->CentreY());
    journey.WaitForMap(
        [&name](const JourneyWidgetMap &Map) { return Map.Find("item*", name) != nullptr; });

    // The manager, from the Animation page of the menu tab.
    ClickWidget(journey, "tab", "Animation");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(
        journey, "tool", "Show the animation of the selected object in the animation manager"));
    JourneyWidgetMap manager = journey.WaitForSteadyWidget("window", "Test Animation", "wxButton");
    const JourneyWidget *graph = manager.Find("window", "", "Animations Graph Window");
    ASSERT_NE(graph, nullptr) << manager.Raw();
    const JourneyWidget graphPlace = *graph;
    // The cube's one strip ("Transform", its key frames' span) is shaded
    // from yellow at its start.
    const wxImage strips = journey.WaitForSteadyPixels(graphPlace);
    EXPECT_GT(PixelsNear(strips, 255, 255, 0), 100) << "no yellow strip in the graph window";

    // The view before playing: the cube at its first key frame.
    const JourneyWidget *view = manager.Largest("wxGLCanvas");
    ASSERT_NE(view, nullptr) << manager.Raw();
    const JourneyWidget viewPlace = *view;
    const wxImage first = journey.WaitForSteadyPixels(viewPlace);
    journey.Shot("journey_animation_manager");
    const wxRealPoint firstOutline = CentreOfColour(first, 255, 255, 62);
    ASSERT_GT(firstOutline.x, 0.0) << "the picked cube is not drawn";

    // "Test Animation" opens the animation panel; its label follows.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "Test Animation", "wxButton"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "", "wxBitmapButton/FastForward"));
    manager = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "Stop Animation") != nullptr;
    });
    EXPECT_NE(manager.Find("window", "Stop Animation", "wxButton"), nullptr) << manager.Raw();

    // Played to its end, the cube stands one unit (an edge's length) along x
    // from where it was: its outline has moved by a good part of the view.
    const bool moved = JourneyWaitUntil(
        [&] { return OutlineMoved(firstOutline, journey.Pixels(viewPlace)) > 100.0; },
        KelmoJourney::kStepSeconds);
    const wxImage last = journey.WaitForSteadyPixels(viewPlace);
    journey.Shot("journey_animation_played");
    ASSERT_TRUE(moved) << journey.Program().Err();
    EXPECT_GT(OutlineMoved(firstOutline, last), 100.0);
    EXPECT_GT(JourneyChangedPixels(first, last), 100);
    // The graph window's current-time line (red, half transparent) is drawn.
    EXPECT_GT(PixelsNear(journey.WaitForSteadyPixels(graphPlace), 128, 0, 128), 20);

    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
}

// The panel's steps saved as numbered images, chosen as a person chooses
// them: the step typed into its field, "Images" picked in "Save Animation"
// and a path typed into the file dialog, then the play button. Every step
// saves the view: four images for a step of 0.25, the cube further right in
// the last than in the first.
TEST(AnimationJourney, PlayedStepsAreSavedAsNumberedImagesOfTheMovingObject)
{
    JourneyOptions options;
    options.Arguments = {KELMO_KEYFRAMED_CUBE};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.Largest("wxGLCanvas") != nullptr &&
               Map.ItemStartingWith("Cube") != nullptr;
    });
    ClickWidget(journey, "tab", "Animation");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(
        journey, "tool", "Show the animations of all objects in the animation manager"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "Test Animation", "wxButton"));

    // The step: the field's text selected whole and typed over, then Enter.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "0.001", "/AnimStep"));
    journey.X().Key("a", "ctrl");
    journey.X().Type("0.25\n");
    JourneyWidgetMap map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Find("window", "0.25", "/AnimStep") != nullptr;
    });
    ASSERT_NE(map.Find("window", "0.25", "/AnimStep"), nullptr) << map.Raw();

    // "Images", the second choice of "Save Animation" (two rows, filled
    // column by column): the panel scrolled down with the wheel to bring its
    // lower rows into the pane first.
    // The wheel turned over the pane's scroll bar, at the main window's
    // right edge: over the panel's fields it would change their values.
    const JourneyWidget *stepField = map.Find("window", "0.25", "/AnimStep");
    const JourneyWidget *frame = map.Find("toplevel", "Kelmo");
    ASSERT_NE(frame, nullptr) << map.Raw();
    const int scrollX = frame->X + frame->Width - 5, scrollY = stepField->CentreY();
    const JourneyWidget *title = map.Find("window", "Animation Control", "/title");
    ASSERT_NE(title, nullptr) << map.Raw();
    const int titleY = title->Y;
    for (int turn = 0; turn < 10; turn++)
        journey.X().Click(scrollX, scrollY, 5);
    map = journey.WaitForSteadyWidget("window", "Save Animation", "/AnimSaveTarget");
    const JourneyWidget *save = map.Find("window", "Save Animation", "/AnimSaveTarget");
    ASSERT_NE(save, nullptr) << map.Raw();
    journey.X().Click(save->X + 45, save->Y + save->Height - 14);
    const XDisplay::WindowId dialog = journey.WaitForWindow("Choose an image file name");
    ASSERT_NE(dialog, 0u) << journey.Program().Err();
    const std::filesystem::path folder = std::filesystem::path(journey.HomeFolder()) / "shots";
    std::filesystem::create_directories(folder);
    const std::string prefix = (folder / "shot.png").string();
    EXPECT_TRUE(JourneyTypeIntoDialog(journey, dialog, prefix));
    map = journey.WaitForMap([&prefix](const JourneyWidgetMap &Map) {
        return Map.Find("window", prefix, "/AnimFileName") != nullptr;
    });
    ASSERT_NE(map.Find("window", prefix, "/AnimFileName"), nullptr) << map.Raw();

    // Back up to the play buttons.
    for (int turn = 0; turn < 10; turn++)
        journey.X().Click(scrollX, scrollY, 4);
    map = journey.WaitForMap([titleY](const JourneyWidgetMap &Map) {
        const JourneyWidget *top = Map.Find("window", "Animation Control", "/title");
        return top != nullptr && top->Y == titleY;
    });
    ASSERT_NO_FATAL_FAILURE(JumpToStart(journey));
    ASSERT_NO_FATAL_FAILURE(PassPointerOverView(journey));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "", "wxBitmapButton/PlayForward"));
    const auto shot = [&folder](int Number) {
        return (folder / ("shot000" + std::to_string(Number) + ".png")).string();
    };
    ASSERT_TRUE(JourneyWaitUntil([&] { return std::filesystem::exists(shot(4)); },
                                 KelmoJourney::kStepSeconds))
        << journey.Program().Err();
    journey.Shot("journey_animation_images_played");
    EXPECT_EQ(journey.Close(), 0) << journey.Program().Err();
    for (int number = 1; number <= 4; number++)
        EXPECT_TRUE(std::filesystem::exists(shot(number))) << shot(number);
    int saved = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        saved += entry.path().extension() == ".png";
    EXPECT_EQ(saved, 4) << "four steps of 0.25 from 0 to 1";
    const wxImage first(shot(1)), last(shot(4));
    ASSERT_TRUE(first.IsOk() && last.IsOk());
    first.SaveFile(KELMO_SCREENSHOT_DIR "/journey_animation_image_first.png");
    last.SaveFile(KELMO_SCREENSHOT_DIR "/journey_animation_image_last.png");
    // The cube's outline (bright yellow; the grid's lines are darker) is
    // drawn elsewhere in the last image than in the first.
    const wxRealPoint from = CentreOfColour(first, 255, 255, 62);
    ASSERT_GT(from.x, 0.0) << "the cube is not in the first image";
    EXPECT_GT(OutlineMoved(from, last), 20.0);
    EXPECT_GT(JourneyChangedPixels(first, last), 100);
}

namespace
{

// The key-frame list's cell (or row title) Name ("cell 1,3", "row 1"); null
// when it is not shown.
const JourneyWidget *GridCell(const JourneyWidgetMap &Map, const std::string &Name)
{
    for (const JourneyWidget &widget : Map.Widgets())
        if (widget.Kind == "cell" && widget.Class.size() > Name.size() &&
            widget.Class.compare(widget.Class.size() - Name.size() - 1, std::string::npos,
                                 "/" + Name) == 0)
            return &widget;
    return nullptr;
}

// Waits until the cell Name is shown at the same place in two maps in a row.
JourneyWidgetMap WaitForCell(KelmoJourney &Journey, const std::string &Name)
{
    std::string place;
    return Journey.WaitForMap([&](const JourneyWidgetMap &Map) {
        const JourneyWidget *cell = GridCell(Map, Name);
        const std::string now =
            cell == nullptr ? std::string()
                            : std::to_string(cell->X) + " " + std::to_string(cell->Y);
        const bool steady = !now.empty() && now == place;
        place = now;
        return steady;
    });
}

// The points of a saved step's geometry file: every bracket that starts
// with three (x y z) or four (w wx wy wz) numbers and holds no other words
// before its end or its first inner bracket, in file order.
std::vector<std::vector<double>> SavedPoints(const std::filesystem::path &File)
{
    std::ifstream in(File);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<double>> points;
    for (std::size_t open = text.find('['); open != std::string::npos;
         open = text.find('[', open + 1)) {
        // A vertex may carry attributes in brackets of its own after its
        // coordinates ("[x y z [NORMAL ...]]").
        const std::size_t close = text.find_first_of("[]", open + 1);
        if (close == std::string::npos)
            continue;
        std::istringstream fields(text.substr(open + 1, close - open - 1));
        std::vector<double> point;
        std::string word;
        bool numbers = true;
        while (fields >> word) {
            char *end = nullptr;
            const double value = std::strtod(word.c_str(), &end);
            numbers = numbers && end != nullptr && *end == '\0';
            point.push_back(value);
        }
        if (numbers && (point.size() == 3 || point.size() == 4))
            points.push_back(point);
    }
    return points;
}

// How far along x every point of To lies from the same point of From; NaN
// when the files do not hold the same points or the shift differs between
// points (the object was not moved as a whole).
double ShiftAlongX(const std::vector<std::vector<double>> &From,
                   const std::vector<std::vector<double>> &To)
{
    if (From.empty() || From.size() != To.size())
        return std::nan("");
    double shift = std::nan("");
    for (std::size_t i = 0; i < From.size(); i++) {
        if (From[i].size() != To[i].size())
            return std::nan("");
        // A rational point is written with its weight first, its coordinates
        // multiplied by it.
        const bool rational = From[i].size() == 4;
        const double weight = rational ? From[i][0] : 1.0;
        const double d = (To[i][rational ? 1 : 0] - From[i][rational ? 1 : 0]) / weight;
        if (std::isnan(shift))
            shift = d;
        else if (std::abs(d - shift) > 1e-6)
            return std::nan("");
    }
    return shift;
}

// The "frame<N>.vtd" files of Folder by number, in order.
std::vector<std::filesystem::path> SavedFrames(const std::filesystem::path &Folder)
{
    std::vector<std::filesystem::path> frames;
    for (int number = 1;; number++) {
        char name[32];
        std::snprintf(name, sizeof name, "frame%04d.vtd", number);
        if (!std::filesystem::exists(Folder / name))
            return frames;
        frames.push_back(Folder / name);
    }
}

// A choice of the panel's "Save Animation" box (two rows: No Save, Movie /
// Images, Geometry), by its column and row. The pane is scrolled down with
// the wheel over its scroll bar at the main window's right edge (over the
// panel's fields the wheel would change their values) to bring the box into
// view, and back up afterwards.
void ChooseSaveTarget(KelmoJourney &Journey, int Column, int Row)
{
    JourneyWidgetMap map = Journey.WaitForSteadyWidget("window", "Save Animation", "/AnimSaveTarget");
    const JourneyWidget *frame = map.Find("toplevel", "Kelmo");
    const JourneyWidget *title = map.Find("window", "Animation Control", "/title");
    ASSERT_NE(frame, nullptr) << map.Raw();
    ASSERT_NE(title, nullptr) << map.Raw();
    const int scrollX = frame->X + frame->Width - 5, scrollY = title->Y + 100;
    for (int turn = 0; turn < 10; turn++)
        Journey.X().Click(scrollX, scrollY, 5);
    map = Journey.WaitForSteadyWidget("window", "Save Animation", "/AnimSaveTarget");
    const JourneyWidget *save = map.Find("window", "Save Animation", "/AnimSaveTarget");
    ASSERT_NE(save, nullptr) << map.Raw();
    Journey.Shot("journey_animation_save_targets");
    Journey.X().Click(save->X + 45 + Column * 80,
                      Row == 0 ? save->Y + save->Height - 40 : save->Y + save->Height - 14);
}

// Brings the panel's top (its play buttons) back into view.
void ScrollPanelUp(KelmoJourney &Journey)
{
    const JourneyWidgetMap map = Journey.Map();
    const JourneyWidget *frame = map.Find("toplevel", "Kelmo");
    ASSERT_NE(frame, nullptr) << map.Raw();
    for (int turn = 0; turn < 10; turn++)
        Journey.X().Click(frame->X + frame->Width - 5, frame->Y + 250, 4);
    Journey.WaitForSteadyWidget("window", "", "wxBitmapButton/PlayForward");
    JumpToStart(Journey);
}

// Types Path into the file dialog titled Title and presses Return; the
// panel's file-name field shows it afterwards.
void AnswerFileDialog(KelmoJourney &Journey, const std::string &Title, const std::string &Path)
{
    const XDisplay::WindowId dialog = Journey.WaitForWindow(Title);
    if (dialog == 0)
        Journey.Shot("journey_animation_no_dialog");
    ASSERT_NE(dialog, 0u) << Title << "\n" << Journey.Program().Err();
    EXPECT_TRUE(JourneyTypeIntoDialog(Journey, dialog, Path));
    const JourneyWidgetMap map = Journey.WaitForMap([&Path](const JourneyWidgetMap &Map) {
        return Map.Find("window", Path, "/AnimFileName") != nullptr;
    });
    ASSERT_NE(map.Find("window", Path, "/AnimFileName"), nullptr) << map.Raw();
}

// The panel's step typed over (its text selected whole) and Enter.
void TypeStep(KelmoJourney &Journey, const std::string &From, const std::string &To)
{
    ASSERT_NO_FATAL_FAILURE(ClickWidget(Journey, "window", From, "/AnimStep"));
    Journey.X().Key("a", "ctrl");
    Journey.X().Type(To + "\n");
    const JourneyWidgetMap map = Journey.WaitForMap([&To](const JourneyWidgetMap &Map) {
        return Map.Find("window", To, "/AnimStep") != nullptr;
    });
    ASSERT_NE(map.Find("window", To, "/AnimStep"), nullptr) << map.Raw();
}

// Plays the panel forward with the geometry of every step saved under
// Folder; the saved files once the play has saved its end pose.
std::vector<std::filesystem::path> PlaySavingGeometry(KelmoJourney &Journey,
                                                      const std::filesystem::path &Folder,
                                                      std::size_t Expected)
{
    std::filesystem::create_directories(Folder);
    ChooseSaveTarget(Journey, 1, 1);
    AnswerFileDialog(Journey, "Choose a geometry file name", (Folder / "frame.vtd").string());
    ScrollPanelUp(Journey);
    ClickWidget(Journey, "window", "", "wxBitmapButton/PlayForward");
    JourneyWaitUntil([&] { return SavedFrames(Folder).size() >= Expected; },
                     KelmoJourney::kStepSeconds);
    // The play has ended when the files stop coming.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return SavedFrames(Folder);
}

} // namespace

// From a sphere to a played, saved and reloaded animation, as a person makes
// it: the sphere picked in the tree; the animation manager of the selected
// object from the Animation page; its Transformation "Create Anim" opening
// the transform panel in key-frame mode with the sphere's pose at t = 0; the
// key frame copied ('c', one unit of time later) and its x typed as 2 in the
// key-frame list; Ok. The manager's "Test Animation" opens the player: a
// step of 0.25 played into a movie gives an AVI whose headers and frames
// count the four steps, and played with its geometry saved gives the sphere
// at x = 0, 0.5, ... 2. The scene saved, the program started again on it,
// the same play saves the same poses at the same times.
TEST(AnimationJourney, ASphereKeyFramedThroughTheManagerPlaysIntoAMovieAndTheSameAfterReload)
{
    TempFolder files;
    const std::filesystem::path folder(files.Path);
    const std::string script = (folder / "sphere.vrn").string();
    const std::string scene = (folder / "scene.ktd").string();
    std::ofstream(script) << "s = sphere(vector(0,0,0), 1);\n";
    JourneyOptions options;
    options.Arguments = {script, "-e"};
    KelmoJourney journey(options);
    ASSERT_TRUE(journey.Start()) << journey.Program().Err();
    const JourneyWidgetMap started = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.ItemStartingWith("S_@") != nullptr;
    });
    const JourneyWidget *item = started.ItemStartingWith("S_@");
    ASSERT_NE(item, nullptr) << started.Raw();
    const std::string name = item->Text;
    journey.X().Click(item->CentreX(), item->CentreY());
    journey.WaitForMap(
        [&name](const JourneyWidgetMap &Map) { return Map.Find("item*", name) != nullptr; });

    // The manager of the selected sphere, and its Transformation "Create
    // Anim" (the first of the two).
    ClickWidget(journey, "tab", "Animation");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(
        journey, "tool", "Show the animation of the selected object in the animation manager"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "Create Anim", "wxButton"));

    // The key-frame list holds the sphere's pose at t = 0; 'c' on it adds
    // a copy one unit later (t = 1, x = 1), whose x (the fourth column,
    // brought into the narrow list with the arrow keys) is typed as 2. A
    // click on the grid's current cell opens its editor: Escape closes it,
    // so that the keys reach the list.
    JourneyWidgetMap map = WaitForCell(journey, "cell 0,1");
    const JourneyWidget *first = GridCell(map, "cell 0,1");
    ASSERT_NE(first, nullptr) << map.Raw();
    journey.X().Click(first->CentreX(), first->CentreY());
    journey.X().Key("Escape");
    journey.X().Type("c");
    map = WaitForCell(journey, "row 1");
    const JourneyWidget *secondTime = GridCell(map, "row 1");
    ASSERT_NE(secondTime, nullptr) << map.Raw();
    EXPECT_EQ(std::stod(secondTime->Text), 1.0) << map.Raw();
    const JourneyWidget *secondRow = GridCell(map, "cell 1,1");
    ASSERT_NE(secondRow, nullptr) << map.Raw();
    journey.X().Click(secondRow->CentreX(), secondRow->CentreY());
    journey.X().Key("Escape");
    for (int column = 1; column < 3; column++)
        journey.X().Key("Right");
    map = WaitForCell(journey, "cell 1,3");
    const JourneyWidget *second = GridCell(map, "cell 1,3");
    ASSERT_NE(second, nullptr) << map.Raw();
    journey.X().Type("2\n");
    map = journey.WaitForMap([](const JourneyWidgetMap &Map) {
        const JourneyWidget *cell = GridCell(Map, "cell 1,3");
        return cell != nullptr && !cell->Text.empty() && std::stod(cell->Text) == 2.0;
    });
    journey.Shot("journey_animation_key_frames");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "Ok", "wxButton"));

    // The player from the manager's test button; a movie of steps of 0.25.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "Test Animation", "wxButton"));
    ASSERT_NO_FATAL_FAILURE(TypeStep(journey, "0.001", "0.25"));
    const std::string movie = (folder / "movie.avi").string();
    ChooseSaveTarget(journey, 1, 0);
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(journey, "Choose a movie file name", movie));
    ScrollPanelUp(journey);
    ASSERT_NO_FATAL_FAILURE(PassPointerOverView(journey));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(journey, "window", "", "wxBitmapButton/PlayForward"));
    avi::AviMovie played;
    std::string error;
    // The movie is finished (its headers written) when the play ends.
    JourneyWaitUntil(
        [&] { return avi::ReadAviFile(movie, played, &error) && played.Main.TotalFrames > 0; },
        3 * KelmoJourney::kStepSeconds);
    journey.Shot("journey_animation_movie_played");
    ASSERT_TRUE(avi::ReadAviFile(movie, played, &error)) << error << journey.Program().Err();
    EXPECT_EQ(played.Main.TotalFrames, 4u) << "four steps of 0.25 from 0 to 1";
    EXPECT_EQ(played.Stream.Length, 4u);
    ASSERT_EQ(played.Frames.size(), 4u);
    EXPECT_NE(played.Frames.front(), played.Frames.back()) << "the sphere moved";

    // Played again with the geometry saved: the sphere at x = 2t.
    const std::vector<std::filesystem::path> before =
        PlaySavingGeometry(journey, folder / "before", 5);
    ASSERT_EQ(before.size(), 5u) << "t = 0, 0.25, 0.5, 0.75 and the end pose";
    const std::vector<std::vector<double>> rest = SavedPoints(before.front());
    ASSERT_GT(rest.size(), 8u) << before.front();
    for (std::size_t step = 0; step < before.size(); step++)
        EXPECT_NEAR(ShiftAlongX(rest, SavedPoints(before[step])), 0.5 * static_cast<double>(step),
                    1e-6)
            << before[step];

    // File > Save As; quitting, the changed script page is not saved.
    ClickWidget(journey, "tab", "File");
    map = journey.WaitForSteadyWidget("tool", "Save the current scene as a Geometry File");
    const JourneyWidget *saveAs = map.Find("tool", "Save the current scene as a Geometry File");
    ASSERT_NE(saveAs, nullptr) << map.Raw();
    journey.X().Click(saveAs->CentreX(), saveAs->CentreY());
    const XDisplay::WindowId dialog = JourneyWaitForOtherWindow(journey);
    ASSERT_NE(dialog, 0u) << journey.Program().Err();
    EXPECT_TRUE(JourneyTypeIntoDialog(journey, dialog, scene));
    ASSERT_TRUE(JourneyWaitUntil(
        [&] { return std::filesystem::exists(scene) && journey.OtherWindows().empty(); },
        KelmoJourney::kStepSeconds))
        << journey.Program().Err();
    std::string failure;
    ASSERT_TRUE(JourneyQuitAnsweringNo(journey, failure)) << failure;

    // The saved scene in a new run, played the same way from the manager of
    // all objects: the same poses at the same times.
    JourneyOptions again;
    again.Arguments = {scene};
    KelmoJourney reloaded(again);
    ASSERT_TRUE(reloaded.Start()) << reloaded.Program().Err();
    reloaded.WaitForMap([](const JourneyWidgetMap &Map) {
        return Map.Largest("wxSplashScreen") == nullptr && Map.ItemStartingWith("S_@") != nullptr;
    });
    ClickWidget(reloaded, "tab", "Animation");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(
        reloaded, "tool", "Show the animations of all objects in the animation manager"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(reloaded, "window", "Test Animation", "wxButton"));
    ASSERT_NO_FATAL_FAILURE(TypeStep(reloaded, "0.001", "0.25"));
    const std::vector<std::filesystem::path> after =
        PlaySavingGeometry(reloaded, folder / "after", 5);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t step = 0; step < after.size(); step++) {
        const std::vector<std::vector<double>> was = SavedPoints(before[step]);
        const std::vector<std::vector<double>> now = SavedPoints(after[step]);
        ASSERT_EQ(now.size(), was.size()) << after[step];
        for (std::size_t i = 0; i < now.size(); i++)
            for (std::size_t k = 0; k < now[i].size(); k++)
                ASSERT_NEAR(now[i][k], was[i][k], 1e-9) << after[step] << " point " << i;
    }
    reloaded.Shot("journey_animation_reloaded_played");
    EXPECT_EQ(reloaded.Close(), 0) << reloaded.Program().Err();
}
