# Run by cpack on the staged packages: Debian installs a game's programs in
# /usr/games, where a plain install keeps bin/. The programs find their data
# at ../share/blockpuzzle from either folder.
foreach(component ${CPACK_COMPONENTS_ALL})
  set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX})
  if(IS_DIRECTORY ${usr}/bin)
    file(RENAME ${usr}/bin ${usr}/games)
  endif()
endforeach()
