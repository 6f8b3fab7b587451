#!/usr/bin/env bash
# The several-seat run through the real screens, long form: 4 seats working the program by clicks and
# keys for 60 s, one killed every 0.5-3 s and started again, then the books checked. Prints what the
# seats did (operations by kind, done and refused), the kills, the run's seconds and whether the books
# agree. TARVENTO_SEAT_RUN_SECONDS / TARVENTO_SEAT_RUN_SEATS change its length and width (at most 9
# seats). Uses the server TARVENTO_TEST_SERVER names, else starts a throwaway one for the run.
#
#     bash bench/seat_screens_run.sh            # after building (scripts/build.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
run="$root/build/tests/sales/seat_screens_run_test"
[ -x "$run" ] || { echo "build first: $run is missing" >&2; exit 1; }
if [ -z "${TARVENTO_TEST_SERVER:-}" ]; then
  source "$root/scripts/test_server.sh"
  trap stop_test_server EXIT
  start_test_server
fi
TARVENTO_SEAT_RUN_SECONDS="${TARVENTO_SEAT_RUN_SECONDS:-60}" \
TARVENTO_SEAT_RUN_SEATS="${TARVENTO_SEAT_RUN_SEATS:-4}" \
TARVENTO_TEST_ENGINE=server QT_QPA_PLATFORM=offscreen \
  "$run" --gtest_brief=1 --gtest_filter='SeatScreensRun.*'
