#!/usr/bin/env bash
# PackageTest.sh BUILD_DIR VERSION: the .deb as a player gets it. Builds it with CPack, checks its
# contents and metadata (desktop-file-validate, lintian errors fail, warnings are printed), installs
# it into a scratch dpkg root, runs the installed game, and removes it again: the game's files go,
# the player's data stays.
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null) || fail "cpack could not build the package"
deb=$(ls "$work"/out/qarvel_"$version"_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || fail "no package qarvel_${version}_*.deb"

# Metadata: a games package whose dependencies are the run section of the package list.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = qarvel ] || fail "package name"
[ "$(field Section)" = games ] || fail "section is $(field Section)"
depends=$(field Depends)
for p in libsdl2-2.0-0 libsqlite3-0 fonts-noto-core; do
    grep -qw -- "$p" <<<"$depends" || fail "Depends lacks $p: $depends"
done
grep -q -- '-dev' <<<"$depends" && fail "Depends names a build package: $depends"

# The files a desktop expects.
root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/games/qarvel usr/share/applications/qarvel.desktop usr/share/man/man6/qarvel.6.gz \
         usr/share/doc/qarvel/copyright usr/share/doc/qarvel/changelog.gz; do
    [ -e "$root/$f" ] || fail "missing /$f"
done
for px in 16 32 48 64 128 256 512; do
    icon=$root/usr/share/icons/hicolor/${px}x${px}/apps/qarvel.png
    [ -f "$icon" ] || fail "missing ${px}px icon"
    file -b "$icon" | grep -q "PNG image data, $px x $px" || fail "${px}px icon is $(file -b "$icon")"
done
desktop-file-validate "$root/usr/share/applications/qarvel.desktop" || fail "desktop entry invalid"
grep -q '^Icon=qarvel$' "$root/usr/share/applications/qarvel.desktop" || fail "desktop entry icon"
grep -q '^Categories=.*Game;' "$root/usr/share/applications/qarvel.desktop" || fail "desktop entry category"

lintArgs=()
[ "$(id -u)" -eq 0 ] && lintArgs+=(--allow-root)
lint=$(lintian "${lintArgs[@]}" "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -n "$lint" ] && echo "lintian says:" && echo "$lint"
grep -q '^E:' <<<"$lint" && fail "lintian reports errors"

# Every shared library the game loads comes from a package it depends on (or from the C library's).
IFS=', ' read -r -a dependList <<<"$(sed 's/ *([^)]*)//g' <<<"$depends")"
while read -r lib; do
    owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -1 | cut -d: -f1) || true
    [ -z "$owner" ] && owner=$(dpkg -S "$lib" 2>/dev/null | head -1 | cut -d: -f1) || true
    [ -z "$owner" ] && fail "no package owns $lib"
    needed=no
    for p in "${dependList[@]}"; do [ "$p" = "$owner" ] && needed=yes; done
    [ $needed = yes ] || [ "$owner" = libc6 ] || fail "$lib comes from $owner, which Depends lacks"
done < <(objdump -p "$root/usr/games/qarvel" | awk '/NEEDED/ {print $2}' | while read -r n; do
    ldconfig -p | awk -v n="$n" '$1 == n {print $NF; exit}'; done)

# The installed binary: its command line, then a course played headless.
game=$root/usr/games/qarvel
"$game" --version | grep -qx "qarvel $version" || fail "--version"
"$game" --help | grep -q -- '--headless' || fail "--help"
set +e
"$game" --no-such-option >"$work/usage.txt" 2>&1
status=$?
set -e
[ $status -eq 2 ] || fail "unknown option exits $status, not 2"
grep -q 'Usage:' "$work/usage.txt" || fail "unknown option prints no usage"
data=$work/home/.local/share/Qarvel/MiniGolfQarvel
"$game" --headless --scene MainScene --course 1 --frames 90 --data-dir "$data" \
    --screenshot "$work/course1.png" >/dev/null || fail "the installed game did not run a course"
file -b "$work/course1.png" | grep -q 'PNG image data, 1600 x 720' || fail "no screenshot of course 1"

# Install and remove with dpkg in the scratch root: nothing of the package is left, the data is.
admin=$work/dpkg
mkdir -p "$admin/root/var/lib/dpkg/updates" "$admin/root/var/lib/dpkg/info"
touch "$admin/root/var/lib/dpkg/status"
dpkgArgs=(--root="$admin/root" --force-depends --force-not-root --force-script-chrootless --log=/dev/null)
dpkg "${dpkgArgs[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
[ -x "$admin/root/usr/games/qarvel" ] || fail "dpkg installed no game"
mkdir -p "$admin/root/home/player/.local/share/Qarvel/MiniGolfQarvel"
echo kept >"$admin/root/home/player/.local/share/Qarvel/MiniGolfQarvel/prefs.db"
dpkg "${dpkgArgs[@]}" --purge qarvel >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$admin/root" && find usr -type f 2>/dev/null || true)
[ -z "$left" ] || fail "files left after removal: $left"
[ "$(cat "$admin/root/home/player/.local/share/Qarvel/MiniGolfQarvel/prefs.db")" = kept ] ||
    fail "removal touched the player's data"
echo "package ok: $(basename "$deb")"
