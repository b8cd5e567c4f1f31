# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -DMANDIR=... -DSYSTEMD_ANALYZE=...
#       -P CheckInstalledPrefix.cmake
# Installs the build under another prefix than the configured one (BINDIR, DATADIR and MANDIR as
# configured, relative to the prefix) and checks that the user unit names the programs and help
# page of that prefix, and that systemd takes the unit.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install --prefix ${PREFIX} failed")
endif()

set(unit ${PREFIX}/lib/systemd/user/yosmera-headless.service)
file(STRINGS ${unit} lines REGEX "^(ExecStart|Documentation)=")
set(expected "Documentation=man:yosmera-headless(1) file:${PREFIX}/${DATADIR}/yosmera/yosmera.html"
             "ExecStart=${PREFIX}/${BINDIR}/yosmera-headless --start")
if(NOT lines STREQUAL expected)
  message(FATAL_ERROR "${unit} names\n  ${lines}\ninstead of\n  ${expected}")
endif()

# The user manager's verifier wants a runtime folder of the user's own; the manual page it looks up
# is the one of this prefix.
set(runtime ${PREFIX}-runtime)
file(REMOVE_RECURSE ${runtime})
file(MAKE_DIRECTORY ${runtime})
file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${runtime} MANPATH=${PREFIX}/${MANDIR}
                        ${SYSTEMD_ANALYZE} --user verify ${unit}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "systemd-analyze --user verify ${unit} failed:\n${report}")
endif()
