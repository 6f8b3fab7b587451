#!/usr/bin/env bash
# Installs, builds, lays out the program folder and starts the program.
#
# The program folder is ~/Tarvento (or the folder given as the first argument): the executable,
# data/ with the nine data files, pic/ with the mode pictures and beifen/ for backups. It lies
# outside the build tree, so a clean build can never delete a shop's books. A fresh data/ is made
# only where there is no data/ folder at all: existing books are never overwritten, and one lost
# file is never re-created beside the others (the program then shows its start-up message).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
home="${1:-$HOME/Tarvento}"

"$root/scripts/packages.sh"
"$root/scripts/build.sh"

mkdir -p "$home/pic" "$home/beifen"
install -m 755 "$root/build/src/app/tarvento" "$home/tarvento"
if [ ! -e "$home/data" ]; then
  "$root/build/src/store/tarvento-mkdata" "$home"
fi
for picture in cha jia gai shan; do
  if [ ! -e "$home/pic/$picture.jpg" ]; then
    "$root/build/tools/mkpics/tarvento-mkpics" "$home"
    break
  fi
done

echo "Tarvento: program folder $home"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting on a virtual display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1400x900x24" "$home/tarvento" --folder "$home"
fi
exec "$home/tarvento" --folder "$home"
