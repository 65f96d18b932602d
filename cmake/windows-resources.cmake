# The Windows program's resources: its icon, made here from data/pelmora.svg,
# its version information and its application manifest.
#   pelmora_windows_resources(<target>)
# sets PELMORA_ICON to the icon file, for the setup program.

enable_language(RC)  # windres
find_program(PELMORA_RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
find_program(PELMORA_ICOTOOL icotool REQUIRED)            # icoutils

# The sizes Windows asks for at 100 to 200 percent scale: small icons (16-32),
# the desktop and Explorer's views (32-64), and the largest view (256).
set(PELMORA_ICON_SIZES 16 20 24 32 40 48 64 256)

function(pelmora_windows_resources target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows-resources)
  set(svg ${PROJECT_SOURCE_DIR}/data/pelmora.svg)
  set(PELMORA_ICON ${dir}/pelmora.ico)
  set(PELMORA_ICON ${PELMORA_ICON} PARENT_SCOPE)
  set(PELMORA_MANIFEST ${dir}/pelmora.manifest)

  set(render)
  set(images)
  foreach(size IN LISTS PELMORA_ICON_SIZES)
    list(APPEND render COMMAND ${PELMORA_RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/icon-${size}.png ${svg})
    # The 256 px image stays PNG inside the icon, as Windows expects at that size.
    if(size EQUAL 256)
      list(APPEND images -r)
    endif()
    list(APPEND images ${dir}/icon-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${PELMORA_ICON}
    ${render}
    COMMAND ${PELMORA_ICOTOOL} -c -o ${PELMORA_ICON} ${images}
    DEPENDS ${svg}
    COMMENT "Making the program's icon from pelmora.svg"
    VERBATIM)

  set(version ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} 0)
  list(JOIN version , PELMORA_VERSION_COMMAS)
  list(JOIN version . PELMORA_VERSION_DOTS)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/pelmora.manifest.in ${PELMORA_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/data/windows/pelmora.rc.in ${dir}/pelmora.rc @ONLY)

  # The icon as a source too, so the target runs the command that makes it.
  target_sources(${target} PRIVATE ${dir}/pelmora.rc ${PELMORA_ICON})
  set_source_files_properties(${dir}/pelmora.rc PROPERTIES OBJECT_DEPENDS "${PELMORA_ICON};${PELMORA_MANIFEST}")
endfunction()
