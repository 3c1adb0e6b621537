/*
 * Defines the shared message buffers and the reset that starts a computation; text still needed
 * must reach the record before that reset.
 */
#include "family_buffers.h"

#include "record_access.h"

namespace tessily {

MessageBuffer TakeoffMessageBuffer;
MessageBuffer LandingMessageBuffer;
MessageBuffer ClimbMessageBuffer;
MessageBuffer CruiseMessageBuffer;
MessageBuffer DescentMessageBuffer;
MessageBuffer UtilityMessageBuffer;

void BeginComputation(PluginBlock* block, MessageBuffer& buffer) {
    ClearMessages(block);
    buffer.clear();
}

}  // namespace tessily
