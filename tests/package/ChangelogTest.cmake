# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=... -DFIXTURE=... -DWORK=... -P ChangelogTest.cmake
# The releases of a small CHANGELOG.md with the characters CMake's lists and XML trip over, as the
# metainfo and the Debian changelog get them; dpkg reads the Debian changelog back; a line too long
# for the Debian changelog is refused.
include(${SOURCE}/cmake/Changelog.cmake)
yosmera_read_changelog(${FIXTURE}/CHANGELOG.md NEWEST_VERSION newest NEWEST_DATE newestDate
                       METAINFO_RELEASES metainfo DEBIAN_CHANGELOG debian DEBIAN_PACKAGE yosmera
                       DEBIAN_MAINTAINER "Someone <someone@example.org>")

function(expect_equal name actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${name}:\n--- got ---\n${actual}\n--- expected ---\n${expected}")
  endif()
endfunction()

expect_equal(newest "${newest} ${newestDate}" "1.10 2024-02-29")
expect_equal(metainfo "${metainfo}" [[
    <release version="1.10" date="2024-02-29">
      <description>
        <ul>
          <li>Plain item; with a semicolon, [an open bracket and a continued line] &amp; &lt;markup&gt;.</li>
          <li>code loses its backticks.</li>
        </ul>
      </description>
    </release>
    <release version="1.9.2" date="1999-12-31">
      <description>
        <ul>
          <li>The last item.</li>
        </ul>
      </description>
    </release>
]])
expect_equal(debian "${debian}" [[
yosmera (1.10) unstable; urgency=medium

  * Plain item; with a semicolon, [an open bracket
    and a continued line] & <markup>.
  * code loses its backticks.

 -- Someone <someone@example.org>  Thu, 29 Feb 2024 00:00:00 +0000

yosmera (1.9.2) unstable; urgency=medium

  * The last item.

 -- Someone <someone@example.org>  Fri, 31 Dec 1999 00:00:00 +0000
]])

file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/changelog "${debian}")
execute_process(COMMAND dpkg-parsechangelog --file ${WORK}/changelog --all --format rfc822
                RESULT_VARIABLE status OUTPUT_VARIABLE parsed ERROR_VARIABLE errors)
string(REGEX MATCHALL "(Version|Date): [^\n]*" fields "${parsed}")
expect_equal(dpkg-parsechangelog "${status} ${fields}${errors}"
             "0 Version: 1.10;Date: Thu, 29 Feb 2024 00:00:00 +0000;Version: 1.9.2;Date: Fri, 31 Dec 1999 00:00:00 +0000")

string(REPEAT "x" 77 long)
file(WRITE ${WORK}/CHANGELOG.md "## 1.0 (2024-01-01)\n\n- ${long}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${WORK}/CHANGELOG.md -DCONTROL=${SOURCE}/debian/control
                        -DOUTPUT=${WORK}/refused -P ${SOURCE}/cmake/DebianChangelog.cmake
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT errors MATCHES "CHANGELOG.md:3: a line of a[ \n]+release is longer than 78 columns")
  message(SEND_ERROR "a line of 79 columns was taken: ${errors}")
endif()
