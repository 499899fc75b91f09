# linkdesk_icon_resources(target qrc): adds a resource file of SVG pictures to a target. Qt's SVG
# module is not part of the Windows build, so there every picture is rendered to a PNG at build time
# (rsvg-convert) and the target gets a resource file of those under the same names. The names have
# no suffix, so Qt tells the format by the content.
set(LINKDESK_ICON_PIXELS 64)

function(linkdesk_icon_resources target qrc)
  get_filename_component(_qrc_path ${qrc} ABSOLUTE)
  if(NOT WIN32)
    target_sources(${target} PRIVATE ${_qrc_path})
    return()
  endif()
  find_program(LINKDESK_RSVG_CONVERT rsvg-convert REQUIRED)
  get_filename_component(_qrc_dir ${_qrc_path} DIRECTORY)
  get_filename_component(_qrc_name ${_qrc_path} NAME_WE)
  set(_out_dir ${CMAKE_CURRENT_BINARY_DIR}/${_qrc_name}_png)
  file(READ ${_qrc_path} _qrc_text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_qrc_path})
  string(REGEX MATCHALL "<file alias=\"[^\"]+\">[^<]+\\.svg</file>" _entries "${_qrc_text}")
  set(_pngs)
  set(_png_qrc_text "${_qrc_text}")
  foreach(_entry IN LISTS _entries)
    string(REGEX REPLACE "<file alias=\"([^\"]+)\">([^<]+)</file>" "\\1;\\2" _parts "${_entry}")
    list(GET _parts 0 _alias)
    list(GET _parts 1 _svg)
    get_filename_component(_svg_path ${_svg} ABSOLUTE BASE_DIR ${_qrc_dir})
    set(_png ${_out_dir}/${_alias}.png)
    add_custom_command(OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_out_dir}
      COMMAND ${LINKDESK_RSVG_CONVERT} --width ${LINKDESK_ICON_PIXELS}
              --height ${LINKDESK_ICON_PIXELS} --output ${_png} ${_svg_path}
      DEPENDS ${_svg_path} VERBATIM)
    list(APPEND _pngs ${_png})
    string(REPLACE "${_entry}" "<file alias=\"${_alias}\">${_png}</file>" _png_qrc_text
           "${_png_qrc_text}")
  endforeach()
  set(_png_qrc ${_out_dir}/${_qrc_name}.qrc)
  file(CONFIGURE OUTPUT ${_png_qrc} CONTENT "${_png_qrc_text}")
  # The renderings are made by a target of this folder, which may not be the target's own.
  add_custom_target(${target}_${_qrc_name}_png DEPENDS ${_pngs})
  add_dependencies(${target} ${target}_${_qrc_name}_png)
  target_sources(${target} PRIVATE ${_png_qrc})
endfunction()
