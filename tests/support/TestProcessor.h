#pragma once

#include <memory>
#include <vector>

#include "FixedLog.h"
#include "StubMidiPortsProcessor.h"
#include "StubScopeProcessor.h"
#include "StubWaveProcessor.h"
#include "TestTone.h"
#include "engine/processor/AudioProcessorNotesBase.h"

namespace zb::test
{

// A processor built on the framework the way the product is: the product's
// 1,224 parameters in their order (so the built-in programs apply), stub
// sub-processors, and tones that record what they are told. One more
// parameter of the custom kind sits after them, outside the stored programs.
class TestProcessor : public AudioProcessorNotesBase
{
public:
    struct Options
    {
        int playMode = singleToneMode;
        int tones = 1;
        int maxPolyphony = 1;
        int maxTones = 1;
        bool loadFirstProgram = true;
    };

    // The product's indices used by the tests.
    static constexpr int loopLengthIndex = 0;     // 18 steps
    static constexpr int usedWaveIndex = 1;       // 10 steps
    static constexpr int reservedIndex = 3;
    static constexpr int speedIndex = 5;          // continuous
    static constexpr int midiInChannelIndex = 9;  // 17 steps
    static constexpr int scopeZoomIndex = 14;     // continuous
    static constexpr int mixIndex = 16;           // continuous
    static constexpr int firstPointIndex = 24;    // wave 1, point 1, X (8,192 steps)
    static constexpr int customIndex = 1224;

    struct Piece
    {
        int tone = 0;
        int start = 0;
        int length = 0;
    };

    struct ContinuousChange
    {
        int index = -1;
        float value = 0.0f;
        bool force = false;
    };

    TestProcessor();
    explicit TestProcessor (Options options);
    ~TestProcessor() override;

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    StubWaveProcessor& wave() const      { return *static_cast<StubWaveProcessor*> (getWaveProcessor()); }
    StubMidiPortsProcessor& midiPorts() const { return *static_cast<StubMidiPortsProcessor*> (getMidiPortsProcessor()); }
    StubScopeProcessor& scope() const    { return *static_cast<StubScopeProcessor*> (getScopeProcessor()); }
    TestTone& tone (int i) const         { return *tones[(size_t) i]; }

    FixedLog<Piece, 1024> renderedPieces;
    FixedLog<ContinuousChange, 4096> continuousChanges;
    FixedLog<ContinuousChange, 256> customChanges;
    std::atomic<long> blocksBegun { 0 };
    std::atomic<float> mixAtBlockStart { -1.0f };
    std::atomic<long> blocksEnded { 0 };

    ParameterPort customPort;

protected:
    void renderTone (ToneBase* tone, juce::AudioBuffer<float>& buffer, int start, int length) override;
    void continuousParameterChanged (int index, float value) override;
    void customParameterChanged (int index, float value, bool force) override;
    void beginBlock (juce::AudioBuffer<float>&) override;
    void endBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override { blocksEnded.fetch_add (1, std::memory_order_relaxed); }

private:
    std::vector<std::unique_ptr<TestTone>> tones;
};

} // namespace zb::test
