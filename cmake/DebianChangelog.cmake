# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DCHANGELOG=CHANGELOG.md -DCONTROL=debian/control -DOUTPUT=debian/changelog -P DebianChangelog.cmake
# Writes the Debian changelog from the releases of CHANGELOG.md, under the source package's name
# and maintainer in debian/control.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
file(STRINGS ${CONTROL} source REGEX "^Source: ")
file(STRINGS ${CONTROL} maintainer REGEX "^Maintainer: ")
string(REGEX REPLACE "^Source: " "" source "${source}")
string(REGEX REPLACE "^Maintainer: " "" maintainer "${maintainer}")
yosmera_read_changelog(${CHANGELOG} DEBIAN_CHANGELOG text DEBIAN_PACKAGE "${source}" DEBIAN_MAINTAINER "${maintainer}")
file(WRITE ${OUTPUT} "${text}")
