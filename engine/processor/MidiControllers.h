#pragma once

#include <atomic>
#include <thread>

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/ports/AudioNode.h"
#include "engine/processor/HostNotifier.h"
#include "engine/processor/MidiLearnMap.h"

namespace zb
{

class AudioProcessorBase;

// The processor's MIDI controllers: a control-change message sets the
// parameter its controller is mapped to, and while the editor names a learn
// target, the next controller that moves is mapped to that parameter. The
// editor hears of every mapping that comes or goes through learn events
// (137, 138, 139); the host hears of every value a controller sets. The
// mapping starts empty with each instance; programs and state leave it alone.
//
// A child node of the processor: it shares the processor's dispatcher and
// answers the editor's learn events there (142 learn target, 138 mapping
// removed, 141 learn off).
//
// Threads: handle runs on the audio thread, the only writer of the map (see
// MidiLearnMap); respond hands the editor's learn events over as requests
// that the next block applies. Host notifications for controller changes
// cross to the message thread through the HostNotifier. ownLearnPoster is
// written by the thread that posts its own 138 and compared with its own id
// by respond on the same thread.
class MidiControllers : public AudioNode
{
public:
    explicit MidiControllers (AudioProcessorBase& owner);

    // Audio thread, once per block before any audio: the editor's requests
    // first, then every control-change message of the block, each acting
    // from the start of the block whatever its position.
    void handle (const juce::MidiBuffer& midi);

    // Message thread, for a new editor: posts each mapping (139) in ascending
    // parameter order.
    void postExistingMappings();

    const MidiLearnMap& getMap() const noexcept { return map; }

    // Message thread: tells the host now about the parameter changes that
    // controllers made (the notifier's timer does this every tick), or stops
    // telling it.
    void deliverHostNotifications() { hostNotifier.deliver(); }
    void stopHostNotifications() { hostNotifier.stop(); }

    void respond (const Event& event) override;

private:
    void handleController (int controller, int value);
    void setParameter (int index, float value);
    void postOwnLearnEvent (int id, int controller, int ccValue, int parameter);

    AudioProcessorBase& processor;
    MidiLearnMap map;
    HostNotifier hostNotifier;

    // The thread that is posting this object's own 138 right now: its
    // mapping changes are already made, so respond must not queue them again.
    std::atomic<std::thread::id> ownLearnPoster {};
};

} // namespace zb
