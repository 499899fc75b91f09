#!/usr/bin/env bash
# Cross-builds Qt for Windows from Debian's qt6-base source package, the version of the machine's own
# Qt whose host tools (moc, rcc, uic) the build uses, into the Windows dependencies' prefix:
# scripts/windows-qt.sh [prefix], default build-win-deps. Only what the program uses is built: Core,
# Gui, Widgets, Test, the windows and offscreen platforms and the styles. Built once per machine and
# Qt version. (The archive serves no qt6-svg sources: the Windows build draws its icons from PNG
# renderings of the SVG files.)
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="$(realpath -m "${1:-build-win-deps}")"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32-compilers.cmake"
base_version="$(dpkg-query -W -f '${Version}' qt6-base-dev)"
# The stamp names the version and this script's own state, so a changed configuration builds again.
stamp="$prefix/.built-qt6-base_${base_version}-$(sha256sum "$0" | cut -c1-12)"
[[ -e "$stamp" ]] && exit 0
# An earlier configuration's stamp would otherwise stand for this build if it stopped half way.
rm -f "$prefix"/.built-qt6-base_*

work="$prefix/work-qt"
rm -rf "$work"
# shellcheck source=lib/debian-sources.sh
source scripts/lib/debian-sources.sh
fetch_debian_sources "$work" "qt6-base=$base_version"
cd "$work/src"

# Features the program does not use are off. OpenGL stays on: the windows platform of this version
# does not build without it. Tablet events are off: Debian's source leaves out the header they need.
# Without Direct2D, the DirectWrite 3 font database must be off too (the windows platform would
# name it where Qt Gui leaves it out); fonts come through GDI, as in Qt's usual MinGW builds.
# The widgets and document formats the program has no use for are off too. Optimised for size, as
# Qt's own "-optimize-size": smaller libraries, and a tenth less compile time than Qt's default.
cmake -S qt6-base-*/ -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF -DFEATURE_opengl=ON \
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
  -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF \
  -DFEATURE_textmarkdownwriter=OFF -DFEATURE_movie=OFF -DFEATURE_undocommand=OFF \
  -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_calendarwidget=OFF \
  -DFEATURE_datetimeedit=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF \
  -DFEATURE_fontcombobox=OFF -DFEATURE_wizard=OFF -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF \
  -DFEATURE_splashscreen=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_commandlinkbutton=OFF \
  -DFEATURE_columnview=OFF -DFEATURE_syntaxhighlighter=OFF
cmake --build build
cmake --install build
# Qt's libraries need the compiler's runtime DLLs beside them.
for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  install -m 644 "$(x86_64-w64-mingw32-g++-posix -print-file-name="$runtime")" "$prefix/bin/"
done

cd "$prefix"
rm -rf "$work"
touch "$stamp"
