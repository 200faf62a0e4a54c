#!/usr/bin/env python3
"""Every list outside the code that names the formats read says what the
table says (kestrum-format-lists prints it): the desktop entry and the
installer's "Open with" list the build wrote, and every run of extensions,
MIME types, open-dialog filters and table rows in the README, the docs,
the scripts, the packaging files and the end-to-end tests.

Usage: tests/scripts/format_lists_test.py FORMAT_LISTS_DIR [REPOSITORY]
"""
import pathlib
import re
import sys

lists_dir = pathlib.Path(sys.argv[1])
repo = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else pathlib.Path(__file__).parents[2])

lists = {}
formats = []  # (caption, [".ext", ...]) in the table's order
for line in (lists_dir / "format-lists.txt").read_text().splitlines():
    name, _, value = line.partition("=")
    if name == "format":
        caption, _, extensions = value.partition("|")
        formats.append((caption, extensions.split()))
    else:
        lists[name] = value
read = lists["extensions"].split()
open_with = lists["open-with"].split()
mime_types = [t for t in lists["mime-types"].split(";") if t]
findings = []


def finding(place, what):
    findings.append(f"{place}: {what}")


# The files the build wrote.
desktop = (lists_dir / "kestrum.desktop").read_text()
entry = dict(line.split("=", 1) for line in desktop.splitlines() if "=" in line)
if entry.get("MimeType") != lists["mime-types"]:
    finding("kestrum.desktop", f"MimeType={entry.get('MimeType')}, the table {lists['mime-types']}")
if lists["keywords"] not in entry.get("Keywords", ""):
    finding("kestrum.desktop", f"Keywords={entry.get('Keywords')} lack {lists['keywords']}")
nsis = re.findall(r'!insertmacro \$\{MACRO\} "([^"]+)"',
                  (lists_dir / "open-with-types.nsh").read_text())
if nsis != open_with:
    finding("open-with-types.nsh", f"{' '.join(nsis)}, the table {' '.join(open_with)}")

# Everything else that may spell the lists out by hand.
sources = [repo / "README.md", *sorted((repo / "docs").glob("*.md")),
           *sorted((repo / "scripts").glob("*.sh")), *sorted((repo / "cmake").iterdir()),
           *sorted((repo / "app").glob("*.desktop*")), *sorted((repo / "tests/e2e").glob("*.sh"))]
extension_token = re.compile(r"(?<![\w.])\.(%s)\b" % "|".join(
    re.escape(e[1:]) for e in read))
filter_mention = re.compile(r"([A-Za-z][\w/-]*) \((\*\.\w+(?: \*\.\w+)*)\)")
captions = dict(formats)
known_sets = [set(read), set(open_with)] + [set(extensions) for _, extensions in formats]
table_rows = []


def pieces(text):
    """Paragraphs, and each line of a Markdown table on its own."""
    for paragraph in re.split(r"\n\s*\n", text):
        lines = paragraph.split("\n")
        rows = [line for line in lines if line.lstrip().startswith("|")]
        yield from rows
        rest = "\n".join(line for line in lines if not line.lstrip().startswith("|"))
        if rest.strip():
            yield rest


for path in sources:
    if not path.is_file():
        continue
    name = path.relative_to(repo)
    text = path.read_text(encoding="utf-8", errors="replace")
    for piece in pieces(text):
        first = piece.strip().split("\n")[0][:60]
        place = f"{name}: \"{first}\""
        # Filters are checked whole below; what is left is prose and lists.
        found = {"." + m for m in extension_token.findall(filter_mention.sub("", piece))}
        if len(found) >= 3 and found not in known_sets:
            finding(place, f"names {' '.join(sorted(found))}: neither every extension read, "
                    "those of \"Open with\", nor one format's")
        said_of = path.suffix == ".md" and '"Open with"' in piece
        if said_of and found and found != set(open_with):
            finding(place, f"says \"Open with\" of {' '.join(sorted(found))}, the table of "
                    f"{' '.join(open_with)}")
        types = {t for t in mime_types if re.search(r"(?<![\w/])" + re.escape(t) + r"(?![\w+])",
                                                    piece)}
        if len(types) >= 2 and types != set(mime_types):
            finding(place, f"names the MIME types {' '.join(sorted(types))}, the table "
                    f"{' '.join(mime_types)}")
        for caption, patterns in filter_mention.findall(piece):
            extensions = [p[1:] for p in patterns.split()]
            expected = read if caption == "Subtitles" else captions.get(caption)
            if expected is not None and extensions != expected:
                finding(place, f"\"{caption} ({patterns})\", the table "
                        f"\"{caption} ({' '.join('*' + e for e in expected)})\"")
        cells = [cell.strip() for cell in piece.strip().strip("|").split("|")]
        if path.suffix == ".md" and len(cells) > 2 and re.fullmatch(r"(`\.\w+`(, )?)+", cells[1]):
            table_rows.append((name, re.findall(r"`(\.\w+)`", cells[1])))

# The tables of formats read, row by row in the table's order.
for name in ("README.md", "docs/formats.md"):
    if not any(str(row_file) == name for row_file, _ in table_rows):
        finding(name, "holds no table of the formats read")
for name in sorted({name for name, _ in table_rows}):
    rows = [extensions for row_file, extensions in table_rows if row_file == name]
    if rows != [extensions for _, extensions in formats]:
        finding(name, f"its table of formats has the extensions {rows}, the table "
                f"{[extensions for _, extensions in formats]}")

for line in findings:
    print(line)
if findings:
    sys.exit(1)
print(f"the lists outside the table say what it says: {lists['open-with']}; "
      f"{lists['mime-types']}")
