#!/usr/bin/env bash
# Prepares a Debian 12 machine and builds the project.
# Installs only the packages that are missing (apt-get update only then), configures with
# CMake/Ninja and builds. BUILD_DIR and BUILD_KIND (test|release) choose the build, BUILD_TARGET
# one target of it (default: all).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

source "$root/scripts/packages.sh"
install_missing_packages \
    g++ cmake ninja-build ccache lld pkg-config python3 \
    qt6-base-dev qt6-translations-l10n libzip-dev zlib1g-dev libjpeg-dev gettext \
    libmimalloc-dev libgtest-dev libgmock-dev libbenchmark-dev \
    unzip locales poppler-utils \
    libpq-dev postgresql \
    libqt6sql6-odbc unixodbc unixodbc-dev tdsodbc odbc-postgresql

# The tests show that files never depend on the process locale; they need a German one.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

kind=${BUILD_KIND:-test}
case "$kind" in
    # Debug info level 1 (functions and line numbers) is all that sanitizer reports need.
    test)    build=${BUILD_DIR:-$root/build}
             flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVIEWER_SANITIZE=ON
                    -DVIEWER_BUILD_TESTS=ON -DVIEWER_BUILD_BENCH=OFF) ;;
    release) build=${BUILD_DIR:-$root/build-release}
             flags=(-DCMAKE_BUILD_TYPE=Release -DVIEWER_SANITIZE=OFF
                    -DVIEWER_BUILD_TESTS=OFF -DVIEWER_BUILD_BENCH=ON) ;;
    *) echo "BUILD_KIND must be test or release" >&2; exit 2 ;;
esac

# Paths below the root are hashed relative to it, so that a fresh clone in another folder hits
# the cache that an earlier build filled. The test programs are the exception: they get their
# folders as definitions holding the absolute path, which ccache hashes as written, so they hit
# only from the folder that filled the cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true

cmake -S "$root" -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build" --parallel "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
