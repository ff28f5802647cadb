#!/usr/bin/env bash
# Builds vem's Debian package, unsigned, into a folder (build/package unless
# one is named), then checks it: what it holds, lintian, the AppStream file.
#   scripts/package.sh [--install-test] [FOLDER]
# --install-test then installs the package on this machine, starts the
# installed editor under Xvfb and removes the package again.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"

install_test=""
if [ "${1:-}" = "--install-test" ]; then install_test=yes; shift; fi
out="$(mkdir -p "${1:-$here/build/package}" && cd "${1:-$here/build/package}" && pwd)"

vem_install_packages dpkg-dev debhelper fakeroot lintian appstream

project_version=$(sed -n 's/^project(vem VERSION \([^ ]*\) .*/\1/p' "$here/CMakeLists.txt")
package_version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
if [ "$project_version" != "$package_version" ]; then
  echo "debian/changelog is at $package_version but CMakeLists.txt at $project_version: add a changelog entry" >&2
  exit 1
fi

# Built from a copy, so that neither the tree nor its parent folder gains
# the build's leftovers; uncommitted changes are packaged too.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src="$work/vem-$project_version"
mkdir "$src"
tar -C "$here" --exclude=./build --exclude=./.git -cf - . | tar -C "$src" -xf -
(cd "$src" && dpkg-checkbuilddeps 2>/dev/null) || vem_apt_get build-dep -y -qq "$src"
(cd "$src" && dpkg-buildpackage -b -us -uc -j"$(nproc)")
arch=$(dpkg --print-architecture)
deb="$out/vem_${project_version}_${arch}.deb"
mv "$work/vem_${project_version}_${arch}.deb" "$deb"

echo "== what the package holds"
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
missing=0
for f in usr/bin/vem usr/share/vem/vem-help.html usr/share/vem/vem.png usr/share/applications/vem.desktop \
         usr/share/icons/hicolor/48x48/apps/vem.png usr/share/man/man1/vem.1.gz \
         usr/share/metainfo/example.c_seed_133f8ef8.vem.metainfo.xml; do
  grep -qx "./$f" "$work/contents" || { echo "missing from the package: /$f" >&2; missing=1; }
done
[ "$missing" -eq 0 ]

echo "== lintian"
lintian --fail-on error --info "$deb"

echo "== AppStream"
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate --no-net "$work/root"/usr/share/metainfo/*.metainfo.xml

echo "== $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
if [ -n "$install_test" ]; then
  bash "$here/tests/package/installed_package_test.sh" "$deb" "$here/tests/fixtures/docbook-article.xml"
fi
echo "$deb"
