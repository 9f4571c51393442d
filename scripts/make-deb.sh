#!/usr/bin/env bash
# Makes the Debian package from a built build folder (cmake/Package.cmake runs it):
#   scripts/make-deb.sh BUILD_DIR PACKAGE_DIR RELEASE_EPOCH OUTPUT.deb
# PACKAGE_DIR holds what the configuration made: control (without Depends and Installed-Size),
# changelog and copyright. RELEASE_EPOCH is the time every file gets unless SOURCE_DATE_EPOCH is set.
set -euo pipefail
if (($# != 4)); then
  echo "usage: $0 BUILD_DIR PACKAGE_DIR RELEASE_EPOCH OUTPUT.deb" >&2
  exit 2
fi
build=$1 package=$2 output=$4
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$3}
export LC_ALL=C
umask 022

if ! grep -Eq '^Maintainer: .+<.+@.+>$' "$package/control"; then
  echo "$0: the package needs a maintainer: configure with -DKESTRAVA_DEBIAN_MAINTAINER=\"Name <address>\"" >&2
  exit 1
fi

# The package's tree as dpkg-shlibdeps expects it: debian/kestrava beside a debian/control.
work=$(mktemp -d "$(cd "$(dirname "$output")" && pwd)/.deb-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/debian/kestrava
mkdir -p -m 755 "$root"
printf 'Source: kestrava\n\nPackage: kestrava\nArchitecture: any\n' >"$work/debian/control"

DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >/dev/null
strip --remove-section=.comment "$root"/usr/bin/*

# Debian keeps games, and the programs that come with them, in /usr/games.
mv "$root/usr/bin" "$root/usr/games"
# The copyright file holds the licence and changelog.gz the news.
doc=$root/usr/share/doc/kestrava
rm -f "$doc/LICENSE" "$doc/NEWS.md"
install -m 644 "$package/copyright" "$doc/copyright"
gzip -9n <"$package/changelog" >"$doc/changelog.gz"
find "$root/usr/share/man" -type f -name '*.[1-9]' -exec gzip -9n {} +

# Depends from the libraries the programs link (dpkg-shlibdeps knows the package's tree by DEBIAN/).
mkdir -m 755 "$root/DEBIAN"
programs=()
for program in "$root"/usr/games/*; do programs+=("-edebian/kestrava/usr/games/${program##*/}"); done
depends=$(cd "$work" && dpkg-shlibdeps -O "${programs[@]}" | sed -n 's/^shlibs:Depends=//p')
# Installed-Size as dpkg-gencontrol counts it: kibibytes of each file, rounded up, and one for
# every other entry.
size=$(find "$root/usr" -printf '%y %s\n' | awk '$1 == "f" { n += int(($2 + 1023) / 1024); next } { n += 1 } END { print n }')

{
  sed '/^Description:/,$d' "$package/control"
  echo "Installed-Size: $size"
  echo "Depends: $depends"
  sed -n '/^Description:/,$p' "$package/control"
} >"$root/DEBIAN/control"
(cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$root" "$output" >/dev/null
echo "$output"
