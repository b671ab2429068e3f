#!/usr/bin/env bash
# Configures (once) and builds everything into build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$root"
# Debug info names the build folder; leaving it out of the hash lets a clone elsewhere reuse the cache.
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# The moc step of a target only notices a source added since its last run when it is made to
# run again; it keeps its own cache, so this costs little.
rm -f "$build"/*_autogen/timestamp
cmake --build "$build" -- -j"${JOBS:-$(nproc)}"
