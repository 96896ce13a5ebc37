# Assembles the application directory ${CMAKE_BINARY_DIR}/app, the folder the client reads:
#   - a copy of package/ (without the art list art.json and *.in templates),
#   - the placeholder pictures written by dorvane-artgen,
#   - the CJK font as fonts/nameFont.ttc, fonts/skillFont.ttc and fonts/default.ttc,
#   - config/client.json from package/config/client.json.in (signing key and version list address).
# Target: dorvane_appdir (part of ALL), so a plain `cmake --build` leaves the folder complete.
#
# Included from tools/artgen/CMakeLists.txt. The same file runs as a script (cmake -P) for the
# package copy step, selected by DORVANE_APPDIR_STEP.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  if(NOT DORVANE_APPDIR_STEP STREQUAL "copy-package")
    message(FATAL_ERROR "AppDir.cmake: unknown step '${DORVANE_APPDIR_STEP}'")
  endif()
  # SRC: package folder, DST: app dir, LIST: files to copy (relative, one a line),
  # MANIFEST: what the previous run copied, so files deleted from package/ leave the app dir too.
  file(STRINGS "${LIST}" _files)
  set(_old)
  if(EXISTS "${MANIFEST}")
    file(STRINGS "${MANIFEST}" _old)
  endif()
  foreach(_f IN LISTS _old)
    if(NOT _f IN_LIST _files)
      file(REMOVE "${DST}/${_f}")
    endif()
  endforeach()
  foreach(_f IN LISTS _files)
    get_filename_component(_dir "${DST}/${_f}" DIRECTORY)
    file(MAKE_DIRECTORY "${_dir}")
    file(COPY_FILE "${SRC}/${_f}" "${DST}/${_f}" ONLY_IF_DIFFERENT)
  endforeach()
  # Written last and always, so its time stamp marks a completed copy.
  list(JOIN _files "\n" _content)
  file(WRITE "${MANIFEST}" "${_content}")
  return()
endif()

