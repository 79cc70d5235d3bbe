# Shared by scripts/run and scripts/test: configure and build into build/.
KOK="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DERLEME="${NUVELO_DERLEME_DIZINI:-$KOK/build}"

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
