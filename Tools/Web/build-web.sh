#!/usr/bin/env bash
# Builds the browser game into build/web/site: the libraries once per machine (cached outside the
# build folder), the level-table compiler for this machine, then the game with Debian's Emscripten.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's Emscripten with Debian's Python, whatever other Python comes first on the PATH.
if [ -z "${EMSDK_PYTHON:-}" ] && [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi
jobs=${JOBS:-$(nproc)}
if ! prefix=$(JOBS=$jobs Tools/Web/build-deps.sh | tail -1) || [ ! -d "$prefix" ]; then
    echo "make web: the browser libraries could not be built (Tools/Web/build-deps.sh; is emcc working?)" >&2
    exit 1
fi

# The level table is compiled to code at build time by a program that must run here. `make test`
# names its ci build (QARVEL_HOST_BUILD), which has just built it; otherwise a release build of that
# program alone.
if [ -n "${QARVEL_HOST_BUILD:-}" ]; then
    cmake --build "$QARVEL_HOST_BUILD" -j "$jobs" --target course_compiler
    host_compiler=$(cd "$QARVEL_HOST_BUILD" && pwd)/Assets/Courses/course_compiler
else
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target course_compiler
    host_compiler=$PWD/build/release/Assets/Courses/course_compiler
fi

if [ ! -f build/web/build.ninja ]; then
    emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DQARVEL_WERROR=ON \
        -DQARVEL_WEB_PREFIX="$prefix" -DQARVEL_HOST_COURSE_COMPILER="$host_compiler" >/dev/null
else
    cmake -S . -B build/web -DQARVEL_WEB_PREFIX="$prefix" -DQARVEL_HOST_COURSE_COMPILER="$host_compiler" >/dev/null
fi
cmake --build build/web -j "$jobs"
echo "The browser game is in build/web/site"
