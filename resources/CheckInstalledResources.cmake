# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=... -DDESTDIR=... -DPREFIX=... -DDATADIR=... -DBINDIR=... -DAPP_ID=...
#       -DICON_SIZES=... -DAPPSTREAMCLI=... -P CheckInstalledResources.cmake
# Installs the resources into DESTDIR and checks that every file is at its place: pictures of the
# right size, the user unit pointing at the installed program, metainfo and desktop entry agreeing.
file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --component yosmera_resources
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(data ${DESTDIR}${DATADIR})

# Width and height from the PNG header.
function(expect_png path width height)
  if(NOT EXISTS ${path})
    message(SEND_ERROR "missing: ${path}")
    return()
  endif()
  file(READ ${path} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 w)
  string(SUBSTRING "${header}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT w EQUAL width OR NOT h EQUAL height)
    message(SEND_ERROR "${path}: expected a PNG of ${width}x${height}, found ${w}x${h}")
  endif()
endfunction()

function(expect_file path)
  if(NOT EXISTS ${path})
    message(SEND_ERROR "missing: ${path}")
  endif()
endfunction()

foreach(size IN LISTS ICON_SIZES)
  expect_png(${data}/icons/hicolor/${size}x${size}/apps/yosmera.png ${size} ${size})
endforeach()
expect_png(${data}/yosmera/panel.png 496 224)
expect_file(${data}/icons/hicolor/scalable/apps/yosmera.svg)
expect_file(${data}/yosmera/yosmera.html)
expect_file(${data}/applications/${APP_ID}.desktop)
expect_file(${data}/metainfo/${APP_ID}.metainfo.xml)
# The programs in the build tree find the help page where they would when installed.
expect_file(${BUILD_DIR}/share/yosmera/yosmera.html)

set(unit ${DESTDIR}${PREFIX}/lib/systemd/user/yosmera-headless.service)
expect_file(${unit})
if(EXISTS ${unit})
  file(STRINGS ${unit} exec REGEX "^ExecStart=")
  if(NOT exec STREQUAL "ExecStart=${BINDIR}/yosmera-headless --start")
    message(SEND_ERROR "${unit}: unexpected ${exec}")
  endif()
endif()

# The metainfo's launchable names the installed desktop entry.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${DESTDIR}${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(SEND_ERROR "appstreamcli validate-tree failed:\n${report}")
endif()
