#include <filesystem>
#include <fstream>

#include "tests/integration/ToolProcess.h"
#include "tests/integration/window/EditorWindowFixture.h"

using EditorWindowTest = EditorWindowFixture;

TEST_F (EditorWindowTest, OpensAtTheEditorSizeAndPaintsAllOfIt)
{
    openEditor();

    const auto reported = host->reportedRect();
    EXPECT_EQ (reported.x, 0);
    EXPECT_EQ (reported.y, 0);
    EXPECT_EQ (reported.width, editorWidth);
    EXPECT_EQ (reported.height, editorHeight);

    // The real windows: the host's, and the plug-in's inside it.
    const auto window = host->hostWindow();
    EXPECT_EQ (window.width, editorWidth);
    EXPECT_EQ (window.height, editorHeight);
    const auto inside = host->pluginWindows();
    ASSERT_EQ (inside.size(), 1u);
    EXPECT_EQ (inside[0].x, 0);
    EXPECT_EQ (inside[0].y, 0);
    EXPECT_EQ (inside[0].width, editorWidth);
    EXPECT_EQ (inside[0].height, editorHeight);

    // No pixel of the host's background shows through.
    EXPECT_GE (host->secondsToFirstPaint(), 0.0);
    const auto shot = screenshot();
    ASSERT_EQ (shot.width, editorWidth);
    ASSERT_EQ (shot.height, editorHeight);
    const auto unpainted = std::count (shot.pixels.begin(), shot.pixels.end(), zb::EditorHost::background);
    EXPECT_EQ (unpainted, 0);
}

TEST_F (EditorWindowTest, OpensAndCloses200TimesWhileAudioAndAutomationRun)
{
    // An automation lane on the parameters the editor shows most: the used
    // and the visible wave, Mix, the speed type and a point of wave 1.
    automateEveryBlock ([] (zb::VstPlugin& p, std::int64_t block)
    {
        const float ramp = (float) (block % 64) / 63.0f;
        p.setParameter (16, ramp);
        p.setParameter (1, (float) (block % 10) / 10.0f);
        p.setParameter (2, (float) ((block / 3) % 10) / 10.0f);
        p.setParameter (4, (float) (block % 7) / 7.0f);
        p.setParameter (25, 1.0f - ramp);
    });

    long heldAfterWarmUp = 0;
    const auto blocksAtStart = audio->blocks();

    for (int cycle = 0; cycle < 200; ++cycle)
    {
        std::string error;
        ASSERT_TRUE (host->open (error)) << "cycle " << cycle << ": " << error;
        ASSERT_TRUE (host->waitIdles (2)) << "cycle " << cycle;

        if (cycle % 10 == 5)
            setProgram (cycle % 16);

        closeEditor();

        // Caches (fonts, images, the X connection's buffers) fill in the first opens.
        if (cycle == 19)
            heldAfterWarmUp = heldKilobytes();
    }

    const long heldAtEnd = heldKilobytes();
    ASSERT_GT (heldAfterWarmUp, 0);

    // 180 opens: a leak of one editor-sized image per open would be 240 MB,
    // one of a few kilobytes per open (a set of controls) a megabyte. The
    // editor as it stands grows the process by well under 1 kB per open.
    EXPECT_LT (heldAtEnd - heldAfterWarmUp, 1024) << "kB grown over 180 opens and closes";

    // Audio never waited for the editor.
    EXPECT_GT (audio->blocks() - blocksAtStart, 100);
    automateEveryBlock (nullptr);
    waitForFreshAudio (0.0);
    const auto out = recentAudio();

    for (const auto& channel : out.channels)
        for (float v : channel)
            ASSERT_TRUE (std::isfinite (v));
}

TEST_F (EditorWindowTest, HostAutomationAndProgramChangesReachThePluginWhileOpen)
{
    openEditor();
    ASSERT_TRUE (pans (recentAudio())) << "program 0 pans a constant input";

    automate (16, 0.25f);
    EXPECT_FLOAT_EQ (parameter (16), 0.25f);

    // "Mix" at 0 lets the input through unpanned.
    automate (16, 0.0f);
    waitForFreshAudio();
    const auto dry = recentAudio();
    EXPECT_FALSE (pans (dry));
    EXPECT_NEAR (dry.channels[0].back(), inputLevel, 1e-5f);
    EXPECT_NEAR (dry.channels[1].back(), inputLevel, 1e-5f);

    setProgram (5);
    EXPECT_EQ (plugin->getProgram(), 5);
    EXPECT_EQ (plugin->programName (5), "Swoosh");
    EXPECT_FLOAT_EQ (parameter (16), 1.0f) << "the program's own Mix";
    waitTicks();
    EXPECT_TRUE (host->isOpen());
}

