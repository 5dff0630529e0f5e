#pragma once
// Widget tests that record the message boxes the controls show.

#include "support/RecordingMessenger.h"

#include <gtest/gtest.h>

class MessengerFixture : public ::testing::Test {
protected:
    void SetUp() override { SetMessenger(&messages); }
    void TearDown() override { SetMessenger(nullptr); }

    RecordingMessenger messages;
};
