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
# Two components, two Debian packages (cmake/package.cmake): the game with its
# data, and the maker's tuning tool.
install(TARGETS blockpuzzle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
if(TARGET blockpuzzle-sim)
  install(TARGETS blockpuzzle-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
endif()
# The data folder sits at bin/../share/blockpuzzle whatever the prefix.
install(FILES ${CMAKE_SOURCE_DIR}/data/patterns.txt DESTINATION share/blockpuzzle COMPONENT game)
if(DEFINED BP_ASSET_DIR)
  # The desktop icons go to the icon theme, the display face stays out of
  # the package: Debian ships it (fonts-league-spartan), and the game finds
  # it through fontconfig when it is not beside the art.
  install(DIRECTORY ${BP_ASSET_DIR}/ DESTINATION share/blockpuzzle/assets COMPONENT game
          PATTERN hicolor EXCLUDE PATTERN fonts EXCLUDE)
  install(DIRECTORY ${BP_ASSET_DIR}/hicolor DESTINATION share/icons COMPONENT game)
  if(BP_DISPLAY_FONT)
    install(DIRECTORY ${BP_ASSET_DIR}/fonts DESTINATION share/blockpuzzle/assets COMPONENT bundled_font)
  endif()
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/blockpuzzle.desktop DESTINATION share/applications COMPONENT game)
