#!/usr/bin/env bash
# Builds the Debian package, has lintian check it (no error, warning or
# information tag but those the package overrides, and the only override the
# static link), installs it with dpkg, tries the installed program as a user
# would (its version, its manual page, the chord tools in an empty folder
# through the end-to-end tests of an installed program), holds dpkg's list of
# its files to the package and removes it again, checking that nothing of it
# is left. Needs root (or sudo); refuses to touch a fretix package that was
# installed before.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root (or sudo) to install the package" >&2; exit 1; }
  sudo="sudo"
fi
"$top/scripts/setup-packages.sh" cmake g++ make pkgconf libgtest-dev libgmock-dev libvterm-dev \
  groff-base mandoc man-db lintian dpkg-dev

if dpkg-query -W -f='${Status}' fretix 2>/dev/null | grep -q "install ok installed"; then
  echo "A fretix package is installed already; remove it first (dpkg -r fretix)" >&2
  exit 1
fi

fail() { echo "check-package: $*" >&2; exit 1; }

# Whether this machine's dpkg leaves a path out (as slim images do with the
# manual pages and documents): such a file is checked in the package alone.
left_out() {
  local rule path included=1
  while read -r rule path; do
    # shellcheck disable=SC2053
    [[ "$1" == $path ]] || continue
    [ "$rule" = path-exclude ] && included=0
    [ "$rule" = path-include ] && included=1
  done < <(cat /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* 2>/dev/null | grep -E '^path-(ex|in)clude')
  [ "$included" -eq 0 ]
}

deb="$("$top/scripts/package.sh")"
echo "== $deb"
dpkg-deb -f "$deb" Package | grep -qx fretix || fail "the package is not called fretix"
dpkg-deb -f "$deb" Description | head -1 | grep -q "guitar tablature" || fail "no description"
dpkg-deb -f "$deb" Maintainer | grep -qx "The Fretix developers <[^ ]*>" ||
  fail "the maintainer is not the Fretix developers"
version="$(dpkg-deb -f "$deb" Version)"
files=(/usr/bin/fretix /usr/share/fretix/chdcht.dat /usr/share/fretix/chrdbs.dat
  /usr/share/man/man1/fretix.1.gz /usr/share/doc/fretix/README.md
  /usr/share/doc/fretix/copyright /usr/share/doc/fretix/changelog.gz
  /usr/share/lintian/overrides/fretix)
listed="$(dpkg-deb -c "$deb")"
for f in "${files[@]}"; do
  grep -q " \.$f\$" <<<"$listed" || fail "$f is not in the package"
done
packed="$(mktemp -d)"
trap 'rm -rf "$packed"' EXIT
dpkg-deb -x "$deb" "$packed"
copyright="$packed/usr/share/doc/fretix/copyright"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" &&
  grep -qx "Copyright: [0-9-]* the Fretix developers" "$copyright" &&
  grep -qx "License: Expat" "$copyright" || fail "the copyright file is not the Fretix developers' MIT licence"
