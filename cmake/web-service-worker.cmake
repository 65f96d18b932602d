# Writes the service worker (SOURCE to OUTPUT) with the files it keeps
# (FILES, in DIR), each with the SHA-256 of its content, and a build name
# taken from them all.
set(content "")
set(list "")
foreach(name ${FILES})
  file(SHA256 ${DIR}/${name} hash)
  string(APPEND content "${name} ${hash}\n")
  string(APPEND list "\n  '${name}': '${hash}',")
endforeach()
string(SHA256 build "${content}")
string(SUBSTRING "${build}" 0 16 PELMORA_BUILD)
set(PELMORA_SHELL_FILES "${list}\n")
configure_file(${SOURCE} ${OUTPUT} @ONLY)
