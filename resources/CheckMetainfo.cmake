# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DAPPSTREAMCLI=... -DMETAINFO=... [-DSCREENSHOTS_URL=... -DSCREENSHOTS_DIR=...] -P CheckMetainfo.cmake
# Validates the metainfo as strictly as appstreamcli can without the network. One hint is accepted:
# the component ID has capitals, because io.github.yosmera.Yosmera also names the desktop entry and
# the autostart entry the program writes, which software centres and users' sessions look up.
set(accepted cid-contains-uppercase-letter)
execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net ${METAINFO}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
string(REGEX MATCHALL "[EWIP]: [^\n]*" issues "${report}")
foreach(tag IN LISTS accepted)
  list(FILTER issues EXCLUDE REGEX ":[0-9]*: ${tag}( |$)")
endforeach()
if(NOT status EQUAL 0 OR issues)
  message(FATAL_ERROR "appstreamcli validate --pedantic --no-net ${METAINFO}:\n${report}")
endif()

# Each screenshot the metainfo names under SCREENSHOTS_URL is a file of SCREENSHOTS_DIR, the
# committed folder that address serves.
if(SCREENSHOTS_DIR)
  file(STRINGS ${METAINFO} images REGEX "<image>")
  if(NOT images)
    message(FATAL_ERROR "${METAINFO} shows no screenshot")
  endif()
  foreach(image IN LISTS images)
    if(NOT image MATCHES "<image>${SCREENSHOTS_URL}/([^/<]+\\.png)</image>")
      message(FATAL_ERROR "${METAINFO}: a screenshot outside ${SCREENSHOTS_URL}: ${image}")
    elseif(NOT EXISTS ${SCREENSHOTS_DIR}/${CMAKE_MATCH_1})
      message(FATAL_ERROR "${METAINFO} shows ${CMAKE_MATCH_1}, which ${SCREENSHOTS_DIR} lacks")
    endif()
  endforeach()
endif()
