#!/usr/bin/env bash
# Builds the fuzz targets with clang (once per build folder) or runs one of them for a short time.
#   run_fuzz.sh build SOURCE_DIR BUILD_DIR
#   run_fuzz.sh run BUILD_DIR TARGET SECONDS
# Exits 77 (skipped) when clang with libFuzzer is not installed. A target that finds a crash, a leak
# or an input past its memory limit fails; its input is kept in BUILD_DIR/artifacts/ and belongs in
# tests/fuzz/regressions/<csv|xlsx|parts>/ (named .csv, .xlsx or .parts) once the reader is mended.
set -euo pipefail
skip=77
command -v clang++ >/dev/null 2>&1 || { echo "clang++ not found: fuzz targets skipped"; exit $skip; }

case "$1" in
  build)
    src="$2"; out="$3"
    mkdir -p "$out"
    # libFuzzer's runtime comes with Debian's libclang-rt-dev, apart from clang itself.
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$out/probe.cpp"
    if ! clang++ -fsanitize=fuzzer "$out/probe.cpp" -o "$out/probe" >/dev/null 2>&1; then
      echo "clang's libFuzzer runtime (libclang-rt-dev) not found: fuzz targets skipped"; exit $skip
    fi
    cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
    cmake --build "$out" -j2
    "$out/fuzz_seeds" "$out/seeds"
    ;;
  run)
    out="$2"; target="$3"; seconds="$4"
    [ -x "$out/$target" ] || { echo "$target was not built (no clang?): skipped"; exit $skip; }
    case "$target" in
      csv_fuzz) kind=csv; max_len=16384 ;;
      xlsx_fuzz) kind=xlsx; max_len=65536 ;;
      xlsx_parts_fuzz) kind=parts; max_len=65536 ;;
    esac
    corpus="$out/corpus/$target"; artifacts="$out/artifacts/"
    seeds="$out/seeds/$kind"; regressions="$(cd "$(dirname "$0")" && pwd)/regressions/$kind"
    mkdir -p "$corpus" "$artifacts"
    # The memory limits: no input may make the process hold more than 1 GB (sanitizers included) or
    # ask for more than 256 MB at once; none may take more than 10 s.
    "$out/$target" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=10 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds" "$regressions"
    ;;
esac
