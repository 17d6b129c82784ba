#pragma once
// Errors of the document layer; each message names the document and what is missing.
#include "platform/os/errors.h"

namespace office {

// A table, row or cell that the document does not have, or a table operation that the table's
// structure does not allow.
class TableError : public os::RangeError {
public:
    using os::RangeError::RangeError;
};

// The saved document could not be shown: no program to show it could be started. The message is
// the one the user sees ("Word не найден"); the document stays saved.
class ViewerError : public os::Error {
public:
    using os::Error::Error;
};

}  // namespace office
