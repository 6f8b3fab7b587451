#!/usr/bin/env bash
# Installs everything the program, its tests and its benchmark need on Debian 12.
set -euo pipefail
packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n
  libsqlite3-dev libgtest-dev libbenchmark-dev
  postgresql-15 libpq-dev ssl-cert
  libxlsxwriter-dev qt6-charts-dev libicu-dev libzip-dev
  libzint-dev libzxing-dev libcups2-dev
  unicode-data bzip2
  dpkg-dev desktop-file-utils lintian librsvg2-bin
  fonts-wqy-microhei
  xvfb xauth
  clang libclang-rt-dev
)
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
