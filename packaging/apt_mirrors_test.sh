#!/usr/bin/env bash
# apt_mirrors.sh on apt sources of both forms, one tree per case: what it names, or that it fails.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect CASE WANTED: apt_mirrors.sh on the tree $work/CASE says WANTED ("fails" for a failure).
expect() {
  local said status=0
  said=$("$here/apt_mirrors.sh" "$work/$1" 2>&1) || status=$?
  if [ "$2" = fails ]; then
    [ $status -ne 0 ] && return
  elif [ $status -eq 0 ] && [ "$said" = "$2" ]; then
    return
  fi
  printf 'case %s: wanted\n%s\ngot (status %d)\n%s\n' "$1" "$2" $status "$said" >&2
  failures=$((failures + 1))
}
# tree CASE FILE: FILE (under etc/apt) of the tree CASE, from standard input.
tree() {
  mkdir -p "$(dirname "$work/$1/etc/apt/$2")"
  cat >"$work/$1/etc/apt/$2"
}

# One-line form: a vendor's archive first, a source-package line, options, comments.
tree one-line sources.list.d/a-vendor.list <<<'deb https://vendor.example/apt cloud-sdk-bookworm main'
tree one-line sources.list <<'LIST'
# deb http://commented.example/debian bookworm main
deb-src http://sources.example/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://mirror.example/debian bookworm main contrib # ours
deb http://mirror.example/debian-security bookworm-security main
LIST
expect one-line $'archive http://mirror.example/debian\nsecurity http://mirror.example/debian-security'

# deb822: a stanza switched off, a vendor's, one for both types, several URIs over two lines.
tree deb822 sources.list.d/debian.sources <<'SOURCES'
Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: https://vendor.example/node
Suites: nodistro
Components: main

# the local mirror
Types: deb-src deb
URIs: http://local.example/debian
Suites: bookworm bookworm-updates
Components: main contrib

Types: deb
URIs:
 http://local.example/security
 http://second.example/security
Suites: bookworm-security
Components: main
SOURCES
tree deb822 sources.list.d/old.list.disabled <<<'deb http://disabled.example/debian bookworm main'
expect deb822 $'archive http://local.example/debian\nsecurity http://local.example/security'

# An archive without a security mirror, of another release.
tree no-security sources.list <<<'deb file:/srv/mirror trixie main'
expect no-security 'archive file:/srv/mirror'

# No Debian archive with main: only source packages, another component, a vendor's.
tree none sources.list <<'LIST'
deb-src http://mirror.example/debian bookworm main
deb http://mirror.example/debian bookworm contrib
deb https://vendor.example/apt cloud-sdk-bookworm main
LIST
expect none fails
expect empty fails

[ $failures -eq 0 ] && echo "every case named its mirrors"
exit $((failures > 0))
