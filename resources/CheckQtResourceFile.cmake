# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DRCC=... -DQRC=... -DICON_SIZES=... -P CheckQtResourceFile.cmake
# The Qt resource file compiles (every file it names exists) and offers the paths the program loads.
execute_process(COMMAND ${RCC} --output ${CMAKE_CURRENT_BINARY_DIR}/yosmera_qrc_check.cpp ${QRC}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/yosmera_qrc_check.cpp)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "rcc cannot compile ${QRC}: ${errors}")
endif()

execute_process(COMMAND ${RCC} --list-mapping ${QRC} OUTPUT_VARIABLE mapping RESULT_VARIABLE status)
set(expected panel.png panel@2x.png yosmera.svg)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected yosmera-${size}.png)
endforeach()
foreach(name IN LISTS expected)
  if(NOT mapping MATCHES ":/yosmera/${name}\t")
    message(SEND_ERROR "${QRC} does not offer :/yosmera/${name}")
  endif()
endforeach()
