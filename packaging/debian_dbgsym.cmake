# Run by cpack on the finished packages. cpack 3.25 writes the md5sums of a
# -dbgsym package with the staging folder's absolute path in front of each
# file, and gives it no documentation folder; Debian's own debug packages
# list package-relative paths and point usr/share/doc/<name>-dbgsym at the
# documentation of the package they belong to. Each .ddeb is mended so.
find_program(dpkg_deb dpkg-deb)
set(ddebs ${CPACK_PACKAGE_FILES})
list(FILTER ddebs INCLUDE REGEX "-dbgsym_[^/]*\\.ddeb$")
foreach(ddeb ${ddebs})
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-mend)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${dpkg_deb} -R ${ddeb} ${tree} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot unpack ${ddeb}")
  endif()
  file(READ ${tree}/DEBIAN/md5sums sums)
  string(REGEX REPLACE "  /[^\n]*-dbgsym/usr/" "  usr/" sums "${sums}")
  file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
  execute_process(COMMAND ${dpkg_deb} -f ${ddeb} Package OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE "-dbgsym$" "" owner "${name}")
  file(MAKE_DIRECTORY ${tree}/usr/share/doc)
  file(CREATE_LINK ${owner} ${tree}/usr/share/doc/${name} SYMBOLIC)
  execute_process(COMMAND ${dpkg_deb} --root-owner-group -Zgzip -b ${tree} ${ddeb}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot pack ${ddeb} again: ${err}")
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
