#!/usr/bin/env bash
# The Windows libraries are built from the source of the host's version when
# the archive serves it, else from the nearest version that really downloads,
# newest first; with none, the fetch fails and leaves nothing behind. apt-cache
# and apt-get are stand-ins here: the archive is two lists in a folder.
# Usage: tests/scripts/source_choice_test.sh
set -euo pipefail
# shellcheck source=tests/scripts/script-test.sh
source "$(dirname "$0")/script-test.sh"
# shellcheck source=scripts/source-choice.sh
source "$repo/scripts/source-choice.sh"

archive=$work/archive
mkdir -p "$work/bin" "$archive"
# apt-cache showsrc PACKAGE: a Version line for each version the archive lists.
cat > "$work/bin/apt-cache" <<STUB
#!/usr/bin/env bash
[ "\$1" = showsrc ] || exit 2
sed 's/^/Version: /' "$archive/listed"
STUB
# apt-get source -qq PACKAGE=VERSION: unpacks PACKAGE-VERSION when the version
# downloads; otherwise leaves a partial file, as a failed download does.
cat > "$work/bin/apt-get" <<STUB
#!/usr/bin/env bash
[ "\$1" = source ] || exit 2
package=\${3%%=*} version=\${3#*=}
if grep -qxF "\$version" "$archive/served"; then
  mkdir "\$package-\$version"
else
  touch "\$package_\$version.orig.tar.xz.partial"
  echo "E: Can not find version '\$version' of package '\$package'" >&2
  exit 100
fi
STUB
chmod +x "$work/bin/apt-cache" "$work/bin/apt-get"
PATH=$work/bin:$PATH

# check NAME HOST LISTED SERVED EXPECTED: the archive lists LISTED and serves
# SERVED (space-separated); the fetch for HOST gives EXPECTED ("none": fails).
check() {
  local name=$1 host=$2 expected=$5 folder=$work/$1 got
  tr ' ' '\n' <<< "$3" | sed '/^$/d' > "$archive/listed"
  tr ' ' '\n' <<< "$4" | sed '/^$/d' > "$archive/served"
  mkdir -p "$folder"
  if got=$(fetch_nearest_source "$folder" expat "$host" 2> "$work/$name.said"); then
    [ "$got" = "$folder/expat-$expected" ] || fail "$name: fetched $got, not expat-$expected"
    [ -d "$got" ] || fail "$name: $got is not unpacked"
  else
    [ "$expected" = none ] || fail "$name: nothing fetched, not expat-$expected"
  fi
  [ "$(find "$folder" -mindepth 1 -maxdepth 1 | wc -l)" -eq "$([ "$expected" = none ] && echo 0 || echo 1)" ] ||
    fail "$name: $(ls -A "$folder") left in the folder"
}

check host-served 2.5.0-1+deb12u1 "2.5.0-1+deb12u1 2.5.0-1+deb12u5" \
  "2.5.0-1+deb12u1 2.5.0-1+deb12u5" 2.5.0-1+deb12u1
[ ! -s "$work/host-served.said" ] || fail "host-served: said $(cat "$work/host-served.said")"
check host-missing 2.5.0-1+deb12u1 "2.4.7-1 2.5.0-1+deb12u5 2.5.0-1+deb12u2" \
  "2.4.7-1 2.5.0-1+deb12u5 2.5.0-1+deb12u2" 2.5.0-1+deb12u5
grep -q "host's expat 2.5.0-1+deb12u1 .*took expat 2.5.0-1+deb12u5" "$work/host-missing.said" ||
  fail "host-missing: did not say which version it took: $(cat "$work/host-missing.said")"
check newest-fails 2.5.0-1+deb12u1 "2.5.0-1+deb12u2 2.5.0-1+deb12u5" "2.5.0-1+deb12u2" \
  2.5.0-1+deb12u2
check only-older 2.5.0-1+deb12u5 "2.4.7-1 2.5.0-1+deb12u2 2.5.0-1" "2.4.7-1 2.5.0-1+deb12u2 2.5.0-1" \
  2.5.0-1+deb12u2
check nothing-served 2.5.0-1+deb12u1 "2.5.0-1+deb12u2 2.5.0-1+deb12u5" "" none
grep -q "no source of expat could be fetched (tried: 2.5.0-1+deb12u1 2.5.0-1+deb12u5 2.5.0-1+deb12u2)" \
  "$work/nothing-served.said" || fail "nothing-served: said $(cat "$work/nothing-served.said")"
check nothing-listed 2.5.0-1+deb12u1 "" "" none

finish "the Windows libraries' source is the host's, else the nearest that downloads"
