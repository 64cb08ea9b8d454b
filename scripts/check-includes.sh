#!/usr/bin/env bash
# Fails when a library includes a header of a library above it. Calls run downward only:
# platform <- storage <- foundation <- progress <- screens <- battle <- enemies
# (app, tools, tests and bench sit on top and may include anything).
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(platform storage foundation progress screens battle enemies)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
status=0
while IFS= read -r file; do
  top=${file%%/*}
  [[ -n "${rank[$top]:-}" ]] || continue
  while IFS=: read -r line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
    [[ -n "${rank[$target]:-}" ]] || continue
    if (( rank[$target] > rank[$top] )); then
      echo "$file:$line: $top must not include $target (upward): $text" >&2
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(git ls-files '*.cpp' '*.h' '*.hpp')
[[ $status -eq 0 ]] || echo "error: includes must run downward between the libraries" >&2
exit $status
