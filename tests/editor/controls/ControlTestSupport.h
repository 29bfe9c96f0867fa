#pragma once

#include <memory>

#include "editor/assembly/RecordingStandardEditor.h"
#include "editor/base/FakePointer.h"
#include "editor/base/MouseEvents.h"
#include "support/EventRecorder.h"
#include "support/TestProcessor.h"

namespace zb::test
{

// A processor, a recording editor with the standard children, a fake
// system pointer and a recorder of what the editor's dispatcher delivers.
class ControlTest : public ::testing::Test
{
protected:
    static constexpr int visibleWaveIndex = 2;   // 10 steps, as the product's

    void listen (int type, int id) { recorder.listen (*editor->getDispatcher(), type, id); }

    // The values the processor holds now, as the editor's timer delivers them.
    void tick() { editor->timerCallback(); }

    void drain() { editor->drainEvents(); }

    void setParameter (int index, float value)
    {
        processor.setParameterValue (index, value, false);
        tick();
    }

    void learnMode (bool on)
    {
        editor->postAction (on ? ActionId::midiLearnOn : ActionId::midiLearnOff);
        drain();
    }

    FakePointer pointer;
    TestProcessor processor;
    std::unique_ptr<RecordingStandardEditor> editor = std::make_unique<RecordingStandardEditor> (processor);
    EventRecorder recorder;
};

// Every pixel of two images alike.
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// The component as it paints itself alone, on a transparent ground.
inline juce::Image paintedImage (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// An image drawn on opaque black, as on the panel, so that the colour
// rounding of transparent pixels does not count in a comparison.
inline juce::Image onBlack (const juce::Image& image)
{
    juce::Image out (juce::Image::RGB, image.getWidth(), image.getHeight(), true);
    juce::Graphics g (out);
    g.fillAll (juce::Colours::black);
    g.drawImageAt (image, 0, 0);
    return out;
}

// One 36 x 36 frame of a knob strip.
inline juce::Image knobFrame (const void* data, int size, int frame)
{
    return juce::ImageCache::getFromMemory (data, size).getClippedImage ({ 0, frame * 36, 36, 36 });
}

} // namespace zb::test
