#pragma once

namespace zb
{

// The system pointer as a point drag uses it: hidden while the point moves,
// kept within reach of the drawing area, and put back onto the point. The
// waveform component adapts it to the control base's pointer; tests fake it.
//
// Threads: message thread only.
class WavePointer
{
public:
    struct Position
    {
        int x = 0;
        int y = 0;

        bool operator== (const Position& other) const noexcept { return x == other.x && y == other.y; }
    };

    virtual ~WavePointer() = default;

    // Screen coordinates.
    virtual Position getPosition() = 0;
    virtual void setPosition (Position screenPosition) = 0;

    virtual void hide() = 0;
    virtual void show() = 0;
};

} // namespace zb
