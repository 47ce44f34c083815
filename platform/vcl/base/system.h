// The base of every object of the windowing layer, and its errors.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

class TObject {
public:
    virtual ~TObject() = default;
};

// Every event handler takes the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An error with a message for the person using the program.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A graphics object could not be made or used.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A form description could not be read; the message names the line.
class EFormDescriptionError : public Exception {
public:
    using Exception::Exception;
};
