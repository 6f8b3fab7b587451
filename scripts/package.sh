#!/usr/bin/env bash
# Installs the packages, builds, and makes the Debian package build/tarvento_<version>_amd64.deb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/packages.sh"
"$root/scripts/build.sh"
cd "$root/build"
cpack -G DEB
ls "$root"/build/tarvento_*_amd64.deb
