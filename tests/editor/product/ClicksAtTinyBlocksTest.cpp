#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ProductEditorFixture.h"
#include "editor/wave/WaveComponent.h"
#include "editor/wave/WaveControl.h"
#include "engine/processor/AudioProcessorMixin.h"
#include "engine/scope/OscilloscopeProcessor.h"
#include "engine/wave/WavePointTable.h"

using namespace zb;
using namespace zb::test;

// A host that plays blocks of one frame: the scope has new data at every
// block, hundreds of times between two ticks of the editor. Its notice must
// never take the place of what the user clicks.
namespace
{
    class ClicksAtTinyBlocks : public ProductEditorFixture
    {
    protected:
        void SetUp() override
        {
            ProductEditorFixture::SetUp();
            processor.prepareToPlay (44100.0, 1);

            // The waves are built once after loading, a step per block.
            playOneFrameBlocks (100);
            deliverValues();
            drainEvents();
        }

        void playOneFrameBlocks (int count)
        {
            juce::AudioBuffer<float> buffer (2, 1);
            juce::MidiBuffer midi;

            for (int block = 0; block < count; ++block)
            {
                buffer.setSample (0, 0, 0.5f);
                buffer.setSample (1, 0, -0.5f);
                processor.processBlock (buffer, midi);
            }
        }

        WavePointTable& table() { return *processor.getWaveProcessor()->wavePoints(); }
    };
}

TEST_F (ClicksAtTinyBlocks, TwentyClicksBetweenTwoTicksAllArriveAndEveryToggleShowsItsFlag)
{
    struct Toggle
    {
        panel::CommandButton button;
        int action;
        bool WavePointTable::* flag;
    };

    const Toggle toggles[] = {
        { panel::snapButton, ActionId::snapToggled, &WavePointTable::snapToGrid },
        { panel::inputMeterButton, ActionId::inputScopeToggled, &WavePointTable::showInputScope },
        { panel::outputMeterButton, ActionId::outputScopeToggled, &WavePointTable::showOutputScope },
        { panel::freezeButton, ActionId::freezeToggled, &WavePointTable::scopeFrozen },
    };

    for (const auto& t : toggles)
        recorder.listen (*processor.dispatcher, EventType::action, t.action);

    recorder.listen (*processor.dispatcher, EventType::action, ActionId::randomizePoints);

    // Face and flag as they start, to compare with after the clicks: each
    // must have changed exactly when the other did.
    bool startFace[std::size (toggles)], startFlag[std::size (toggles)];

    for (size_t i = 0; i < std::size (toggles); ++i)
    {
        startFace[i] = commandButton (toggles[i].button).getToggleState();
        startFlag[i] = table().*toggles[i].flag;
    }

    // 20 clicks, every toggle an odd number of times and the random shape
    // between them, with 60 blocks before each: 1,200 blocks between the two
    // ticks, more than the editor's queue holds.
    constexpr int random = -1;
    const int order[] = { 0, 1, 2, 3, random, 0, 1, 2, 3, random, 0, 1, 3, random, 0, 2, 3, random, 0, 3 };
    int toggleClicks[std::size (toggles)] {};

    for (int which : order)
    {
        playOneFrameBlocks (60);

        if (which == random)
        {
            clickButton (commandButton (panel::randomButton));
        }
        else
        {
            clickButton (commandButton (toggles[which].button));
            ++toggleClicks[which];
        }
    }

    drainEvents();
    deliverValues();

    EXPECT_EQ (recorder.take().size(), std::size (order)) << "every click reached the engine's side";

    for (size_t i = 0; i < std::size (toggles); ++i)
    {
        SCOPED_TRACE (toggles[i].action);
        ASSERT_EQ (toggleClicks[i] % 2, 1);
        EXPECT_NE (table().*toggles[i].flag, startFlag[i]);
        EXPECT_NE (commandButton (toggles[i].button).getToggleState(), startFace[i]) << "the button shows what the view does";
    }

    auto* scope = dynamic_cast<OscilloscopeProcessor*> (processor.getScopeProcessor());
    ASSERT_NE (scope, nullptr);
    EXPECT_EQ (scope->isFrozen(), table().scopeFrozen);
}

TEST_F (ClicksAtTinyBlocks, TheScopeRedrawsAgainOnceTheViewTookItsNotice)
{
    int repaints = 0;
    auto& model = editor->getWaveControl().getComponent().getModel();
    model.onRepaint = [&repaints] { ++repaints; };

    for (int tick = 0; tick < 3; ++tick)
    {
        playOneFrameBlocks (700);
        drainEvents();
    }

    EXPECT_EQ (repaints, 3) << "one redraw per tick, however many blocks";
}

// Suite name holds "Concurrency": the ThreadSanitizer build runs it. The host
// plays one-frame blocks on its own thread while the user clicks and the
// editor's timers tick, as in a real session.
class ClicksAtTinyBlocksConcurrency : public ClicksAtTinyBlocks {};

TEST_F (ClicksAtTinyBlocksConcurrency, ClicksWhileTheAudioThreadPlaysOneFrameBlocksAllArrive)
{
    recorder.listen (*processor.dispatcher, EventType::action, ActionId::randomizePoints);
    auto& random = commandButton (panel::randomButton);

    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };
    std::thread audio ([&]
    {
        while (! stop.load())
        {
            playOneFrameBlocks (1);
            blocks.fetch_add (1);
        }
    });

    constexpr int ticks = 10, clicksPerTick = 5;

    for (int tick = 0; tick < ticks; ++tick)
    {
        for (int click = 0; click < clicksPerTick; ++click)
        {
            clickButton (random);
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        drainEvents();
        deliverValues();
    }

    stop.store (true);
    audio.join();
    drainEvents();

    EXPECT_GT (blocks.load(), (long) ticks);
    EXPECT_EQ (recorder.countOf (EventType::action, ActionId::randomizePoints), ticks * clicksPerTick);
}
