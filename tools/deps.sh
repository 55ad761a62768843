# Debian packages the build, the game and the tests need; sourced by the top-level scripts.
KAVRO_PACKAGES=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libepoxy-dev libopenal-dev libsndfile1-dev libstb-dev libfreetype-dev
  libpugixml-dev rapidjson-dev libluajit2-5.1-dev libpcre2-dev
  libvlc-dev vlc-plugin-base libbackward-cpp-dev libdw-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri xvfb xauth zenity xdotool libxtst-dev
)

install_deps() {
  local missing=()
  for p in "${KAVRO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# configure_build TYPE [-DOPTION=VALUE...] [TARGET...]: configures build/ and builds the
# targets named, or everything when none is.
configure_build() {
  local type="$1" arg options=() targets=()
  shift
  for arg in "$@"; do
    case "$arg" in
      -D*) options+=("$arg") ;;
      *) targets+=(--target "$arg") ;;
    esac
  done
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
  cmake --build build -j"$(nproc)" "${targets[@]}"
}
