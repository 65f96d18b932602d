// The least an emscripten module can be: one function the page calls once
// the module is instantiated, against which our module's own cost shows.
#include <emscripten.h>

EMSCRIPTEN_KEEPALIVE int minimal_answer(void) { return 42; }
