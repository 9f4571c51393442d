#!/bin/sh
# planted-includes.sh PYTHON CHECK_LAYERS SOURCE_ROOT: copies src/ and plants, one at a time, an
# include of a higher layer, of a layer beside it and of SDL outside the platform; the check must
# report each of them, and nothing for the copy as it is.
set -u
python=$1 check=$2 root=$3
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
fails=0
expect() {  # expect STATUS FILE LINE_TO_PLANT
  rm -rf "$copy/src" && cp -r "$root/src" "$copy/src"
  [ -n "$3" ] && printf '%s\n' "$3" >>"$copy/src/$2"
  "$python" "$check" "$copy" >/dev/null
  status=$?
  if [ "$status" -ne "$1" ]; then
    echo "planted '$3' in src/$2: the check exited $status, expected $1"
    fails=1
  fi
}
expect 0 gfx/Graphic.cpp ""
expect 1 gfx/Graphic.cpp '#include "gui/Gui.h"'
expect 1 gui/Controls.cpp '#include "game/World.h"'
expect 1 platform/Files.cpp '#include "script/Script.h"'
expect 1 gfx/Graphic.cpp '#include "sound/SoundCatalogue.h"'
expect 1 game/Scene.cpp '#include <SDL2/SDL.h>'
expect 1 app/Program.cpp '#include "SDL.h"'
expect 0 game/Scene.cpp '#include "gui/Gui.h"'
exit $fails
