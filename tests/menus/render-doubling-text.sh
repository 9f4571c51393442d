#!/bin/sh
# kestrava-design render on the game's design changed so that the label of the Text controls
# doubles its text until memory runs out, shown on control 1 (the difficulty label, a Text):
# the tool must end on its out-of-memory message.
#   render-doubling-text.sh OUT_OF_MEMORY_SH KESTRAVA_DESIGN   (run in the game folder)
# The changed design is written outside the game folder, which the package is made from; what it
# names is read from the game folder through --data.
design=${TMPDIR:-/tmp}/doubling-text-$$.xml
picture=${TMPDIR:-/tmp}/doubling-text-$$.png
trap 'rm -f "$design" "$picture"' EXIT
sed 's|Text="Text" Size="Size \* 0.625"|Text="While(1, Text = Text + Text), Text" Size="Size * 0.625"|' \
  Gfx/Controls.xml >"$design"
grep -q 'Text = Text + Text' "$design" || { echo "the design has no Text label to change"; exit 1; }
sh "$1" 2000000 "kestrava-design: out of memory" "$2" render "$design" --data "$PWD" \
  --out "$picture" --controls 1
