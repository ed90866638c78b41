#!/usr/bin/env bash
# The install (as CTest checks it) and the Debian package (as scripts/check-package checks it), one
# step per call:
#   package_test.sh install BUILD ROOT        cmake --install BUILD into ROOT (as DESTDIR), prefix /usr
#   package_test.sh desktop-entries ROOT      desktop-file-validate passes every installed entry
#   package_test.sh metainfo ROOT             appstreamcli validate --pedantic finds nothing to say
#   package_test.sh catalog ROOT OUT          appstreamcli compose over ROOT (into OUT) lists all three
#   package_test.sh package SOURCE FOLDER     dpkg-buildpackage twice at once, from two copies of
#                                             SOURCE, into FOLDER/first and FOLDER/second (nocheck)
#   package_test.sh same-builds FOLDER        the two builds made byte-identical packages
#   package_test.sh extract FOLDER ROOT       dpkg-deb -x the first build's package into a fresh ROOT
#   package_test.sh same-files ROOT FOLDER    the package holds what the install put in ROOT, and
#                                             what debhelper adds
#   package_test.sh lintian FOLDER            lintian finds no error or warning in the source and the build
#   package_test.sh hardening FOLDER          hardening-check passes the three executables
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

package=snowkeysguids
programs=(usr/bin/Trivane usr/bin/Osmeric usr/lib/games/$package/snowman)

the_package() {
  local packages=("$1"/first/${package}_*.deb)
  [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "expected one package in $1/first" >&2; exit 1; }
  echo "${packages[0]}"
}

# Quiet on success; what was said, and failure, when the command says anything.
silent_or_fail() {
  local report
  report=$("$@" 2>&1) || { echo "$report" >&2; exit 1; }
  [ -z "$report" ] || { echo "$report" >&2; exit 1; }
}

