// The message buffer of each family of mode computations.
#pragma once

#include "message_buffer.h"
#include "orvan_plugin.h"

namespace tessily {

extern MessageBuffer TakeoffMessageBuffer;
extern MessageBuffer LandingMessageBuffer;
extern MessageBuffer ClimbMessageBuffer;
extern MessageBuffer CruiseMessageBuffer;
extern MessageBuffer DescentMessageBuffer;
extern MessageBuffer UtilityMessageBuffer;

// What every mode computation does first: the record's errors and warnings
// emptied, its family's buffer zeroed.
void BeginComputation(PluginBlock* block, MessageBuffer& buffer);

}  // namespace tessily
