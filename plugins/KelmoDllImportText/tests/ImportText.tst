; expect exit 0
; expect file Tests/ITEXT.vtd
; expect text Kelmo
; The text "Kelmo" set in the panel is laid out in a rectangle dragged with
; Ctrl in the view; OK inserts the placed word, which is saved by its name
; with the parameters it was made from (the text among them).
Action="VRN_MDLR_IMPORT_TEXT"
IWidgetMajor=0 String="ITEXT"
IWidgetMajor=1 UniString= "Kelmo"
MouseEvent=250 250 2 0 0 0 1
MouseEvent=400 300 2 0 0 0 64
MouseEvent=550 350 2 0 0 0 2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="ITEXT"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
