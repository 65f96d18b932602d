# The Debian package (cpack -G DEB): the program installed under /usr as
# posix.cmake lays it out, with its dependencies and the sentences as a
# conffile.
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_CONTACT "${PELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese sentence quiz: guess the hidden character")
set(CPACK_PACKAGE_DESCRIPTION "\
Each start of ペルモラ draws a sentence at random, hides one of its characters
behind a circle and asks which character is missing. The quiz tells whether
the answer is right, shows the whole sentence and ends: one sentence per start.

On a desktop the quiz opens windows; without a display it plays in the
terminal. The sentences come from a file in code page 932 (Shift-JIS), UTF-8
or UTF-16, which the player can replace with sentences of their own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A program for learning Japanese, in /usr/bin like the others (see README).
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time, so no library dependency names them: the window-system
# plugins and a font with Japanese characters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk | fonts-ipafont-gothic | fonts-vlgothic")
# Japanese button texts, and windows on a Wayland desktop without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
# The package installs under /usr with DESTDIR, so that the install finds /etc
# as the configuration folder of /usr, and marks the sentences there as a
# conffile: dpkg keeps an edited file on upgrade and reinstall and removes it
# only on purge.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
block()
  set(CMAKE_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
  GNUInstallDirs_get_absolute_install_dir(sysconfdir CMAKE_INSTALL_SYSCONFDIR SYSCONFDIR)
  file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "${sysconfdir}/pelmora/default.dat\n")
endblock()
# preinst moves sentences edited beside the program, before they were a conffile.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles ${PROJECT_SOURCE_DIR}/data/debian/preinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
