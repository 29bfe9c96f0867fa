#pragma once

#include <memory>

#include "editor/assembly/StandardEditor.h"

namespace zb
{

class AudioProcessor;
class HorizontalSwitch;
class Label;
class Splash;
class SplashClickArea;
class WaveControl;

// The product's editor window, 513 x 663: the waveform editor with its wave
// switch and command buttons on the left, the menus, the Speed knob, the Mix
// display, the info box and the update link on the right. It places every
// control from the panel layout in a fixed order, keeps the controls that do
// not apply to the chosen speed type and MIDI input disabled, and shows the
// wave the oscillator plays on request.
//
// Threads: message thread only. It reads the processor's ports, which other
// threads may be setting: a value read here can be newer than the one the
// timer is delivering, and the next delivery puts the state right.
class AudioEditor : public StandardEditor
{
public:
    explicit AudioEditor (AudioProcessor& processor);

    // The enablement rules of "Speed Type", "Midi In", "Midi In Octave" and
    // "Midi In Note", applied after the controls of the index have the step.
    void parameterIntChanged (int index, int step) override;

    // The waveform editor hears of a program switch in order with the values.
    void programChanged() override;

    // 66 shows the used wave; every event then goes to the base.
    void respond (const Event& event) override;

    // Makes the waveform editor show the wave the oscillator plays, and says so.
    void showCurrentWave();

    // The page the "Check for updates" link opens: https on the update host
    // this build was configured with, the version in the query.
    static juce::URL updatePageUrl();

    // The menu items of "Midi In": the host, then the devices after a
    // separator when there are any. Its item k is the parameter's step k - 1.
    static void addMidiInItems (juce::ComboBox& menu, const juce::StringArray& deviceNames);

    // The waveform editor on the processor's waves and scopes, wired as this
    // window wires it: a visible child of `parent` at (29, 12), registered
    // with `editor` for "Visible Wave" and every point value, the point table
    // given the waves' display copies, and the processor's points handed over
    // at once. The editor must pass it its program changes.
    static std::unique_ptr<WaveControl> createWaveControl (ControlHost& editor, AudioProcessor& processor,
                                                           juce::Component& parent);

    WaveControl& getWaveControl() const noexcept            { return *waveControl; }
    HorizontalSwitch& getWaveSwitch() const noexcept        { return *waveSwitch; }
    Splash& getAboutOverlay() const noexcept                { return *aboutOverlay; }
    SplashClickArea& getLogoArea() const noexcept           { return *logoArea; }
    Label& getWebLabel() const noexcept                     { return *webLabel; }
    juce::HyperlinkButton& getUpdateLink() const noexcept   { return *updateLink; }

private:
    void addLayout();
    void addMenus();
    void addCommandButtons();

    AudioProcessor& product;

    // The components this editor makes itself, in the order they are made;
    // the editor base owns them, as it owns the standard ones.
    HorizontalSwitch* waveSwitch = nullptr;
    WaveControl* waveControl = nullptr;
    Splash* aboutOverlay = nullptr;
    SplashClickArea* logoArea = nullptr;
    Label* webLabel = nullptr;
    juce::HyperlinkButton* updateLink = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioEditor)
};

} // namespace zb
