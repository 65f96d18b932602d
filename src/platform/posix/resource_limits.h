// Whether the process may open what Qt needs to start. Qt does not survive
// running short while it starts: it waits for ever on a thread it could not
// create, and GLib aborts when it cannot open a descriptor.
#pragma once

#include <string>

namespace pelmora {

// Why the limits set on the process (ulimit -n, ulimit -v) leave too little
// for Qt, in a phrase for the player; empty when they leave enough.
std::u16string QtResourceShortage();

}  // namespace pelmora
