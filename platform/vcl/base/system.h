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

// Memory ran out for something the program needed: `forWhat` says what,
// as in "for a picture of 150 x 150 pixels". The program ends on it with
// one line rather than show it (life/lack_of_memory.h).
class EOutOfMemory : public Exception {
public:
    explicit EOutOfMemory(const std::string& forWhat) : Exception("Not enough memory " + forWhat + "."), forWhat_(forWhat) {}
    const std::string& ForWhat() const { return forWhat_; }

private:
    std::string forWhat_;
};

// A form description could not be read; the message names the line.
class EFormDescriptionError : public Exception {
public:
    using Exception::Exception;
};
