# gi_add_resources(<target>): embeds the icon, manifest, version information and background
# pictures (assets/resources.rc) into a Windows executable target, and lets its sources
# include "ResourceIds.h". Does nothing on other platforms. The resource compiler is windres,
# set by the toolchain files in cmake/.
if(WIN32)
  enable_language(RC)
endif()

# The version resource's numbers come from the project version, through a generated header.
set(GI_GENERATED_ASSETS_DIR "${CMAKE_BINARY_DIR}/generated/assets")
configure_file("${CMAKE_CURRENT_LIST_DIR}/Version.h.in" "${GI_GENERATED_ASSETS_DIR}/GryvelVersion.h" @ONLY)

function(gi_add_resources target)
  if(NOT WIN32)
    return()
  endif()
  set(dir "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  set(rc "${dir}/resources.rc")
  target_sources(${target} PRIVATE "${rc}")
  target_include_directories(${target} PRIVATE "${dir}" "${GI_GENERATED_ASSETS_DIR}")
  # Rebuild the resource object when a picture changes, not only when the .rc does.
  file(GLOB art CONFIGURE_DEPENDS "${dir}/*.bmp" "${dir}/*.ico" "${dir}/*.manifest")
  set_property(SOURCE "${rc}" TARGET_DIRECTORY ${target} APPEND PROPERTY
               OBJECT_DEPENDS ${art} "${dir}/ResourceIds.h" "${GI_GENERATED_ASSETS_DIR}/GryvelVersion.h")
endfunction()
