/*
 * Checks that a root AudioNode creates the dispatcher, ports and math objects, with the dispatcher
 * in immediate mode, and that its EventPoster and EventResponder bases both point at that same
 * dispatcher. Children and grandchildren built from a parent pointer reuse the root's objects.
 * Destroying a child leaves those objects working for the root.
 */
#include <gtest/gtest.h>

#include "engine/events/ActionEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/math/AudioMath.h"
#include "engine/ports/AllPorts.h"
#include "engine/ports/AudioNode.h"
#include "support/RecordingResponder.h"

using namespace zb;

TEST (AudioNode, TheRootCreatesTheSharedObjectsAndChildrenShareThem)
{
    AudioNode root;
    ASSERT_NE (root.dispatcher, nullptr);
    ASSERT_NE (root.ports, nullptr);
    ASSERT_NE (root.math, nullptr);
    EXPECT_TRUE (root.isRoot());
    EXPECT_EQ (root.dispatcher->getMode(), EventDispatcher::immediate);
    EXPECT_EQ (root.EventPoster::dispatcher, root.dispatcher);
    EXPECT_EQ (root.EventResponder::dispatcher, root.dispatcher);

    // A node built from a parent shares the root's objects, even two levels down.
    AudioNode child (&root);
    AudioNode grandchild (&child);
    EXPECT_EQ (child.parent, &root);
    EXPECT_FALSE (child.isRoot());

    for (const AudioNode* node : { &child, &grandchild })
    {
        EXPECT_EQ (node->dispatcher, root.dispatcher);
        EXPECT_EQ (node->ports, root.ports);
        EXPECT_EQ (node->math, root.math);
        EXPECT_EQ (node->EventPoster::dispatcher, root.dispatcher);
        EXPECT_EQ (node->EventResponder::dispatcher, root.dispatcher);
    }
}

TEST (AudioNode, DestroyingAChildLeavesTheSharedObjectsToTheRoot)
{
    // The sanitizer build catches a second deletion or a leak at the root.
    auto root = std::make_unique<AudioNode>();
    zb::test::DeliveryLog log;
    zb::test::RecordingResponder responder ("root", log);
    // Subscribed on the root's dispatcher, so a post made from the child must reach it.
    root->dispatcher->subscribe (&responder, EventType::action, ActionId::waveRebuilt);

    {
        AudioNode child (root.get());
        // Set through the child and read later through the root, which shows both use one ports
        // object.
        child.ports->speed.setFirst (0.5f);
        child.postAction (ActionId::waveRebuilt);
    }

    root->postAction (ActionId::waveRebuilt);
    // Both the child's post and the root's arrived, delivered immediately.
    EXPECT_EQ (log.size(), 2u);
    EXPECT_EQ (root->ports->speed.first(), 0.5f);
    EXPECT_EQ (root->math->getBpm(), 120.0);

    // The explicit reset runs the root's teardown inside the test, where the sanitizer build
    // checks it.
    root.reset();
}
