#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack from this build,
# unpacked with dpkg-deb into a folder of the test's own, and its barhost run
# from there. Its files stay in the program's own library folder (nothing
# generic in /usr/lib), found through the program's RUNPATH; its icon is the
# snapshot --icon picture; its manual page renders.
#
#   package_test.sh BUILD_DIR CPACK REFERENCE_BARHOST PLUGIN
#
# Exit 77 (skipped) when dpkg-deb, readelf or man is missing.
set -u

build=$1
cpack=$2
reference=$3
reference_plugin=$4

for tool in dpkg-deb readelf man groff col cmp; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d /tmp/barhost-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 20 "$work/cpack.log")"
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"

# Where everything is: the layer and the plug-in in barhost's own folder, nothing else in lib.
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)
libdir="usr/lib/$triplet/barhost"
for f in usr/bin/barhost "$libdir/libpm.so" "$libdir/libsegclock.so" \
    usr/share/applications/barhost.desktop usr/share/icons/hicolor/scalable/apps/barhost.svg \
    usr/share/man/man1/barhost.1.gz; do
    [ -f "$root/$f" ] || fail "the package has no $f: $(cd "$root" && find . -type f)"
done
stray=$(cd "$root" && find usr/lib -name '*.so*' -not -path "./$libdir/*" -not -path "$libdir/*")
[ -z "$stray" ] || fail "libraries outside $libdir: $stray"

runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p'; }
[ "$(runpath "$root/usr/bin/barhost")" = "\$ORIGIN/../lib/$triplet/barhost" ] ||
    fail "barhost's RUNPATH is '$(runpath "$root/usr/bin/barhost")'"
[ "$(runpath "$root/$libdir/libsegclock.so")" = "\$ORIGIN" ] ||
    fail "the plug-in's RUNPATH is '$(runpath "$root/$libdir/libsegclock.so")'"
found=$(env -u LD_LIBRARY_PATH ldd "$root/usr/bin/barhost" | awk '$1 == "libpm.so" { print $3 }')
[ "$(readlink -f "$found")" = "$(readlink -f "$root/$libdir/libpm.so")" ] ||
    fail "the unpacked barhost loads libpm.so from '$found'"

# Run from there, with the plug-in it finds itself: the same picture as the build's own barhost.
args=(--size 120x40 --at 2024-05-07T09:41:37 --type 1 --back 15 --fore -1 --scale 50
    --halign 2 --valign 2 --appearance 0x18)
cd "$work" || fail "no work folder"
env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen TZ=UTC "$root/usr/bin/barhost" snapshot "${args[@]}" \
    -o "$work/packaged.png" 2>"$work/run.err" || fail "the unpacked barhost failed: $(cat "$work/run.err")"
QT_QPA_PLATFORM=offscreen TZ=UTC "$reference" snapshot --plugin "$reference_plugin" "${args[@]}" \
    -o "$work/built.png" || fail "the build's barhost failed"
cmp -s "$work/packaged.png" "$work/built.png" || fail "the unpacked barhost draws another picture"
[ "$("$root/usr/bin/barhost" --version)" = "barhost 0.1.0" ] || fail "--version"

# The icon is the plug-in's face as snapshot --icon draws it; the desktop entry names it.
env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen "$root/usr/bin/barhost" snapshot --icon \
    -o "$work/icon.svg" || fail "snapshot --icon failed"
cmp -s "$work/icon.svg" "$root/usr/share/icons/hicolor/scalable/apps/barhost.svg" ||
    fail "the packaged icon is not what snapshot --icon draws"
grep -q '<path ' "$work/icon.svg" || fail "the icon has no outlines"
desktop="$root/usr/share/applications/barhost.desktop"
grep -qx 'Icon=barhost' "$desktop" && grep -qx 'StartupWMClass=barhost' "$desktop" ||
    fail "desktop entry: $(cat "$desktop")"

# The manual page: clean for groff, and rendered with what a reader looks for.
warnings=$(zcat "$root/usr/share/man/man1/barhost.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
page=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/barhost.1.gz" 2>/dev/null | col -b)
for want in "barhost - a bar of seven-segment clocks" "OPTIONS" "--plugin path" "--config file" \
    "SNAPSHOT" "--icon" "FILES" "barhost.conf" "EXIT STATUS" "ENVIRONMENT"; do
    echo "$page" | grep -qF -- "$want" || fail "the manual page has no '$want'"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q 'libqt6widgets6' || fail "Depends: $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland" ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

echo "PASS"
