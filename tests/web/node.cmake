# The test programs of the browser's build run under node, not in a page:
# node reads the .wasm from disk only without its own fetch, and NODERAWFS
# gives them the real file system, where the tests write and read their
# sentence files by path.
find_program(PELMORA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELMORA_NODE} --no-experimental-fetch)
# GoogleTest handles exceptions as the program does.
target_compile_options(gtest PRIVATE -fwasm-exceptions)
target_compile_options(gtest_main PRIVATE -fwasm-exceptions)
add_link_options(-fwasm-exceptions -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
