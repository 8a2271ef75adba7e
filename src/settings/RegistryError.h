#pragma once

#include <stdexcept>
#include <string>

// Raised by the store's strict operations: a value of the wrong type or missing, a write to a
// store that may only be read. Every operation of the program catches it at its own boundary.
class RegistryError : public std::runtime_error
{
public:
    explicit RegistryError(const std::string &what) : std::runtime_error(what) {}
};
