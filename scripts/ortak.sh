# Shared by scripts/run and scripts/test: configure and build into build/.
KOK="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DERLEME="${NUVELO_DERLEME_DIZINI:-$KOK/build}"
# The screen tests built with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/test).
TARAMA_DERLEME="${NUVELO_TARAMA_DIZINI:-$KOK/build-asan}"
# ccache hashes the paths inside the tree relative to it, so a clone in another folder reuses what
# this machine has compiled before, for both build folders.
export CCACHE_BASEDIR="$KOK"
export CCACHE_NOHASHDIR=1

derle() {
  bash "$KOK/scripts/deps"
  if [ ! -f "$DERLEME/build.ninja" ]; then
    cmake -S "$KOK" -B "$DERLEME" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUVELO_UYARILAR_HATA=ON
  else
    # A build folder configured with warnings let through is set back: the run stops on a warning.
    cmake -S "$KOK" -B "$DERLEME" -DNUVELO_UYARILAR_HATA=ON >/dev/null
  fi
  cmake --build "$DERLEME" --parallel "$(nproc)"
}

# The screen-test programs, one per tests/<folder>/ekran.
ekran_testleri() {
  local klasor
  for klasor in "$KOK"/tests/*/ekran; do
    [ -d "$klasor" ] && echo "test_$(basename "$(dirname "$klasor")")_ekran"
  done
}

# Only what the screen tests need, with the sanitizers; neither benchmarks nor the fuzz target.
# -O1 and line tables only: the sanitizers' stacks still name file and line, and a cold build
# costs less than an optimised one with full debug information. Warnings stop the main build, not
# this one: g++ 12 reads the sanitizers' instrumentation at -O1 as "may be used uninitialized" in
# code the main build compiles cleanly (a variant pushed into a vector in labels/designed).
tarama_derle() {
  if [ ! -f "$TARAMA_DERLEME/build.ninja" ]; then
    cmake -S "$KOK" -B "$TARAMA_DERLEME" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DNUVELO_TARAMA=ON \
      -DNUVELO_BENCH=OFF -DNUVELO_FUZZ=OFF -DNUVELO_UYARILAR_HATA=OFF
  else
    cmake -S "$KOK" -B "$TARAMA_DERLEME" -DNUVELO_UYARILAR_HATA=OFF >/dev/null
  fi
  # shellcheck disable=SC2046
  cmake --build "$TARAMA_DERLEME" --parallel "$(nproc)" --target $(ekran_testleri)
}
