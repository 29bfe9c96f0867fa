#pragma once

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zb
{

// The arguments of the project's command-line tools: positional arguments and
// "--name value" options. Every value is checked where the tool reads it, so a
// bad one stops the tool with a message naming the option before any work is
// done, instead of producing a file from a nonsense setting.
class CommandLine
{
public:
    // A command line the tool cannot run. Tools print the message with their
    // usage and exit with status 2.
    struct UsageError : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    // A file or plug-in that cannot be used. Tools print the message and exit
    // with status 1.
    struct Failure : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    // Throws UsageError for an option not in knownOptions, an option without
    // a value, or a number of positional arguments other than numPositional.
    CommandLine (const std::vector<std::string>& arguments, std::size_t numPositional,
                 std::initializer_list<const char*> knownOptions);

    const std::string& positional (std::size_t index) const { return positionals.at (index); }
    bool has (const std::string& option) const { return options.count (option) != 0; }

    std::string text (const std::string& option, const std::string& fallback) const;

    // The option's value, which must be a finite number in [minimum, maximum]
    // (a whole one for wholeNumber); the fallback when the option is absent.
    double number (const std::string& option, double fallback, double minimum, double maximum) const;
    int wholeNumber (const std::string& option, int fallback, int minimum, int maximum) const;

    // Shortest decimal text of a limit, for messages: 8000, not 8000.000000.
    static std::string format (double value);

private:
    std::vector<std::string> positionals;
    std::map<std::string, std::string> options;
};

} // namespace zb
