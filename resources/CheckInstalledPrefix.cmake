# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -DMANDIR=... -DSYSTEMD_ANALYZE=...
#       -DCALENDAR=... -P CheckInstalledPrefix.cmake
# Installs the build under another prefix than the configured one (BINDIR, DATADIR and MANDIR as
# configured, relative to the prefix) and checks that the user unit names the programs and help
# page of that prefix, that systemd takes the unit, and that the installed yosmera-simulate reads the
# iCalendar file CALENDAR through the calendar module of that prefix (none is beside the program).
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

# The week of 2024/03/04 in CALENDAR starts with a meeting at 10:00 reminded at its start.
set(home ${PREFIX}-home)
file(REMOVE_RECURSE ${home})
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/config
                        XDG_CONFIG_DIRS=${home}/none TZ=Asia/Tokyo LC_ALL=C.UTF-8
                        ${PREFIX}/${BINDIR}/yosmera-simulate --schedule ${CALENDAR} --from 2024/03/04 --to 2024/03/04
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT log MATCHES "2024/03/04 10:00 [^\n]*週次定例")
  message(FATAL_ERROR "The installed yosmera-simulate did not read ${CALENDAR} (status ${status}):\n${errors}${log}")
endif()
