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
  libflac-dev
  xvfb xauth imagemagick fonts-dejavu-core
  at-spi2-core python3-pyatspi dbus-daemon
  fst-dev lsp-plugins-vst dpf-plugins-vst x42-plugins zam-plugins
  time
  sox
  dpkg-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}"
fi
