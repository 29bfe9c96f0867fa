#pragma once

#include <vector>

#include "editor/base/SystemPointer.h"

namespace zb::test
{

// A system pointer that moves nothing on a real display: it records where the
// controls put it and whether they hid it. Installed for its own lifetime.
class FakePointer : public SystemPointer
{
public:
    FakePointer()  { SystemPointer::install (this); }
    ~FakePointer() override { SystemPointer::install (nullptr); }

    juce::Point<int> getPosition() override { return position; }

    void setPosition (juce::Point<int> screenPosition) override
    {
        position = screenPosition;
        moves.push_back (screenPosition);
    }

    void hide (juce::Component&) override { hidden = true;  ++hides; }
    void show (juce::Component&) override { hidden = false; ++shows; }

    juce::Point<int> position;
    std::vector<juce::Point<int>> moves;
    bool hidden = false;
    int hides = 0;
    int shows = 0;
};

} // namespace zb::test
