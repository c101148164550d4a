#!/usr/bin/env bash
# Builds the libraries the game links for WebAssembly, once, into a cache folder, from Debian's own source
# packages (the same versions the desktop build links). Called by scripts/build-web.sh; prints the cache folder.
#   scripts/web-libs.sh
# Cache: $TW_WEB_CACHE, default $XDG_CACHE_HOME/tarnwick/web-libs (XDG_CACHE_HOME defaults to ~/.cache). A
# folder named after a stamp of this script and the compiler's version is reused as long as both are the same.
# JOBS: parallel compile jobs, default 4.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-4}"
base="${TW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick/web-libs}"
version="$(emcc --version)"
stamp="$( (cat "$0" "$root"/web/libs/*; echo "${version%%$'\n'*}") | sha256sum | cut -c1-12)"
prefix="$base/$stamp"
work="$base/work"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emcc's tools need Debian's node modules
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-libs: $*" >&2; }

# apt-get with a configuration of its own: the machine's deb lines turned into deb-src lines, and lists and
# downloads kept in the cache, so the system's apt setup is neither needed nor touched.
private_apt() {
  local dir="$work/apt"
  mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
  : > "$dir/sources.list.d/src.sources"
  : > "$dir/sources.list.d/src.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >> "$dir/sources.list.d/src.sources" && echo >> "$dir/sources.list.d/src.sources"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >> "$dir/sources.list.d/src.list"
  done
  apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
            -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "APT::Sandbox::User=root")
  apt-get "${apt_opts[@]}" -qq update
}

# Unpacks Debian's source package PACKAGE (patches applied) into $work/src/PACKAGE and prints that folder.
fetch_source() {
  local pkg="$1" dest="$work/src/$1"
  if [ ! -d "$dest" ]; then
    local tmp="$work/src/.$pkg"
    rm -rf "$tmp" && mkdir -p "$tmp"
    (cd "$tmp" && apt-get "${apt_opts[@]}" -qq source "$pkg" >&2)
    local unpacked
    unpacked="$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)"
    mv "$unpacked" "$dest" && rm -rf "$tmp"
  fi
  echo "$dest"
}

cmake_lib() {
  local src="$1" build="$work/build/$(basename "$1")"
  shift
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
}

build_sdl2() {
  cmake_lib "$(fetch_source libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

# WAV only: every sound the game ships is a WAV file.
build_sdl2_mixer() {
  cmake_lib "$(fetch_source libsdl2-mixer)" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON
}

build_bullet() {
  cmake_lib "$(fetch_source bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF
}

build_recast() {
  cmake_lib "$(fetch_source recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
}

# The source package has SQLite's full tree: the one-file amalgamation is generated on the host first.
build_sqlite() {
  local src
  src="$(fetch_source sqlite3)"
  if [ ! -f "$src/sqlite3.c" ]; then
    (cd "$src" && ./configure >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  fi
  mkdir -p "$prefix/include" "$prefix/lib" "$work/build/sqlite"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$src/sqlite3.c" -o "$work/build/sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite/sqlite3.o"
  cp "$src/sqlite3.h" "$src/sqlite3ext.h" "$prefix/include/"
}

# Dear ImGui with its SDL2 and OpenGL ES 3 (WebGL 2) back ends; the header layout matches Debian's binary package.
build_imgui() {
  local src out="$work/build/imgui"
  src="$(fetch_source imgui)"
  mkdir -p "$out" "$prefix/include/imgui/backends" "$prefix/lib"
  local objs=() f
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp misc/cpp/imgui_stdlib.cpp \
           backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    local o="$out/$(basename "$f" .cpp).o"
    em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2" -c "$src/$f" -o "$o"
    objs+=("$o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$src"/*.h "$src/misc/cpp/imgui_stdlib.h" "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
}

# Header-only libraries come from the Debian packages the desktop build uses; their implementations are
# compiled once here. nlohmann-json is header-only and needs nothing compiled.
build_headers() {
  mkdir -p "$prefix/include" "$prefix/lib" "$work/build/impl"
  cp -r /usr/include/stb "$prefix/include/"
  cp /usr/include/tiny_gltf.h "$prefix/include/"
  cp -r /usr/include/nlohmann "$prefix/include/"
  local inc=(-I"$prefix/include" -I"$prefix/include/stb")
  em++ -O2 -std=c++17 -fexceptions "${inc[@]}" -c "$root/web/libs/implementations.cpp" -o "$work/build/impl/implementations.o"
  emcc -O2 "${inc[@]}" -c "$root/web/libs/vorbis.c" -o "$work/build/impl/vorbis.o"
  emar rcs "$prefix/lib/libheaderimpl.a" "$work/build/impl/implementations.o" "$work/build/impl/vorbis.o"
}

mkdir -p "$work" "$prefix"
log "building the WebAssembly libraries into $prefix (once)"
private_apt
build_headers
build_sdl2
build_sdl2_mixer
build_bullet
build_recast
build_sqlite
build_imgui
touch "$prefix/.complete"
echo "$prefix"
