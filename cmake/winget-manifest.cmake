# Run by CPack once the packages are made (CPACK_POST_BUILD_SCRIPTS): writes
# the three files of a manifest for the Windows package manager (version,
# installer, default locale) into winget/ beside the packages, from the
# version and the installer's SHA-256, so that a release can be submitted by
# hand. scripts/check-winget-manifest.py checks them against the schemas in
# packaging/winget/.
set(manifest_version 1.28.0)
set(identifier Kestrum.Kestrum)
set(locale en-US)

# CPack runs this after each generator: the zip's run has nothing to do.
list(FILTER CPACK_PACKAGE_FILES INCLUDE REGEX "\\.exe$")
list(LENGTH CPACK_PACKAGE_FILES installers)
if(installers EQUAL 0)
  return()
elseif(NOT installers EQUAL 1)
  message(FATAL_ERROR "winget manifest: expected one installer among the packages, not ${installers}")
endif()
set(installer ${CPACK_PACKAGE_FILES})
get_filename_component(installer_name ${installer} NAME)
file(SHA256 ${installer} sha256)
string(TOUPPER ${sha256} sha256)

file(STRINGS ${CPACK_KESTRUM_FORMAT_LISTS} open_with REGEX "^open-with=")
string(REGEX REPLACE "^open-with=" "" open_with "${open_with}")
string(REPLACE "." "" extensions "${open_with}")
string(REPLACE " " ", " extensions "${extensions}")

set(version ${CPACK_PACKAGE_VERSION})
set(url ${CPACK_KESTRUM_DOWNLOAD_URL}/${version}/${installer_name})
set(folder ${CPACK_PACKAGE_DIRECTORY}/winget)
file(REMOVE_RECURSE ${folder})
set(schema "# yaml-language-server: $schema=https://aka.ms/winget-manifest")

file(WRITE ${folder}/${identifier}.yaml "\
${schema}.version.${manifest_version}.schema.json
PackageIdentifier: ${identifier}
PackageVersion: ${version}
DefaultLocale: ${locale}
ManifestType: version
ManifestVersion: ${manifest_version}
")

# One installer, two scopes: per user by default, /AllUsers for the machine.
file(WRITE ${folder}/${identifier}.installer.yaml "\
${schema}.installer.${manifest_version}.schema.json
PackageIdentifier: ${identifier}
PackageVersion: ${version}
Platform: [Windows.Desktop]
MinimumOSVersion: 10.0.0.0
InstallerType: nullsoft
InstallModes: [interactive, silent, silentWithProgress]
UpgradeBehavior: install
FileExtensions: [${extensions}]
Installers:
- Architecture: x64
  Scope: user
  InstallerUrl: ${url}
  InstallerSha256: ${sha256}
- Architecture: x64
  Scope: machine
  InstallerUrl: ${url}
  InstallerSha256: ${sha256}
  InstallerSwitches:
    Custom: /AllUsers
  ElevationRequirement: elevationRequired
ManifestType: installer
ManifestVersion: ${manifest_version}
")

file(WRITE ${folder}/${identifier}.locale.${locale}.yaml "\
${schema}.defaultLocale.${manifest_version}.schema.json
PackageIdentifier: ${identifier}
PackageVersion: ${version}
PackageLocale: ${locale}
Publisher: ${CPACK_PACKAGE_VENDOR}
PackageName: ${CPACK_NSIS_PACKAGE_NAME}
License: MIT
ShortDescription: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
Moniker: kestrum
Tags: [subtitles, srt]
ManifestType: defaultLocale
ManifestVersion: ${manifest_version}
")
message(STATUS "winget manifest for ${installer_name} (SHA-256 ${sha256}) in ${folder}")
