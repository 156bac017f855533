#!/usr/bin/env bash
# quorbit's one entry point for a new machine.
#   ./build.sh run    install what is missing, build, start quorbit
#   ./build.sh test   install what is missing, build, run every test
#   ./build.sh package   install what is missing, build for /usr, write build/quorbit_<version>_<arch>.deb
# Safe to run again: packages already present are not touched, the build is incremental.
set -euo pipefail
cd "$(dirname "$0")"

# dbus gives the tests that start quorbit a session bus of their own; dbus-x11 lets Qt start
# one by itself where a program has none, which those tests must hold against. at-spi2-core
# and python3-pyatspi: the accessibility bus and the screen reader's view the tests read.
# e2fsprogs, dosfstools, exfatprogs and mount: the loop-mounted ext4, ext2, vfat and exFAT
# images the output tests convert into (as root in CI); fusefat and exfat-fuse mount the FAT
# ones where the kernel cannot. The real desktop programs the desktop tests run quorbit
# against: the portal with its gtk back end, logind (systemd), the power manager, the screen
# saver's D-Bus side and a notification daemon; x11-utils finds the root window. The window
# managers the window tests run under: openbox (its round trips through python3-xlib) and
# weston with Qt's Wayland platform. Each of those scripts installs them too; here they are in
# place before tests that run side by side would install them at once.
# qt6-tools-dev and qt6-l10n-tools build the translations; qt6-translations-l10n are Qt's own
# dialogs' translations; fonts-noto-cjk draws the Chinese and Japanese captions.
PACKAGES=(build-essential cmake pkg-config qt6-base-dev libfontconfig-dev libjpeg-dev zlib1g-dev
          libgtest-dev libgmock-dev ffmpeg xvfb xauth xdotool fonts-dejavu-core
          fonts-liberation2 librsvg2-bin dbus dbus-x11 tidy at-spi2-core python3-pyatspi
          e2fsprogs dosfstools exfatprogs mount fusefat exfat-fuse
          xdg-desktop-portal xdg-desktop-portal-gtk systemd xfce4-power-manager xscreensaver
          dunst x11-utils openbox python3-xlib weston qt6-wayland libx11-dev
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n fonts-noto-cjk
          libxdamage-dev)
# What making the Debian package needs beyond the build: dpkg-shlibdeps computes its
# dependencies, and CPack asks file which installed files are programs.
PACKAGE_TOOLS=(dpkg-dev file)

source tools/install_missing.sh

# build DIR [cmake options...]
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DQUORBIT_WERROR="${QUORBIT_WERROR:-OFF}" "$@"
  cmake --build "$dir" -j "$(nproc)"
}

cmd=${1:-}
case "$cmd" in
  run)
    install_missing "${PACKAGES[@]}"
    build build
    exec build/bin/quorbit
    ;;
  test)
    install_missing "${PACKAGES[@]}"
    build build
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  package)
    PACKAGES+=("${PACKAGE_TOOLS[@]}")
    install_missing "${PACKAGES[@]}"
    # A build of its own, for the prefix the package installs to and without the tests, so
    # that the build of 'run' and 'test' keeps its settings.
    # Built with Debian's flags for packages: fortified, stack-protected, relro, bind-now.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    build build/package -DCMAKE_INSTALL_PREFIX=/usr -DQUORBIT_BUILD_TESTS=OFF \
      -DQUORBIT_BUILD_BENCH=OFF \
      -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    rm -f build/quorbit_*.deb
    cpack --config build/package/CPackConfig.cmake -B build
    ls build/quorbit_*.deb
    ;;
  *)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
