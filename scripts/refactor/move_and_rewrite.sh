#!/usr/bin/env bash
# move_and_rewrite.sh FROM:TO...: moves each file (paths under src/) with
# git mv and rewrites every quoted include of a moved header in src, tests,
# bench, fuzz, programs and tools. Rerunnable after a merge: a file already
# moved is skipped, the rewrite is idempotent.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
expr=()
for m in "$@"; do
  from="${m%%:*}" to="${m##*:}"
  mkdir -p "src/$(dirname "$to")"
  if [ -e "src/$from" ]; then git mv "src/$from" "src/$to"; fi
  case "$from" in *.h) expr+=(-e "s#\"$from\"#\"$to\"#g") ;; esac
done
[ ${#expr[@]} -eq 0 ] && exit 0
git ls-files -z -- src tests bench fuzz programs tools | grep -zE '\.(h|cpp)$' | xargs -0 sed -i "${expr[@]}"
