#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the run command need.
# Idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
  libcurl4-openssl-dev ca-certificates
  libexpat1-dev
  libsodium-dev
  libcpp-httplib-dev libssl-dev openssl
  libpulse-dev pulseaudio pulseaudio-utils
  libflac-dev libebur128-dev
  xvfb xauth imagemagick fonts-dejavu-core openbox
  at-spi2-core python3-pyatspi dbus-daemon
  fst-dev lsp-plugins-vst dpf-plugins-vst x42-plugins zam-plugins
  time
  sox
  dpkg-dev desktop-file-utils appstream
  xdg-utils
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
