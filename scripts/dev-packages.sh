# shellcheck shell=bash disable=SC2034  # sourced: the variables are for the caller
# Sourced by every script that installs Debian packages: each package any of
# them needs, named once here. scripts/setup-debian.sh always installs
# build_packages, and whichever others a script passes to it.

# clang, clang-tidy, clang-format and the fuzzing runtime, all of one release.
llvm_version=14

# The character-set detector; the Windows build's comes from the Debian
# source of the same version.
uchardet_package=libuchardet-dev
# The XML parser TTML is read with; the Windows build's comes the same way.
expat_package=libexpat1-dev

# What building and running the program needs.
build_packages=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev libgl-dev "$uchardet_package"
                "$expat_package")

# The compiler cache the CI stages share.
cache_packages=(ccache)

# What the tests build against; the JSON output is read back by a real parser.
gtest_packages=(libgtest-dev libgmock-dev nlohmann-json3-dev)

# A virtual X server and the tools that drive the real window on it.
display_packages=(xvfb xauth x11-utils xdotool xclip)

# clang-format and clang-tidy, and python3 to pick our sources from the
# compile commands.
check_packages=("clang-format-$llvm_version" "clang-tidy-$llvm_version" python3)

# clang and libFuzzer; llvm brings llvm-symbolizer, which names the functions
# in a finding's stack.
fuzz_packages=("clang-$llvm_version" "libclang-rt-$llvm_version-dev" "llvm-$llvm_version")

# dpkg-shlibdeps (dpkg-dev) works out the Debian package's dependencies;
# CPack finds programs with file.
deb_packages=(dpkg-dev file)

# apt-get source, for the libraries cross-built from Debian's own sources.
source_packages=(dpkg-dev)

# The MinGW-w64 compilers (posix threads) that build for 64-bit Windows.
mingw_packages=(g++-mingw-w64-x86-64-posix)

# The host's moc, rcc and uic; Qt for Windows is built from the Debian
# source of the same version.
qt_tools_package=qt6-base-dev-tools

# Building Qt for Windows, and unpacking the prebuilt one (xz-utils alone).
windows_qt_packages=("${mingw_packages[@]}" "$qt_tools_package" ninja-build xz-utils)
unpack_packages=(xz-utils)

# Checking the manifest for the Windows package manager against its schemas.
manifest_packages=(python3 python3-yaml python3-jsonschema)

# Running the Windows build: GoogleTest's sources to build it with MinGW,
# Wine, NSIS for the installer, unzip to look into the zip, xclip to read
# the error box through the clipboard, and the manifest's checker.
windows_packages=("${mingw_packages[@]}" googletest wine wine64 nsis unzip xclip
                  "${manifest_packages[@]}")

# Google Benchmark and the generator of test files (bench/).
bench_packages=(libbenchmark-dev python3)

# GNU time, which the timing scripts read peak memory from, and python3 for
# their test files.
timing_packages=(time python3)
