; expect exit 0
; expect file Tests/SANDART3D.vtd
; expect text SANDART3D
; expect text FVRN_MDLR_SAND_ART_3D;
; expect file Tests/BBOX.vtd
; expect number -2 1e-9 1
; expect number 2 1e-9 2
; expect number -2 1e-9 3
; expect number 2 1e-9 4
; expect number -0.5 1e-9 5
; expect number 0.75 0.246 6
; A box 4 x 4 x 1 centred at the origin is loaded and chosen as the initial
; object of Sand Art 3D (remeshed to edges of at most 0.25); sand is poured
; with Ctrl held near the view's middle, which the testing camera shows
; over the box's top (near (0.36, -0.61)): a press, two motions and a
; release. The host hands the pour to the panel only with its hand cursors
; loaded (this folder's "auxiliary" file brings them). One drop a second,
; so that each drop and its redraw end before the drop thread repeats it
; (the script's event pass would otherwise never run dry). OK inserts the
; sculpted mesh, which is saved by its name; its bounding box, queried and
; saved, shows the sand: drops move vertices along z only and on the top
; only, so x and y keep -2..2 and the bottom stays at -0.5, while the top
; rises above 0.5. A drop of the "nose1" mask raises a vertex by at most
; 255 / 25500 = 0.01; every point of the top lies within 0.25 / sqrt(3) of
; a corner of the remeshed triangles, where the mask's bell still gives at
; least 0.0047, so one drop lifts the top to 0.5047 or more. The range
; 0.504..0.996 takes one drop up to 49 of them (at most one a second, while
; the button is held for a few seconds at most); the untouched box gives 0.5.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Box.vtd"
IWidgetMajor=1 String="Box"
CnstrctState="OK"
Action="VRN_MDLR_SAND_ART_3D"
IWidgetMajor=1 Numeric=0.25
IWidgetMajor=2 ObjectName="BOX"
IWidgetMajor=8 Integer=1
MouseEvent=480 330 2 0 0 0 1
MouseEvent=490 330 2 0 0 0 64
MouseEvent=500 340 2 0 0 0 64
MouseEvent=500 340 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="SANDART3D"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
Action="VRN_MDLR_QUERY_BBOX"
IWidgetMajor=1 ObjectName="SANDART3D"
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="BBOX"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
