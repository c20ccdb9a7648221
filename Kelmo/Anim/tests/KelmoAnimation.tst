; expect exit 0
; expect file frame0001.vtd
; expect text Cube_@
; expect text [0.0 0.0 0.0]
; expect text [1.0 1.0 1.0]
; expect file frame0002.vtd
; expect text [0.25 0.0 0.0]
; expect text [1.25 1.0 1.0]
; expect file frame0004.vtd
; expect text [0.75 0.0 0.0]
; expect text [1.75 1.0 1.0]
; expect file frame0005.vtd
; expect text [1.0 0.0 0.0]
; expect text [2.0 1.0 1.0]
; expect no file frame0006.vtd
; Plays the key-framed cube (x = 0 at t = 0, x = 1 at t = 1) from the
; animation panel as a person would: the manager of all objects, its "Test
; Animation" button, a step of 0.25, "Geometry" saved to Testing/frame.vtd and
; the play button; the idle events step the play to its end. Each step saves
; the cube at the time it starts from: t = 0, 0.25, ... 1, moved along x.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "keyframed_cube.vtd"
CnstrctState="OK"
Action="VRN_DSP_ANIM_MNGR_ALL_OBJECTS"
PanelControl="Test Animation"
PanelControl="AnimStep" Text="0.25"
DialogAnswer="text:Testing/frame.vtd"
PanelControl="AnimSaveTarget" Item=3
PanelControl="PlayForward"
IdleEvents=40
