#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests and the editor need
# and this machine lacks. Sourced by run.sh and test.sh; safe to run twice.
set -euo pipefail

VEM_PACKAGES=(
  cmake g++ pkg-config
  tcl8.6-dev tk8.6-dev libexpat1-dev libxml2-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-liberation imagemagick
  xml-core docbook-xml w3c-sgml-lib libxml2-utils opensp xclip
  desktop-file-utils man-db
)

# Prints those of the named packages that are not installed.
vem_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' \
      || echo "$p"
  done
}

# apt-get, as root or through sudo.
vem_apt_get() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

# Installs those of the named packages that are missing.
vem_install_packages() {
  local missing
  missing=$(vem_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing" | tr '\n' ' '; echo
  vem_apt_get update -qq
  # shellcheck disable=SC2086
  vem_apt_get install -y -qq --no-install-recommends $missing
}

vem_install_deps() {
  vem_install_packages "${VEM_PACKAGES[@]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  vem_install_deps
fi
