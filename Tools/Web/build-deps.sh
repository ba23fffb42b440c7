#!/usr/bin/env bash
# Builds the game's libraries for the browser (static wasm archives) from Debian's own source
# packages, with Debian's Emscripten. Runs once per machine: the result is cached outside the
# build folder under a key made of the source versions, the compiler version and this script,
# so a second build (or a clean build folder) does not rebuild them.
#
# Prints the install prefix on its last line. Emscripten's ports download from the internet and are
# never used; nothing prebuilt is fetched.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-$(nproc)}

# Source package = version wanted. When the archive no longer serves that version (a security
# update replaced it), the newest version it does serve is taken and recorded in VERSIONS.
sources=(
    "zlib=1:1.2.13.dfsg-1"
    "libpng1.6=1.6.39-2+deb12u5"
    "libjpeg-turbo=1:2.1.5-2"
    "freetype=2.12.1+dfsg-5+deb12u4"
    "harfbuzz=6.0.0+dfsg-3"
    "libsdl2=2.26.5+dfsg-1"
    "libsdl2-ttf=2.20.1+dfsg-2"
    "libsdl2-image=2.6.3+dfsg-1"
    "box2d=2.4.1-3"
    "sqlite3=3.40.1-2+deb12u2"
)

cache_root=${QARVEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qarvel-web}
emcc_version=$(emcc --version 2>/dev/null | head -1)
key=$( (printf '%s\n' "${sources[@]}" "$emcc_version"; cat "$0") | sha256sum | cut -c1-16)
root="$cache_root/$key"
prefix="$root/prefix"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
# Two builds on one machine at once: the second waits and then finds the first one's result.
exec 9>"$cache_root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "Building the browser libraries once into $root (logs in $root/logs)" >&2
rm -rf "$root"
mkdir -p "$root/src" "$root/logs" "$root/apt/lists/partial" "$root/apt/cache" "$root/apt/sources.list.d" "$prefix"

# A private apt configuration with source entries for the same archives the system uses, so the
# machine's own apt setup is left as it is.
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$root/apt/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$root/apt/sources.list.d/system.list" || true
fi
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$root/apt/sources.list.d"
    -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache" -o Debug::NoLocking=1)
apt-get "${apt_opts[@]}" -qq update >"$root/logs/apt-update.log" 2>&1

