#!/usr/bin/env bash
# Plays every mode roughly in both the Release and the Online profile, a few runs at a time, and sums them up.
#   tools/playtest/rough_runs.sh [BUILD_DIR] [GAMES_EACH] [PARALLEL] [OUT_DIR]
# Fails when any run fails; each run's lines and log stay in OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/release}
games=${2:-72}
parallel=${3:-3}
out=${4:-$(mktemp -d -t rough.XXXXXX)}
playtest=$build/playtest
[[ -x $playtest ]] || { echo "No $playtest: build it first" >&2; exit 2; }
mkdir -p "$out"

jobs=()
seed=100
for profile in Release Online; do
  for mode in iq85 iq115 iqVIP CLASSIC PREMIUM LUXURY VIP; do
    jobs+=("$profile $mode $((seed += 1))")
  done
done

run() {
  local profile=$1 mode=$2 seed=$3 name="$1-$2"
  local started=$SECONDS
  if timeout 3600 "$playtest" --monkey --profile "$profile" --mode "$mode" --games "$games" --seed "$seed" --fps 30 \
    >"$out/$name.jsonl" 2>"$out/$name.log"; then
    echo "$name: passed in $((SECONDS - started)) s"
  else
    echo "$name: FAILED (exit $?, seed $seed), see $out/$name.log"
    return 1
  fi
}
export -f run
export playtest games out

status=0
printf '%s\n' "${jobs[@]}" | xargs -P "$parallel" -L 1 bash -c 'run $0 $1 $2' || status=1

# The last line of a run that got to its end sums it up.
jq -s -r '
  map(select(has("games"))) |
  "games \(map(.games) | add), restarts \(map(.restarts) | add), booked \(map(.booked) | add), " +
  "wallet \(map(.wallet) | add), rounding \(map(.rounding) | add), excused errors \(map(.excused_errors) | add)",
  (map(.monkey) | reduce .[] as $m ({}; reduce ($m | keys[]) as $k (.; .[$k] += $m[$k])) | tostring)
' "$out"/*.jsonl
echo "Lines and logs: $out"
exit $status
