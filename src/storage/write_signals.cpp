/*
 * Sets two signals to be ignored process-wide, a setting that exec passes on.
 */
#include "storage/write_signals.h"

#include <csignal>

namespace fretix {

void LetWritesFail() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
  sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace fretix
