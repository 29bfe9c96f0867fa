/*
 * Splits the arguments into positionals and a map of --name value pairs in one pass, and the
 * constructor rejects unknown options, options without a value and a wrong positional count. text,
 * number and wholeNumber then look up a stored value and return the fallback when it is absent.
 * Otherwise they parse the value and check its range, throwing UsageError with the limits written
 * by format or std::to_string.
 */
#include "tools/vsthost/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace zb
{

CommandLine::CommandLine (const std::vector<std::string>& arguments, std::size_t numPositional,
                          std::initializer_list<const char*> knownOptions)
{
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // "-1" is a positional argument (or an option's value), never an option.
        if (argument.size() < 3 || argument.compare (0, 2, "--") != 0)
        {
            // Anything under three characters or not starting with -- is positional, so a lone
            // "--" or "-x" lands here.
            positionals.push_back (argument);
            continue;
        }

        const bool known = std::any_of (knownOptions.begin(), knownOptions.end(),
                                        [&] (const char* name) { return argument == name; });

        if (! known)
            throw UsageError ("unknown option " + argument);

        // The value is simply the next argument, so "--gain --pan" stores "--pan" as the gain's
        // value.
        if (i + 1 >= arguments.size())
            throw UsageError (argument + " needs a value");

        // A repeated option overwrites the earlier one: the last value wins.
        options[argument] = arguments[++i];
    }

    if (positionals.size() < numPositional)
        throw UsageError ("missing arguments");

    // Only the first surplus argument is named in the message.
    if (positionals.size() > numPositional)
        throw UsageError ("unexpected argument " + positionals[numPositional]);
}

std::string CommandLine::text (const std::string& option, const std::string& fallback) const
{
    const auto found = options.find (option);
    return found != options.end() ? found->second : fallback;
}

std::string CommandLine::format (double value)
{
    std::ostringstream text;
    // Ten significant digits in default notation print no trailing zeros: 0.5 as 0.5, 48000 as
    // 48000.
    text.precision (10);
    text << value;
    return text.str();
}

double CommandLine::number (const std::string& option, double fallback, double minimum, double maximum) const
{
    const auto found = options.find (option);

    if (found == options.end())
        return fallback;

    const auto& text = found->second;
    const auto rangeText = [&] { return "a number from " + format (minimum) + " to " + format (maximum); };
    char* end = nullptr;
    // Cleared so that a later ERANGE can only come from this strtod.
    errno = 0;
    const double value = std::strtod (text.c_str(), &end);

    // This rejects empty text, trailing characters as in "1.5x", values outside double's range,
    // and the inf or nan that strtod accepts as text.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || ! std::isfinite (value))
        throw UsageError (option + " must be " + rangeText() + ", not \"" + text + "\"");

    // Both limits are inclusive.
    if (value < minimum || value > maximum)
        throw UsageError (option + " must be " + rangeText() + ", not " + text);

    return value;
}

int CommandLine::wholeNumber (const std::string& option, int fallback, int minimum, int maximum) const
{
    const auto found = options.find (option);

    if (found == options.end())
        return fallback;

    const auto& text = found->second;
    const auto rangeText = [&] { return "a whole number from " + std::to_string (minimum) + " to " + std::to_string (maximum); };
    char* end = nullptr;
    errno = 0;
    // Base 10 only: "0x10" stops at the x and fails the end check, and "2.5" fails at the dot. A
    // long holds the value until the int range check.
    const long value = std::strtol (text.c_str(), &end, 10);

    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
        throw UsageError (option + " must be " + rangeText() + ", not \"" + text + "\"");

    if (value < minimum || value > maximum)
        throw UsageError (option + " must be " + rangeText() + ", not " + text);

    // The range check has already kept the value within int.
    return (int) value;
}

} // namespace zb
