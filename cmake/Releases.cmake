# The program's releases, read from one list (packaging/releases) and written
# out twice: as the package's changelog in Debian's format, and as the
# <releases> element of the metainfo. Both come from the same reading, so
# they cannot disagree.
#
# Included by cmake/Packaging.cmake. It also runs as a script, which is how a
# test hands it releases of its own:
#   cmake -DRELEASES=FILE -DPACKAGE=NAME "-DMAINTAINER=Name <mail>" -DOUTPUT=FOLDER -P cmake/Releases.cmake
# writes FOLDER/changelog and FOLDER/releases.xml.
#
# SPDX-License-Identifier: GPL-3.0-or-later

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
include_guard(GLOBAL)

# The day of the week of a valid date, as a changelog's date line names it
# (Sakamoto's method; January and February count with the year before).
function(_lantor_weekday year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${weekday} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# The number of days of a month.
function(_lantor_days_in_month year month out)
  set(days 31 28 31 30 31 30 31 31 30 31 30 31)
  math(EXPR index "${month} - 1")
  list(GET days ${index} count)
  math(EXPR by4 "${year} % 4")
  math(EXPR by100 "${year} % 100")
  math(EXPR by400 "${year} % 400")
  if(month EQUAL 2 AND by4 EQUAL 0 AND (NOT by100 EQUAL 0 OR by400 EQUAL 0))
    set(count 29)
  endif()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

function(_lantor_xml_escaped text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# lantor_read_releases(FILE PACKAGE name MAINTAINER "Name <mail>"
#                      CHANGELOG var RELEASES_XML var NEWEST_VERSION var)
# Reads the list of releases in FILE and sets the three variables: the
# changelog's text, the metainfo's <releases> element (indented for a child
# of <component>) and the newest release's version. A line that fits no
# rule, a date that does not exist, a release without changes, or releases
# out of order stop the configuration with the file and line at fault.
function(lantor_read_releases source)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PACKAGE;MAINTAINER;CHANGELOG;RELEASES_XML;NEWEST_VERSION" "")
  file(STRINGS "${source}" lines ENCODING UTF-8)
  set(changelog "")
  set(xml "  <releases>\n")
  set(trailer "")          # the date line that closes the open release
  set(open_item FALSE)     # whether a change is open in the metainfo
  set(changes 0)           # the open release's changes so far
  set(version "")
  set(newest "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    set(where "${source}:${number}")
    if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
      continue()
    elseif(line MATCHES "^([0-9][0-9A-Za-z.+~]*) ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
      set(next_version "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_2}")
      set(month_text "${CMAKE_MATCH_3}")
      set(day_text "${CMAKE_MATCH_4}")
      string(REGEX REPLACE "^0" "" month "${month_text}")
      string(REGEX REPLACE "^0" "" day "${day_text}")
      set(date "${year}-${month_text}-${day_text}")
      if(month LESS 1 OR month GREATER 12)
        message(FATAL_ERROR "${where}: ${date} has no month ${month_text}")
      endif()
      _lantor_days_in_month(${year} ${month} last_day)
      if(day LESS 1 OR day GREATER last_day)
        message(FATAL_ERROR "${where}: ${date} is not a day of its month")
      endif()
      if(NOT version STREQUAL "")
        if(changes EQUAL 0)
          message(FATAL_ERROR "${where}: the release ${version} before this line names no change")
        endif()
        if(NOT next_version VERSION_LESS version)
          message(FATAL_ERROR "${where}: ${next_version} follows ${version}; the newest release comes first")
        endif()
        if(date STRGREATER previous_date)
          message(FATAL_ERROR "${where}: ${next_version} came out on ${date}, after ${version} (${previous_date})")
        endif()
        if(open_item)
          string(APPEND xml "</li>\n")
        endif()
        string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
        string(APPEND changelog "\n${trailer}\n\n")
      else()
        set(newest "${next_version}")
      endif()
      set(version "${next_version}")
      set(previous_date "${date}")
      set(changes 0)
      set(open_item FALSE)
      _lantor_weekday(${year} ${month} ${day} weekday)
      set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
      math(EXPR month_index "${month} - 1")
      list(GET month_names ${month_index} month_name)
      # The list knows days, not hours: every release counts from noon UTC.
      set(trailer " -- ${ARG_MAINTAINER}  ${weekday}, ${day_text} ${month_name} ${year} 12:00:00 +0000")
      string(APPEND changelog "${ARG_PACKAGE} (${version}) unstable; urgency=medium\n\n")
      string(APPEND xml "    <release version=\"${version}\" date=\"${date}\">\n      <description>\n        <ul>\n")
    elseif(line MATCHES "^- ([^ ].*)$")
      if(version STREQUAL "")
        message(FATAL_ERROR "${where}: a change before the first release line")
      endif()
      string(REGEX REPLACE "[ \t]+$" "" text "${CMAKE_MATCH_1}")
      _lantor_xml_escaped("${text}" escaped)
      if(open_item)
        string(APPEND xml "</li>\n")
      endif()
      string(APPEND xml "          <li>${escaped}")
      string(APPEND changelog "  * ${text}\n")
      set(open_item TRUE)
      math(EXPR changes "${changes} + 1")
    elseif(line MATCHES "^  ([^ ].*)$")
      if(NOT open_item)
        message(FATAL_ERROR "${where}: an indented line that continues no change")
      endif()
      string(REGEX REPLACE "[ \t]+$" "" text "${CMAKE_MATCH_1}")
      _lantor_xml_escaped("${text}" escaped)
      string(APPEND xml " ${escaped}")
      string(APPEND changelog "    ${text}\n")
    else()
      message(FATAL_ERROR "${where}: neither a release (\"VERSION YYYY-MM-DD\"), a change (\"- \"), "
                          "its continuation (two spaces) nor a comment: ${line}")
    endif()
  endforeach()
  if(version STREQUAL "")
    message(FATAL_ERROR "${source} names no release")
  endif()
  if(changes EQUAL 0)
    message(FATAL_ERROR "${source}: the release ${version} names no change")
  endif()
  string(APPEND xml "</li>\n        </ul>\n      </description>\n    </release>\n  </releases>")
  string(APPEND changelog "\n${trailer}\n")
  set(${ARG_CHANGELOG} "${changelog}" PARENT_SCOPE)
  set(${ARG_RELEASES_XML} "${xml}" PARENT_SCOPE)
  set(${ARG_NEWEST_VERSION} "${newest}" PARENT_SCOPE)
endfunction()

# Writes a file only when its content changes, so that what is made from it
# is not made again after every configuration.
function(lantor_write_if_changed path content)
  file(WRITE "${path}.new" "${content}")
  file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.new")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(required RELEASES PACKAGE MAINTAINER OUTPUT)
    if(NOT DEFINED ${required})
      message(FATAL_ERROR "usage: cmake -DRELEASES=FILE -DPACKAGE=NAME \"-DMAINTAINER=Name <mail>\" "
                          "-DOUTPUT=FOLDER -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
  lantor_read_releases("${RELEASES}" PACKAGE "${PACKAGE}" MAINTAINER "${MAINTAINER}"
                       CHANGELOG changelog RELEASES_XML releases_xml NEWEST_VERSION newest)
  file(MAKE_DIRECTORY "${OUTPUT}")
  lantor_write_if_changed("${OUTPUT}/changelog" "${changelog}")
  lantor_write_if_changed("${OUTPUT}/releases.xml" "${releases_xml}\n")
endif()
