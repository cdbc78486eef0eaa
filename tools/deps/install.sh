#!/usr/bin/env bash
# Installs the Debian packages of the lists named (default: debian-packages.txt,
# what the build and the tests need) that this machine lacks.
#   tools/deps/install.sh [LIST...]   e.g. tools/deps/fuzz-packages.txt
# Does nothing when everything is there; uses sudo when not run as root.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$here/debian-packages.txt")
mapfile -t wanted < <(grep -hvE '^\s*(#|$)' "${lists[@]}")

# One line per architecture a package is known in (a machine that also holds
# arm64 packages for scripts/arm64.sh has two): any installed one will do for
# a name given without its architecture.
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${db:Status-Status}\n' "$pkg" 2>/dev/null | grep -qx installed ||
    missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null; then
  echo "install.sh: missing packages (${missing[*]}) and no apt-get to install them" >&2
  exit 1
fi
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "install.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
