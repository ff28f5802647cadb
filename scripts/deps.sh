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

vem_missing_packages() {
  local p
  for p in "${VEM_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' \
      || echo "$p"
  done
}

vem_install_deps() {
  local missing
  missing=$(vem_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing: $missing" | tr '\n' ' '; echo
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  vem_install_deps
fi
