# shellcheck shell=bash
# Sourced by the runs that check what a Windows program leaves behind under
# Wine: listings of the Wine folder's files and registry, taken before and
# after, and their comparison. Needs fail (xvfb-common.sh), $WINEPREFIX and
# the Wine settings of scripts/windows-settings.sh, which the caller sources.

# Lists every file and folder of drive C: but the temporary folders, where
# Windows itself and an uninstaller's copy of itself come and go.
wine_files_listing() {
  find "$WINEPREFIX/drive_c" -mindepth 1 \
    \( -ipath '*/windows/temp' -o -ipath '*/users/*/temp' -o -ipath '*/appdata/local/temp' \) \
    -prune -o -printf '%P\n' |
    LC_ALL=C sort
}

# Lists every key and value under HKLM\Software and HKCU\Software, one line
# each, from the files Wine keeps them in (written out once its server has
# ended, which this waits for). The keys' times are left out, and so are the
# keys Wine itself rewrites whatever runs: its list of network cards, and
# the view options of its shell, which the system's file dialog sets.
wine_registry_listing() {
  wineserver -w
  python3 - "$WINEPREFIX/system.reg" HKLM "$WINEPREFIX/user.reg" HKCU <<'PY'
import sys
wine_own = ("\\\\Windows NT\\\\CurrentVersion\\\\NetworkCards",
            "\\\\CurrentVersion\\\\Explorer\\\\Advanced")
lines = []
for path, root in zip(sys.argv[1::2], sys.argv[2::2]):
    key = None
    text = open(path, encoding="utf-8", errors="surrogateescape").read().replace("\\\n  ", "")
    for line in text.splitlines():
        if line.startswith("["):
            name = line[1:line.rindex("]")]
            key = f"{root}\\\\{name}" if name.lower().startswith("software\\\\") else None
            if key and any(part in key for part in wine_own):
                key = None
            if key:
                lines.append(key)
        elif key and line and not line.startswith(("#", ";")):
            lines.append(f"{key} : {line}")
print("\n".join(sorted(lines)))
PY
}

# Fails unless listings $1 and $2 (files) are the same, saying what $3 changed.
same_listing() {
  local changes
  changes=$(diff "$1" "$2" | grep '^[<>]' | head -n 20) || true
  [ -z "$changes" ] || fail "$3 changed (< before, > after):"$'\n'"$changes"
}
