#!/usr/bin/env bash
# Builds the fuzz targets with clang under the address and undefined-behaviour sanitizers, runs
# each for a short time on a corpus seeded at run time, and fails on a crash, a hang or any
# sanitizer report. KV_FUZZ_BUILD_DIR and KV_FUZZ_SECONDS change where and how long.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KV_FUZZ_BUILD_DIR:-build/fuzz}
seconds=${KV_FUZZ_SECONDS:-15}

cmake -S . -B "$build" -DKV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_load_store fuzz_profile fuzz_desktop_entry \
  kv_fuzz_seeds >/dev/null

# Absolute paths: the settings-file target makes its own directory current.
build=$(cd "$build" && pwd)
corpus=$build/corpus
artifacts=$build/artifacts
rm -rf "$corpus" "$artifacts"
mkdir -p "$corpus/load_store" "$corpus/profile" "$corpus/desktop_entry" "$artifacts"
"$build/bin/kv_fuzz_seeds" "$corpus/load_store" "$corpus/profile" "$corpus/desktop_entry"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
run() {
  local name=$1
  shift
  local log=$build/$name.log
  echo "fuzz: $name for ${seconds}s"
  if ! "$build/bin/$name" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="$artifacts/$name-" "$@" >"$log" 2>&1 ||
    grep -qE 'runtime error:|ERROR: (Address|Leak|Undefined)Sanitizer' "$log"; then
    echo "fuzz: $name FAILED (log: $log, inputs: $artifacts)" >&2
    tail -n 40 "$log" >&2
    status=1
  else
    grep -E '^Done [0-9]+ runs' "$log" || true
  fi
}

run fuzz_load_store -max_len=80000 "$corpus/load_store"
run fuzz_profile -max_len=4096 "$corpus/profile"
run fuzz_desktop_entry -max_len=4096 "$corpus/desktop_entry"
exit $status
