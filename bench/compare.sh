#!/usr/bin/env bash
# Two builds' benchmarks side by side on one data file: for each bench, the "before" build's and
# the "after" build's binary run in turns (before, after, before, after ...), each pinned to one
# CPU, N rounds; the load average is recorded at the start of every run. Per line the bench
# prints, the fastest figure of each build over the rounds, the fastest plain figure and their
# ratio, side by side, and after/before.
#
# A line is matched across builds by its leading label (the text before its first figure):
#   - a line whose first figure is in ms ("label: 12.3 ms, ..., plain 4.5 ms ..."): the first
#     figure is the program's, the first figure after the word "plain" or "bare" the plain one;
#   - a row of a table under a heading that names a "plain" column (and no ':' in the row): the
#     first figure column is the program's, the fastest of the "plain"/"pregroup" columns the
#     plain one. The heading's figure columns start at its first "screen", "engine" or
#     "program" after the first word.
# A line marked ! printed OVER, NO or DIFFER (a limit passed, or rows not equal) in some round.
#
# Usage: bench/compare.sh [-c CPU] [-n ROUNDS] [-o DIR] BEFORE_BUILD AFTER_BUILD YEARS FILE [BENCH...]
#   BENCH: inventory transfers salessummaries receipts statements grid (the default); the data
#   file is only read (each bench works on its own copy); statements and grid make their own data.
#   Every run's output is kept in DIR (default: a new folder under /tmp).
set -uo pipefail

cpu=$(($(nproc) - 1))
rounds=5
out=
while getopts "c:n:o:h" opt; do
  case $opt in
    c) cpu=$OPTARG ;;
    n) rounds=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,/^set /p' "$0" | sed '$d'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -lt 4 ]; then
  sed -n '2,/^set /p' "$0" | sed '$d'
  exit 2
fi
before=$(cd "$1" && pwd) && after=$(cd "$2" && pwd) || exit 2
years=$3
file=$4
shift 4
benches=("$@")
[ ${#benches[@]} -eq 0 ] && benches=(inventory transfers salessummaries receipts statements grid)

# A missing file would be made by the bench itself (minutes, and written to that name): refuse.
[ -f "$file" ] || { echo "no data file $file" >&2; exit 2; }
for b in "${benches[@]}"; do
  for dir in "$before" "$after"; do
    [ -x "$dir/bench_${b#bench_}" ] || { echo "no $dir/bench_${b#bench_}" >&2; exit 2; }
  done
done
[ -n "$out" ] || out=$(mktemp -d /tmp/compare-XXXXXX)
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

# The arguments each bench takes for a data file.
args() {
  case $1 in
    statements | grid) ;;                      # their own data
    transfers) echo "$years 10000 $file" ;;    # the lines a year only shape a data set it makes
    *) echo "$years $file" ;;
  esac
}

# The figure lines of one run's output as "label<TAB>program<TAB>plain<TAB>flag".
parse() {
  awk '
    function fig(t) { return t ~ /^\(?-?[0-9]+\.[0-9]+[,;:)]*$/ }
    function num(t) { gsub(/[(),;:]/, "", t); return t }
    {
      n = split($0, w, /[ \t]+/)
      k = 0
      for (i = 1; i <= n; ++i) if (w[i] != "") t[++k] = w[i]
      first = 0
      for (i = 1; i <= k; ++i) if (fig(t[i])) { first = i; break }
      if (k == 0 || t[1] ~ /^(load|differ:)$/) next
      if (!first) {
        # A heading: remember where its figure columns and its plain columns are.
        plains = ""; start = 0
        for (i = 2; i <= k; ++i) if (!start && t[i] ~ /^(screen|engine|program)$/) start = i
        if (start) for (i = start; i <= k; ++i) if (t[i] ~ /^(plain|pregroup)$/) plains = plains " " (i - start + 1)
        if (plains != "") heading = plains
        next
      }
      label = t[1]
      for (i = 2; i < first; ++i) label = label " " t[i]
      sub(/:$/, "", label)
      program = num(t[first]); plain = ""
      if (t[first + 1] ~ /^ms/) {
        for (i = first + 1; i <= k; ++i)
          if (t[i] ~ /^(plain|bare)$/) {
            for (j = i + 1; j <= k; ++j) if (fig(t[j])) { plain = num(t[j]); break }
            break
          }
      } else if (heading != "" && index($0, ":") == 0) {
        f = 0
        for (i = first; i <= k; ++i) if (fig(t[i])) figs[++f] = num(t[i])
        m = split(substr(heading, 2), cols, " ")
        for (c = 1; c <= m; ++c)
          if (cols[c] <= f && (plain == "" || figs[cols[c]] < plain)) plain = figs[cols[c]]
      } else next
      flag = ($0 ~ /OVER|DIFFER| NO( |,|$)/) ? "!" : ""
      if (++seen[label] > 1) label = label " #" seen[label]
      printf "%s\t%s\t%s\t%s\n", label, program, plain, flag
    }' "$1"
}

for b in "${benches[@]}"; do
  b=${b#bench_}
  : > "$out/$b.loads"
  : > "$out/$b.figures"
  for ((r = 1; r <= rounds; ++r)); do
    for side in before after; do
      dir=$before
      [ $side = after ] && dir=$after
      load=$(cut -d' ' -f1-3 /proc/loadavg)
      log="$out/$b.$side.$r.log"
      # shellcheck disable=SC2046
      taskset -c "$cpu" "$dir/bench_$b" $(args "$b") > "$log" 2>&1
      rc=$?
      printf '%s\t%s\t%s\t%s\n' "$side" "$r" "$load" "$rc" >> "$out/$b.loads"
      parse "$log" | sed "s/^/$side\t/" >> "$out/$b.figures"
    done
  done

  echo "== bench_$b: $rounds rounds in turns on CPU $cpu, $years year(s), $file; before $before, after $after"
  awk -F'\t' '{ printf "%s%s load %s, exit %s", ($1 == "before" ? "round " $2 ": " : "  |  "), $1, $3, $4 }
              $1 == "after" { print "" }' "$out/$b.loads"
  awk -F'\t' '
    {
      s = $1; l = $2
      if (!(l in order)) { order[l] = ++lines; name[lines] = l }
      if (!((s, l) in prog) || $3 < prog[s, l]) prog[s, l] = $3
      if ($4 != "" && (!((s, l) in plain) || $4 < plain[s, l])) plain[s, l] = $4
      if ($5 != "") flag[s, l] = "!"
    }
    function cell(s, l) {
      if (!((s, l) in prog)) return sprintf("%9s %9s %6s ", "-", "-", "-")
      if (!((s, l) in plain) || plain[s, l] == 0)
        return sprintf("%9s %9s %6s%s", prog[s, l], "-", "-", flag[s, l] ? "!" : " ")
      return sprintf("%9s %9s %6.2f%s", prog[s, l], plain[s, l], prog[s, l] / plain[s, l], flag[s, l] ? "!" : " ")
    }
    END {
      printf "%9s %9s %6s  %9s %9s %6s  %6s  %s\n", "before", "plain", "ratio", "after", "plain", "ratio", "aft/bef", "line"
      for (i = 1; i <= lines; ++i) {
        l = name[i]
        ab = ((("before", l) in prog) && (("after", l) in prog) && prog["before", l] > 0) ? sprintf("%6.2f", prog["after", l] / prog["before", l]) : "     -"
        printf "%s %s  %s  %s\n", cell("before", l), cell("after", l), ab, l
      }
    }' "$out/$b.figures"
  echo
done
echo "every run's output: $out"
