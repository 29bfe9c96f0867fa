#include <chrono>
#include <set>
#include <thread>

#include "tests/integration/window/EditorWindowFixture.h"

// The product editor in a real window, used as a user and a host use it.
class ProductEditorWindowTest : public EditorWindowFixture
{
protected:
    enum Index
    {
        usedWave = 1,
        speedType = 4,
        mix = 16
    };

    struct Area
    {
        int x, y, w, h;
    };

    // Faces of the controls, in editor pixels (where their texts are drawn).
    static constexpr Area usedWaveText { 366 + 3, 27 + 2, 45, 11 };
    static constexpr Area speedTypeText { 366 + 3, 47 + 2, 70, 11 };
    static constexpr Area loopLengthText { 366 + 3, 67 + 2, 70, 11 };
    // Right of the Loop Length menu, which the knob unit's box overlaps.
    static constexpr Area speedValueText { 450, 26 + 47, 43, 10 };
    static constexpr Area mixText { 373, 177, 40, 16 };

    // The waveform view and where its line runs for a flat wave in the
    // centre: pan 0.5 is the view's x 7 + 0.5 * 267, its period from y 72
    // to 564 at the default zoom.
    static constexpr Area waveView { 29, 12, 281, 636 };
    static constexpr int centreX = 29 + 140;
    static constexpr int periodTop = 12 + 72;
    static constexpr int periodBottom = 12 + 564;

    // The waveform line's colour, allowing for its antialiased edges.
    static bool isLine (std::uint32_t p)
    {
        const int r = (int) ((p >> 16) & 0xff), g = (int) ((p >> 8) & 0xff), b = (int) (p & 0xff);
        return std::abs (r - 0xd2) < 24 && std::abs (g - 0xb4) < 24 && std::abs (b - 0x67) < 24;
    }

    static int brightness (std::uint32_t p)
    {
        return std::max ({ (int) ((p >> 16) & 0xff), (int) ((p >> 8) & 0xff), (int) (p & 0xff) });
    }

    static int brightest (const zb::Screenshot& shot, Area a)
    {
        int most = 0;

        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x)
                most = std::max (most, brightness (shot.pixel (x, y)));

        return most;
    }

    static std::vector<std::uint32_t> pixelsOf (const zb::Screenshot& shot, Area a)
    {
        std::vector<std::uint32_t> out;

        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x)
                out.push_back (shot.pixel (x, y));

        return out;
    }

    // Where the waveform's line is drawn, as a set of pixel positions.
    static std::set<int> linePixels (const zb::Screenshot& shot)
    {
        std::set<int> out;

        for (int y = waveView.y; y < waveView.y + waveView.h; ++y)
            for (int x = waveView.x; x < waveView.x + waveView.w; ++x)
                if (isLine (shot.pixel (x, y)))
                    out.insert (y * editorWidth + x);

        return out;
    }

    static std::size_t differing (const std::set<int>& a, const std::set<int>& b)
    {
        std::vector<int> diff;
        std::set_symmetric_difference (a.begin(), a.end(), b.begin(), b.end(), std::back_inserter (diff));
        return diff.size();
    }

    // Rows of the period where the line stands on the view's centre: nearly
    // all of them for a flat wave, a few where another wave crosses it.
    static int onCentre (const zb::Screenshot& shot)
    {
        int count = 0;

        for (int y = periodTop; y < periodBottom; ++y)
            if (isLine (shot.pixel (centreX - 1, y)) || isLine (shot.pixel (centreX, y)) || isLine (shot.pixel (centreX + 1, y)))
                ++count;

        return count;
    }

    // The pointer on the panel's empty product sign, where it shows no hover.
    void parkPointer()
    {
        host->movePointer (420, 300);
        waitTicks();
    }

    // The window once it shows what `shows` looks for: the editor's timers
    // and repaints run on the host's idle calls, a few of them after a change.
    // After about two seconds, the window as it is, for the test to fail on.
    zb::Screenshot screenshotWhen (const std::function<bool (const zb::Screenshot&)>& shows)
    {
        auto shot = screenshot();

        for (int idle = 0; idle < 100 && ! shows (shot); ++idle)
        {
            waitTicks (1);
            shot = screenshot();
        }

        return shot;
    }

    // A new window on the processor as it is now, as a user reopening it,
    // once it shows what `shows` looks for.
    zb::Screenshot reopenedWhen (const std::function<bool (const zb::Screenshot&)>& shows)
    {
        closeEditor();
        openEditor();
        parkPointer();
        return screenshotWhen (shows);
    }

    // The three menus of the speed section show texts: the first values arrived.
    static bool showsValues (const zb::Screenshot& shot)
    {
        return brightest (shot, usedWaveText) > 0xc0 && brightest (shot, speedTypeText) > 0xc0
            && brightest (shot, loopLengthText) > 0xc0;
    }

    // Point parameters of wave 1: X, Y and Type of points 1 to 40.
    static std::vector<int> wave1PointIndices()
    {
        std::vector<int> out;

        for (int p = 1; p <= 40; ++p)
        {
            const int h = p > 20 ? 1 : 0;
            const int x = 24 + 600 * h + 3 * (p - 1 - 20 * h);
            out.insert (out.end(), { x, x + 1, x + 2 });
        }

        return out;
    }
};

