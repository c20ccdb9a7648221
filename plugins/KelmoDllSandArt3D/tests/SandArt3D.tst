; expect exit 0
; expect file Tests/SANDART3D.vtd
; expect text SANDART3D
; expect text FVRN_MDLR_SAND_ART_3D;
; A box 4 x 4 x 1 centred at the origin is loaded and chosen as the initial
; object of Sand Art 3D (remeshed to edges of at most 0.25); sand is poured
; with Ctrl held near the view's middle, over the box's top: a press, two
; motions and a release. OK inserts the sculpted mesh, which is saved by its
; name.
Action="VRN_MDLR_TESTING_LOAD_GEOMETRY"
IWidgetMajor=0 UniString= "Box.vtd"
IWidgetMajor=1 String="Box"
CnstrctState="OK"
Action="VRN_MDLR_SAND_ART_3D"
IWidgetMajor=1 Numeric=0.25
IWidgetMajor=2 ObjectName="BOX"
MouseEvent=480 330 2 0 0 0 1
MouseEvent=490 330 2 0 0 0 64
MouseEvent=500 340 2 0 0 0 64
MouseEvent=500 340 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="SANDART3D"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
