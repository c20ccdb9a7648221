/*
 * Builds the animation manager's help page from a fixed HTML text and shows it through the
 * bindings frame. The show command asks the page builder for a fresh string each time it runs, so
 * no page is kept between calls. Title and window size come from the header's constants, while the
 * heading inside the page is given separately where the page is started.
 */
#include "VrnDspAnimMngrHelp.h"

#include "VrnDspBindingsHost.h"
#include "VrnDspHelpPagesHtml.h"

namespace
{

// The text is HTML, so a literal "<" or "&" in the wording has to be written as an entity, and a
// list opened here must also be closed here. As a raw string it takes quotes and line breaks as
// they stand, but a closing parenthesis directly followed by a double quote would end it early.
// Keys, button names and the zoom factor are plain wording that nothing ties to the code that
// carries them out, so a change there needs a matching edit here.
constexpr const char *kHelpText = R"(
<H3>What the manager shows</H3>
<P>The animation manager lists animations on a time line. It shows the animations of one
object (its rigid motions and the animations of its display properties), of a folder of
objects together, of all objects of the current scene, or of the display properties of the
graphics window. Open it for an object or a folder from the context menu of the hierarchy
window (right click on the object and choose its animations), or from the menu for all
objects and for the window's display properties.</P>
<H3>Selecting</H3>
<P>Every animation is drawn as a time interval from its start to its end. Click an interval
to select it; hold Ctrl and click to select several intervals at once. Clicking an empty
place clears the selection. The objects of the view are listed at the left: click a name to
select that object.</P>
<H3>A selected object</H3>
<UL>
<LI><B>Edit</B> (the button, or the Space key) opens the object's animation options.</LI>
<LI><B>Remove</B> (the button) removes all animations of the object, after you confirm it.</LI>
</UL>
<H3>A selected animation</H3>
<UL>
<LI><B>Edit</B> (the button, or the Space key) opens the animation's own dialog: its values at
the start and at the end, and its time interval.</LI>
<LI><B>Remove</B> deletes the animation, after you confirm it.</LI>
<LI><B>Moving</B>: drag the interval with the left mouse button to move the whole animation
in time; its length stays.</LI>
<LI><B>Resizing</B>: drag either end of the interval to change only that end: the animation
then starts earlier or later, or ends earlier or later.</LI>
</UL>
<H3>Creating animations</H3>
<P>The "Create Anim" buttons make new animations. For a display property, hold Ctrl and left
click the property in the object's render options (or in the graphics window's properties
panel for a window property): the property animation dialog asks for its values at the start
and at the end and for its time interval. For transformations (rotation, translation and
scale), use the key-frame dialog: place the object at a few times and the manager shows the
motion that passes through these key frames.</P>
<H3>Time and zoom</H3>
<P>"+" and "-" zoom the time line in and out by a factor of two around the current time.
"Set Domain" asks for the start and end of the visible time range. When the items do not fit,
arrows at the sides scroll the time line. A semi-transparent bar marks the current animation
time: click anywhere on the time line to move it there, and the scene shows that time.</P>
<H3>Playing</H3>
<P>"Test Animation" opens the animations panel, from which the scene plays, pauses, steps
and records movies. "Stop Animation" ends playback and puts every object back where it is
without animation. "Close" closes the manager; it can be opened again at any time and then
shows the current animations.</P>
)";

} // namespace

std::string VrnDspAnimMngrHelpPage()
{
    // The order matters: starting the page supplies the heading, the body goes in next, and Finish
    // hands back the completed text.
    VrnDspHtmlPage page = VrnDspStartHelpPage("Animation Manager");
    page.Html(kHelpText);
    return page.Finish();
}

void VrnDspShowAnimMngrHelp()
{
    VrnDspGetBindingsFrame().ShowHtmlPage("AnimMngrHelp", kVrnDspAnimMngrHelpTitle,
                                          VrnDspAnimMngrHelpPage(), kVrnDspAnimMngrHelpWidth,
                                          kVrnDspAnimMngrHelpHeight, true);
}