TEST_F (EditorWindowTest, ThePointerMovesClicksAndDragsOverTheEditorsWindow)
{
    openEditor();

    const struct { int x, y; } points[] = { { 0, 0 }, { 319, 338 }, { editorWidth - 1, editorHeight - 1 } };

    for (const auto& p : points)
    {
        host->movePointer (p.x, p.y);
        const auto at = host->pointer();
        EXPECT_EQ (at.x, p.x);
        EXPECT_EQ (at.y, p.y);
        EXPECT_TRUE (at.overPluginWindow) << p.x << ", " << p.y;
    }

    // A click and a drag leave no button held for the next step of a test.
    click (editorWidth / 2, editorHeight / 2);
    EXPECT_FALSE (host->pointer().buttonHeld);
    drag (10, 10, editorWidth - 10, editorHeight - 10);
    const auto end = host->pointer();
    EXPECT_EQ (end.x, editorWidth - 10);
    EXPECT_EQ (end.y, editorHeight - 10);
    EXPECT_FALSE (end.buttonHeld);
    EXPECT_TRUE (host->isOpen());
}

TEST_F (EditorWindowTest, TheHostsEditorModeWritesAScreenshot)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tolvane-shot-" + std::to_string (getpid()));
    std::filesystem::create_directories (folder);
    const auto png = (folder / "editor.png").string();

    const auto run = ToolProcess::run (TOLVANE_HOST_PATH, { "editor", TOLVANE_VST_PATH, "--seconds", "0.2", "--screenshot", png });
    EXPECT_EQ (run.status, 0) << run.err;
    EXPECT_NE (run.out.find ("screenshot: " + png), std::string::npos) << run.out;

    // A PNG's first chunk is its header: width and height, big-endian, at bytes 16 and 20.
    std::ifstream file (png, std::ios::binary);
    std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
    ASSERT_GE (bytes.size(), 24u);
    EXPECT_EQ (std::string (bytes.begin() + 1, bytes.begin() + 4), "PNG");
    const auto bigEndian = [&] (std::size_t at) { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
    EXPECT_EQ (bigEndian (16), editorWidth);
    EXPECT_EQ (bigEndian (20), editorHeight);

    const auto badProgram = ToolProcess::run (TOLVANE_HOST_PATH, { "editor", TOLVANE_VST_PATH, "--program", "16", "--screenshot", png + "2" });
    EXPECT_EQ (badProgram.status, 2);
    EXPECT_NE (badProgram.err.find ("--program must be a whole number from 0 to 15, not 16"), std::string::npos) << badProgram.err;
    EXPECT_FALSE (std::filesystem::exists (png + "2"));

    const auto unwritable = ToolProcess::run (TOLVANE_HOST_PATH, { "editor", TOLVANE_VST_PATH, "--seconds", "0", "--screenshot", (folder / "no" / "x.png").string() });
    EXPECT_EQ (unwritable.status, 1);
    EXPECT_NE (unwritable.err.find ("cannot write"), std::string::npos) << unwritable.err;

    std::filesystem::remove_all (folder);
}

TEST_F (EditorWindowTest, StaysOpenWhileTheHostStopsAndRestartsAudioAtOtherRatesAndBlockSizes)
{
    // The editor opens while no audio runs, as a host shows a plug-in it has
    // not started yet.
    audio.reset();
    host->call ([&] { plugin->suspend(); });
    openEditor();
    EXPECT_TRUE (host->isOpen());

    // Then the host starts and restarts audio from its GUI thread, as it does
    // when the user changes the audio settings: odd and one-frame blocks run
    // back to back, so the oscilloscope tells the editor of new data
    // hundreds of thousands of times a second.
    struct Setting
    {
        double sampleRate;
        int blockSize;
        bool realTime;
    };

    const Setting settings[] = { { 96000.0, 4096, true }, { 22050.0, 7, false }, { 48000.0, 1, false }, { 44100.0, 512, true } };

    for (const auto& s : settings)
    {
        SCOPED_TRACE (std::to_string (s.sampleRate) + " Hz, " + std::to_string (s.blockSize) + " frames");

        zb::AudioThread::Options options;
        options.sampleRate = s.sampleRate;
        options.blockSize = s.blockSize;
        options.realTime = s.realTime;
        options.inputLevel = inputLevel;

        host->call ([&]
        {
            audio.reset();
            plugin->suspend();
            audio = std::make_unique<zb::AudioThread> (*plugin, options);
            audio->start();
        });

        // The editor's message thread keeps up, and the audio is whole.
        waitTicks (10);
        waitForFreshAudio (0.0);
        waitTicks (2);
        EXPECT_TRUE (host->isOpen());

        const auto out = recentAudio();
        ASSERT_GT (out.numSamples(), 0);

        for (const auto& channel : out.channels)
            for (float v : channel)
                ASSERT_TRUE (std::isfinite (v));

        EXPECT_TRUE (pans (out));
    }

    closeEditor();
}
