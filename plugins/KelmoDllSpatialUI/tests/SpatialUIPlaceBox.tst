; expect exit 0
; replay KelmoData/Auxiliary/SpatialUI/Recordings/PlaceBox.rec
; expect file Tests/BOX.vtd
; expect text FVRN_MDLR_PRIM_BOX;G\"BOX
; expect text V-0.02628
; expect text R0.20105
; expect text R0.62531
; expect text R0.90568
; expect text [POLYGON 4
; The spatial user interface and the hand tracker, the tracker replaying
; the shipped recording: an open hand over the box icon closes, the Box
; panel opens, two pointing hands span the box and a key tap says OK; the
; box stays and is saved. The hands are in the view's frame (x right, y
; up, z toward the user), mapped at scale 1 about the default camera's
; target (eye (1, 1, 1), target 0): right (-1, 1, 0)/sqrt 2, up
; (-1, -1, 2)/sqrt 6, back (1, 1, 1)/sqrt 3. The left hand (-31, 203,
; -49) mm is (-47, -47, -49)/(156.67, 156.67, 98) = (-0.1979, -0.3, -0.5),
; the box's corner (-0.02628, -0.30612, -0.53362); the right hand is
; (0.3, 0.40213, 1) further, the box's sides (0.20105, 0.62531, 0.90569).
Action="VRN_MDLR_SPATIAL_UI"
Action="VRN_MDLR_LEAP_MOTION_INPUT"
IWidgetMajor=1 Numeric=30
IWidgetMajor=0 Button
IdleTime=12000
IWidgetMajor=0 Button
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="BOX"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
