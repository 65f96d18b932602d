# The test programs of the browser's build run under node, not in a page:
# node reads the .wasm from disk only without its own fetch, and NODERAWFS
# gives them the real file system, where the tests write and read their
# sentence files by path.
find_program(PELMORA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELMORA_NODE} --no-experimental-fetch)
# The tests throw and catch (a fake platform's end, say), unlike the program.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
# What the page gives the program, from the page's own script where node can run it.
add_link_options(--pre-js ${PROJECT_SOURCE_DIR}/web/program.js --js-library ${CMAKE_CURRENT_LIST_DIR}/page_imports_node.js)
