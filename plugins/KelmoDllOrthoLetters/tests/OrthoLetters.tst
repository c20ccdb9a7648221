; expect exit 0
; expect file Tests/Letters.vtd
; expect text FVRN_MDLR_ORTHO_LETTERS;
; expect text U"Love";
; expect text [POLYGON
; "Love" and "Amor" as solid letter sculptures made by the panel's OK and
; saved by their name.
Action="VRN_MDLR_ORTHO_LETTERS"
IWidgetMajor=0 String="Letters"
IWidgetMajor=1 Selection=2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Letters"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