: >"$prefix/VERSIONS"
fetch() {  # fetch NAME=VERSION -> unpacks into $root/src/NAME
    local name=${1%%=*} want=${1#*=} v
    local -a tries=("$want")
    mapfile -t -O 1 tries < <(apt-cache "${apt_opts[@]}" showsrc "$name" 2>/dev/null |
        sed -n 's/^Version: //p' | sort -u -r -V)
    mkdir -p "$root/src/$name.dl"
    for v in "${tries[@]}"; do
        if (cd "$root/src/$name.dl" && apt-get "${apt_opts[@]}" -qq source "$name=$v") >>"$root/logs/fetch-$name.log" 2>&1; then
            local dir
            dir=$(find "$root/src/$name.dl" -mindepth 1 -maxdepth 1 -type d | head -1)
            mv "$dir" "$root/src/$name"
            echo "$name $v" >>"$prefix/VERSIONS"
            return 0
        fi
    done
    echo "Could not fetch the source of $name (see $root/logs/fetch-$name.log)" >&2
    return 1
}

# What each library needs installed before it is configured. Libraries whose needs are met build at
# the same time (at most $jobs at once): the configure steps, a compile and link of a test program per
# check, run one after another, and would leave all but one core idle.
declare -A needs=(
    [libpng1.6]="zlib" [freetype]="zlib" [harfbuzz]="freetype"
    [libsdl2-ttf]="libsdl2 freetype harfbuzz" [libsdl2-image]="libsdl2 libpng1.6 libjpeg-turbo"
)

step() {  # step NAME: runs build_NAME in its source tree, output to a log
    local name=$1
    # Not inside an `if` or `||`: there bash would ignore a failing command in the build steps.
    set -e
    cd "$root/src/$name"
    "build_${name//[-.]/_}" >"$root/logs/build-$name.log" 2>&1
}

build_all() {  # build_all NAME...: every step, each once its needs are installed
    local -a waiting=("$@")
    local -A built=() running=()
    local name pid rc ready need
    while ((${#waiting[@]} + ${#running[@]})); do
        local -a still=()
        for name in "${waiting[@]}"; do
            ready=1
            for need in ${needs[$name]:-}; do [ -n "${built[$need]:-}" ] || ready=0; done
            if ((ready && ${#running[@]} < (jobs > 1 ? jobs : 2))); then
                echo "  $name" >&2
                (step "$name") &
                running[$!]=$name
            else
                still+=("$name")
            fi
        done
        waiting=("${still[@]}")
        rc=0
        wait -n -p pid "${!running[@]}" || rc=$?
        name=${running[$pid]}
        unset "running[$pid]"
        if [ $rc -ne 0 ]; then
            echo "Building $name for the browser failed; the end of $root/logs/build-$name.log:" >&2
            tail -30 "$root/logs/build-$name.log" >&2
            # The others stop on their own; nothing is left writing into the cache behind us.
            wait || true
            exit 1
        fi
        built[$name]=1
    done
}

cmake_configure() {  # cmake_configure [cmake options...]: an out-of-tree release build in _web
    emcmake cmake -S . -B _web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
}
cmake_build() {  # cmake_build [cmake options...]: configured, built and installed into $prefix
    cmake_configure "$@"
    cmake --build _web -j "$jobs"
    cmake --install _web
}

build_zlib() {
    # Its CMake file fails out of tree on this source; its own configure works.
    emconfigure ./configure --static --prefix="$prefix"
    emmake make -j "$jobs" libz.a
    make install
}
build_libpng1_6() {
    cmake_build -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_libjpeg_turbo() {
    # Only the library: its install step would also link the command-line programs, each a wasm
    # program of its own that nothing here runs.
    cmake_configure -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
        -DWITH_JAVA=OFF -DSIZE_T=4 -DHAVE_SIZE_T=TRUE
    cmake --build _web -j "$jobs" --target jpeg-static
    install -m 644 _web/libjpeg.a "$prefix/lib/"
    install -m 644 _web/jconfig.h jerror.h jmorecfg.h jpeglib.h "$prefix/include/"
    install -D -m 644 _web/pkgscripts/libjpeg.pc "$prefix/lib/pkgconfig/libjpeg.pc"
}
build_freetype() {
    cmake_build -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_harfbuzz() {
    cmake_build -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF
}
build_libsdl2() {
    cmake_build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_libsdl2_ttf() {
    cmake_build -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DBUILD_SHARED_LIBS=OFF \
        -DSDL2TTF_SAMPLES=OFF
}
build_libsdl2_image() {
    # PNG through libpng and JPEG through libjpeg, as on the desktop; no other formats.
    cmake_build -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
        -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
build_box2d() {
    cmake_build -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_SHARED=OFF
}
build_sqlite3() {
    # The Debian source is the full tree: make the single-file amalgamation, then compile that.
    # No threads in the browser, and no shared memory: exclusive locking keeps the write-ahead log's
    # index in the heap, and one page is the only user of its store anyway.
    mkdir -p _amalg
    (cd _amalg && ../configure >/dev/null && make sqlite3.c)
    emcc -O2 -c _amalg/sqlite3.c -o _amalg/sqlite3.o -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_MEMSTATUS=0
    emar rcs "$prefix/lib/libsqlite3.a" _amalg/sqlite3.o
    cp _amalg/sqlite3.h _amalg/sqlite3ext.h "$prefix/include/"
}

for s in "${sources[@]}"; do
    name=${s%%=*}
    echo "  fetching $name" >&2
    fetch "$s"
done
mkdir -p "$prefix/lib" "$prefix/include"
# The longest first: SDL's configure step alone (some 160 checks) takes longer than all the others.
build_all libsdl2 zlib libjpeg-turbo freetype libpng1.6 harfbuzz sqlite3 box2d libsdl2-ttf libsdl2-image
touch "$prefix/.complete"
# Sources and intermediate files are not needed once installed.
rm -rf "$root/src" "$root/apt"
echo "$prefix"
