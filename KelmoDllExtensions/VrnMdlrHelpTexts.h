// Help texts that end many functions' help, written once (macros, so that
// rows join them to their own text at compile time).
#ifndef VRN_MDLR_HELP_TEXTS_H
#define VRN_MDLR_HELP_TEXTS_H

// Objects dropped on a function's object parameter.
#define VRN_MDLR_HELP_DRAG_DROP                                                                    \
    "Object selection can also be done\nvia a drag-and-drop of objects from the graphics\n"        \
    "windows: Alt-right-mouse drag-and-drop operation\n"

// The keys and clicks of an object-list parameter.
#define VRN_MDLR_HELP_OBJECT_LIST                                                                  \
    "Object List Editing:\n"                                                                       \
    "1. a)ppend an item.\n"                                                                        \
    "2. i)nsert an item.\n"                                                                        \
    "3. c)opy an item.\n"                                                                          \
    "4. d)elete an item.\n"                                                                        \
    "5. D)elete all items.\n"                                                                      \
    "6. Alt-Up/Down arrows to move a row up/down.\n"                                               \
    "7. Alt-, Shift- or Ctrl-Right-Click on a row to change it.\n"                                 \
    "8. Ctrl-Left-Click to select/deselect rows.\n"                                                \
    "9. Ctrl-Left-Click to pick items in the graphics window (enable Grid!)."

// The keys and clicks of a control-point list parameter.
#define VRN_MDLR_HELP_CTLPT_LIST                                                                   \
    "Control Point List Editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n"      \
    "2. Alt-up/down arrows to move rows up/down,\n3. Mouse Alt-Left-Click on a row to edit "       \
    "item(s),\n4. Mouse Left-Click on Title to modify point type,\n5. Mouse "                      \
    "{Shift/ctrl/Alt}-Right-Click-and-Drag\n   on items to modify numeric values,\n6. Mouse "      \
    "Ctrl-Left-click to (de)select a row,\n   in multiple-rows selection mode,\n7. Mouse "         \
    "Ctrl-Shift-Left-Click-and-Drag to move\n   points in graphics window,\n8. Or Mouse "          \
    "Ctrl-Left-Click to pick items\n    in the graphic window (enable Grid!)\t\n"

// The keys and clicks of a point list parameter (rows dragged in the view).
#define VRN_MDLR_HELP_POINT_LIST                                                                   \
    "Point List Editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. "           \
    "Alt-up/down arrows to move rows up/down,\n3. Mouse {Shift/ctrl/Alt}-Right-Click-and-Drag on\n" \
    "   items to modify numeric values,\n4. Mouse Ctrl-Left-click to (de)select a row,\n   in "    \
    "multiple-rows selection mode\n5. Mouse Ctrl-Shift-Left-Click-and-Drag to move\n   points "   \
    "in graphics window,\n6. Or Mouse Ctrl-Left-Click to pick items\n    in the graphic window "   \
    "(enable Grid!)\t\n"

// The keys and clicks of a curve list parameter.
#define VRN_MDLR_HELP_CURVE_LIST                                                                   \
    "Curves List Editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. "          \
    "Alt-up/down arrows to move curve up/down,\n3. Mouse Shift-Left-Click on a row to transform\n" \
    "   crv(s); Then Mouse Left-Click and drag on\n   controller in graphics window,\n4. Mouse "   \
    "Right-Click on a title/row to insert a new\n   curve after current,\n5. Mouse "               \
    "Shift-Right-Click on a title/row to insert\n   a new curve before,\n6. Mouse "                \
    "Ctrl-Right-Click on a title/row replace\n   current curve with a new one,\n7. Mouse "         \
    "Ctrl-Left-click to (de)select a row,\n   in multiple-rows selection mode,\n8. Or Mouse "     \
    "Ctrl-Left-Click to pick items\n    in the graphic window (enable Grid!)\t\n"

#endif
