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

        // JUCE shows the cursor of the component under the pointer, which
        // may be a child of the owner (a value's label, a button's face):
        // the whole subtree takes the owner's cursor, so hiding the owner's
        // hides the pointer wherever on the control it is. The change is
        // forced through at once instead of at the next mouse move.
        void hide (juce::Component& owner) override
        {
            owner.setMouseCursor (juce::MouseCursor::NoCursor);
            takeOwnersCursor (owner);
            juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
        }

        void show (juce::Component& owner) override
        {
            owner.setMouseCursor (juce::MouseCursor::NormalCursor);
            juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
        }

    private:
        static void takeOwnersCursor (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
            {
                child->setMouseCursor (juce::MouseCursor::ParentCursor);
                takeOwnersCursor (*child);
            }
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
