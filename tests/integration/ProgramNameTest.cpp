#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/integration/PluginFixture.h"

// Program names through the plug-in's VST2 entry: UTF-8 both ways, and never
// more than the 24 bytes of a host's name buffer, terminator included, cut
// on a character boundary.
class ProgramNameTest : public PluginFixture
{
protected:
    static constexpr std::size_t hostBuffer = 24;
    static constexpr char canary = '\x5a';

    struct Written
    {
        std::string text;
        bool terminated = false;
        bool canaryIntact = false;
    };

    // A host's 24-byte buffer with canary bytes after it.
    Written callWithHostBuffer (int opcode, int index = 0)
    {
        std::vector<char> buffer (hostBuffer + 40, canary);
        plugin->dispatch (opcode, index, 0, buffer.data());

        Written w;
        const auto end = std::find (buffer.begin(), buffer.begin() + hostBuffer, '\0');
        w.terminated = end != buffer.begin() + hostBuffer;
        w.text.assign (buffer.begin(), end);
        w.canaryIntact = std::all_of (buffer.begin() + hostBuffer, buffer.end(), [] (char c) { return c == canary; });
        return w;
    }

    // Program 0's name bytes in the stored bank as given, with no terminator
    // when they fill the field.
    void storeNameInBank (const std::string& bytes)
    {
        auto bank = plugin->getChunk (false);
        ASSERT_EQ (bank.size(), (std::size_t) bankBytes);
        constexpr std::size_t nameOffset = 4 + 4;   // bank version, record version
        std::memset (bank.data() + nameOffset, 0, 24);
        std::memcpy (bank.data() + nameOffset, bytes.data(), std::min<std::size_t> (bytes.size(), 24));
        plugin->setChunk (false, bank);
    }

    void expectName (const std::string& expected, const std::string& what)
    {
        for (int opcode : { effGetProgramName, effGetProgramNameIndexed })
        {
            const auto w = callWithHostBuffer (opcode, plugin->getProgram());
            EXPECT_TRUE (w.terminated) << what << ", opcode " << opcode;
            EXPECT_TRUE (w.canaryIntact) << what << ", opcode " << opcode << ": written past the host's 24 bytes";
            EXPECT_EQ (w.text, expected) << what << ", opcode " << opcode;
        }
    }
};

TEST_F (ProgramNameTest, NamesTheHostSetsReadBackAsUtf8CutToWholeCharactersIn23Bytes)
{
    const struct
    {
        const char* set;
        const char* readBack;
    } cases[] = {
        { "Gr\xc3\xbc\xc3\x9f" "e", "Gr\xc3\xbc\xc3\x9f" "e" },                 // "Grüße"
        { "\xe5\xb7\xa6\xe3\x81\x8b\xe3\x82\x89\xe5\x8f\xb3", "\xe5\xb7\xa6\xe3\x81\x8b\xe3\x82\x89\xe5\x8f\xb3" },
        { "Exactly twenty-three bb", "Exactly twenty-three bb" },
        { "Twenty-four bytes long!!", "Twenty-four bytes long!" },
        { "A name far longer than any host buffer holds", "A name far longer than " },
        // 22 bytes, then a two-byte character that would end on byte 24.
        { "Twenty-two bytes here \xc3\xa9tage", "Twenty-two bytes here " },
        // 21 bytes, then a four-byte character that would end on byte 25.
        { "Twenty-one bytes here\xf0\x9f\x8e\xb5", "Twenty-one bytes here" },
        // Not UTF-8 (Latin-1): each ill-formed byte reads as U+FFFD.
        { "Gr\xfc\xdf" "e", "Gr\xef\xbf\xbd\xef\xbf\xbd" "e" },
    };

    for (const auto& c : cases)
    {
        plugin->setProgram (3);
        plugin->setProgramName (c.set);
        expectName (c.readBack, c.set);
    }

    EXPECT_EQ (plugin->programName (2), "Hard Left") << "another program keeps its name";
}

TEST_F (ProgramNameTest, NamesFromABankFillingAll24BytesReachTheHostCutTo23)
{
    const struct
    {
        std::string stored;
        const char* readBack;
    } cases[] = {
        { "Twenty-four stored bytes", "Twenty-four stored byte" },
        { "Twenty-two stored byte\xc3\xbc", "Twenty-two stored byte" },
        { std::string ("Short", 5), "Short" },
    };

    for (const auto& c : cases)
    {
        storeNameInBank (c.stored);
        plugin->setProgram (0);
        expectName (c.readBack, c.stored);
    }
}

TEST_F (ProgramNameTest, ProgramIndicesOutsideTheBankWriteNothing)
{
    for (int index : { -1, 16, 1000 })
    {
        std::vector<char> buffer (hostBuffer, canary);
        EXPECT_EQ (plugin->dispatch (effGetProgramNameIndexed, index, 0, buffer.data()), 0) << index;
        EXPECT_TRUE (std::all_of (buffer.begin(), buffer.end(), [] (char c) { return c == canary; })) << index;
    }
}

// Parameter names, labels and texts go through JUCE's wrapper, which allows
// them more; every one of the plug-in's fits the host's 24 bytes as well.
TEST_F (ProgramNameTest, EveryParameterNameLabelAndTextFitsIn24Bytes)
{
    for (int i = 0; i < plugin->numParameters(); ++i)
    {
        for (int opcode : { effGetParamName, effGetParamLabel, effGetParamDisplay })
        {
            const auto w = callWithHostBuffer (opcode, i);
            ASSERT_TRUE (w.terminated && w.canaryIntact) << "parameter " << i << ", opcode " << opcode;
        }
    }
}
