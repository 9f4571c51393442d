#!/usr/bin/env bash
# Makes the Debian package into a folder of its own and runs lintian on it, printing everything it
# says: fails on any error or warning. Exits 77 (CTest's "skipped") when lintian is not installed.
#   scripts/check-package.sh OUTPUT_DIR MAKE_DEB_COMMAND...
set -euo pipefail
if (($# < 2)); then
  echo "usage: $0 OUTPUT_DIR MAKE_DEB_COMMAND..." >&2
  exit 2
fi
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed (scripts/setup.sh installs it): not checked"
  exit 77
fi
out=$1
shift
rm -rf "$out"
mkdir -p "$out"
deb=$("$@" "$out/kestrava.deb")
lintian --fail-on error,warning --display-info "$deb"
