# Writes the service worker (SOURCE to OUTPUT) with the list of the files it
# keeps (FILES, in DIR) and a build name taken from their content.
set(content "")
set(list "'./'")
foreach(name ${FILES})
  file(SHA256 ${DIR}/${name} hash)
  string(APPEND content "${name} ${hash}\n")
  string(APPEND list ", '${name}'")
endforeach()
string(SHA256 build "${content}")
string(SUBSTRING "${build}" 0 16 PELMORA_BUILD)
set(PELMORA_SHELL_FILES "${list}")
configure_file(${SOURCE} ${OUTPUT} @ONLY)
