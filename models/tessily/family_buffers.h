// The message buffer of each family of mode computations.
#pragma once

#include "message_buffer.h"

namespace tessily {

extern MessageBuffer TakeoffMessageBuffer;
extern MessageBuffer LandingMessageBuffer;
extern MessageBuffer ClimbMessageBuffer;
extern MessageBuffer CruiseMessageBuffer;
extern MessageBuffer DescentMessageBuffer;
extern MessageBuffer UtilityMessageBuffer;

}  // namespace tessily
