#!/usr/bin/env python3
"""Checks the Windows package manager's manifest that cpack wrote.

Usage: scripts/check-winget-manifest.py MANIFEST_DIR INSTALLER

Each YAML file in MANIFEST_DIR must hold one of the three manifest types
(version, installer, defaultLocale) and pass its schema in packaging/winget/;
all three name the same package and version, and the installer manifest
gives INSTALLER's SHA-256. The schema must also refuse the installer manifest
without its SHA-256, so that a schema that checks nothing cannot pass.
"""
import copy
import hashlib
import json
import pathlib
import sys

import jsonschema
import yaml

SCHEMAS = pathlib.Path(__file__).resolve().parent.parent / "packaging" / "winget"
TYPES = ("version", "installer", "defaultLocale")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def validator(manifest_type, manifest_version):
    path = SCHEMAS / f"manifest.{manifest_type}.{manifest_version}.json"
    if not path.is_file():
        fail(f"no schema {path.name} for manifest version {manifest_version}")
    schema = json.loads(path.read_text(encoding="utf-8"))
    jsonschema.Draft7Validator.check_schema(schema)
    return jsonschema.Draft7Validator(schema)


def problems(manifest):
    check = validator(manifest.get("ManifestType"), manifest.get("ManifestVersion"))
    return [f"{'/'.join(map(str, e.absolute_path)) or '(top)'}: {e.message}"
            for e in check.iter_errors(manifest)]


def main():
    if len(sys.argv) != 3:
        fail(__doc__.strip().splitlines()[2])
    folder, installer = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    manifests = {}
    for path in sorted(folder.glob("*.yaml")):
        manifest = yaml.safe_load(path.read_text(encoding="utf-8"))
        kind = manifest.get("ManifestType")
        if kind not in TYPES or kind in manifests:
            fail(f"{path.name}: manifest type {kind!r} unexpected")
        found = problems(manifest)
        if found:
            fail(f"{path.name} does not pass its schema:\n  " + "\n  ".join(found))
        manifests[kind] = manifest
        print(f"{path.name}: {kind} manifest {manifest['ManifestVersion']} passes its schema")
    if sorted(manifests) != sorted(TYPES):
        fail(f"{folder} holds the manifests {sorted(manifests)}, not {sorted(TYPES)}")
    names = {(m["PackageIdentifier"], m["PackageVersion"]) for m in manifests.values()}
    if len(names) != 1:
        fail(f"the manifests name different packages: {sorted(names)}")
    sha256 = hashlib.sha256(installer.read_bytes()).hexdigest().upper()
    given = {i["InstallerSha256"] for i in manifests["installer"]["Installers"]}
    if given != {sha256}:
        fail(f"the installer manifest gives SHA-256 {sorted(given)}, {installer.name} has {sha256}")
    without = copy.deepcopy(manifests["installer"])
    del without["Installers"][0]["InstallerSha256"]
    if not problems(without):
        fail("the installer schema accepts an installer without its SHA-256")
    print(f"PASS: the manifest of {' '.join(sorted(names)[0])} passes its schemas,"
          f" with {installer.name}'s SHA-256 {sha256}")


if __name__ == "__main__":
    main()
