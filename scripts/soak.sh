#!/usr/bin/env bash
# The soak: sets up and builds like test.sh, then plays thirty simulated minutes of the whole
# program on the headless platform (tests/soak) and prints its figures: the heap and the resident
# set after every minute, the states entered, the missions played.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd build/game
exec ../tests/soak/soak_tests "$@"
