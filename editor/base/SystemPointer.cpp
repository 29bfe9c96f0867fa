#include "editor/base/SystemPointer.h"

namespace zb
{

namespace
{
    class JucePointer final : public SystemPointer
    {
    public:
        juce::Point<int> getPosition() override
        {
            return juce::Desktop::getMousePosition();
        }

        void setPosition (juce::Point<int> screenPosition) override
        {
            juce::Desktop::setMousePosition (screenPosition);
        }

        // The owner's cursor decides what X shows while the pointer is over
        // it, so the component's cursor is switched and the change forced
        // through at once instead of at the next mouse move.
        void hide (juce::Component& owner) override
        {
            owner.setMouseCursor (juce::MouseCursor::NoCursor);
            juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
        }

        void show (juce::Component& owner) override
        {
            owner.setMouseCursor (juce::MouseCursor::NormalCursor);
            juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
        }
    };

    SystemPointer* installed = nullptr;
}

SystemPointer& SystemPointer::current()
{
    static JucePointer jucePointer;
    return installed != nullptr ? *installed : jucePointer;
}

void SystemPointer::install (SystemPointer* replacement) noexcept
{
    installed = replacement;
}

} // namespace zb