set(_appdir_script ${CMAKE_CURRENT_LIST_FILE})
set(_app ${CMAKE_BINARY_DIR}/app)
set(_work ${CMAKE_BINARY_DIR}/appdir)
set(_pkg ${CMAKE_SOURCE_DIR}/package)
set(_font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
file(MAKE_DIRECTORY ${_work})

if(NOT EXISTS ${_font})
  message(FATAL_ERROR
    "The CJK font ${_font} is missing. The client's texts and the placeholder art need it: "
    "install the Debian package fonts-wqy-microhei (scripts/setup does this).")
endif()

# --- package/ --------------------------------------------------------------------------------
file(GLOB_RECURSE _pkg_all CONFIGURE_DEPENDS RELATIVE ${_pkg} ${_pkg}/*)
set(_pkg_files)
foreach(_f IN LISTS _pkg_all)
  get_filename_component(_name ${_f} NAME)
  # art.json feeds the generator and templates feed configure_file; neither is read at run time.
  if(_f STREQUAL "art.json" OR _name MATCHES "\\.in$" OR _f MATCHES "(^|/)\\.")
    continue()
  endif()
  list(APPEND _pkg_files ${_f})
endforeach()
list(SORT _pkg_files)
list(TRANSFORM _pkg_files PREPEND ${_pkg}/ OUTPUT_VARIABLE _pkg_abs)

# Each step records what it wrote in a list inside the app dir (.package-files, .artgen-files):
# the next run removes what is no longer listed, and a deleted app dir makes both steps run again.

# The file list is rewritten only when it changes; as a dependency it makes the copy run again
# when a file is deleted, which no file timestamp would show.
set(_pkg_list ${_work}/package-files.txt)
list(JOIN _pkg_files "\n" _pkg_content)
set(_pkg_old "")
if(EXISTS ${_pkg_list})
  file(READ ${_pkg_list} _pkg_old)
endif()
if(NOT EXISTS ${_pkg_list} OR NOT _pkg_old STREQUAL _pkg_content)
  file(WRITE ${_pkg_list} "${_pkg_content}")
endif()

add_custom_command(
  OUTPUT ${_app}/.package-files
  COMMAND ${CMAKE_COMMAND} -DDORVANE_APPDIR_STEP=copy-package -DSRC=${_pkg} -DDST=${_app}
          -DLIST=${_pkg_list} -DMANIFEST=${_app}/.package-files -P ${_appdir_script}
  DEPENDS ${_pkg_abs} ${_pkg_list} ${_appdir_script}
  COMMENT "Copying package/ into the application directory"
  VERBATIM)

# --- placeholder pictures --------------------------------------------------------------------
# The generator runs again when it is rebuilt or any package file changes: its inputs (the art
# list, the start-up texture lists, the layout file, the image table) all live in package/.
set(_art_inputs)
set(_art_deps)
if(EXISTS ${_pkg}/art.json)
  list(APPEND _art_inputs --art ${_pkg}/art.json)
  list(APPEND _art_deps ${_pkg}/art.json)
endif()
# The texture lists say where the layout's atlases go; the generator places them after reading
# every input, so the order here does not matter.
if(EXISTS ${_pkg}/config/config.html)
  list(APPEND _art_inputs --config ${_pkg}/config/config.html)
  list(APPEND _art_deps ${_pkg}/config/config.html)
endif()
if(EXISTS ${_pkg}/xml/ui3030.xml)
  list(APPEND _art_inputs --layout ${_pkg}/xml/ui3030.xml)
  list(APPEND _art_deps ${_pkg}/xml/ui3030.xml)
endif()
# The table's pictures take the sizes the other inputs give; they too are placed after every input.
if(EXISTS ${_pkg}/config/imagexml.xml)
  list(APPEND _art_inputs --images ${_pkg}/config/imagexml.xml)
  list(APPEND _art_deps ${_pkg}/config/imagexml.xml)
endif()
set(_art_outputs)
if(_art_inputs)
  add_custom_command(
    OUTPUT ${_app}/.artgen-files
    COMMAND dorvane-artgen --out ${_app} --font ${_font} --manifest ${_app}/.artgen-files
            ${_art_inputs}
    DEPENDS dorvane-artgen ${_font} ${_art_deps} ${_pkg_abs} ${_pkg_list}
    COMMENT "Generating placeholder pictures"
    VERBATIM)
  set(_art_outputs ${_app}/.artgen-files)
endif()

# --- fonts -------------------------------------------------------------------------------------
set(_font_outputs ${_app}/fonts/nameFont.ttc ${_app}/fonts/skillFont.ttc ${_app}/fonts/default.ttc)
add_custom_command(
  OUTPUT ${_font_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_app}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${_font} ${_app}/fonts/nameFont.ttc
  COMMAND ${CMAKE_COMMAND} -E copy ${_font} ${_app}/fonts/skillFont.ttc
  COMMAND ${CMAKE_COMMAND} -E copy ${_font} ${_app}/fonts/default.ttc
  DEPENDS ${_font}
  COMMENT "Copying fonts into the application directory"
  VERBATIM)

# --- config/client.json ----------------------------------------------------------------------
function(_dorvane_json_escape var)
  set(_v "${${var}}")
  string(REPLACE "\\" "\\\\" _v "${_v}")
  string(REPLACE "\"" "\\\"" _v "${_v}")
  string(REPLACE "\n" "\\n" _v "${_v}")
  string(REPLACE "\r" "\\r" _v "${_v}")
  string(REPLACE "\t" "\\t" _v "${_v}")
  set(${var} "${_v}" PARENT_SCOPE)
endfunction()

function(_dorvane_write_client_config template output)
  # Locals shadow the cache variables of the same names, so the template reads naturally.
  set(DORVANE_CLIENT_KEY "${DORVANE_CLIENT_KEY}")
  if(DORVANE_CLIENT_KEY STREQUAL "")
    # No key given: the local test server's development key, the only key kept in the
    # repository. A build for a real server passes -DDORVANE_CLIENT_KEY=<key>.
    set(DORVANE_CLIENT_KEY "dorvane-dev-key-local-test-server")
  endif()
  set(DORVANE_VERSION_URL "${DORVANE_VERSION_URL}")
  _dorvane_json_escape(DORVANE_CLIENT_KEY)
  _dorvane_json_escape(DORVANE_VERSION_URL)
  configure_file(${template} ${output} @ONLY)
endfunction()

set(_client_config_outputs)
if(EXISTS ${_pkg}/config/client.json.in)
  _dorvane_write_client_config(${_pkg}/config/client.json.in ${_work}/client.json)
  add_custom_command(
    OUTPUT ${_app}/config/client.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_app}/config
    COMMAND ${CMAKE_COMMAND} -E copy ${_work}/client.json ${_app}/config/client.json
    DEPENDS ${_work}/client.json
    COMMENT "Writing config/client.json"
    VERBATIM)
  set(_client_config_outputs ${_app}/config/client.json)
endif()

add_custom_target(dorvane_appdir ALL
  DEPENDS ${_app}/.package-files ${_art_outputs} ${_font_outputs} ${_client_config_outputs})
