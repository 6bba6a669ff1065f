// Qt's messages while the window system starts, held back for as long as a HeldMessages lives.
#pragma once

namespace veltaro::app {

// When the window system cannot start, the first line says in Russian what that means, Qt's
// own account follows for whoever maintains the machine, and the program ends. When it does
// start, the messages are passed on unchanged once the HeldMessages is destroyed.
class HeldMessages {
 public:
  HeldMessages();
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
};

}  // namespace veltaro::app
