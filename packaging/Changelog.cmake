# SPDX-License-Identifier: GPL-3.0-or-later
# Reads CHANGELOG.md: INKPANEL_RELEASES is the list of "VERSION DATE" pairs
# (newest first, dates YYYY-MM-DD); INKPANEL_RELEASE_DATE the newest date.
# The newest version must be the project's.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md release_lines REGEX "^## ")
set(INKPANEL_RELEASES)
foreach(line ${release_lines})
  if(NOT line MATCHES "^## ([0-9.]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    message(FATAL_ERROR "CHANGELOG.md: \"${line}\" is not \"## VERSION (YYYY-MM-DD)\"")
  endif()
  list(APPEND INKPANEL_RELEASES "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
endforeach()
list(GET INKPANEL_RELEASES 0 newest)
string(REPLACE " " ";" newest "${newest}")
list(GET newest 0 newest_version)
list(GET newest 1 INKPANEL_RELEASE_DATE)
if(NOT newest_version VERSION_EQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is ${newest_version}, the project's version ${PROJECT_VERSION}")
endif()
