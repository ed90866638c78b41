#!/usr/bin/env bash
# export_tree.sh SOURCE DEST [tar options...]: copies into DEST the files a commit of everything in
# the git work tree SOURCE would hold (tracked and new ones, less what .gitignore leaves out), as
# they are now. Tar options go to the extraction (--touch: the files get the time of the copy).
set -euo pipefail
mkdir -p "$2"
(cd "$1" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
  done | tar --null -T - -cf -) | tar -C "$2" -xf - "${@:3}"
