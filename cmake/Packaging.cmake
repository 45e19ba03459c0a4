# Installing the program the way a Linux desktop finds it, and packing that
# installation into a Debian package (`cpack -G DEB` in the build folder).
#
# Included from the top-level CMakeLists.txt once the target Lantor exists.
# Everything here is named after one reverse-domain id, so the desktop entry,
# the metainfo, the icons and the program's own desktop file name
# (QGuiApplication::setDesktopFileName) agree with each other.
#
# SPDX-License-Identifier: GPL-3.0-or-later

include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Releases.cmake)

set(LANTOR_APP_ID "hu.lantorversei.Lantor")
set(LANTOR_PACKAGE_NAME lantor)
set(LANTOR_MAINTAINER "Dorvan <dorvan@example.com>")
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH _lantor_source_root)
set(_lantor_packaging "${_lantor_source_root}/packaging")
set(_lantor_packaging_out "${CMAKE_CURRENT_BINARY_DIR}/packaging")
set(_lantor_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${LANTOR_PACKAGE_NAME})

# The program, and beside it the launcher the menu entry runs: it finds the
# program next to itself, so the pair works under any prefix.
install(TARGETS Lantor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS "${_lantor_packaging}/lantor-launcher" DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES "${_lantor_packaging}/${LANTOR_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The releases: one list, from which the metainfo's <releases> and the
# package's changelog are both written. Its newest release is this version.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_lantor_packaging}/releases")
lantor_read_releases("${_lantor_packaging}/releases" PACKAGE ${LANTOR_PACKAGE_NAME} MAINTAINER "${LANTOR_MAINTAINER}"
                     CHANGELOG _lantor_changelog RELEASES_XML LANTOR_METAINFO_RELEASES
                     NEWEST_VERSION _lantor_newest_release)
if(NOT _lantor_newest_release STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release in packaging/releases is ${_lantor_newest_release}, but the project's "
                      "version is ${PROJECT_VERSION}: add the release there, or correct project(VERSION)")
endif()
configure_file("${_lantor_packaging}/${LANTOR_APP_ID}.metainfo.xml.in"
               "${_lantor_packaging_out}/${LANTOR_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${_lantor_packaging_out}/${LANTOR_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
file(MAKE_DIRECTORY "${_lantor_packaging_out}")
lantor_write_if_changed("${_lantor_packaging_out}/changelog" "${_lantor_changelog}")

foreach(size 16 32 48 64 128 256)
  install(FILES "${_lantor_source_root}/assets/icon/lantor-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${LANTOR_APP_ID}.png)
endforeach()
install(FILES "${_lantor_source_root}/assets/icon/lantor.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LANTOR_APP_ID}.svg)

# Manual pages and the changelog go compressed, as Debian keeps them; -n
# leaves the name and time out of the header so the same text packs to the
# same bytes. One page tells of both commands (its NAME line names both):
# lantor-launcher's page is a link to it, in each language.
find_program(LANTOR_GZIP gzip REQUIRED)
set(_lantor_packed_files "")
function(_lantor_pack source packed destination)
  cmake_path(GET packed PARENT_PATH folder)
  cmake_path(GET source FILENAME name)
  add_custom_command(OUTPUT "${packed}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND ${LANTOR_GZIP} -9nc "${source}" > "${packed}"
    DEPENDS "${source}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  install(FILES "${packed}" DESTINATION ${destination})
  set(_lantor_packed_files ${_lantor_packed_files} "${packed}" PARENT_SCOPE)
endfunction()
foreach(page IN ITEMS "Lantor.1;man/man1" "Lantor.hu.1;man/hu/man1")
  list(GET page 0 source)
  list(GET page 1 folder)
  _lantor_pack("${_lantor_packaging}/${source}" "${_lantor_packaging_out}/${folder}/Lantor.1.gz"
               ${CMAKE_INSTALL_DATADIR}/${folder})
  file(MAKE_DIRECTORY "${_lantor_packaging_out}/${folder}")
  file(CREATE_LINK Lantor.1.gz "${_lantor_packaging_out}/${folder}/lantor-launcher.1.gz" SYMBOLIC)
  install(FILES "${_lantor_packaging_out}/${folder}/lantor-launcher.1.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/${folder})
endforeach()
_lantor_pack("${_lantor_packaging_out}/changelog" "${_lantor_packaging_out}/changelog.gz" ${_lantor_doc_dir})
add_custom_target(lantor_packed_files ALL DEPENDS ${_lantor_packed_files})

# Who holds the rights to what the package holds, and why lintian's one
# complaint about the program is mistaken (the file says why).
install(FILES "${_lantor_packaging}/copyright" DESTINATION ${_lantor_doc_dir})
install(FILES "${_lantor_packaging}/lantor.lintian-overrides" DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${LANTOR_PACKAGE_NAME})

# The Debian package. Its library dependencies come from dpkg-shlibdeps (the
# X11 platform plugin comes with libqt6gui6); the toolkit's Hungarian words
# are compiled into the program, so it needs no translation package.
# Recommended: the toolkit's input method plugins, without which dead keys and
# the compose key type no accented letter into the search field, and
# xdg-open, which opens the About page's links where the desktop has no
# opener of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LANTOR_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Dorvan")
set(CPACK_PACKAGE_CONTACT "${LANTOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for the complete poems of Lantor")
set(CPACK_PACKAGE_DESCRIPTION "A desktop reader for the complete poems of the Hungarian poet Lantor. The
anthology of 525 poems travels inside the program: it lists them by title and
date, searches titles, dates and texts, and shows a poem in a viewer window.
Its whole interface is Hungarian.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, xdg-utils")
set(CPACK_STRIP_FILES ON)
# Without dpkg-shlibdeps cpack would still make a package, one depending on
# none of the libraries the program links to: refuse that at cpack time.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_BINARY_DIR}/LantorCPackChecks.cmake")
file(CONFIGURE OUTPUT "${CPACK_PROJECT_CONFIG_FILE}" @ONLY CONTENT [[
if(CPACK_GENERATOR STREQUAL "DEB")
  cmake_policy(PUSH)
  cmake_policy(SET CMP0109 NEW)  # only a file that can be run counts, as for cpack itself
  find_program(LANTOR_SHLIBDEPS dpkg-shlibdeps)
  cmake_policy(POP)
  if(NOT LANTOR_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing (apt-get install dpkg-dev): without it the package "
                        "would depend on none of the libraries the program links to")
  endif()
endif()
]])
include(CPack)
