# Assembles the application directory ${CMAKE_BINARY_DIR}/app, the folder the client reads:
#   - a copy of package/ (without the fragment folders and *.in templates),
#   - the files joined from fragments (package/README.md): xml/<name>/*.xml -> xml/<name>.xml,
#     config/<table>/*.xml -> config/<table>.xml, and art/*.json -> the art list the generator
#     reads (kept outside the app dir, since the client never reads it),
#   - the placeholder pictures written by dorvane-artgen,
#   - the CJK font as fonts/nameFont.ttc, fonts/skillFont.ttc and fonts/default.ttc,
#   - config/client.json from package/config/client.json.in (signing key and version list address),
#   - config/channel.json from package/config/channel.json.in (the DORVANE_CHANNEL_* settings).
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
list(SORT _pkg_all)
set(_pkg_files)
# Fragment groups: _join_groups holds one "<joined file>|<kind>" per group, and
# _join_<n>_fragments that group's fragment files in name order (list(SORT) compares bytes, so
# the order is the same on every machine).
set(_join_groups)
set(_join_count 0)
function(_dorvane_fragment rel joined kind ext)
  if(NOT rel MATCHES "\\.${ext}$")
    message(FATAL_ERROR "package/${rel}: a file in a fragment folder must be a .${ext} fragment")
  endif()
  list(FIND _join_groups "${joined}|${kind}" _i)
  if(_i EQUAL -1)
    set(_i ${_join_count})
    math(EXPR _join_count "${_join_count} + 1")
    list(APPEND _join_groups "${joined}|${kind}")
    set(_join_count ${_join_count} PARENT_SCOPE)
    set(_join_groups ${_join_groups} PARENT_SCOPE)
  endif()
  set(_join_${_i}_fragments ${_join_${_i}_fragments} ${_pkg}/${rel} PARENT_SCOPE)
endfunction()
foreach(_f IN LISTS _pkg_all)
  get_filename_component(_name ${_f} NAME)
  # Templates feed configure_file and README.md describes the folder; neither is read at run time.
  if(_name MATCHES "\\.in$" OR _f STREQUAL "README.md" OR _f MATCHES "(^|/)\\.")
    continue()
  endif()
  if(_f MATCHES "^art/")
    _dorvane_fragment(${_f} "${_work}/art.json" art json)
  elseif(_f MATCHES "^(xml|config)/([^/]+)/")
    _dorvane_fragment(${_f} "${_app}/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.xml" xml xml)
  else()
    list(APPEND _pkg_files ${_f})
  endif()
endforeach()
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

# --- joined fragments ----------------------------------------------------------------------------
# Each join runs after the copy, which removes what an earlier build copied and package/ no longer
# holds (a table that has since become a fragment folder); a fragment that changes, comes or goes
# runs its join again. A bad fragment fails the build with a message naming the file.
set(_joined)
set(_joined_art "")
set(_i 0)
foreach(_group IN LISTS _join_groups)
  string(REPLACE "|" ";" _parts "${_group}")
  list(GET _parts 0 _out)
  list(GET _parts 1 _kind)
  file(RELATIVE_PATH _rel_out ${CMAKE_BINARY_DIR} ${_out})
  file(RELATIVE_PATH _rel_pkg ${_app} ${_out})
  if(_kind STREQUAL "xml" AND _rel_pkg IN_LIST _pkg_files)
    message(FATAL_ERROR "package/${_rel_pkg} and the fragment folder beside it both make ${_rel_pkg}; keep one")
  endif()
  add_custom_command(
    OUTPUT ${_out}
    COMMAND dorvane-packjoin --${_kind} --out ${_out} ${_join_${_i}_fragments}
    DEPENDS dorvane-packjoin ${_join_${_i}_fragments} ${_app}/.package-files
    COMMENT "Joining the fragments of ${_rel_out}"
    VERBATIM)
  list(APPEND _joined ${_out})
  if(_kind STREQUAL "art")
    set(_joined_art ${_out})
  endif()
  math(EXPR _i "${_i} + 1")
endforeach()

# The file the generator reads: the joined one when there is a fragment folder,
# else the plain package file (empty when neither exists).
function(_dorvane_input var rel)
  if("${_app}/${rel}" IN_LIST _joined)
    set(${var} ${_app}/${rel} PARENT_SCOPE)
  elseif(EXISTS ${_pkg}/${rel})
    set(${var} ${_pkg}/${rel} PARENT_SCOPE)
  else()
    set(${var} "" PARENT_SCOPE)
  endif()
endfunction()

# --- placeholder pictures --------------------------------------------------------------------
# The generator runs again when it is rebuilt, any package file changes or a join runs: its
# inputs are the joined art list, the start-up texture lists, the layout file and the image table.
set(_art_inputs)
set(_art_deps)
if(_joined_art)
  list(APPEND _art_inputs --art ${_joined_art})
  list(APPEND _art_deps ${_joined_art})
endif()
# The texture lists say where the layout's atlases go; the generator places them after reading
# every input, so the order here does not matter.
if(EXISTS ${_pkg}/config/config.html)
  list(APPEND _art_inputs --config ${_pkg}/config/config.html)
  list(APPEND _art_deps ${_pkg}/config/config.html)
endif()
_dorvane_input(_layout xml/ui3030.xml)
if(_layout)
  list(APPEND _art_inputs --layout ${_layout})
  list(APPEND _art_deps ${_layout})
endif()
# The table's pictures take the sizes the other inputs give; they too are placed after every input.
_dorvane_input(_images config/imagexml.xml)
if(_images)
  list(APPEND _art_inputs --images ${_images})
  list(APPEND _art_deps ${_images})
endif()
set(_art_outputs)
if(_art_inputs)
  add_custom_command(
    OUTPUT ${_app}/.artgen-files ${_work}/art-labels.json
    COMMAND dorvane-artgen --out ${_app} --font ${_font} --manifest ${_app}/.artgen-files
            --labels ${_work}/art-labels.json ${_art_inputs}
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

# Copies a settings file written at configure time into the app dir's config/ folder.
set(_client_config_outputs)
function(_dorvane_copy_config name)
  add_custom_command(
    OUTPUT ${_app}/config/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_app}/config
    COMMAND ${CMAKE_COMMAND} -E copy ${_work}/${name} ${_app}/config/${name}
    DEPENDS ${_work}/${name}
    COMMENT "Writing config/${name}"
    VERBATIM)
  set(_client_config_outputs ${_client_config_outputs} ${_app}/config/${name} PARENT_SCOPE)
endfunction()

if(EXISTS ${_pkg}/config/client.json.in)
  _dorvane_write_client_config(${_pkg}/config/client.json.in ${_work}/client.json)
  _dorvane_copy_config(client.json)
endif()

# --- config/channel.json ---------------------------------------------------------------------
function(_dorvane_write_channel_config template output)
  foreach(_setting APP_ID APP_KEY MERCHANT_ID SERVER_ID CP_ID GAME_ID GAME_NAME NOTIFY_URL)
    set(DORVANE_CHANNEL_${_setting} "${DORVANE_CHANNEL_${_setting}}")
    _dorvane_json_escape(DORVANE_CHANNEL_${_setting})
  endforeach()
  configure_file(${template} ${output} @ONLY)
endfunction()

if(EXISTS ${_pkg}/config/channel.json.in)
  _dorvane_write_channel_config(${_pkg}/config/channel.json.in ${_work}/channel.json)
  _dorvane_copy_config(channel.json)
endif()

add_custom_target(dorvane_appdir ALL
  DEPENDS ${_app}/.package-files ${_joined} ${_art_outputs} ${_font_outputs} ${_client_config_outputs})
