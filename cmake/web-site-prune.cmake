# Removes from the site folder (DIR) every file that this build does not make
# (FILES, a list of names), so that a folder built over an older build holds
# only what a host should serve: no script of an earlier page left beside it.
file(GLOB present RELATIVE ${DIR} ${DIR}/*)
foreach(name IN LISTS present)
  list(FIND FILES ${name} made)
  if(made EQUAL -1 AND NOT IS_DIRECTORY ${DIR}/${name})
    file(REMOVE ${DIR}/${name})
    message(STATUS "Removed ${name}, which this build no longer makes")
  endif()
endforeach()
