# shellcheck shell=bash disable=SC2034  # sourced: the variables are for the caller
# Sourced by the scripts that need more than building and running the
# program: the Debian packages of the test and check tools, each named once.
# scripts/setup-debian.sh installs whichever of them a script passes to it.

# clang, clang-tidy, clang-format and the fuzzing runtime, all of one release.
llvm_version=14

# What the tests build against.
gtest_packages=(libgtest-dev libgmock-dev)

# A virtual X server and the tools that drive the real window on it.
display_packages=(xvfb xauth x11-utils xdotool xclip)
