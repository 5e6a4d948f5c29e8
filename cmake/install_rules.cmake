# Install rules for files that name other installed files. A path fixed
# when the build was configured is wrong as soon as the install is given
# another prefix (cmake --install --prefix, CPack's staging), so such paths
# are written at install time, from the prefix being installed to.

# Installs `source` into `destination` (below the prefix) with each Exec=
# line's program, a bare name of one of ours, replaced by its absolute path
# in the bin folder of this install. QUOTING is DESKTOP (a desktop entry)
# or DBUS (a D-Bus service file): how the path is quoted when it holds a
# space or another character its reader would split at.
function(qorn_install_naming_programs source destination quoting)
  install(CODE "
    set(QORN_SOURCE \"${source}\")
    set(QORN_DESTINATION \"${destination}\")
    set(QORN_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(QORN_QUOTING ${quoting})
    set(QORN_WORK \"${CMAKE_BINARY_DIR}/install-time\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/install_naming_programs.cmake\")")
endfunction()

# After an install straight into a prefix, the desktop's caches of that
# prefix are brought up to date, so that its file manager knows group
# files at once. A staged install (DESTDIR, as a package is built) leaves
# them alone: there the package manager's triggers update them.
function(qorn_update_desktop_caches)
  install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
      set(datadir \"${CMAKE_INSTALL_DATADIR}\")
      if(NOT IS_ABSOLUTE \"\${datadir}\")
        set(datadir \"\${CMAKE_INSTALL_PREFIX}/\${datadir}\")
      endif()
      find_program(QORN_UPDATE_MIME update-mime-database)
      if(QORN_UPDATE_MIME)
        execute_process(COMMAND \"\${QORN_UPDATE_MIME}\" \"\${datadir}/mime\")
      endif()
      find_program(QORN_UPDATE_DESKTOP update-desktop-database)
      if(QORN_UPDATE_DESKTOP)
        execute_process(COMMAND \"\${QORN_UPDATE_DESKTOP}\" -q \"\${datadir}/applications\")
      endif()
    endif()")
endfunction()
