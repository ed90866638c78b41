#!/usr/bin/env bash
# The install and the Debian package as CTest checks them, one step per call:
#   package_test.sh install BUILD ROOT            cmake --install BUILD into ROOT (as DESTDIR), prefix /usr
#   package_test.sh package BUILD FOLDER          cpack -G DEB into a fresh FOLDER
#   package_test.sh extract FOLDER ROOT           dpkg-deb -x the package of FOLDER into a fresh ROOT
#   package_test.sh same-files ROOT FOLDER        the package holds exactly what the install put in ROOT
#   package_test.sh lintian FOLDER                lintian passes the package with no error or warning
#   package_test.sh desktop-entries ROOT          desktop-file-validate passes every installed entry
set -euo pipefail

the_package() {
  local packages=("$1"/*.deb)
  [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "expected one package in $1" >&2; exit 1; }
  echo "${packages[0]}"
}

case "$1" in
  install)
    rm -rf "$3"
    DESTDIR="$3" cmake --install "$2" --prefix /usr
    ;;
  package)
    rm -rf "$3"
    cpack -G DEB --config "$2/CPackConfig.cmake" -B "$3"
    ;;
  extract)
    rm -rf "$3"
    dpkg-deb -x "$(the_package "$2")" "$3"
    ;;
  same-files)
    installed=$(cd "$2/usr" && find . ! -type d | sort)
    packaged=$(dpkg-deb --fsys-tarfile "$(the_package "$3")" | tar -t | grep -v '/$' | sed 's|^\./usr/|./|' | sort)
    diff <(echo "$installed") <(echo "$packaged") || {
      echo "lines with < only installed, with > only in the package" >&2
      exit 1
    }
    echo "$(echo "$installed" | wc -l) files and links, the same in both"
    ;;
  lintian)
    lintian --fail-on error,warning --info "$(the_package "$2")"
    ;;
  desktop-entries)
    entries=("$2"/usr/share/applications/*.desktop)
    report=$(desktop-file-validate "${entries[@]}" 2>&1) || { echo "$report" >&2; exit 1; }
    # Warnings leave its exit status at 0; they count as failures here too.
    [ -z "$report" ] || { echo "$report" >&2; exit 1; }
    echo "${#entries[@]} desktop entries valid"
    ;;
  *)
    echo "unknown step $1" >&2
    exit 2
    ;;
esac
