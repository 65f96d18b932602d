# Run by `cmake --install` (and so by cpack), with PELMORA_SENTENCES (the
# sample), PELMORA_LIB_DIR (the program's folder under the prefix),
# PELMORA_SYSCONFDIR (as configured) and PELMORA_LINK_DIR (a folder of the
# build to make the link in). Installs the sample as pelmora/default.dat in
# the configuration folder that GNUInstallDirs gives the prefix of this
# install, and default.dat in the program's folder as a link to it.
block(PROPAGATE CMAKE_INSTALL_MANIFEST_FILES)
  # GNUInstallDirs would guess the library folder from a compiler, which an
  # install script has none of; nothing here uses it.
  set(CMAKE_INSTALL_LIBDIR lib)
  set(CMAKE_INSTALL_SYSCONFDIR "${PELMORA_SYSCONFDIR}")
  include(GNUInstallDirs)
  set(config_dir "${CMAKE_INSTALL_FULL_SYSCONFDIR}/pelmora")
  set(link_dir "${CMAKE_INSTALL_PREFIX}/${PELMORA_LIB_DIR}")

  # The sentences there are their author's: an install over an earlier one
  # keeps them, as dpkg keeps an edited conffile.
  set(installed "$ENV{DESTDIR}${config_dir}/default.dat")
  if(EXISTS "${installed}")
    message(STATUS "Kept: ${installed}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
  else()
    file(INSTALL "${PELMORA_SENTENCES}" DESTINATION "${config_dir}")
  endif()

  # Relative within one top-level folder (/usr/local/lib to /usr/local/etc),
  # so that a DESTDIR or a moved prefix keeps working; absolute from one
  # top-level folder into another (/usr/lib to /etc), as Debian's policy asks,
  # since a relative path across them breaks where one is a link (/lib to
  # usr/lib).
  string(REGEX MATCH "^/[^/]*" link_top "${link_dir}")
  string(REGEX MATCH "^/[^/]*" config_top "${config_dir}")
  if(link_top STREQUAL config_top)
    file(RELATIVE_PATH target "${link_dir}" "${config_dir}/default.dat")
  else()
    set(target "${config_dir}/default.dat")
  endif()
  file(MAKE_DIRECTORY "${PELMORA_LINK_DIR}")
  file(CREATE_LINK "${target}" "${PELMORA_LINK_DIR}/default.dat" SYMBOLIC)
  file(INSTALL "${PELMORA_LINK_DIR}/default.dat" DESTINATION "${link_dir}")
endblock()