# build NAME TOP FOLDER [COMMAND...]: dpkg-buildpackage in TOP/<package> (through COMMAND), its
# results into FOLDER/NAME.
build() {
  local name=$1 top=$2 folder=$3
  (cd "$top/$package" && "${@:4}" dpkg-buildpackage -us -uc -b -j"$jobs") >"$folder/$name.log" 2>&1 || {
    echo "the $name build failed; the end of $folder/$name.log:" >&2
    tail -n 40 "$folder/$name.log" >&2
    return 1
  }
  mkdir -p "$folder/$name"
  cp "$top"/*.deb "$top"/*.changes "$top"/*.buildinfo "$folder/$name/"
}

case "$1" in
  install)
    rm -rf "$3"
    DESTDIR="$3" cmake --install "$2" --prefix /usr
    ;;
  desktop-entries)
    entries=("$2"/usr/share/applications/*.desktop)
    # Warnings leave its exit status at 0; they count as failures here too.
    silent_or_fail desktop-file-validate "${entries[@]}"
    echo "${#entries[@]} desktop entries valid"
    ;;
  metainfo)
    files=("$2"/usr/share/metainfo/*.metainfo.xml)
    report=$(appstreamcli validate --pedantic --no-net --explain "${files[@]}" 2>&1) || { echo "$report" >&2; exit 1; }
    # Pedantic hints leave its exit status at 0; they count as failures here too.
    grep -qE '^[[:space:]]*[IPWE]: ' <<<"$report" && { echo "$report" >&2; exit 1; }
    echo "${#files[@]} metainfo files valid"
    ;;
  catalog)
    rm -rf "$3"
    appstreamcli compose --no-net --no-color --origin=$package --prefix=/usr --result-root="$3" "$2" >"$3.log" 2>&1 ||
      { cat "$3.log" >&2; exit 1; }
    listed=$(zcat "$3"/usr/share/swcatalog/xml/$package.xml.gz)
    for id in org.example.snowman org.example.trivane org.example.osmeric; do
      grep -q "<id>$id</id>" <<<"$listed" || { echo "the catalog lacks $id:" >&2; cat "$3.log" >&2; exit 1; }
    done
    echo "the catalog lists all three programs"
    ;;
  package)
    source=$2 folder=$3
    rm -rf "$folder"
    mkdir -p "$folder"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    jobs=$(( ($(nproc) + 1) / 2 ))
    # Two copies built at once that differ in what must not matter: the path and its length, the
    # source files' times, the clock (the second runs 400 days ahead), the umask, the time zone,
    # the locale, and the tests at build time (the second builds and runs none).
    "$here/export_tree.sh" "$source" "$work/first/$package"
    "$here/export_tree.sh" "$source" "$work/second/a/longer/path/$package" --touch
    # lintian checks the source package too.
    (cd "$work/first" && dpkg-source --build $package >/dev/null && cp ${package}_*.dsc ${package}_*.tar.* "$folder/")
    (umask 022; export TZ=UTC LC_ALL=C.UTF-8; build first "$work/first" "$folder") & first=$!
    (umask 002; export TZ=Etc/GMT-14 LC_ALL=C DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck
     build second "$work/second/a/longer/path" "$folder" faketime -f +400d) & second=$!
    failed=0
    wait $first || failed=1
    wait $second || failed=1
    exit $failed
    ;;
  same-builds)
    folder=$2
    first=$(cd "$folder/first" && ls -- *.deb)
    second=$(cd "$folder/second" && ls -- *.deb)
    [ "$first" = "$second" ] || { echo "the builds made different packages:" >&2; diff <(echo "$first") <(echo "$second") >&2; exit 1; }
    different=0
    for deb in $first; do
      if cmp -s "$folder/first/$deb" "$folder/second/$deb"; then
        echo "same: $deb"
      else
        echo "differs: $deb" >&2
        diffoscope --text - --no-progress "$folder/first/$deb" "$folder/second/$deb" | head -n 200 >&2 || true
        different=1
      fi
    done
    exit $different
    ;;
  extract)
    rm -rf "$3"
    dpkg-deb -x "$(the_package "$2")" "$3"
    ;;
  same-files)
    installed=$(cd "$2/usr" && find . ! -type d | sort)
    packaged=$(dpkg-deb --fsys-tarfile "$(the_package "$3")" | tar -t | grep -v '/$' | sed 's|^\./usr/|./|' | sort)
    # What debhelper installs from debian/ beside the install.
    from_debian="./share/doc/$package/changelog.gz
./share/doc/$package/copyright"
    expected=$(printf '%s\n%s\n' "$installed" "$from_debian" | sort)
    diff <(echo "$expected") <(echo "$packaged") || {
      echo "lines with < only installed (or from debian/), with > only in the package" >&2
      exit 1
    }
    echo "$(echo "$installed" | wc -l) files and links as installed, and the $(echo "$from_debian" | wc -l) from debian/"
    ;;
  lintian)
    changes=("$2"/first/*.changes)
    dsc=("$2"/*.dsc)
    lintian --fail-on error,warning --info --pedantic "${dsc[@]}" "${changes[@]}"
    ;;
  hardening)
    # Every compile and link of the build (dh has CMake print each command) got what
    # dpkg-buildflags gives with debian/rules' options; the prefix map names the build's own folder.
    flags() {
      DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_APPEND=-fstack-clash-protection \
        dpkg-buildflags --get "$1" | tr ' ' '\n' | grep -v -e '^$' -e '^-ffile-prefix-map='
    }
    compile_flags=($(flags CPPFLAGS) $(flags CXXFLAGS) -ffile-prefix-map=)
    link_flags=($(flags LDFLAGS))
    compiles=0 links=0
    while IFS= read -r command; do
      if [[ $command == *" -c "* ]]; then wanted=("${compile_flags[@]}"); compiles=$((compiles + 1))
      else wanted=("${link_flags[@]}"); links=$((links + 1)); fi
      for flag in "${wanted[@]}"; do
        [[ " $command" == *" $flag"* ]] || { echo "without $flag: $command" >&2; exit 1; }
      done
    done < <(grep -E '^(cd [^ ]+ && )?/usr/bin/c\+\+ ' "$2/first.log")
    [ $compiles -gt 0 ] && [ $links -gt 0 ] || { echo "no compile or link found in $2/first.log" >&2; exit 1; }
    echo "$compiles compiles and $links links with every flag of dpkg-buildflags"
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$(the_package "$2")" "$root"
    # Control-flow protection cannot be had on bookworm: its start files lack the IBT and SHSTK
    # properties, so no executable linked there carries them.
    for program in "${programs[@]}"; do
      hardening-check --nocfprotection "$root/$program"
    done
    ;;
  *)
    echo "unknown step $1" >&2
    exit 2
    ;;
esac
