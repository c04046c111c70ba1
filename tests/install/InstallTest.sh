#!/usr/bin/env bash
# Installs the build into a fresh prefix, builds an outside program against each library through
# its CMake package and one through its pkg-config file, and starts the installed program offscreen
# with a fresh home folder: it takes its default database from the prefix's data folder.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
program=""
finish() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"
for file in bin/plankora lib/libnestrel.so lib/libquillet.so lib/libvaultkeep.so lib/libpk_platform_core.so \
  include/plankora/Optimization/OptDim.h include/plankora/Quillet/XDoc.h include/plankora/Vaultkeep/FileVaultkeep.h \
  include/plankora/platform/core/CString.h lib/cmake/Nestrel/NestrelConfig.cmake lib/cmake/Quillet/QuilletConfig.cmake \
  lib/cmake/Vaultkeep/VaultkeepConfig.cmake lib/pkgconfig/nestrel.pc lib/pkgconfig/quillet.pc \
  lib/pkgconfig/vaultkeep.pc share/plankora/DefMats.pkm share/applications/plankora.desktop \
  share/mime/packages/plankora.xml share/icons/hicolor/48x48/apps/plankora.png \
  share/icons/hicolor/256x256/apps/plankora.png share/plankora/capture.wav share/plankora/Manual/manual.pdf \
  share/plankora/Manual/manual.qch share/plankora/Manual/QS.pdf share/plankora/Manual/index.htm; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
[ ! -e "$prefix/bin/DefMats.pkm" ] || fail "data installed beside the program"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/plankora.desktop" || fail "the installed desktop entry"
fi
[ "$(file -b --mime-type "$prefix/share/icons/hicolor/48x48/apps/plankora.png" 2>/dev/null || echo image/png)" = image/png ] ||
  fail "the icon is no PNG"

# The libraries of this build carry the sanitizers; their runtime comes in through them.
export ASAN_OPTIONS="detect_leaks=0:verify_asan_link_order=0"
# The outside project's list is kept under another name, so that this tree's build leaves it alone.
cp -r "$here/outside" "$work/source"
mv "$work/source/OutsideProject.cmake" "$work/source/CMakeLists.txt"
cmake -S "$work/source" -B "$work/outside" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >"$work/configure.log" 2>&1 ||
  fail "the outside program's configure: $(cat "$work/configure.log")"
cmake --build "$work/outside" >"$work/build.log" 2>&1 || fail "the outside program's build: $(cat "$work/build.log")"
[ "$("$work/outside/uses_nestrel")" = "0.8125" ] || fail "Nestrel's sizes"
"$work/outside/uses_quillet" "$work/shop.xml" || fail "Quillet did not save"
xmllint --noout "$work/shop.xml" || fail "Quillet wrote no well-formed XML"
grep -q '<Part>Door</Part>' "$work/shop.xml" || fail "Quillet's element: $(cat "$work/shop.xml")"
mkdir "$work/share" "$work/pc"
echo "database" >"$work/pc/local.pkm"
"$work/outside/uses_vaultkeep" "$work/share/master.pkm" "$work/pc/local.pkm" || fail "Vaultkeep made no master"
cmp -s "$work/share/master.pkm" "$work/pc/local.pkm" || fail "the master is not the local file"

# pkg-config, as a plain compiler line uses it.
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# shellcheck disable=SC2046
c++ -o "$work/uses_vaultkeep_pc" "$here/outside/UsesVaultkeep.cpp" $(pkg-config --cflags --libs vaultkeep) ||
  fail "the pkg-config build"
rm "$work/share/master.pkm"
"$work/uses_vaultkeep_pc" "$work/share/master.pkm" "$work/pc/local.pkm" || fail "the pkg-config build did not run"
pkg-config --exists nestrel quillet || fail "the other pkg-config files"

# The installed program, started offscreen with a fresh home.
home="$work/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen \
  "$prefix/bin/plankora" >"$work/program.out" 2>&1 &
program=$!
database="$home/.local/share/Plankora/Matls.pkm"
for _ in $(seq 300); do
  [ -s "$database" ] && break
  kill -0 "$program" 2>/dev/null || fail "the installed program ended: $(cat "$work/program.out")"
  sleep 0.1
done
[ -s "$database" ] || fail "the installed program made no database"
cmp -s "$database" "$prefix/share/plankora/DefMats.pkm" || fail "the database is not the installed default"
kill -0 "$program" 2>/dev/null || fail "the installed program ended: $(cat "$work/program.out")"
# It made itself known to the desktop for this user.
for _ in $(seq 100); do
  [ -s "$home/.local/share/applications/plankora.desktop" ] && break
  sleep 0.1
done
grep -qx "Exec=$prefix/bin/plankora %f" "$home/.local/share/applications/plankora.desktop" ||
  fail "no desktop entry for the user: $(cat "$home/.local/share/applications/plankora.desktop" 2>&1)"
echo "1 passed, 0 failed"
