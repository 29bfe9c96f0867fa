#pragma once

namespace zb
{

// Where the waveform editor sends its point edits: every changed value is one
// begin / edit / end gesture on its parameter, so that a host records a
// waveform edit like a knob move. The waveform control passes them on to the
// editor base; tests record them.
//
// Threads: message thread only.
class WaveEditSink
{
public:
    virtual ~WaveEditSink() = default;

    virtual void beginParameterEdit (int index) = 0;
    virtual void editParameter (int index, float value) = 0;
    virtual void endParameterEdit (int index) = 0;
};

} // namespace zb
