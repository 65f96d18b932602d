// Whether the process may open what Qt needs to start. Qt does not survive
// running short while it starts: it waits for ever on a thread it could not
// create, and GLib aborts when it cannot open a descriptor.
#pragma once

#include <string>

namespace pelmora {

// Why the limits set on the process (ulimit -n, ulimit -v, ulimit -u) leave
// too little for Qt, in a phrase for the player; empty when they leave enough.
std::u16string QtResourceShortage();

// Whether this many threads can run at once, each with the usual stack; the
// threads have ended when it returns.
bool ThreadsStart(int count);

}  // namespace pelmora
