# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install`: fills in the user unit of yosmera-headless for the prefix of this
# install (--prefix, or the configured one) and installs it, into DESTDIR when one is set. Set
# before: UNIT_TEMPLATE, UNIT_STAGING (a folder of the build tree), BINDIR and DATADIR as
# GNUInstallDirs has them, relative to the prefix unless absolute.
cmake_path(ABSOLUTE_PATH BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE CMAKE_INSTALL_FULL_BINDIR)
cmake_path(ABSOLUTE_PATH DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE CMAKE_INSTALL_FULL_DATADIR)
configure_file("${UNIT_TEMPLATE}" "${UNIT_STAGING}/yosmera-headless.service" @ONLY)
# systemd looks for user units under the prefix's lib/, whatever the distribution's libdir is.
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/user" TYPE FILE
     FILES "${UNIT_STAGING}/yosmera-headless.service")
