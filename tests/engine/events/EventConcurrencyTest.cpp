/*
 * Stress tests with real threads. Three producers push tagged items into a 64-slot
 * MultiProducerFifo while the main thread drains it, and OrderCheck confirms that each producer's
 * items arrive in push order. An immediate engine dispatcher takes posts from three threads while
 * queued editor dispatchers are repeatedly created, linked, ticked, unlinked and destroyed on the
 * main thread. A Port is written on one thread and read on another.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/IntEvent.h"
#include "engine/events/MultiProducerFifo.h"
#include "engine/events/StringEvent.h"
#include "engine/ports/Port.h"

using namespace zb;

namespace
{

constexpr int numProducers = 3;

struct Tagged
{
    int producer = -1;
    int sequence = -1;
};

// Checks that each producer's items arrive in the order it pushed them.
class OrderCheck
{
public:
    // Strictly greater, not one greater: pushes the ring rejects leave gaps in a producer's
    // sequence, but a repeat or a reversal fails.
    void see (int producer, int sequence)
    {
        ASSERT_GE (producer, 0);
        ASSERT_LT (producer, numProducers);
        EXPECT_GT (sequence, last[(size_t) producer]) << "producer " << producer;
        last[(size_t) producer] = sequence;
        ++count;
    }

    // Starts at -1 so that each producer's sequence 0 passes.
    std::array<int, numProducers> last { -1, -1, -1 };
    long count = 0;
};

class CountingResponder : public EventResponder
{
public:
    // Relaxed ordering is enough because the count is read only after the producer threads are
    // joined.
    void respond (const Event&) override { count.fetch_add (1, std::memory_order_relaxed); }
    std::atomic<long> count { 0 };
};

// Records on the editor side, which only the message thread (this test's main thread) touches.
class OrderResponder : public EventResponder
{
public:
    void respond (const Event& event) override
    {
        if (event.type == EventType::integer)
        {
            // valueA carries the producer and valueB its sequence, as the posting loop fills them.
            const auto& tagged = static_cast<const IntEvent&> (event);
            order.see (tagged.valueA, tagged.valueB);
        }
        else
        {
            ++texts;
        }
    }

    OrderCheck order;
    long texts = 0;
};

} // namespace

TEST (MultiProducerFifoConcurrency, ThreeWritersAndOneReaderLoseNothingThatWasAcceptedAndKeepEachWritersOrder)
{
    constexpr int perProducer = 20000;
    // Only 64 slots for 60000 items, so many pushes fail; the test counts what was accepted rather
    // than expecting everything.
    zb::MultiProducerFifo<Tagged, 64> ring;
    std::atomic<int> finished { 0 };
    // Each entry is written only by its own producer and read after the join.
    std::array<long, numProducers> accepted {};

    std::vector<std::thread> producers;
    for (int p = 0; p < numProducers; ++p)
    {
        producers.emplace_back ([&, p]
        {
            for (int i = 0; i < perProducer; ++i)
                if (ring.push ({ p, i }))
                    ++accepted[(size_t) p];

            finished.fetch_add (1, std::memory_order_release);
        });
    }

    OrderCheck order;
    Tagged item;

    for (;;)
    {
        // Read before draining: if every producer had finished before the drain and the drain then
        // finds nothing, nothing is left. Reading it after the drain could break out while items
        // pushed just before the last finish were still queued.
        const bool allDone = finished.load (std::memory_order_acquire) == numProducers;
        bool any = false;

        while (ring.pop (item))
        {
            order.see (item.producer, item.sequence);
            any = true;
        }

        if (allDone && ! any)
            break;
    }

    for (auto& thread : producers)
        thread.join();

    // Since OrderCheck also rejects repeats, an equal count means every accepted item arrived
    // exactly once.
    EXPECT_EQ (order.count, accepted[0] + accepted[1] + accepted[2]);
    EXPECT_GT (order.count, 0);
}

TEST (EventDispatcherConcurrency, EnginePostsFromThreeThreadsWhileTheEditorDispatcherIsDrainedUnlinkedAndDeleted)
{
    EventDispatcher engine (EventDispatcher::immediate);
    CountingResponder engineSide;
    engine.subscribe (&engineSide, EventType::integer, IntId::controlDropped);
    engine.subscribe (&engineSide, EventType::text, StringId::status);

    std::atomic<bool> stop { false };
    std::vector<std::thread> producers;
    const juce::String text ("Loaded preset.");

    for (int p = 0; p < numProducers; ++p)
    {
        producers.emplace_back ([&, p]
        {
            for (int i = 0; ! stop.load (std::memory_order_relaxed); ++i)
            {
                // Producer and sequence go in the two values so the editor's OrderResponder can
                // check each producer's order across the link.
                engine.post (IntEvent (IntId::controlDropped, p, i), true);

                if (i % 16 == 0)
                    engine.post (StringEvent (StringId::status, text), true);

                if (i % 64 == 0)
                    std::this_thread::yield();
            }
        });
    }

    long editorDeliveries = 0;

    for (int round = 0; round < 40; ++round)
    {
        auto editor = std::make_unique<EventDispatcher> (EventDispatcher::queued);
        OrderResponder editorSide;
        editor->subscribe (&editorSide, EventType::integer, IntId::controlDropped);
        editor->subscribe (&editorSide, EventType::text, StringId::status);
        // Each round links a fresh editor both ways while the producers are already posting.
        editor->setLinked (&engine);
        engine.setLinked (editor.get());

        for (int tick = 0; tick < 3; ++tick)
        {
            editor->timerCallback();
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }

        // The editor closes while the producers keep posting.
        engine.setLinked (nullptr);
        // The engine's link is cleared before the editor is destroyed, so the engine holds no
        // pointer to a deleted dispatcher.
        editor.reset();
        editorDeliveries += editorSide.order.count + editorSide.texts;
    }

    stop.store (true);
    for (auto& thread : producers)
        thread.join();

    EXPECT_GT (editorDeliveries, 0);
    EXPECT_GT (engineSide.count.load(), 0);
}

// On x86 an aligned float is never torn, so the reads below cannot go wrong
// there whatever the port does: the test is for ThreadSanitizer, which
// reports any access to the value, the first element or the flag that is not
// atomic. What it checks itself holds on every platform: each read is a value
// the writer stored whole, or the initial one.
TEST (PortConcurrency, AParameterWrittenOnOneThreadIsReadOnAnotherWithoutADataRace)
{
    Port<1, 1, 0> parameter;
    std::atomic<bool> stop { false };

    std::thread writer ([&]
    {
        for (int i = 0; i < 100000; ++i)
        {
            // Values are hundredths from 0 to 0.99. The last iteration, 99999, stores 0.99, which
            // the final check expects.
            const float v = (float) (i % 100) / 100.0f;
            parameter.setValue (v);
            parameter.setFirst (v);
            parameter.setWritten ((i & 1) != 0);
        }

        stop.store (true);
    });

    const auto wasStored = [] (float v)
    {
        // Rounds to the nearest hundredth and checks that the float is exactly that hundredth. For
        // example, 0.37f gives k 37, and 37 / 100.0f equals 0.37f.
        const float k = std::nearbyint (v * 100.0f);
        return k >= 0.0f && k <= 99.0f && v == k / 100.0f;
    };

    long strayReads = 0;
    while (! stop.load())
    {
        const float first = parameter.first();
        const float value = parameter.getValue();
        (void) parameter.isWritten();

        // getValue may also return -1.0f, which the check accepts besides stored values.
        if (! wasStored (first) || (value != -1.0f && ! wasStored (value)))
            ++strayReads;
    }

    writer.join();
    EXPECT_EQ (strayReads, 0);
    EXPECT_EQ (parameter.first(), 0.99f);
}
