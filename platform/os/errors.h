#pragma once
// The error types of the platform. Each carries a complete Russian message that a person can act
// on (it names the file or the value); handlers show what() as it stands.
#include <stdexcept>
#include <string>

namespace os {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened for reading (missing, unreadable).
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A file could not be created, written, renamed or deleted.
class IoError : public Error {
public:
    using Error::Error;
};

// A text is not a number or a date.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A file's content does not have the layout it must have.
class FormatError : public Error {
public:
    using Error::Error;
};

// A record, field or list index outside its table or list.
class RangeError : public Error {
public:
    using Error::Error;
};

// The system's error text for errno, in the form used inside messages ("нет такого файла").
std::string describeErrno(int errorNumber);

}  // namespace os
