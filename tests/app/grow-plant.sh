#!/usr/bin/env bash
# The demo's document grown to a plant of N instruments: copies of its
# second instrument at addresses 4 to N, named "Room <address>". A lost-link
# delay, when given, replaces every instrument's.
#   grow-plant.sh DEMO_DOCUMENT N OUT [LOST_LINK_DELAY]
set -euo pipefail
demo=$1 n=$2 out=$3 delay=${4:-}
[ "$n" -ge 3 ] && [ "$n" -le 254 ] || { echo "grow-plant.sh: N must lie in 3..254" >&2; exit 2; }
awk -v n="$n" '
  { line[NR] = $0 }
  /<first>2<\/first>/ { second = NR - 1 }
  /<first>3<\/first>/ { third = NR - 1 }
  /<mapImpl_/ { mapStart = NR }
  /<\/mapImpl_>/ { mapEnd = NR }
  END {
    for (i = 1; i < mapEnd; i++) {
      # The network map counts its instruments on the line after its start.
      if (i == mapStart + 1) sub(/<count>3<\/count>/, "<count>" n "</count>", line[i])
      print line[i]
    }
    for (a = 4; a <= n; a++)
      for (i = second; i < third; i++) {
        l = line[i]
        sub(/<first>2<\/first>/, "<first>" a "</first>", l)
        sub(/Ripening room/, "Room " a, l)
        print l
      }
    for (i = mapEnd; i <= NR; i++) print line[i]
  }
' "$demo" >"$out"
if [ -n "$delay" ]; then
  awk -v delay="$delay" '
    /<lostLinkDelay_/ { inside = 1 }
    inside && /<v>/ { sub(/<v>[0-9-]*<\/v>/, "<v>" delay "</v>"); inside = 0 }
    { print }
  ' "$out" >"$out.tmp" && mv "$out.tmp" "$out"
fi