TEST_F (ProductEditorWindowTest, OpensAtItsSizeAndShowsTheLoadedProgram)
{
    openEditor();
    parkPointer();

    const auto reported = host->reportedRect();
    EXPECT_EQ (reported.width, editorWidth);
    EXPECT_EQ (reported.height, editorHeight);

    // The menus carry their values' texts once the first ticks delivered
    // them (they are empty before), and the wave's line is drawn.
    const auto program0 = screenshotWhen (showsValues);
    EXPECT_TRUE (showsValues (program0));
    EXPECT_GT (linePixels (program0).size(), 300u);

    // Another program shows another loop length and another wave.
    closeEditor();
    setProgram (5);
    const auto program5 = reopenedWhen ([&] (const zb::Screenshot& shot)
    {
        return showsValues (shot) && differing (linePixels (shot), linePixels (program0)) > 200;
    });
    EXPECT_NE (pixelsOf (program5, loopLengthText), pixelsOf (program0, loopLengthText));
    EXPECT_GT (differing (linePixels (program5), linePixels (program0)), 200u);
}

TEST_F (ProductEditorWindowTest, TheFlatShapeButtonFlattensTheWaveTellsTheHostAndStopsThePanning)
{
    openEditor();
    ASSERT_TRUE (pans (recentAudio())) << "program 0 pans a constant input";

    const auto indices = wave1PointIndices();
    std::vector<float> before;

    for (int index : indices)
        before.push_back (parameter (index));

    const auto mark = editMark();
    click (319, 338);               // the flat-shape button
    parkPointer();

    // Every point value the command changed went to the host as a gesture.
    const auto edits = editsSince (mark);
    int changed = 0;

    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        if (parameter (indices[i]) != before[i])
        {
            ++changed;
            EXPECT_TRUE (hasGesture (edits, indices[i])) << "parameter " << indices[i];
        }
    }

    EXPECT_GT (changed, 0);

    // The sound stops panning, and once the engine has drawn the new wave
    // the line stands in the centre of the view along the whole period.
    waitForFreshAudio();
    EXPECT_FALSE (pans (recentAudio()));

    const int lineLength = periodBottom - periodTop;
    const auto shot = screenshotWhen ([&] (const zb::Screenshot& s) { return onCentre (s) > lineLength * 9 / 10; });
    EXPECT_GT (onCentre (shot), lineLength * 9 / 10);
}

TEST_F (ProductEditorWindowTest, ChoosingAFixedSpeedTypeEnablesSpeedAndDisablesLoopLength)
{
    openEditor();
    parkPointer();
    const auto beat = screenshotWhen (showsValues);
    ASSERT_EQ (parameter (speedType), 0.0f) << "program 0 is beat synced";
    EXPECT_GT (brightest (beat, loopLengthText), 0xc0) << "Loop Length enabled";
    EXPECT_LT (brightest (beat, speedValueText), 0x70) << "Speed disabled";

    // The menu opens below itself; its items are 18 pixels high after a
    // 2-pixel border, a separator 3: "Fixed Retrig." is the fifth item,
    // after one separator. JUCE's menu takes no release in its first 250 ms,
    // so that the release of the opening click chooses nothing.
    constexpr Area belowTheMenu { 366, 47 + 15 + 2, 84, 18 };
    click (366 + 40, 47 + 7);
    screenshotWhen ([&] (const zb::Screenshot& shot) { return pixelsOf (shot, belowTheMenu) != pixelsOf (beat, belowTheMenu); });
    waitTicks (15);
    const int itemTop = 47 + 15 + 2 + 4 * 18 + 3;
    click (366 + 40, itemTop + 9);
    parkPointer();

    EXPECT_FLOAT_EQ (parameter (speedType), 4.0f / 7.0f);

    const auto fixed = screenshotWhen ([] (const zb::Screenshot& shot)
    {
        return brightest (shot, loopLengthText) < 0x70 && brightest (shot, speedValueText) > 0xc0;
    });
    EXPECT_LT (brightest (fixed, loopLengthText), 0x70) << "Loop Length disabled";
    EXPECT_GT (brightest (fixed, speedValueText), 0xc0) << "Speed enabled";
    EXPECT_GT (brightest (fixed, speedTypeText), 0xc0);
    EXPECT_NE (pixelsOf (fixed, speedTypeText), pixelsOf (beat, speedTypeText));
}

TEST_F (ProductEditorWindowTest, DraggingTheMixDisplayChangesMix)
{
    openEditor();
    parkPointer();
    ASSERT_EQ (parameter (mix), 1.0f);
    const auto before = screenshotWhen (showsValues);

    const auto mark = editMark();
    drag (390, 185, 390, 193);
    parkPointer();

    EXPECT_LT (parameter (mix), 0.9f);
    EXPECT_GT (parameter (mix), 0.0f);
    EXPECT_TRUE (hasGesture (editsSince (mark), mix));
    const auto after = screenshotWhen ([&] (const zb::Screenshot& shot) { return pixelsOf (shot, mixText) != pixelsOf (before, mixText); });
    EXPECT_NE (pixelsOf (after, mixText), pixelsOf (before, mixText));
}

