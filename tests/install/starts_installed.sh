#!/usr/bin/env bash
# Installs a build to a temporary prefix and starts the installed game from another folder, on a display of its own:
# it must find its assets there, keep running and quit cleanly when asked. Arguments: the build folder.
set -euo pipefail
build=$(realpath "$1")
command -v Xvfb >/dev/null || { echo "Xvfb is missing"; exit 77; }

scratch=$(mktemp -d)
display=
game=
cleanup() {
  [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
  [[ -n $display ]] && kill "$display" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/quendel share/quendel/assets/GameAssets share/quendel/assets/fonts share/applications/quendel.desktop \
  share/icons/hicolor/scalable/apps/quendel.svg; do
  [[ -e $prefix/$file ]] || { echo "The install lacks $file"; exit 1; }
done
[[ -z $(find "$prefix" -xtype l) ]] || { echo "The install has broken links:"; find "$prefix" -xtype l; exit 1; }
grep -qx "Exec=$prefix/bin/quendel" "$prefix/share/applications/quendel.desktop" ||
  { echo "The desktop entry does not name the installed program"; exit 1; }

# Xvfb chooses a free display and writes its number.
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
display=$!
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.1; done
[[ -s $scratch/display ]] || { echo "Xvfb did not start"; exit 1; }

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
DISPLAY=:$(cat "$scratch/display") SDL_AUDIODRIVER=dummy "$prefix/bin/quendel" --data-dir "$scratch/data" \
  >"$scratch/output" 2>&1 &
game=$!
sleep 5
if ! kill -0 "$game" 2>/dev/null; then
  echo "The installed game stopped:"
  cat "$scratch/output"
  exit 1
fi
# SDL turns the signal into a request to quit.
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
cat "$scratch/output"
((status == 0)) || { echo "The installed game quit with status $status"; exit 1; }
[[ -n $(ls -A "$scratch/data") ]] || { echo "The installed game wrote nothing to its data folder"; exit 1; }
