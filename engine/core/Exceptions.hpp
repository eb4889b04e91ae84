#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// The failures the game reports by name: an argument outside its range (carrying the
// parameter's name and the value), a missing key, a missing object, an invalid operation.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException(std::string paramName, std::string actualValue,
                                const std::string& message = {})
        : std::out_of_range(Compose(paramName, actualValue, message)),
          paramName_(std::move(paramName)),
          actualValue_(std::move(actualValue)) {}

    const std::string& ParamName() const { return paramName_; }
    const std::string& ActualValue() const { return actualValue_; }

private:
    static std::string Compose(const std::string& param, const std::string& value,
                               const std::string& message) {
        std::string text =
            message.empty() ? "Specified argument was out of the range of valid values." : message;
        text += " (Parameter '" + param + "')";
        text += "\nActual value was " + value + ".";
        return text;
    }

    std::string paramName_;
    std::string actualValue_;
};

class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary.") {}
};

class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')") {}
};

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

class NullReferenceException : public std::logic_error {
public:
    explicit NullReferenceException(const std::string& what)
        : std::logic_error("Object reference not set to an instance of an object: " + what) {}
};

// A stream or text that cannot be read back into the object it should hold (the binary
// formatter's framing, the saved progress's JSON).
class SerializationException : public std::runtime_error {
public:
    explicit SerializationException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
