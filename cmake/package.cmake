# What a Debian package needs beside the programs and their data: manual
# pages made from the programs' own --help, the copyright and changelog
# files, the AppStream metainfo; then the cpack -G DEB settings.
set(BP_VERSION 1.0.0)
# The day of this version's changelog entry; every dated file (changelog,
# metainfo release, manual pages) takes it, so the packages are reproducible.
set(BP_RELEASE_EPOCH 1798912800)
# The maker's web domain names the contact address, the AppStream id and the
# addresses of the home page and the screenshots. example.org stands for it
# until the game has a public home.
set(BP_VENDOR_DOMAIN example.org CACHE STRING "The maker's web domain (contact, AppStream id, home page)")
set(BP_PACKAGE_CONTACT "Block Puzzle developers <blockpuzzle@${BP_VENDOR_DOMAIN}>")
set(BP_HOMEPAGE "https://${BP_VENDOR_DOMAIN}/blockpuzzle")
string(REPLACE "." ";" domain_parts ${BP_VENDOR_DOMAIN})
list(REVERSE domain_parts)
list(JOIN domain_parts "." BP_APP_ID)
set(BP_APP_ID ${BP_APP_ID}.blockpuzzle)

set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${BP_RELEASE_EPOCH})
string(TIMESTAMP BP_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP BP_RELEASE_DAY "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

set(BP_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${BP_PACKAGE_DIR})
find_program(BP_GZIP gzip)
find_program(BP_HELP2MAN help2man)

# Debian wants its compressed files made with gzip -9n (no name, no time).
function(bp_gzip in)
  add_custom_command(OUTPUT ${in}.gz
                     COMMAND ${BP_GZIP} -9n --keep --force ${in}
                     DEPENDS ${in}
                     VERBATIM)
endfunction()

# Manual pages: the options from --help, the rest from packaging/man/.
# help2man reads the synopsis from a one-line "Usage:" paragraph, so it runs
# a small wrapper of the program's name that joins the usage lines.
set(BP_MANUALS)
function(bp_manual program section summary component)
  if(NOT BP_HELP2MAN OR NOT BP_GZIP OR NOT TARGET ${program})
    message(STATUS "help2man or gzip not found: no manual page for ${program}")
    return()
  endif()
  set(page ${BP_PACKAGE_DIR}/${program}.${section})
  set(include ${CMAKE_SOURCE_DIR}/packaging/man/${program}.h2m)
  set(wrapper ${BP_PACKAGE_DIR}/help/${program})
  configure_file(${CMAKE_SOURCE_DIR}/packaging/man/usage_wrapper.sh.in ${wrapper}.in @ONLY)
  file(GENERATE OUTPUT ${wrapper} INPUT ${wrapper}.in
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  add_custom_command(OUTPUT ${page}
                     COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${BP_RELEASE_EPOCH}
                             ${BP_HELP2MAN} --no-info --section=${section} --name=${summary}
                             --version-string=${BP_VERSION} --include=${include} --output=${page} ${wrapper}
                     DEPENDS ${program} ${include} ${CMAKE_SOURCE_DIR}/packaging/man/usage_wrapper.sh.in
                     COMMENT "Manual page ${program}(${section})"
                     VERBATIM)
  bp_gzip(${page})
  set(BP_MANUALS ${BP_MANUALS} ${page}.gz PARENT_SCOPE)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
# Section 6 for both: Debian installs them with the games.
bp_manual(blockpuzzle 6 "casual block puzzle game" game)
bp_manual(blockpuzzle-sim 6 "tune the block puzzle game by playing many games" tools)

configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${BP_PACKAGE_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${BP_PACKAGE_DIR}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/blockpuzzle.metainfo.xml.in
               ${BP_PACKAGE_DIR}/${BP_APP_ID}.metainfo.xml @ONLY)
set(package_files ${BP_MANUALS})
if(BP_GZIP)
  bp_gzip(${BP_PACKAGE_DIR}/changelog)
  list(APPEND package_files ${BP_PACKAGE_DIR}/changelog.gz)
endif()
add_custom_target(package_files ALL DEPENDS ${package_files})

install(FILES ${BP_PACKAGE_DIR}/${BP_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game)
foreach(component_package game:blockpuzzle tools:blockpuzzle-tools)
  string(REPLACE ":" ";" pair ${component_package})
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES ${BP_PACKAGE_DIR}/copyright DESTINATION share/doc/${package} COMPONENT ${component})
  if(BP_GZIP)
    install(FILES ${BP_PACKAGE_DIR}/changelog.gz DESTINATION share/doc/${package} COMPONENT ${component})
  endif()
endforeach()

# cpack -G DEB: blockpuzzle, blockpuzzle-tools and a -dbgsym package of each
# with the detached debug symbols of its stripped programs.
set(CPACK_PACKAGE_NAME blockpuzzle)
set(CPACK_PACKAGE_VERSION ${BP_VERSION})
set(CPACK_PACKAGE_CONTACT "${BP_PACKAGE_CONTACT}")
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: cpack would put it before each
# component's own summary line.
set(CPACK_PACKAGE_INSTALL_DIRECTORY blockpuzzle)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BP_HOMEPAGE}")
# The DEB generator strips the programs itself, after it has copied their
# debug sections out (an install-time strip would leave it nothing to copy).
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian_layout.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian_dbgsym.cmake)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME blockpuzzle)
set(CPACK_DEBIAN_GAME_DESCRIPTION "casual block puzzle game
Drag pieces from a tray of three onto a square board; every completely
filled row and column is emptied and scored, and the more lines one drop
completes, the more points it earns. The game ends when none of the pieces
left fits anywhere.

An unfinished game is saved when the window closes and resumed at the next
start, the best score is kept and the first start plays a short tutorial.
The mouse, a touch screen or the keyboard play it, in a window of any shape.
Between games it shows advertisements of a simulated ad network, drawn by
the game itself.")
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME blockpuzzle-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION games)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "tuning simulator for the block puzzle game
blockpuzzle-sim plays many games of blockpuzzle on the puzzle rules alone to
show what a change of the pattern table or of the remote game parameters does
to scores, drops and line clears: two configurations compared on the same
seeds with 95 % intervals, or one parameter swept over a range of values.
It can also play whole sessions of the real game to measure the ads shown
and their revenue per player-hour.
.
This is a tool for the game's makers; players need only blockpuzzle.")

# The libraries the programs link, as dpkg-shlibdeps finds them (else the
# Debian names of today), plus the font the text falls back to. The tools
# read the game's pattern table and start the game itself.
find_program(BP_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BP_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig")
else()
  set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig, libsdl2-2.0-0, libsdl2-ttf-2.0-0, \
libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libfontconfig1, libsqlite3-0, libcurl4")
endif()
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "blockpuzzle (= ${BP_VERSION})")
# The display font; without it the titles are set in DejaVu.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "fonts-league-spartan")
include(CPack)
