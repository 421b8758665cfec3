#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs what was installed as a user would: the desktop
# entry and the metainfo pass their validators, and the program started with no flags but a
# screenshot finds its resources and settings under its prefix, moved after installing, and the
# user's own settings file over them.
#   packaging/check_install.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/brevio lib/brevio/libbrevio-net.so lib/brevio/libbrevio-window.so \
         share/brevio/brevio.toml share/brevio/resources/images share/applications/brevio.desktop \
         share/metainfo/org.brevio.Brevio.metainfo.xml share/icons/hicolor/256x256/apps/brevio.png; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/brevio.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.brevio.Brevio.metainfo.xml" >/dev/null

# The user's settings name a host nobody listens on; the installed defaults give the rest.
mkdir -p "$scratch/config/brevio"
printf '[maker]\nhost = "http://127.0.0.1:1"\n' > "$scratch/config/brevio/brevio.toml"
# The installed program moved elsewhere still finds everything under its own prefix.
mv "$prefix" "$scratch/moved"
XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  "$scratch/moved/bin/brevio" --headless --screenshot "$scratch/shot.png" >/dev/null
[ -s "$scratch/shot.png" ] || { echo "no screenshot"; exit 1; }
[ -e "$scratch/cache/brevio/favs.db3" ] || { echo "the caches are not in XDG_CACHE_HOME"; exit 1; }

# A malformed user file stops it with the file's name, and stays as it was.
printf '[maker\n' > "$scratch/config/brevio/brevio.toml"
if out=$(XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
         "$scratch/moved/bin/brevio" --headless --screenshot "$scratch/shot2.png" 2>&1); then
  echo "a malformed user settings file was accepted"; exit 1
fi
grep -q "$scratch/config/brevio/brevio.toml:1" <<<"$out" || { echo "unnamed: $out"; exit 1; }
[ "$(cat "$scratch/config/brevio/brevio.toml")" = "[maker" ] || { echo "rewritten"; exit 1; }
echo "install: ok"
