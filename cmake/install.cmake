# The build folder mirrors the install: beside the programs, share/blockpuzzle
# holds the pattern table and (a link to) the generated art and sound, so
# the game finds its data relative to itself in both.
set(BP_STAGE_DIR ${CMAKE_BINARY_DIR}/share/blockpuzzle)
file(MAKE_DIRECTORY ${BP_STAGE_DIR})
configure_file(${CMAKE_SOURCE_DIR}/data/patterns.txt ${BP_STAGE_DIR}/patterns.txt COPYONLY)
if(DEFINED BP_ASSET_DIR AND NOT EXISTS ${BP_STAGE_DIR}/assets)
  file(RELATIVE_PATH assets_link ${BP_STAGE_DIR} ${BP_ASSET_DIR})
  file(CREATE_LINK ${assets_link} ${BP_STAGE_DIR}/assets SYMBOLIC)
endif()

include(GNUInstallDirs)
install(TARGETS blockpuzzle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET blockpuzzle-sim)
  install(TARGETS blockpuzzle-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The data folder sits at bin/../share/blockpuzzle whatever the prefix.
install(FILES ${CMAKE_SOURCE_DIR}/data/patterns.txt DESTINATION share/blockpuzzle)
if(DEFINED BP_ASSET_DIR)
  install(DIRECTORY ${BP_ASSET_DIR}/ DESTINATION share/blockpuzzle/assets)
  install(FILES ${BP_ASSET_DIR}/app_icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME blockpuzzle.png)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/blockpuzzle.desktop DESTINATION share/applications)

# cpack -G DEB
set(CPACK_PACKAGE_NAME blockpuzzle)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Block Puzzle developers <blockpuzzle@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual block puzzle game")
set(CPACK_PACKAGE_INSTALL_DIRECTORY blockpuzzle)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link, as dpkg-shlibdeps finds them (else the
# Debian names of today), plus the font the text falls back to.
find_program(BP_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BP_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig, libsdl2-2.0-0, libsdl2-ttf-2.0-0, \
libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libfontconfig1, libsqlite3-0, libcurl4")
endif()
# The display font; without it the text falls back to DejaVu.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-league-spartan")
include(CPack)
