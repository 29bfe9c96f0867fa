#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "editor/AudioEditor.h"
#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventIds.h"
#include "engine/events/MidiLearnEvent.h"
#include "engine/product/AudioProcessor.h"

using namespace zb;

// The product editor opened, worked and closed again and again while another
// thread plays blocks and automates the parameters the editor reads from the
// ports (the wave numbers, the speed type, the MIDI note filter, Mix, a
// point) and learns controllers: what a host does while the user opens and
// closes the window. Opening reads the learned controllers while the audio
// thread may be changing them.
TEST (ProductEditorConcurrency, OpensWorksAndClosesWhileBlocksAndAutomationRun)
{
    AudioProcessor processor ([] (AudioProcessor& p) -> juce::AudioProcessorEditor* { return new AudioEditor (p); });
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };

    std::thread host ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (long n = 0; ! stop.load(); ++n)
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 20 + (int) (n % 8), 64), 0);
            const float ramp = (float) (n % 64) / 63.0f;
            processor.setParameterValue (1, (float) (n % 10) / 10.0f, false);
            processor.setParameterValue (4, (float) (n % 7) / 7.0f, false);
            processor.setParameterValue (10, (float) (n % 12) / 12.0f, false);
            processor.setParameterValue (11, 1.0f - ramp, false);
            processor.setParameterValue (16, ramp, false);
            processor.setParameterValue (25, ramp, false);

            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.5f, buffer.getNumSamples());

            processor.processBlock (buffer, midi);
            blocks.fetch_add (1);
        }
    });

    juce::Image frame (juce::Image::ARGB, 513, 663, true);

    for (int open = 0; open < 10; ++open)
    {
        // The next controller the audio thread sees is learned for a parameter.
        processor.dispatcher->post (MidiLearnEvent (MidiLearnId::learnControl, nullptr, -1, -1, open % 17, false), true);

        std::unique_ptr<juce::AudioProcessorEditor> holder (processor.createEditor());
        auto* editor = dynamic_cast<AudioEditor*> (holder.get());
        ASSERT_NE (editor, nullptr);

        for (int tick = 0; tick < 4; ++tick)
        {
            editor->timerCallback();
            editor->getDispatcher()->timerCallback();
            editor->showCurrentWave();

            juce::Graphics g (frame);
            editor->paintEntireComponent (g, false);
        }
    }

    processor.dispatcher->post (ActionEvent (ActionId::midiLearnOff), true);
    stop.store (true);
    host.join();
    EXPECT_GT (blocks.load(), 0);

    // The audio thread did learn meanwhile.
    MidiLearnMap::Mapping mappings[MidiLearnMap::numControllers];
    EXPECT_GT (processor.getMidiLearnMap().mappingsByParameter (mappings), 0);
}
