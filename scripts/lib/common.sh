# Sourced by every script: moves to the project's root and offers what they share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
PATH="$PWD/node_modules/.bin:$PATH"

die() {
  echo "$*" >&2
  exit 1
}

# build_preset PRESET [TARGET...]
build_preset() {
  local preset=$1
  shift
  [[ build/$preset/build.ninja -nt CMakePresets.json ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build "build/$preset" --target "${@:-all}"
}

native_sources() {
  find core desktop bench tests -name '*.cpp' -o -name '*.h'
}
