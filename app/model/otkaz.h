#pragma once
// The refusal of a save or a command before it changed anything: what() tells the officer why.
// It is an error of the os::Error family like any other, shown by the handler guard in the
// default error box; no handler catches it to show it itself.
#include "platform/os/errors.h"

namespace app {

class Otkaz : public os::Error {
public:
    using os::Error::Error;
};

}  // namespace app
