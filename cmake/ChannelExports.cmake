# Programs that may load the VST library export the audio layer's channel calls, which the library
# binds from the loading process by name. Only these calls are exported, and they are linked in
# even where the program itself never calls them.
set(LINKDESK_CHANNEL_CALLS
  BASS_ChannelGetInfo BASS_ChannelRemoveDSP BASS_ChannelSetDSP BASS_StreamPutData)

set(_list "{\n")
foreach(_call IN LISTS LINKDESK_CHANNEL_CALLS)
  string(APPEND _list "  ${_call};\n")
endforeach()
string(APPEND _list "};\n")
file(WRITE ${PROJECT_BINARY_DIR}/channel_calls.dynlist "${_list}")

function(linkdesk_export_channel_calls target)
  foreach(_call IN LISTS LINKDESK_CHANNEL_CALLS)
    target_link_options(${target} PRIVATE "LINKER:--undefined=${_call}")
  endforeach()
  target_link_options(${target} PRIVATE
    "LINKER:--dynamic-list=${PROJECT_BINARY_DIR}/channel_calls.dynlist")
endfunction()

# A test or benchmark program that loads the VST library from the build's program folder: it is
# told that folder, exports the channel calls and is built after the library and its helpers.
function(linkdesk_uses_built_vst_library target)
  target_compile_definitions(${target} PRIVATE
    LINKDESK_PROGRAM_FOLDER="$<TARGET_FILE_DIR:bass_vst>")
  linkdesk_export_channel_calls(${target})
  add_dependencies(${target} bass_vst vst-probe vst-host)
endfunction()
