#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Base of every error the host and the game raise on purpose.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An argument was invalid; carries the name of the parameter.
class ArgumentError : public Error {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : Error(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          message_(message), paramName_(std::move(paramName)) {}

    /// The message without the parameter suffix.
    const std::string& Message() const { return message_; }
    /// Name of the offending parameter.
    const std::string& ParamName() const { return paramName_; }

private:
    std::string message_;
    std::string paramName_;
};

/// A required argument was null or empty.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, std::move(paramName)) {}
};

/// An argument lay outside the range the operation accepts.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// A text did not have the expected form.
class FormatError : public Error {
public:
    using Error::Error;
};

/// A value did not fit the type it was converted to.
class OverflowError : public Error {
public:
    using Error::Error;
};

/// An index lay outside a collection.
class OutOfRangeError : public Error {
public:
    using Error::Error;
};

/// A key was not present in a map.
class KeyNotFoundError : public Error {
public:
    using Error::Error;
};

/// Something that must exist was empty.
class NullReferenceError : public Error {
public:
    using Error::Error;
};

/// A division by zero.
class DivideByZeroError : public Error {
public:
    DivideByZeroError() : Error("Attempted to divide by zero.") {}
    using Error::Error;
};

/// An operation was called in a state that does not allow it.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// An operation the type does not support.
class NotSupportedError : public Error {
public:
    using Error::Error;
};

/// A file or store could not be read or written.
class IoError : public Error {
public:
    using Error::Error;
};

} // namespace engine
