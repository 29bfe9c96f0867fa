#pragma once

#include <memory>

#include "editor/base/AudioControl.h"

namespace zb
{

class Menu;

// A menu bound to a stepped parameter: choosing item k of N sets the
// parameter to (k - 1) / N, which the processor turns into step k - 1, and
// step s coming back selects item s + 1 without sending anything. In MIDI
// learn mode the menu is disabled, so a click only makes the control the
// learn target; when learn mode ends it gets back the enablement it had.
//
// Threads: message thread only.
class MenuControl : public AudioControl,
                    public juce::ComboBox::Listener
{
public:
    MenuControl (ControlHost& editor, int parameterIndex, const void* imageData, int imageSize,
                 int numFrames, const juce::String& helpText);
    ~MenuControl() override;

    Menu* getMenu() const noexcept { return menu.get(); }

    void setIntValue (int value) override;
    bool isMenuControl() const override;

    // Learn mode on (140) and off (141), then the learn handling of every control.
    void respond (const Event& event) override;

    void comboBoxChanged (juce::ComboBox* box) override;

protected:
    // Not 0: a choice posts an IntEvent with this id and the item id instead
    // of editing the parameter.
    int actionId = 0;
    std::unique_ptr<Menu> menu;

private:
    // Whether learn mode is what disabled the menu.
    bool disabledForLearning = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuControl)
};

} // namespace zb
