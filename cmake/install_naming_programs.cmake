# Run at install time by qorn_install_naming_programs (install_rules.cmake),
# where CMAKE_INSTALL_PREFIX is the prefix this install goes to.
function(qorn_below_prefix dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# The path as the file's reader takes it in as one word.
function(qorn_quote_program path out)
  if(path MATCHES "^[A-Za-z0-9/._+-]+$")
    set(quoted "${path}")
  elseif(QORN_QUOTING STREQUAL "DBUS")
    # The bus splits Exec as a shell would.
    string(REPLACE "'" "'\\''" quoted "${path}")
    set(quoted "'${quoted}'")
  else()
    # A desktop entry's Exec: double quotes with \ " ` $ escaped and % as
    # %%, then every backslash doubled again, since the value is read as a
    # string first.
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${path}")
    string(REPLACE "%" "%%" quoted "${quoted}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    set(quoted "\"${quoted}\"")
  endif()
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

qorn_below_prefix("${QORN_BINDIR}" bindir)
qorn_below_prefix("${QORN_DESTINATION}" destination)

file(READ "${QORN_SOURCE}" text)
set(text "\n${text}")
string(REGEX MATCHALL "\nExec=[A-Za-z0-9._-]+" execs "${text}")
list(REMOVE_DUPLICATES execs)
foreach(exec IN LISTS execs)
  string(REPLACE "\nExec=" "" program "${exec}")
  set(path "${bindir}/${program}")
  cmake_path(NORMAL_PATH path)
  qorn_quote_program("${path}" quoted)
  foreach(after " " "\n")
    string(REPLACE "\nExec=${program}${after}" "\nExec=${quoted}${after}" text "${text}")
  endforeach()
endforeach()
string(SUBSTRING "${text}" 1 -1 text)

# Apart for each prefix, so that two installs of one build at once (tests
# run in parallel) never copy each other's file.
get_filename_component(name "${QORN_SOURCE}" NAME)
string(SHA1 key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staged "${QORN_WORK}/${key}/${name}")
file(WRITE "${staged}" "${text}")
file(INSTALL "${staged}" DESTINATION "${destination}")
