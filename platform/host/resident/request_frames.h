// The resident side's reading of the request frames a connection sent (the
// protocol is in interrupt_wire.h), apart from the socket, so that any bytes
// can be given to it.
#pragma once

#include "platform/resident.h"

#include <string>

namespace platform::host {

// Answers the whole request frames at the start of in, in order, each reply
// appended to out, and takes them out of in; an unfinished frame stays for
// more bytes; answered tells whether any was. A frame with a wrong magic, an
// unknown or reply type or a length that does not fit its type sets broken
// (the connection is to be closed; in is left as it is). True when a frame
// asked to unload and the caller on fd (the connection's socket; -1 for
// none) is still there: the frames after it are not read.
bool AnswerRequestFrames(std::string& in, std::string& out, bool& broken, bool& answered, int fd,
                         const ResidentImage& image, const ResidentHandler& handler);

} // namespace platform::host
