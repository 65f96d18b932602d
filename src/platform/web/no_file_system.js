// The program is built without emscripten's file system: the page hands it
// the one file it reads (page_file.cpp). Asking whether a path is a symbolic
// link, as a notice about a missing file does, then finds none, where
// emscripten's own readlink would call a helper left out of such a build.
mergeInto(LibraryManager.library, {
  __syscall_readlink: function(path, buf, bufsize) {
    return -{{{ cDefine('ENOENT') }}};
  },
});
