; expect exit 0
; expect file Tests/SANDART.vtd
; expect text ] SANDART_@
; expect text ] Walls_@
; expect text FVRN_MDLR_SAND_ART;
; Sand Art is opened and sand is poured with Ctrl held: a press, a line of
; motions and a second press further on, each a drop under the pointer. OK
; inserts the relief with its walls, which is saved by its name.
Action="VRN_MDLR_SAND_ART"
MouseEvent=460 330 2 0 0 0 1
MouseEvent=470 330 2 0 0 0 64
MouseEvent=480 330 2 0 0 0 64
MouseEvent=490 330 2 0 0 0 64
MouseEvent=500 330 2 0 0 0 2
MouseEvent=520 360 2 0 0 0 1
MouseEvent=520 360 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="SANDART"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
