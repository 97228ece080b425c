// Rillway daily challenge levels, class 1: shortest routes of 10 to 12 pieces.
// Written by rillway-gen run: each level is added where the marker stands, so keep it last.
哦
