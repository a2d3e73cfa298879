#!/usr/bin/env bash
# Plays the default PVP match on seeds 1 to 20, the local board autoplayed against the coach, and
# prints one row per match: its length in simulated time, the timed periods and boss fights begun,
# the loser, the highest star each board reached and each board's kills; then the median length.
# Each match starts from the same data folder of a player past the first ten PVP matches (whose
# coach the game holds to a few actions). Usage: scripts/balance.sh [PROGRAM] (default:
# build-bench/gatehold, else build/gatehold). Four matches run at a time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
if [ -z "$program" ]; then
  program="$here/build-bench/gatehold"
  [ -x "$program" ] || program="$here/build/gatehold"
fi
[ -x "$program" ] || { echo "balance: no program at $program (build it first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The player: one match played, then its play count set past the first ten.
"$program" play pvp --data "$work/player" --seed 1 --now 2026-12-20T10:00:00Z --quiet > /dev/null 2>&1
"$program" save dump UserSaveData --data "$work/player" 2>/dev/null |
  python3 -c 'import json, sys; d = json.load(sys.stdin); d["pvpPlayCount"] = 10; print(json.dumps(d))' > "$work/save.json"
"$program" save encode UserSaveData "$work/save.json" --data "$work/player" > /dev/null

play() {
  local seed=$1
  cp -r "$3/player" "$3/data-$seed"
  "$2" play pvp --data "$3/data-$seed" --seed "$seed" --now 2026-12-20T10:00:00Z --autoplay > "$3/trace-$seed.txt" 2>/dev/null || true
}
export -f play
seq 1 20 | xargs -P 4 -I{} bash -c 'play {} "$0" "$1"' "$program" "$work"

printf '%-5s %-8s %-8s %-7s %-9s %-11s %s\n' seed length periods bosses loser "stars l/o" "kills l/o"
lengths=()
for seed in $(seq 1 20); do
  trace="$work/trace-$seed.txt"
  result=$(grep '^result:' "$trace" || echo "result: unfinished")
  value() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$result"; }
  seconds=$(value sim_seconds)
  winner=$(value winner)
  case "$winner" in local) loser=opponent ;; opponent) loser=local ;; *) loser=none ;; esac
  star() { { grep -o "match: merge $1 .*: star [0-9]*" "$trace" | grep -o '[0-9]*$'; echo 1; } | sort -n | tail -1; }
  length=$(awk -v s="${seconds:-0}" 'BEGIN { printf "%d:%02d", int(s / 60), int(s) % 60 }')
  printf '%-5s %-8s %-8s %-7s %-9s %-11s %s\n' "$seed" "$length" "$(value periods)" "$(value boss_fights)" "$loser" \
    "$(star local)/$(star opponent)" \
    "$(value local_kills)/$(value opponent_kills)"
  lengths+=("${seconds:-0}")
done
median=$(printf '%s\n' "${lengths[@]}" | sort -n | awk '{ v[NR] = $1 } END { m = (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%d:%02d", int(m / 60), int(m) % 60 }')
echo "median length $median"
