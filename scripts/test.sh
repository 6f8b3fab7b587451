#!/usr/bin/env bash
# Installs, builds and runs every test, with a throwaway PostgreSQL server for the tests of the books
# on a server (stopped and removed at the end, also when a test fails).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/packages.sh"
"$root/scripts/build.sh"
source "$root/scripts/test_server.sh"
trap stop_test_server EXIT
start_test_server
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
