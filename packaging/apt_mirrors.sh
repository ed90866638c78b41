#!/usr/bin/env bash
# apt_mirrors.sh [ROOT]: the Debian mirrors that the apt sources of ROOT (default /) name, in
# /etc/apt/sources.list and /etc/apt/sources.list.d/*.list (one-line form) and *.sources (deb822
# form), as two lines:
#   archive URI    the first binary ("deb") source of a Debian suite (bookworm, bookworm-updates,
#                  stable, sid, ...) with the main component;
#   security URI   the first binary source of a Debian security suite (bookworm-security, ...), if
#                  one is named.
# Other archives (a vendor's "cloud-sdk-bookworm"), sources switched off (Enabled: no),
# source-package sources (deb-src), CD-ROMs and comments count not. Fails when no archive is named.
set -euo pipefail
root=${1:-}
apt="$root/etc/apt"

# Every binary source as "URI SUITE COMPONENT...", one line per URI and suite.
binary_sources() {
  local files=()
  [ -f "$apt/sources.list" ] && files+=("$apt/sources.list")
  for file in "$apt"/sources.list.d/*.list; do [ -f "$file" ] && files+=("$file"); done
  [ ${#files[@]} -eq 0 ] || awk '
    { sub(/#.*/, "") }
    $1 == "deb" {
      line = $0
      sub(/^[ \t]*deb[ \t]+/, "", line)
      if (line ~ /^\[/) sub(/^\[[^]]*\][ \t]*/, "", line)
      print line
    }' "${files[@]}"
  for file in "$apt"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush(   u, s, nu, ns, us, ss, enabled) {
        enabled = tolower(field["enabled"])
        if (field["types"] ~ /(^| )deb( |$)/ && enabled != "no" && enabled != "false") {
          nu = split(field["uris"], us, " ")
          ns = split(field["suites"], ss, " ")
          for (u = 1; u <= nu; u++)
            for (s = 1; s <= ns; s++) print us[u], ss[s], field["components"]
        }
        delete field
        name = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { if (name != "") field[name] = field[name] " " $0; next }
      {
        name = tolower($0); sub(/:.*/, "", name)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        field[name] = value
      }
      END { flush() }' "$file" | tr -s ' \t' ' '
  done
}

sources=$(binary_sources)
releases='(buster|bullseye|bookworm|trixie|forky|duke|sid|oldoldstable|oldstable|stable|testing|unstable|experimental)'
archive=$(awk -v suites="^$releases(-updates|-backports|-proposed-updates)?\$" '
  $1 !~ /^cdrom:/ && $2 ~ suites { for (i = 3; i <= NF; i++) if ($i == "main") { print $1; exit } }' <<<"$sources")
security=$(awk -v suites="^$releases-security\$" '$1 !~ /^cdrom:/ && $2 ~ suites { print $1; exit }' <<<"$sources")
[ -n "$archive" ] || { echo "the apt sources in $apt name no Debian archive with main" >&2; exit 1; }
echo "archive $archive"
[ -z "$security" ] || echo "security $security"
