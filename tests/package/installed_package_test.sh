#!/usr/bin/env bash
# Installs vem's package on this machine with apt, starts the installed
# editor under Xvfb on a document (its window must map, and Help must find
# the installed guide), then removes the package and checks that none of
# its files is left.
#   tests/package/installed_package_test.sh PACKAGE.deb DOCUMENT.xml
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
source "$here/scripts/deps.sh"
deb="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
document="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"

if dpkg-query -W -f='${Status}' vem 2>/dev/null | grep -q 'ok installed'; then
  echo "vem is already installed here; this test would remove it, so it stops" >&2
  exit 1
fi
vem_install_packages xvfb xauth xdotool

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
vem_apt_get install -y -qq "$deb"
dpkg-query -L vem > "$scratch/installed"
version=$(dpkg-query -W -f='${Version}' vem)
failed=0
# The package's triggers index the man page and the desktop entry.
[ "$(man -w vem)" = /usr/share/man/man1/vem.1.gz ] || { echo "man does not find vem's page" >&2; failed=1; }
grep -q '^application/xml=.*vem\.desktop' /usr/share/applications/mimeinfo.cache \
  || { echo "the desktop database does not offer vem for application/xml" >&2; failed=1; }

# A viewer in place of xdg-open that writes down what it was asked to open.
mkdir "$scratch/tools"
printf '#!/bin/sh\nprintf "%%s" "$1" > %s/seen\n' "$scratch" > "$scratch/tools/xdg-open"
chmod +x "$scratch/tools/xdg-open"
cat > "$scratch/session.sh" <<SESSION
set -euo pipefail
PATH="$scratch/tools:\$PATH" vem "$document" 2> "$scratch/stderr" &
vem=\$!
window=\$(timeout 30 xdotool search --sync --onlyvisible --name "VEM $version: $document" | head -1)
sleep 0.5
press() { xdotool windowfocus --sync "\$window"; for key in "\$@"; do xdotool key --clearmodifiers "\$key"; sleep 0.3; done; }
press alt+h h
for _ in \$(seq 50); do [ -s "$scratch/seen" ] && break; sleep 0.1; done
press alt+f q
wait \$vem
SESSION
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$scratch/session.sh" || status=$?

[ "$status" -eq 0 ] || { echo "the installed vem did not start and quit cleanly (status $status)" >&2; failed=1; }
cat "$scratch/stderr" 2>/dev/null >&2 || true
seen=$(cat "$scratch/seen" 2>/dev/null || true)
[ "$seen" = /usr/share/vem/vem-help.html ] || { echo "Help opened '$seen', not the installed guide" >&2; failed=1; }

vem_apt_get remove -y -qq vem
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "left behind after removal: $path" >&2; failed=1; fi
done < "$scratch/installed"
if dpkg-query -W -f='${Status}' vem 2>/dev/null | grep -q ' installed$\| config-files$'; then
  echo "dpkg still knows vem after its removal: $(dpkg-query -W -f='${Status}' vem)" >&2; failed=1
fi
for folder in /usr/share/vem /usr/share/doc/vem; do
  [ ! -e "$folder" ] || { echo "left behind after removal: $folder" >&2; failed=1; }
done
[ "$failed" -eq 0 ] && echo "installed package: started, Help found the guide, removed without leftovers"
exit "$failed"