# The changelog as dpkg reads it (any warning fails), its latest entry this
# version by the package's maintainer.
changelog="$packed/changelog"
zcat "$packed/usr/share/doc/fretix/changelog.gz" >"$changelog"
parsed="$(dpkg-parsechangelog -l "$changelog" 2>&1 >/dev/null)" || fail "dpkg cannot read the changelog"
[ -z "$parsed" ] || fail "dpkg warns of the changelog: $parsed"
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not version $version"
[ "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
  fail "the changelog's latest entry is not the package's maintainer's"
# Compressed as gzip -9n makes it: no name, no time, the most compression.
for gz in usr/share/man/man1/fretix.1.gz usr/share/doc/fretix/changelog.gz; do
  [ "$(od -An -tx1 -N9 "$packed/$gz" | tr -d ' \n')" = 1f8b08000000000002 ] ||
    fail "$gz is not compressed as gzip -9n does"
done

# lintian as Debian's archive runs it, information tags failing too (the
# pedantic and experimental ones are shown, not held against it). A tag the
# package overrides fails nothing; a second run shows it with its reason
# (lintian counts a shown override as a tag), and it must be the static link
# alone.
echo "== lintian"
without_root_warning() { grep -v '^running with root privileges' || true; }
lint_status=0
lint="$(lintian --fail-on error,warning,info --display-info --pedantic --display-experimental \
  "$deb" 2>&1 | without_root_warning)" || lint_status=$?
[ -z "$lint" ] || echo "$lint"
[ "$lint_status" -eq 0 ] || fail "lintian finds fault with the package (status $lint_status)"
grep -E '^[EWI]: ' <<<"$lint" && fail "lintian tags the package"
overrides="$(lintian --fail-on none --show-overrides "$deb" 2>&1 | without_root_warning)"
echo "$overrides"
[ "$(grep -E '^O: ' <<<"$overrides")" = "O: fretix: statically-linked-binary [usr/bin/fretix]" ] ||
  fail "lintian should override the static link and nothing else"

# The installed program's end-to-end tests come from the test build.
cmake -S "$top" -B "$top/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRETIX_TESTS=ON -DFRETIX_WERROR=ON >/dev/null
cmake --build "$top/build-test" -j"${FRETIX_JOBS:-$(nproc)}" --target fretix_e2e >/dev/null

removed=0
remove() {
  [ "$removed" -eq 1 ] && return
  removed=1
  $sudo dpkg -r fretix >/dev/null
}
trap 'remove; rm -rf "$packed"' EXIT

echo "== dpkg -i"
$sudo dpkg -i "$deb"
dpkg-query -W -f='${Status}' fretix | grep -q "install ok installed" || fail "not installed"
[ "$(command -v fretix)" = /usr/bin/fretix ] || fail "fretix is not on the path"
for f in "${files[@]}"; do left_out "$f" || [ -f "$f" ] || fail "$f is missing"; done
fretix --version | head -1 | grep -qx "fretix $version" || fail "fretix --version does not tell $version"
fretix --version | grep -q "MIT licence" || fail "fretix --version does not tell the licence"
# dpkg's list of what it installed is the package's list, and every file of
# it is in place.
diff <(dpkg -L fretix | grep -vx '/\.' | sort) \
  <(sed -E 's|.* \./?||; s|/$||' <<<"$listed" | grep . | sed 's|^|/|' | sort) ||
  fail "dpkg -L fretix lists other paths than the package holds"
while read -r f; do
  [ -d "$f" ] || left_out "$f" || [ -f "$f" ] || fail "$f of dpkg -L fretix is missing"
done < <(dpkg -L fretix)
page=/usr/share/man/man1/fretix.1.gz
if left_out "$page"; then
  page="$packed$page"
else
  [ "$(man -w fretix)" = "$page" ] || fail "man does not find $page"
fi
lint="$(zcat "$page" | groff -ww -z -man 2>&1; mandoc -Tlint -W warning "$page" 2>&1)" || fail "$lint"
[ -z "$lint" ] || fail "the manual page draws warnings: $lint"
man -l "$page" >/dev/null 2>&1 || fail "man -l can't show the page"
FRETIX_INSTALLED_PREFIX=/usr "$top/build-test/tests/fretix_e2e" --gtest_filter='InstalledProgramTest.*'

echo "== dpkg -r"
remove
dpkg-query -W -f='${Status}' fretix 2>/dev/null | grep -q "install ok installed" && fail "still installed"
while read -r f; do
  [ -d "$f" ] || [ ! -e "$f" ] || fail "$f is left after removal"
done < <(sed -E 's|.* \./?||' <<<"$listed" | grep -v '/$' | sed 's|^|/|')
[ ! -e /usr/share/fretix ] || fail "/usr/share/fretix is left after removal"
[ ! -e /usr/share/doc/fretix ] || fail "/usr/share/doc/fretix is left after removal"
echo "The package installs, runs and removes cleanly."
