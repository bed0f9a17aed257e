#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A failure the user is told about; what() is the whole message. The store
// throws it, and so does anything else that reads or makes a phone book;
// start-up and the windows show it.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A file as the messages name it: its absolute path in double quotes.
std::string quoted(const std::filesystem::path &path);

// Ends every message about a file that was refused and not changed.
inline constexpr const char *LeftAsItIs = " It was left as it is.";
