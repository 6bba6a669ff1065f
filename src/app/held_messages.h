// Qt's messages while the window system starts, held back for as long as a HeldMessages lives.
#pragma once

namespace veltaro::app {

// When the window system cannot start, the first line says in Russian what that means, Qt's
// own account follows for whoever maintains the machine, and the program ends. When it does
// start, the messages are passed on unchanged once the HeldMessages is destroyed. `argv` is the
// application's: a window system named there (-platform) or in QT_QPA_PLATFORM is the one the
// message names, since that, not a missing session, is then what failed.
class HeldMessages {
 public:
  HeldMessages(int argc, const char* const* argv);
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
};

}  // namespace veltaro::app