TEST_F (ProductEditorWindowTest, HostAutomationAndProgramChangesShowWhileOpen)
{
    openEditor();
    parkPointer();
    const auto wave1 = screenshotWhen (showsValues);

    // "Used Wave" to wave 4 by automation: the menu shows what a window
    // opened on that value shows.
    automate (usedWave, 0.3f);
    const auto automated = screenshotWhen ([&] (const zb::Screenshot& shot) { return pixelsOf (shot, usedWaveText) != pixelsOf (wave1, usedWaveText); });
    EXPECT_NE (pixelsOf (automated, usedWaveText), pixelsOf (wave1, usedWaveText));
    const auto reopenedOnWave4 = reopenedWhen ([&] (const zb::Screenshot& shot)
    {
        return pixelsOf (shot, usedWaveText) == pixelsOf (automated, usedWaveText);
    });
    EXPECT_EQ (pixelsOf (automated, usedWaveText), pixelsOf (reopenedOnWave4, usedWaveText));

    // A program change: its loop length and its wave, as a new window shows them.
    const auto program0 = screenshot();
    setProgram (5);
    const auto switched = screenshotWhen ([&] (const zb::Screenshot& shot)
    {
        return pixelsOf (shot, loopLengthText) != pixelsOf (program0, loopLengthText)
            && differing (linePixels (shot), linePixels (program0)) > 200;
    });
    EXPECT_NE (pixelsOf (switched, loopLengthText), pixelsOf (program0, loopLengthText));

    const auto fresh = reopenedWhen ([&] (const zb::Screenshot& shot)
    {
        return pixelsOf (shot, loopLengthText) == pixelsOf (switched, loopLengthText)
            && differing (linePixels (switched), linePixels (shot)) < 20;
    });
    EXPECT_EQ (pixelsOf (switched, loopLengthText), pixelsOf (fresh, loopLengthText));
    EXPECT_EQ (pixelsOf (switched, usedWaveText), pixelsOf (fresh, usedWaveText));
    EXPECT_LT (differing (linePixels (switched), linePixels (fresh)), 20u);
    EXPECT_GT (differing (linePixels (switched), linePixels (program0)), 200u);
}

TEST_F (ProductEditorWindowTest, AStateLoadRightAfterACommandKeepsTheLoadedPointsAndARejectedOneChangesNothing)
{
    openEditor();
    parkPointer();
    screenshotWhen (showsValues);

    const auto indices = wave1PointIndices();
    std::vector<float> saved;

    for (int index : indices)
        saved.push_back (parameter (index));

    std::vector<std::uint8_t> chunk;
    host->call ([&] { chunk = plugin->getChunk (true); });
    ASSERT_FALSE (chunk.empty());

    // The flat-shape command (its button's event reaches the waveform editor
    // on the editor's next event tick), then at once, well inside the
    // editor's 200 ms window for its own echoes, the host restores the
    // program it saved.
    click (319, 338);
    const auto flattened = [&]
    {
        for (std::size_t i = 0; i < indices.size(); ++i)
            if (parameter (indices[i]) != saved[i])
                return true;

        return false;
    };

    for (int wait = 0; wait < 2000 && ! flattened(); ++wait)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    ASSERT_TRUE (flattened()) << "the command changed no point";
    host->call ([&] { plugin->setChunk (true, chunk); });
    const auto mark = editMark();

    parkPointer();
    waitTicks (15);

    // The loaded points stay: the editor sent none of the flat wave back.
    const auto edits = editsSince (mark);

    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        EXPECT_EQ (parameter (indices[i]), saved[i]) << "parameter " << indices[i];
        EXPECT_TRUE (std::none_of (edits.begin(), edits.end(), [&] (const auto& e) { return e.index == indices[i]; }))
            << "parameter " << indices[i] << " was sent back";
    }

    // And the window shows the loaded wave, not the flat one. (The line's
    // pixels are not compared with the first picture: the oscilloscope's
    // traces, drawn over it, have grown since.)
    const int lineLength = periodBottom - periodTop;
    EXPECT_LT (onCentre (screenshot()), lineLength / 10);

    // A chunk the plug-in cannot read changes neither the plug-in nor the
    // window (JUCE's wrapper answers 0 to every chunk, read or not).
    std::vector<std::uint8_t> truncated (chunk.begin(), chunk.begin() + (std::ptrdiff_t) (chunk.size() / 2));
    std::vector<std::uint8_t> garbage (chunk.size(), 0x5a);

    for (const auto* bad : { &truncated, &garbage })
    {
        host->call ([&] { plugin->setChunk (true, *bad); });
    }

    waitTicks (8);

    for (std::size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ (parameter (indices[i]), saved[i]) << "parameter " << indices[i];

    EXPECT_LT (onCentre (screenshot()), lineLength / 10);
    EXPECT_TRUE (host->isOpen());
}
